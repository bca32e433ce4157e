#include "host/LoadGuard.h"

#include "report/Report.h"

namespace sim
{
    namespace
    {
        // GCC's own jump buffer: it restores the frame and nothing else, with
        // no unwinding through the fault's dispatch on the way.
        void* g_resume[5];
        volatile bool g_guarding = false;
        const char* g_entry = "";
    }

    __attribute__((noinline)) GuardedResult CallGuarded(const char* entry, bool (*load)(const void* host),
                                                        const void* host)
    {
        g_entry = entry;
        if (__builtin_setjmp(g_resume) != 0)
        {
            g_guarding = false;
            return GuardedResult::Faulted;
        }
        g_guarding = true;
        try
        {
            const bool result = load(host);
            g_guarding = false;
            return result ? GuardedResult::True : GuardedResult::False;
        }
        catch (...)
        {
            // The real host's guard takes every exception Windows raises, so a
            // C++ throw the plugin does not catch itself (MinGW's 0x20474343,
            // Microsoft's 0xE06D7363) ends here as a fault does, its frames
            // unwound on the way.
            g_guarding = false;
            Report("host: %s threw a C++ exception out of itself; the host's guard catches it", entry);
            return GuardedResult::Faulted;
        }
    }

    void ResumeGuardedCall(const EXCEPTION_POINTERS* info)
    {
        if (!g_guarding)
            return;
        g_guarding = false;
        Report("host: %s faulted: exception 0x%08lX at %p; the host's guard catches it", g_entry,
               static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode),
               info->ExceptionRecord->ExceptionAddress);
        __builtin_longjmp(g_resume, 1);
    }
}

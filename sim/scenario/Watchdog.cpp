#include "scenario/Watchdog.h"

#include "base/Lock.h"
#include "host/CodePlace.h"
#include "host/Host.h"
#include "report/Report.h"

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace sim
{
    namespace
    {
        HANDLE g_watched = nullptr;
        std::atomic<std::uint64_t> g_deadline{0}; // GetTickCount64 ticks; 0 while no step runs
        std::atomic<unsigned> g_limit{kDefaultStepLimitSeconds};
        Lock g_stepLock;
        std::string g_step;

        // The innermost frame of the stopped thread that lies in a plugin the
        // host loaded: the hang is in that plugin's code, even when the thread
        // waits in Windows' own.
        std::string PluginFrameOf(CONTEXT context)
        {
            for (int frame = 0; frame < 64 && context.Rip != 0; ++frame)
            {
                for (const Host::Plugin& plugin : Host::Instance().Plugins())
                {
                    if (plugin.module != nullptr && context.Rip >= plugin.imageBase
                        && context.Rip - plugin.imageBase < plugin.imageSize)
                        return ", in " + plugin.file + "'s code (" + PlaceOf(reinterpret_cast<const void*>(context.Rip))
                               + ")";
                }
                DWORD64 imageBase = 0;
                PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
                if (function == nullptr)
                {
                    // A leaf function: its return address is on top of the stack.
                    context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
                    context.Rsp += 8;
                    continue;
                }
                void* handler = nullptr;
                DWORD64 establisher = 0;
                RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handler, &establisher,
                                 nullptr);
            }
            return ", in no plugin's code";
        }

        DWORD WINAPI Watch(void*)
        {
            while (true)
            {
                Sleep(100);
                const std::uint64_t deadline = g_deadline.load();
                if (deadline == 0 || GetTickCount64() < deadline)
                    continue;
                // Stopped where it hangs, the main thread tells where that is.
                SuspendThread(g_watched);
                CONTEXT context{};
                context.ContextFlags = CONTEXT_FULL;
                const bool read = GetThreadContext(g_watched, &context) != 0;
                std::string step;
                {
                    Locked lock(g_stepLock);
                    step = g_step;
                }
                const std::string where =
                    read ? PlaceOf(reinterpret_cast<const void*>(context.Rip)) + PluginFrameOf(context)
                         : std::string("where it cannot tell");
                HangLine("the step `%s` did not end within %u s; the game's main thread is %s", step.c_str(),
                         g_limit.load(), where.c_str());
                const std::string calling = Host::Instance().CallingNow();
                if (!calling.empty())
                    HangLine("it hangs in %s", calling.c_str());
                Report("== the watchdog ends the hung game with exit code %d", kHangStatus);
                EndRun(kHangStatus);
            }
        }
    }

    void StartWatchdog()
    {
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &g_watched,
                        THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, 0);
        CloseHandle(CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr));
    }

    void SetStepLimit(unsigned seconds)
    {
        g_limit = seconds;
    }

    void StepBegins(const std::string& text)
    {
        {
            Locked lock(g_stepLock);
            g_step = text;
        }
        g_deadline = GetTickCount64() + 1000ull * g_limit.load();
    }

    void StepEnds()
    {
        g_deadline = 0;
        Locked lock(g_stepLock);
        g_step.clear();
    }

    std::string CurrentStep()
    {
        Locked lock(g_stepLock);
        return g_step;
    }
}

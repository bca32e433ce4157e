// The game's normal end: its main function returns, or a plugin calls
// ExitProcess. Windows then calls each loaded plugin's entry point with
// DLL_PROCESS_DETACH and the process-ending flag, which runs its DllMain and
// its static destructors, and the C runtimes flush their streams as they
// end. The simulator makes that end itself, before its report, so that what
// the plugins write then is in the report; the process then ends through
// TerminateProcess, which calls no DllMain again. A game ended by
// TerminateProcess (the failure box's Yes, the address library's Yes) or a
// crash gets none of it, as in the game.

#include "host/Host.h"
#include "host/HostLog.h"
#include "report/Report.h"

namespace sim
{
    namespace
    {
        using EntryPoint = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
        using FlushAll = int(__cdecl*)();

        // Every C runtime in the process that may hold a plugin's buffered
        // lines: the simulator's own (which MinGW plugins share) and the
        // universal one, when a plugin brought it in.
        void FlushTheRuntimes()
        {
            for (const char* runtime : {"msvcrt.dll", "ucrtbase.dll"})
            {
                const HMODULE module = GetModuleHandleA(runtime);
                if (module == nullptr)
                    continue;
                const auto flush =
                    reinterpret_cast<FlushAll>(reinterpret_cast<void*>(GetProcAddress(module, "_flushall")));
                if (flush != nullptr)
                    flush();
            }
        }
    }

    void Host::DetachPlugins()
    {
        // In the reverse of the order they were loaded, as Windows detaches.
        for (auto at = loadOrder_.rbegin(); at != loadOrder_.rend(); ++at)
        {
            const Plugin* plugin = Find(*at);
            if (plugin == nullptr || plugin->module == nullptr)
                continue;
            const auto base = reinterpret_cast<std::uintptr_t>(plugin->module);
            const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
            const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
            if (nt->OptionalHeader.AddressOfEntryPoint == 0)
                continue;
            const auto entry = reinterpret_cast<EntryPoint>(base + nt->OptionalHeader.AddressOfEntryPoint);
            Report("host: the game ends: %s gets DLL_PROCESS_DETACH", plugin->file.c_str());
            CallingScope scope(*this, "the DllMain of " + plugin->file + " at the game's end", plugin->file);
            // A non-null reserved word: the process is ending.
            entry(plugin->module, DLL_PROCESS_DETACH, reinterpret_cast<LPVOID>(1));
        }
    }

    void EndTheGameNormally()
    {
        static bool ended = false;
        if (ended)
            return;
        ended = true;
        Host::Instance().DetachPlugins();
        FlushTheRuntimes();
        HostLog::Flush();
    }
}

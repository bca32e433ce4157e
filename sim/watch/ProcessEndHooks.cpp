// How a plugin ends the process: the run's report comes first, with what
// the game would have left. ExitProcess is the game's normal end: every
// plugin's DllMain at DLL_PROCESS_DETACH and its static destructors, the C
// runtimes' streams and the host's log flushed whole, all before the report;
// the process then ends through TerminateProcess, so that Windows calls no
// DllMain a second time. TerminateProcess gets none of that.

#include "watch/CallWatch.h"

namespace sim::watch
{
    namespace
    {
        [[noreturn]] void EndNormally(const char* how, unsigned exitCode)
        {
            RunNormalEnd();
            const int status = RunGameEndHandler(how, exitCode);
            FinishReport(status);
            TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
            ExitProcess(static_cast<UINT>(status));
        }

        void WINAPI HookedExitProcess(UINT exitCode)
        {
            EndNormally("a plugin ends the process through ExitProcess", exitCode);
        }

        // The C runtime's own ends, which reach ExitProcess inside the runtime,
        // past the plugin's import table.
        void __cdecl HookedExit(int exitCode)
        {
            EndNormally("a plugin ends the process through its C runtime's exit", static_cast<unsigned>(exitCode));
        }

        void __cdecl HookedQuickExit(int exitCode)
        {
            EndNormally("a plugin ends the process through its C runtime's _exit", static_cast<unsigned>(exitCode));
        }

        BOOL WINAPI HookedTerminateProcess(HANDLE process, UINT exitCode)
        {
            if (process == GetCurrentProcess() || GetProcessId(process) == GetCurrentProcessId())
            {
                const int status = RunGameEndHandler("a plugin ends the process through TerminateProcess", exitCode);
                FinishReport(status);
                return TerminateProcess(process, static_cast<UINT>(status));
            }
            return TerminateProcess(process, exitCode);
        }
    }

    std::vector<Hook> ProcessEndHooks(bool otherPlugin)
    {
        std::vector<Hook> hooks{{"ExitProcess", reinterpret_cast<void*>(&HookedExitProcess)},
                                {"exit", reinterpret_cast<void*>(&HookedExit)},
                                {"_exit", reinterpret_cast<void*>(&HookedQuickExit)},
                                {"_Exit", reinterpret_cast<void*>(&HookedQuickExit)},
                                {"quick_exit", reinterpret_cast<void*>(&HookedQuickExit)}};
        if (otherPlugin)
            hooks.push_back({"TerminateProcess", reinterpret_cast<void*>(&HookedTerminateProcess)});
        return hooks;
    }
}

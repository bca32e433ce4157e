// How a plugin ends the process: the run's report comes first, with what
// the game would have left (ExitProcess runs the C runtime's exit, which
// flushes the host's log whole).

#include "watch/CallWatch.h"

namespace sim::watch
{
    namespace
    {
        void WINAPI HookedExitProcess(UINT exitCode)
        {
            FlushAtProcessExit();
            RunGameEndHandler("a plugin ends the process through ExitProcess", exitCode);
            FinishReport(static_cast<int>(exitCode));
            ExitProcess(exitCode);
        }

        BOOL WINAPI HookedTerminateProcess(HANDLE process, UINT exitCode)
        {
            if (process == GetCurrentProcess() || GetProcessId(process) == GetCurrentProcessId())
            {
                RunGameEndHandler("a plugin ends the process through TerminateProcess", exitCode);
                FinishReport(static_cast<int>(exitCode));
            }
            return TerminateProcess(process, exitCode);
        }
    }

    std::vector<Hook> ProcessEndHooks(bool otherPlugin)
    {
        std::vector<Hook> hooks{{"ExitProcess", reinterpret_cast<void*>(&HookedExitProcess)}};
        if (otherPlugin)
            hooks.push_back({"TerminateProcess", reinterpret_cast<void*>(&HookedTerminateProcess)});
        return hooks;
    }
}

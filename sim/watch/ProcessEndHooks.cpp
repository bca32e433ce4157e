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
            const int status = RunGameEndHandler("a plugin ends the process through ExitProcess", exitCode);
            FinishReport(status);
            ExitProcess(static_cast<UINT>(status));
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
        std::vector<Hook> hooks{{"ExitProcess", reinterpret_cast<void*>(&HookedExitProcess)}};
        if (otherPlugin)
            hooks.push_back({"TerminateProcess", reinterpret_cast<void*>(&HookedTerminateProcess)});
        return hooks;
    }
}

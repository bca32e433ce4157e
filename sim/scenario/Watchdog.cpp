/*
 * Ends the run when a scenario step outlasts its limit. StepBegins stores the step's text under
 * g_stepLock and sets an atomic deadline, and StepEnds clears both. A second thread polls that
 * deadline; once it has passed, the thread suspends the watched one, reads its registers, reports
 * where it stands and ends the process. StartWatchdog must be called on the thread to be watched,
 * because it takes a handle to its caller.
 */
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

        std::string PluginFrameOf(const CONTEXT& context)
        {
            const PluginFrame frame = InnermostPluginFrame(context);
            if (frame.plugin.empty())
                return ", in no plugin's code";
            CrashedIn(frame.plugin);
            return ", in " + frame.plugin + "'s code (" + PlaceOf(reinterpret_cast<const void*>(frame.at)) + ")";
        }

        DWORD WINAPI Watch(void*)
        {
            while (true)
            {
                // Polling makes a hang show up to about 100 ms after its deadline.
                Sleep(100);
                const std::uint64_t deadline = g_deadline.load();
                if (deadline == 0 || GetTickCount64() < deadline)
                    continue;
                // Stopped where it hangs, the main thread tells where that is.
                SuspendThread(g_watched);
                // The registers are read only after the suspension, since the context of a running
                // thread is not meaningful.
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
        // GetCurrentThread gives a pseudo handle that means whichever thread uses it. Without the
        // duplicate, Watch would suspend itself.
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
        // The limit is read here, so a new one leaves a running step's deadline alone. A limit of
        // 30 puts the deadline 30000 ticks ahead.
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

#include "host/Host.h"
#include "judge/HostUse.h"
#include "report/Report.h"
#include "scenario/Scenario.h"
#include "scenario/Steps.h"
#include "scenario/Watchdog.h"
#include "watch/PluginImports.h"

#include <stdexcept>
#include <string_view>

namespace sim
{
    namespace
    {
        RunState* g_run = nullptr;

        bool RunStep(const Step& step, RunState& state)
        {
            const Verb* verb = FindVerb(step.words);
            try
            {
                return verb != nullptr && verb->run(step.words, state);
            }
            // A number that is not one, and nothing else: an exception a
            // plugin throws out of a listener, a task or a callback is not
            // the simulator's to catch; it reaches the process's filter, the
            // game's crash, as in the game.
            catch (const std::invalid_argument&)
            {
                return false;
            }
            catch (const std::out_of_range&)
            {
                return false;
            }
            catch (...)
            {
                // MinGW's runtime ends the process when no frame catches a
                // C++ exception; the game, built by Microsoft's compiler, lets
                // it reach the process's filter, a crash.
                CrashLine("exception 0x20474343, a C++ exception no frame caught, out of %s",
                          Host::Instance().LastCalled().c_str());
                CrashLine("in the step `%s`", step.text.c_str());
                EndRun(kCrashStatus);
            }
        }

        // The game ends before the scenario does: what is left of it is
        // reported, the steps that judge the end are run, an expectation
        // that cannot be judged any more fails (a run cut short never
        // passes on what it never saw), and the summary comes before the
        // process ends.
        void OnGameEnd(const char* how, unsigned exitCode)
        {
            // The step the game ended in is judged no further: what is judged
            // now belongs to the steps left, or to the run's end.
            StepJudgedEnds();
            RunState& state = *g_run;
            state.processEnded = true;
            state.exitCode = exitCode;
            const auto& steps = *state.steps;
            Summary("%s with exit code %u", how, exitCode);
            Report("== %s with exit code %u", how, exitCode);
            for (std::size_t i = state.current + 1; i < steps.size(); ++i)
            {
                const Verb* verb = FindVerb(steps[i].words);
                if (verb != nullptr && verb->atProcessEnd)
                {
                    Report("-- %s", steps[i].text.c_str());
                    StepJudged(steps[i].file, steps[i].line, steps[i].text);
                    RunStep(steps[i], state);
                    StepJudgedEnds();
                }
                else if (verb != nullptr && std::string_view(verb->pattern).starts_with("expect "))
                {
                    Report("unrun: line %d: %s", steps[i].line, steps[i].text.c_str());
                    StepJudged(steps[i].file, steps[i].line, steps[i].text);
                    ExpectationFailed("never judged: the game ended before it");
                    StepJudgedEnds();
                }
                else
                {
                    Report("unrun: line %d: %s", steps[i].line, steps[i].text.c_str());
                }
            }
            JudgeTessarynHostUse();
            JudgeFatalBox();
            SummarizeOtherPlugins();
            ReportState();
            Report("== %d expectation(s) failed", FailedExpectations());
            StopReportingCalls();
        }
    }

    int RunScenario(const std::vector<Step>& steps)
    {
        RunState state;
        state.steps = &steps;
        g_run = &state;
        SetGameEndHandler(OnGameEnd);
        StartWatchdog();
        for (; state.current < steps.size(); ++state.current)
        {
            const Step& step = steps[state.current];
            Report("-- %s", step.text.c_str());
            StepBegins(step.text);
            StepJudged(step.file, step.line, step.text);
            const bool ran = RunStep(step, state);
            StepJudgedEnds();
            StepEnds();
            if (!ran)
            {
                Report("scenario: line %d: cannot run \"%s\"", step.line, step.text.c_str());
                StepNotRun();
                for (std::size_t i = state.current + 1; i < steps.size(); ++i)
                    Report("unrun: line %d: %s", steps[i].line, steps[i].text.c_str());
                return 3;
            }
        }
        Report("== end of scenario");
        // The game exits normally: the plugins' DllMain at DLL_PROCESS_DETACH
        // and their static destructors, the C runtimes' streams and the host's
        // log flushed, watched as a step is (a DllMain may wait for ever).
        StepBegins("the game's normal end");
        RunNormalEnd();
        StepEnds();
        JudgeTessarynHostUse();
        JudgeFatalBox();
        SummarizeOtherPlugins();
        ReportState();
        const int failures = FailedExpectations();
        Report("== %d expectation(s) failed", failures);
        StopReportingCalls();
        return failures == 0 ? 0 : 1;
    }
}

// The figures: what the plugin's paths cost, and the soak.

#include "figures/Measure.h"
#include "judge/Soak.h"
#include "scenario/Steps.h"

namespace sim
{
    namespace
    {
        // The return value of MeasureLoad tells whether a measurement was made at all; the load's
        // own result comes back through `result` and is kept as the word true or false. When
        // nothing was measured the step cannot run and loadOutcome stays as it was.
        bool BenchLoad(const Words&, RunState& state)
        {
            bool result = false;
            if (!MeasureLoad(result))
                return false;
            state.loadOutcome = result ? "true" : "false";
            return true;
        }

        bool BenchMenu(const Words& w, RunState&)
        {
            // The words keep the positions of the pattern: in `bench menu 500 MainMenu` w[2] is
            // 500 and w[3] the name.
            MeasureMenuEvents(Count(w[2]), w[3]);
            return true;
        }

        bool BenchSaveLoad(const Words& w, RunState&)
        {
            MeasureSaveLoads(Count(w[2]));
            return true;
        }

        bool SoakSteps(const Words& w, RunState&)
        {
            // The step's own name is one word here, so the counts start at w[1], not w[2].
            Soak(Count(w[1]), Count(w[2]));
            return true;
        }

        const Verb kSteps[] = {
            {"bench load", "loads an empty plugin and then Tessaryn, and prints what each load cost", BenchLoad},
            {"bench menu N NAME", "N menu events named NAME, against N through a callback that does nothing",
             BenchMenu},
            {"bench saveload N", "N save-game loads with the registered sinks, against N with none", BenchSaveLoad},
            {"soak MENU-EVENTS SAVE-LOADS",
             "menu events on this thread while a second thread sends save-game loads and rewrites the INI file; "
             "memory and handles must not grow",
             SoakSteps},
        };
    }

    std::span<const Verb> FigureSteps()
    {
        return kSteps;
    }
}

#pragma once

#include "report/RunRecord.h"

#include <string>
#include <vector>

namespace sim
{
    // `expect plugin NAME STATE`, judged where it stands: the plugin of that
    // file or record name came to STATE, its outcome as the JSON document
    // words it ("not reached" is `not-reached` in a scenario). From then on that plugin is judged
    // by the scenario's word alone: a modder testing a failure on purpose
    // says which.
    void ExpectPluginOutcome(const std::string& name, const std::string& state);

    // Each plugin's verdict. Tessaryn.dll's is the scenario's: its
    // expectations, and a crash or hang in its code. Every other plugin
    // fails as the player's game meets it: refused at the scan, failed in
    // its preload or load (false, a fault, Windows refusing the DLL), ended
    // inside its load, a call the host refused it, a crash or hang in its
    // code, a hazard; unless the scenario stated its outcome, when only
    // another outcome fails it.
    void JudgePlugins(std::vector<PluginRecord>& plugins, const RunRecord& run);

    // Whether any plugin beside Tessaryn.dll failed.
    bool AnyOtherPluginFailed(const std::vector<PluginRecord>& plugins);
}

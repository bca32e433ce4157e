#pragma once

#include "report/Report.h"

namespace sim
{
    // The report's first screen and its JSON document, from what the run
    // recorded and what the host knows of each plugin: the verdict (with how
    // many plugins the host refused or that failed), each plugin's outcome in
    // the host's words with the calls it refused and the names its messages
    // came under, the pools, the boxes in the order shown, the plain lines.
    FinalReport MakeFinalReport(const RunRecord& run, int exitStatus);

    // The run's folder goes when the run ends (the set-up makes it, and
    // removes it without --keep): the report says so beside the host's log,
    // whose path would otherwise send a modder to a file no longer there.
    void SetRunFolderRemovedAtEnd(bool removed);

    // One record per DLL of the plugin folder, in the host's order.
    std::vector<PluginRecord> PluginRecords(const RunRecord& run);

    // A plugin's outcome as its line on the first screen says it:
    // "loaded correctly", "refused at the scan: ...", "failed in its load: ...".
    std::string OutcomeText(const PluginRecord& record);
}

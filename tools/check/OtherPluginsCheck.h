#pragma once

// The other plugins of the script extender's log: what became of each one
// the host did not load, in a player's words, and what that plugin needs.
// None of it is Tessaryn's doing, and the answer says so.

#include "Findings.h"
#include "HostLog.h"

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    // The lines of plugins other than Tessaryn that the host did not load,
    // one per file (its last), in the log's order.
    std::vector<HostLogLine> OtherPluginsNotLoaded(const std::string& log);

    // What the host's result means for that plugin, and what it needs:
    // "it needs the address library for game 1.15.222 ...". `game` is the
    // game folder, whose plugin folder is looked at for what the plugin needs.
    std::string ExplainOtherPlugin(const HostLogLine& line, const std::string& game);

    // The address library's file for this game build, which a plugin that
    // needs it must find in the plugin folder: "versionlib-1-15-222-0.bin".
    std::string AddressLibraryFile();

    // The DLLs of the plugin folder under `game` other than Tessaryn's.
    std::vector<std::string> OtherPluginFiles(const std::string& game);

    // "Other.dll (\"Other Plugin\")": the plugin as the host named it.
    std::string OtherPluginName(const HostLogLine& line);

    // Each of them, a line of the details and a warning of the verdict;
    // those the host skips without a word (a DLL that is no plugin), a line
    // of the details only.
    Findings ReportOtherPlugins(const std::string& log, const std::string& game, std::ostream& out);
}

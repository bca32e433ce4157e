#pragma once

// The script extender's log, sfse.txt, as the checker reads it: the line the
// host wrote of one plugin, and what the host's words mean to a player. The
// host writes `plugin FILE.dll (DATAVERSION NAME PLUGINVERSION) RESULT
// (handle N)`, the three numbers as 8 hex digits; a refusal's RESULT ends in
// a number.

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessaryn::check
{
    struct HostLogLine
    {
        bool found = false;  // the log has a line for the file
        bool loaded = false; // "loaded correctly"
        std::uint32_t handle = 0;
        std::string result; // the host's words, without the number a refusal ends in
        std::string line;   // as the host wrote it
    };

    // The last line the log has of plugin `file` (its name without regard to
    // case); not found when there is none.
    HostLogLine FindPluginLine(std::string_view log, std::string_view file);

    // What the host's result means, in a player's words, and what to do.
    std::string ExplainHostResult(const HostLogLine& line);
}

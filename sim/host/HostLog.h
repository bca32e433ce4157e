#pragma once

#include <string>

namespace sim
{
    // The host's log, Documents\My Games\Starfield\SFSE\Logs\sfse.txt of the
    // Wine prefix's user, where players look: written anew at each game
    // start, one line per plugin, each also quoted in the report as a
    // `host:` line.
    namespace HostLog
    {
        void Begin();
        void Line(const std::string& line);
        // The Windows path of the log, and what it holds now.
        std::string Path();
        std::string Contents();
    }
}

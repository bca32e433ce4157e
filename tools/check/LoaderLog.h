#pragma once

// The script extender's loader writes a log of its own, sfse_loader.txt,
// beside sfse.txt, anew at every start: its start time (UTC), the
// Starfield.exe it goes for, and either "launching" or the failure it also
// showed in a box, after which it starts no game.

#include <string>
#include <string_view>

namespace Tessaryn::check
{
    struct LoaderLogStart
    {
        std::string startedUtc; // "2027-01-02 18:00:00", from its first line; empty when it has none
        std::string procPath;   // the Starfield.exe it went for, as it wrote it
        bool launched = false;  // its last line is "launching": it started the game
        std::string failure;    // the first of its failure lines, with what follows it, as written
    };
    LoaderLogStart ReadLoaderLog(std::string_view text);

    // What the failure means, in a player's words, and what to do; `game` is
    // the game folder checked.
    std::string ExplainLoaderFailure(const std::string& failure, const std::string& game);

    // The time of the first line of the host's sfse.txt, "SFSE runtime:
    // initialize (version = 0.2.18 010F0DE0 YYYY-MM-DD HH:MM:SS, ...)", or
    // empty. As the loader's, it reads in order as text.
    std::string HostLogStartedUtc(std::string_view text);
}

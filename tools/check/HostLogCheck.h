#pragma once

// What did the script extender say of Tessaryn the last time the game ran
// through it, and does that still hold for what is installed now?

#include "Findings.h"
#include "InstallationParts.h"

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    struct HostLogAnswer
    {
        bool holds = true;           // nothing in the log says the plugin failed
        bool loadedFromMods = false; // it loaded from a mod manager's mods, after they last changed
        std::string summary;
        std::string headline; // what is wrong, or what the verdict must say, in a player's words
        std::string advice;   // what to do though nothing is wrong: a log that tells nothing of this installation
        Findings others;      // the other plugins the host did not load, none of it Tessaryn's doing
    };

    // `gameIsThisBuild`: the game's executable is the build the plugin is
    // for, so a log saying otherwise is of an earlier start.
    HostLogAnswer CheckHostLog(const std::string& gameFolder, const std::vector<std::string>& documents,
                               const PluginAnswer& plugin, bool gameIsThisBuild, std::ostream& out);
}

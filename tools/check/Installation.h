#pragma once

// The player's question "why did nothing happen?", for the whole
// installation rather than the executable alone: is Tessaryn.dll where the
// script extender looks, and this build; is its INI file where it reads it;
// is the script extender there, and new enough; and what did the script
// extender say of Tessaryn the last time the game ran through it. Each part
// is a file of its own; each answer names the path it looked at and what
// to do.

#include "Findings.h"
#include "InstallationParts.h"
#include "StoreCheck.h"

#include <optional>
#include <ostream>
#include <string>

namespace Tessaryn::check
{
    struct InstallationAnswer
    {
        bool holds = false;  // everything the plugin needs is in place
        std::string summary; // a few words for the bug-report line
        Findings findings;   // what the verdict says of it
    };

    // `gameIsThisBuild`: the game's executable is the build the plugin is
    // for, so a log saying otherwise is of an earlier start. `store`: the
    // folder is another store's, which the script extender cannot run from.
    // `gameVersion`: the executable's file version, when it has one.
    InstallationAnswer CheckInstallation(const std::string& gameFolder, const LookPlaces& places, bool gameIsThisBuild,
                                         const std::optional<FileVersion>& gameVersion,
                                         const std::optional<UnsupportedStore>& store, std::ostream& out);
}

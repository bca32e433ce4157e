#pragma once

// The player's question "why did nothing happen?", for the whole
// installation rather than the executable alone: is Tessaryn.dll where the
// script extender looks, and this build; is the script extender there, and
// new enough; and what did the script extender say of Tessaryn the last time
// the game ran through it. Each answer names the path it looked at and what
// to do.

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    struct InstallationAnswer
    {
        bool holds = false;  // everything the plugin needs is in place
        std::string summary; // a few words for the bug-report line
    };

    // `documentsFolders`: where this user's "My Games" may be (the likeliest
    // first), for the script extender's log and a plugin put there by mistake.
    // `gameIsThisBuild`: the game's executable is the build the plugin is
    // for, so a log saying otherwise is of an earlier start.
    InstallationAnswer CheckInstallation(const std::string& gameFolder,
                                         const std::vector<std::string>& documentsFolders, bool gameIsThisBuild,
                                         std::ostream& out);

    // The script extender's host DLL for this build's game runtime:
    // "sfse_1_15_222.dll".
    std::string HostDllName();
}

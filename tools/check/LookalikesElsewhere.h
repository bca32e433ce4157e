#pragma once

// The entries named like the release's files outside the game's plugin
// folder: where nothing reads them (the game folder, its Data and
// Data\SFSE, the game's folder in each Documents folder and the plugin
// folder under it, where players put the files by mistake), and in a mod
// manager's mods, whose plugin folders the manager shows the game.

#include "Findings.h"
#include "InstallationParts.h"

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    // Writes a line for each. What the verdict must carry: an INI file the
    // player meant while none is in place, and, when Tessaryn.dll is nowhere
    // else, what stands for it.
    Findings ReportLookalikesElsewhere(const std::string& gameFolder, const LookPlaces& places, bool pluginNowhere,
                                       std::ostream& out);
}

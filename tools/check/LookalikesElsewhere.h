#pragma once

// The entries named like the release's files where nothing reads them: the
// game folder, its Data and Data\SFSE, and the game's folder in each
// Documents folder, where players put the files by mistake.

#include "Findings.h"

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    // Writes a line for each. What the verdict must carry: an INI file the
    // player meant while none is in place, and, when Tessaryn.dll is nowhere
    // else, what stands for it.
    Findings ReportLookalikesElsewhere(const std::string& gameFolder, const std::vector<std::string>& documents,
                                       bool pluginNowhere, std::ostream& out);
}

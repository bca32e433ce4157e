#pragma once

// What to tell a player whose Tessaryn.dll is somewhere the script extender
// does not look: which way it is off (a folder too deep, too shallow, or a
// name in other letter case), which of Tessaryn's files to move where, and a
// folder to remove only when the checker has listed it and found nothing in
// it but Tessaryn's files.

#include "KeptFolders.h"

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    // Writes the answer's lines for the DLL found at `found`: where it is,
    // what to do, and the listing a removal rests on.
    void AdviseMisplacedPlugin(const std::string& gameFolder, const std::string& found, const KeptFolders& kept,
                               std::ostream& out);
}

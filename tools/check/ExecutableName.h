#pragma once

// The script extender's loader starts the game by its name: Starfield.exe in
// the loader's own folder, found as Windows finds a file, in any letter case.
// A copy under another name ("Starfield (1).exe", "Starfield - Copy.exe") is
// never started, however good its bytes.

#include "Findings.h"

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    // What the check says of the name of the game's executable at `path`:
    // its lines to `out`, and what the verdict must carry; nothing when the
    // file is Starfield.exe. Renaming is advised only where the folder was
    // read and holds no Starfield.exe.
    Findings CheckExecutableName(const std::string& path, std::ostream& out);
}

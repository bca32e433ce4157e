#pragma once

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    enum ExitStatus
    {
        kMatches = 0,
        kDiffers = 1,
        kUnusable = 2,
    };

    // Tells whether the executable at `path` holds 16/9 at each of the five
    // sites this build patches. The table goes to `out`, a one-line error for
    // a file that cannot be used to `err`.
    int CheckGameExecutable(const std::string& path, std::ostream& out, std::ostream& err);
}

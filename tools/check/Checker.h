#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    // The whole check, from the command line's arguments (UTF-8): the game's
    // executable, the installation, the screen and the INI file, then one
    // summary line. Returns the exit status (GameExecutableCheck.h).
    int RunChecker(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
}

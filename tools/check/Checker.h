#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    enum ExitStatus
    {
        kMatches = 0,                // everything checked holds
        kDiffers = 1,                // the game build is not the one this plugin is for, or not a Steam build
        kUnusable = 2,               // the file cannot be used: missing, a folder, not the game's executable
        kInstallationIncomplete = 3, // the game build is right, the installation is not
    };

    // The whole check, from the command line's arguments (UTF-8): its title,
    // its verdict, then the store, the game's executable, the installation,
    // the screen and the INI file, and last one summary line. Returns the
    // exit status.
    int RunChecker(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    // The arguments as the player meant them. cmd hands a program
    // "C:\Games\Starfield\" as C:\Games\Starfield" (the backslash escapes
    // the closing quote), and everything after it in the same argument: an
    // argument holding a quote is cut there, what stands before it is one
    // argument and what follows is split at blanks.
    std::vector<std::string> UndoCmdQuoting(const std::vector<std::string>& arguments);
}

// tessaryn-check [PATH_TO_GAME_EXE]
//
// Before starting the game, or when the plugin seems to do nothing: does this
// build of Tessaryn fit this executable, this screen and this INI file? Run
// in the game folder, it checks Starfield.exe there. Exit status 0 it fits,
// 1 it does not, 2 the file cannot be used.

#include "GameExecutableCheck.h"
#include "PlayerSetup.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace Tessaryn::check;
    std::string path;
    if (argc == 2)
        path = argv[1];
    else if (FileReader here; argc == 1 && here.Open("Starfield.exe").empty())
        path = "Starfield.exe";
    else
    {
        std::cerr << "usage: tessaryn-check PATH_TO_GAME_EXE (or run it in the game folder, beside Starfield.exe)\n";
        WaitBeforeClosingOwnConsole(std::cout);
        return kUnusable;
    }
    const int status = CheckGameExecutable(path, std::cout, std::cerr);
    DescribePlayerSetup(GameFolderOf(path), std::cout);
    WaitBeforeClosingOwnConsole(std::cout);
    return status;
}

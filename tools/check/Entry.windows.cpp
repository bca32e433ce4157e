// tessaryn-check [GAME_FOLDER | PATH_TO_STARFIELD_EXE]
//
// Before starting the game, or when the plugin seems to do nothing: does this
// build of Tessaryn fit this game, is it installed where the script extender
// looks, what did the script extender say of it, and what will it do on this
// screen with this INI file? The command line is read as wide characters, so
// a path with any letters works; output is UTF-8.

#include "Checker.h"
#include "PlayerSetup.h"
#include "WideText.h"

#include "os/windows/WindowsHeaders.h"

#include <iostream>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv)
{
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Tessaryn::check::Utf8(argv[i]));
    const int status = Tessaryn::check::RunChecker(arguments, std::cout, std::cerr);
    Tessaryn::check::WaitBeforeClosingOwnConsole(std::cout);
    return status;
}

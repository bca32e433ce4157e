// tessaryn-check PATH_TO_GAME_EXE
//
// Before starting the game: does this build of Tessaryn fit this executable?
// Exit status 0 it does, 1 it does not, 2 the file cannot be used.

#include "GameExecutableCheck.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tessaryn-check PATH_TO_GAME_EXE\n";
        return Tessaryn::check::kUnusable;
    }
    return Tessaryn::check::CheckGameExecutable(argv[1], std::cout, std::cerr);
}

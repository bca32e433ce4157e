// tessaryn-check [GAME_FOLDER | PATH_TO_STARFIELD_EXE], native build: the
// same check, for the tests; the players' build is Entry.windows.cpp.

#include "Checker.h"

#include <iostream>

int main(int argc, char** argv)
{
    return Tessaryn::check::RunChecker(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

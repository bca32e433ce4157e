// Writes the PE files the checker's tests build, and a script extender's
// log, into a folder, as the fuzzer's first corpus.
//
//   tessaryn_check_fuzz_seeds FOLDER

// RUNTIME-COPY: a site offset of runtime 1.15.222 for the differing seed, written again so that a slip in the plugin's
// own copy fails here.
#include "check/PeBuilder.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    using namespace Tessaryn::testing;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tessaryn_check_fuzz_seeds FOLDER\n");
        return 2;
    }
    PeLayout differing = MatchingGame();
    differing.bytes[0x241D0E6] = {0xCD, 0xCC, 0xCC, 0x3F};
    PeLayout noVersion = MatchingGame();
    noVersion.versionResource = false;
    PeLayout thirtyTwo = MatchingGame();
    thirtyTwo.is64 = false;
    PeLayout missingSection = MatchingGame();
    missingSection.sections.erase(missingSection.sections.begin());
    PeLayout tail = MatchingGame();
    tail.sections[2] = {".data", 0x4E5A000, 0x2000, 0x0C00};

    const std::pair<const char*, PeLayout> seeds[] = {
        {"matching", MatchingGame()}, {"differing", differing},       {"no-version", noVersion},
        {"32-bit", thirtyTwo},        {"no-section", missingSection}, {"tail", tail},
    };
    for (const auto& [name, layout] : seeds)
    {
        const std::string bytes = BuildPe(layout);
        std::ofstream(std::string(argv[1]) + "/" + name + ".exe", std::ios::binary) << bytes;
        std::ofstream(std::string(argv[1]) + "/" + name + "-headers.exe", std::ios::binary) << bytes.substr(0, 0x400);
    }
    // The script extender's log, with each kind of line it writes of a plugin.
    std::ofstream(std::string(argv[1]) + "/sfse.txt", std::ios::binary)
        << "SFSE runtime: initialize\r\n"
           "plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)\r\n"
           "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) disabled, incompatible with "
           "current version of the game 0 (handle 0)\r\n"
           "plugin Tessaryn.dll (00000000  00000000) no version data 0 (handle 0)\r\n"
           "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly (handle "
           "2)\r\n";
    return 0;
}

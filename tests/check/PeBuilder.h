#pragma once

// Small PE files for the checker's tests: a few KB, with sparse sections
// placed at the five sites' RVAs, and the ways a file can be wrong.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessaryn::testing
{
    struct PeSection
    {
        std::string name;
        std::uint32_t virtualAddress;
        std::uint32_t virtualSize;
        std::uint32_t rawSize;
    };

    struct PeLayout
    {
        bool is64 = true;
        // Pages holding the five sites, 4 KB each.
        std::vector<PeSection> sections = {
            {".rdata1", 0x241D000, 0x1000, 0x1000},
            {".rdata2", 0x24D7000, 0x1000, 0x1000},
            {".rdata3", 0x4E5A000, 0x1000, 0x1000},
        };
        // Bytes at RVAs (the five sites hold 16/9 unless changed).
        std::map<std::uint32_t, std::array<std::uint8_t, 4>> bytes;
        // A version resource with this file version, in a section of its own.
        bool versionResource = true;
        std::array<std::uint16_t, 4> fileVersion = {1, 15, 222, 0};
        // A ProductName string in it (ASCII), when not empty.
        std::string productName;
        // Icons listed before it in the resource tree, as real executables have them.
        bool iconsFirst = false;
    };

    PeLayout MatchingGame();
    std::string BuildPe(const PeLayout& layout);
}

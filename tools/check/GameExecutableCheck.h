#pragma once

#include "Checker.h"
#include "PeFile.h"

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    // Tells whether the executable at `path` holds 16/9 at each of the five
    // sites this build patches. The game's file version and the table go to
    // `out`, a one-line reason for a file that cannot be judged to `err`;
    // `summary`, if given, gets a few words for the bug-report line, and
    // `headline` what the verdict must say of places that differ in this
    // build's file, where that is not simply another build.
    int CheckGameExecutable(const std::string& path, std::ostream& out, std::ostream& err,
                            std::string* summary = nullptr, std::string* headline = nullptr);

    // The same, of an image already opened (a file, or bytes in memory).
    int CheckGameImage(FileReader& file, const std::string& name, std::ostream& out, std::ostream& err,
                       std::string* summary = nullptr, std::string* headline = nullptr);

    // "place 2 differs", "places 0 and 3 differ", "places 0, 1 and 4 differ".
    std::string DescribeDifferingPlaces(const std::vector<std::int32_t>& places);
}

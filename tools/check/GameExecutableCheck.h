#pragma once

#include "PeFile.h"

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    enum ExitStatus
    {
        kMatches = 0,                // everything checked holds
        kDiffers = 1,                // the game build is not the one this plugin is for
        kUnusable = 2,               // the file cannot be used: missing, a folder, not the game's executable
        kInstallationIncomplete = 3, // the game build is right, the installation is not
    };

    // Tells whether the executable at `path` holds 16/9 at each of the five
    // sites this build patches. The game's file version and the table go to
    // `out`, a one-line reason for a file that cannot be judged to `err`;
    // `summary`, if given, gets a few words for the bug-report line.
    int CheckGameExecutable(const std::string& path, std::ostream& out, std::ostream& err,
                            std::string* summary = nullptr);

    // The same, of an image already opened (a file, or bytes in memory).
    int CheckGameImage(FileReader& file, const std::string& name, std::ostream& out, std::ostream& err,
                       std::string* summary = nullptr);

    // "Tessaryn 3.0": the plugin this check is for, as players name it.
    std::string PluginTitle();

    // "place 2 differs", "places 0 and 3 differ", "places 0, 1 and 4 differ".
    std::string DescribeDifferingPlaces(const std::vector<std::int32_t>& places);
}

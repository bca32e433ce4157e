#pragma once

// Is the script extender in the game folder, for this game build, and new
// enough for Tessaryn?

#include "PeFile.h"

#include <optional>
#include <ostream>
#include <string>

namespace Tessaryn::check
{
    struct ScriptExtenderAnswer
    {
        bool inPlace = false; // the loader, and a host DLL for the game there, new enough
        std::string summary;
        std::string headline; // what is wrong, in a player's words; empty when nothing is
    };

    // `gameVersion`: the file version of the game's executable, when it has
    // one; the host DLL must be the one for that build, whatever build
    // Tessaryn is for.
    ScriptExtenderAnswer CheckScriptExtender(const std::string& gameFolder,
                                             const std::optional<FileVersion>& gameVersion, std::ostream& out);

    // The script extender's host DLL for this build's game runtime:
    // "sfse_1_15_222.dll".
    std::string HostDllName();
    // The same for a game build: "sfse_1_16_236.dll".
    std::string HostDllNameFor(const FileVersion& gameVersion);
}

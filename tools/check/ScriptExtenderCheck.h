#pragma once

// Is the script extender in the game folder, for this game build, and new
// enough for Tessaryn?

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    struct ScriptExtenderAnswer
    {
        bool inPlace = false; // the loader, and a host DLL for this build new enough
        std::string summary;
    };

    ScriptExtenderAnswer CheckScriptExtender(const std::string& gameFolder, std::ostream& out);

    // The script extender's host DLL for this build's game runtime:
    // "sfse_1_15_222.dll".
    std::string HostDllName();
}

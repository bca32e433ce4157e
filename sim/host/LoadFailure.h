#pragma once

// Why Windows would not load a plugin the host asked it to, in a modder's
// words: the DLL it imports that Windows cannot find (and, when that DLL is
// in the plugin folder, that Windows never looks there; when it is Visual
// C++'s debug runtime, that players do not have it), or a DllMain that
// refused.

#include <cstdint>
#include <string>
#include <vector>

namespace sim
{
    // PATH the plugin's file as the host loaded it, ERROR what LoadLibrary
    // answered. Empty when there is nothing to add to the host's words.
    std::string WhyWindowsRefused(const std::string& path, std::uint32_t error);

    // The Visual C++ debug runtime DLL the plugin at PATH imports, which
    // players' machines do not have (a modder's machine with Visual Studio
    // does, so the plugin loads there); empty when it imports none.
    std::string DebugRuntimeImported(const std::string& path);
    std::string DebugRuntimeHazard(const std::string& dll);
}

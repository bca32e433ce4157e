#pragma once

// Why Windows would not load a plugin the host asked it to, in a modder's
// words: the DLL it imports that Windows cannot find (and, when that DLL is
// in the plugin folder, that Windows never looks there), or a DllMain that
// refused.

#include <cstdint>
#include <string>

namespace sim
{
    // PATH the plugin's file as the host loaded it, ERROR what LoadLibrary
    // answered. Empty when there is nothing to add to the host's words.
    std::string WhyWindowsRefused(const std::string& path, std::uint32_t error);
}

#pragma once

#include "fixed/FixedText.h"

#include <cstddef>
#include <cstdint>

namespace Tessaryn
{
    // The record the host reads, in place, before it loads the plugin.
    struct PluginVersionData
    {
        std::uint32_t dataVersion;            // the record's own layout version
        std::uint32_t pluginVersion;          // major << 24 | minor << 16
        char pluginName[256];                 // NUL-terminated, NUL-padded
        char author[256];                     // NUL-terminated, NUL-padded
        std::uint32_t addressIndependence;    // 0: the addresses are this runtime's own
        std::uint32_t structureIndependence;  // 0: the structures are this runtime's own
        std::uint32_t compatibleVersions[16]; // game runtimes; unused entries 0
        std::uint32_t hostVersionRequired;    // 0: any host
        std::uint32_t reservedNonBreaking;    // 0
        std::uint32_t reservedBreaking;       // 0; the host reads the runtime list whenever it is not
        std::uint32_t padding;                // past the 0x25C bytes the host copies; 0
    };
    static_assert(offsetof(PluginVersionData, pluginVersion) == 0x004);
    static_assert(offsetof(PluginVersionData, pluginName) == 0x008);
    static_assert(offsetof(PluginVersionData, author) == 0x108);
    static_assert(offsetof(PluginVersionData, addressIndependence) == 0x208);
    static_assert(offsetof(PluginVersionData, structureIndependence) == 0x20C);
    static_assert(offsetof(PluginVersionData, compatibleVersions) == 0x210);
    static_assert(offsetof(PluginVersionData, hostVersionRequired) == 0x250);
    static_assert(offsetof(PluginVersionData, reservedNonBreaking) == 0x254);
    static_assert(offsetof(PluginVersionData, reservedBreaking) == 0x258);
    static_assert(sizeof(PluginVersionData) == 0x260);

    // "major.minor" of a version word ("255.255" at most); the low 16 bits
    // are not shown.
    using PluginVersionText = FixedText<7>;
    PluginVersionText FormatPluginVersion(std::uint32_t versionWord) noexcept;

    // "major.minor" of this plugin, from its version record.
    PluginVersionText GetPluginVersionString() noexcept;
}

extern "C" const Tessaryn::PluginVersionData SFSEPlugin_Version;

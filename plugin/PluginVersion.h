#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tessaryn
{
    // The record the host reads, in place, before it loads the plugin.
    struct PluginVersionData
    {
        std::uint32_t dataVersion;            // the record's own layout version
        std::uint32_t pluginVersion;          // major << 24 | minor << 16
        char pluginName[256];                 // NUL-terminated, NUL-padded
        char author[256];                     // NUL-terminated, NUL-padded
        std::uint32_t addressingFlags;        // defined by the host; 0
        std::uint32_t layoutFlags;            // defined by the host; 0
        std::uint32_t compatibleVersions[16]; // game runtimes; unused entries 0
        std::uint32_t reserved[4];            // always 0
    };
    static_assert(offsetof(PluginVersionData, pluginVersion) == 0x004);
    static_assert(offsetof(PluginVersionData, pluginName) == 0x008);
    static_assert(offsetof(PluginVersionData, author) == 0x108);
    static_assert(offsetof(PluginVersionData, addressingFlags) == 0x208);
    static_assert(offsetof(PluginVersionData, layoutFlags) == 0x20C);
    static_assert(offsetof(PluginVersionData, compatibleVersions) == 0x210);
    static_assert(sizeof(PluginVersionData) == 0x260);

    // "major.minor" of a version word; the low 16 bits are not shown.
    std::string FormatPluginVersion(std::uint32_t versionWord);

    // "major.minor" of this plugin, from its version record.
    std::string GetPluginVersionString();
}

extern "C" const Tessaryn::PluginVersionData SFSEPlugin_Version;

#pragma once

// The version record of the simulator's own test plugins, laid out as the
// host reads it (0x260 bytes). Written again here rather than taken from the
// plugin, so that the test plugins stay independent of what they test.

#include <cstdint>

namespace sim
{
    struct TestPluginRecord
    {
        std::uint32_t dataVersion;
        std::uint32_t pluginVersion;
        char name[256];
        char author[256];
        std::uint32_t independence[2];
        std::uint32_t runtimes[16];
        std::uint32_t tail[4];
    };
    static_assert(sizeof(TestPluginRecord) == 0x260);
}

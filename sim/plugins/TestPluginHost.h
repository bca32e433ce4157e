#pragma once

// The host's records as the simulator's own test plugins call them: written
// again here, as a plugin author would, rather than taken from the host.

#include <cstdint>

namespace sim::test_plugin
{
    struct Host
    {
        std::uint32_t words[4];
        void* (*QueryInterface)(std::uint32_t id);
        std::uint32_t (*GetPluginHandle)();
    };

    struct Message
    {
        const char* sender;
        std::uint32_t type;
        std::uint32_t length;
        void* data;
    };
    using Listener = void (*)(Message* message);

    struct Messaging
    {
        std::uint32_t version;
        bool (*RegisterListener)(std::uint32_t handle, const char* sender, Listener listener);
        bool (*Dispatch)(std::uint32_t handle, std::uint32_t type, void* data, std::uint32_t length,
                         const char* receiver);
    };

    using MenuCallback = void (*)(void* menu);
    struct Menus
    {
        std::uint32_t version;
        void (*RegisterForMenuMovieCreated)(MenuCallback callback);
    };
}

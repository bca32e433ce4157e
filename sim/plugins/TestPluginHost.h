#pragma once

// The host's records as the simulator's own test plugins call them: written
// again here, as a plugin author would, rather than taken from the host.

#include <cstddef>
#include <cstdint>

namespace sim::test_plugin
{
    struct PluginInfo
    {
        std::uint32_t infoVersion;
        const char* name;
        std::uint32_t version;
    };

    struct Host
    {
        std::uint32_t words[4];
        void* (*QueryInterface)(std::uint32_t id);
        std::uint32_t (*GetPluginHandle)();
        const PluginInfo* (*GetPluginInfo)(const char* name);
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
    using ScaleformCallback = void (*)(void* manager);
    struct Menus
    {
        std::uint32_t version;
        void (*RegisterForMenuMovieCreated)(MenuCallback callback);
        void (*RegisterForScaleform)(ScaleformCallback callback);
    };

    struct Trampolines
    {
        std::uint32_t version;
        void* (*AllocateFromBranchPool)(std::uint32_t handle, std::size_t size);
        void* (*AllocateFromLocalPool)(std::uint32_t handle, std::size_t size);
    };

    // A task: its table holds Run, then Destroy, each taking the task.
    struct Task
    {
        void (*const* table)(Task* self);
        const char* name;
    };
    struct Tasks
    {
        std::uint32_t version;
        void (*AddTask)(Task* task);
        void (*AddTaskPermanent)(Task* task);
    };
}

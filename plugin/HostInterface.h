#pragma once

// The host's records as the plugin sees them. The host owns them; we read the
// fields named here and nothing else, and never write to them.

#include <cstddef>
#include <cstdint>

namespace Tessaryn
{
    struct HostMessage
    {
        const void* hostData; // not read
        std::uint32_t type;
    };
    static_assert(offsetof(HostMessage, type) == 0x08);

    // A menu object: a pointer to its table of virtual functions, of which
    // the plugin calls one entry.
    struct MenuObject
    {
        void* const* vtable;
    };
    using MenuNameFn = const char* (*)(const MenuObject* menu); // slot 3 (byte 0x18): the menu's name, or null
    inline constexpr std::size_t kMenuNameEntry = 3;

    using HostListener = void (*)(HostMessage* message);
    using MenuCallback = void (*)(MenuObject* menu);

    struct HostInterface
    {
        std::uint32_t hostVersion;      // not read
        std::uint32_t runtimeVersion;   // not read
        std::uint32_t interfaceVersion; // not read
        std::uint32_t padding;
        void* (*LookupHostInterface)(std::uint32_t id);
        std::uint32_t (*GetHostPluginHandle)();
    };
    static_assert(offsetof(HostInterface, LookupHostInterface) == 0x10);
    static_assert(offsetof(HostInterface, GetHostPluginHandle) == 0x18);

    struct HostMessagingInterface
    {
        std::uint32_t interfaceVersion; // not read
        std::uint32_t padding;
        bool (*RegisterHostListener)(std::uint32_t pluginHandle, const char* sender, HostListener listener);
    };
    static_assert(offsetof(HostMessagingInterface, RegisterHostListener) == 0x08);

    struct HostMenuInterface
    {
        std::uint32_t interfaceVersion; // not read
        std::uint32_t padding;
        // The host's registration returns nothing.
        void (*RegisterMenuCallback)(MenuCallback callback);
    };
    static_assert(offsetof(HostMenuInterface, RegisterMenuCallback) == 0x08);

    inline constexpr std::uint32_t kMessagingInterfaceId = 1;
    inline constexpr std::uint32_t kMenuInterfaceId = 3;

    // The host's "post data load" message, sent once the game's data is
    // loaded: its settings can be looked up and its save-load event source
    // exists.
    inline constexpr std::uint32_t kPostDataLoad = 2;
}

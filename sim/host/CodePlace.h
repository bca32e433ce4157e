#pragma once

// Where an address of code lies, as a crash reporter names it.

#include <windows.h>

#include <cstdint>
#include <string>

namespace sim
{
    // "at NAME.dll+0xOFFSET (ADDRESS)" in a loaded module, "in NAME.dll,
    // unloaded (...)" in a plugin the host has unloaded, or the bare address.
    std::string PlaceOf(const void* address);

    // The innermost frame of a stopped thread (or a fault's context) that
    // lies in a plugin the host loaded, unloaded since or not: whose code
    // the thread is in, even when it waits or faults in Windows' own or the
    // host's. Empty `plugin` when no frame is in one.
    struct PluginFrame
    {
        std::string plugin; // its file
        std::uintptr_t at = 0;
    };
    PluginFrame InnermostPluginFrame(CONTEXT context);
}

#pragma once

// Where an address of code lies, as a crash reporter names it.

#include <string>

namespace sim
{
    // "at NAME.dll+0xOFFSET (ADDRESS)" in a loaded module, "in NAME.dll,
    // unloaded (...)" in a plugin the host has unloaded, or the bare address.
    std::string PlaceOf(const void* address);
}

#pragma once

#include <cstddef>

namespace sim
{
    // The simulator's own work around a plugin's DLL (reading its image,
    // pointing its imports at the watch, a report line), counted so that a
    // figure can show that none of it lay inside what it timed.
    void CountOwnWork();
    std::size_t OwnWork();
}

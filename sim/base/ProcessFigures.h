#pragma once

// What the process costs, as Wine lets it be read: a clock, committed
// memory and open handles. For the figures and the soak.

#include <windows.h>

#include <cstddef>

namespace sim
{
    // Seconds on the performance counter.
    double SecondsNow();
    // The process's committed private memory.
    std::size_t PrivateBytes();
    // The handles the process has open.
    DWORD OpenHandles();
}

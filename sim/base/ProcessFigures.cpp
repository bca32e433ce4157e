#include "base/ProcessFigures.h"

#include <psapi.h>

namespace sim
{
    double SecondsNow()
    {
        LARGE_INTEGER counter, frequency;
        QueryPerformanceCounter(&counter);
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
    }

    // The process's committed private memory. Wine leaves PrivateUsage at
    // 0 but keeps PagefileUsage, which Windows counts the same way.
    std::size_t PrivateBytes()
    {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return counters.PagefileUsage;
    }

    // Open handles, counted by asking about each handle value in turn:
    // Wine answers GetProcessHandleCount with 0.
    DWORD OpenHandles()
    {
        DWORD count = 0;
        for (ULONG_PTR value = 4; value < 0x10000; value += 4)
        {
            DWORD flags = 0;
            count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
        }
        return count;
    }
}

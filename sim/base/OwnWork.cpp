/*
 * Keeps one process-wide tally, which a caller reads before and after a region and subtracts.
 */
#include "base/OwnWork.h"

#include <atomic>

namespace sim
{
    namespace
    {
        std::atomic<std::size_t> g_ownWork{0};
    }

    void CountOwnWork()
    {
        g_ownWork.fetch_add(1, std::memory_order_relaxed);
    }

    std::size_t OwnWork()
    {
        return g_ownWork.load(std::memory_order_relaxed);
    }
}

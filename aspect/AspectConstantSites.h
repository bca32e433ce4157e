#pragma once

#include "fixed/FixedList.h"
#include "game/GameAddressTable.h"

#include <cstdint>
#include <span>

namespace Tessaryn
{
    inline constexpr std::size_t kAspectConstantSiteCount = GameAddressTable::AspectConstantSiteOffsets.size();

    // Absolute addresses of the game's 16/9 constants, in site order.
    // Filled by HandleOnPluginLoad before any callback exists, read-only after.
    extern FixedList<std::uint64_t, kAspectConstantSiteCount> g_aspectConstantSites;

    // Compares every byte at `address` with `expected`, in place. False for
    // address 0 or an empty expectation.
    bool BytesMatch(std::span<const std::uint8_t> expected, std::uint64_t address) noexcept;

    // The load's check of the game build: records the five sites and checks
    // each holds 16/9. Its name is also the function the fatal box names,
    // which players' reports quote. On any mismatch it shows the fatal
    // report naming every failing site, which ends the process; should that
    // ever return, the result is false.
    bool HandleOnPluginLoad() noexcept;
}

#pragma once

#include "aspect/SiteFailureCodes.h"
#include "fixed/FixedList.h"
#include "game/GameAddressTable.h"
#include "game/GameBase.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace Tessaryn
{
    inline constexpr std::size_t kAspectConstantSiteCount = GameAddressTable::AspectConstantSiteOffsets.size();
    static_assert(kAspectConstantSiteCount <= kMostAspectConstantSites, "one bit per site in the failure mask");

    // Absolute addresses of the game's 16/9 constants, in site order.
    // Filled by HandleOnPluginLoad before any callback exists, read-only after.
    extern FixedList<std::uint64_t, kAspectConstantSiteCount> g_aspectConstantSites;

    // Compares every byte at `address` with `expected`, in place. False for
    // address 0 or an empty expectation.
    bool BytesMatch(std::span<const std::uint8_t> expected, std::uint64_t address) noexcept;

    // Shows the fatal report naming every site whose bit is set in
    // `failedSites` (bit i for site i), which ends the process.
    [[gnu::cold]] void ReportFailingAspectConstantSites(std::uint32_t failedSites) noexcept;

    // Four bytes at `address` in one load, which x64 makes at any alignment:
    // two of the sites are at odd addresses.
    inline std::uint32_t ReadFourBytes(const void* address) noexcept
    {
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, address, sizeof bytes);
        return bytes;
    }

    // BytesMatch for the one expectation the load has, without its address-0
    // test: a site is the game's base plus a nonzero offset.
    inline bool HoldsAspectConstant(std::uint64_t site) noexcept
    {
        constexpr auto kWant = std::bit_cast<std::uint32_t>(GameAddressTable::AspectConstantBytes);
        return ReadFourBytes(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(site))) == kWant;
    }

    // The load's check of the game build: records the five sites and checks
    // each holds 16/9. Its name is also the function the fatal box names,
    // which players' reports quote. On any mismatch it shows the fatal
    // report naming every failing site, which ends the process; should that
    // ever return, the result is false.
    //
    // Inline, so that the load runs it in place: it is the whole of the
    // load's own work beside the host's calls.
    inline bool HandleOnPluginLoad() noexcept
    {
        // The list is built in locals and stored once: stores into the
        // shared list between the reads of game memory, which the compiler
        // cannot tell apart from it, measured slower.
        FixedList<std::uint64_t, kAspectConstantSiteCount> sites;
        std::uint32_t failedSites = 0;
        for (const std::uintptr_t offset : GameAddressTable::AspectConstantSiteOffsets)
        {
            const std::uint64_t site = GameAddress(offset);
            // Every site is checked, so that the report names all that differ.
            if (!HoldsAspectConstant(site))
                failedSites |= 1u << sites.size();
            sites.push_back(site);
        }
        g_aspectConstantSites = sites;
        if (failedSites == 0)
            return true;

        ReportFailingAspectConstantSites(failedSites);
        return false;
    }
}

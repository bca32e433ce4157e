// The probe's blocks of both trampoline pools, and code run in one.
#include "plugins/probe/ProbeState.h"

#include <cstring>
#include <initializer_list>

namespace probe
{
    namespace
    {
        // Where the probe's last branch block of its load ends.
        unsigned char* g_branchEnd = nullptr;
    }

    // Needs g_host and g_handle, which the load sets first. The end of the second block stays in
    // g_branchEnd for the check at message 2.
    void UseThePools()
    {
        const auto* pools = static_cast<const Trampolines*>(g_host->QueryInterface(2));
        auto* first = static_cast<unsigned char*>(pools->AllocateFromBranchPool(g_handle, 16));
        auto* second = static_cast<unsigned char*>(pools->AllocateFromBranchPool(g_handle, 32));
        auto* local = static_cast<unsigned char*>(pools->AllocateFromLocalPool(g_handle, 8));
        g_branchEnd = second + 32;
        const std::uintptr_t base = GameBase();
        const auto at = reinterpret_cast<std::uintptr_t>(first);
        Say("the first branch block is 0x10000 below the game's base: %s", YesNo(at + 0x10000 == base));
        Say("the second branch block follows the first: %s", YesNo(second == first + 16));
        // For a block 0x10000 below the base the distance is 0x7010000, well under 0x80000000. The
        // subtraction is unsigned, so a block above the game's end wraps to a huge number and
        // prints a no.
        Say("a branch block reaches the game's last byte in 32 bits: %s",
            YesNo(first != nullptr && base + 0x7000000 - at < 0x80000000u));
        Say("the local block lies above the branch pool: %s",
            YesNo(local != nullptr && reinterpret_cast<std::uintptr_t>(local) >= at + 0x10000));
        // mov eax, 42; ret
        const unsigned char code[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};
        std::memcpy(second, code, sizeof code);
        // The processor must not run stale instructions from these addresses, so the flush comes
        // between the copy and the call. The call then returns 42, the 0x2A in the bytes.
        FlushInstructionCache(GetCurrentProcess(), second, sizeof code);
        Say("code written in a branch block runs: %d", reinterpret_cast<int (*)()>(second)());
    }

    void UseThePoolsAfterTheLoads()
    {
        const auto* pools = static_cast<const Trampolines*>(g_host->QueryInterface(2));
        auto* late = static_cast<unsigned char*>(pools->AllocateFromBranchPool(g_handle, 8));
        // Without Pools in the same run g_branchEnd is still null, and this prints a no.
        Say("a branch block after the loads starts 66 bytes past the load's last, past the host's own hooks: %s",
            YesNo(g_branchEnd != nullptr && late == g_branchEnd + 66));
    }

    void FillThePoolsExactly(bool leaveTheHostsOwn)
    {
        const auto* pools = static_cast<const Trampolines*>(g_host->QueryInterface(2));
        for (const bool branch : {true, false})
        {
            // The handle defaults to the probe's own, and the loop's flag picks the pool, so both
            // pools go through the same three requests.
            const auto allocate = [&](std::size_t size, std::uint32_t handle = g_handle) {
                return static_cast<unsigned char*>(branch ? pools->AllocateFromBranchPool(handle, size)
                                                          : pools->AllocateFromLocalPool(handle, size));
            };
            const char* name = branch ? "branch" : "local";
            // Asked with a handle the host never gave, which it only prints.
            unsigned char* three = allocate(3, 0xFFFFFFFF);
            unsigned char* five = allocate(5);
            // Odd sizes show whether the pool rounds its blocks: rounding 3 up to 8 would start
            // the second block 8 bytes on.
            Say("the %s pool's block of 5 starts 3 bytes after its block of 3: %s", name, YesNo(five == three + 3));
            // The whole pool is 64 KiB: what is left, but for what the host's
            // own hooks take after the loads (66 and 111 bytes), which then
            // fill it to its last byte; or all of it.
            const std::size_t own = !leaveTheHostsOwn ? 0 : branch ? 66 : 111;
            // The 8 is the blocks of 3 and 5 already taken. The branch pool is asked for 65536 - 8
            // - 66 = 65462 bytes, the local one for 65417, or each for 65528 when nothing is left
            // over. The sum holds only for untouched pools: after the 48 bytes of UseThePools, the
            // host's hooks would find 18 branch bytes, not 66.
            unsigned char* rest = allocate(0x10000 - 8 - own);
            Say("a %s block of the %u bytes left%s: %s", name, static_cast<unsigned>(0x10000 - 8 - own),
                own != 0 ? " but the host's own" : "", YesNo(rest == five + 5));
        }
    }

    void OverflowThePool(bool branch)
    {
        const auto* pools = static_cast<const Trampolines*>(g_host->QueryInterface(2));
        if (branch)
        {
            Say("asking the branch pool for 65537 bytes");
            // One byte more than the whole pool of 65536, so the request cannot fit even when
            // nothing was taken before.
            pools->AllocateFromBranchPool(g_handle, 0x10001);
            return;
        }
        Say("asking the local pool for 1099511627776 bytes");
        // The one is a std::size_t because shifting a plain int by 40 is undefined.
        pools->AllocateFromLocalPool(g_handle, std::size_t{1} << 40);
    }
}

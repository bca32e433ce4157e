// The trampoline interface: two 64 KiB execute-read-write pools, made at the
// game's start, handed out in blocks back to back. The branch pool lies just
// below the game's image, so that a block is within a 32-bit displacement of
// every game address; the local pool lies high above it, as the real host's
// does, below the host's own module, which Windows maps far above the game
// (here the host lives in the game's image, so the pool takes the highest
// free region instead): a plugin that jumps from a local block to the game
// in 32 bits misses there as it would in the game.

#include "game/GameImage.h"
#include "host/Host.h"
#include "host/HostLog.h"
#include "report/Report.h"

#include <utility>

namespace sim
{
    namespace
    {
        // The first free 64 KiB below `top`, as close as can be.
        std::uint8_t* RegionBelow(std::uintptr_t top)
        {
            for (std::uintptr_t at = top - kPoolSize; at + (1ull << 31) > top; at -= kPoolSize)
            {
                void* region = VirtualAlloc(reinterpret_cast<void*>(at), kPoolSize, MEM_RESERVE | MEM_COMMIT,
                                            PAGE_EXECUTE_READWRITE);
                if (region != nullptr)
                    return static_cast<std::uint8_t*>(region);
            }
            return nullptr;
        }
    }

    void Host::MakePools()
    {
        branchPool_.base = RegionBelow(GameImage::Base());
        localPool_.base = static_cast<std::uint8_t*>(
            VirtualAlloc(nullptr, kPoolSize, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_EXECUTE_READWRITE));
        Report("host: branch pool at %p, local pool at %p, %zu bytes each", static_cast<void*>(branchPool_.base),
               static_cast<void*>(localPool_.base), kPoolSize);
    }

    void* Host::AllocateFromPool(bool branch, std::uint32_t handle, std::size_t size, const void* caller)
    {
        Pool& pool = branch ? branchPool_ : localPool_;
        PluginUse& use = UseBy(caller);
        // Written before the host judges the size, with both numbers as it
        // prints them (%d and %lld): a refused allocation is in the log too.
        HostLog::Line("plugin " + std::to_string(static_cast<std::int32_t>(handle)) + " allocated "
                      + std::to_string(static_cast<long long>(size)) + " bytes from " + pool.name + " pool");
        if (pool.base == nullptr || size > kPoolSize - pool.used)
        {
            Refused(caller,
                    std::string("AllocateFrom") + (branch ? "Branch" : "Local") + "Pool(handle "
                        + std::to_string(handle) + ", " + std::to_string(size) + " bytes)",
                    "the host's assertion: " + std::to_string(kPoolSize - pool.used) + " bytes left");
            HostAssertion(std::string(pool.name) + " pool: " + std::to_string(size) + " bytes asked with "
                              + std::to_string(kPoolSize - pool.used) + " left",
                          "PluginManager.cpp (870): false");
        }
        void* block = pool.base + pool.used;
        pool.used += size;
        (branch ? use.branchBytes : use.localBytes) += size;
        ++(branch ? use.branchBlocks : use.localBlocks);
        if (echo_)
            Report("host: %s pool: %zu bytes at %p for %s", pool.name, size, block, Owner(caller).c_str());
        return block;
    }

    void Host::InstallOwnHooks()
    {
        for (const auto& [pool, size] :
             {std::pair{&branchPool_, kOwnHooksBranchBytes}, std::pair{&localPool_, kOwnHooksLocalBytes}})
        {
            // No guard is around them: no room left is the game's crash.
            if (pool->base == nullptr || size > kPoolSize - pool->used)
                HostAssertion("the host's own hooks: " + std::string(pool->name) + " pool: " + std::to_string(size)
                                  + " bytes asked with " + std::to_string(kPoolSize - pool->used) + " left",
                              "BranchTrampoline.cpp (187): result");
            pool->used += size;
        }
        ownHooksTook_ = true;
        Report("host: its own hooks take %zu bytes of the branch pool and %zu of the local pool: %zu and %zu bytes "
               "left",
               kOwnHooksBranchBytes, kOwnHooksLocalBytes, kPoolSize - branchPool_.used, kPoolSize - localPool_.used);
    }
}

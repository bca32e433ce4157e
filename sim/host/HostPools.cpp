// The trampoline interface: two 64 KiB execute-read-write pools, made at the
// game's start, handed out in blocks back to back. The branch pool lies just
// below the game's image, so that a block is within a 32-bit displacement of
// every game address; the local pool lies just below the branch pool (the
// real host puts it below its own module, which here is the game's image).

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
        if (branchPool_.base != nullptr)
            localPool_.base = RegionBelow(reinterpret_cast<std::uintptr_t>(branchPool_.base));
        Report("host: branch pool at %p, local pool at %p, %zu bytes each", static_cast<void*>(branchPool_.base),
               static_cast<void*>(localPool_.base), kPoolSize);
    }

    void* Host::AllocateFromPool(bool branch, std::uint32_t handle, std::size_t size, const void* caller)
    {
        Pool& pool = branch ? branchPool_ : localPool_;
        PluginUse& use = UseBy(caller);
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
        // The host prints the handle with %d: 0xFFFFFFFF is "plugin -1".
        HostLog::Line("plugin " + std::to_string(static_cast<std::int32_t>(handle)) + " allocated "
                      + std::to_string(size) + " bytes from " + pool.name + " pool");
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

/*
 * Turns code addresses into readable places and finds which plugin a stopped thread is in. Both
 * functions rely on the image ranges the host keeps for its plugins, which outlast an unload, so
 * code that is gone can still be named.
 */
#include "host/CodePlace.h"

#include "host/Host.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sim
{
    std::string PlaceOf(const void* address)
    {
        char text[600];
        HMODULE module = nullptr;
        // Asks Windows which module holds the address, without raising its reference count, so
        // nothing has to be freed. Loaded modules come first: one that now lies where an unloaded
        // plugin was is the one named.
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<const char*>(address), &module))
        {
            char path[MAX_PATH] = {};
            GetModuleFileNameA(module, path, MAX_PATH);
            const char* name = std::strrchr(path, '\\') ? std::strrchr(path, '\\') + 1 : path;
            // The module handle is its base address, so 0x180001234 in a module at 0x180000000
            // gives +0x1234.
            std::snprintf(text, sizeof text, "at %s+0x%llX (%p)", name,
                          static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)
                                                          - reinterpret_cast<std::uintptr_t>(module)),
                          address);
            return text;
        }
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        for (const Host::Plugin& plugin : Host::Instance().Plugins())
        {
            // A size of 0 means no image range is known. Testing the lower bound first keeps the
            // unsigned subtraction from wrapping.
            if (plugin.imageSize != 0 && at >= plugin.imageBase && at - plugin.imageBase < plugin.imageSize)
            {
                std::snprintf(text, sizeof text, "in %s, unloaded (at %p, +0x%llX of where it was)",
                              plugin.file.c_str(), address, static_cast<unsigned long long>(at - plugin.imageBase));
                return text;
            }
        }
        std::snprintf(text, sizeof text, "at %p, in no module", address);
        return text;
    }

    // Takes the context by value, because the walk overwrites its registers frame by frame.
    PluginFrame InnermostPluginFrame(CONTEXT context)
    {
        // The limit of 64 frames ends the walk even on a damaged or looping stack.
        for (int frame = 0; frame < 64 && context.Rip != 0; ++frame)
        {
            // Checked before unwinding, so the stopped frame itself counts and the first match is
            // the innermost.
            for (const Host::Plugin& plugin : Host::Instance().Plugins())
            {
                if (plugin.imageSize != 0 && context.Rip >= plugin.imageBase
                    && context.Rip - plugin.imageBase < plugin.imageSize)
                    return {plugin.file, static_cast<std::uintptr_t>(context.Rip)};
            }
            DWORD64 imageBase = 0;
            PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
            if (function == nullptr)
            {
                // A leaf function: its return address is on top of the stack.
                context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
                context.Rsp += 8;
                continue;
            }
            void* handler = nullptr;
            DWORD64 establisher = 0;
            // Rewrites the context to the caller's registers, and no exception handler is run.
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handler, &establisher,
                             nullptr);
        }
        return {};
    }
}

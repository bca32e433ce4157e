// Points the plugin's own import table at the hooks of every family.

#include "base/OwnWork.h"
#include "watch/CallWatch.h"

#include <cstring>

namespace sim
{
    namespace
    {
        std::vector<watch::Hook> AllHooks()
        {
            std::vector<watch::Hook> hooks;
            for (auto family : {watch::ModuleHooks, watch::ProtectionHooks, watch::ScreenHooks, watch::StatusQueryHooks,
                                watch::RuntimeStatusHooks, watch::ProfileHooks, watch::FatalReportHooks})
            {
                for (const watch::Hook& hook : family())
                    hooks.push_back(hook);
            }
            // This family takes an argument, so it cannot stand in the list of plain functions
            // above. False leaves out TerminateProcess, which FatalReportHooks has already
            // supplied.
            for (const watch::Hook& hook : watch::ProcessEndHooks(false))
                hooks.push_back(hook);
            for (const watch::Hook& hook : watch::DocumentsHooks())
                hooks.push_back(hook);
            return hooks;
        }

        void Patch(ULONGLONG* slot, void* function)
        {
            DWORD previous = 0;
            // The loader may have left the import table read-only, and writing to it then would
            // fault. The page is opened for this one write and given its former protection back
            // below.
            VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
            *slot = reinterpret_cast<ULONGLONG>(function);
            // VirtualProtect fails without a place for the old protection, so `previous` serves
            // again.
            VirtualProtect(slot, sizeof *slot, previous, &previous);
        }

        // Points each import of `hooks` at its hook; the names hooked.
        std::string HookImports(HMODULE plugin, const std::vector<watch::Hook>& hooks, bool keepOriginals)
        {
            CountOwnWork();
            auto* base = reinterpret_cast<std::uint8_t*>(plugin);
            const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
            // A loaded module's handle is its base address, so the header's relative addresses can
            // simply be added to it.
            const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
            const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
            std::string hooked;
            // The list ends at a descriptor whose Name is zero. A directory address of zero means
            // the plugin has no imports, and it is tested before `library` is read.
            for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
                 directory.VirtualAddress != 0 && library->Name != 0; ++library)
            {
                const DWORD namesRva = library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
                auto* names = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + namesRva);
                // The two arrays run in step: the entry at index 3 of `names` names the function
                // whose address the loader put at index 3 of `slots`.
                auto* slots = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + library->FirstThunk);
                for (; names->u1.AddressOfData != 0; ++names, ++slots)
                {
                    // An import by ordinal carries no name to compare, so it keeps its address.
                    if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal))
                        continue;
                    const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                    const char* name = reinterpret_cast<const char*>(byName->Name);
                    // The search does not stop at a match, so a name must stand only once in
                    // `hooks`. A second entry would patch the slot again and hand over the first
                    // hook as the original.
                    for (const auto& [watched, hook] : hooks)
                    {
                        if (std::strcmp(watched, name) != 0)
                            continue;
                        // This must come before Patch, which overwrites the only copy of the
                        // address in the slot.
                        if (keepOriginals)
                            watch::KeepRuntimeOriginal(name, slots->u1.Function);
                        Patch(&slots->u1.Function, hook);
                        hooked += std::string(hooked.empty() ? "" : " ") + name;
                    }
                }
            }
            return hooked;
        }
    }

    void HookPluginImports(HMODULE plugin)
    {
        Report("host: watching the plugin's calls of %s", HookImports(plugin, AllHooks(), true).c_str());
    }

    void HookOtherPluginImports(HMODULE plugin)
    {
        // True adds TerminateProcess, since these plugins do not get FatalReportHooks. None of the
        // hooks in this list calls a kept original, so HookImports is told not to hand any over.
        std::vector<watch::Hook> hooks = watch::ProcessEndHooks(true);
        for (const watch::Hook& hook : watch::DocumentsHooks())
            hooks.push_back(hook);
        HookImports(plugin, hooks, false);
    }
}

/*
 * Turns a failed plugin load into an explanation by following import tables from the plugin down
 * to a DLL Windows cannot find. WhyWindowsRefused picks the wording by error code; for a missing
 * module it has MissingChain read the imports of each image, try to load them and descend into the
 * one that fails. The last name of that chain is the one reported, with extra advice when it is a
 * debug runtime or lies beside the plugin. DebugRuntimeImported uses the same import reader for a
 * plugin without trying to load anything.
 */
#include "host/LoadFailure.h"

#include "base/OwnWork.h"

#include <windows.h>

#include <string>
#include <vector>

namespace sim
{
    namespace
    {
        // A DLL a plugin needs may need others: how deep the search goes.
        constexpr int kDepth = 4;

        // What a Debug build of a plugin imports in place of the runtime
        // every player has.
        constexpr const char* kDebugRuntimes[] = {
            "ucrtbased.dll",   "vcruntime140d.dll", "vcruntime140_1d.dll", "msvcp140d.dll", "msvcp140_1d.dll",
            "msvcp140_2d.dll", "concrt140d.dll",    "vccorlib140d.dll",    "msvcr120d.dll", "msvcp120d.dll",
        };

        // Compared without regard to case, since import tables spell DLL names as the linker wrote
        // them, such as VCRUNTIME140D.dll.
        bool IsDebugRuntime(const std::string& dll)
        {
            for (const char* name : kDebugRuntimes)
                if (lstrcmpiA(dll.c_str(), name) == 0)
                    return true;
            return false;
        }

        // The part before the last separator of either kind: "Plugins\a.dll" gives "Plugins", and
        // a bare "a.dll" gives ".", the current folder.
        std::string FolderOf(const std::string& path)
        {
            const std::size_t slash = path.find_last_of("\\/");
            return slash == std::string::npos ? "." : path.substr(0, slash);
        }

        // The DLLs the image at PATH imports from, read from an
        // image-resource mapping: nothing of it runs.
        bool ReadImports(const std::string& path, std::vector<std::string>& dlls)
        {
            CountOwnWork();
            // This flag lays the sections out as for a loaded image, so the relative addresses in
            // the headers can be added straight to the base.
            HMODULE mapping = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
            if (mapping == nullptr)
                return false;
            // The handle of a resource mapping carries a tag in its low bits.
            const auto* base =
                reinterpret_cast<const std::uint8_t*>(reinterpret_cast<std::uintptr_t>(mapping) & ~std::uintptr_t{3});
            const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
            const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
            // The 64-bit magic is required because a 32-bit optional header keeps its data
            // directories at other offsets.
            const bool image = dos->e_magic == IMAGE_DOS_SIGNATURE && nt->Signature == IMAGE_NT_SIGNATURE
                               && nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC;
            // For anything but a 64-bit image the directory is empty and the size 0, so the walk
            // below is skipped.
            const IMAGE_DATA_DIRECTORY directory =
                image ? nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT] : IMAGE_DATA_DIRECTORY{};
            const std::size_t size = image ? nt->OptionalHeader.SizeOfImage : 0;
            if (directory.VirtualAddress != 0 && directory.VirtualAddress < size)
            {
                // The table ends at a descriptor whose Name is 0. The bound is tested first, so no
                // descriptor is read past the end of the image.
                for (const auto* entry =
                         reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
                     reinterpret_cast<const std::uint8_t*>(entry + 1) <= base + size && entry->Name != 0; ++entry)
                    dlls.push_back(reinterpret_cast<const char*>(base + entry->Name));
            }
            // The names were copied into strings by now; pointers into the mapping end with it.
            FreeLibrary(mapping);
            // True says the headers were readable, not that there were imports: an image without
            // an import table gives true and an empty list.
            return image;
        }

        // Where Windows finds DLL as an import: the game's folder, the
        // system folders, the current folder, PATH.
        std::string FoundAt(const std::string& dll)
        {
            char found[MAX_PATH * 4] = {};
            const DWORD length =
                SearchPathA(nullptr, dll.c_str(), nullptr, static_cast<DWORD>(std::size(found)), found, nullptr);
            // SearchPathA returns 0 when it finds nothing, and the size it needs when the buffer
            // is too small. Both come back as an empty string, so a path too long for the buffer
            // counts as not found.
            return length != 0 && length < std::size(found) ? std::string(found, length) : std::string();
        }

        // The chain of DLLs down to the first one Windows cannot find from
        // the image at PATH: {"fmt.dll"}, or {"fmt.dll", "zlib.dll"} when
        // fmt.dll is there and the zlib.dll it imports is not.
        std::vector<std::string> MissingChain(const std::string& path, int depth)
        {
            // Each level adds one name and passes on one less depth, so starting from kDepth the
            // chain holds at most 4 names, even when DLLs import each other in a circle.
            std::vector<std::string> imports;
            if (depth == 0 || !ReadImports(path, imports))
                return {};
            for (const std::string& dll : imports)
            {
                // Unlike ReadImports this is a real load: the DLL's own imports are resolved and
                // its DllMain runs, which is what shows whether Windows can satisfy this import.
                HMODULE loaded = LoadLibraryA(dll.c_str());
                // Read at once, before another Windows call can replace the error code.
                const DWORD error = loaded == nullptr ? GetLastError() : 0;
                if (loaded != nullptr)
                {
                    FreeLibrary(loaded);
                    continue;
                }
                // Other errors, such as a DllMain that returned FALSE, do not mean a missing file,
                // so the search goes on with the next import.
                if (error != ERROR_MOD_NOT_FOUND)
                    continue;
                // Windows gives the same error when the DLL itself is missing and when something
                // it imports is. Finding the file on the search path means the cause lies deeper.
                const std::string there = FoundAt(dll);
                std::vector<std::string> chain{dll};
                if (!there.empty())
                {
                    const std::vector<std::string> deeper = MissingChain(there, depth - 1);
                    chain.insert(chain.end(), deeper.begin(), deeper.end());
                }
                // The first failing import settles the answer; the imports after it are not tried.
                return chain;
            }
            return {};
        }

    }

    // An empty answer means there is nothing to add for this error code.
    std::string WhyWindowsRefused(const std::string& path, std::uint32_t error)
    {
        const std::string code = " (Windows error " + std::to_string(error) + ")";
        if (error == ERROR_MOD_NOT_FOUND)
        {
            const std::vector<std::string> chain = MissingChain(path, kDepth);
            // Also reached when the plugin's own imports could not be read.
            if (chain.empty())
                return "Windows found no DLL it imports" + code;
            // The missing DLL is named first, then the way to it: {"fmt.dll", "zlib.dll"} gives
            // "Windows found no zlib.dll: it imports fmt.dll, which imports zlib.dll".
            std::string why = "Windows found no " + chain.back();
            if (chain.size() == 1)
                why += ", which it imports";
            else
            {
                why += ": it imports " + chain[0];
                for (std::size_t i = 1; i < chain.size(); ++i)
                    why += ", which imports " + chain[i];
            }
            why += code
                   + ": the game looks for a plugin's DLLs beside its executable, in the system folders "
                     "and on PATH, never in the plugin folder";
            const std::string besidePlugin = FolderOf(path) + "\\" + chain.back();
            // The debug runtime is tested first, so a modder who has put one in the plugin folder
            // is told to ship a Release build and not to move the file.
            if (IsDebugRuntime(chain.back()))
                why += "; " + DebugRuntimeHazard(chain.back());
            else if (GetFileAttributesA(besidePlugin.c_str()) != INVALID_FILE_ATTRIBUTES)
                why += "; " + chain.back() + " is in the plugin folder: put it beside the game's executable";
            return why;
        }
        if (error == ERROR_DLL_INIT_FAILED)
            return "its DllMain, or that of a DLL it imports, returned FALSE" + code;
        // The host's own line already names the error.
        return {};
    }

    // Looks at the plugin's direct imports only, and returns the name as the import table spells
    // it.
    std::string DebugRuntimeImported(const std::string& path)
    {
        std::vector<std::string> imports;
        // The result can be ignored: a file that cannot be read leaves the list empty, which ends
        // in the same empty answer.
        ReadImports(path, imports);
        for (const std::string& dll : imports)
            if (IsDebugRuntime(dll))
                return dll;
        return {};
    }

    // Starts with the DLL's name, so the text can stand alone or follow the "; " in
    // WhyWindowsRefused.
    std::string DebugRuntimeHazard(const std::string& dll)
    {
        return dll
               + " is Visual C++'s debug runtime, which players' machines do not have: ship the plugin's "
                 "Release build";
    }
}

// Where a plugin asks the shell for Documents: the run's own folder, never
// the user's, whichever call it asks with. Every other folder is the
// shell's answer.

#include "base/RunDocuments.h"
#include "watch/CallWatch.h"

#include <shlobj.h>

#include <cstring>
#include <cwchar>

namespace sim::watch
{
    namespace
    {
        bool IsDocuments(int csidl)
        {
            // A caller may OR flags into the folder number, so they are masked off first:
            // CSIDL_PERSONAL with CSIDL_FLAG_CREATE is 0x8005, and without the flag bits it is 5
            // again.
            return (csidl & ~CSIDL_FLAG_MASK) == CSIDL_PERSONAL;
        }

        bool CopyDocuments(wchar_t* path)
        {
            const std::wstring documents = RunDocuments();
            // These shell calls give no buffer length; the caller must provide MAX_PATH
            // characters. size() leaves out the terminator, so the longest folder that fits has
            // 259 characters, and one of 260 is refused.
            if (documents.empty() || documents.size() >= MAX_PATH)
                return false;
            std::wcscpy(path, documents.c_str());
            return true;
        }

        bool CopyDocuments(char* path)
        {
            const std::wstring documents = RunDocuments();
            // The length -1 makes the conversion include the terminator. MAX_PATH counts bytes
            // here, so a folder with multi-byte characters can fail although its wide form fits;
            // the result is then 0 and the caller reports failure.
            return !documents.empty()
                   && WideCharToMultiByte(CP_ACP, 0, documents.c_str(), -1, path, MAX_PATH, nullptr, nullptr) > 0;
        }

        HRESULT WINAPI HookedSHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, LPWSTR path)
        {
            // A failed copy ends in E_FAIL and does not fall through to the shell, which would
            // give the plugin the user's real folder.
            if (IsDocuments(csidl))
                return CopyDocuments(path) ? S_OK : E_FAIL;
            // This reaches the real shell function: HookImports changes only the import table of
            // the plugin it is given, not the simulator's own.
            return SHGetFolderPathW(owner, csidl, token, flags, path);
        }

        HRESULT WINAPI HookedSHGetFolderPathA(HWND owner, int csidl, HANDLE token, DWORD flags, LPSTR path)
        {
            if (IsDocuments(csidl))
                return CopyDocuments(path) ? S_OK : E_FAIL;
            return SHGetFolderPathA(owner, csidl, token, flags, path);
        }

        BOOL WINAPI HookedSHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create)
        {
            // This older call answers with a BOOL, so the copy's true or false is returned as it
            // is. For Documents the create argument has no effect.
            if (IsDocuments(csidl))
                return CopyDocuments(path);
            return SHGetSpecialFolderPathW(owner, path, csidl, create);
        }

        BOOL WINAPI HookedSHGetSpecialFolderPathA(HWND owner, LPSTR path, int csidl, BOOL create)
        {
            if (IsDocuments(csidl))
                return CopyDocuments(path);
            return SHGetSpecialFolderPathA(owner, path, csidl, create);
        }

        HRESULT WINAPI HookedSHGetKnownFolderPath(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR* path)
        {
            // Known folders are named by GUID and not by number, so there are no flag bits to
            // strip here.
            if (!IsEqualGUID(id, FOLDERID_Documents))
                return SHGetKnownFolderPath(id, flags, token, path);
            const std::wstring documents = RunDocuments();
            if (documents.empty() || path == nullptr)
                return E_FAIL;
            // Room for the terminator is included: a folder of 6 characters takes 14 bytes. The
            // block must come from CoTaskMemAlloc, because callers of SHGetKnownFolderPath release
            // it with CoTaskMemFree.
            const std::size_t bytes = (documents.size() + 1) * sizeof(wchar_t);
            *path = static_cast<PWSTR>(CoTaskMemAlloc(bytes));
            if (*path == nullptr)
                return E_OUTOFMEMORY;
            std::memcpy(*path, documents.c_str(), bytes);
            return S_OK;
        }
    }

    std::vector<Hook> DocumentsHooks()
    {
        // HookImports compares these names exactly, case included, and each function must keep the
        // signature and calling convention of the call it replaces.
        return {
            {"SHGetFolderPathW", reinterpret_cast<void*>(&HookedSHGetFolderPathW)},
            {"SHGetFolderPathA", reinterpret_cast<void*>(&HookedSHGetFolderPathA)},
            {"SHGetSpecialFolderPathW", reinterpret_cast<void*>(&HookedSHGetSpecialFolderPathW)},
            {"SHGetSpecialFolderPathA", reinterpret_cast<void*>(&HookedSHGetSpecialFolderPathA)},
            {"SHGetKnownFolderPath", reinterpret_cast<void*>(&HookedSHGetKnownFolderPath)},
        };
    }
}

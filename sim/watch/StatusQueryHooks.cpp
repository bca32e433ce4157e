// Status queries through Windows: every call by which a plugin can ask
// whether a path exists, reported by its result with the error code left
// as the call left it.

#include "watch/CallWatch.h"

namespace sim::watch
{
    namespace
    {
        // The common end of the path hooks: it reports the outcome and hands the result back
        // unchanged, with its type deduced, so a hook can return it directly. Call it straight
        // after the Windows call, with nothing between that could change the last error, because
        // it reads that error itself.
        template <class Result, class Char>
        Result Judged(const char* call, const Char* path, Result result, bool found)
        {
            const DWORD error = GetLastError();
            StatusQuery(call, path, WindowsOutcome(found, error));
            // Put back after a success too: CreateFile with CREATE_ALWAYS or OPEN_ALWAYS succeeds
            // on an existing file and leaves ERROR_ALREADY_EXISTS for the caller to read.
            SetLastError(error);
            return result;
        }

        // Does the work of Judged by hand, because it puts the access and flags in front of the
        // outcome. The last error is therefore saved before the text is formatted and restored
        // after the report.
        HANDLE WINAPI HookedCreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                        DWORD disposition, DWORD flags, HANDLE templateFile)
        {
            const HANDLE handle = CreateFileA(path, access, share, security, disposition, flags, templateFile);
            const DWORD error = GetLastError();
            // The longest text is 37 characters, with eight hex digits for each number, plus the
            // terminator, so 64 is enough. Reading with normal attributes gives "access
            // 0x80000000, flags 0x00000080: ".
            char asked[64];
            std::snprintf(asked, sizeof asked, "access 0x%lX, flags 0x%08lX: ", access, flags);
            StatusQuery("CreateFileA", path, asked + WindowsOutcome(handle != INVALID_HANDLE_VALUE, error));
            SetLastError(error);
            return handle;
        }

        HANDLE WINAPI HookedCreateFileW(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                        DWORD disposition, DWORD flags, HANDLE templateFile)
        {
            const HANDLE handle = CreateFileW(path, access, share, security, disposition, flags, templateFile);
            // CreateFile signals failure with INVALID_HANDLE_VALUE, not null, so a null test would
            // count a failure as found.
            return Judged("CreateFileW", path, handle, handle != INVALID_HANDLE_VALUE);
        }

        DWORD WINAPI HookedGetFileAttributesA(LPCSTR path)
        {
            const DWORD attributes = GetFileAttributesA(path);
            // INVALID_FILE_ATTRIBUTES is the one value that means failure; a directory's
            // attributes count as found just as a file's do.
            return Judged("GetFileAttributesA", path, attributes, attributes != INVALID_FILE_ATTRIBUTES);
        }

        DWORD WINAPI HookedGetFileAttributesW(LPCWSTR path)
        {
            const DWORD attributes = GetFileAttributesW(path);
            return Judged("GetFileAttributesW", path, attributes, attributes != INVALID_FILE_ATTRIBUTES);
        }

        BOOL WINAPI HookedGetFileAttributesExA(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information)
        {
            const BOOL result = GetFileAttributesExA(path, level, information);
            // The BOOL serves twice: unchanged as the value to return, and converted to bool as
            // the verdict.
            return Judged("GetFileAttributesExA", path, result, result);
        }

        BOOL WINAPI HookedGetFileAttributesExW(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information)
        {
            const BOOL result = GetFileAttributesExW(path, level, information);
            return Judged("GetFileAttributesExW", path, result, result);
        }

        // The path may hold wildcards, so "found" here means that at least one entry matched. The
        // search handle goes back to the plugin, which has to close it with FindClose.
        HANDLE WINAPI HookedFindFirstFileA(LPCSTR path, LPWIN32_FIND_DATAA data)
        {
            const HANDLE search = FindFirstFileA(path, data);
            return Judged("FindFirstFileA", path, search, search != INVALID_HANDLE_VALUE);
        }

        HANDLE WINAPI HookedFindFirstFileW(LPCWSTR path, LPWIN32_FIND_DATAW data)
        {
            const HANDLE search = FindFirstFileW(path, data);
            return Judged("FindFirstFileW", path, search, search != INVALID_HANDLE_VALUE);
        }

        // The level decides the layout of data, and the search operation the meaning of filter;
        // both pointers are passed on unread.
        HANDLE WINAPI HookedFindFirstFileExA(LPCSTR path, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS op,
                                             LPVOID filter, DWORD flags)
        {
            const HANDLE search = FindFirstFileExA(path, level, data, op, filter, flags);
            return Judged("FindFirstFileExA", path, search, search != INVALID_HANDLE_VALUE);
        }

        HANDLE WINAPI HookedFindFirstFileExW(LPCWSTR path, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS op,
                                             LPVOID filter, DWORD flags)
        {
            const HANDLE search = FindFirstFileExW(path, level, data, op, filter, flags);
            return Judged("FindFirstFileExW", path, search, search != INVALID_HANDLE_VALUE);
        }

        // There is no path to judge here, so the result goes to ReportCall and not through
        // StatusQuery.
        BOOL WINAPI HookedCloseHandle(HANDLE handle)
        {
            const BOOL result = CloseHandle(handle);
            ReportCall("dll: CloseHandle() -> %d", result);
            return result;
        }
    }

    // The cast to void* drops the signature, so the compiler can't catch a name paired with the
    // wrong hook. Parameters and calling convention must match the named import exactly, and the A
    // and W forms need separate entries.
    std::vector<Hook> StatusQueryHooks()
    {
        return {
            {"CreateFileA", reinterpret_cast<void*>(&HookedCreateFileA)},
            {"CreateFileW", reinterpret_cast<void*>(&HookedCreateFileW)},
            {"GetFileAttributesA", reinterpret_cast<void*>(&HookedGetFileAttributesA)},
            {"GetFileAttributesW", reinterpret_cast<void*>(&HookedGetFileAttributesW)},
            {"GetFileAttributesExA", reinterpret_cast<void*>(&HookedGetFileAttributesExA)},
            {"GetFileAttributesExW", reinterpret_cast<void*>(&HookedGetFileAttributesExW)},
            {"FindFirstFileA", reinterpret_cast<void*>(&HookedFindFirstFileA)},
            {"FindFirstFileW", reinterpret_cast<void*>(&HookedFindFirstFileW)},
            {"FindFirstFileExA", reinterpret_cast<void*>(&HookedFindFirstFileExA)},
            {"FindFirstFileExW", reinterpret_cast<void*>(&HookedFindFirstFileExW)},
            {"CloseHandle", reinterpret_cast<void*>(&HookedCloseHandle)},
        };
    }
}

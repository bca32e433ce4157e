#include "os/FileStatus.h"

#include "os/windows/WindowsHeaders.h"

namespace Tessaryn::os
{
    StatusCode QueryFileStatus(const char* path) noexcept
    {
        // No access is asked for, so neither the entry's sharing nor an ACL
        // that denies reading gets in the way; backup semantics open folders
        // too, and without FILE_FLAG_OPEN_REPARSE_POINT a link is followed to
        // what it names. The ANSI form reads the path as the profile reader
        // will.
        const HANDLE entry = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (entry == INVALID_HANDLE_VALUE)
            return static_cast<StatusCode>(GetLastError());
        CloseHandle(entry);
        return 0;
    }

    bool IsNotFoundError(StatusCode code) noexcept
    {
        switch (code)
        {
        case ERROR_FILE_NOT_FOUND: // 2
        case ERROR_PATH_NOT_FOUND: // 3
        case ERROR_BAD_NETPATH:    // 53
        case ERROR_INVALID_NAME:   // 123
            return true;
        default: return false;
        }
    }
}

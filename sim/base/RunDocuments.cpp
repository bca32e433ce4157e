/*
 * Makes a Documents folder under the current directory and returns its full path.
 */
#include "base/RunDocuments.h"

#include <windows.h>

namespace sim
{
    std::wstring RunDocuments()
    {
        wchar_t folder[MAX_PATH] = {};
        const DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
        if (length == 0 || length >= MAX_PATH)
            return {};
        std::wstring documents = std::wstring(folder, length) + L"\\Documents";
        // A name that already exists counts as success, so a second call returns the same path.
        if (!CreateDirectoryW(documents.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
        return documents;
    }
}

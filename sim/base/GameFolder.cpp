/*
 * Joins a relative path to the current directory in the ANSI code page, and gives the path back as
 * it came when a step fails.
 */
#include "base/GameFolder.h"

#include <windows.h>

#include <vector>

namespace sim
{
    std::string InGameFolder(const std::string& relative)
    {
        std::vector<wchar_t> folder(MAX_PATH);
        DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        // When the buffer is too small the call returns the size needed, terminating null
        // included; on success it returns the length without it.
        if (length >= folder.size())
        {
            folder.resize(length + 1);
            length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        }
        if (length == 0 || length >= folder.size())
            return relative;
        // Set when a character has no exact ANSI equivalent; WC_NO_BEST_FIT_CHARS keeps a
        // look-alike from being put in its place.
        BOOL lost = FALSE;
        const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.data(), static_cast<int>(length),
                                             nullptr, 0, nullptr, &lost);
        if (size <= 0 || lost)
            return relative;
        std::string narrow(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.data(), static_cast<int>(length), narrow.data(), size,
                            nullptr, nullptr);
        if (narrow.back() != '\\')
            narrow += '\\';
        return narrow + relative;
    }
}

/*
 * Converts in two system calls: the first, given no buffer, returns the length needed, and the
 * second fills a string of that size.
 */
#include "WideText.h"

#include "os/windows/WindowsHeaders.h"

namespace Tessaryn::check
{
    std::wstring Wide(std::string_view utf8)
    {
        // With an explicit length no terminating null is needed or counted: the two bytes of "é"
        // give 1.
        const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
        if (size > 0)
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
        return wide;
    }

    std::string Utf8(std::wstring_view wide)
    {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        // Empty input or a failed call gives 0, and so an empty string.
        std::string narrow(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
        if (size > 0)
            WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), size, nullptr,
                                nullptr);
        return narrow;
    }
}

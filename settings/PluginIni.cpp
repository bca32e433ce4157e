/*
 * Reads one value from an INI file through the Windows profile reader. A status query on the built
 * path comes first, because the profile reader answers a missing file with the default text, just
 * as it does a missing key. The reader fills a large heap buffer, and the caller gets what fits
 * along with the full length.
 */
#include "settings/PluginIni.h"

#include "fixed/FixedText.h"
#include "os/Win32Api.h"

#include <cstring>

namespace Tessaryn
{
    IniFileStatus PluginIniFileExists(const char* path) noexcept
    {
        const os::StatusCode code = os::QueryFileStatus(path);
        if (code == 0)
            return {true, 0};
        if (os::IsNotFoundError(code))
            return {false, 0};
        return {false, code};
    }

    IniValueRead ReadPluginIniValue(const char* fileBaseName, const char* section, const char* key,
                                    const char* directory, std::span<char> value) noexcept
    {
        if (!value.empty())
            value[0] = '\0';
        if (*fileBaseName == '\0' || *section == '\0' || *key == '\0')
            return {};

        FixedText<kIniPathBufferSize - 1> path(*directory == '\0' ? kDefaultIniDirectory : directory);
        path.Append(fileBaseName).Append(kIniExtension);
        if (path.Truncated())
            return {};

        const IniFileStatus status = PluginIniFileExists(path.c_str());
        // Tested before `present`, which is false on an error too: the other order would pass a
        // failed query off as an empty value.
        if (status.error != 0)
            return {status.error, false, 0};
        if (!status.present)
            return {};

        // Zeroed, from a call that answers null instead of throwing; it is
        // the read's own and goes before the read returns.
        const os::HANDLE heap = os::GetProcessHeap();
        char* buffer = static_cast<char*>(os::HeapAlloc(heap, os::kHeapZeroMemory, kIniValueBufferSize));
        if (buffer == nullptr)
            return {0, true, 0};
        os::GetPrivateProfileStringA(section, key, "", buffer, kIniValueBufferSize, path.c_str());
        // Whatever the reader did, the last byte stays a terminator.
        buffer[kIniValueBufferSize - 1] = '\0';
        const std::size_t length = TextLength(buffer);
        if (!value.empty())
        {
            // With room for 2, the value "10" has length 2, so one character is kept and `value`
            // holds "1". The returned length of 2 still shows the cut.
            const std::size_t kept = length < value.size() ? length : value.size() - 1;
            std::memcpy(value.data(), buffer, kept);
            value[kept] = '\0';
        }
        os::HeapFree(heap, 0, buffer);
        return {0, false, length};
    }
}

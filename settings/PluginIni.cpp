#include "settings/PluginIni.h"

#include "os/FileStatus.h"
#include "os/Win32Api.h"

#include <array>
#include <cstring>
#include <vector>

namespace Tessaryn
{
    namespace
    {
        constexpr os::DWORD kValueBufferSize = 10000;
    }

    bool PluginIniFileExists(const std::string& path)
    {
        const std::error_code error = os::QueryFileStatus(path);
        if (!error)
            return true;
        if (os::IsNotFoundError(error))
            return false;
        throw PluginIniStatusError(path, error);
    }

    std::string ReadPluginIniValue(const std::string& fileBaseName, const std::string& section, const std::string& key,
                                   const std::string& directory)
    {
        if (fileBaseName.empty() || section.empty() || key.empty())
            return {};

        const std::string path =
            (directory.empty() ? std::string(kDefaultIniDirectory) : directory) + fileBaseName + kIniExtension;
        if (path.size() >= kIniPathBufferSize)
            return {};

        if (!PluginIniFileExists(path))
            return {};

        std::array<char, kIniPathBufferSize> pathBuffer{};
        std::memcpy(pathBuffer.data(), path.data(), path.size());

        std::vector<char> value(kValueBufferSize, '\0');
        os::GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value.data(), kValueBufferSize,
                                     pathBuffer.data());
        // Whatever the reader did, the last byte stays a terminator.
        value.back() = '\0';
        return std::string(value.data());
    }
}

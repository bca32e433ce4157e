#include "os/FileStatus.h"

#include "doubles/StandInControl.h"

#include <cerrno>
#include <filesystem>

namespace Tessaryn::os
{
    std::error_code QueryFileStatus(const std::string& path) noexcept
    {
        standin::RecordCall("QueryFileStatus", {}, path);
        if (auto injected = standin::InjectedFileStatusError())
            return *injected;
        std::error_code error;
        (void)std::filesystem::status(standin::NativePath(path), error);
        return error;
    }

    bool IsNotFoundError(const std::error_code& error) noexcept
    {
        // The POSIX counterparts of "file not found" and "path not found":
        // a missing entry, or a path through something that is not a folder.
        const bool posixCode =
            error.category() == std::generic_category() || error.category() == std::system_category();
        return posixCode && (error.value() == ENOENT || error.value() == ENOTDIR);
    }
}

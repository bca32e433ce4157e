#include "os/FileStatus.h"

#include "doubles/StandInControl.h"

#include <cerrno>
#include <filesystem>

namespace Tessaryn::os
{
    StatusCode QueryFileStatus(const char* path) noexcept
    {
        standin::RecordCall("QueryFileStatus", {}, path);
        if (auto injected = standin::InjectedFileStatusError())
            return injected->value();
        std::error_code error;
        (void)std::filesystem::status(standin::NativePath(path), error);
        return error.value();
    }

    bool IsNotFoundError(StatusCode code) noexcept
    {
        // The POSIX counterparts of "file not found" and "path not found":
        // a missing entry, or a path through something that is not a folder.
        return code == ENOENT || code == ENOTDIR;
    }
}

#include "os/FileStatus.h"

#include <filesystem>

namespace Tessaryn::os
{
    std::error_code QueryFileStatus(const std::string& path) noexcept
    {
        std::error_code error;
        (void)std::filesystem::status(path, error);
        return error;
    }

    bool IsNotFoundError(const std::error_code& error) noexcept
    {
        // MSVC's runtime hands on the Windows code itself.
        if (error.category() == std::system_category())
        {
            switch (error.value())
            {
            case 2:   // ERROR_FILE_NOT_FOUND
            case 3:   // ERROR_PATH_NOT_FOUND
            case 53:  // ERROR_BAD_NETPATH
            case 123: // ERROR_INVALID_NAME
                return true;
            default:
                return false;
            }
        }
        // MinGW's runtime goes through the C library, which folds those four
        // codes (and only not-found kinds of error) into ENOENT.
        return error.category() == std::generic_category() && error.value() == ENOENT;
    }
}

#pragma once

#include <string>
#include <system_error>

namespace Tessaryn::os
{
    // Status query of the entry at `path`, following symbolic links.
    // An empty code means the entry is there, whatever kind it is; otherwise
    // the code is the system's own (a Windows error code in the DLL).
    std::error_code QueryFileStatus(const std::string& path) noexcept;

    // Whether a failed status query means "nothing there": Windows' codes 2,
    // 3, 53 and 123, and their counterparts on the native build. Any other
    // failure is a real error.
    bool IsNotFoundError(const std::error_code& error) noexcept;
}

#pragma once

#include <string>
#include <system_error>

namespace Tessaryn::os
{
    // Status query of the entry at `path`, following symbolic links.
    // An empty code means the entry is there, whatever kind it is.
    std::error_code QueryFileStatus(const std::string& path) noexcept;

    // Whether a failed status query means "nothing there" as this platform
    // reports it: Windows' codes 2, 3, 53 and 123 wherever the runtime says
    // so, and only those; any other failure is a real error.
    bool IsNotFoundError(const std::error_code& error) noexcept;
}

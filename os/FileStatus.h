#pragma once

namespace Tessaryn::os
{
    // The system's own code for a status query: 0 when the entry is there,
    // whatever kind it is; otherwise a Windows error code in the DLL, an
    // errno value in the native build.
    using StatusCode = int;

    // Status query of the entry at `path`, following symbolic links.
    StatusCode QueryFileStatus(const char* path) noexcept;

    // Whether a failed status query means "nothing there": Windows' codes 2,
    // 3, 53 and 123, and their counterparts on the native build. Any other
    // failure is a real error.
    bool IsNotFoundError(StatusCode code) noexcept;
}

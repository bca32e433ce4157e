#pragma once

// No system or standard header: the save-load sink's source includes this.

namespace Tessaryn
{
    // Sets "fPaperDollFOV:Camera" to 80 and "fChargenFOV:Camera" to 40 unless
    // the plugin's INI file switches that off. True when both were written,
    // or when the switch is on and nothing was; never throws.
    bool ApplyCameraFOVOverrides() noexcept;
}

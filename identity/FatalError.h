#pragma once

#include "identity/PluginVersion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessaryn
{
    std::string FormatFatalErrorText(std::string_view functionName, std::int32_t line, std::string_view errorText);

    // A record's plugin name up to its first NUL, never past its 256 bytes.
    std::string PluginNameOf(const PluginVersionData& record);

    // The plugin's name from its record, " v", and GetPluginVersionString().
    std::string FormatFatalErrorCaption();

    // Shows the report in a message box, then ends the game's process with
    // exit code 0. Returns only if ending the process returns.
    void ShowFatalErrorAndTerminate(const std::string& text) noexcept;
}

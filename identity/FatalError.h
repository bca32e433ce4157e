#pragma once

#include "fixed/FixedText.h"
#include "identity/PluginVersion.h"

#include <cstdint>
#include <string_view>

namespace Tessaryn
{
    // Room for the longest report the plugin writes, with a function name
    // and an error text of a few hundred characters each.
    using FatalErrorText = FixedText<1023>;
    FatalErrorText FormatFatalErrorText(std::string_view functionName, std::int32_t line,
                                        std::string_view errorText) noexcept;

    // A record's plugin name up to its first NUL, never past its 256 bytes.
    std::string_view PluginNameOf(const PluginVersionData& record) noexcept;

    // The plugin's name from its record, " v", and GetPluginVersionString().
    using FatalErrorCaption = FixedText<sizeof PluginVersionData::pluginName + 2 + 7>;
    FatalErrorCaption FormatFatalErrorCaption() noexcept;

    // Shows the report in a message box, then ends the game's process with
    // exit code 0. Returns only if ending the process returns.
    void ShowFatalErrorAndTerminate(const char* text) noexcept;
}

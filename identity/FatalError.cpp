/*
 * Turns a failure into a message box followed by the end of the process. Building the report and
 * showing it are separate steps: the showing function takes a finished C string and makes its own
 * caption from SFSEPlugin_Version, the record the host reads.
 */
#include "identity/FatalError.h"

#include "os/Win32Api.h"

namespace Tessaryn
{
    namespace
    {
        // An OK button and no icon (MB_OK is 0), brought to the foreground.
        // Modal styles would leave the box's text unset when tools look at it
        // on activation.
        constexpr os::UINT kFatalErrorBoxStyle = os::kBoxOk | os::kBoxSetForeground;
        static_assert(kFatalErrorBoxStyle == 0x00010000);
    }

    FatalErrorText FormatFatalErrorText(std::string_view functionName, std::int32_t line,
                                        std::string_view errorText) noexcept
    {
        FatalErrorText text;
        text.Append("Fatal error has occured in function ");
        text.Append(functionName).Append(" at line ").AppendDecimal(line).Append("\n\n\n");
        text.Append("Error text: ").Append("\n").Append(" -> ").Append(errorText).Append("\n");
        return text;
    }

    std::string_view PluginNameOf(const PluginVersionData& record) noexcept
    {
        std::size_t length = 0;
        // The bound is tested first, so a name that fills the array without a NUL stops at 256
        // instead of reading on.
        while (length < sizeof record.pluginName && record.pluginName[length] != '\0')
            ++length;
        return std::string_view(record.pluginName, length);
    }

    FatalErrorCaption FormatFatalErrorCaption() noexcept
    {
        FatalErrorCaption caption(PluginNameOf(SFSEPlugin_Version));
        caption.Append(" v").Append(GetPluginVersionString().view());
        return caption;
    }

    void ShowFatalErrorAndTerminate(const char* text) noexcept
    {
        // Blocks until the box is closed; the temporary caption lives to the end of this
        // statement, so its pointer stays valid throughout.
        os::MessageBoxA(nullptr, text, FormatFatalErrorCaption().c_str(), kFatalErrorBoxStyle);
        os::TerminateProcess(os::GetCurrentProcess(), 0);
    }
}

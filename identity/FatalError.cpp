#include "identity/FatalError.h"

#include "os/Win32Api.h"

#include <cstring>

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

    std::string FormatFatalErrorText(std::string_view functionName, std::int32_t line, std::string_view errorText)
    {
        std::string text = "Fatal error has occured in function ";
        text += functionName;
        text += " at line ";
        text += std::to_string(line);
        text += "\n\n\n";
        text += "Error text: ";
        text += "\n";
        text += " -> ";
        text += errorText;
        text += "\n";
        return text;
    }

    std::string PluginNameOf(const PluginVersionData& record)
    {
        return std::string(record.pluginName, strnlen(record.pluginName, sizeof record.pluginName));
    }

    std::string FormatFatalErrorCaption()
    {
        return PluginNameOf(SFSEPlugin_Version) + " v" + GetPluginVersionString();
    }

    void ShowFatalErrorAndTerminate(const std::string& text) noexcept
    {
        try
        {
            const std::string caption = FormatFatalErrorCaption();
            os::MessageBoxA(nullptr, text.c_str(), caption.c_str(), kFatalErrorBoxStyle);
        }
        catch (...)
        {
            // Out of memory for the caption: the process still has to end.
        }
        os::TerminateProcess(os::GetCurrentProcess(), 0);
    }
}

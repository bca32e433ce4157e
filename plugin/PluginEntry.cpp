#include "plugin/PluginEntry.h"

#include "aspect/AspectConstantSites.h"
#include "aspect/ScreenAspectRatio.h"
#include "camera/CameraFOVOverrides.h"
#include "camera/SaveLoadEventSink.h"
#include "fixed/FixedText.h"
#include "game/GameBase.h"
#include "os/Win32Api.h"
#include "identity/FatalError.h"

namespace Tessaryn
{
    std::uint32_t g_pluginHandle = 0;

    void OnHostMessage(HostMessage* message) noexcept
    {
        if (message->type != kPostDataLoad)
            return;
        if (!ApplyCameraFOVOverrides())
            return;
        AttachSaveLoadEventSink();
    }

    void OnMenuEvent(MenuObject* menu) noexcept
    {
        if (menu == nullptr)
            return;
        const auto menuName = reinterpret_cast<MenuNameFn>(menu->vtable[kMenuNameEntry]);
        const char* name = menuName(menu);
        if (name == nullptr)
            return;
        if (SameText(name, "MainMenu") || SameText(name, "PauseMenu"))
            (void)ApplyScreenAspectRatio();
    }

    namespace
    {
        // The line the fatal box names: a fixed part of its text, which
        // players and their bug reports know, not a line of this file.
        constexpr std::int32_t kReportedLine = 674;

        [[gnu::cold, gnu::noinline]] void ReportMissingGameBase() noexcept
        {
            ShowFatalErrorAndTerminate(
                FormatFatalErrorText("SFSEPlugin_Load", kReportedLine,
                                     "Installation error: Starfield.exe handle couldn't be acquired")
                    .c_str());
        }

        bool LoadPlugin(const HostInterface* host) noexcept
        {
            // Whether anything of ours is registered with the host: once it
            // is, the load must not return false, because the host unloads a
            // plugin that does and would then call into freed memory.
            bool anyCallbackRegistered = false;
            g_pluginHandle = host->GetHostPluginHandle();

            g_gameBase = reinterpret_cast<std::uintptr_t>(os::GetModuleHandleA(nullptr));
            if (g_gameBase == 0)
            {
                ReportMissingGameBase();
                return false;
            }

            // Nothing may be registered that would write into sites that
            // failed the check.
            if (!HandleOnPluginLoad())
                return false;

            // A host that lacks one of the records still gets the other
            // callback, and true; only with neither is there nothing to keep
            // the plugin loaded for.
            if (auto* messaging =
                    static_cast<const HostMessagingInterface*>(host->LookupHostInterface(kMessagingInterfaceId)))
            {
                (void)messaging->RegisterHostListener(g_pluginHandle, "SFSE", OnHostMessage);
                anyCallbackRegistered = true;
            }

            if (auto* menus = static_cast<const HostMenuInterface*>(host->LookupHostInterface(kMenuInterfaceId)))
            {
                menus->RegisterMenuCallback(OnMenuEvent);
                anyCallbackRegistered = true;
            }

            return anyCallbackRegistered;
        }
    }
}

extern "C" bool SFSEPlugin_Load(const Tessaryn::HostInterface* host) noexcept
{
    return Tessaryn::LoadPlugin(host);
}

#include "plugin/PluginEntry.h"

#include "aspect/AspectConstantSites.h"
#include "aspect/ScreenAspectRatio.h"
#include "camera/CameraFOVOverrides.h"
#include "camera/SaveLoadEventSink.h"
#include "game/GameBase.h"
#include "os/Win32Api.h"
#include "plugin/FatalError.h"

#include <cstring>

namespace Tessaryn
{
    std::uint32_t g_pluginHandle = 0;

    void OnHostMessage(HostMessage* message) noexcept
    {
        if (message->type != kGameDataReadyMessage)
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
        if (std::strcmp(name, "MainMenu") == 0 || std::strcmp(name, "PauseMenu") == 0)
            (void)ApplyScreenAspectRatio();
    }

    namespace
    {
        bool LoadPlugin(const HostInterface* host)
        {
            g_pluginHandle = host->GetHostPluginHandle();

            g_gameBase = reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
            if (g_gameBase == 0)
            {
                ShowFatalErrorAndTerminate(FormatFatalErrorText(
                    "SFSEPlugin_Load", 674, "Installation error: Starfield.exe handle couldn't be acquired"));
                return false;
            }

            // Nothing may be registered that would write into sites that
            // failed the check.
            if (!HandleOnPluginLoad())
                return false;

            // Without either record the plugin cannot do its job: register
            // what can be registered, and say so.
            bool registered = true;
            if (auto* messaging = static_cast<const HostMessagingInterface*>(
                    host->LookupHostInterface(kMessagingInterfaceId)))
                (void)messaging->RegisterHostListener(g_pluginHandle, "SFSE", OnHostMessage);
            else
                registered = false;

            if (auto* menus = static_cast<const HostMenuInterface*>(host->LookupHostInterface(kMenuInterfaceId)))
                (void)menus->RegisterMenuCallback(OnMenuEvent);
            else
                registered = false;

            return registered;
        }
    }
}

extern "C" bool SFSEPlugin_Load(const Tessaryn::HostInterface* host) noexcept
{
    try
    {
        return Tessaryn::LoadPlugin(host);
    }
    catch (...)
    {
        // Out of memory while loading; nothing is registered, the game goes on.
        return false;
    }
}

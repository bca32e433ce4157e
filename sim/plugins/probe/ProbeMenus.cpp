// The probe's menu and scaleform callbacks, registered in its preload and in
// its load, one of them twice.
#include "plugins/probe/ProbeState.h"

#include <cstring>

namespace probe
{
    namespace
    {
        // With MenuTwice the same pointer is registered twice, and each call prints one line, so
        // the report shows how many calls one menu event brings.
        void OnMenu(void*)
        {
            Say("menu callback called");
        }

        void OnMenuFromPreload(void*)
        {
            Say("the menu callback registered in preload called");
        }

        void OnMenuFromLoad(void*)
        {
            Say("the menu callback registered in load called");
        }

        void OnMenuThatHolds(void*)
        {
            HoldWhileTheOtherThreadAsks();
        }

        void OnScaleform(const char* which, void* manager)
        {
            unsigned char zeros[64] = {};
            // A null manager stops at the first test and prints a no, before memcmp could read
            // through it. Any other pointer must have 64 readable bytes behind it.
            Say("the scaleform callback registered in %s got a manager; its first 64 bytes zero: %s", which,
                YesNo(manager != nullptr && std::memcmp(manager, zeros, sizeof zeros) == 0));
        }

        void OnScaleformFromPreload(void* manager)
        {
            OnScaleform("preload", manager);
        }

        void OnScaleformFromLoad(void* manager)
        {
            OnScaleform("load", manager);
        }
    }

    namespace
    {
        // The callback is handed only the menu, so the interface it registers through is kept
        // here. RegisterMenusInLoad fills it under MenuInMenu alone.
        const Menus* g_menus = nullptr;
        bool g_innerRegistered = false;

        void OnMenuRegisteredInside(void*)
        {
            Say("the menu callback registered inside a menu event called");
        }

        void OnMenuThatRegisters(void*)
        {
            Say("the outer menu callback called");
            if (!g_innerRegistered)
            {
                // Set before the registration, so that the outer callback, should it run again
                // during that call, does not register a second time. Later events only print.
                g_innerRegistered = true;
                g_menus->RegisterForMenuMovieCreated(OnMenuRegisteredInside);
            }
        }
    }

    namespace
    {
        // A menu's table holds its name's getter at slot 3 alone; this one
        // calls slot 0, as a plugin built against another layout would.
        void OnMenuCallingSlotZero(void* menu)
        {
            if (menu == nullptr)
                return;
            // Said before the call, so the report names this step even if the call never returns.
            // The menu's first word is read as a pointer to its table, and entry 0 is called with
            // the menu itself as argument.
            Say("a menu callback calls slot 0 of the menu's table");
            using Entry = void (*)(void*);
            (*static_cast<Entry* const*>(menu))[0](menu);
        }
    }

    // Takes the host as a parameter because g_host is still null in the preload: SFSEPlugin_Load
    // sets it.
    void RegisterMenusInPreload(const Host* host)
    {
        const auto* menus = static_cast<const Menus*>(host->QueryInterface(3));
        menus->RegisterForMenuMovieCreated(OnMenuFromPreload);
        menus->RegisterForScaleform(OnScaleformFromPreload);
    }

    void RegisterMenusInLoad(const Host* host)
    {
        const auto* menus = static_cast<const Menus*>(host->QueryInterface(3));
        if (Asked("MenuTwice"))
        {
            menus->RegisterForMenuMovieCreated(OnMenu);
            menus->RegisterForMenuMovieCreated(OnMenu);
        }
        if (Asked("Preload"))
            menus->RegisterForMenuMovieCreated(OnMenuFromLoad);
        if (Asked("Scaleform"))
            menus->RegisterForScaleform(OnScaleformFromLoad);
        if (Asked("HoldInMenu"))
            menus->RegisterForMenuMovieCreated(OnMenuThatHolds);
        if (Asked("MenuSlotZero"))
            menus->RegisterForMenuMovieCreated(OnMenuCallingSlotZero);
        if (Asked("MenuInMenu"))
        {
            // Must be set before the callback is registered, since OnMenuThatRegisters uses it
            // without a null check.
            g_menus = menus;
            menus->RegisterForMenuMovieCreated(OnMenuThatRegisters);
        }
    }
}

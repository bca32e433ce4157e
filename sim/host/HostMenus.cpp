// Menus: callbacks kept as often as they come, and one event per menu movie
// load, with a menu whose table entry 3 names it.

#include "host/Host.h"
#include "report/Report.h"

namespace sim
{
    namespace
    {
        struct Menu
        {
            void* const* vtable;
            const char* name;
        };
        const char* MenuName(Menu* menu)
        {
            return menu->name;
        }
        void MenuOther(Menu*)
        {
            ExpectationFailed("the plugin called a menu's table entry other than 3");
        }
        void* const kMenuTable[5] = {reinterpret_cast<void*>(&MenuOther), reinterpret_cast<void*>(&MenuOther),
                                     reinterpret_cast<void*>(&MenuOther), reinterpret_cast<void*>(&MenuName),
                                     reinterpret_cast<void*>(&MenuOther)};
    }

    void Host::RegisterMenuCallback(MenuCallback callback)
    {
        // Kept as often as it comes: a callback registered twice is called twice.
        menuCallbacks_.push_back(callback);
        if (echo_)
            Report("host: RegisterForMenuMovieCreated()");
    }

    void Host::SendMenuEvent(const std::string& name)
    {
        Menu menu{kMenuTable, name.c_str()};
        const std::vector<MenuCallback> callbacks = menuCallbacks_;
        for (MenuCallback callback : callbacks)
            callback(&menu);
    }

    void Host::SendMenuEventTo(MenuCallback callback, const char* name)
    {
        Menu menu{kMenuTable, name};
        callback(&menu);
    }

    void Host::SendNullMenuEvent()
    {
        const std::vector<MenuCallback> callbacks = menuCallbacks_;
        for (MenuCallback callback : callbacks)
            callback(nullptr);
    }
}

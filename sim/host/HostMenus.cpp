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

    void Host::RegisterMenuCallback(MenuCallback callback, const void* caller)
    {
        // Kept as often as it comes: a callback registered twice is called twice.
        menuCallbacks_.push_back(callback);
        const std::string owner = CallbackRegistrant(caller, reinterpret_cast<const void*>(callback));
        menuCallbackOwners_.push_back(owner);
        ++UseOfPlugin(owner).menuCallbacks;
        if (echo_)
            Report("host: RegisterForMenuMovieCreated()");
    }

    void Host::SendMenuEvent(const std::string& name)
    {
        Menu menu{kMenuTable, name.c_str()};
        // The host walks a linked list: a callback registered from inside
        // the event is called in that same event, after the ones before it.
        for (std::size_t i = 0; i < menuCallbacks_.size(); ++i)
        {
            const MenuCallback callback = menuCallbacks_[i];
            const std::string owner = menuCallbackOwners_[i];
            ++UseOfPlugin(owner).menuEvents;
            CallingScope scope(*this, "a menu callback in " + CallbackOwner(reinterpret_cast<const void*>(callback)),
                               owner);
            callback(&menu);
        }
    }

    void Host::SendMenuEventTo(MenuCallback callback, const char* name)
    {
        Menu menu{kMenuTable, name};
        callback(&menu);
    }

    void Host::SendNullMenuEvent()
    {
        for (std::size_t i = 0; i < menuCallbacks_.size(); ++i)
        {
            const MenuCallback callback = menuCallbacks_[i];
            const std::string owner = menuCallbackOwners_[i];
            ++UseOfPlugin(owner).menuEvents;
            CallingScope scope(*this, "a menu callback in " + CallbackOwner(reinterpret_cast<const void*>(callback)),
                               owner);
            callback(nullptr);
        }
    }
}

namespace sim
{
    namespace
    {
        // The game's scaleform manager, as a plugin may see it: its layout is
        // not known, so it is zeros throughout.
        alignas(16) std::uint8_t g_scaleformManager[0x1000] = {};
    }

    void Host::RegisterScaleformCallback(ScaleformCallback callback, const void* caller)
    {
        scaleformCallbacks_.push_back(callback);
        const std::string owner = CallbackRegistrant(caller, reinterpret_cast<const void*>(callback));
        scaleformOwners_.push_back(owner);
        ++UseOfPlugin(owner).scaleformCallbacks;
        if (echo_)
            Report("host: RegisterForScaleform() by %s", owner.empty() ? kTheGame : owner.c_str());
    }

    void Host::BuildScaleformManager()
    {
        // Each callback gets the manager once: those registered since the
        // last build get it now.
        const std::vector<ScaleformCallback> callbacks = scaleformCallbacks_;
        const std::vector<std::string> owners = scaleformOwners_;
        for (std::size_t i = scaleformCalled_; i < callbacks.size(); ++i)
        {
            Report("host: the scaleform manager goes to %s",
                   PluginAt(reinterpret_cast<const void*>(callbacks[i])).c_str());
            ++UseOfPlugin(owners[i]).scaleformManagers;
            CallingScope scope(*this,
                               "a scaleform callback in " + CallbackOwner(reinterpret_cast<const void*>(callbacks[i])),
                               owners[i]);
            callbacks[i](g_scaleformManager);
        }
        scaleformCalled_ = callbacks.size();
    }
}

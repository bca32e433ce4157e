// The host's list of plugins, its lookups by position, and what lies in
// whose image.

#include "host/Host.h"
#include "host/HostLog.h"
#include "host/HostText.h"
#include "report/Report.h"

namespace sim
{
    // Built on the first call, and every later call returns the same object; C++ makes this first
    // construction happen once even if threads race for it.
    Host& Host::Instance()
    {
        static Host host;
        return host;
    }

    // Does not return, and callers count on that: AllocateFromPool goes straight on to hand out
    // the block after its check.
    void HostAssertion(const std::string& what, const char* where)
    {
        // The real host writes its source file's line, then executes an
        // illegal instruction: its guard around a preload or load catches
        // that as any fault; anywhere else it is the game's crash.
        Report("host: ASSERTION FAILED: %s", what.c_str());
        HostLog::Line(std::string("Assertion failed in ") + where);
        __builtin_trap();
    }

    // Searches all of plugins_, including those no longer in the host's list. The pointer leads
    // into plugins_ itself, null when no file matches.
    const Host::Plugin* Host::Find(const std::string& file) const
    {
        for (const Plugin& plugin : plugins_)
        {
            if (SameText(plugin.file.c_str(), file.c_str()))
                return &plugin;
        }
        return nullptr;
    }

    // Rebuilt on each call in the order of plugins_. A plugin's handle is its position here plus
    // one, so clearing inList on one shifts the handles of all behind it.
    std::vector<const Host::Plugin*> Host::List() const
    {
        std::vector<const Plugin*> list;
        for (const Plugin& plugin : plugins_)
        {
            if (plugin.inList)
                list.push_back(&plugin);
        }
        return list;
    }

    std::string Host::NameAt(std::uint32_t handle) const
    {
        if (handle == kHostHandle)
            return kHostSender;
        const auto list = List();
        // Handle 0 has returned above, so the subtraction cannot wrap. With 3 plugins, handle 3
        // reads index 2 and handle 4 gives an empty name.
        return handle <= list.size() ? RecordText(list[handle - 1]->record, RecordField::kName) : std::string();
    }

    // Writes handle only on a match. The host's own name is tried first, and of plugins sharing a
    // record name the first in the list wins.
    bool Host::HandleOf(const char* name, std::uint32_t& handle) const
    {
        if (SameText(name, kHostSender))
        {
            handle = kHostHandle;
            return true;
        }
        const auto list = List();
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            if (SameText(name, RecordText(list[i]->record, RecordField::kName).c_str()))
            {
                handle = static_cast<std::uint32_t>(i + 1);
                return true;
            }
        }
        return false;
    }

    std::uint32_t Host::ListenerLimit() const
    {
        // The plugins in the list, the host, and one more while a preload or
        // load runs: a fault of the real host, which lets a handle one past
        // the last through then.
        return static_cast<std::uint32_t>(List().size()) + 1 + (current_ != kNoPluginLoading ? 1 : 0);
    }

    // Reads the image size from the PE headers in memory, so the module must still be mapped; a
    // null module answers false before they are touched.
    bool Host::IsInPlugin(const std::string& file, const void* address) const
    {
        const Plugin* plugin = Find(file);
        if (plugin == nullptr || plugin->module == nullptr)
            return false;
        const auto base = reinterpret_cast<std::uintptr_t>(plugin->module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        // The first test keeps the subtraction from wrapping. The end is exclusive: at base
        // 0x10000 and size 0x3000, 0x12FFF is inside and 0x13000 is not.
        return at >= base && at - base < nt->OptionalHeader.SizeOfImage;
    }

    bool Host::HasMenuCallbackIn(const std::string& file) const
    {
        return MenuCallbacksIn(file) > 0;
    }

    // Goes by where the callback's code lies, not by who registered it; an unloaded plugin counts
    // 0.
    std::size_t Host::MenuCallbacksIn(const std::string& file) const
    {
        std::size_t count = 0;
        for (MenuCallback callback : menuCallbacks_)
            count += IsInPlugin(file, reinterpret_cast<const void*>(callback));
        return count;
    }

    // Counts entries, not registrations: one with a null sender adds an entry to each list it went
    // into.
    std::size_t Host::ListenerCount() const
    {
        std::size_t count = 0;
        for (const auto& list : listeners_)
            count += list.size();
        return count;
    }

    std::size_t Host::ListenersIn(const std::string& file) const
    {
        std::size_t count = 0;
        for (const auto& list : listeners_)
        {
            for (const Listener& listener : list)
                count += IsInPlugin(file, reinterpret_cast<const void*>(listener.callback));
        }
        return count;
    }

    std::string Host::PluginAt(const void* address) const
    {
        for (const Plugin& plugin : plugins_)
        {
            if (IsInPlugin(plugin.file, address))
                return plugin.file;
        }
        return "an unloaded plugin";
    }

    // Uses the stored image range instead of the live headers, so it can still name a plugin whose
    // module is gone.
    std::string Host::CallbackOwner(const void* callback) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(callback);
        for (const Plugin& plugin : plugins_)
        {
            // An address below imageBase wraps to a huge unsigned value, so one comparison checks
            // both ends.
            if (plugin.imageBase != 0 && at - plugin.imageBase < plugin.imageSize)
                return plugin.file + (plugin.module == nullptr ? ", which the host unloaded" : "");
        }
        return "no plugin's image";
    }

    // One pointer per thread; while it is null, Owner goes by the caller's address.
    thread_local const std::string* Host::running_ = nullptr;

    std::string Host::Owner(const void* caller) const
    {
        // The host knows whose code it runs: a call made last in a plugin's
        // function, as a jump, returns to the host's own code instead.
        if (running_ != nullptr)
            return *running_;
        for (const Plugin& plugin : plugins_)
        {
            if (IsInPlugin(plugin.file, caller))
                return plugin.file;
        }
        return kTheGame;
    }

    // Falls back to the callback's own image only when the caller counts as the game; empty when
    // that lies in no loaded plugin either.
    std::string Host::CallbackRegistrant(const void* caller, const void* callback) const
    {
        const std::string owner = Owner(caller);
        if (owner != kTheGame)
            return owner;
        for (const Plugin& plugin : plugins_)
        {
            if (IsInPlugin(plugin.file, callback))
                return plugin.file;
        }
        return std::string();
    }

    Host::PluginUse& Host::UseBy(const void* caller)
    {
        // Creates an empty record on an owner's first use, the game's included.
        return uses_[Owner(caller)];
    }

    void Host::Refused(const void* caller, const std::string& call, const std::string& why)
    {
        UseBy(caller).refused.push_back(call + ": " + why);
    }

    Host::PoolRoom Host::PoolsLeft() const
    {
        // Cannot wrap, as both pools check the room left before used grows. With only the host's
        // own hooks taken, 65470 and 65425 bytes remain.
        return {kPoolSize - branchPool_.used, kPoolSize - localPool_.used, ownHooksTook_};
    }
}

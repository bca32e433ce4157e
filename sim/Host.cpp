#include "Host.h"

#include "FatalBoxWatcher.h"
#include "PluginImports.h"
#include "Report.h"
#include "VersionRecordCheck.h"

#include <cstring>

namespace sim
{
    namespace
    {
        // A menu as the game hands it out: a table whose entry 3 names it.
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

        // What message type 2 points at.
        struct DataHandler
        {
            std::uint64_t tag = 0x44415441;
        } g_dataHandler;

        void* Unexpected(void*, void*, void*)
        {
            ExpectationFailed("the plugin called into an interface it has no use for");
            return nullptr;
        }

        MessagingRecord g_messaging{
            1,
            [](std::uint32_t handle, const char* sender, MessageCallback callback) {
                return Host::Instance().RegisterListener(handle, sender, callback);
            },
            [](std::uint32_t, std::uint32_t, void*, std::uint32_t, const char*) {
                ExpectationFailed("the plugin dispatched a message of its own");
                return false;
            },
        };
        MenuRecord g_menus{
            2,
            [](MenuCallback callback) { Host::Instance().RegisterMenuCallback(callback); },
            [](void*) { ExpectationFailed("the plugin registered for the scaleform manager"); },
        };
        OtherRecord g_trampoline{1, Unexpected, Unexpected};
        OtherRecord g_tasks{1, Unexpected, Unexpected};

        HostRecord g_hostRecord{
            kHostVersion,
            kHostRuntime,
            kHostInterfaceVersion,
            [](std::uint32_t id) { return Host::Instance().QueryInterface(id); },
            [] { return Host::Instance().CurrentHandle(); },
            [](const char* name) -> const void* {
                Report("host: GetPluginInfo(\"%s\") -> null", name ? name : "(null)");
                return nullptr;
            },
        };

        std::string FileName(const char* path)
        {
            const char* slash = std::strrchr(path, '\\');
            return slash ? slash + 1 : path;
        }
    }

    Host& Host::Instance()
    {
        static Host host;
        return host;
    }

    const HostRecord* Host::Record()
    {
        return &g_hostRecord;
    }

    std::uint32_t Host::CurrentHandle()
    {
        if (echo_)
            Report("host: GetPluginHandle() -> %u%s", current_,
                   current_ == kInvalidHandle ? " (no plugin is loading)" : "");
        return current_;
    }

    void* Host::QueryInterface(std::uint32_t id)
    {
        void* record = nullptr;
        switch (id)
        {
        case kMessagingInterface: record = &g_messaging; break;
        case kTrampolineInterface: record = &g_trampoline; break;
        case kMenuInterface: record = &g_menus; break;
        case kTaskInterface: record = &g_tasks; break;
        default: break;
        }
        if (withheld_.count(id) != 0)
            record = nullptr;
        if (echo_)
            Report("host: QueryInterface(%u) -> %s", id, record ? "record" : "null");
        return record;
    }

    bool Host::LoadedHandle(std::uint32_t handle) const
    {
        for (const Plugin& plugin : plugins_)
        {
            if (plugin.handle == handle)
                return plugin.loaded;
        }
        return false;
    }

    bool Host::KnownSender(const char* sender) const
    {
        if (sender == nullptr)
            return false;
        if (_stricmp(sender, "SFSE") == 0)
            return true;
        for (const Plugin& plugin : plugins_)
        {
            if (plugin.loaded && _stricmp(sender, plugin.name.c_str()) == 0)
                return true;
        }
        return false;
    }

    bool Host::RegisterListener(std::uint32_t handle, const char* sender, MessageCallback callback)
    {
        const char* refusal = !LoadedHandle(handle)  ? "bad handle"
                              : callback == nullptr  ? "no callback"
                              : !KnownSender(sender) ? "unknown sender"
                                                     : nullptr;
        if (refusal != nullptr)
        {
            Report("host: RegisterListener(handle %u, sender \"%s\") -> false: %s", handle, sender ? sender : "(null)",
                   refusal);
            return false;
        }
        for (const Listener& listener : listeners_)
        {
            if (listener.handle == handle && listener.callback == callback
                && _stricmp(listener.sender.c_str(), sender) == 0)
            {
                Report("host: RegisterListener(handle %u, sender \"%s\") -> true: already registered", handle, sender);
                return true;
            }
        }
        listeners_.push_back({handle, sender, callback});
        if (echo_)
            Report("host: RegisterListener(handle %u, sender \"%s\") -> true", handle, sender);
        return true;
    }

    void Host::RegisterMenuCallback(MenuCallback callback)
    {
        menuCallbacks_.push_back(callback);
        if (echo_)
            Report("host: RegisterForMenuMovieCreated()");
    }

    bool Host::StartPlugin(HMODULE module, const std::string& name)
    {
        const auto load = reinterpret_cast<bool (*)(const HostRecord*)>(
            reinterpret_cast<void*>(GetProcAddress(module, "SFSEPlugin_Load")));
        if (load == nullptr)
        {
            Report("host: %s has no SFSEPlugin_Load", name.c_str());
            return false;
        }
        plugins_.push_back({nextHandle_++, name, true});
        current_ = plugins_.back().handle;
        bool result;
        {
            // The fatal report, if any, shows on this thread.
            FatalBoxWatcher watcher;
            result = load(&g_hostRecord);
        }
        current_ = kInvalidHandle;
        plugins_.back().loaded = result;
        return result;
    }

    Host::LoadOutcome Host::LoadPlugin(const char* path)
    {
        CopiedRecord record{};
        if (const std::string problem = ReadVersionRecordAsResource(path, record); !problem.empty())
        {
            Report("host: %s: %s", path, problem.c_str());
            return LoadOutcome::NotFound;
        }
        Report("record: data version %u, plugin version 0x%08X, name \"%s\", author \"%s\"",
               RecordWord(record, RecordField::kDataVersion), RecordWord(record, RecordField::kPluginVersion),
               RecordText(record, RecordField::kName).c_str(), RecordText(record, RecordField::kAuthor).c_str());
        for (std::size_t offset = 0; offset < record.size(); offset += 32)
            Report("record bytes +0x%03zX: %s", offset,
                   Hex(record.data() + offset, std::min<std::size_t>(32, record.size() - offset)).c_str());
        if (const std::string refusal = CheckVersionRecord(record); !refusal.empty())
        {
            Report("host: refusing the plugin: %s", refusal.c_str());
            return LoadOutcome::Refused;
        }

        HMODULE module = LoadLibraryA(path);
        if (module == nullptr)
        {
            Report("host: LoadLibraryA(\"%s\") failed: %lu", path, GetLastError());
            return LoadOutcome::NotFound;
        }
        Report("host: loaded %s", path);
        HookPluginImports(module);

        const std::string name = FileName(path);
        if (StartPlugin(module, name))
        {
            Report("host: SFSEPlugin_Load returned true");
            return LoadOutcome::Started;
        }
        // As the real host: unloaded at once, whatever it registered.
        Report("host: SFSEPlugin_Load returned false: unloading %s", name.c_str());
        FreeLibrary(module);
        Report("host: plugins that failed to load: %s", name.c_str());
        return LoadOutcome::Failed;
    }

    void Host::SendMessage(std::uint32_t type)
    {
        Message message{"SFSE", type, 0, nullptr};
        if (type == kPostDataLoad)
        {
            message.data = &g_dataHandler;
            message.dataLength = sizeof(void*);
        }
        // A copy: a listener may not change the list it is called from.
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners)
        {
            if (_stricmp(listener.sender.c_str(), "SFSE") == 0)
                listener.callback(&message);
        }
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

#include "Host.h"

#include "FatalBoxWatcher.h"
#include "GameContract.h"
#include "Report.h"

#include <cstddef>
#include <cstring>

namespace sim
{
    namespace
    {
        // The records the host hands a plugin, laid out as plugins read them.
        struct HostInterfaceRecord
        {
            std::uint32_t hostVersion;
            std::uint32_t runtimeVersion;
            std::uint32_t editorVersion;
            std::uint32_t isEditor;
            void* (*QueryInterface)(std::uint32_t id);
            std::uint32_t (*GetPluginHandle)();
            std::uint32_t (*GetReleaseIndex)();
        };
        static_assert(offsetof(HostInterfaceRecord, QueryInterface) == 0x10);
        static_assert(offsetof(HostInterfaceRecord, GetPluginHandle) == 0x18);

        struct MessagingRecord
        {
            std::uint32_t interfaceVersion;
            bool (*RegisterListener)(std::uint32_t handle, const char* sender, void (*callback)(void*));
        };
        static_assert(offsetof(MessagingRecord, RegisterListener) == 0x08);

        struct MenuRecord
        {
            std::uint32_t interfaceVersion;
            bool (*RegisterForMenuEvents)(void (*callback)(void* menu, bool opening));
        };
        static_assert(offsetof(MenuRecord, RegisterForMenuEvents) == 0x08);

        struct Message
        {
            const char* sender;
            std::uint32_t type;
            std::uint32_t dataLength;
            void* data;
        };
        static_assert(offsetof(Message, type) == 0x08);

        // A menu as the game hands it out: a table whose entry 3 names it.
        struct Menu
        {
            void* const* vtable;
            const char* name;
        };
        const char* MenuName(Menu* menu) { return menu->name; }
        void MenuNoop(Menu*) {}
        void* const kMenuTable[5] = {reinterpret_cast<void*>(&MenuNoop), reinterpret_cast<void*>(&MenuNoop),
                                     reinterpret_cast<void*>(&MenuNoop), reinterpret_cast<void*>(&MenuName),
                                     reinterpret_cast<void*>(&MenuNoop)};

        MessagingRecord g_messaging{1, [](std::uint32_t handle, const char* sender, void (*callback)(void*)) {
            Host& host = Host::Instance();
            host.listeners_.push_back({handle, sender ? sender : "", callback});
            if (host.echo)
                Report("host: RegisterListener(handle %u, sender \"%s\")", handle, sender ? sender : "(null)");
            return true;
        }};
        MenuRecord g_menus{1, [](void (*callback)(void*, bool)) {
            Host::Instance().menuCallbacks_.push_back(callback);
            if (Host::Instance().echo)
                Report("host: RegisterForMenuEvents()");
            return true;
        }};

        HostInterfaceRecord g_hostInterface{
            0x00070003,
            kRuntime_1_15_222,
            0,
            0,
            [](std::uint32_t id) -> void* {
                if (Host::Instance().echo)
                    Report("host: QueryInterface(%u)", id);
                if (id == kMessagingInterfaceId)
                    return &g_messaging;
                if (id == kMenuInterfaceId)
                    return &g_menus;
                return nullptr;
            },
            [] {
                if (Host::Instance().echo)
                    Report("host: GetPluginHandle() -> %u", kPluginHandle);
                return kPluginHandle;
            },
            [] { return std::uint32_t{0}; },
        };

        std::uint32_t Word(const std::uint8_t* record, std::size_t offset)
        {
            std::uint32_t value;
            std::memcpy(&value, record + offset, sizeof value);
            return value;
        }

        std::string Field(const std::uint8_t* record, std::size_t offset)
        {
            const char* text = reinterpret_cast<const char*>(record + offset);
            return std::string(text, strnlen(text, 256));
        }
    }

    Host& Host::Instance()
    {
        static Host host;
        return host;
    }

    bool Host::CheckVersionRecord(const std::uint8_t* record)
    {
        Report("record: data version %u, plugin version 0x%08X, name \"%s\", author \"%s\"", Word(record, 0x000),
               Word(record, 0x004), Field(record, 0x008).c_str(), Field(record, 0x108).c_str());
        Report("record: words at 0x208 and 0x20C: %u %u", Word(record, 0x208), Word(record, 0x20C));
        std::string runtimes;
        bool listsOurs = false;
        for (std::size_t i = 0; i < 16; ++i)
        {
            const std::uint32_t runtime = Word(record, 0x210 + 4 * i);
            if (runtime == 0)
                continue;
            char text[16];
            std::snprintf(text, sizeof text, " 0x%08X", runtime);
            runtimes += text;
            listsOurs = listsOurs || runtime == kRuntime_1_15_222;
        }
        Report("record: compatible runtimes:%s", runtimes.c_str());
        for (std::size_t offset = 0; offset < kVersionRecordSize; offset += 32)
            Report("record bytes +0x%03zX: %s", offset, Hex(record + offset, 32).c_str());

        const bool nameEnds = std::memchr(record + 0x008, 0, 256) != nullptr;
        const bool authorEnds = std::memchr(record + 0x108, 0, 256) != nullptr;
        if (Word(record, 0x000) != kRecordDataVersion || !listsOurs || !nameEnds || !authorEnds)
        {
            Report("host: refusing the plugin: its version record does not fit this host and runtime");
            return false;
        }
        return true;
    }

    bool Host::LoadPlugin(bool& loadResult)
    {
        module_ = LoadLibraryA(kPluginPath);
        if (module_ == nullptr)
        {
            Report("host: LoadLibraryA(\"%s\") failed: %lu", kPluginPath, GetLastError());
            return false;
        }
        Report("host: loaded %s", kPluginPath);
        const auto* record = reinterpret_cast<const std::uint8_t*>(GetProcAddress(module_, "SFSEPlugin_Version"));
        const auto load = reinterpret_cast<bool (*)(const HostInterfaceRecord*)>(
            reinterpret_cast<void*>(GetProcAddress(module_, "SFSEPlugin_Load")));
        if (record == nullptr || load == nullptr)
        {
            Report("host: the plugin lacks SFSEPlugin_Version or SFSEPlugin_Load");
            return false;
        }
        if (!CheckVersionRecord(record))
            return false;

        // The fatal report, if any, shows on this thread.
        FatalBoxWatcher watcher;
        loadResult = load(&g_hostInterface);
        loaded_ = true;
        Report("host: SFSEPlugin_Load returned %s", loadResult ? "true" : "false");
        return true;
    }

    void Host::SendMessage(std::uint32_t type)
    {
        Message message{"SFSE", type, 0, nullptr};
        for (const Listener& listener : listeners_)
        {
            if (listener.sender == "SFSE" && listener.handle == kPluginHandle)
                listener.callback(&message);
        }
    }

    void Host::SendMenuEvent(const std::string& name)
    {
        Menu menu{kMenuTable, name.c_str()};
        for (auto callback : menuCallbacks_)
            callback(&menu, true);
    }

    const void* Host::Interface() { return &g_hostInterface; }

    void Host::SendMenuEventTo(void (*callback)(void*, bool), const char* name)
    {
        Menu menu{kMenuTable, name};
        callback(&menu, true);
    }

    void Host::SendNullMenuEvent()
    {
        for (auto callback : menuCallbacks_)
            callback(nullptr, true);
    }
}

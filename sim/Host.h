#pragma once

#include "HostRecords.h"

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sim
{
    // The script extender's side, as the real host behaves: it reads a
    // plugin's version record before loading it, starts it, unloads it at
    // once if its load returns false, and delivers messages and menu events
    // to whatever stays registered, dangling or not.
    class Host
    {
    public:
        static Host& Instance();

        enum class LoadOutcome
        {
            NotFound, // no such file, or it cannot be mapped
            Refused,  // its version record does not fit this host and runtime
            Started,  // SFSEPlugin_Load returned true
            Failed,   // it returned false, and the plugin was unloaded
        };

        // Scenario choices, made before the load: the host answers no record
        // for this interface id.
        void Withhold(std::uint32_t interfaceId) { withheld_.insert(interfaceId); }
        void SetEcho(bool on) { echo_ = on; }
        bool Echo() const { return echo_; }

        // One plugin's load, step by step as the real host takes it.
        LoadOutcome LoadPlugin(const char* path);
        // SFSEPlugin_Load of a mapped plugin, with its handle valid for the
        // call only; what it returned. Leaves unloading to the caller.
        bool StartPlugin(HMODULE module, const std::string& name);

        // Type 2 carries a pointer to the game's data handler, 8 bytes.
        void SendMessage(std::uint32_t type);
        // One event per menu movie load, with the menu itself.
        void SendMenuEvent(const std::string& name);
        // Not something the host does; a robustness step only.
        void SendNullMenuEvent();
        static void SendMenuEventTo(MenuCallback callback, const char* name);

        std::size_t ListenerCount() const { return listeners_.size(); }
        const std::vector<MenuCallback>& MenuCallbacks() const { return menuCallbacks_; }
        static const HostRecord* Record();

        // What the host's records do when a plugin calls them.
        std::uint32_t CurrentHandle();
        void* QueryInterface(std::uint32_t id);
        bool RegisterListener(std::uint32_t handle, const char* sender, MessageCallback callback);
        void RegisterMenuCallback(MenuCallback callback);

    private:
        struct Plugin
        {
            std::uint32_t handle;
            std::string name;
            bool loaded;
        };
        struct Listener
        {
            std::uint32_t handle;
            std::string sender;
            MessageCallback callback;
        };

        bool KnownSender(const char* sender) const;
        bool LoadedHandle(std::uint32_t handle) const;

        std::vector<Plugin> plugins_;
        std::vector<Listener> listeners_;
        std::vector<MenuCallback> menuCallbacks_;
        std::set<std::uint32_t> withheld_;
        std::uint32_t current_ = kInvalidHandle;
        std::uint32_t nextHandle_ = kFirstPluginHandle;
        bool echo_ = true;
    };
}

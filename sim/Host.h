#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sim
{
    // The script extender's side: loads the plugin, reads its version record,
    // starts it, and delivers messages and menu events to what it registered.
    class Host
    {
    public:
        static Host& Instance();

        // LoadLibraryA of Data\SFSE\Plugins\Tessaryn.dll, the record read in
        // place and checked, then SFSEPlugin_Load. False if any step refused.
        bool LoadPlugin(bool& loadResult);

        // The record handed to SFSEPlugin_Load.
        static const void* Interface();

        void SendMessage(std::uint32_t type);
        void SendMenuEvent(const std::string& name);
        void SendNullMenuEvent();

        std::size_t Listeners() const { return listeners_.size(); }
        std::size_t MenuCallbacks() const { return menuCallbacks_.size(); }
        bool Loaded() const { return loaded_; }

        // Host-side bookkeeping of what the plugin registered.
        struct Listener
        {
            std::uint32_t handle;
            std::string sender;
            void (*callback)(void* message);
        };
        std::vector<Listener> listeners_;
        std::vector<void (*)(void* menu, bool opening)> menuCallbacks_;
        // Sends one menu event to `callback` instead of the registered ones.
        static void SendMenuEventTo(void (*callback)(void*, bool), const char* name);
        bool echo = true;

    private:
        bool CheckVersionRecord(const std::uint8_t* record);
        bool loaded_ = false;
        HMODULE module_ = nullptr;
    };

    inline constexpr std::uint32_t kPluginHandle = 7;
}

#pragma once

#include "host/HostRecords.h"
#include "host/VersionRecordCheck.h"

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace sim
{
    // The script extender's side, as the real host (0.2.18) behaves: it scans
    // every DLL in the plugin folder and checks its version record before
    // any is loaded, gives handles to the accepted ones, loads them one by
    // one inside a fault guard, unloads at once a plugin whose load returns
    // false, writes one log line per plugin, shows its failure box, and then
    // delivers messages and menu events to whatever stays registered,
    // dangling or not.
    class Host
    {
    public:
        static Host& Instance();

        // What became of one DLL of the plugin folder.
        enum class Outcome
        {
            NotRead,     // a 64-bit image with no version data: logged, never in the box
            CannotLoad,  // not an image at all, or a 32-bit one: logged and in the box
            Refused,     // its record does not fit this host and runtime
            NeverLoaded, // accepted, but it has no SFSEPlugin_Load
            Started,     // SFSEPlugin_Load returned true
            Failed,      // it returned false, and the plugin was unloaded
            Faulted,     // SFSEPlugin_Load faulted; the guard caught it
            NotLoadable, // LoadLibrary refused it
        };
        struct Plugin
        {
            std::string file; // as found in the folder, e.g. "Tessaryn.dll"
            std::string path; // relative to the game's folder
            CopiedRecord record{};
            bool hasLoad = false;
            std::uint32_t handle = 0; // given at the scan, to accepted records only
            Outcome outcome = Outcome::NotRead;
            std::string result;          // the host's words, as its log has them
            std::uint32_t errorCode = 0; // the Windows error code those words carry, if any
            HMODULE module = nullptr;
        };

        // Scenario choices, made before the game starts.
        void Withhold(std::uint32_t interfaceId) { withheld_.insert(interfaceId); }
        void AnswerFailureBox(bool yes) { answerYes_ = yes; }
        void AnswerAddressLibraryBox(bool yes) { answerAddressLibraryYes_ = yes; }
        void SetEcho(bool on) { echo_ = on; }
        bool Echo() const { return echo_; }

        // The host's part of a game start: scan, loads, log and failure box.
        // Ends the game, as the real one, when the player answers Yes.
        void StartGame();
        bool Started() const { return started_; }
        // The plugin of that file name (without regard to case), or null.
        const Plugin* Find(const std::string& file) const;
        const std::vector<Plugin>& Plugins() const { return plugins_; }
        std::uint32_t AcceptedCount() const { return nextHandle_ - kFirstPluginHandle; }

        // Messages from the host, sender "SFSE": 2 and 3 carry a pointer to
        // the game's data handler, 8 bytes; the others no data.
        void SendMessage(std::uint32_t type);
        // One event per menu movie load, with the menu itself.
        void SendMenuEvent(const std::string& name);
        // Not something the host does; a robustness step only.
        void SendNullMenuEvent();
        static void SendMenuEventTo(MenuCallback callback, const char* name);

        std::size_t ListenerCount() const { return listeners_.size(); }
        const std::vector<MenuCallback>& MenuCallbacks() const { return menuCallbacks_; }
        // Whether a menu callback the host holds lies in that plugin's image.
        bool HasMenuCallbackIn(const std::string& file) const;
        // How many listeners and menu callbacks lie in that plugin's image.
        std::size_t ListenersIn(const std::string& file) const;
        std::size_t MenuCallbacksIn(const std::string& file) const;
        // The file of the loaded plugin whose image holds `address`, or
        // "an unloaded plugin" for an address in none.
        std::string PluginAt(const void* address) const;
        // Whether an address (a caller's, a callback's) lies in that
        // plugin's image while it is loaded.
        bool IsInPlugin(const std::string& file, const void* address) const;
        static const HostRecord* Record();

        // What the host's records do when a plugin calls them.
        std::uint32_t CurrentHandle();
        void* QueryInterface(std::uint32_t id);
        bool RegisterListener(std::uint32_t handle, const char* sender, MessageCallback callback);
        bool Dispatch(std::uint32_t handle, std::uint32_t type, void* data, std::uint32_t length, const char* receiver);
        void RegisterMenuCallback(MenuCallback callback);

    private:
        struct Listener
        {
            std::uint32_t handle;
            bool everyPlugin; // registered with a null sender
            std::string sender;
            MessageCallback callback;
        };

        void Scan();
        void LoadAccepted(Plugin& plugin);
        void Log(const Plugin& plugin);
        bool ShowFailureBox();
        const Plugin* ByHandle(std::uint32_t handle) const;
        bool KnownSender(const char* sender) const;
        void Deliver(const char* sender, Message& message, const char* receiver);

        std::vector<Plugin> plugins_;
        std::vector<Listener> listeners_;
        std::vector<MenuCallback> menuCallbacks_;
        std::set<std::uint32_t> withheld_;
        static constexpr std::uint32_t kNoPluginLoading = 0xFFFFFFFF;
        std::uint32_t current_ = kNoPluginLoading;
        std::uint32_t nextHandle_ = kFirstPluginHandle;
        bool answerYes_ = false;
        bool answerAddressLibraryYes_ = false;
        bool started_ = false;
        bool echo_ = true;
    };

    // The run's exit status when the host's assertion ended the game.
    inline constexpr int kHostAssertionStatus = 98;
}

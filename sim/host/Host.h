#pragma once

#include "base/Lock.h"
#include "host/HostRecords.h"
#include "host/VersionRecordCheck.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sim
{
    // The script extender's side, as the real host (0.2.18) behaves: it scans
    // every DLL in the plugin folder and checks its version record before
    // any is loaded, gives handles to the accepted ones, calls the preloads
    // and then the loads one by one inside a fault guard, unloads at once a
    // plugin whose preload or load fails and takes it out of its list,
    // writes its whole log, shows its failure box, and then delivers
    // messages, menu events and tasks to whatever stays registered,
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
            Failed,      // its preload or load returned false, and the plugin was unloaded
            Faulted,     // its preload or load faulted; the guard caught it
            NotLoadable, // LoadLibrary refused it
        };
        struct Plugin
        {
            std::string file;     // as found in the folder, e.g. "Tessaryn.dll"
            std::string path;     // relative to the game's folder, as the report names it
            std::string fullPath; // the same from the game's folder, as Windows is given it
            CopiedRecord record{};
            bool hasLoad = false;
            bool hasPreload = false;
            std::uint32_t handle = 0; // given at the scan, to accepted records only
            Outcome outcome = Outcome::NotRead;
            std::string result;          // the host's words, as its log has them
            std::uint32_t errorCode = 0; // the Windows error code those words carry, if any
            std::string whyNotLoadable;  // why Windows would not load it, in a modder's words
            std::string preloadResult;   // "true", "false", "fault", "not loadable", or empty: none
            HMODULE module = nullptr;
            // Where its image lay once loaded, kept after an unload: a crash
            // there is placed in the plugin that is gone.
            std::uintptr_t imageBase = 0;
            std::size_t imageSize = 0;
            bool inList = false; // accepted, and not taken out after a failed preload or load
            std::string logLine; // the host's log line of its result, once written

            // Its preload failed, so its load was never tried.
            bool FailedInPreload() const { return !preloadResult.empty() && preloadResult != "true"; }
        };

        // What a plugin did with the host's interfaces, recorded for the
        // judge and the report's first screen. A call is the plugin's whose
        // code the host is running on that thread (its preload or load, its
        // listener, task, menu or scaleform callback), whatever its return
        // address; elsewhere (a thread the plugin started) the plugin whose
        // image the call returns to.
        struct PluginUse
        {
            // A listener it registered: for that sender ("" with `everyone`),
            // under that handle.
            struct Listening
            {
                std::string sender;
                bool everyone = false;
                std::uint32_t handle = 0;
            };
            // Messages that reached its listeners, by sender name and type,
            // in the order each first came.
            struct Received
            {
                std::string sender;
                std::uint32_t type = 0;
                std::size_t count = 0;
            };
            std::vector<Listening> listeners;
            std::size_t menuCallbacks = 0, scaleformCallbacks = 0;
            std::size_t branchBytes = 0, branchBlocks = 0;
            std::size_t localBytes = 0, localBlocks = 0;
            std::size_t oneShotTasks = 0, permanentTasks = 0;
            // Runs count as they begin: a run the game ended in counts too.
            std::size_t oneShotRuns = 0, permanentRuns = 0;
            // "one-shot" or "permanent" while one of its tasks runs: still
            // set when the game ends inside it.
            std::string taskRunning;
            std::vector<Received> received;
            std::size_t menuEvents = 0, scaleformManagers = 0;
            std::vector<std::string> dispatches;  // "type 77 to all: false, reached nobody"
            std::vector<std::string> refused;     // each call the host refused, with its reason
            std::vector<std::string> senderNames; // each message that reached it under another sender's name
            std::vector<std::string> hazards;
        };

        // What each pool has left, and whether the host's own hooks have
        // taken theirs yet.
        struct PoolRoom
        {
            std::size_t branchLeft = 0, localLeft = 0;
            bool ownHooksTook = false;
        };
        PoolRoom PoolsLeft() const;

        // Scenario choices, made before the game starts.
        void Withhold(std::uint32_t interfaceId) { withheld_.insert(interfaceId); }
        void AnswerFailureBox(bool yes) { answerYes_ = yes; }
        void AnswerAddressLibraryBox(bool yes) { answerAddressLibraryYes_ = yes; }
        void SetEcho(bool on) { echo_ = on; }
        bool Echo() const { return echo_; }

        // The host's part of a game start: scan, preloads, loads, log and
        // failure box. Ends the game, as the real one, when the player
        // answers Yes.
        void StartGame();
        bool Started() const { return started_; }
        // After messages 0 and 1 of the start: the log's last lines, and its
        // flush to the disk.
        void CompleteInit();
        // The plugin of that file name (without regard to case), or null.
        const Plugin* Find(const std::string& file) const;
        const std::vector<Plugin>& Plugins() const { return plugins_; }
        // What each plugin's image did with the host's interfaces, by file name.
        const std::map<std::string, PluginUse>& Uses() const { return uses_; }

        // Messages from the host, sender "SFSE": 2 and 3 carry a pointer to
        // the game's data handler, 8 bytes; the others no data.
        void SendMessage(std::uint32_t type);
        // One event per menu movie load, with the menu itself.
        void SendMenuEvent(const std::string& name);
        // Not something the host does; a robustness step only.
        void SendNullMenuEvent();
        static void SendMenuEventTo(MenuCallback callback, const char* name);
        // The game builds its scaleform manager: each scaleform callback gets it, once.
        void BuildScaleformManager();
        // One frame of the game: every permanent task, then every queued one-shot task.
        void RunFrame();
        // The game's normal end, on Windows' side: each plugin still loaded
        // gets DLL_PROCESS_DETACH, the process-ending flag set, in the reverse
        // of the order they were loaded (EndTheGameNormally, below).
        void DetachPlugins();

        std::size_t ListenerCount() const;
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
        // What the host is calling now, for the report of a crash or a hang
        // inside it ("the SFSEPlugin_Load of X.dll", "message 2's listener
        // in X.dll, which the host unloaded"); empty when it calls nothing.
        const std::string& CallingNow() const { return callingWhat_; }
        // The last call the host began into a plugin, kept after it ended: where
        // an exception that unwound it came from.
        const std::string& LastCalled() const { return lastCalled_; }
        // The file of the plugin whose code the host is running now on this
        // thread (its preload or load, a callback, a task), empty when none.
        static std::string CallingPlugin() { return running_ != nullptr ? *running_ : std::string(); }
        // The plugin whose preload or load runs now, and which of the two.
        std::string LoadingNow() const { return loadingPhase_.empty() ? std::string() : loading_; }
        const std::string& LoadingPhase() const { return loadingPhase_; }

        // What the host's records do when a plugin calls them; `caller` is
        // the address the call came from.
        std::uint32_t CurrentHandle();
        void* QueryInterface(std::uint32_t id, const void* caller);
        const void* GetPluginInfo(const char* name, const void* caller);
        bool RegisterListener(std::uint32_t handle, const char* sender, MessageCallback callback, const void* caller);
        bool Dispatch(std::uint32_t handle, std::uint32_t type, void* data, std::uint32_t length, const char* receiver,
                      const void* caller);
        void RegisterMenuCallback(MenuCallback callback, const void* caller);
        void RegisterScaleformCallback(ScaleformCallback callback, const void* caller);
        void* AllocateFromPool(bool branch, std::uint32_t handle, std::size_t size, const void* caller);
        void AddTask(TaskDelegate* task, bool permanent, const void* caller);

    private:
        // What a plugin does that the real game may not survive, named on the
        // first screen and in the details.
        void NameHazard(const std::string& plugin, const std::string& hazard);

        struct Listener
        {
            std::uint32_t handle;
            MessageCallback callback;
            std::string owner; // the plugin that registered it, empty when none
        };
        struct Pool
        {
            const char* name; // "branch", "local"
            std::uint8_t* base = nullptr;
            std::size_t used = 0;
        };
        struct Task
        {
            TaskDelegate* delegate;
            std::string owner; // the file of the plugin that added it
        };

        // Says what the host calls while it lasts, and whose code that is:
        // every call into the host from this thread meanwhile is that
        // plugin's (none: empty).
        class CallingScope
        {
        public:
            CallingScope(Host& host, std::string what, std::string plugin)
                : slot_(host.callingWhat_), before_(std::move(slot_)), plugin_(std::move(plugin)),
                  pluginBefore_(running_)
            {
                host.lastCalled_ = what;
                slot_ = std::move(what);
                running_ = plugin_.empty() ? nullptr : &plugin_;
            }
            ~CallingScope()
            {
                slot_ = std::move(before_);
                running_ = pluginBefore_;
            }
            CallingScope(const CallingScope&) = delete;
            CallingScope& operator=(const CallingScope&) = delete;

        private:
            std::string& slot_;
            std::string before_;
            std::string plugin_;
            const std::string* pluginBefore_;
        };
        // The plugin whose code the host runs on this thread, or null.
        static thread_local const std::string* running_;
        // The plugin a callback lies in, unloaded or not.
        std::string CallbackOwner(const void* callback) const;

        void Scan();
        void MakePools();
        // The host's own hooks, after the loads' messages 0 and 1: their
        // trampolines come from the same pools.
        void InstallOwnHooks();
        // A frame's tasks, under the task lock.
        void RunTasks();
        void Preload(Plugin& plugin);
        void LoadAccepted(Plugin& plugin);
        // Calls SFSEPlugin_Preload or SFSEPlugin_Load in the fault guard;
        // true when it returned true.
        bool CallEntry(Plugin& plugin, const char* entry, std::string& outcome);
        void TakeOut(Plugin& plugin, const char* why);
        void Log(Plugin& plugin);
        bool ShowFailureBox();

        // The host's list: accepted plugins, in scan order, none taken out.
        std::vector<const Plugin*> List() const;
        // Lookups by position in that list, as the real host makes them:
        // handle 0 is the host, handle N the list's N-th plugin.
        std::string NameAt(std::uint32_t handle) const;
        bool HandleOf(const char* name, std::uint32_t& handle) const;
        std::uint32_t ListenerLimit() const;
        PluginUse& UseBy(const void* caller);
        // The record of that plugin's use, or the game's for none (empty).
        PluginUse& UseOfPlugin(const std::string& plugin) { return uses_[plugin.empty() ? kTheGame : plugin]; }
        // Whose call it is when no plugin made it.
        static constexpr const char* kTheGame = "the game";
        static std::string PluginOnly(const std::string& owner) { return owner == kTheGame ? std::string() : owner; }
        // Whose call it is: the file of the plugin whose code the host runs
        // on this thread, else of the one whose image `caller` lies in, else
        // "the game".
        std::string Owner(const void* caller) const;
        // Whose code a callback registered now is: the registering call's
        // plugin, else the one whose image holds the callback; empty when
        // neither is a plugin.
        std::string CallbackRegistrant(const void* caller, const void* callback) const;
        // A message that reached one of that plugin's listeners.
        static void Receive(PluginUse& use, const std::string& sender, std::uint32_t type);
        // A call the host refused, for the plugin that made it.
        void Refused(const void* caller, const std::string& call, const std::string& why);

        std::vector<Plugin> plugins_;
        std::vector<std::string> loadOrder_; // files, as LoadLibrary loaded them
        // Listeners by the handle of their sender; index 0 is the host's.
        // The table has room past the plugins: grown at a registration to 5
        // lists more than the registration's count whenever it holds fewer.
        std::vector<std::vector<Listener>> listeners_;
        bool anyListener_ = false;
        std::vector<MenuCallback> menuCallbacks_;
        std::vector<std::string> menuCallbackOwners_; // beside each menu callback, who registered it
        std::vector<ScaleformCallback> scaleformCallbacks_;
        std::vector<std::string> scaleformOwners_;
        std::size_t scaleformCalled_ = 0;
        // The host's one task lock: held from the first permanent task to the
        // last one-shot task of a frame, and taken by AddTask and
        // AddTaskPermanent, so a task added from another thread meanwhile
        // waits for the frame's end and runs in the next one.
        RecursiveLock taskLock_;
        std::atomic<std::size_t> addersWaiting_{0}, addersIn_{0};
        std::vector<Task> permanentTasks_;
        bool runningPermanent_ = false;          // a permanent task runs now
        std::set<std::string> permanentHazards_; // plugins named for adding one from inside one
        std::deque<Task> oneShotTasks_;
        Pool branchPool_{"branch"}, localPool_{"local"};
        bool ownHooksTook_ = false;
        std::map<std::string, PluginUse> uses_;
        std::set<std::uint32_t> withheld_;
        static constexpr std::uint32_t kNoPluginLoading = 0xFFFFFFFF;
        std::uint32_t current_ = kNoPluginLoading;
        // The plugin whose preload or load runs now.
        std::string loading_;
        std::string loadingPhase_;
        std::string callingWhat_;
        std::string lastCalled_;
        std::uint32_t nextHandle_ = kFirstPluginHandle;
        bool loadsDone_ = false;
        bool answerYes_ = false;
        bool answerAddressLibraryYes_ = false;
        bool started_ = false;
        bool echo_ = true;
    };

    // The game ends normally (its main function returns, a plugin calls
    // ExitProcess): the plugins' DllMain with DLL_PROCESS_DETACH and their
    // static destructors, the C runtimes' streams flushed, the host's log
    // flushed; once. The process must then end through TerminateProcess.
    void EndTheGameNormally();

    // The host's assertion: a `host: ASSERTION FAILED` line, and the game ends.
    // `where`: the host's source file and line, and the assertion's text,
    // as it writes them: "PluginManager.cpp (870): false".
    [[noreturn]] void HostAssertion(const std::string& what, const char* where);
}

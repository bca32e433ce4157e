/*
 * Plays the plugin host for a simulated game: it finds the DLLs in the plugin folder, judges their
 * version records, loads the accepted ones and sends them messages and menu events. StartGame runs
 * the first part in order: Scan fills plugins_ and hands out handles, LoadAccepted calls
 * SFSEPlugin_Load, and ShowFailureBox sums up the failures. A loading plugin gets a table of
 * functions that lead back to the one Host object and fill listeners_ and menuCallbacks_.
 * SendMessage, SendMenuEvent and SendNullMenuEvent walk those lists, so they reach nobody until a
 * plugin has registered.
 */
#include "Host.h"

#include "FatalBoxWatcher.h"
#include "GameContract.h"
#include "HostLog.h"
#include "LoadGuard.h"
#include "PluginImports.h"
#include "Report.h"

#include <cstring>

namespace sim
{
    namespace
    {
        // The plugin under test: its calls into Windows are watched.
        constexpr const char* kWatchedPlugin = kPluginFile;
        constexpr const char* kPluginFolder = "Data\\SFSE\\Plugins\\";

        // A menu as the game hands it out: a table whose entry 3 names it.
        struct Menu
        {
            // Must stay the first member: the plugin reads the table pointer from the start of the
            // object it is handed.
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
        // Entry 3 is the one a plugin may call. The others hold a function that records a failed
        // expectation, so a wrong index shows up in the report instead of jumping to a stray
        // address.
        void* const kMenuTable[5] = {reinterpret_cast<void*>(&MenuOther), reinterpret_cast<void*>(&MenuOther),
                                     reinterpret_cast<void*>(&MenuOther), reinterpret_cast<void*>(&MenuName),
                                     reinterpret_cast<void*>(&MenuOther)};

        // What messages 2 and 3 point at.
        struct DataHandler
        {
            std::uint64_t tag = 0x44415441;
        } g_dataHandler;

        // The trampoline and task interfaces: Tessaryn has no use for them, so
        // its call is a failed expectation; another plugin's is answered with
        // nothing, and said so.
        __attribute__((noinline)) void* Unexpected(void*, void*, void*)
        {
            // The return address tells which module made the call. That works because the function
            // is not inlined and the plugin calls it straight through the record; inlined or
            // wrapped, the address would belong to another caller.
            if (Host::Instance().IsInPlugin(kPluginFile, __builtin_return_address(0)))
                ExpectationFailed("Tessaryn.dll called the trampoline or task interface, which it has no use for");
            else
                Report("host: a plugin called the trampoline or task interface, which the simulator does not "
                       "provide: it gets null");
            return nullptr;
        }

        // Tessaryn sends no message of its own; other plugins may. Called by
        // the plugin itself, so that the caller's address is the plugin's.
        __attribute__((noinline)) bool DispatchFromPlugin(std::uint32_t handle, std::uint32_t type, void* data,
                                                          std::uint32_t length, const char* receiver)
        {
            if (Host::Instance().IsInPlugin(kPluginFile, __builtin_return_address(0)))
                ExpectationFailed("Tessaryn.dll dispatched a message of its own");
            return Host::Instance().Dispatch(handle, type, data, length, receiver);
        }

        // The registration entry is a lambda without captures, which converts to a plain function
        // pointer and looks up the Host when called. DispatchFromPlugin stands here without such a
        // wrapper, because a lambda around it would put the simulator's own address where the
        // plugin's is looked for.
        MessagingRecord g_messaging{
            1,
            [](std::uint32_t handle, const char* sender, MessageCallback callback) {
                return Host::Instance().RegisterListener(handle, sender, callback);
            },
            DispatchFromPlugin,
        };
        MenuRecord g_menus{
            2,
            [](MenuCallback callback) { Host::Instance().RegisterMenuCallback(callback); },
            [](void*) { Report("host: RegisterForScaleform()"); },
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
                // A null name is replaced before printing, since passing null for %s is undefined.
                Report("host: GetPluginInfo(\"%s\") -> null", name ? name : "(null)");
                return nullptr;
            },
        };

        // Case does not count, for file names as well as for sender and receiver names. Neither
        // argument may be null, so callers sort out a null sender or receiver first.
        bool SameText(const char* a, const char* b)
        {
            return _stricmp(a, b) == 0;
        }

        // Eight digits with leading zeros, as the log line shows record words: 0x01000000 gives
        // "01000000". With the terminator that takes 9 of the 12 bytes.
        std::string Hex8(std::uint32_t value)
        {
            char text[12];
            std::snprintf(text, sizeof text, "%08X", value);
            return text;
        }

        // Opens the file for reading rather than just looking for its name, so a file that exists
        // but cannot be read counts as absent. The handle is closed at once; nothing is read from
        // it.
        bool AddressLibraryOpens()
        {
            const HANDLE file =
                CreateFileA(kAddressLibraryPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                return false;
            CloseHandle(file);
            return true;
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

    // Null when no entry has that file name, which is also the answer for any name before Scan has
    // run. Plugins that were refused are found as well, so a result does not mean that the plugin
    // is loaded.
    const Host::Plugin* Host::Find(const std::string& file) const
    {
        for (const Plugin& plugin : plugins_)
        {
            if (SameText(plugin.file.c_str(), file.c_str()))
                return &plugin;
        }
        return nullptr;
    }

    // The host's own handle is excluded, so it yields null even if an entry carries the same
    // number. Dispatch relies on that null to turn down a sender that is no plugin.
    const Host::Plugin* Host::ByHandle(std::uint32_t handle) const
    {
        for (const Plugin& plugin : plugins_)
        {
            if (plugin.handle == handle && handle != kHostHandle)
                return &plugin;
        }
        return nullptr;
    }

    // LoadAccepted sets current_ just before SFSEPlugin_Load and clears it right after, so there
    // is an answer during that call and at no other time. A plugin that needs its handle later has
    // to store it then.
    std::uint32_t Host::CurrentHandle()
    {
        if (current_ == kNoPluginLoading)
        {
            // The real host asserts here, and the assertion ends the game.
            Report("host: ASSERTION FAILED: GetPluginHandle() called outside a plugin's SFSEPlugin_Load");
            EndGame("the host's assertion ends the game", kHostAssertionStatus);
        }
        if (echo_)
            Report("host: GetPluginHandle() -> %u", current_);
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
        // Comes after the switch so that a withheld interface looks to the plugin just like one
        // the host does not have. This is how a run can show what a plugin does when one record is
        // missing.
        if (withheld_.count(id) != 0)
            record = nullptr;
        // A null answer is reported even with echo off, since it changes what the plugin can
        // register.
        if (echo_ || record == nullptr)
            Report("host: QueryInterface(%u) -> %s", id, record ? "record" : "null");
        if (record == nullptr && id > kTaskInterface)
            Report("host: unknown QueryInterface %u", id);
        return record;
    }

    bool Host::KnownSender(const char* sender) const
    {
        if (SameText(sender, kHostSender))
            return true;
        for (const Plugin& plugin : plugins_)
        {
            // Compares with the name in the version record, not the file name, and skips plugins
            // without a handle. Scan hands out the handles before the first load, so a plugin may
            // name a sender that is loaded after it.
            if (plugin.handle != 0 && SameText(sender, RecordText(plugin.record, RecordField::kName).c_str()))
                return true;
        }
        return false;
    }

    bool Host::RegisterListener(std::uint32_t handle, const char* sender, MessageCallback callback)
    {
        const std::string shown = sender ? "\"" + std::string(sender) + "\"" : std::string("null");
        // The first reason that applies is the one reported. With an accepted count of 2, handle 2
        // passes the second test and handle 3 is refused. A null sender is no error: it asks for
        // the messages of every plugin.
        const char* refusal = callback == nullptr                         ? "no callback"
                              : handle > AcceptedCount()                  ? "handle above the accepted plugins"
                              : sender != nullptr && !KnownSender(sender) ? "unknown sender"
                                                                          : nullptr;
        if (refusal != nullptr)
        {
            Report("host: RegisterListener(handle %u, sender %s) -> false: %s", handle, shown.c_str(), refusal);
            return false;
        }
        for (const Listener& listener : listeners_)
        {
            // A null sender matches only an earlier null registration, so one plugin can hold a
            // listener for the host and another for every plugin side by side.
            const bool sameSender = sender == nullptr
                                        ? listener.everyPlugin
                                        : !listener.everyPlugin && SameText(listener.sender.c_str(), sender);
            if (listener.handle == handle && sameSender)
            {
                // The repeated call still succeeds, but its callback is dropped if it differs from
                // the first. The report says which case it was, because the return value cannot.
                Report("host: RegisterListener(handle %u, sender %s) -> true: already registered, %s", handle,
                       shown.c_str(), listener.callback == callback ? "same callback" : "the first callback stays");
                return true;
            }
        }
        listeners_.push_back({handle, sender == nullptr, sender ? sender : "", callback});
        if (echo_)
            Report("host: RegisterListener(handle %u, sender %s) -> true%s", handle, shown.c_str(),
                   sender == nullptr ? ": every plugin's messages" : "");
        return true;
    }

    // Calls the matching listeners in the order they registered. They are handed the same Message
    // object, so a change one makes to it is seen by those after it.
    void Host::Deliver(const char* sender, Message& message, const char* receiver)
    {
        const bool fromHost = SameText(sender, kHostSender);
        // A copy: a listener may register more while it is called.
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners)
        {
            // A listener registered with a null sender hears plugins but not the host; to get the
            // host's messages a plugin must name the host as sender.
            const bool fromItsSender = listener.everyPlugin ? !fromHost : SameText(listener.sender.c_str(), sender);
            if (!fromItsSender)
                continue;
            if (receiver != nullptr)
            {
                // The receiver is matched against the record name of the listener's owner. A
                // listener whose handle belongs to no plugin is passed over for an addressed
                // message, though it still gets those sent to all.
                const Plugin* owner = ByHandle(listener.handle);
                if (owner == nullptr || !SameText(RecordText(owner->record, RecordField::kName).c_str(), receiver))
                    continue;
            }
            listener.callback(&message);
        }
    }

    bool Host::Dispatch(std::uint32_t handle, std::uint32_t type, void* data, std::uint32_t length,
                        const char* receiver)
    {
        const Plugin* from = ByHandle(handle);
        Report("host: Dispatch(handle %u, type %u, length %u, receiver %s) -> %s", handle, type, length,
               receiver ? receiver : "all", from ? "true" : "false");
        if (from == nullptr)
            return false;
        // The message points into this local string, which lives until Deliver has returned. A
        // listener that wants the sender's name afterwards must copy it.
        const std::string sender = RecordText(from->record, RecordField::kName);
        Message message{sender.c_str(), type, length, data};
        Deliver(sender.c_str(), message, receiver);
        // True means that the sending handle was known, not that a listener took the message.
        return true;
    }

    void Host::RegisterMenuCallback(MenuCallback callback)
    {
        // Kept as often as it comes: a callback registered twice is called twice.
        menuCallbacks_.push_back(callback);
        if (echo_)
            Report("host: RegisterForMenuMovieCreated()");
    }

    bool Host::IsInPlugin(const std::string& file, const void* address) const
    {
        const Plugin* plugin = Find(file);
        // Without a module there is no address range to test. That holds for a plugin that was
        // refused, has no load function, or was unloaded after returning false.
        if (plugin == nullptr || plugin->module == nullptr)
            return false;
        const auto base = reinterpret_cast<std::uintptr_t>(plugin->module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        // The lower bound is tested first so that the subtraction cannot wrap. With base 0x10000
        // and an image size of 0x5000, 0x14FFF is inside and 0x15000 is not.
        return at >= base && at - base < nt->OptionalHeader.SizeOfImage;
    }

    // Tells whose callback it is by where its code lies, since RegisterMenuCallback is not given a
    // handle.
    bool Host::HasMenuCallbackIn(const std::string& file) const
    {
        for (MenuCallback callback : menuCallbacks_)
        {
            if (IsInPlugin(file, reinterpret_cast<const void*>(callback)))
                return true;
        }
        return false;
    }

    void Host::Log(const Plugin& plugin)
    {
        // For a record with data version 1, name "Empty plugin" and plugin version 0x01000000, the
        // part in brackets reads "00000001 Empty plugin 01000000".
        const std::string record = Hex8(RecordWord(plugin.record, RecordField::kDataVersion)) + " "
                                   + RecordText(plugin.record, RecordField::kName) + " "
                                   + Hex8(RecordWord(plugin.record, RecordField::kPluginVersion));
        // NeverLoaded counts as loaded here: LoadAccepted leaves that outcome on an accepted
        // plugin without a load function and still gives it the success text.
        const bool loaded = plugin.outcome == Outcome::Started || plugin.outcome == Outcome::NeverLoaded;
        // A refusal carries a number before its handle, 0 in every refusal
        // the real host was seen to write.
        HostLog::Line("plugin " + plugin.file + " (" + record + ") " + plugin.result + (loaded ? "" : " 0")
                      + " (handle " + std::to_string(plugin.handle) + ")");
    }

    void Host::Scan()
    {
        WIN32_FIND_DATAA found{};
        const HANDLE search = FindFirstFileA((std::string(kPluginFolder) + "*.dll").c_str(), &found);
        // A missing folder and a folder without DLLs both end here, leaving plugins_ empty; the
        // game then starts without plugins.
        if (search == INVALID_HANDLE_VALUE)
            return;
        const bool addressLibrary = AddressLibraryOpens();
        do
        {
            // The pattern matches folders too, so one with a name ending in .dll has to be
            // skipped.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                continue;
            Plugin plugin;
            plugin.file = found.cFileName;
            plugin.path = kPluginFolder + plugin.file;
            const std::string problem = ReadPluginAsResource(plugin.path.c_str(), plugin.record, plugin.hasLoad);
            if (!problem.empty())
            {
                plugin.result = problem;
            }
            else
            {
                Report("record of %s: data version %u, plugin version 0x%08X, name \"%s\", author \"%s\"",
                       plugin.file.c_str(), RecordWord(plugin.record, RecordField::kDataVersion),
                       RecordWord(plugin.record, RecordField::kPluginVersion),
                       RecordText(plugin.record, RecordField::kName).c_str(),
                       RecordText(plugin.record, RecordField::kAuthor).c_str());
                if (SameText(plugin.file.c_str(), kWatchedPlugin))
                {
                    // Prints 32 bytes a row, with a shorter last row if the size is no multiple of
                    // 32. A record of 0x260 bytes, which is 608, makes 19 full rows.
                    for (std::size_t offset = 0; offset < plugin.record.size(); offset += 32)
                        Report(
                            "record bytes +0x%03zX: %s", offset,
                            Hex(plugin.record.data() + offset, std::min<std::size_t>(32, plugin.record.size() - offset))
                                .c_str());
                }
                plugin.result = CheckVersionRecord(plugin.record, addressLibrary);
                // NeverLoaded is the starting outcome for an accepted plugin; LoadAccepted
                // replaces it once it has tried to load the DLL. An empty result from the check is
                // what means accepted.
                plugin.outcome = plugin.result.empty() ? Outcome::NeverLoaded : Outcome::Refused;
                // Only accepted plugins use up a number, so handles follow the order of the search
                // without gaps. A handle other than 0 is what later marks a plugin as one to load.
                if (plugin.result.empty())
                    plugin.handle = nextHandle_++;
            }
            plugins_.push_back(plugin);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }

    void Host::LoadAccepted(Plugin& plugin)
    {
        // Such a plugin is reported as loaded correctly although its DLL is never brought into the
        // process, so its module stays null.
        if (!plugin.hasLoad)
        {
            plugin.result = kLoadedCorrectly;
            return;
        }
        plugin.module = LoadLibraryA(plugin.path.c_str());
        if (plugin.module == nullptr)
        {
            plugin.outcome = Outcome::NotLoadable;
            plugin.result = "disabled, couldn't load plugin (Windows error " + std::to_string(GetLastError()) + ")";
            return;
        }
        Report("host: loaded %s", plugin.path.c_str());
        // LoadLibraryA has already run the DLL's own start-up code by now, so the hooks go in
        // after that but before SFSEPlugin_Load makes its calls.
        if (SameText(plugin.file.c_str(), kWatchedPlugin))
            HookPluginImports(plugin.module);
        const auto load = reinterpret_cast<bool (*)(const void*)>(
            reinterpret_cast<void*>(GetProcAddress(plugin.module, "SFSEPlugin_Load")));

        // Has to be set before the call, because the plugin asks for its handle from inside it,
        // and reset afterwards even when the load faulted.
        current_ = plugin.handle;
        GuardedResult result;
        {
            // The fatal report, if any, shows on this thread.
            FatalBoxWatcher watcher;
            result = CallGuarded(load, &g_hostRecord);
        }
        current_ = kNoPluginLoading;

        switch (result)
        {
        case GuardedResult::True:
            plugin.outcome = Outcome::Started;
            plugin.result = kLoadedCorrectly;
            Report("host: SFSEPlugin_Load of %s returned true", plugin.file.c_str());
            break;
        case GuardedResult::False:
            // Unloaded at once, whatever it registered.
            plugin.outcome = Outcome::Failed;
            plugin.result = kReportedIncompatible;
            Report("host: SFSEPlugin_Load of %s returned false: unloading it", plugin.file.c_str());
            FreeLibrary(plugin.module);
            // With the module null, IsInPlugin no longer claims addresses in the freed range.
            // Whatever the plugin registered stays in the lists, which is why a plugin that
            // registered something must not return false.
            plugin.module = nullptr;
            // FreeLibrary gives up one reference, so the process is asked whether the DLL has
            // really gone before that is reported.
            if (GetModuleHandleA(plugin.path.c_str()) == nullptr)
                Report("host: %s is no longer in the process", plugin.file.c_str());
            break;
        // Unlike a plugin that returned false, one that faulted is not freed: its module stays set
        // and in the process.
        case GuardedResult::Faulted:
            plugin.outcome = Outcome::Faulted;
            plugin.result = kFatalErrorWhileLoading;
            break;
        }
    }

    // No window opens: the texts go to the report and answerYes_ stands in for the player. True
    // means that something failed and the answer is Yes, which makes StartGame end the game.
    bool Host::ShowFailureBox()
    {
        std::string lines;
        bool addressLibrary = false;
        for (const Plugin& plugin : plugins_)
        {
            const bool failed = plugin.outcome == Outcome::Refused || plugin.outcome == Outcome::Failed
                                || plugin.outcome == Outcome::Faulted || plugin.outcome == Outcome::NotLoadable;
            if (!failed)
                continue;
            // Once set it stays set, so several plugins refused for this reason lead to one extra
            // box, reported before the general one.
            addressLibrary = addressLibrary || plugin.result == kRefusedAddressLibrary;
            lines += plugin.file + " v" + VersionText(RecordWord(plugin.record, RecordField::kPluginVersion)) + ": "
                     + plugin.result + "\n";
        }
        if (lines.empty())
            return false;
        const char* answer = answerYes_ ? "Yes" : "No";
        if (addressLibrary)
            Report("host: box \"%s\", Yes/No, about updating the address library (its words are not known here); "
                   "the player answers %s",
                   kFailureBoxCaption, answer);
        const std::string text =
            std::string(kFailureBoxHead) + "\n\n" + lines + "\n" + kFailureBoxTail + "\n" + kFailureBoxQuestion;
        Report("host: box \"%s\", Yes/No: \"%s\"", kFailureBoxCaption, Escape(text).c_str());
        Report("host: the player answers %s", answer);
        return answerYes_;
    }

    void Host::StartGame()
    {
        started_ = true;
        HostLog::Begin();
        Scan();
        // Plugins without a handle are logged in a pass of their own, so their lines come before
        // those of the loaded ones, whatever order the files were found in.
        for (const Plugin& plugin : plugins_)
        {
            if (plugin.handle == 0)
                Log(plugin);
        }
        for (Plugin& plugin : plugins_)
        {
            if (plugin.handle != 0)
            {
                // Loads run one after another, and a plugin's line is written once its result is
                // known. A message sent during a load reaches just the listeners registered by
                // then.
                LoadAccepted(plugin);
                Log(plugin);
            }
        }
        if (ShowFailureBox())
            EndGame("the player answers Yes: the game exits", 0);
    }

    void Host::SendMessage(std::uint32_t type)
    {
        Message message{kHostSender, type, 0, nullptr};
        // These two types carry a pointer to the data handler, and the length given is that of a
        // pointer, 8 bytes, not the size of the handler. Other types go out with null and 0.
        if (type == kPostDataLoad || type == kPostPostDataLoad)
        {
            message.data = &g_dataHandler;
            message.dataLength = sizeof(void*);
        }
        Deliver(kHostSender, message, nullptr);
    }

    void Host::SendMenuEvent(const std::string& name)
    {
        // The menu lives on this stack frame and borrows the caller's string, so both are good
        // only while the callbacks run.
        Menu menu{kMenuTable, name.c_str()};
        // Copied so that a callback may register another one without upsetting the loop; the new
        // one is first called at the next event.
        const std::vector<MenuCallback> callbacks = menuCallbacks_;
        for (MenuCallback callback : callbacks)
            callback(&menu);
    }

    // Calls one given callback and leaves the registered list alone. Taking a plain pointer also
    // lets a test send a menu whose name is null, which SendMenuEvent cannot do with its
    // std::string.
    void Host::SendMenuEventTo(MenuCallback callback, const char* name)
    {
        Menu menu{kMenuTable, name};
        callback(&menu);
    }

    // Hands the registered callbacks a null menu, the case a callback must test for before it
    // reads the table pointer.
    void Host::SendNullMenuEvent()
    {
        const std::vector<MenuCallback> callbacks = menuCallbacks_;
        for (MenuCallback callback : callbacks)
            callback(nullptr);
    }
}

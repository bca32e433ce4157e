// The game's start on the host's side: the log's head, the scan, the
// preloads and the loads, each in a fault guard, the result lines, and the
// failure box.

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "host/Host.h"
#include "host/HostLog.h"
#include "host/HostText.h"
#include "host/LoadFailure.h"
#include "host/LoadGuard.h"
#include "report/Report.h"
#include "watch/FatalBoxWatcher.h"
#include "watch/PluginImports.h"

#include <cstdio>
#include <ctime>

namespace sim
{
    namespace
    {
        // The version Windows reports, which GetVersionEx hides from a
        // program without a manifest.
        std::string WindowsVersion()
        {
            using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
            // Zeroed, so that the text reads "0.0 (0)" if the function is not found.
            OSVERSIONINFOW info{};
            // RtlGetVersion tells by this size which structure it was given, so it has to be set
            // before the call.
            info.dwOSVersionInfoSize = sizeof info;
            // ntdll.dll is mapped in every Windows process, so its handle can be asked for without
            // loading it, and there is nothing to free.
            const auto get = reinterpret_cast<RtlGetVersion>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
            if (get != nullptr)
                get(&info);
            char text[64];
            std::snprintf(text, sizeof text, "%lu.%lu (%lu)", info.dwMajorVersion, info.dwMinorVersion,
                          info.dwBuildNumber);
            return text;
        }

        std::string Hex16(std::uintptr_t value)
        {
            // Sixteen digits and the terminator take 17 of the 20 characters; 0x140000000 becomes
            // 0000000140000000.
            char text[20];
            std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(value));
            return text;
        }

        void LogHead()
        {
            const std::time_t now = std::time(nullptr);
            char when[32];
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::gmtime(&now));
            // Zeroed, so that the text is terminated even if the call writes nothing. The plugin
            // path is built on the current directory, so it is right only while that is the game's
            // folder.
            char folder[MAX_PATH] = {};
            GetCurrentDirectoryA(MAX_PATH, folder);
            const std::string plugins = std::string(folder) + "\\Data\\SFSE\\Plugins\\";
            HostLog::Line("SFSE runtime: initialize (version = 0.2.18 " + Hex8(kHostRuntime) + " " + when
                          + ", os = " + WindowsVersion() + ")");
            // The simulator's host lives in the game's own image, where the
            // real one is a module of its own.
            HostLog::Line("imagebase = " + Hex16(GameImage::Base()));
            HostLog::Line("reloc mgr imagebase = " + Hex16(GameImage::Base()));
            HostLog::Line("plugin directory = " + plugins);
            HostLog::Line("scanning plugin directory " + plugins);
        }
    }

    // Maps the plugin if it is not mapped yet, then runs one of its entries. True comes back only
    // when the entry itself returned true; otherwise outcome, result and, for a failed load,
    // errorCode are already set, because the callers go straight to TakeOut, which logs them.
    bool Host::CallEntry(Plugin& plugin, const char* entry, std::string& outcome)
    {
        // A plugin that was preloaded is still mapped when its load comes, so this block, with its
        // place in loadOrder_ and its import hooks, is passed through once.
        if (plugin.module == nullptr)
        {
            // The plugin's DllMain runs inside this call, before current_ holds its handle and
            // before its imports are hooked.
            plugin.module = LoadLibraryA(plugin.fullPath.c_str());
            if (plugin.module == nullptr)
            {
                plugin.outcome = Outcome::NotLoadable;
                // Read right after the failure, since a later Windows call may overwrite the
                // thread's error code. WhyWindowsRefused and the log line both use the saved
                // value.
                plugin.errorCode = GetLastError();
                plugin.whyNotLoadable = WhyWindowsRefused(plugin.fullPath, plugin.errorCode);
                plugin.result = kCouldNotLoad;
                outcome = "not loadable";
                return false;
            }
            Report("host: loaded %s", plugin.path.c_str());
            loadOrder_.push_back(plugin.file);
            // It loads here, where a debug runtime may be installed; not on a player's machine.
            if (const std::string debug = DebugRuntimeImported(plugin.fullPath); !debug.empty())
                NameHazard(plugin.file, "it imports " + DebugRuntimeHazard(debug));
            // A module handle is the address the image is mapped at, so its headers can be read in
            // memory: e_lfanew is the offset from there to the NT headers. A base of 0x180000000
            // with a SizeOfImage of 0x5000 covers addresses up to 0x180004FFF.
            plugin.imageBase = reinterpret_cast<std::uintptr_t>(plugin.module);
            const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(plugin.module);
            const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(plugin.imageBase + dos->e_lfanew);
            plugin.imageSize = nt->OptionalHeader.SizeOfImage;
            // The plugin under test: its calls into Windows are watched.
            if (SameText(plugin.file.c_str(), kPluginFile))
                HookPluginImports(plugin.module);
            else
                HookOtherPluginImports(plugin.module);
        }
        // GetProcAddress gives null for a name the module does not export; Preload and
        // LoadAccepted get here only with hasPreload or hasLoad set.
        const auto call =
            reinterpret_cast<bool (*)(const void*)>(reinterpret_cast<void*>(GetProcAddress(plugin.module, entry)));
        // Makes this plugin the one GetPluginHandle answers for. It has to be set before the entry
        // runs and reset after it, or a later call would get this handle instead of the assertion.
        current_ = plugin.handle;
        loading_ = plugin.file;
        loadingPhase_ = std::string(entry) == "SFSEPlugin_Preload" ? "preload" : "load";
        GuardedResult result;
        {
            CallingScope scope(*this, std::string("the ") + entry + " of " + plugin.file, plugin.file);
            // The fatal report, if any, shows on this thread.
            FatalBoxWatcher watcher;
            // A fault in the entry comes back as a result like any other, so the loading state
            // below is cleared after a fault too.
            result = CallGuarded(entry, call, Record());
        }
        current_ = kNoPluginLoading;
        loading_.clear();
        loadingPhase_.clear();
        switch (result)
        {
        // plugin.outcome is left alone here: a true from preload does not yet mean started, and
        // LoadAccepted sets Started after a true from load.
        case GuardedResult::True:
            outcome = "true";
            Report("host: %s of %s returned true", entry, plugin.file.c_str());
            return true;
        case GuardedResult::False:
            outcome = "false";
            plugin.outcome = Outcome::Failed;
            plugin.result = kReportedIncompatible;
            Report("host: %s of %s returned false: unloading it", entry, plugin.file.c_str());
            return false;
        case GuardedResult::Faulted:
            outcome = "fault";
            plugin.outcome = Outcome::Faulted;
            plugin.result = kFatalErrorWhileLoading;
            return false;
        }
        return false;
    }

    // Expects result and errorCode to be set, as the log line is written first. With inList false,
    // the later loops of StartGame skip the plugin, so it is neither loaded nor logged a second
    // time.
    void Host::TakeOut(Plugin& plugin, const char* phase)
    {
        // Unloaded at once, whatever it registered, and out of the list.
        Log(plugin);
        plugin.inList = false;
        // Null when LoadLibraryA had refused the file; then there is nothing to free.
        if (plugin.module != nullptr)
        {
            FreeLibrary(plugin.module);
            plugin.module = nullptr;
            // FreeLibrary only drops one reference, and the module stays mapped while another is
            // held, so its absence is checked before it is reported.
            if (GetModuleHandleA(plugin.fullPath.c_str()) == nullptr)
                Report("host: %s is no longer in the process", plugin.file.c_str());
        }
        Report("host: %s is out of the host's list after its %s", plugin.file.c_str(), phase);
    }

    void Host::Preload(Plugin& plugin)
    {
        HostLog::Line("preloading plugin \"" + RecordText(plugin.record, RecordField::kName) + "\"");
        if (!CallEntry(plugin, "SFSEPlugin_Preload", plugin.preloadResult))
            TakeOut(plugin, "preload");
    }

    void Host::LoadAccepted(Plugin& plugin)
    {
        // A plugin without a load entry counts as loaded correctly and is not mapped here; it is
        // in the process only if its preload brought it in.
        if (!plugin.hasLoad)
        {
            plugin.result = kLoadedCorrectly;
            return;
        }
        HostLog::Line("loading plugin \"" + RecordText(plugin.record, RecordField::kName) + "\"");
        std::string outcome;
        if (CallEntry(plugin, "SFSEPlugin_Load", outcome))
        {
            plugin.outcome = Outcome::Started;
            plugin.result = kLoadedCorrectly;
        }
        else
            TakeOut(plugin, "load");
    }

    void Host::StartGame()
    {
        started_ = true;
        // Has to come before the first line: until Begin opens the log, HostLog::Line only reports
        // and keeps nothing for the file.
        HostLog::Begin();
        LogHead();
        // Made before any plugin code runs, since a preload can already ask the trampoline
        // interface for memory.
        MakePools();
        Scan();
        // A loop of its own, so that every preload is over before the first load: with A and B
        // having both entries, the order is A's preload, B's preload, A's load, B's load.
        for (Plugin& plugin : plugins_)
        {
            if (plugin.inList && plugin.hasPreload)
                Preload(plugin);
        }
        HostLog::Line("preinit complete");
        for (Plugin& plugin : plugins_)
        {
            if (plugin.inList)
                LoadAccepted(plugin);
        }
        loadsDone_ = true;
        // The plugins still in the list are logged only now, while TakeOut logged the others on
        // the spot. If B of A, B and C fails its load, the log has B's line first, then A's and
        // C's.
        for (Plugin& plugin : plugins_)
        {
            if (plugin.inList)
                Log(plugin);
        }
        if (ShowFailureBox())
        {
            HostLog::Flush();
            EndGame("the player answers Yes: the game exits", 0);
        }
    }

    // The flush comes after the last line, so that the tail of the log, shorter than a block,
    // reaches the file. The config path is only logged here; nothing is read from it.
    void Host::CompleteInit()
    {
        InstallOwnHooks();
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, folder);
        HostLog::Line("config path = " + std::string(folder) + "\\Data\\SFSE\\sfse.ini");
        HostLog::Line("init complete");
        HostLog::Flush();
    }
}

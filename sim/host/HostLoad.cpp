// The game's start on the host's side: the scan, each accepted plugin's load
// in a fault guard, the log lines, and the failure box.

#include "game/GameContract.h"
#include "host/Host.h"
#include "host/HostLog.h"
#include "host/HostText.h"
#include "host/LoadGuard.h"
#include "report/Report.h"
#include "watch/FatalBoxWatcher.h"
#include "watch/PluginImports.h"

namespace sim
{
    void Host::LoadAccepted(Plugin& plugin)
    {
        if (!plugin.hasLoad)
        {
            plugin.result = kLoadedCorrectly;
            return;
        }
        plugin.module = LoadLibraryA(plugin.path.c_str());
        if (plugin.module == nullptr)
        {
            plugin.outcome = Outcome::NotLoadable;
            plugin.errorCode = GetLastError();
            plugin.result = kCouldNotLoad;
            return;
        }
        Report("host: loaded %s", plugin.path.c_str());
        // The plugin under test: its calls into Windows are watched.
        if (SameText(plugin.file.c_str(), kPluginFile))
            HookPluginImports(plugin.module);
        const auto load = reinterpret_cast<bool (*)(const void*)>(
            reinterpret_cast<void*>(GetProcAddress(plugin.module, "SFSEPlugin_Load")));

        current_ = plugin.handle;
        GuardedResult result;
        {
            // The fatal report, if any, shows on this thread.
            FatalBoxWatcher watcher;
            result = CallGuarded(load, Record());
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
            plugin.module = nullptr;
            if (GetModuleHandleA(plugin.path.c_str()) == nullptr)
                Report("host: %s is no longer in the process", plugin.file.c_str());
            break;
        case GuardedResult::Faulted:
            plugin.outcome = Outcome::Faulted;
            plugin.result = kFatalErrorWhileLoading;
            break;
        }
    }

    void Host::StartGame()
    {
        started_ = true;
        HostLog::Begin();
        Scan();
        for (const Plugin& plugin : plugins_)
        {
            if (plugin.handle == 0)
                Log(plugin);
        }
        for (Plugin& plugin : plugins_)
        {
            if (plugin.handle != 0)
            {
                LoadAccepted(plugin);
                Log(plugin);
            }
        }
        if (ShowFailureBox())
            EndGame("the player answers Yes: the game exits", 0);
    }
}

#include "figures/Measure.h"

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "game/GameWorld.h"
#include "host/Host.h"
#include "base/GameFolder.h"
#include "base/OwnWork.h"
#include "base/ProcessFigures.h"
#include "report/Report.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace sim
{
    namespace
    {
        // Beside the game, not in the plugin folder, where the host would
        // scan it and refuse it.
        constexpr const char* kEmptyPluginPath = "TessarynEmpty.dll";

        struct LoadFigures
        {
            double seconds;
            long long privateBytes;
            // The simulator's own work that ran inside the timed region.
            std::size_t ownWork;
        };

        // A host that takes every registration and keeps none, so a plugin
        // can be loaded, started and unloaded again and again for figures.
        struct InertRecords
        {
            MessagingRecord messaging{
                1, [](std::uint32_t, const char*, MessageCallback) { return true; },
                [](std::uint32_t, std::uint32_t, void*, std::uint32_t, const char*) { return true; }};
            MenuRecord menus{2, [](MenuCallback) {}, [](ScaleformCallback) {}};
            HostRecord host{kHostVersion,
                            kHostRuntime,
                            kHostInterfaceVersion,
                            [](std::uint32_t id) -> void* {
                                static InertRecords& self = Inert();
                                return id == kMessagingInterface ? static_cast<void*>(&self.messaging)
                                       : id == kMenuInterface    ? static_cast<void*>(&self.menus)
                                                                 : nullptr;
                            },
                            [] { return kFirstPluginHandle; },
                            [](const char*) -> const void* { return nullptr; }};

            static InertRecords& Inert()
            {
                static InertRecords records;
                return records;
            }
        };

        // LoadLibrary + SFSEPlugin_Load of one plugin, then FreeLibrary. The
        // path is a full one, so that Windows searches no folder for it: the
        // timed region holds the load and the plugin's start, nothing else.
        bool TimedLoad(const std::string& path, LoadFigures& figures)
        {
            const std::size_t before = PrivateBytes();
            const std::size_t workBefore = OwnWork();
            const double start = SecondsNow();
            HMODULE module = LoadLibraryA(path.c_str());
            bool started = false;
            if (module != nullptr)
            {
                const auto load = reinterpret_cast<bool (*)(const HostRecord*)>(
                    reinterpret_cast<void*>(GetProcAddress(module, "SFSEPlugin_Load")));
                started = load != nullptr && load(&InertRecords::Inert().host);
            }
            figures.seconds = SecondsNow() - start;
            figures.ownWork = OwnWork() - workBefore;
            figures.privateBytes = static_cast<long long>(PrivateBytes()) - static_cast<long long>(before);
            if (module == nullptr)
            {
                Report("measure: LoadLibraryA(\"%s\") failed: %lu", path.c_str(), GetLastError());
                return false;
            }
            FreeLibrary(module);
            return started;
        }

        template <class T>
        T Median(std::vector<T> values)
        {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        }

    }

    bool MeasureLoad(bool& loadResult)
    {
        // Side by side, one after the other, so both see the same machine;
        // a load takes under a millisecond, and with fewer rounds the median
        // ratio moves by several hundredths from run to run.
        constexpr int kRounds = 401;
        std::vector<double> emptyTimes, pluginTimes;
        std::vector<long long> emptyBytes, pluginBytes;
        // Both from the game's folder, where the run put them.
        const std::string emptyPath = InGameFolder(kEmptyPluginPath), pluginPath = InGameFolder(kPluginPath);
        std::size_t ownWork = 0;
        for (int round = 0; round < kRounds; ++round)
        {
            LoadFigures empty{}, plugin{};
            if (!TimedLoad(emptyPath, empty) || !TimedLoad(pluginPath, plugin))
                return false;
            ownWork += empty.ownWork + plugin.ownWork;
            emptyTimes.push_back(empty.seconds);
            pluginTimes.push_back(plugin.seconds);
            emptyBytes.push_back(empty.privateBytes);
            pluginBytes.push_back(plugin.privateBytes);
        }
        const double emptyTime = Median(emptyTimes), pluginTime = Median(pluginTimes);
        Report("measure: LoadLibrary + SFSEPlugin_Load, median of %d: empty plugin %.1f us, %lld private bytes",
               kRounds, emptyTime * 1e6, Median(emptyBytes));
        Report("measure: LoadLibrary + SFSEPlugin_Load, median of %d: Tessaryn.dll %.1f us, %lld private bytes",
               kRounds, pluginTime * 1e6, Median(pluginBytes));
        Report("measure: Tessaryn / empty: time %.2f, private memory %+lld bytes", pluginTime / emptyTime,
               Median(pluginBytes) - Median(emptyBytes));
        // A figure that timed the simulator's own work is not the plugin's.
        if (ownWork != 0)
        {
            Report("measure: the timed loads held %zu piece(s) of the simulator's own work: the figures above are not "
                   "the plugins' alone",
                   ownWork);
            return false;
        }
        Report("measure: the timed loads held none of the simulator's own work");

        // Then once through the host, as a game start does, to stay loaded.
        Host::Instance().StartGame();
        const Host::Plugin* plugin = Host::Instance().Find(kPluginFile);
        loadResult = plugin != nullptr && plugin->outcome == Host::Outcome::Started;
        return plugin != nullptr && (loadResult || plugin->outcome == Host::Outcome::Failed);
    }

    void MeasureMenuEvents(std::size_t count, const std::string& name)
    {
        const auto callbacks = Host::Instance().MenuCallbacks();
        if (callbacks.empty())
        {
            Report("measure: no menu callback registered");
            return;
        }
        const auto nothing = +[](void*) {};
        double start = SecondsNow();
        for (std::size_t i = 0; i < count; ++i)
            Host::SendMenuEventTo(nothing, name.c_str());
        const double bare = SecondsNow() - start;
        start = SecondsNow();
        for (std::size_t i = 0; i < count; ++i)
            Host::SendMenuEventTo(callbacks.front(), name.c_str());
        const double plugin = SecondsNow() - start;
        Report("measure: %zu \"%s\" events: plugin %.3f us each, empty callback %.3f us each, ratio %.1f", count,
               name.c_str(), plugin * 1e6 / static_cast<double>(count), bare * 1e6 / static_cast<double>(count),
               plugin / bare);
    }

    void MeasureSaveLoads(std::size_t count)
    {
        GameWorld& world = GameWorld::Instance();
        const std::vector<void*> sinks = world.Sinks();
        const std::vector<void*> none;
        double start = SecondsNow();
        for (std::size_t i = 0; i < count; ++i)
            world.SendSaveLoadEventTo(none);
        const double without = SecondsNow() - start;
        start = SecondsNow();
        for (std::size_t i = 0; i < count; ++i)
            world.SendSaveLoadEventTo(sinks);
        const double with = SecondsNow() - start;
        Report("measure: %zu save-game loads: with %zu sink(s) %.3f us each, without %.3f us each, ratio %.1f", count,
               sinks.size(), with * 1e6 / static_cast<double>(count), without * 1e6 / static_cast<double>(count),
               with / without);
    }
}

#include "figures/Measure.h"

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "game/GameWorld.h"
#include "host/Host.h"
#include "report/Report.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include "report/Lock.h"
#include <vector>

namespace sim
{
    namespace
    {
        // Beside the game, not in the plugin folder, where the host would
        // scan it and refuse it.
        constexpr const char* kEmptyPluginPath = "TessarynEmpty.dll";

        double Now()
        {
            LARGE_INTEGER counter, frequency;
            QueryPerformanceCounter(&counter);
            QueryPerformanceFrequency(&frequency);
            return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
        }

        // The process's committed private memory. Wine leaves PrivateUsage at
        // 0 but keeps PagefileUsage, which Windows counts the same way.
        std::size_t PrivateBytes()
        {
            PROCESS_MEMORY_COUNTERS counters{};
            counters.cb = sizeof counters;
            GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
            return counters.PagefileUsage;
        }

        // Open handles, counted by asking about each handle value in turn:
        // Wine answers GetProcessHandleCount with 0.
        DWORD Handles()
        {
            DWORD count = 0;
            for (ULONG_PTR value = 4; value < 0x10000; value += 4)
            {
                DWORD flags = 0;
                count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
            }
            return count;
        }

        struct LoadFigures
        {
            double seconds;
            long long privateBytes;
        };

        // A host that takes every registration and keeps none, so a plugin
        // can be loaded, started and unloaded again and again for figures.
        struct InertRecords
        {
            MessagingRecord messaging{
                1, [](std::uint32_t, const char*, MessageCallback) { return true; },
                [](std::uint32_t, std::uint32_t, void*, std::uint32_t, const char*) { return true; }};
            MenuRecord menus{2, [](MenuCallback) {}, [](void*) {}};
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

        // LoadLibrary + SFSEPlugin_Load of one plugin, then FreeLibrary.
        bool TimedLoad(const char* path, LoadFigures& figures)
        {
            const std::size_t before = PrivateBytes();
            const double start = Now();
            HMODULE module = LoadLibraryA(path);
            if (module == nullptr)
            {
                Report("measure: LoadLibraryA(\"%s\") failed: %lu", path, GetLastError());
                return false;
            }
            const auto load = reinterpret_cast<bool (*)(const HostRecord*)>(
                reinterpret_cast<void*>(GetProcAddress(module, "SFSEPlugin_Load")));
            const bool started = load != nullptr && load(&InertRecords::Inert().host);
            figures.seconds = Now() - start;
            figures.privateBytes = static_cast<long long>(PrivateBytes()) - static_cast<long long>(before);
            FreeLibrary(module);
            return started;
        }

        template <class T>
        T Median(std::vector<T> values)
        {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        }

        // Whether the process figures Wine gives move when they should.
        void CheckFiguresAreReal()
        {
            const std::size_t memoryBefore = PrivateBytes();
            constexpr std::size_t kBlock = 16 << 20;
            auto* block = static_cast<char*>(VirtualAlloc(nullptr, kBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
            for (std::size_t i = 0; i < kBlock; i += 4096)
                block[i] = 1;
            const std::size_t memoryDuring = PrivateBytes();
            VirtualFree(block, 0, MEM_RELEASE);

            const DWORD handlesBefore = Handles();
            HANDLE events[16];
            for (HANDLE& event : events)
                event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            const DWORD handlesDuring = Handles();
            for (HANDLE event : events)
                CloseHandle(event);

            const bool memoryMoves = memoryDuring >= memoryBefore + kBlock;
            const bool handlesMove = handlesDuring == handlesBefore + 16;
            Report("soak: figures are real: 16 MiB committed moved private bytes by %lld (%s); 16 events moved "
                   "handles by %ld (%s)",
                   static_cast<long long>(memoryDuring) - static_cast<long long>(memoryBefore),
                   memoryMoves ? "yes" : "NO", static_cast<long>(handlesDuring) - static_cast<long>(handlesBefore),
                   handlesMove ? "yes" : "NO");
            if (!memoryMoves || !handlesMove)
                ExpectationFailed("the process's memory or handle figures do not follow what the process does");
        }

        void WriteIniSwitch(bool off)
        {
            std::ofstream out(kIniPath, std::ios::binary | std::ios::trunc);
            out << "[Settings]\r\nbDisableFOVChange=" << (off ? "1" : "0") << "\r\n";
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
        for (int round = 0; round < kRounds; ++round)
        {
            LoadFigures empty{}, plugin{};
            if (!TimedLoad(kEmptyPluginPath, empty) || !TimedLoad(kPluginPath, plugin))
                return false;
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
        double start = Now();
        for (std::size_t i = 0; i < count; ++i)
            Host::SendMenuEventTo(nothing, name.c_str());
        const double bare = Now() - start;
        start = Now();
        for (std::size_t i = 0; i < count; ++i)
            Host::SendMenuEventTo(callbacks.front(), name.c_str());
        const double plugin = Now() - start;
        Report("measure: %zu \"%s\" events: plugin %.3f us each, empty callback %.3f us each, ratio %.1f", count,
               name.c_str(), plugin * 1e6 / static_cast<double>(count), bare * 1e6 / static_cast<double>(count),
               plugin / bare);
    }

    void MeasureSaveLoads(std::size_t count)
    {
        GameWorld& world = GameWorld::Instance();
        const std::vector<void*> sinks = world.Sinks();
        const std::vector<void*> none;
        double start = Now();
        for (std::size_t i = 0; i < count; ++i)
            world.SendSaveLoadEventTo(none);
        const double without = Now() - start;
        start = Now();
        for (std::size_t i = 0; i < count; ++i)
            world.SendSaveLoadEventTo(sinks);
        const double with = Now() - start;
        Report("measure: %zu save-game loads: with %zu sink(s) %.3f us each, without %.3f us each, ratio %.1f", count,
               sinks.size(), with * 1e6 / static_cast<double>(count), without * 1e6 / static_cast<double>(count),
               with / without);
    }

    void Soak(std::size_t menuEvents, std::size_t saveLoads)
    {
        CheckFiguresAreReal();
        const auto callbacks = Host::Instance().MenuCallbacks();
        if (callbacks.empty() || GameWorld::Instance().Sinks().empty())
        {
            ExpectationFailed("the soak needs a loaded plugin and a registered sink");
            return;
        }
        // Warm up both paths once, so first-use costs are not counted as growth.
        Host::SendMenuEventTo(callbacks.front(), "MainMenu");
        GameWorld::Instance().SendSaveLoadEvent();

        // The second thread exists before the first figures are taken and
        // until the last ones are, so its own stack and handle do not count.
        std::atomic<int> phase{0}; // 0 wait, 1 run, 2 done, 3 leave
        std::atomic<bool> failed{false};
        Thread loads([&] {
            while (phase.load() == 0)
                Sleep(1);
            for (std::size_t i = 0; i < saveLoads; ++i)
            {
                if (i % 50 == 0)
                    WriteIniSwitch((i / 50) % 2 == 1);
                if (GameWorld::Instance().SendSaveLoadEvent() == 0)
                    failed = true;
            }
            phase = 2;
            while (phase.load() != 3)
                Sleep(1);
        });
        Sleep(20);

        const std::size_t memoryBefore = PrivateBytes();
        const DWORD handlesBefore = Handles();
        const double start = Now();
        phase = 1;
        const char* const names[] = {"InventoryMenu", "MainMenu", "HUDMenu", "PauseMenu", "MapMenu"};
        for (std::size_t i = 0; i < menuEvents; ++i)
            Host::SendMenuEventTo(callbacks.front(), names[i % 5]);
        while (phase.load() != 2)
            Sleep(1);
        WriteIniSwitch(false);
        const std::size_t memoryAfter = PrivateBytes();
        const DWORD handlesAfter = Handles();
        phase = 3;
        loads.Join();

        const double seconds = Now() - start;
        const long long memoryGrowth = static_cast<long long>(memoryAfter) - static_cast<long long>(memoryBefore);
        const long handleGrowth = static_cast<long>(handlesAfter) - static_cast<long>(handlesBefore);
        Report("soak: %zu menu events and %zu save-game loads in %.2f s", menuEvents, saveLoads, seconds);
        Report("soak: private bytes %zu -> %zu (%+lld), handles %lu -> %lu (%+ld)", memoryBefore, memoryAfter,
               memoryGrowth, static_cast<unsigned long>(handlesBefore), static_cast<unsigned long>(handlesAfter),
               handleGrowth);
        if (failed)
            ExpectationFailed("a save-game load reached no sink");
        if (memoryGrowth > 1 << 20)
            ExpectationFailed("private memory grew by %lld bytes, more than 1 MiB", memoryGrowth);
        if (handleGrowth > 4)
            ExpectationFailed("the handle count grew by %ld", handleGrowth);
    }
}

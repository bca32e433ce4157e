// What each of the plugin's paths costs, beside the work that path cannot
// avoid done bare through the same OS calls, and the ratio of the two.

#include "aspect/AspectConstantSites.h"
#include "camera/CameraFOVOverrides.h"
#include "game/GameAddressTable.h"
#include "os/FileStatus.h"
#include "doubles/StandInControl.h"
#include "plugin/PluginEntry.h"
#include "settings/PluginSettings.h"
#include "doubles/FakeGame.h"
#include "doubles/FakeMenu.h"
#include "doubles/GameFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using Tessaryn::testing::GameFolder;

    using Tessaryn::testing::FakeMenu;

    // The game, the game folder and a loaded plugin, for the whole run.
    struct World
    {
        FakeGame game;
        GameFolder folder;
        World()
        {
            // The members are built before this body runs, so the fake game exists when the load
            // reads the sites. The call also fills g_aspectConstantSites, without which the patch
            // would have no addresses to write.
            HandleOnPluginLoad();
            standin::SetCallRecording(false);
            game.SetCallLogging(false);
        }
    };
    // Built on the first call and shared from then on. Each benchmark calls this before its timed
    // loop, so the set-up is not measured, but what one benchmark leaves in the game or the folder
    // is still there for the next.
    World& TheWorld()
    {
        static World world;
        return world;
    }

    const std::string kIniPath(kSettingsFilePath.view());

    void Plugin_NonTargetMenu(benchmark::State& state)
    {
        TheWorld();
        FakeMenu menu("InventoryMenu");
        for (auto _ : state)
            OnMenuEvent(menu.AsMenu());
    }
    // The least a menu event can cost: one call through the table for the name and two
    // comparisons. "InventoryMenu" equals neither name, so the || reaches the second comparison
    // every time.
    void Bare_NonTargetMenu(benchmark::State& state)
    {
        TheWorld();
        FakeMenu menu("InventoryMenu");
        auto* object = menu.AsMenu();
        // Hides where the pointer came from, so the compiler cannot resolve the table call below
        // ahead of time and make the baseline too cheap.
        benchmark::DoNotOptimize(object);
        for (auto _ : state)
        {
            const char* name = reinterpret_cast<MenuNameFn>(object->vtable[3])(object);
            benchmark::DoNotOptimize(std::strcmp(name, "MainMenu") == 0 || std::strcmp(name, "PauseMenu") == 0);
        }
    }

    void Plugin_MainMenuPatch(benchmark::State& state)
    {
        TheWorld();
        FakeMenu menu("MainMenu");
        for (auto _ : state)
            OnMenuEvent(menu.AsMenu());
    }
    // The patch with nothing decided: two screen queries, then two protection changes and one
    // four-byte copy for each site. Classifying the screen and checking results are left out, so
    // they show up in the ratio.
    void Bare_MainMenuPatch(benchmark::State& state)
    {
        TheWorld();
        // The table's ratio for 2560x1080, 0x4017B426, lowest byte first.
        const std::uint8_t bytes[4] = {0x26, 0xB4, 0x17, 0x40};
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(os::GetSystemMetrics(os::kScreenWidth));
            benchmark::DoNotOptimize(os::GetSystemMetrics(os::kScreenHeight));
            for (const std::uintptr_t offset : GameAddressTable::AspectConstantSiteOffsets)
            {
                void* site = reinterpret_cast<void*>(standin::ImageBase() + offset);
                os::DWORD previous = 0, unused = 0;
                // The same span as kSiteProtectionSpan; if that changes, this must follow, or the
                // two sides may change different numbers of pages.
                os::VirtualProtect(site, 200, os::kPageExecuteReadWrite, &previous);
                std::memcpy(site, bytes, 4);
                os::VirtualProtect(site, 200, previous, &unused);
            }
        }
    }

    void Plugin_OverridesNoIni(benchmark::State& state)
    {
        TheWorld().folder.WriteIni("");
        // Leaves no INI file, whatever an earlier benchmark wrote. Without one the request is
        // Wanted, so the plugin's side also looks up and stores both camera settings.
        std::filesystem::remove(TheWorld().folder.IniPath());
        for (auto _ : state)
            benchmark::DoNotOptimize(ApplyCameraFOVOverrides());
    }
    // Only the status query is counted as unavoidable here; the setting lookups on the plugin's
    // side are part of what the ratio shows.
    void Bare_OverridesNoIni(benchmark::State& state)
    {
        std::filesystem::remove(TheWorld().folder.IniPath());
        for (auto _ : state)
            benchmark::DoNotOptimize(os::QueryFileStatus(kIniPath.c_str()));
    }

    void Plugin_OverridesWithIni(benchmark::State& state)
    {
        // The value 0 keeps the change wanted, so the file is read and both settings are still
        // applied. With 1 the call would return before the settings and time a shorter path.
        TheWorld().folder.WriteIni("[Settings]\r\nbDisableFOVChange=0\r\n");
        for (auto _ : state)
            benchmark::DoNotOptimize(ApplyCameraFOVOverrides());
    }
    void Bare_OverridesWithIni(benchmark::State& state)
    {
        TheWorld().folder.WriteIni("[Settings]\r\nbDisableFOVChange=0\r\n");
        // Allocated outside the loop so that it is not timed. Its length must not fall below the
        // 10000 passed to the reader.
        std::vector<char> value(10000);
        for (auto _ : state)
        {
            // Two status queries belong to this baseline; removing one would raise the ratio with
            // no change in the plugin.
            benchmark::DoNotOptimize(os::QueryFileStatus(kIniPath.c_str()));
            benchmark::DoNotOptimize(os::QueryFileStatus(kIniPath.c_str()));
            os::GetPrivateProfileStringA("Settings", "bDisableFOVChange", "", value.data(), 10000, kIniPath.c_str());
            benchmark::DoNotOptimize(value.data());
        }
    }

    // The records' leading words (versions, padding) are not read.
    HostMessagingInterface g_messaging{0, 0, [](std::uint32_t, const char*, HostListener) { return true; }};
    // The stubs drop the callbacks they are given, so loading over and over piles up no
    // registrations.
    HostMenuInterface g_menus{0, 0, [](MenuCallback) {}};
    HostInterface g_host{0,
                         0,
                         0,
                         0,
                         [](std::uint32_t id) -> void* {
                             // Every id but 1 gets the menu interface, so a request for another
                             // kind would be cast to the wrong type.
                             return id == 1 ? static_cast<void*>(&g_messaging) : static_cast<void*>(&g_menus);
                         },
                         [] { return std::uint32_t{7}; }};

    // The sites must hold 16/9 again first, or the load's check would go to the fatal report. The
    // check only reads them, so one reset outside the loop serves all iterations.
    void Plugin_Load(benchmark::State& state)
    {
        // The menu benchmarks left the screen's ratio in the sites.
        for (std::size_t i = 0; i < GameAddressTable::AspectConstantSiteOffsets.size(); ++i)
            TheWorld().game.WriteSite(i, Tessaryn::testing::kSixteenByNine);
        for (auto _ : state)
            benchmark::DoNotOptimize(SFSEPlugin_Load(&g_host));
    }
    void Bare_Load(benchmark::State& state)
    {
        TheWorld();
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(g_host.GetHostPluginHandle());
            const auto base = reinterpret_cast<std::uintptr_t>(os::GetModuleHandleA(nullptr));
            // Counted rather than branched on, and handed to DoNotOptimize so that the comparisons
            // are not dropped. Sites left with another ratio do no harm here, as nothing acts on
            // the count.
            int differing = 0;
            for (const std::uintptr_t offset : GameAddressTable::AspectConstantSiteOffsets)
                differing += std::memcmp(reinterpret_cast<const void*>(base + offset),
                                         GameAddressTable::AspectConstantBytes.data(), 4)
                             != 0;
            benchmark::DoNotOptimize(differing);
            // The null callbacks are fine only because the stubs ignore them.
            static_cast<HostMessagingInterface*>(g_host.LookupHostInterface(1))
                ->RegisterHostListener(7, "SFSE", nullptr);
            static_cast<HostMenuInterface*>(g_host.LookupHostInterface(3))->RegisterMenuCallback(nullptr);
        }
    }

    // Benchmarks run in the order registered, so the menu patch has overwritten the sites by the
    // time Plugin_Load starts.
    BENCHMARK(Plugin_NonTargetMenu);
    BENCHMARK(Bare_NonTargetMenu);
    BENCHMARK(Plugin_MainMenuPatch);
    BENCHMARK(Bare_MainMenuPatch);
    BENCHMARK(Plugin_OverridesNoIni);
    BENCHMARK(Bare_OverridesNoIni);
    BENCHMARK(Plugin_OverridesWithIni);
    BENCHMARK(Bare_OverridesWithIni);
    BENCHMARK(Plugin_Load);
    BENCHMARK(Bare_Load);

    // Keeps each run's time per iteration, to print the ratios afterwards.
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns(const std::vector<Run>& runs) override
        {
            // With repetitions, the median stands for the benchmark.
            for (const Run& run : runs)
            {
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                    continue;
                // A later entry under the same name replaces the earlier one: single repetitions
                // are stored too, and the median, reported after them, is what remains. The figure
                // is in nanoseconds because no benchmark sets another time unit.
                nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
            // The base class still prints the usual table.
            ConsoleReporter::ReportRuns(runs);
        }
        std::map<std::string, double> nanoseconds;
    };
}

// Runs the benchmarks through RatioReporter, then pairs the times by name: "Load" joins
// Plugin_Load with Bare_Load. A path added above needs both prefixes and an entry in the list
// below to get a ratio.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-22s %14s %14s %8s\n", "path", "plugin ns", "bare ns", "ratio");
    for (const char* path : {"NonTargetMenu", "MainMenuPatch", "OverridesNoIni", "OverridesWithIni", "Load"})
    {
        const auto plugin = reporter.nanoseconds.find(std::string("Plugin_") + path);
        const auto bare = reporter.nanoseconds.find(std::string("Bare_") + path);
        // A filter on the command line can leave out either half; such a path gets no row. Looking
        // up with find also avoids inserting a zero to divide by.
        if (plugin == reporter.nanoseconds.end() || bare == reporter.nanoseconds.end())
            continue;
        // A plugin time of 30 ns beside a bare 20 ns prints 1.50.
        std::printf("%-22s %14.1f %14.1f %8.2f\n", path, plugin->second, bare->second, plugin->second / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}

// The operating-system calls each hot path makes, counted exactly: a menu
// event and a save-game load must cost the game no more than this.

#include "aspect/AspectConstantSites.h"
#include "camera/SaveLoadEventSink.h"
#include "doubles/StandInControl.h"
#include "plugin/PluginEntry.h"
#include "doubles/FakeGame.h"
#include "doubles/FakeMenu.h"
#include "doubles/GameFolder.h"
#include "doubles/RawSinkTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using Tessaryn::testing::GameFolder;

    // Passes a menu of the given name straight to the callback, without a host or a registration
    // in between.
    void MenuEvent(const char* name)
    {
        Tessaryn::testing::FakeMenu menu(name);
        OnMenuEvent(menu.AsMenu());
    }

    // Delivers the event through CallSlotOne on the sink object, with null for both remaining
    // arguments, so the path counted must not need either of them.
    void SaveGameLoad()
    {
        Tessaryn::testing::CallSlotOne(&g_saveLoadEventSink, nullptr, nullptr);
    }

    // A function that was not called has no entry, so comparing whole maps catches an unexpected
    // call as well as a wrong count. An empty map therefore means no logged calls at all.
    std::map<std::string, std::size_t> CountByName()
    {
        std::map<std::string, std::size_t> counts;
        for (const auto& call : standin::Calls())
            ++counts[call.name];
        return counts;
    }

    TEST(OsCallCounts, EachHotPathMakesExactlyItsCalls)
    {
        struct Case
        {
            const char* path;
            std::function<void()> run;
            std::map<std::string, std::size_t> calls;
            // Defaults to false so that only the last row has to name it.
            bool withIni = false;
        };
        // The ten VirtualProtect calls work out at two for each of the five aspect sites. Without
        // an INI file one status query settles the load and no heap block is taken. With the file
        // there are two queries, of which ReadPluginIniValue makes one, and the block allocated
        // for the value is freed again.
        const Case cases[] = {
            {"a menu that is neither target", [] { MenuEvent("InventoryMenu"); }, {}},
            {"the main menu at 2560x1080",
             [] { MenuEvent("MainMenu"); },
             {{"GetSystemMetrics", 2}, {"VirtualProtect", 10}}},
            {"the pause menu at 2560x1080",
             [] { MenuEvent("PauseMenu"); },
             {{"GetSystemMetrics", 2}, {"VirtualProtect", 10}}},
            {"a save-game load without an INI file", SaveGameLoad, {{"QueryFileStatus", 1}}},
            {"a save-game load with the INI file",
             SaveGameLoad,
             {{"QueryFileStatus", 2},
              {"GetProcessHeap", 1},
              {"HeapAlloc", 1},
              {"GetPrivateProfileStringA", 1},
              {"HeapFree", 1}},
             true},
        };
        for (const Case& c : cases)
        {
            FakeGame game;
            GameFolder folder;
            if (c.withIni)
                folder.WriteIni("[Settings]\nbDisableFOVChange=0\n");
            // The load has to come first, since it fills the site list that the menu rows patch. A
            // new FakeGame and GameFolder for each row keep patches and INI files from carrying
            // over.
            ASSERT_TRUE(HandleOnPluginLoad());
            // Drops the calls made by the load itself, leaving only those of the path under test.
            standin::ClearCalls();
            c.run();
            EXPECT_EQ(CountByName(), c.calls) << c.path;
        }
    }
}

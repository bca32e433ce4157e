// The host's message thread and the game's event thread may apply the
// camera overrides at once; run under ThreadSanitizer these must report
// nothing.

#include "camera/CameraFOVOverrides.h"
#include "camera/SaveLoadEventSink.h"
#include "game/GameAddressTable.h"
#include "game/GameBase.h"
#include "doubles/StandInControl.h"
#include "plugin/PluginEntry.h"
#include "doubles/FakeGame.h"
#include "doubles/GameFolder.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using Tessaryn::testing::GameFolder;

    // Two threads make 200 override calls each while a third delivers 100 messages, each of which
    // applies the overrides too and then registers the sink. The checks run after the joins, so
    // they read the game's state with no other thread at work.
    TEST(Concurrency, OverridesFromTwoThreadsWhileMessagesArriveOnAThird)
    {
        FakeGame game;
        GameFolder folder;
        // The value 0 leaves the FOV change switched on, so the racing calls really write the two
        // settings. With 1 they would leave the settings alone and there would be no writes to
        // race.
        folder.WriteIni("[Settings]\nbDisableFOVChange=0\n");
        constexpr int kRounds = 200;
        constexpr int kMessages = 100;

        // The count is the two override threads plus the message thread. None gets past the latch
        // until all three have arrived, which makes their loops overlap.
        std::latch start(3);
        std::vector<std::thread> threads;
        // Both override threads add to this, so it is atomic. The negation adds 1 for a call that
        // returns false, and 0 at the end means that all 400 calls succeeded.
        std::atomic<int> failures{0};
        for (int t = 0; t < 2; ++t)
        {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (int i = 0; i < kRounds; ++i)
                    failures += !ApplyCameraFOVOverrides();
            });
        }
        threads.emplace_back([&] {
            start.arrive_and_wait();
            // Type 2 is the message that OnHostMessage acts on; with another type this thread
            // would do nothing.
            HostMessage message{nullptr, 2};
            for (int i = 0; i < kMessages; ++i)
                OnHostMessage(&message);
        });
        for (auto& thread : threads)
            thread.join();

        EXPECT_EQ(failures, 0);
        // Only the messages register the sink, once each and without merging repeats, so 100
        // messages give 100 entries and the 400 direct calls add none.
        EXPECT_EQ(game.RegisteredSinks().size(), std::size_t{kMessages});
        EXPECT_EQ(game.Setting("fPaperDollFOV:Camera").object.value, 80.0f);
        EXPECT_EQ(game.Setting("fChargenFOV:Camera").object.value, 40.0f);
    }

    // The registration address is resolved once per process, so the first
    // resolution, with eight threads racing for it, runs in a process of its own.
    TEST(ConcurrencyDeathTest, TheFirstSinkRegistrationsRaceForOneResolution)
    {
        // The statement runs in a child process, whose outcome reaches the parent only through its
        // exit code and stderr. That is why the result is printed and turned into an exit code
        // instead of being checked with EXPECT_EQ.
        EXPECT_EXIT(
            {
                FakeGame game;
                constexpr int kThreads = 8;
                std::latch start(kThreads);
                std::vector<std::thread> threads;
                for (int t = 0; t < kThreads; ++t)
                {
                    threads.emplace_back([&] {
                        start.arrive_and_wait();
                        // These eight calls race for the first resolution. One more call follows
                        // the joins with the base moved, so a kept address gives 8 + 1 = 9
                        // registrations, while a fresh resolution would reach the stub that sets
                        // stray.
                        AttachSaveLoadEventSink();
                    });
                }
                for (auto& thread : threads)
                    thread.join();

                // Resolved and kept: with the base moved, registrations
                // still reach the first address.
                static std::atomic<bool> stray{false};
                const std::uintptr_t moved = standin::ImageBase() + 0x1000000;
                FakeGame::InstallStub(moved + GameAddressTable::GetSaveLoadEventSource,
                                      reinterpret_cast<void*>(+[]() -> void* { return nullptr; }));
                FakeGame::InstallStub(moved + GameAddressTable::RegisterSaveLoadEventSink,
                                      reinterpret_cast<void*>(+[](void*, void*) { stray = true; }));
                g_gameBase = moved;
                AttachSaveLoadEventSink();
                g_gameBase = standin::ImageBase();

                const bool ok = game.RegisteredSinks().size() == kThreads + 1 && !stray;
                std::fprintf(stderr, "registrations: %zu, stray: %d\n", game.RegisteredSinks().size(), stray.load());
                std::exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "registrations: 9, stray: 0");
    }
}

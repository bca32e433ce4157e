/*
 * Drives the global save/load sink as a C++ host would, through slots of its raw virtual table,
 * and reads the effect off two FOV settings in a fake game. Each test starts with a new FakeGame
 * and GameFolder, but the sink and g_gameBase are globals that outlast them. The attach tests
 * follow the other half of the path: fetch the source, register the sink with it, and let an event
 * arrive through that registration.
 */
#include "camera/SaveLoadEventSink.h"
#include "game/GameAddressTable.h"
#include "game/GameBase.h"
#include "doubles/StandInControl.h"
#include "doubles/FakeGame.h"
#include "doubles/GameFolder.h"
#include "doubles/RawSinkTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using Tessaryn::testing::GameFolder;
    using ::testing::ElementsAre;

    using Tessaryn::testing::CallSlotOne;
    using Tessaryn::testing::CallSlotZero;
    using Tessaryn::testing::RawTableOf;

    class SaveLoadSink : public ::testing::Test
    {
    protected:
        FakeGame game;
        GameFolder folder;
    };

    TEST_F(SaveLoadSink, SlotOneOfTheRawTableIsTheHandler)
    {
        // Both the event and the source are null here, so the overrides must be written without
        // looking at either.
        EXPECT_EQ(CallSlotOne(&g_saveLoadEventSink, nullptr, nullptr), 0);
        EXPECT_EQ(game.Setting("fPaperDollFOV:Camera").object.value, 80.0f);
        EXPECT_EQ(game.Setting("fChargenFOV:Camera").object.value, 40.0f);
    }

    TEST_F(SaveLoadSink, TheHandlerReturnsZeroWhateverTheOverridesGive)
    {
        game.RemoveSetting("fChargenFOV:Camera");
        int event = 0;
        EXPECT_EQ(CallSlotOne(&g_saveLoadEventSink, &event, game.EventSource()), 0);

        standin::SetFileStatusError(std::error_code(EACCES, std::generic_category()));
        // 1.0 is not the 80 that a working override writes, so a stray write would show.
        game.Setting("fPaperDollFOV:Camera").object.value = 1.0f;
        EXPECT_EQ(CallSlotOne(&g_saveLoadEventSink, nullptr, nullptr), 0);
        EXPECT_EQ(game.Setting("fPaperDollFOV:Camera").object.value, 1.0f) << "an unreadable INI writes nothing";
    }

    TEST_F(SaveLoadSink, SlotZeroDestroysNothing)
    {
        // The table pointer is compared too, because a destructor that ran could leave another
        // table in place while the sink's address stayed the same.
        void* const* tableBefore = RawTableOf(&g_saveLoadEventSink);
        EXPECT_EQ(CallSlotZero(&g_saveLoadEventSink, 1), &g_saveLoadEventSink);
        EXPECT_EQ(RawTableOf(&g_saveLoadEventSink), tableBefore);
        EXPECT_EQ(CallSlotOne(&g_saveLoadEventSink, nullptr, nullptr), 0);
    }

    TEST_F(SaveLoadSink, AttachingFetchesTheSourceThenRegistersTheSink)
    {
        AttachSaveLoadEventSink();
        char sink[32];
        std::snprintf(sink, sizeof sink, "%p", static_cast<void*>(&g_saveLoadEventSink));
        EXPECT_THAT(game.Calls(),
                    ElementsAre("GetSaveLoadEventSource", std::string("RegisterSaveLoadEventSink source ") + sink));

        game.SendSaveLoadEvent();
        EXPECT_EQ(game.Setting("fPaperDollFOV:Camera").object.value, 80.0f);
    }

    TEST_F(SaveLoadSink, TheRegistrationAddressIsResolvedOnceAndTheSourceEveryTime)
    {
        AttachSaveLoadEventSink(); // resolves, if nothing here did before

        // Move the base: the source's address follows it, the resolved
        // registration address must not.
        const std::uintptr_t moved = standin::ImageBase() + 0x1000000;
        // Static, because only a lambda without captures turns into a plain function pointer, and
        // such a lambda can still reach static flags.
        static bool wrongRegistration = false;
        static bool movedSource = false;
        FakeGame::InstallStub(moved + GameAddressTable::GetSaveLoadEventSource, reinterpret_cast<void*>(+[]() -> void* {
                                  movedSource = true;
                                  return nullptr;
                              }));
        FakeGame::InstallStub(moved + GameAddressTable::RegisterSaveLoadEventSink,
                              reinterpret_cast<void*>(+[](void*, void*) { wrongRegistration = true; }));
        g_gameBase = moved;
        AttachSaveLoadEventSink();
        g_gameBase = standin::ImageBase();

        EXPECT_TRUE(movedSource);
        EXPECT_FALSE(wrongRegistration);
        // One registration comes from each attach; the second is made even though the moved source
        // stub returned null.
        EXPECT_EQ(game.RegisteredSinks().size(), 2u);
    }
}

#include "camera/CameraFOVOverrides.h"
#include "doubles/StandInControl.h"
#include "doubles/FakeGame.h"
#include "doubles/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using Tessaryn::testing::GameFolder;
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;

    constexpr const char* kPaperDoll = "fPaperDollFOV:Camera";
    constexpr const char* kChargen = "fChargenFOV:Camera";

    class CameraOverrides : public ::testing::Test
    {
    protected:
        // Compares the stored float bit for bit, so a value that is only close fails. 0x42A00000
        // is 80.0 and 0x42200000 is 40.0.
        std::uint32_t Bits(const char* name) { return std::bit_cast<std::uint32_t>(game.Setting(name).object.value); }

        FakeGame game;
        GameFolder folder;
    };

    // A missing file means that the change is on. One file check is enough to find that out, and
    // no profile read follows.
    TEST_F(CameraOverrides, WithoutAnIniFileBothSettingsAreWrittenInOrder)
    {
        EXPECT_TRUE(ApplyCameraFOVOverrides());
        EXPECT_EQ(Bits(kPaperDoll), 0x42A00000u);
        EXPECT_EQ(Bits(kChargen), 0x42200000u);
        EXPECT_THAT(game.Calls(),
                    ElementsAre("LookupSetting fPaperDollFOV:Camera", "QuerySettingType fPaperDollFOV:Camera",
                                "LookupSetting fChargenFOV:Camera", "QuerySettingType fChargenFOV:Camera"));
        EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 1u);
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    // The game may put a new collection in its slot at any time: the slot is
    // read again for each setting, never kept from an earlier one or call.
    TEST_F(CameraOverrides, TheCollectionIsReadFromItsSlotForEachSetting)
    {
        // The first call gives the code its chance to keep a pointer. The collection then moves,
        // and is set to move again on a lookup, so a pointer kept from the last call or from the
        // first setting would be out of date.
        EXPECT_TRUE(ApplyCameraFOVOverrides());
        game.MoveCollection();
        game.moveCollectionOnLookup = true;
        game.ClearCalls();
        // Zeroed so that the values left by the first call can't pass for those of the second.
        game.Setting(kPaperDoll).object.value = 0;
        game.Setting(kChargen).object.value = 0;

        EXPECT_TRUE(ApplyCameraFOVOverrides());
        EXPECT_THAT(game.Calls(),
                    ElementsAre("LookupSetting fPaperDollFOV:Camera", "QuerySettingType fPaperDollFOV:Camera",
                                "LookupSetting fChargenFOV:Camera", "QuerySettingType fChargenFOV:Camera"));
        EXPECT_EQ(Bits(kPaperDoll), 0x42A00000u);
        EXPECT_EQ(Bits(kChargen), 0x42200000u);
    }

    // Being switched off is a success, not a failure: the call returns true in each case, and only
    // the engine calls and the values show the difference.
    TEST_F(CameraOverrides, OnlyAnExactOneSwitchesTheChangeOff)
    {
        struct Case
        {
            const char* file;
            bool disabled;
        };
        // The value is compared as text after the profile reader has trimmed blanks and removed
        // one pair of quotes. Blanks inside the quotes stay, so "1 " differs from 1, and a comment
        // after the value belongs to the value. A key before any section header isn't found.
        const Case cases[] = {
            {"[Settings]\nbDisableFOVChange=1\n", true},
            {"[Settings]\nbDisableFOVChange= 1 \n", true}, // the profile reader trims blanks
            {"[Settings]\nbDisableFOVChange=\"1\"\n", true},
            {"[Settings]\nbDisableFOVChange=0\n", false},
            {"[Settings]\nbDisableFOVChange=10\n", false},
            {"[Settings]\nbDisableFOVChange=01\n", false},
            {"[Settings]\nbDisableFOVChange=true\n", false},
            {"[Settings]\nbDisableFOVChange=\" 1\"\n", false},
            {"[Settings]\nbDisableFOVChange=\"1 \"\n", false},
            {"[Settings]\nbDisableFOVChange=1 ; off\n", false},
            {"[Settings]\nbDisableFOVChange=\n", false},
            {"[Settings]\n", false},
            {"bDisableFOVChange=1\n", false},
        };
        for (const Case& c : cases)
        {
            const std::string label = ::testing::PrintToString(std::string(c.file));
            folder.WriteIni(c.file);
            // Reset in each round, so a value written for an earlier file can't satisfy this one.
            game.Setting(kPaperDoll).object.value = 0;
            game.Setting(kChargen).object.value = 0;
            game.ClearCalls();
            standin::ClearCalls();

            EXPECT_TRUE(ApplyCameraFOVOverrides()) << label;
            // Its own existence test, then the reader's before the read.
            EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 2u) << label;
            EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 1u) << label;
            if (c.disabled)
            {
                // With the change switched off, the engine isn't even asked for the settings.
                EXPECT_THAT(game.Calls(), IsEmpty()) << label;
                EXPECT_EQ(game.Setting(kPaperDoll).object.value, 0.0f) << label;
            }
            else
            {
                EXPECT_EQ(Bits(kPaperDoll), 0x42A00000u) << label;
                EXPECT_EQ(Bits(kChargen), 0x42200000u) << label;
            }
        }
    }

    // The fallback runs only for the setting that the name lookup misses. The engine string is
    // released right after its lookup, before the type is checked, and exactly once, since the
    // code that creates it also owns it.
    TEST_F(CameraOverrides, FallsBackToTheEngineStringLookupAndReleasesTheStringOnce)
    {
        game.Setting(kPaperDoll).foundByName = false;
        EXPECT_TRUE(ApplyCameraFOVOverrides());
        EXPECT_EQ(Bits(kPaperDoll), 0x42A00000u);
        EXPECT_THAT(game.Calls(),
                    ElementsAre("LookupSetting fPaperDollFOV:Camera", "CreateEngineString fPaperDollFOV:Camera 0",
                                "LookupSettingByEngineString fPaperDollFOV:Camera",
                                "ReleaseEngineString fPaperDollFOV:Camera", "QuerySettingType fPaperDollFOV:Camera",
                                "LookupSetting fChargenFOV:Camera", "QuerySettingType fChargenFOV:Camera"));
    }

    // The lookup is still tried with the empty string, hence the log entry with nothing after the
    // blank, but there is nothing to release. The setting counts as not found, so the result is
    // false while the other one is still handled.
    TEST_F(CameraOverrides, AnEngineStringLeftEmptyIsNotReleased)
    {
        game.Setting(kPaperDoll).foundByName = false;
        game.fillEngineStrings = false;
        EXPECT_FALSE(ApplyCameraFOVOverrides());
        EXPECT_THAT(game.Calls(),
                    ElementsAre("LookupSetting fPaperDollFOV:Camera", "CreateEngineString fPaperDollFOV:Camera 0",
                                "LookupSettingByEngineString ", "LookupSetting fChargenFOV:Camera",
                                "QuerySettingType fChargenFOV:Camera"));
    }

    // One missing setting makes the result false but doesn't stop the loop. The string is released
    // even though its lookup found nothing, so a miss doesn't leak it.
    TEST_F(CameraOverrides, ASettingNeitherLookupFindsIsSkippedAndTheOtherStillWritten)
    {
        game.Setting(kPaperDoll).foundByName = false;
        game.Setting(kPaperDoll).foundByEngineString = false;
        EXPECT_FALSE(ApplyCameraFOVOverrides());
        EXPECT_EQ(game.Setting(kPaperDoll).object.value, 0.0f);
        EXPECT_EQ(Bits(kChargen), 0x42200000u);
        EXPECT_THAT(game.Calls(),
                    ElementsAre("LookupSetting fPaperDollFOV:Camera", "CreateEngineString fPaperDollFOV:Camera 0",
                                "LookupSettingByEngineString fPaperDollFOV:Camera",
                                "ReleaseEngineString fPaperDollFOV:Camera", "LookupSetting fChargenFOV:Camera",
                                "QuerySettingType fChargenFOV:Camera"));
    }

    // 7.0 marks the value as untouched. The code -3 makes sure that the sign counts, and the paper
    // doll setting, whose type is left alone, must still be written in each round.
    TEST_F(CameraOverrides, OnlyTypeCodeThreeIsWritten)
    {
        for (std::int32_t code : {0, 1, 2, 4, -3})
        {
            game.Setting(kChargen).typeCode = code;
            game.Setting(kChargen).object.value = 7.0f;
            EXPECT_FALSE(ApplyCameraFOVOverrides()) << code;
            EXPECT_EQ(game.Setting(kChargen).object.value, 7.0f) << code;
            EXPECT_EQ(Bits(kPaperDoll), 0x42A00000u) << code;
        }
    }

    // Unlike a missing file, a file whose status can't be read doesn't count as "change on": the
    // call fails before the engine is asked for anything, though the key itself would allow the
    // change.
    TEST_F(CameraOverrides, AnUnreadableIniFileWritesNothingAndFails)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=0\n");
        standin::SetFileStatusError(std::error_code(EACCES, std::generic_category()));
        EXPECT_FALSE(ApplyCameraFOVOverrides());
        EXPECT_THAT(game.Calls(), IsEmpty());
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    // With no profile read recorded, the memory for the value must be asked for before the read. A
    // failure there ends the call before the engine is touched, so neither setting is changed.
    TEST_F(CameraOverrides, NoMemoryForTheValueWritesNothingAndFails)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=0\n");
        standin::SetHeapExhausted(true);
        EXPECT_FALSE(ApplyCameraFOVOverrides());
        EXPECT_THAT(game.Calls(), IsEmpty());
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    // The key is read again on each call and not remembered: the zero after the first call shows
    // that it was obeyed, and the second call follows the rewritten file.
    TEST_F(CameraOverrides, AnIniEditTakesEffectAtTheNextCall)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        EXPECT_TRUE(ApplyCameraFOVOverrides());
        EXPECT_EQ(game.Setting(kPaperDoll).object.value, 0.0f);
        folder.WriteIni("[Settings]\nbDisableFOVChange=0\n");
        EXPECT_TRUE(ApplyCameraFOVOverrides());
        EXPECT_EQ(Bits(kPaperDoll), 0x42A00000u);
    }
}

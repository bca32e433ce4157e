// bAnyWideScreen=1: a screen outside the table, wider than 16:9 and at most
// 32:9, gets its own ratio; the table's rows and every other screen behave
// and call exactly as without the key.

#include "aspect/AspectConstantSites.h"
#include "aspect/ScreenAspectRatio.h"
#include "doubles/StandInControl.h"
#include "doubles/FakeGame.h"
#include "doubles/GameFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using Tessaryn::testing::GameFolder;
    using Tessaryn::testing::kSixteenByNine;
    using Bytes = std::array<std::uint8_t, 4>;

    constexpr char kKeyOn[] = "[Settings]\r\nbAnyWideScreen=1\r\n";

    // Starts each test from a fake game that has passed the load check, with the load's own calls
    // cleared from the record. The tests then change the screen and the INI file and look at the
    // site bytes and the recorded calls.
    class AnyWideScreen : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The load fills the list of site addresses that a later apply works on. If it fails,
            // the fatal assertion keeps the test body from running.
            ASSERT_TRUE(HandleOnPluginLoad());
            standin::ClearCalls();
        }

        // Clears the record first, so the counts a test reads afterwards belong to this one call.
        bool Apply(int width, int height)
        {
            standin::ClearCalls();
            standin::SetScreenSize(width, height);
            return ApplyScreenAspectRatio();
        }

        void ExpectAllSites(const Bytes& bytes, const std::string& what)
        {
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(game.SiteBytes(i), bytes) << what << ", site " << i;
        }

        FakeGame game;
        GameFolder folder;
    };

    std::string Name(int width, int height)
    {
        return std::to_string(width) + "x" + std::to_string(height);
    }

    // Covers the accepted range, from just above 16:9 up to 32:9, and pins the cost of one apply:
    // ten protection changes, one file check and one profile read.
    TEST_F(AnyWideScreen, WithTheKeyAWideScreenGetsItsOwnRatioBetweenProtectionChanges)
    {
        folder.WriteIni(kKeyOn);
        struct Screen
        {
            int width;
            int height;
            Bytes bytes;
        };
        // The bytes are the ratio as a little-endian float: 3840 / 1080 is 3.5555556, or
        // 0x40638E39, stored as 39 8E 63 40. Screens of the same shape, such as the two 64:27
        // ones, must give the same bytes.
        const Screen screens[] = {
            {3840, 1080, {0x39, 0x8E, 0x63, 0x40}}, // 32:9, the widest taken
            {5120, 2160, {0x26, 0xB4, 0x17, 0x40}}, // 64:27
            {3840, 1620, {0x26, 0xB4, 0x17, 0x40}}, // 64:27
            {6880, 2880, {0x8E, 0xE3, 0x18, 0x40}}, // 43:18
            {2560, 1200, {0x89, 0x88, 0x08, 0x40}}, // 32:15, a little wider than 16:9
            {3000, 1080, {0x1C, 0xC7, 0x31, 0x40}}, // 25:9
        };
        for (const Screen& s : screens)
        {
            // Only site 0 goes back to 16:9. The other four keep the ratio of the round before, so
            // the check below also shows that they are overwritten when they no longer hold 16:9.
            game.WriteSite(0, kSixteenByNine);
            EXPECT_TRUE(Apply(s.width, s.height)) << Name(s.width, s.height);
            ExpectAllSites(s.bytes, Name(s.width, s.height));
            // Two changes for each of the five sites: one to make the page writable and one to put
            // the protection back, which the next line confirms for site 0.
            EXPECT_EQ(standin::CountCalls("VirtualProtect"), 10u) << Name(s.width, s.height);
            EXPECT_EQ(standin::PageProtection(FakeGame::SiteAddress(0)), os::kPageReadOnly);
            EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 1u) << Name(s.width, s.height);
            EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 1u) << Name(s.width, s.height);
        }
    }

    // Exactly 16:9, 16:10, portrait, 48:9 and square. With no file check made at all, the size
    // must have been judged before the INI file was looked for.
    TEST_F(AnyWideScreen, NarrowerPortraitAndWiderThan32By9StayUntouchedWithoutReadingTheKey)
    {
        folder.WriteIni(kKeyOn);
        const std::pair<int, int> screens[] = {{1920, 1080}, {1920, 1200}, {1440, 3440}, {7680, 1440}, {1080, 1080}};
        for (const auto& [width, height] : screens)
        {
            EXPECT_FALSE(Apply(width, height)) << Name(width, height);
            ExpectAllSites(kSixteenByNine, Name(width, height));
            EXPECT_EQ(standin::CountCalls("VirtualProtect"), 0u) << Name(width, height);
            EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 0u) << Name(width, height);
        }
    }

    // The bounds are whole pixels, with no rounding on either side: one pixel
    // wider than 16:9 is in, one pixel wider than 32:9 is out.
    TEST_F(AnyWideScreen, EachBoundHoldsToThePixel)
    {
        folder.WriteIni(kKeyOn);
        struct Screen
        {
            int width;
            int height;
            bool taken;
        };
        // In whole numbers, a screen is taken when 9 * width is above 16 * height and at most 32 *
        // height. For 1366x768 that is 12294 against 12288, so it is in, while 1365 gives 12285
        // and is out. For 3841x1080 it is 34569 against a limit of 34560, so it is out.
        const Screen screens[] = {
            {1920, 1080, false}, // exactly 16:9
            {1921, 1080, true},  // a pixel wider
            {1365, 768, false},  // a little narrower than 16:9
            {1366, 768, true},   // the laptop screen: 683:384, just wider than 16:9
            {3839, 1080, true},  // a pixel narrower than 32:9
            {3840, 1080, true},  // exactly 32:9
            {3841, 1080, false}, // a pixel wider
        };
        for (const Screen& s : screens)
        {
            // A screen that was taken leaves its own ratio in the sites, and a refused one after
            // it must find 16:9 in all five.
            for (std::size_t i = 0; i < 5; ++i)
                game.WriteSite(i, kSixteenByNine);
            EXPECT_EQ(Apply(s.width, s.height), s.taken) << Name(s.width, s.height);
            // The expected bytes come from the same float division, copied as they lie in memory,
            // so each screen must get its own exact ratio and not that of a near neighbour.
            const float ratio = static_cast<float>(s.width) / static_cast<float>(s.height);
            Bytes own;
            std::memcpy(own.data(), &ratio, sizeof ratio);
            ExpectAllSites(s.taken ? own : kSixteenByNine, Name(s.width, s.height));
            EXPECT_EQ(standin::CountCalls("VirtualProtect"), s.taken ? 10u : 0u) << Name(s.width, s.height);
        }
    }

    // The value is compared as text: "01" is not "1", and quotes keep the blank in " 1". The right
    // key in another section doesn't count either.
    TEST_F(AnyWideScreen, AWideScreenStaysUntouchedUnlessTheKeyIsExactlyOne)
    {
        // The case without a file must come first, since nothing here deletes the file that a
        // later round writes.
        const char* const files[] = {
            nullptr, // no INI file
            "[Settings]\r\nbDisableFOVChange=0\r\n",
            "[Settings]\r\nbAnyWideScreen=0\r\n",
            "[Settings]\r\nbAnyWideScreen=01\r\n",
            "[Settings]\r\nbAnyWideScreen=\" 1\"\r\n",
            "[Other]\r\nbAnyWideScreen=1\r\n",
        };
        for (const char* content : files)
        {
            const std::string what = content ? content : "no INI file";
            if (content)
                folder.WriteIni(content);
            EXPECT_FALSE(Apply(3840, 1080)) << what;
            ExpectAllSites(kSixteenByNine, what);
            EXPECT_EQ(standin::CountCalls("VirtualProtect"), 0u) << what;
            // The file check is made in each case, but the profile is read only when the file is
            // there.
            EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 1u) << what;
            EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), content ? 1u : 0u) << what;
        }
    }

    // The key is on and 32:9 is a shape it would accept, so the status error alone keeps the sites
    // unchanged. The profile must not be read after it.
    TEST_F(AnyWideScreen, AnUnreadableIniFileLeavesTheScreenAsWithoutTheKey)
    {
        folder.WriteIni(kKeyOn);
        standin::SetFileStatusError(std::error_code(EACCES, std::generic_category()));
        EXPECT_FALSE(Apply(3840, 1080));
        ExpectAllSites(kSixteenByNine, "unreadable INI");
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    // Runs each table row twice, without and then with the key, and compares the recorded calls by
    // name, argument and order. No file check may appear, so a row is settled before the INI file
    // matters.
    TEST_F(AnyWideScreen, TheFourRowsMakeTheSameCallsWithAndWithoutTheKey)
    {
        for (const SupportedResolution& row : kSupportedResolutions)
        {
            // Index 0 is the run without the key, 1 the run with it. The calls are copied out
            // because the next Apply clears the record.
            std::vector<std::vector<std::uintptr_t>> calls[2];
            std::vector<std::string> names[2];
            for (int withKey = 0; withKey < 2; ++withKey)
            {
                folder.WriteIni(withKey ? kKeyOn : "[Settings]\r\n");
                // Both runs must start from the same bytes, or the second would begin with what
                // the first wrote.
                for (std::size_t i = 0; i < 5; ++i)
                    game.WriteSite(i, kSixteenByNine);
                EXPECT_TRUE(Apply(row.width, row.height)) << Name(row.width, row.height);
                for (const auto& call : standin::Calls())
                {
                    names[withKey].push_back(call.name);
                    calls[withKey].push_back(call.args);
                }
            }
            EXPECT_EQ(names[0], names[1]) << Name(row.width, row.height);
            EXPECT_EQ(calls[0], calls[1]) << Name(row.width, row.height);
            EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 0u) << Name(row.width, row.height);
        }
    }
}

/*
 * Checks the validation done at plugin load, which compares five places in the game image with the
 * bytes of the 16:9 float and leaves their addresses in g_aspectConstantSites. A FakeGame supplies
 * the image, and tests spoil chosen sites with WriteSite before loading. A mismatch shows a
 * message and ends the process, so the spoiled images are loaded in a child process whose error
 * output is compared; one test makes the ending return and stays in this process. The byte
 * comparison underneath is also tested alone, on plain memory.
 */
#include "aspect/AspectConstantSites.h"
#include "game/GameBase.h"
#include "doubles/StandInControl.h"
#include "identity/FatalError.h"
#include "doubles/FakeGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

// RUNTIME-COPY: the site offsets and the 16/9 bytes of runtime 1.15.222, written again so that a slip in the plugin's
// own copy fails here.
namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using ::testing::ElementsAre;
    using ::testing::HasSubstr;

    // The order counts: it is the order of the addresses in the list, and a site's index here is
    // the number its error code carries.
    constexpr std::uint64_t kOffsets[] = {0x241D0E6, 0x24D7138, 0x24D745B, 0x24D75BF, 0x4E5AC6C};

    TEST(SiteValidation, AMatchingImageLoadsSilentlyWithTheFiveSitesInOrder)
    {
        FakeGame game;
        // The load must replace old entries, not add to them: exactly five may remain, not eight.
        g_aspectConstantSites = {1, 2, 3}; // left over from an earlier call
        EXPECT_TRUE(HandleOnPluginLoad());
        const std::uint64_t base = g_gameBase;
        EXPECT_THAT(g_aspectConstantSites, ElementsAre(base + kOffsets[0], base + kOffsets[1], base + kOffsets[2],
                                                       base + kOffsets[3], base + kOffsets[4]));
        EXPECT_EQ(standin::CountCalls("MessageBoxA"), 0u);
        EXPECT_EQ(standin::CountCalls("VirtualProtect"), 0u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(game.SiteBytes(i), Tessaryn::testing::kSixteenByNine) << "validation wrote site " << i;
    }

    // One spoiled image: the bytes to write at each site index, and the codes expected in the
    // message. The codes run together with no separator, so sites 0 and 3 give "0x00x3".
    struct Corruption
    {
        const char* name;
        std::vector<std::pair<std::size_t, std::array<std::uint8_t, 4>>> sites;
        const char* codes;
    };

    class SiteValidationDeathTest : public ::testing::TestWithParam<Corruption>
    {};

    // The message must name each failing site, not just the first, and must come out before the
    // process ends.
    TEST_P(SiteValidationDeathTest, ReportsEveryFailingSiteInOrder)
    {
        const Corruption& corruption = GetParam();
        const std::string text(FormatFatalErrorText("Tessaryn::HandleOnPluginLoad", 609,
                                                    std::string("couldn't install, error code: ") + corruption.codes)
                                   .view());
        // The game is built inside the statement, so the spoiled image exists in the child. Exit
        // code 7 means that the load returned instead of ending the process, which fails the test.
        EXPECT_EXIT(
            {
                FakeGame game;
                for (const auto& [index, bytes] : corruption.sites)
                    game.WriteSite(index, bytes);
                HandleOnPluginLoad();
                std::exit(7);
            },
            ::testing::ExitedWithCode(0), HasSubstr("[text]" + text + "[/text]\n[TerminateProcess exit=0]\n"));
    }

    // 16/9 is 0x3FE38E39, stored as 39 8E E3 3F. These are the same bytes reversed, the last one
    // changed, and the lowest one reduced by one. The last case is the neighbouring float, which a
    // comparison with a tolerance would let through.
    const std::array<std::uint8_t, 4> kBigEndian = {0x3F, 0xE3, 0x8E, 0x39};
    const std::array<std::uint8_t, 4> kLastByteOff = {0x39, 0x8E, 0xE3, 0x3E};
    const std::array<std::uint8_t, 4> kOneStepBelow = {0x38, 0x8E, 0xE3, 0x3F};
    const std::array<std::uint8_t, 4> kZero = {0, 0, 0, 0};

    INSTANTIATE_TEST_SUITE_P(Corruptions, SiteValidationDeathTest,
                             ::testing::Values(Corruption{"Sites0And3", {{0, kZero}, {3, kZero}}, "0x00x3"},
                                               Corruption{"AllFive",
                                                          {{0, kZero}, {1, kZero}, {2, kZero}, {3, kZero}, {4, kZero}},
                                                          "0x00x10x20x30x4"},
                                               Corruption{"BigEndianAtOddSite", {{2, kBigEndian}}, "0x2"},
                                               Corruption{"LastByteDiffers", {{4, kLastByteOff}}, "0x4"},
                                               Corruption{"OneFloatStepBelow", {{1, kOneStepBelow}}, "0x1"}),
                             [](const auto& param) { return std::string(param.param.name); });

    // Even if ending the process returns, the load must still report failure, after a single
    // message box. The captured error output is thrown away to keep the test log quiet.
    TEST(SiteValidation, ReturnsFalseIfEndingTheProcessReturns)
    {
        FakeGame game;
        game.WriteSite(3, kZero);
        standin::SetTerminateProcessReturns(true);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(HandleOnPluginLoad());
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(standin::CountCalls("MessageBoxA"), 1u);
    }

    TEST(BytesMatch, ComparesEveryByteInPlace)
    {
        std::vector<std::uint8_t> memory(256);
        // 7 is odd, so the 256 products modulo 256 are all different: index 37 holds 259 - 256 =
        // 3. A comparison that starts at the wrong offset therefore can't match by chance.
        for (std::size_t i = 0; i < memory.size(); ++i)
            memory[i] = static_cast<std::uint8_t>(i * 7);
        const auto at = [&](std::size_t offset) { return reinterpret_cast<std::uint64_t>(memory.data() + offset); };

        std::vector<std::uint8_t> expected(memory.begin() + 1, memory.begin() + 256);
        EXPECT_TRUE(BytesMatch(expected, at(1))); // 255 bytes from an odd address
        expected.back() ^= 1;
        EXPECT_FALSE(BytesMatch(expected, at(1))); // only the 255th differs

        // A null address and an empty pattern both count as no match; the empty one must not pass
        // merely because there is nothing to compare.
        EXPECT_FALSE(BytesMatch(GameAddressTable::AspectConstantBytes, 0));
        EXPECT_FALSE(BytesMatch({}, at(0)));
    }
}

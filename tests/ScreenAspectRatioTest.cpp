#include "aspect/AspectConstantSites.h"
#include "aspect/ScreenAspectRatio.h"
#include "doubles/StandInControl.h"
#include "doubles/FakeGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using Tessaryn::testing::kSixteenByNine;
    using Bytes = std::array<std::uint8_t, 4>;

    // A loaded plugin over a matching image, call log cleared.
    class AspectPatch : public ::testing::Test
    {
    protected:
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // plugin that did not load. The log is cleared after loading so that later counts cover
        // ApplyScreenAspectRatio alone.
        void SetUp() override
        {
            ASSERT_TRUE(HandleOnPluginLoad());
            standin::ClearCalls();
        }

        // Filters the call log down to the protection changes and keeps their order, which the
        // tests rely on to pair each opening change with its restore.
        std::vector<standin::Call> Protections() const
        {
            std::vector<standin::Call> result;
            for (const auto& call : standin::Calls())
                if (call.name == "VirtualProtect")
                    result.push_back(call);
            return result;
        }

        FakeGame game;
    };

    struct Resolution
    {
        int width;
        int height;
        // Width divided by height as a 32-bit float, lowest byte first: 2560/1080 is 2.370370, or
        // 0x4017B426, stored as 26 B4 17 40.
        Bytes bytes;
    };

    class SupportedResolutions : public AspectPatch, public ::testing::WithParamInterface<Resolution>
    {};

    TEST_P(SupportedResolutions, WriteTheRowsBytesIntoEverySiteBetweenTwoProtectionChanges)
    {
        const Resolution& r = GetParam();
        standin::SetScreenSize(r.width, r.height);
        EXPECT_TRUE(ApplyScreenAspectRatio());

        const auto protections = Protections();
        // Five sites with two changes each. An assertion rather than an expectation, because the
        // loop below indexes up to entry 9.
        ASSERT_EQ(protections.size(), 10u);
        for (std::size_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ(game.SiteBytes(i), r.bytes) << "site " << i;
            EXPECT_EQ(standin::PageProtection(FakeGame::SiteAddress(i)), os::kPageReadOnly) << "site " << i;
            // Site i owns entries 2i and 2i+1, so site 3 has 6 and 7. This holds only if each site
            // is closed again before the next one is opened.
            const auto& open = protections[2 * i];
            const auto& close = protections[2 * i + 1];
            EXPECT_EQ(open.args,
                      (std::vector<std::uintptr_t>{FakeGame::SiteAddress(i), 200, os::kPageExecuteReadWrite}));
            EXPECT_EQ(close.args, (std::vector<std::uintptr_t>{FakeGame::SiteAddress(i), 200, os::kPageReadOnly}));
        }
        // One query for the width and one for the height: the screen is measured once, not once
        // per site.
        EXPECT_EQ(standin::CountCalls("GetSystemMetrics"), 2u);
    }

    INSTANTIATE_TEST_SUITE_P(Rows, SupportedResolutions,
                             ::testing::Values(Resolution{2560, 1080, {0x26, 0xB4, 0x17, 0x40}},
                                               Resolution{3440, 1440, {0x8E, 0xE3, 0x18, 0x40}},
                                               Resolution{3840, 1600, {0x9A, 0x99, 0x19, 0x40}},
                                               Resolution{5120, 1440, {0x39, 0x8E, 0x63, 0x40}}),
                             [](const auto& param) {
                                 return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                             });

    TEST_F(AspectPatch, LeavesEverythingAloneOnAnyOtherScreen)
    {
        struct Screen
        {
            int width;
            int height;
            // A width of zero or less ends the work before the height is asked for, hence 1 in
            // those rows and 2 in the others, even where the height is the bad value.
            std::size_t metricsQueries;
        };
        const Screen screens[] = {
            {1920, 1080, 2}, {2560, 1440, 2}, {1080, 2560, 2},  {1440, 3440, 2}, {2560, 1081, 2},
            {0, 1080, 1},    {-1, 1080, 1},   {2560, -1080, 2}, {2560, 0, 2},
        };
        for (const Screen& s : screens)
        {
            // The counts below are per screen, so the calls of the row before must go first.
            standin::ClearCalls();
            standin::SetScreenSize(s.width, s.height);
            EXPECT_FALSE(ApplyScreenAspectRatio()) << s.width << "x" << s.height;
            EXPECT_EQ(standin::CountCalls("GetSystemMetrics"), s.metricsQueries) << s.width << "x" << s.height;
            EXPECT_EQ(standin::CountCalls("VirtualProtect"), 0u) << s.width << "x" << s.height;
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(game.SiteBytes(i), kSixteenByNine);
        }
    }

    TEST_F(AspectPatch, AnEmptySiteListIsSuccessWithoutAProtectionChange)
    {
        g_aspectConstantSites.clear();
        EXPECT_TRUE(ApplyScreenAspectRatio());
        EXPECT_EQ(standin::CountCalls("VirtualProtect"), 0u);
    }

    TEST_F(AspectPatch, AZeroAddressFailsItsSiteOnly)
    {
        g_aspectConstantSites[1] = 0;
        EXPECT_FALSE(ApplyScreenAspectRatio());
        // Four sites with two changes each: the zero address is never passed to VirtualProtect,
        // yet the result as a whole is still a failure.
        EXPECT_EQ(Protections().size(), 8u);
        for (std::size_t i : {0u, 2u, 3u, 4u})
            EXPECT_EQ(game.SiteBytes(i), (Bytes{0x26, 0xB4, 0x17, 0x40})) << "site " << i;
        EXPECT_EQ(game.SiteBytes(1), kSixteenByNine);
    }

    TEST_F(AspectPatch, AFailedFirstChangeLeavesThatSiteUntouchedAndGoesOn)
    {
        const std::uintptr_t second = FakeGame::SiteAddress(1);
        // Matches on address and protection together, so only the opening change of site 1 fails
        // and the other four sites behave as usual.
        standin::SetVirtualProtectFailure([&](std::uintptr_t address, os::DWORD protection) {
            return address == second && protection == os::kPageExecuteReadWrite;
        });
        EXPECT_FALSE(ApplyScreenAspectRatio());

        EXPECT_EQ(game.SiteBytes(1), kSixteenByNine);
        // Each comparison adds 0 or 1. The failed attempt is in the log as well, so 1 means that
        // it was tried and nothing followed it.
        std::size_t changesOfSecond = 0;
        for (const auto& call : Protections())
            changesOfSecond += call.args[0] == second;
        EXPECT_EQ(changesOfSecond, 1u) << "no restore after a failed change";
        for (std::size_t i : {0u, 2u, 3u, 4u})
            EXPECT_EQ(game.SiteBytes(i), (Bytes{0x26, 0xB4, 0x17, 0x40})) << "site " << i;
    }

    TEST_F(AspectPatch, AFailedRestoreKeepsTheBytesAndFails)
    {
        const std::uintptr_t last = FakeGame::SiteAddress(4);
        // Only a restore asks for read-only, so the opening change of the same site still succeeds
        // and its bytes get written before the failure.
        standin::SetVirtualProtectFailure([&](std::uintptr_t address, os::DWORD protection) {
            return address == last && protection == os::kPageReadOnly;
        });
        EXPECT_FALSE(ApplyScreenAspectRatio());
        EXPECT_EQ(game.SiteBytes(4), (Bytes{0x26, 0xB4, 0x17, 0x40}));
        EXPECT_EQ(standin::PageProtection(last), os::DWORD{os::kPageExecuteReadWrite});
        EXPECT_EQ(Protections().size(), 10u) << "one restore attempt only";
    }

    TEST_F(AspectPatch, PutsBackWhateverProtectionItFound)
    {
        // The other tests find their sites read-only, so a restore with that value fixed in the
        // code would pass them. Starting from another protection shows that the old value is
        // really carried over.
        os::DWORD old = 0;
        ASSERT_TRUE(
            os::VirtualProtect(reinterpret_cast<void*>(FakeGame::SiteAddress(0)), 4, os::kPageExecuteRead, &old));
        EXPECT_TRUE(ApplyScreenAspectRatio());
        EXPECT_EQ(standin::PageProtection(FakeGame::SiteAddress(0)), os::DWORD{os::kPageExecuteRead});
    }

    TEST_F(AspectPatch, RepeatedCallsMakeTheSameWritesAndFollowTheScreen)
    {
        EXPECT_TRUE(ApplyScreenAspectRatio());
        // A copy of the log, since auto drops any reference; clearing the log on the next line
        // leaves it intact.
        const auto first = standin::Calls();
        standin::ClearCalls();
        EXPECT_TRUE(ApplyScreenAspectRatio());
        const auto second = standin::Calls();
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ(first[i].args, second[i].args);

        standin::SetScreenSize(5120, 1440);
        EXPECT_TRUE(ApplyScreenAspectRatio());
        EXPECT_EQ(game.SiteBytes(0), (Bytes{0x39, 0x8E, 0x63, 0x40}));
        standin::SetScreenSize(1920, 1080);
        // A screen without a table row writes nothing at all, so the sites keep 5120x1440's ratio
        // and do not go back to 16/9.
        EXPECT_FALSE(ApplyScreenAspectRatio());
        EXPECT_EQ(game.SiteBytes(0), (Bytes{0x39, 0x8E, 0x63, 0x40})) << "the last ratio stays";
    }
}

namespace
{
    using namespace Tessaryn;

    // The one decision the plugin and the checker share: what a screen is,
    // and whether its sites get a ratio with and without bAnyWideScreen=1.
    struct ScreenCase
    {
        int width;
        int height;
        ScreenKind kind;
        // The float's bits as one number: 0x4018E38E here is the byte row 8E E3 18 40 above. Kinds
        // that never get a ratio must report 0.
        std::uint32_t ratioBits;
        bool writesWithoutKey;
        bool writesWithKey;
    };

    TEST(ClassifyScreen, EachKindOfScreenAndWhatItsSitesGet)
    {
        const ScreenCase cases[] = {
            {3440, 1440, ScreenKind::InTable, 0x4018E38E, true, true},
            {5120, 1440, ScreenKind::InTable, 0x40638E39, true, true},
            {3840, 1080, ScreenKind::Wide, 0x40638E39, false, true},            // 32:9 exactly, not in the table
            {1921, 1080, ScreenKind::Wide, RatioBits(1921, 1080), false, true}, // one pixel past 16:9
            {2560, 1081, ScreenKind::Wide, RatioBits(2560, 1081), false, true}, // a row's neighbour
            {1920, 1080, ScreenKind::SixteenByNineOrNarrower, 0, false, false},
            {1440, 3440, ScreenKind::SixteenByNineOrNarrower, 0, false, false}, // portrait
            {3841, 1080, ScreenKind::WiderThanThirtyTwoByNine, 0, false, false},
            {0, 1080, ScreenKind::Unusable, 0, false, false},
            {2560, -1, ScreenKind::Unusable, 0, false, false},
        };
        for (const ScreenCase& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
            const ScreenClass screen = ClassifyScreen(c.width, c.height);
            EXPECT_EQ(screen.kind, c.kind);
            // Where a row takes its bits from RatioBits, this shows only that both functions
            // agree; the rows with written-out numbers pin the value itself.
            EXPECT_EQ(screen.ratioBits, c.ratioBits);
            EXPECT_EQ(WritesRatio(screen, false), c.writesWithoutKey);
            EXPECT_EQ(WritesRatio(screen, true), c.writesWithKey);
        }
    }
}

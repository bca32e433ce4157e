#include "aspect/AspectConstantSites.h"
#include "doubles/StandInControl.h"
#include "plugin/PluginEntry.h"

#include <gtest/gtest.h>

namespace
{
    // The one owner of what outlives a test: the stand-ins' settings and call
    // log, and the plugin's own globals. Every test starts from, and leaves,
    // a fresh state; fixtures set up only what they need on top of it.
    class FreshStateForEachTest : public ::testing::EmptyTestEventListener
    {
        void OnTestStart(const ::testing::TestInfo&) override { Reset(); }
        void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }

        static void Reset()
        {
            Tessaryn::standin::Reset();
            Tessaryn::g_pluginHandle = 0;
            Tessaryn::g_aspectConstantSites.clear();
        }
    };
}

int main(int argc, char** argv)
{
    // The fatal paths end the process for real; run each in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachTest);
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The fatal paths end the process for real; run each in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The fixed list keeps to its capacity: the value that would go past it is
// refused and nothing after its end is written.

#include "fixed/FixedList.h"

#include <gtest/gtest.h>

namespace
{
    using Tessaryn::FixedList;

    // Two lists side by side in one block: the second holds a guard value
    // that a write past the first's end would overwrite.
    struct Guarded
    {
        FixedList<int, 2> list;
        FixedList<int, 1> guard{7};
    };

    TEST(FixedList, TakesValuesUpToItsCapacityAndRefusesTheNext)
    {
        Guarded guarded;
        EXPECT_TRUE(guarded.list.push_back(1));
        EXPECT_TRUE(guarded.list.push_back(2));
        EXPECT_FALSE(guarded.list.push_back(3)) << "a value past the capacity is refused";
        EXPECT_FALSE(guarded.list.push_back(4));
        ASSERT_EQ(guarded.list.size(), 2u);
        EXPECT_EQ(guarded.list[0], 1);
        EXPECT_EQ(guarded.list[1], 2);
        EXPECT_EQ(guarded.guard[0], 7) << "nothing is written past the end";
        EXPECT_EQ(guarded.guard.size(), 1u);
    }

    TEST(FixedList, AListBuiltFromMoreValuesThanItHoldsKeepsTheFirst)
    {
        const FixedList<int, 3> list{5, 6, 7, 8, 9};
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[2], 7);
        FixedList<int, 0> none;
        EXPECT_FALSE(none.push_back(1));
        EXPECT_TRUE(none.empty());
    }
}

// Every game offset, pinned to the number the runtime has. The fake game
// reads the same table the plugin does, so a typo there would otherwise be
// mirrored instead of caught.

#include "game/GameAddressTable.h"

#include <gtest/gtest.h>

// RUNTIME-COPY: every offset of runtime 1.15.222, as literal numbers, written again so that a slip in the plugin's own
// copy fails here.
namespace Tessaryn
{
    namespace
    {
        TEST(GameAddressTable, EveryOffsetIsTheRuntimesOwn)
        {
            namespace T = GameAddressTable;
            struct Row
            {
                const char* name;
                std::uintptr_t actual;
                std::uintptr_t expected;
            };
            const Row rows[] = {
                {"SettingCollectionSlot", T::SettingCollectionSlot, 0x60C1D58},
                {"LookupSetting", T::LookupSetting, 0x677F70},
                {"CreateEngineString", T::CreateEngineString, 0x28529E0},
                {"LookupSettingByEngineString", T::LookupSettingByEngineString, 0x205D730},
                {"ReleaseEngineString", T::ReleaseEngineString, 0x2851D90},
                {"QuerySettingType", T::QuerySettingType, 0x2854700},
                {"GetSaveLoadEventSource", T::GetSaveLoadEventSource, 0x12D7790},
                {"RegisterSaveLoadEventSink", T::RegisterSaveLoadEventSink, 0x224F150},
            };
            for (const Row& row : rows)
                EXPECT_EQ(row.actual, row.expected) << row.name;
        }
    }
}

#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessaryn
{
    // The game's pointer-sized string handle; we fill it and hand it back,
    // never read it.
    struct EngineString
    {
        void* handle = nullptr;
    };
    static_assert(sizeof(EngineString) == sizeof(void*));

    // A game setting. We only ever write its float value.
    struct GameSetting
    {
        std::byte header[8];
        float value;
    };
    static_assert(offsetof(GameSetting, value) == 8);

    // The one setting type whose value is a float we may write.
    inline constexpr std::int32_t kFloatSettingType = 3;
}

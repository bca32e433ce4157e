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

    // Signatures of the game functions we call.
    using LookupSettingFn = GameSetting* (*)(void* collection, const char* name);
    using CreateEngineStringFn = void* (*)(EngineString* string, const char* text, std::int32_t flags);
    using LookupSettingByEngineStringFn = GameSetting* (*)(EngineString* name);
    using ReleaseEngineStringFn = void (*)(EngineString* string);
    using QuerySettingTypeFn = std::int32_t (*)(const char* name);
    using GetSaveLoadEventSourceFn = void* (*)();
    using RegisterSaveLoadEventSinkFn = void (*)(void* source, void* sink);
}

#pragma once

// The one game runtime this build is for, as the host packs it and as
// players read it. Its numbers come from CMakeLists.txt.

#include "PluginInfo.h"
#include "fixed/FixedText.h"

#include <cstdint>

namespace Tessaryn
{
    struct GameRuntime
    {
        std::uint32_t major;
        std::uint32_t minor;
        std::uint32_t build;
        std::uint32_t subBuild;
    };

    inline constexpr GameRuntime kGameRuntime = {TESSARYN_GAME_RUNTIME_MAJOR, TESSARYN_GAME_RUNTIME_MINOR,
                                                 TESSARYN_GAME_RUNTIME_BUILD, TESSARYN_GAME_RUNTIME_SUB};

    // major << 24 | minor << 16 | build << 4 | sub-build.
    constexpr std::uint32_t PackGameRuntime(const GameRuntime& runtime)
    {
        return runtime.major << 24 | runtime.minor << 16 | runtime.build << 4 | runtime.subBuild;
    }
    inline constexpr std::uint32_t kPackedGameRuntime = PackGameRuntime(kGameRuntime);
    static_assert(PackGameRuntime({1, 15, 222, 0}) == 0x010F0DE0);

    // "1.15.222", as players and the game's own file version read it; from
    // the same numbers as the packed word.
    constexpr FixedText<32> GameRuntimeText(const GameRuntime& runtime = kGameRuntime) noexcept
    {
        FixedText<32> text;
        text.AppendDecimal(runtime.major)
            .Append(".")
            .AppendDecimal(runtime.minor)
            .Append(".")
            .AppendDecimal(runtime.build);
        return text;
    }
}

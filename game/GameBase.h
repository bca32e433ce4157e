#pragma once

#include <cstdint>

namespace Tessaryn
{
    // Base of the game's main module. Taken when the library is initialised
    // and again, checked, when the host loads the plugin.
    extern std::uintptr_t g_gameBase;

    inline std::uintptr_t GameAddress(std::uintptr_t offset) noexcept
    {
        return g_gameBase + offset;
    }

    template <class Function>
    Function GameFunction(std::uintptr_t offset) noexcept
    {
        return reinterpret_cast<Function>(GameAddress(offset));
    }
}

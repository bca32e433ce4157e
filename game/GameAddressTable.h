#pragma once

// Every place in Starfield.exe, runtime 1.15.222, that the plugin touches, as
// an offset from the main module's base. They hold for that runtime alone: a
// game update moves them, which the load-time site check catches.

#include <array>
#include <cstdint>

namespace Tessaryn::GameAddressTable
{
    // Five 32-bit floats holding 16/9 that the menus lay themselves out with.
    inline constexpr std::array<std::uintptr_t, 5> AspectConstantSiteOffsets = {
        0x241D0E6, 0x24D7138, 0x24D745B, 0x24D75BF, 0x4E5AC6C,
    };
    // What each of them holds: the float 16/9 (bits 0x3FE38E39), lowest byte first.
    inline constexpr std::array<std::uint8_t, 4> AspectConstantBytes = {0x39, 0x8E, 0xE3, 0x3F};

    // Pointer-sized variable holding the game's setting collection.
    inline constexpr std::uintptr_t SettingCollectionSlot = 0x60C1D58;

    inline constexpr std::uintptr_t LookupSetting = 0x677F70;
    inline constexpr std::uintptr_t CreateEngineString = 0x28529E0;
    inline constexpr std::uintptr_t LookupSettingByEngineString = 0x205D730;
    inline constexpr std::uintptr_t ReleaseEngineString = 0x2851D90;
    inline constexpr std::uintptr_t QuerySettingType = 0x2854700;
    inline constexpr std::uintptr_t GetSaveLoadEventSource = 0x12D7790;
    inline constexpr std::uintptr_t RegisterSaveLoadEventSink = 0x224F150;
}

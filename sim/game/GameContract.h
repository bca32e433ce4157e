#pragma once

// What the game and the host promise a plugin, written down again for the
// simulator on its own: it includes nothing of the plugin's, so a mistake in
// the plugin's copy shows up as a failed run instead of being mirrored.

#include <array>
#include <cstddef>
#include <cstdint>

// RUNTIME-COPY: the site offsets, 16/9 bytes and game offsets of runtime 1.15.222, and the plugin's record texts,
// written again so that a slip in the plugin's own copy fails here.
namespace sim
{
    // Starfield.exe 1.15.222: offsets from the main module's base.
    inline constexpr std::array<std::uintptr_t, 5> kAspectSiteOffsets = {
        0x241D0E6, 0x24D7138, 0x24D745B, 0x24D75BF, 0x4E5AC6C,
    };
    inline constexpr std::uintptr_t kSettingCollectionSlotOffset = 0x60C1D58;
    // Where the game keeps its data handler once its data has loaded: the
    // pointer messages 2 and 3 carry.
    inline constexpr std::uintptr_t kDataHandlerSlotOffset = 0x5EBB678;
    inline constexpr std::uintptr_t kLookupSettingOffset = 0x677F70;
    inline constexpr std::uintptr_t kCreateEngineStringOffset = 0x28529E0;
    inline constexpr std::uintptr_t kLookupSettingByEngineStringOffset = 0x205D730;
    inline constexpr std::uintptr_t kReleaseEngineStringOffset = 0x2851D90;
    inline constexpr std::uintptr_t kQuerySettingTypeOffset = 0x2854700;
    inline constexpr std::uintptr_t kGetSaveLoadEventSourceOffset = 0x12D7790;
    inline constexpr std::uintptr_t kRegisterSaveLoadEventSinkOffset = 0x224F150;

    // The float 16/9 as the game stores it.
    inline constexpr std::array<std::uint8_t, 4> kSixteenByNineBytes = {0x39, 0x8E, 0xE3, 0x3F};

    struct ScreenRatio
    {
        int width;
        int height;
        std::array<std::uint8_t, 4> bytes;
    };
    inline constexpr std::array<ScreenRatio, 4> kUltrawideRatios = {{
        {2560, 1080, {0x26, 0xB4, 0x17, 0x40}},
        {3440, 1440, {0x8E, 0xE3, 0x18, 0x40}},
        {3840, 1600, {0x9A, 0x99, 0x19, 0x40}},
        {5120, 1440, {0x39, 0x8E, 0x63, 0x40}},
    }};

    // A setting's float lives 8 bytes in; type 3 is a float setting.
    inline constexpr std::size_t kSettingValueOffset = 8;
    inline constexpr std::int32_t kFloatSettingType = 3;

    // Where players install it; the host's own records are in HostRecords.h.
    inline constexpr const char* kPluginFile = "Tessaryn.dll";
    inline constexpr const char* kPluginPath = "Data\\SFSE\\Plugins\\Tessaryn.dll";

    // The plugin's INI file, relative to the game's folder, and the keys
    // the simulator judges by.
    inline constexpr const char* kIniPath = "Data\\SFSE\\Plugins\\Tessaryn.ini";
    inline constexpr const char* kIniSection = "Settings";
    inline constexpr const char* kAnyWideScreenKey = "bAnyWideScreen";

    // The menus whose events make the plugin write the screen's ratio.
    inline constexpr std::array<const char*, 2> kRatioMenus = {"MainMenu", "PauseMenu"};

    // bAnyWideScreen=1 lets in any screen wider than 16:9 and at most 32:9,
    // in whole pixels.
    constexpr bool IsWideScreen(int width, int height)
    {
        const long long w = width, h = height;
        return w * 9 > h * 16 && w * 9 <= h * 32;
    }

    // What the plugin's record and fatal report must say.
    inline constexpr const char* kPluginName = "Tessaryn - SFSE Plugin by Dovrenhal";
    inline constexpr const char* kPluginAuthor = "Dovrenhal";
    inline constexpr std::uint32_t kPluginVersionWord = 0x03000000;
}

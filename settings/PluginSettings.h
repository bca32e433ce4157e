#pragma once

// The plugin's one INI file and its keys, named once for every reader: the
// camera overrides, the aspect-ratio patch and the pre-flight checker.

#include "fixed/FixedText.h"
#include "settings/PluginIni.h"

#include <span>
#include <string_view>

namespace Tessaryn
{
    // .\Data\SFSE\Plugins\Tessaryn.ini, section [Settings].
    inline constexpr char kSettingsFileBaseName[] = "Tessaryn";
    inline constexpr char kSettingsSection[] = "Settings";

    // "1" turns the camera field-of-view change off.
    inline constexpr char kDisableFOVChangeKey[] = "bDisableFOVChange";
    // "1" lets the aspect-ratio patch take any screen wider than 16:9 and at
    // most 32:9, beside the four it knows by size.
    inline constexpr char kAnyWideScreenKey[] = "bAnyWideScreen";

    // The file's own name, as players see it in the plugin folder.
    inline constexpr auto kSettingsFileName = [] {
        FixedText<sizeof kSettingsFileBaseName + sizeof kIniExtension> name(kSettingsFileBaseName);
        name.Append(kIniExtension);
        return name;
    }();

    // The path the plugin reads, relative to the game's folder.
    inline constexpr auto kSettingsFilePath = [] {
        FixedText<kIniPathBufferSize - 1> path(kDefaultIniDirectory);
        path.Append(kSettingsFileName.view());
        return path;
    }();
    static_assert(!kSettingsFilePath.Truncated());

    // A switch is on only when the profile reader gives exactly "1": not
    // "01", "true", or a 1 with anything after it.
    inline bool IsSwitchOn(std::string_view value) noexcept
    {
        return value == "1";
    }

    // One key of [Settings], read as ReadPluginIniValue reads it.
    inline IniValueRead ReadSetting(const char* key, std::span<char> value) noexcept
    {
        return ReadPluginIniValue(kSettingsFileBaseName, kSettingsSection, key, "", value);
    }

    enum class SwitchState
    {
        Off,
        On,
        Unreadable, // the file is there, or may be, but cannot be read
    };

    // One switch of [Settings].
    inline SwitchState ReadSwitch(const char* key) noexcept
    {
        // Room for "1" and its terminator: a longer value is no switch that is on.
        char value[2];
        const IniValueRead read = ReadSetting(key, value);
        if (read.Failed())
            return SwitchState::Unreadable;
        return read.length < sizeof value && IsSwitchOn(std::string_view(value, read.length)) ? SwitchState::On
                                                                                              : SwitchState::Off;
    }
}

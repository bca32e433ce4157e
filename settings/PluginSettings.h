#pragma once

// The plugin's one INI file and its keys, named once for every reader: the
// camera overrides, the aspect-ratio patch and the pre-flight checker.

#include "settings/PluginIni.h"

#include <string>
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
    inline std::string SettingsFileName()
    {
        return std::string(kSettingsFileBaseName) + kIniExtension;
    }

    // The path the plugin reads, relative to the game's folder.
    inline std::string SettingsFilePath()
    {
        return kDefaultIniDirectory + SettingsFileName();
    }

    // A switch is on only when the profile reader gives exactly "1": not
    // "01", "true", or a 1 with anything after it.
    inline bool IsSwitchOn(std::string_view value) noexcept
    {
        return value == "1";
    }

    // One key of [Settings], read as ReadPluginIniValue reads it; throws as
    // it does.
    inline std::string ReadSetting(const char* key)
    {
        return ReadPluginIniValue(kSettingsFileBaseName, kSettingsSection, key, "");
    }
}

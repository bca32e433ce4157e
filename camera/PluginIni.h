#pragma once

#include <string>

namespace Tessaryn
{
    // Where the plugin's INI file lives, relative to the game's folder.
    inline constexpr char kDefaultIniDirectory[] = ".\\Data\\SFSE\\Plugins\\";
    inline constexpr char kIniExtension[] = ".ini";

    // Whether the entry at `path` is there (a folder counts). Throws
    // std::filesystem::filesystem_error ("exists", the path, the code) when
    // the status query fails for any reason but "nothing there".
    bool PluginIniFileExists(const std::string& path);

    // One value from `directory` + `fileBaseName` + ".ini" (the default folder
    // when `directory` is empty), exactly as the profile reader gives it.
    // Empty for an empty name, section or key, a missing file, section or key,
    // or a path too long for the reader. Throws as PluginIniFileExists does.
    std::string ReadPluginIniValue(const std::string& fileBaseName, const std::string& section,
                                   const std::string& key, const std::string& directory);
}

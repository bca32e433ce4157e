#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <system_error>

namespace Tessaryn
{
    // The game's plugin folder, relative to the game's folder: the DLL and
    // its INI file live there.
    inline constexpr char kPluginFolder[] = "Data\\SFSE\\Plugins\\";

    // Where the reader looks by default: the plugin folder, relative to the
    // current folder (".\\" so that the profile reader does not take it for
    // a name in the Windows folder).
    inline constexpr auto kDefaultIniDirectoryText = [] {
        std::array<char, sizeof kPluginFolder + 2> text{'.', '\\'};
        for (std::size_t i = 0; i < sizeof kPluginFolder; ++i)
            text[i + 2] = kPluginFolder[i];
        return text;
    }();
    inline constexpr const char* kDefaultIniDirectory = kDefaultIniDirectoryText.data();
    inline constexpr char kIniExtension[] = ".ini";

    // The path buffer handed to the profile reader, terminating zero
    // included: a path holds at most 254 characters.
    inline constexpr std::size_t kIniPathBufferSize = 255;

    // The status query of an INI path failed for a reason other than
    // "nothing there": the operation "exists", the path and the system's code.
    class PluginIniStatusError : public std::system_error
    {
    public:
        PluginIniStatusError(const std::string& path, std::error_code code)
            : std::system_error(code, "exists: " + path), path_(path)
        {}
        static constexpr const char* operation() noexcept { return "exists"; }
        const std::string& path() const noexcept { return path_; }

    private:
        std::string path_;
    };

    // Whether the entry at `path` is there (a folder counts). Throws
    // PluginIniStatusError when the status query fails for any reason but
    // "nothing there".
    bool PluginIniFileExists(const std::string& path);

    // One value from `directory` + `fileBaseName` + ".ini" (the default folder
    // when `directory` is empty), exactly as the profile reader gives it.
    // Empty for an empty name, section or key, a missing file, section or key,
    // or a path too long for the reader. Throws as PluginIniFileExists does.
    std::string ReadPluginIniValue(const std::string& fileBaseName, const std::string& section, const std::string& key,
                                   const std::string& directory);
}

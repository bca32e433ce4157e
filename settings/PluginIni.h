#pragma once

#include "os/FileStatus.h"

#include <array>
#include <cstddef>
#include <span>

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
    // The value buffer the profile reader writes into, terminating zero
    // included: a value comes back with at most 9,999 characters.
    inline constexpr std::size_t kIniValueBufferSize = 10000;

    // What the status query found at a path.
    struct IniFileStatus
    {
        bool present = false;     // something is there (a folder counts)
        os::StatusCode error = 0; // the system's code when the query failed for any reason but "nothing there"
    };

    // Whether the entry at `path` is there, or the query's error.
    IniFileStatus PluginIniFileExists(const char* path) noexcept;

    // How one read went. An empty name, section or key, a missing file,
    // section or key, or a path too long for the reader all read as an
    // empty value, not as a failure.
    struct IniValueRead
    {
        os::StatusCode error = 0; // the status query failed for any reason but "nothing there"
        bool noMemory = false;    // the value buffer could not be taken
        std::size_t length = 0;   // the whole value's length, however much of it `value` holds

        bool Failed() const noexcept { return error != 0 || noMemory; }
    };

    // One value from `directory` + `fileBaseName` + ".ini" (the default
    // folder when `directory` is empty), exactly as the profile reader gives
    // it, copied into `value` as far as it fits and always terminated (when
    // `value` has room for the terminator at all).
    IniValueRead ReadPluginIniValue(const char* fileBaseName, const char* section, const char* key,
                                    const char* directory, std::span<char> value) noexcept;
}

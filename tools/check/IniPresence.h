#pragma once

// What the INI file's status query came to, as the checker's answer shows
// it: whether anything is there to read, and why not when the query failed.
// A failed query is never "none there": the plugin then reads nothing and
// writes no camera setting, which the player must be told.

#include "settings/PluginIni.h"

#include <string>

namespace Tessaryn::check
{
    struct IniPresence
    {
        bool present = false;
        std::string problem; // why it cannot be read; empty when it can
    };

    // A query or read of the file that failed with the system's `code`.
    inline std::string CannotTellText(int code)
    {
        return "Windows cannot tell whether it is there (error " + std::to_string(code) + ")";
    }

    inline IniPresence DescribeIniStatus(const IniFileStatus& file)
    {
        if (file.error != 0)
            return {true, CannotTellText(file.error)};
        return {file.present, {}};
    }
}

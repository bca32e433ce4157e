#pragma once

// What a player's INI file says that the plugin never reads: keys in another
// section, before any section, in a second [Settings], or with a name the
// plugin does not know.

#include <string>
#include <vector>

namespace Tessaryn::check
{
    // One line each, in the file's order; none for a file the plugin reads
    // as it was meant. `text` is the file's bytes.
    std::vector<std::string> IniFileProblems(const std::string& text);

    // Each key of the plugin whose value, as the profile reader hands it over
    // (blanks around it trimmed, one pair of quotes taken off), is neither 0,
    // 1 nor empty: "bDisableFOVChange holds "1 ; off", ...", in a player's
    // words, with what the plugin then does.
    std::vector<std::string> IniValueSurprises(const std::string& text);
}

#pragma once

// The simulator as the judge of a plugin: what the plugin should do on this
// screen with this INI file, worked out from the contract on the
// simulator's side, set against what it did. Each menu event also gets one
// plain line at the head of the report (a `summary:` line).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace sim
{
    struct ScreenVerdict
    {
        int width = 0;
        int height = 0;
        bool writes = false;                 // a menu event of MainMenu or PauseMenu writes the sites
        std::array<std::uint8_t, 4> bytes{}; // what it writes, or 16/9 where it writes nothing
        bool fromTable = false;              // one of the four rows, not bAnyWideScreen's
    };
    // What the plugin would write on the primary screen now, with the INI
    // file as it stands (bAnyWideScreen included).
    ScreenVerdict JudgeScreen();

    // Sends one menu event through `send` and judges it: on a menu and
    // screen the plugin changes, each of the five sites written, each write
    // between a protection change and its restore (ten changes); on any
    // other, not one protection change and not one byte written.
    void JudgeMenuEvent(const std::string& menu, const std::function<void()>& send);
}

#pragma once

// The plugin's calls into Windows, seen from the game's side: the plugin's
// own import table is pointed at the simulator's functions, which report
// each call in order (every argument that matters) and then make it. A rule
// is about what the plugin does, not which call it does it with: every call
// by which a plugin can ask whether a path exists is a status query, every
// form of the message box is a box, either protection call is a protection
// change.

#include <windows.h>

#include <cstddef>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sim
{
    // Points the plugin's imports of the calls below at the simulator.
    void HookPluginImports(HMODULE plugin);
    // Any other plugin: only its ways of ending the process, so that the
    // run's report, and the host's log as ExitProcess flushes it, are never lost.
    void HookOtherPluginImports(HMODULE plugin);

    // The plugin's own GetModuleHandle(null) answers null from now on, as
    // Windows never does: the fatal path of a broken installation.
    void SetModuleHandleNull(bool null);

    // After the run's summary the report is closed: what the plugin's
    // runtime does while the process exits is not reported.
    void StopReportingCalls();

    struct BoxShown
    {
        HWND owner;
        std::string caption;
        std::string text;
        UINT style;
        // What the plugin had done by then: its protection changes, and the
        // sites' bytes (site after site) as the box showed.
        std::size_t protectionChangesBefore = 0;
        std::vector<std::array<std::uint8_t, 4>> sitesBefore;
    };
    // Every message box the plugin showed, in order.
    const std::vector<BoxShown>& BoxesShown();

    // What the plugin has asked of Windows so far, counted by what it does.
    struct PluginCallCounts
    {
        std::size_t protectionChanges = 0;
        std::size_t statusQueries = 0;
        std::size_t profileReads = 0;
    };
    PluginCallCounts CallCounts();
}

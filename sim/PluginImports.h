#pragma once

// The plugin's calls into Windows, seen from the game's side: the plugin's
// own import table is pointed at the simulator's functions, which report
// each call in order (every argument that matters) and then make it.

#include <windows.h>

#include <string>
#include <vector>

namespace sim
{
    // Points the plugin's imports of the calls below at the simulator.
    void HookPluginImports(HMODULE plugin);

    // The plugin's own GetModuleHandleA(null) answers null from now on, as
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
    };
    // Every message box the plugin showed, in order.
    const std::vector<BoxShown>& BoxesShown();

    // Called by the plugin's TerminateProcess before the process ends, with
    // the exit code it asked for; the process then ends with that code.
    void SetProcessEndHandler(void (*handler)(UINT exitCode));
}

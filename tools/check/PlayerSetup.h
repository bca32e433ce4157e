#pragma once

// The player's side of "why did nothing happen?": what the plugin will make
// of this machine's primary screen and of the game folder's INI file, by the
// plugin's own rules. Only the Windows build can see either; the native
// build says so.

#include "Findings.h"

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    // The screen and, with `withIni`, the INI file; returns a few words for
    // the bug-report line, and adds to `findings` what the verdict must say.
    std::string DescribePlayerSetup(const std::string& gameFolder, bool withIni, std::ostream& out, Findings& findings);

    // Started by a double-click, or by dropping the executable on it, the
    // checker's console window is its own and closes when it ends: it waits
    // for Enter first. Run from a console, it does not wait.
    void WaitBeforeClosingOwnConsole(std::ostream& out);
}

/*
 * Stands in where the screen and INI file cannot be read: it says so, adds no findings and never
 * waits.
 */
#include "PlayerSetup.h"

namespace Tessaryn::check
{
    std::string DescribePlayerSetup(const std::string&, bool, std::ostream& out, Findings&)
    {
        out << "\nscreen and INI file: not checked here; the Windows build (tessaryn-check.exe) answers both on the "
               "game's machine\n";
        return "screen and INI not checked";
    }

    void WaitBeforeClosingOwnConsole(std::ostream&) {}
}

#include "PlayerSetup.h"

namespace Tessaryn::check
{
    void DescribePlayerSetup(const std::string&, std::ostream& out)
    {
        out << "screen and INI file: not checked here; the Windows build (tessaryn-check.exe) answers both on the "
               "game's machine\n";
    }

    void WaitBeforeClosingOwnConsole(std::ostream&) {}
}

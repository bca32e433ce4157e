#pragma once

// A run as a modder starts one, from a command prompt or a CI job:
//
//   tessaryn-sim [--scenario FILE] [--dll FILE.dll] [--plugin FILE.dll]...
//                [--keep DIR] [--json FILE] [--resolution WIDTHxHEIGHT]
//
// makes a fresh game folder (DIR with --keep, else one under the user's
// temporary folder, removed afterwards), puts the plugins in its
// Data\SFSE\Plugins under their own names, starts the game there (this
// program again, with --game) and passes its report on as it comes. Each
// bad argument is one line and exit status 2; otherwise the status is the
// game's.

namespace sim
{
    int RunFromSetUp(int argc, wchar_t** argv);
}

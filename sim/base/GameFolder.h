#pragma once

#include <string>

namespace sim
{
    // A file of the game's folder (the folder the game runs in), given
    // relative to it, as a full path. Windows walks the whole DLL search
    // path for a relative path given to LoadLibrary, the program's own
    // folder first: where the program runs from another folder than the
    // game's, as the set-up starts it, that walk would find a file of the
    // same name there instead, and it scans every folder on the way. A full
    // path is taken as it is, as the real host's paths from the game's own
    // folder are. Where the folder cannot be named in the ANSI code page,
    // the relative path stays.
    std::string InGameFolder(const std::string& relative);
}

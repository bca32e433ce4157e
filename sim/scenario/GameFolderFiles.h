#pragma once

// The files a scenario puts in the game's folder: the INI file in its forms,
// other plugins' files, the address library's stand-in.

#include <string>

namespace sim
{
    // Replaces whatever is at `path` with a file of these bytes.
    bool WriteGameFile(const std::string& path, const std::string& content);
    bool WriteIni(const std::string& content);
    bool WriteUtf16Ini(const std::string& ascii);
    // Holds the INI file open with no sharing, so no one else can read it,
    // or lets it go again.
    bool LockIni(bool lock);
    bool RemoveIni();
    // A folder where the INI file would be.
    bool MakeIniFolder();
    // A path inside the game's folder: relative, and never up and out.
    bool InsideGameFolder(const std::string& path);
    bool PlaceAddressLibrary(bool present);
}

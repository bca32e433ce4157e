#pragma once

// Whether two paths name one place. Where both are there, the file system
// decides (Files.h's IdentityOf): a folder reached through a junction, a
// link, a mapped drive or a share's name is the folder itself, and a copy
// of it elsewhere is not. Only where one of them is not there is the text
// compared, part by part and without regard to letter case, as Windows
// compares names.

#include <string>
#include <vector>

namespace Tessaryn::check
{
    // Two of the checker's own paths.
    bool SamePlace(const std::string& a, const std::string& b);

    // A path the script extender wrote into its log, as it wrote it (in
    // Windows' ANSI code page), and one of the checker's own. Where the
    // logged one is not there, the texts are compared as the script
    // extender writes them.
    bool SamePlaceAsLogged(const std::string& logged, const std::string& here);

    // Adds `place` to `places` unless one of them is the same place.
    void AddPlace(std::vector<std::string>& places, const std::string& place);
}

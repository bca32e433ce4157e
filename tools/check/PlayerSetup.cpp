/*
 * Gives a path's folder: "." for a bare name, the slash itself for "/game.exe".
 */
#include "PlayerSetup.h"

namespace Tessaryn::check
{
    std::string GameFolderOf(const std::string& path)
    {
        const std::size_t slash = path.find_last_of("\\/");
        if (slash == std::string::npos)
            return ".";
        return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
    }
}

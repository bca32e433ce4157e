/*
 * Builds a temporary game folder holding the INI file's parent folders and makes it the current
 * directory. Destruction restores the earlier directory first, then the TempFolder member deletes
 * the tree.
 */
#include "doubles/GameFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Tessaryn::testing
{
    GameFolder::GameFolder() : previous_(std::filesystem::current_path())
    {
        std::filesystem::create_directories(IniPath().parent_path());
        std::filesystem::current_path(folder_.Root());
    }

    GameFolder::~GameFolder()
    {
        // Out of the folder before it goes.
        std::error_code ignored;
        // With an error_code a failed change cannot throw out of the destructor.
        std::filesystem::current_path(previous_, ignored);
    }

    std::filesystem::path GameFolder::IniPath() const
    {
        return folder_.Root() / "Data" / "SFSE" / "Plugins" / "Tessaryn.ini";
    }

    void GameFolder::WriteIni(const std::string& content) const
    {
        std::ofstream out(IniPath(), std::ios::binary | std::ios::trunc);
        out << content;
        // Checked after writing, so a failed open throws here too.
        if (!out)
            throw std::runtime_error("cannot write the INI file");
    }

    void GameFolder::MakeIniDirectory() const
    {
        std::filesystem::create_directories(IniPath());
    }
}

#include "doubles/GameFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Tessaryn::testing
{
    GameFolder::GameFolder() : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaryn-game-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a game folder");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Data" / "SFSE" / "Plugins");
        std::filesystem::current_path(root_);
    }

    GameFolder::~GameFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path GameFolder::IniPath() const
    {
        return root_ / "Data" / "SFSE" / "Plugins" / "Tessaryn.ini";
    }

    void GameFolder::WriteIni(const std::string& content) const
    {
        std::ofstream out(IniPath(), std::ios::binary | std::ios::trunc);
        out << content;
        if (!out)
            throw std::runtime_error("cannot write the INI file");
    }

    void GameFolder::MakeIniDirectory() const
    {
        std::filesystem::create_directories(IniPath());
    }
}

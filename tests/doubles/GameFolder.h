#pragma once

// A fresh game folder as the current directory for the life of the object,
// so the plugin's relative INI path resolves inside it.

#include "doubles/TempFolder.h"

#include <filesystem>
#include <string>

namespace Tessaryn::testing
{
    class GameFolder
    {
    public:
        GameFolder();
        ~GameFolder();
        GameFolder(const GameFolder&) = delete;
        GameFolder& operator=(const GameFolder&) = delete;

        std::filesystem::path IniPath() const;

        // Writes Data/SFSE/Plugins/Tessaryn.ini with exactly these bytes.
        void WriteIni(const std::string& content) const;
        // Puts a folder where the INI file should be.
        void MakeIniDirectory() const;

    private:
        TempFolder folder_{"tessaryn-game-"};
        std::filesystem::path previous_;
    };
}

/*
 * Judges a game folder by the names on its path and the names inside it, compared without regard
 * to case. Signs are tried in a fixed order, Steam's first, and the first one found decides the
 * answer. The other stores' signs therefore count only when the folder shows nothing of Steam's.
 */
#include "StoreCheck.h"

#include "Caseless.h"
#include "Files.h"

#include <string_view>
#include <vector>

namespace Tessaryn::check
{
    namespace
    {
        constexpr const char* kMicrosoft = "the Game Pass or Microsoft Store build";
        constexpr const char* kEpic = "the Epic Games Store build";

        bool HasFolderNamed(const std::vector<std::string>& parts, std::string_view name)
        {
            for (const std::string& part : parts)
            {
                if (SameIgnoringCase(part, name))
                    return true;
            }
            return false;
        }

        // Lists only entries of the asked kind, so a folder named steam_api64.dll does not pass
        // for the file.
        bool Holds(const std::string& folder, std::string_view name, files::Kind kind)
        {
            for (const std::string& entry :
                 kind == files::Kind::File ? files::FileNamesIn(folder) : files::FolderNamesIn(folder))
            {
                if (SameIgnoringCase(entry, name))
                    return true;
            }
            return false;
        }
    }

    std::optional<UnsupportedStore> UnsupportedStoreOf(const std::string& gameFolder)
    {
        const std::vector<std::string> parts = files::PartsOf(gameFolder);
        // Steam's own signs: a Steam game is never another store's.
        if (Holds(gameFolder, "steam_api64.dll", files::Kind::File) || HasFolderNamed(parts, "steamapps"))
            return std::nullopt;
        for (const char* folder : {"XboxGames", "WindowsApps"})
        {
            // The sign quotes the spelling from this list, not the one in the path:
            // D:\xboxgames\Starfield is still reported as under XboxGames.
            if (HasFolderNamed(parts, folder))
                return UnsupportedStore{kMicrosoft, std::string("the game folder is under ") + folder};
        }
        for (const char* file : {"MicrosoftGame.config", "appxmanifest.xml"})
        {
            if (Holds(gameFolder, file, files::Kind::File))
                return UnsupportedStore{kMicrosoft, std::string(file) + " is beside Starfield.exe"};
        }
        if (Holds(gameFolder, ".egstore", files::Kind::Folder))
            return UnsupportedStore{kEpic, "the game folder holds Epic's .egstore folder"};
        // Reached when no sign matched; the caller gets the same empty result as for Steam.
        return std::nullopt;
    }
}

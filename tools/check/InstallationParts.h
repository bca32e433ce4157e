#pragma once

// What the parts of the installation check share: where they look, the
// answers one part gives the next, and how a binary of the installation is
// read (its version, whether it names Tessaryn, whether it is whole).

#include "PeFile.h"

#include <optional>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    // Where, besides the game folder, the check looks for this player's files.
    struct LookPlaces
    {
        // Folders that may hold this user's "My Games", the likeliest first:
        // for the script extender's log and a plugin put there by mistake.
        std::vector<std::string> documents;
        // Mod managers' folders of mods, each mod a folder that stands for
        // the game's Data (Mod Organizer 2's mods, Vortex's staging folder).
        std::vector<std::string> modFolders;
    };

    // The script extender's loader, and the game it starts by that name.
    inline constexpr const char* kLoader = "sfse_loader.exe";
    inline constexpr const char* kGameExecutable = "Starfield.exe";

    // The plugin's own build, 3.0.0.0.
    FileVersion PluginBuild();
    bool OlderVersion(const FileVersion& a, const FileVersion& b);
    bool SameVersion(const FileVersion& a, const FileVersion& b);
    // The game's file version is the runtime this build is for, 1.15.222.0.
    bool IsThisRuntime(const FileVersion& gameVersion);
    // A game's version as players name it: "1.16.236".
    std::string GameVersionText(const FileVersion& gameVersion);

    // A Windows binary of the installation, as far as it could be read.
    struct BinaryReading
    {
        std::optional<FileVersion> version;
        std::string whyNoVersion; // in a player's words, when there is no version
        bool unopened = false;    // it could not be opened for reading
        bool empty = false;       // 0 bytes
        bool cutShort = false;    // its headers or sections reach past the end of the file
        bool namesPlugin = false; // its version resource names Tessaryn
        std::string product;      // the product its version resource names, if it names one
    };
    BinaryReading ReadBinary(const std::string& path);

    // Where players put the plugin's files by mistake, relative to the game
    // folder or to a Documents folder, the likeliest first.
    std::vector<std::string> UsualMistakesFor(const std::string& gameFolder, const std::vector<std::string>& documents,
                                              const std::string& file);
    // A file named `name` (without regard to letter case) anywhere up to six
    // folders below the game folder, but at `belongs`: the shallowest, the
    // search going breadth first, as "Extract all" and mod archives nest it.
    std::optional<std::string> FindBelow(const std::string& game, const std::string& name, const std::string& belongs);
    // Where a file that belongs at `belongs` is instead: the usual mistakes
    // first, then anywhere below the game folder.
    std::optional<std::string> FindMisplaced(const std::string& game, const std::vector<std::string>& documents,
                                             const std::string& name, const std::string& belongs);
    // The plugin folders of a mod manager's mods, where a mod holds the
    // plugin: MODS\NAME\SFSE\Plugins or MODS\NAME\Data\SFSE\Plugins for
    // each mod, and the same directly under MODS (a mod's own folder given).
    std::vector<std::string> ModPluginFolders(const std::vector<std::string>& modFolders);
    // The first of `places` that is a file.
    std::optional<std::string> FirstFileOf(const std::vector<std::string>& places);

    struct PluginAnswer
    {
        bool inPlace = false;  // this build, where the script extender looks
        std::string path;      // where it belongs: GAME\Data\SFSE\Plugins\Tessaryn.dll
        std::string managedAt; // found only in a mod manager's mods, which put it in place at the game's start
        std::string summary;   // a few words for the bug-report line
        bool copies = false;   // other copies of Tessaryn in the plugin folder, which the host loads as well
        bool nowhere = false;  // not in place, nor anywhere else the check looked
        std::string manager;   // the mod manager whose mods hold it: "Vortex", "Mod Organizer 2" or "a mod manager"
        std::optional<FileVersion> version; // of the DLL in place, whatever its build
        std::string headline; // what is wrong, in a player's words, for the verdict; empty when nothing is
        std::string warning;  // what else the plugin folder holds that the script extender loads, for the verdict
    };
}

// Which folder the checker may tell a player to remove: one that holds
// Tessaryn's files and nothing else, below every folder the game or the host
// keeps. A wrong answer here deletes another mod or the player's own files.

#include "KeptFolders.h"
#include "doubles/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;
    using Tessaryn::check::KeptFolders;
    using Tessaryn::check::RemovableFolderOf;
    using Tessaryn::check::TessarynFilesAlone;

    struct Fixture
    {
        Tessaryn::testing::TempFolder root{"tessaryn-kept-"};
        fs::path game = root.Root() / "Starfield";
        KeptFolders kept{game.string(), {(root.Root() / "Documents").string()}};

        // A file under the game folder; a path ending in '/' is an empty folder.
        void Put(const std::string& relative) const
        {
            if (relative.back() == '/')
                fs::create_directories(game / relative);
            else
                root.Write((fs::path("Starfield") / relative).string(), "x");
        }
        // The folder RemovableFolderOf names for the DLL at `relative`,
        // relative to the game folder; "" for none.
        std::string RemovableFor(const std::string& relative) const
        {
            const auto removable = RemovableFolderOf((game / relative).string(), kept);
            return removable ? fs::relative(removable->folder, game).generic_string() : std::string();
        }
    };

    TEST(KeptFolders, AFolderIsRemovableOnlyWhenNothingBelowItIsAnotherModsOrThePlayers)
    {
        struct Row
        {
            const char* what;
            std::vector<std::string> files; // under the game folder
            std::string removable;          // for Downloads/Data/SFSE/Plugins/Tessaryn.dll
        };
        const std::string dll = "Downloads/Data/SFSE/Plugins/Tessaryn.dll";
        const Row rows[] = {
            {"the zip's Data alone in a folder of its own", {dll}, "Downloads"},
            {"another mod's SFSE beside the zip's Data", {dll, "Downloads/SFSE/Plugins/Other.dll"}, "Downloads/Data"},
            {"another mod's file two folders down a sibling named as the zip's",
             {dll, "Downloads/Plugins/SFSE/notes.txt"},
             "Downloads/Data"},
            {"the player's file deep in the zip's own Data", {dll, "Downloads/Data/SFSE/Plugins/Data/save.sfs"}, ""},
            {"a folder of another name beside the zip's Data", {dll, "Downloads/Textures/"}, "Downloads/Data"},
            {"the zip's other files beside it",
             {dll, "Downloads/Data/SFSE/Plugins/Tessaryn.ini", "Downloads/Tessaryn-README.txt",
              "Downloads/Tessaryn-LICENSE.txt"},
             "Downloads"},
            {"an empty zip-named folder beside it", {dll, "Downloads/SFSE/"}, "Downloads"},
        };
        for (const Row& row : rows)
        {
            Fixture machine;
            machine.Put("Data/SFSE/Plugins/");
            for (const std::string& file : row.files)
                machine.Put(file);
            EXPECT_EQ(machine.RemovableFor(dll), row.removable) << row.what;
        }
        // A kept folder named in other letters is kept: to Windows (and to
        // Wine, for a game under Proton) it is the same folder.
        for (const char* file : {"data/Tessaryn.dll", "DATA/sfse/Tessaryn.dll", "data/sfse/plugins/Tessaryn.dll"})
        {
            Fixture machine;
            machine.Put("Data/SFSE/Plugins/");
            machine.Put(file);
            EXPECT_EQ(machine.RemovableFor(file), "") << file;
        }
    }

    // A zip holds four files: a folder with many more of their names (copies
    // unpacked into one another, over and over) is not taken for one, however
    // they are spread over its folders: 64 files at most, and no folder more
    // once it has that many.
    TEST(KeptFolders, AtMostSixtyFourFilesAreTakenForTessarynsOwn)
    {
        const std::vector<std::string> names = {"Tessaryn.dll", "Tessaryn.ini", "Tessaryn-README.txt",
                                                "Tessaryn-LICENSE.txt"};
        struct Row
        {
            const char* what;
            std::vector<int> filesPerLevel; // each level a Data folder inside the one before
            bool alone;
        };
        const std::vector<int> sixteenFull(16, 4);
        auto then = [&](std::vector<int> levels, std::initializer_list<int> more) {
            levels.insert(levels.end(), more);
            return levels;
        };
        const std::vector<int> fifteenFull(15, 4);
        const Row rows[] = {
            {"sixteen folders of four files: 64", sixteenFull, true},
            {"and an empty folder inside the last", then(sixteenFull, {0}), false},
            {"and one file more inside the last", then(sixteenFull, {1}), false},
            {"63 files, then a folder of two: the 65th in a folder begun at 63", then(fifteenFull, {3, 2}), false},
            {"63 files, then a folder of one: 64", then(fifteenFull, {3, 1}), true},
        };
        for (const Row& row : rows)
        {
            Tessaryn::testing::TempFolder root("tessaryn-many-");
            fs::path folder = "Copies";
            fs::create_directories(root.Root() / folder);
            for (std::size_t level = 0; level < row.filesPerLevel.size(); ++level)
            {
                if (level > 0)
                    folder /= "Data";
                fs::create_directories(root.Root() / folder);
                for (int file = 0; file < row.filesPerLevel[level]; ++file)
                    root.Write((folder / names[file]).string(), "x");
            }
            const auto alone = TessarynFilesAlone((root.Root() / "Copies").string());
            EXPECT_EQ(alone.has_value(), row.alone) << row.what;
            if (alone)
            {
                EXPECT_EQ(alone->size(), 64u) << row.what;
            }
        }
    }
}

// One place or two, as the checker decides it: by the file system where both
// paths are there, by the text only where one is not.

#include "Places.h"
#include "doubles/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;
    using Tessaryn::check::AddPlace;
    using Tessaryn::check::SamePlace;
    using Tessaryn::check::SamePlaceAsLogged;

    TEST(Places, TheFileSystemDecidesWhereBothAreThereTheTextWhereOneIsNot)
    {
        Tessaryn::testing::TempFolder root("tessaryn-places-");
        const fs::path game = root.Root() / "Games" / "Starfield";
        const fs::path copy = root.Root() / "Copy" / "Starfield";
        fs::create_directories(game / "Data");
        fs::create_directories(copy / "Data");
        const fs::path link = root.Root() / "Link";
        fs::create_directory_symlink(game, link);
        struct Row
        {
            const char* what;
            std::string a, b;
            bool same;
        };
        const Row rows[] = {
            {"a link to the folder", (link / "Data").string(), (game / "Data").string(), true},
            {"the folder through a path of its own", (game / "Data" / "..").string(), game.string(), true},
            {"a copy under the same name", (copy / "Data").string(), (game / "Data").string(), false},
            {"two paths nothing is at, the same text in other letter case", (root.Root() / "gone" / "X").string(),
             (root.Root() / "GONE" / "x").string(), true},
            {"two paths nothing is at, other texts", (root.Root() / "gone" / "X").string(),
             (root.Root() / "gone" / "Y").string(), false},
            {"one there, the other in other letter case and not there", (game / "Data").string(),
             (game / "DATA").string(), true},
        };
        for (const Row& row : rows)
        {
            EXPECT_EQ(SamePlace(row.a, row.b), row.same) << row.what;
            EXPECT_EQ(SamePlace(row.b, row.a), row.same) << row.what;
        }

        std::vector<std::string> places;
        for (const fs::path& place : {game, link, copy, game / "."})
            AddPlace(places, place.string());
        EXPECT_EQ(places, (std::vector<std::string>{game.string(), copy.string()}));
    }

    // The log's folder as a log written under Wine names it: Linux's root as
    // drive Z:, backslashes between.
    std::string AsLogged(const fs::path& path)
    {
        std::string text = "Z:" + path.string();
        for (char& c : text)
            c = c == '/' ? '\\' : c;
        return text;
    }

    TEST(Places, TheLoggedFolderIsFoundWhereItIsAndComparedAsWrittenWhereItIsNot)
    {
        Tessaryn::testing::TempFolder root("tessaryn-places-");
        const fs::path game = root.Root() / "Starfield";
        fs::create_directories(game);
        const fs::path link = root.Root() / "Steam";
        fs::create_directory_symlink(game, link);
        EXPECT_TRUE(SamePlaceAsLogged(AsLogged(link), game.string()));
        EXPECT_TRUE(SamePlaceAsLogged(link.string(), game.string()));
        EXPECT_FALSE(SamePlaceAsLogged(AsLogged(root.Root()), game.string()));
        // Not there: as the host writes it, without regard to letter case.
        EXPECT_TRUE(SamePlaceAsLogged(AsLogged(root.Root() / "gone"), (root.Root() / "GONE").string()));
        EXPECT_FALSE(SamePlaceAsLogged("D:\\Games\\Starfield", game.string()));
        // Wine's drive letter in small letters, as a path may be typed.
        std::string small = AsLogged(link);
        small[0] = 'z';
        EXPECT_TRUE(SamePlaceAsLogged(small, game.string()));
        // The logged folder there, this one only in other letter case and not
        // there: the text decides, as Windows compares names.
        fs::create_directories(game / "Data");
        EXPECT_TRUE(SamePlaceAsLogged(AsLogged(game / "Data"), (game / "DATA").string()));
    }
}

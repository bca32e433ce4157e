// The native build's file-system layer: paths as Wine names them, links and
// where they lead, reads at offsets, the current folder, the environment.
// Every check reads the player's folders through it, so a slip here misnames
// or misjudges every file.

#include "Files.h"
#include "doubles/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
    namespace fs = std::filesystem;
    namespace files = Tessaryn::check::files;

    TEST(Files, PathsGoToAndFromTheTextTheHostWritesUnderWine)
    {
        struct Row
        {
            const char* what;
            std::string logged, path;
        };
        // Wine maps drive Z: to the root folder, so "Z:\Games" is "/Games" on the native side. A
        // path on another drive has no such fixed place and must come back untouched, backslashes
        // included.
        const Row fromHost[] = {
            {"a folder on drive Z:", "Z:\\Games\\Starfield", "/Games/Starfield"},
            {"the drive letter in small letters", "z:\\Games", "/Games"},
            {"drive Z: itself, without its backslash", "Z:", "/"},
            {"another drive, as it is", "C:\\Games\\Starfield", "C:\\Games\\Starfield"},
            {"a text shorter than a drive", "Z", "Z"},
            {"nothing", "", ""},
        };
        for (const Row& row : fromHost)
            EXPECT_EQ(files::PathFromHostText(row.logged), row.path) << row.what;

        // Not a full inverse of the rows above: a relative path has no drive to name, so it keeps
        // its forward slashes too.
        const Row toHost[] = {
            {"an absolute path", "Z:\\Games\\Starfield", "/Games/Starfield"},
            {"a relative path, as it is", "Games/Starfield", "Games/Starfield"},
            {"nothing", "", ""},
        };
        for (const Row& row : toHost)
            EXPECT_EQ(files::HostTextOf(row.path), row.logged) << row.what;
    }

    TEST(Files, FoldersOfPathsAndPathsJoined)
    {
        struct Row
        {
            std::string path, folder;
        };
        // The root keeps its slash, and a bare file name gives "." so that the result can always
        // be opened as a folder.
        const Row rows[] = {
            {"/Games/Starfield/Starfield.exe", "/Games/Starfield"},
            {"/Starfield.exe", "/"},
            {"Starfield.exe", "."},
        };
        for (const Row& row : rows)
            EXPECT_EQ(files::FolderOf(row.path), row.folder) << row.path;

        EXPECT_EQ(files::Join("/Games", {"Starfield", "Data"}), "/Games/Starfield/Data");
        // The root already ends in a slash, and a second one must not be added.
        EXPECT_EQ(files::Join("/", {"Data"}), "/Data");
        EXPECT_EQ(files::Join("", {"Data"}), "Data");
    }

    TEST(Files, APathIsMadeAbsoluteOnlyWhereSomethingIsThere)
    {
        Tessaryn::testing::TempFolder root("tessaryn-files-");
        fs::create_directories(root.Root() / "Starfield" / "Data");
        // The expected value is made canonical as well, because the temporary folder may itself be
        // reached through a link.
        EXPECT_EQ(files::Absolute((root.Root() / "Starfield" / "Data" / "..").string()),
                  fs::canonical(root.Root() / "Starfield").string());
        // Taken as text, "Absent/.." is the root folder, which exists. Looked up on disk it passes
        // through a folder that does not, so the path comes back as it was given.
        const std::string absent = (root.Root() / "Absent" / "..").string();
        EXPECT_EQ(files::Absolute(absent), absent);
    }

    TEST(Files, ALinkIsToldByWhereItLeadsAndWhetherThatIsThere)
    {
        Tessaryn::testing::TempFolder root("tessaryn-files-");
        const std::string dll = root.Write("mods/Tessaryn.dll", "MZ");
        fs::create_directories(root.Root() / "Plugins");
        const fs::path plugins = root.Root() / "Plugins";
        fs::create_symlink(dll, plugins / "Deployed.dll");
        fs::create_symlink("/nonexistent/mods/Tessaryn.dll", plugins / "Moved.dll");
        // A relative target is stored as written and is read from the link's own folder, not from
        // the current one; the row below therefore expects it joined to Plugins.
        fs::create_symlink("Renamed.dll", plugins / "Beside.dll");
        struct Row
        {
            const char* what;
            std::string path;
            // Empty for anything that is not a link. In that case the reaches value of the row is
            // not compared.
            std::optional<std::string> target;
            bool reaches;
        };
        const Row rows[] = {
            {"a link to a file that is there", (plugins / "Deployed.dll").string(), fs::canonical(dll).string(), true},
            {"a link to an absolute path nothing is at", (plugins / "Moved.dll").string(),
             "/nonexistent/mods/Tessaryn.dll", false},
            {"a link to a name beside it that nothing has", (plugins / "Beside.dll").string(),
             (plugins / "Renamed.dll").string(), false},
            {"a file itself", dll, std::nullopt, false},
            {"nothing", (plugins / "Absent.dll").string(), std::nullopt, false},
        };
        for (const Row& row : rows)
        {
            const auto link = files::LinkAt(row.path);
            // An assertion, because the lines below dereference both optionals and need them to
            // agree.
            ASSERT_EQ(link.has_value(), row.target.has_value()) << row.what;
            if (!link)
                continue;
            EXPECT_EQ(link->target, *row.target) << row.what;
            EXPECT_EQ(link->reaches, row.reaches) << row.what;
        }
    }

    TEST(Files, ATimeReadsAsPlayersWriteIt)
    {
        // The text is copied before setenv runs, since the pointer from getenv may not survive a
        // change to the variable. The optional also remembers whether TZ was set at all, so the
        // end of the test can put back either state.
        const char* zone = std::getenv("TZ");
        const std::optional<std::string> before = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // Makes the C library read TZ again; the same is needed after the old value is restored.
        tzset();
        EXPECT_EQ(files::LocalTimeText(0), "1970-01-01 00:00");
        // This moment is 21:14:59, so the seconds are dropped and not rounded up to 21:15.
        EXPECT_EQ(files::LocalTimeText(1798578899), "2026-12-29 21:14");
        if (before)
            setenv("TZ", before->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    TEST(Files, AnEnvironmentVariableIsThereOnlyWithAValue)
    {
        setenv("TESSARYN_FILES_TEST_SET", "C:\\Users\\Ada", 1);
        setenv("TESSARYN_FILES_TEST_EMPTY", "", 1);
        // Removed first in case the surrounding environment happens to have it.
        unsetenv("TESSARYN_FILES_TEST_UNSET");
        EXPECT_EQ(files::EnvironmentValue("TESSARYN_FILES_TEST_SET"), "C:\\Users\\Ada");
        EXPECT_EQ(files::EnvironmentValue("TESSARYN_FILES_TEST_EMPTY"), std::nullopt);
        EXPECT_EQ(files::EnvironmentValue("TESSARYN_FILES_TEST_UNSET"), std::nullopt);
        unsetenv("TESSARYN_FILES_TEST_SET");
        unsetenv("TESSARYN_FILES_TEST_EMPTY");
    }

    TEST(Files, AFileIsReadOnlyWhereItHasBytes)
    {
        Tessaryn::testing::TempFolder root("tessaryn-files-");
        // Six bytes: M, Z, 0x90, a space, P and E. The space also ends the hex escape, which would
        // otherwise take in any hex digit after it.
        const std::string path = root.Write("Starfield.exe", "MZ\x90 PE");
        struct Row
        {
            const char* what;
            std::uint64_t offset;
            std::size_t size;
            bool read;
        };
        // A read counts only when it is complete: offset 4 with 2 bytes ends exactly at 6, while 3
        // bytes would need a seventh and fail as a whole.
        const Row rows[] = {
            {"the whole file", 0, 6, true},
            {"its last bytes", 4, 2, true},
            {"past its end", 4, 3, false},
            {"from past its end", 7, 1, false},
        };
        files::ReadOnlyFile file;
        ASSERT_TRUE(file.Open(path).Succeeded());
        for (const Row& row : rows)
        {
            char bytes[8] = {};
            EXPECT_EQ(file.Read(row.offset, bytes, row.size), row.read) << row.what;
        }
        files::ReadOnlyFile unopened;
        char byte = 0;
        // Even a read of no bytes fails without an open file.
        EXPECT_FALSE(unopened.Read(0, &byte, 0)) << "a file never opened";

        // Cut short while open, as an unzip rewriting it does: what was there
        // at the start is no longer, and is not taken as read.
        files::ReadOnlyFile cut;
        ASSERT_TRUE(cut.Open(path).Succeeded());
        fs::resize_file(path, 2);
        char bytes[6] = {};
        // The six bytes fitted when the file was opened, but two are left, so a check against the
        // size at opening is not enough: the short read itself must be noticed.
        EXPECT_FALSE(cut.Read(0, bytes, 6));
    }

    TEST(Files, TheCurrentFolderIsTheGamesWhileEnteredThenPutBack)
    {
        Tessaryn::testing::TempFolder root("tessaryn-files-");
        const fs::path game = root.Root() / "Starfield";
        const fs::path gone = root.Root() / "Gone";
        fs::create_directories(game);
        fs::create_directories(gone);
        const fs::path start = fs::current_path();
        {
            // The scope matters: the destructor at its end is what puts the old folder back.
            files::CurrentFolder inGame(game.string());
            EXPECT_TRUE(inGame.Entered());
            EXPECT_EQ(fs::current_path(), fs::canonical(game));
        }
        EXPECT_EQ(fs::current_path(), start);
        {
            files::CurrentFolder nowhere((root.Root() / "Absent").string());
            EXPECT_FALSE(nowhere.Entered());
            EXPECT_EQ(fs::current_path(), start);
        }
        // Started from a folder removed since: the game's folder is entered
        // all the same, though there is no going back.
        fs::current_path(gone);
        // Linux lets a process remove the folder it stands in, and the process then has a current
        // folder without a path.
        fs::remove(gone);
        {
            files::CurrentFolder inGame(game.string());
            EXPECT_TRUE(inGame.Entered());
            EXPECT_EQ(fs::current_path(), fs::canonical(game));
        }
        // CurrentFolder had nowhere to go back to, so the test returns by itself and later tests
        // start from a folder that exists.
        fs::current_path(start);
    }
}

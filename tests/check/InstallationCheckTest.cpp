// The checker's answers for the whole installation, on game folders made
// here: a table of folders, each with the answer and exit status it must get.

#include "check/InstallationFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>

namespace
{
    using namespace Tessaryn::installation_tests;

    // The broad table of the suite. The rows come from four functions, and each row goes through
    // the same helper as the special tables further down, so a row means the same wherever it is
    // listed.
    TEST(InstallationCheck, EachFolderGetsItsAnswerAndStatus)
    {
        // The braces build a list that holds all four tables for the length of the loop, so every
        // table is made before the first folder is checked. The four functions must return the
        // same type, or the list's type cannot be deduced.
        for (const auto& rows : {FolderRows1(), FolderRows2(), FolderRows3(), FolderRows4()})
        {
            // Each row is handed over by itself, so a row cannot count on files that the one
            // before it left behind.
            for (const FolderCase& c : rows)
                ExpectItsAnswer(c);
        }
    }

    // The loader starts the game by its name, Starfield.exe in its own
    // folder, in any letter case: a copy under another name is told, and
    // renaming it is advised only where no Starfield.exe is beside it.
    TEST(InstallationCheck, AnExecutableNotNamedStarfieldExeIsTold)
    {
        // Makes the step that fills a folder whose executable has the given name. Everything else
        // is in place, down to a log that says the plugin loaded, so the name is the only thing
        // left for the check to object to.
        const auto installationWith = [](const std::string& name) {
            // The name is captured by value because the step runs later, from the last loop of the
            // test, when the string it was made from is gone.
            return [name](PlayerMachine& f) {
                f.Put(name, BuildPe(MatchingGame()));
                f.PutPlugin();
                f.PutScriptExtender();
                f.PutLog(kLoaded);
            };
        };
        // Collected first and checked in one loop at the end, because the rows are partly made in
        // loops of their own and share most of their text.
        std::vector<FolderCase> rows;
        // Names a browser, a file manager or a backup would leave. None of them is Starfield.exe
        // in another letter case, so each must be told.
        for (const char* name : {"Starfield (1).exe", "Starfield - Copy.exe", "starfield.exe.exe", "Starfield.exe.bak"})
        {
            // A std::string, because the expected texts below are joined with + and two string
            // literals cannot be added.
            const std::string given = name;
            // Status 3 means that the game build is right but the installation is not. With no
            // Starfield.exe in the folder the advice is to rename, and the name has to appear in
            // the answer, in the verdict and in the line that carries ", named ". The words for a
            // copy beside the real game must stay out, since they would send the player to a file
            // that does not exist.
            rows.push_back(
                {name,
                 installationWith(given),
                 3,
                 {"  its name is not Starfield.exe: sfse_loader.exe starts only Starfield.exe in its folder, and there "
                  "is none in ",
                  "the loader stops with \"Couldn't find Starfield.exe.\"\nwhat to do: rename " + given
                      + " to Starfield.exe\n",
                  "verdict: the game build is the one Tessaryn 3.0 is for, but: " + given
                      + " is not named Starfield.exe, and sfse_loader.exe starts only Starfield.exe in its folder: "
                        "rename it to Starfield.exe",
                  ", named " + given + ";"},
                 {"everything is in place", "a copy the game does not use"},
                 name});
        }
        // The same file name as in the first loop, but now the real Starfield.exe is there too.
        // Renaming would collide with it, so "rename" is among the words that must not appear, and
        // the advice is to check the other file instead.
        rows.push_back(
            {"a copy beside the game's own Starfield.exe",
             [](PlayerMachine& f) {
                 // Puts the real game and all that belongs to it; the copy is added afterwards as
                 // the one file too many.
                 f.PutWholeInstallation();
                 f.Put("Starfield (1).exe", BuildPe(MatchingGame()));
             },
             3,
             {"holds one: Starfield (1).exe is a copy the game does not use\nwhat to do: give tessaryn-check "
              "the game folder, or drop Starfield.exe itself onto it, not Starfield (1).exe\n",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Starfield (1).exe is a copy the "
              "game does not use: sfse_loader.exe starts only Starfield.exe in its folder: check that one "
              "instead"},
             {"rename", "everything is in place"},
             "Starfield (1).exe"});
        // The real executable is spelled starfield.EXE here. A search for it that minded letter
        // case would find none on this file system and would wrongly advise renaming the copy.
        rows.push_back({"a copy beside the game's own, named in other letters",
                        [installationWith](PlayerMachine& f) {
                            // The first call makes the step and the second pair of parentheses
                            // runs it at once on this machine.
                            installationWith("starfield.EXE")(f);
                            f.Put("Starfield - Copy.exe", BuildPe(MatchingGame()));
                        },
                        3,
                        {"Starfield - Copy.exe is a copy the game does not use"},
                        {"rename", "everything is in place"},
                        "Starfield - Copy.exe"});
        // Windows finds Starfield.exe in any letter case.
        for (const char* name : {"STARFIELD.EXE", "starfield.exe", "Starfield.exe"})
        {
            // The counterpart to the rows above: the same folder with a name that differs only in
            // letter case must pass with status 0. The forbidden words cover each of the messages
            // about names, so a remark that leaves the status at 0 is caught as well.
            rows.push_back({name,
                            installationWith(name),
                            0,
                            {"verdict: everything is in place"},
                            {"its name is not", "rename", "a copy the game", ", named "},
                            name});
        }
        // Runs only after all rows are in the vector. Each row builds its own folder here, through
        // the step it carries.
        for (const FolderCase& c : rows)
            ExpectItsAnswer(c);
    }

    // Where a player put the plugin's files, and the exact answer: which way
    // it is off, what to move, and a folder to remove only when it held
    // nothing but Tessaryn's files. GAME stands for the game folder.
    TEST(InstallationCheck, EachMisplacedPluginGetsItsExactAdvice)
    {
        // One place where the files were put and the whole answer about the plugin that must
        // follow. Unlike the rows of the other tables, which look for fragments, this answer is
        // compared from its first character to its last.
        struct Placement
        {
            // Labels each failure of the row, in the direct comparisons and in the two helpers
            // that are called with it.
            const char* name;
            // Pairs of path and content. A path that ends in a slash makes an empty folder, and
            // its content is not used.
            std::vector<std::pair<std::string, std::string>> files; // under the game folder, or "~/" the home
            // Written with GAME and HOME in place of the real folders, whose paths are known only
            // once the machine exists.
            std::string answer;
        };
        // The same bytes in every row, built once. The rows differ in where the file lies, not in
        // what it is.
        const std::string dll = PluginBinary();
        // The INI text for the rows where the stray file and the one in place must be identical.
        // The row that wants them to differ writes bDisableFOVChange=1 in the stray one, and there
        // the answer names no folder to remove, because the player's settings may be in it.
        const std::string ini = "[Settings]\r\nbDisableFOVChange=0\r\n";
        // The folder to remove is the highest one that holds nothing but Tessaryn's files. With
        // SFSE/Plugins/Tessaryn.dll alone that is GAME/SFSE; once SFSE/notes.txt is added, the
        // climb must stop at GAME/SFSE/Plugins. When even the folder that holds the plugin has
        // another mod's file, no folder is named and the player is told to move only Tessaryn's.
        // The game folder, Data and Data\SFSE are not offered for removal in any row.
        const Placement placements[] = {
            {"the SFSE folder beside the loader, outside Data",
             {{"SFSE/Plugins/Tessaryn.dll", dll}},
             "  not there; it is at GAME/SFSE/Plugins/Tessaryn.dll, where the script extender does not look (outside "
             "the Data folder: a folder too shallow): move it into Data\\SFSE\\Plugins of the game folder; then "
             "remove GAME/SFSE\n"
             "  GAME/SFSE: it holds nothing but Tessaryn's files (Plugins/Tessaryn.dll)\n"},
            {"the SFSE folder beside the loader, holding another file",
             {{"SFSE/Plugins/Tessaryn.dll", dll}, {"SFSE/notes.txt", "mine"}},
             "  not there; it is at GAME/SFSE/Plugins/Tessaryn.dll, where the script extender does not look (outside "
             "the Data folder: a folder too shallow): move it into Data\\SFSE\\Plugins of the game folder; then "
             "remove GAME/SFSE/Plugins\n"
             "  GAME/SFSE/Plugins: it holds nothing but Tessaryn's files (Tessaryn.dll)\n"},
            {"the mod's SFSE folder unpacked inside the plugin folder, beside other mods",
             {{"Data/SFSE/Plugins/SFSE/Plugins/Tessaryn.dll", dll}, {"Data/SFSE/Plugins/Other.dll", "other"}},
             "  not there; it is at GAME/Data/SFSE/Plugins/SFSE/Plugins/Tessaryn.dll, where the script extender "
             "does not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove "
             "GAME/Data/SFSE/Plugins/SFSE\n"
             "  GAME/Data/SFSE/Plugins/SFSE: it holds nothing but Tessaryn's files (Plugins/Tessaryn.dll)\n"},
            {"a mod's own folder in the game folder, its SFSE folder inside",
             {{"Tessaryn-3.0/SFSE/Plugins/Tessaryn.dll", dll}},
             "  not there; it is at GAME/Tessaryn-3.0/SFSE/Plugins/Tessaryn.dll, where the script extender does not "
             "look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove "
             "GAME/Tessaryn-3.0\n"
             "  GAME/Tessaryn-3.0: it holds nothing but Tessaryn's files (SFSE/Plugins/Tessaryn.dll)\n"},
            {"the whole zip extracted into a folder of its own",
             {{"Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll", dll},
              {"Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.ini", ini},
              {"Tessaryn-3.0-1.15.222/Tessaryn-README.txt", "readme"},
              {"Tessaryn-3.0-1.15.222/Tessaryn-LICENSE.txt", "licence"}},
             "  not there; it is at GAME/Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll, where the script "
             "extender does not look (a folder too deep): move it, with the Tessaryn.ini beside it, into "
             "Data\\SFSE\\Plugins of the game folder; then remove GAME/Tessaryn-3.0-1.15.222\n"
             "  GAME/Tessaryn-3.0-1.15.222: it holds nothing but Tessaryn's files (Data/SFSE/Plugins/Tessaryn.dll, "
             "Data/SFSE/Plugins/Tessaryn.ini, Tessaryn-LICENSE.txt, Tessaryn-README.txt)\n"},
            {"a pack of mods extracted into one folder",
             {{"Mod pack/Data/SFSE/Plugins/Tessaryn.dll", dll}, {"Mod pack/Data/SFSE/Plugins/Other.dll", "other"}},
             "  not there; it is at GAME/Mod pack/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does "
             "not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder\n"
             "  GAME/Mod pack/Data/SFSE/Plugins holds other files too, which are not Tessaryn's: move only "
             "Tessaryn's and leave the rest\n"},
            {"the zip's Data in a folder that holds other things",
             {{"Downloads/Data/SFSE/Plugins/Tessaryn.dll", dll}, {"Downloads/other.zip", "zip"}},
             "  not there; it is at GAME/Downloads/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does "
             "not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove "
             "GAME/Downloads/Data\n"
             "  GAME/Downloads/Data: it holds nothing but Tessaryn's files (SFSE/Plugins/Tessaryn.dll)\n"},
            // A folder named as one of the zip's holds another mod's plugin:
            // only the zip's own Data goes.
            {"two mods unpacked into one folder, the other's SFSE beside the zip's Data",
             {{"Downloads/Data/SFSE/Plugins/Tessaryn.dll", dll}, {"Downloads/SFSE/Plugins/Other.dll", "other"}},
             "  not there; it is at GAME/Downloads/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does "
             "not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove "
             "GAME/Downloads/Data\n"
             "  GAME/Downloads/Data: it holds nothing but Tessaryn's files (SFSE/Plugins/Tessaryn.dll)\n"},
            {"one Data too deep, its INI file the same as the one in place",
             {{"Data/Data/SFSE/Plugins/Tessaryn.dll", dll},
              {"Data/Data/SFSE/Plugins/Tessaryn.ini", ini},
              {"Data/SFSE/Plugins/Tessaryn.ini", ini}},
             "  not there; it is at GAME/Data/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not "
             "look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder (Tessaryn.ini is there "
             "already); then remove GAME/Data/Data\n"
             "  GAME/Data/Data: it holds nothing but Tessaryn's files (SFSE/Plugins/Tessaryn.dll, "
             "SFSE/Plugins/Tessaryn.ini)\n"},
            {"one Data too deep, its INI file not the one in place",
             {{"Data/Data/SFSE/Plugins/Tessaryn.dll", dll},
              {"Data/Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=1\r\n"},
              {"Data/SFSE/Plugins/Tessaryn.ini", ini}},
             "  not there; it is at GAME/Data/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not "
             "look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder (Tessaryn.ini is there "
             "already)\n"
             "  GAME/Data/Data holds a Tessaryn.ini that differs from GAME/Data/SFSE/Plugins/Tessaryn.ini: keep "
             "whichever holds your settings\n"},
            {"in the game folder itself",
             {{"Tessaryn.dll", dll}},
             "  not there; it is at GAME/Tessaryn.dll, where the script extender does not look (a folder too "
             "shallow): move it into Data\\SFSE\\Plugins of the game folder\n"},
            {"in Data\\SFSE, alone there",
             {{"Data/SFSE/Tessaryn.dll", dll}},
             "  not there; it is at GAME/Data/SFSE/Tessaryn.dll, where the script extender does not look (a folder "
             "too shallow): move it into Data\\SFSE\\Plugins of the game folder\n"},
            // Data and Data\SFSE are never to be removed, whatever they hold.
            {"in Data\\SFSE, alone there with its INI file",
             {{"Data/SFSE/Tessaryn.dll", dll}, {"Data/SFSE/Tessaryn.ini", ini}},
             "  not there; it is at GAME/Data/SFSE/Tessaryn.dll, where the script extender does not look (a folder "
             "too shallow): move it, with the Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder\n"},
            {"in Data, alone there",
             {{"Data/Tessaryn.dll", dll}},
             "  not there; it is at GAME/Data/Tessaryn.dll, where the script extender does not look (a folder "
             "too shallow): move it into Data\\SFSE\\Plugins of the game folder\n"},
            {"in Data\\Plugins, alone there",
             {{"Data/Plugins/Tessaryn.dll", dll}},
             "  not there; it is at GAME/Data/Plugins/Tessaryn.dll, where the script extender does not look: move it "
             "into Data\\SFSE\\Plugins of the game folder; then remove GAME/Data/Plugins\n"
             "  GAME/Data/Plugins: it holds nothing but Tessaryn's files (Tessaryn.dll)\n"},
            {"in Documents, where the game keeps loose files",
             {{"~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll", dll}},
             "  not there; it is at HOME/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll, where the "
             "script extender does not look (it looks only in the game folder): move it into Data\\SFSE\\Plugins of "
             "the game folder\n"},
            {"a data folder beside Data, where letter case tells folders apart",
             {{"data/SFSE/Plugins/Tessaryn.dll", dll}, {"Data/Textures.ba2", "game"}},
             "  not there; it is at GAME/data/SFSE/Plugins/Tessaryn.dll, where the script extender does not look "
             "(data\\SFSE\\Plugins differs from Data\\SFSE\\Plugins only in letter case, and this file system tells "
             "the two apart, as Linux and the Steam Deck do: the script extender reads Data\\SFSE\\Plugins only): "
             "move it into Data\\SFSE\\Plugins of the game folder\n"},
            {"a folder named Tessaryn.dll that holds nothing",
             {{"Data/SFSE/Plugins/Tessaryn.dll/", ""}},
             "  a folder of that name, not the plugin: take out what you want to keep, remove it and install "
             "Tessaryn.dll from Tessaryn-3.0-1.15.222.zip\n"
             "  GAME/Data/SFSE/Plugins/Tessaryn.dll: it holds nothing\n"},
            {"a folder named Tessaryn.dll that holds a mod of another",
             {{"Data/SFSE/Plugins/Tessaryn.dll/Other.dll", "other"}},
             "  a folder of that name, not the plugin, and it holds other files: rename it, then install "
             "Tessaryn.dll from Tessaryn-3.0-1.15.222.zip\n"},
        };
        // Builds, runs and compares one row after the other; a failed comparison does not stop the
        // rows that follow.
        for (const Placement& p : placements)
        {
            // Made anew for each row. With one machine for all, the stray file of one row would be
            // found in the next and change its answer.
            PlayerMachine machine;
            machine.PutGame();
            machine.PutScriptExtender();
            // The row's files go in after the game and the script extender, so the plugin's place
            // is what the answer is about.
            for (const auto& [path, content] : p.files)
            {
                // The slash is the only mark of a folder, so a path in the table must not be
                // empty: back() on an empty string is undefined.
                if (path.back() == '/')
                    fs::create_directories(fs::path(machine.Game()) / path);
                else
                    machine.Put(path, content);
            }
            // Runs the checker on the game folder with no other argument, as a player would.
            const Outcome result = RunCheck({machine.Game()});
            // A copy, since the marks are replaced in place and the table is const.
            std::string answer = p.answer;
            // The first pair is written with its full type so that the list's type can be deduced;
            // the second can then be given in braces alone.
            for (const auto& [mark, path] :
                 {std::pair<std::string, std::string>{"GAME", machine.Game()}, {"HOME", machine.Home()}})
            {
                // Goes on from the current position after each replacement and ends when no mark
                // is left, so an answer that names GAME three times has all three filled in.
                for (std::size_t at = answer.find(mark); at != std::string::npos; at = answer.find(mark, at))
                {
                    answer.replace(at, mark.size(), path);
                    // Steps over the path just inserted. Without this a path that itself contains
                    // the mark would be found again at the same place, and the loop would not end.
                    at += path.size();
                }
            }
            // Only the part of the output about the plugin is compared, so wording elsewhere in
            // the report can change without touching this table.
            EXPECT_EQ(PluginAnswerOf(result.out), answer) << p.name;
            EXPECT_EQ(result.status, 3) << p.name;
            // Both helpers read the same output for what the exact text does not cover: the
            // folders it tells the player to remove, and whether the verdict repeats the advice
            // given above it. The first also takes the machine, so it has to run before the
            // machine goes out of scope at the end of this pass.
            ExpectEveryRemovalSafe(machine, result.out, p.name);
            ExpectVerdictHoldsEveryAdvice(result.out, p.name);
        }
    }

    // The checker itself, copied into a folder of its own with a portable
    // mod manager's mods beside it, as a player unzips it there.
    TEST(InstallationCheck, TheModsFolderBesideTheCheckerIsLookedIn)
    {
        // The plugin is left out of the game folder on purpose. It is only in the mods folder
        // beside the checker, so finding it depends on where the program itself lies.
        PlayerMachine machine;
        machine.PutGame();
        machine.PutScriptExtender();
        // Stands for the folder a portable mod manager was unpacked into. It lies under the
        // made-up home and not under the game folder.
        const fs::path portable = fs::path(machine.Home()) / "MO2";
        // Has to come first, because copy_file does not create the folders above its target.
        fs::create_directories(portable);
        // The built program is copied and then started from the copy, so that its own folder is
        // MO2 and the mods folder is its neighbour. The copy keeps the file's permissions, so it
        // can be executed like the original.
        fs::copy_file(TESSARYN_CHECK_PROGRAM, portable / "tessaryn-check");
        machine.Put("~/MO2/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary());
        // Runs the copy and returns what it printed. It is called twice with the same command, so
        // any difference between the two answers comes from what changed on the disk in between.
        const auto run = [&] {
            // The quotes keep the shell from splitting the game's path at a blank, and 2>&1 sends
            // error messages into the same text, where a failure can be seen.
            const std::string command = (portable / "tessaryn-check").string() + " '" + machine.Game() + "' 2>&1";
            std::string out;
            // If the process cannot be started the text stays empty, and the first search for
            // words in it fails, so the test does not pass by accident.
            if (FILE* pipe = popen(command.c_str(), "r"))
            {
                char chunk[4096];
                // Reads until fread returns 0. The count is passed on to append because the buffer
                // has no terminating zero and the last piece is usually shorter than 4096 bytes.
                for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
                    out.append(chunk, got);
                // Waits for the program to end. The exit status is not looked at here; this test
                // judges the text alone.
                pclose(pipe);
            }
            return out;
        };
        // First run, with the mods folder in place: the plugin must be found in it and the place
        // described as a mod manager's.
        const std::string beside = run();
        EXPECT_THAT(beside, HasSubstr("MO2/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll, in a mod manager's mods"))
            << beside;
        // Takes away the mods folder and nothing else. The second run must then find no plugin
        // anywhere, which shows that the first answer came from this folder and not from some
        // other place the checker looks in.
        fs::remove_all(portable / "mods");
        const std::string without = run();
        EXPECT_THAT(without, HasSubstr("not there, nor where players often put it by mistake")) << without;
    }

    // Covers the command line as a player uses it: a folder, a file, a request for help, too many
    // arguments, and a folder that holds no game.
    TEST(InstallationCheck, AFolderOrAFileNamesTheGameAndHelpPrintsTheUsage)
    {
        // Holds the game alone, without plugin or script extender. The build is right and the rest
        // is missing, so both ways of naming it must end with status 3.
        PlayerMachine folder;
        folder.PutGame();
        const Outcome byFolder = RunCheck({folder.Game()});
        // A file dropped onto the checker arrives as a full path like this one.
        const Outcome byFile = RunCheck({folder.Game() + "/Starfield.exe"});
        EXPECT_EQ(byFolder.status, 3);
        EXPECT_EQ(byFile.status, 3);
        // The expected path is resolved with canonical, because the report shows the real path and
        // the temporary folder may be reached through a link.
        EXPECT_THAT(byFile.out, HasSubstr("== the game: " + fs::canonical(folder.Game()).string() + "/Starfield.exe"));

        // Help is asked for in the manner of both Windows and Unix. It counts as success, so the
        // status is 0 and not the 2 of a wrong command line.
        for (const char* help : {"--help", "/?", "-h"})
        {
            const Outcome usage = RunCheck({help});
            EXPECT_EQ(usage.status, 0) << help;
            EXPECT_THAT(usage.out, HasSubstr("usage: tessaryn-check [GAME_FOLDER | PATH_TO_STARFIELD_EXE]")) << help;
            EXPECT_THAT(usage.out, HasSubstr("3 the game build is right but the installation is not")) << help;
        }
        // The usage takes one folder or one file, so a second plain argument is an error whatever
        // the two names are.
        EXPECT_EQ(RunCheck({"a", "b"}).status, 2);

        // A folder without the game: the executable cannot be used, and the
        // rest is not judged.
        PlayerMachine empty;
        // Nothing was put into this machine, so its game folder has no executable. Status 2 says
        // that no judgement was possible, unlike 1 and 3, which are judgements about a game that
        // was found.
        const Outcome none = RunCheck({empty.Game()});
        EXPECT_EQ(none.status, 2);
        EXPECT_THAT(none.out, HasSubstr("no such file"));
        // Without an executable there is no build to hold the plugin against, so the report must
        // stop before that part.
        EXPECT_THAT(none.out, Not(HasSubstr("== the plugin")));
    }

    // When a quoted folder ends in a backslash, the command line is read with the closing quote as
    // part of the path, and the words after it run into the same argument. The test takes the
    // repair first by itself and then through the whole program.
    TEST(InstallationCheck, CmdsQuotingIsUndoneAndModsFolderIsRead)
    {
        // Each row gives the arguments as they arrive and as they were meant. In the second,
        // C:\Games\Starfield" --mods D:\x is one argument and must become three. Arguments without
        // a stray quote come back unchanged. In the last row the folder's name runs up to the next
        // word that begins with two dashes, and its two blanks come back as one.
        const std::pair<std::vector<std::string>, std::vector<std::string>> rows[] = {
            {{"C:\\Games\\Starfield\""}, {"C:\\Games\\Starfield"}},
            {{"C:\\Games\\Starfield\" --mods D:\\x"}, {"C:\\Games\\Starfield", "--mods", "D:\\x"}},
            {{"\"C:\\a b\\Starfield"}, {"C:\\a", "b\\Starfield"}},
            {{"C:\\Games\\Starfield", "--mods", "D:\\x"}, {"C:\\Games\\Starfield", "--mods", "D:\\x"}},
            // A mods folder with blanks, in the argument cmd's quoting broke: read whole.
            {{"C:\\Games\\Starfield\" --mods D:\\my mods"}, {"C:\\Games\\Starfield", "--mods", "D:\\my mods"}},
            {{"C:\\Games\\Starfield\" --mods D:\\my  mods --x"},
             {"C:\\Games\\Starfield", "--mods", "D:\\my mods", "--x"}},
        };
        // The first argument labels the failure, so no row may have an empty list of arguments.
        for (const auto& [given, meant] : rows)
            EXPECT_EQ(check::UndoCmdQuoting(given), meant) << given.front();

        // The folder as cmd hands it over, with a mods folder after it in the same argument.
        PlayerMachine machine;
        // The game and the script extender are in place and the plugin is not, so the answers
        // below differ only in whether the mods folder was understood.
        machine.PutGame();
        machine.PutScriptExtender();
        // The folder's name has a blank in it, which is the case that a wrong split would break.
        machine.Put("~/My Mods/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary());
        // The stray quote is the last character. If it stayed on the path there would be no such
        // folder and the status would be 2 instead of 3.
        const Outcome plain = RunCheck({machine.Game() + "\""});
        EXPECT_EQ(plain.status, 3) << plain.out;
        EXPECT_THAT(plain.out, Not(HasSubstr("no such file")));
        // No mods folder was named in this run, so the plugin that lies in My Mods must not be
        // found. It is the baseline for the next run.
        EXPECT_THAT(plain.out, HasSubstr("not there, nor where players often put it"));
        const std::string mods = machine.Home() + "/My Mods";
        // The quote swallowed --mods, but the mods folder still came as an argument of its own.
        // The repair has to split the first argument and keep the second whole, blank included.
        const Outcome withMods = RunCheck({machine.Game() + "\" --mods", mods});
        EXPECT_EQ(withMods.status, 3) << withMods.out;
        EXPECT_THAT(withMods.out, HasSubstr("My Mods/Tessaryn/SFSE/Plugins/Tessaryn.dll, in a mod manager's mods"));
        // The mod's own folder given, its SFSE folder directly in it, or under a Data folder of its own.
        const Outcome ownFolder = RunCheck({machine.Game(), "--mods", mods + "/Tessaryn"});
        EXPECT_THAT(ownFolder.out, HasSubstr("My Mods/Tessaryn/SFSE/Plugins/Tessaryn.dll, in a mod manager's mods"))
            << ownFolder.out;
        // Added only now, so that the runs above had a single copy of the plugin to find.
        machine.Put("~/My Mods/Other/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
        // The second shape a mod can have: its SFSE folder is one level further down, below a Data
        // folder.
        const Outcome ownData = RunCheck({machine.Game(), "--mods", mods + "/Other"});
        EXPECT_THAT(ownData.out, HasSubstr("My Mods/Other/Data/SFSE/Plugins/Tessaryn.dll")) << ownData.out;
        // An option without its value is a wrong command line, and the next line shows the same
        // for an option that does not exist. Neither may be taken for a folder's name.
        EXPECT_EQ(RunCheck({machine.Game(), "--mods"}).status, 2);
        EXPECT_EQ(RunCheck({machine.Game(), "--frobnicate"}).status, 2);
    }

    // FindPluginLine reads a log that the script extender wrote and picks out one plugin's last
    // complete line. The rows show what makes a line count and how it is taken apart.
    TEST(HostLogReader, FindsTheLastLineOfThePluginAndItsResult)
    {
        // A log and the fields that must be read from it. For a line that is not found the other
        // fields are expected at their empty values: false, no text and 0.
        struct Row
        {
            const char* log;
            // Whether a complete line for the plugin was found, whatever that line says about it.
            bool found;
            // True only for the exact words of success. A line can be found and still have this
            // false.
            bool loaded;
            // The words between the record and the handle, without the number that may follow
            // them: from no version data 0 (handle 0) only no version data remains.
            const char* result;
            // The number in the closing (handle N). A line whose handle is not a number does not
            // count as a line of the host at all.
            std::uint32_t handle;
        };
        // The record in parentheses may hold parentheses itself. In the row with Odd (x) name, a
        // reader that stopped at the first closing one would take the rest of the name into the
        // result. The file name must match as a whole but in any letter case, so TESSARYN.DLL
        // counts and TessarynX.dll does not. A record without its leading number makes the line
        // count for nothing.
        const Row rows[] = {
            {kLoaded, true, true, "loaded correctly", 1},
            {kRefusedGame, true, false, "disabled, incompatible with current version of the game", 0},
            {"plugin TESSARYN.DLL (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) reported as incompatible "
             "during load 0 (handle 3)",
             true, false, "reported as incompatible during load", 3},
            {"plugin Tessaryn.dll (00000000  00000000) no version data 0 (handle 0)", true, false, "no version data",
             0},
            {"plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 193 (handle 0)", true, false,
             "couldn't load plugin", 0},
            // A name with parentheses and a closing one followed by a blank.
            {"plugin Tessaryn.dll (00000001 Odd (x) name 03000000) loaded correctly (handle 12)", true, true,
             "loaded correctly", 12},
            // The last line wins: a second start in the same log.
            {"plugin Tessaryn.dll (00000001 T 03000000) disabled, requires newer script extender 0 (handle 0)\n"
             "plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle 2)\r\n",
             true, true, "loaded correctly", 2},
            {"plugin TessarynX.dll (00000001 T 03000000) loaded correctly (handle 1)", false, false, "", 0},
            {"plugin Tessaryn.dll loaded correctly", false, false, "", 0},
            // Words as the host writes them: a blank more is not its result.
            {"plugin Tessaryn.dll (00000001 T 03000000) loaded correctly  (handle 1)", true, false, "loaded correctly ",
             1},
            {"plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle x)", false, false, "", 0},
            {"plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle )", false, false, "", 0},
            {"plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle)", false, false, "", 0},
            {"plugin Tessaryn.dll (Tessaryn) loaded correctly (handle 1)", false, false, "", 0},
            // The host writes "plugin " so: no other word of seven letters is its.
            {"Plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle 1)", false, false, "", 0},
            {"loaded Tessaryn.dll (00000001 T 03000000) loaded correctly (handle 1)", false, false, "", 0},
            {"", false, false, "", 0},
        };
        // Every row is read through the same call, with the log as the label of a failure.
        for (const Row& row : rows)
        {
            // The name is given as the release spells it; differences in letter case are for the
            // reader to bridge.
            const check::HostLogLine line = check::FindPluginLine(row.log, "Tessaryn.dll");
            EXPECT_EQ(line.found, row.found) << row.log;
            EXPECT_EQ(line.loaded, row.loaded) << row.log;
            // Compared to the last character, so the row with two blanks before the handle must
            // keep one of them in the result. That one blank is why the same row expects loaded to
            // be false.
            EXPECT_EQ(line.result, row.result) << row.log;
            EXPECT_EQ(line.handle, row.handle) << row.log;
        }
    }

    // Goes from the host's words to the player's. The lines are filled in by hand and not read
    // from a log, so a failure here points at the explanation and not at the reader.
    TEST(HostLogReader, EveryResultTheHostWritesIsTranslatedInItsOwnWords)
    {
        // Each result with words of its own meaning: another result's words fail here.
        const std::pair<const char*, const char*> results[] = {
            {"disabled, incompatible with current version of the game", "the game that ran is not runtime 1.15.222"},
            {"disabled, requires newer script extender", "older than Tessaryn needs: update the script extender"},
            {"disabled, address library needs to be updated", "needs the address library, which Tessaryn never does"},
            {"disabled, bad version data", "damaged or is not Tessaryn"},
            {"disabled, no name specified", "damaged or is not Tessaryn"},
            {"no version data", "not a script-extender plugin, or is damaged"},
            {"reported as incompatible during load", "found neither of the script extender's interfaces"},
            {"disabled, fatal error occurred while loading plugin",
             "failed while it was loading, and the script extender caught"},
            {"loaded correctly", "the script extender loaded Tessaryn (handle 4)"},
            {"couldn't load plugin", "Windows could not load the file (Windows' error 0)"},
            {"32-bit plugins can never work", "a 32-bit program, which the 64-bit game can never load"},
            {"does not appear to be an SFSE plugin", "not a script-extender plugin"},
            {"disabled, fatal error occurred while checking plugin compatibility",
             "failed while it read the file's record"},
        };
        for (const auto& [result, words] : results)
        {
            // Starts with default values, and code is left as it is. That is why the row for
            // couldn't load plugin expects error 0 in its words.
            check::HostLogLine line;
            line.found = true;
            line.result = result;
            // The string is made so that the texts are compared; two plain pointers would only be
            // compared by address. The flag is set as the reader sets it for these words.
            line.loaded = std::string(result) == "loaded correctly";
            // A handle other than 0 or 1, so that the 4 in the expected text for success can only
            // have come from this field.
            line.handle = 4;
            EXPECT_THAT(check::ExplainHostResult(line), HasSubstr(words)) << result;
            // Only words the host never writes are the player's to report.
            EXPECT_THAT(check::ExplainHostResult(line), Not(HasSubstr("please report it"))) << result;
        }
        // Words that are in no row above. They must be quoted back as they stand, since the player
        // can pass on nothing else, and only here is a report asked for.
        check::HostLogLine unknown;
        unknown.found = true;
        unknown.result = "disabled, something new";
        EXPECT_THAT(check::ExplainHostResult(unknown), HasSubstr("\"disabled, something new\""));
        EXPECT_THAT(check::ExplainHostResult(unknown), HasSubstr("please report it"));
    }

    // The number after couldn't load plugin says why Windows refused the file, so each known
    // number needs its own advice. The last row, 1455, stands for a number without a meaning of
    // its own: it gets the general sentence, and the number is still shown.
    TEST(HostLogReader, EachLoadErrorNumberHasItsOwnMeaning)
    {
        // Another number's words fail here: each row's words are its own.
        const std::pair<std::uint32_t, const char*> rows[] = {
            {2, "Windows found no such file"},
            {3, "Windows found no such file"},
            {5, "Windows denied access to the file"},
            {126, "a DLL that the file needs is missing"},
            {193, "the file is not a valid 64-bit DLL"},
            {216, "the file is built for another kind of processor"},
            {225, "the antivirus blocked the file"},
            {1260, "a policy of this PC blocks the file"},
            {4551, "Smart App Control"},
            {1455, "Windows could not load the file (Windows' error 1455)"},
        };
        // Each number is tried twice: once for the sentence with the number in it, and once for
        // the bare meaning, which the verdict uses.
        for (const auto& [code, words] : rows)
        {
            EXPECT_THAT(check::ExplainLoadError(code), HasSubstr(words)) << code;
            // Built from the code itself, so the number shown has to be the one passed in for
            // every row, the general sentence included.
            EXPECT_THAT(check::ExplainLoadError(code), HasSubstr("(Windows' error " + std::to_string(code) + ")"))
                << code;
            // The verdict's words carry no number.
            EXPECT_THAT(check::MeaningOfLoadError(code).meaning, Not(HasSubstr(std::to_string(code)))) << code;
        }
        // The same path from end to end: the reader takes 4551 off the end of the words and keeps
        // it in code, and the explanation is then chosen by that code.
        const check::HostLogLine line = check::FindPluginLine(
            "plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 4551 (handle 0)", "Tessaryn.dll");
        EXPECT_EQ(line.code, 4551u);
        EXPECT_EQ(line.result, "couldn't load plugin");
        EXPECT_THAT(check::ExplainHostResult(line), HasSubstr("Smart App Control"));
        // The number is Windows' 32-bit one, up to 10 digits; more is not a number of the host's.
        const std::tuple<const char*, const char*, std::uint32_t> numbers[] = {
            {"couldn't load plugin 3221225477", "couldn't load plugin", 3221225477u},
            {"couldn't load plugin 4294967295", "couldn't load plugin", 4294967295u},
            {"couldn't load plugin 4294967296", "couldn't load plugin 4294967296", 0},
            {"couldn't load plugin 12345678901", "couldn't load plugin 12345678901", 0},
        };
        for (const auto& [words, result, code] : numbers)
        {
            // Only the words between the record and the handle vary; the frame around them is the
            // one the host writes.
            const check::HostLogLine read = check::FindPluginLine(
                std::string("plugin Tessaryn.dll (00000000  00000000) ") + words + " (handle 0)", "Tessaryn.dll");
            EXPECT_EQ(read.result, result) << words;
            EXPECT_EQ(read.code, code) << words;
        }
        // Reads the two fields of the record that the tables above leave out, from a line that was
        // a refusal: the record is there whether or not the plugin loaded.
        const check::HostLogLine refused = check::FindPluginLine(kRefusedGame, "Tessaryn.dll");
        // The name is what stands between the leading number and the version, blanks and dash
        // included.
        EXPECT_EQ(refused.record, "Tessaryn - SFSE Plugin by Dovrenhal");
        // The version is printed as eight hexadecimal digits, so 03000000 must be read with base
        // 16. Its top byte is the 3 of version 3.0.
        EXPECT_EQ(refused.pluginVersion, 0x03000000u);
    }

    // The same plugin can lie in the folder twice under different file names, and then only the
    // record in the log gives it away. The second half does the opposite and asks which other
    // plugins failed to load.
    TEST(HostLogReader, FilesWithTessarynsRecordAreItsCopies)
    {
        // One log with each case in it. Tessaryn.dll and TESSARYN.DLL are the plugin itself and
        // not copies. Tessaryn (1).dll occurs twice and must be named once. Other.dll has another
        // record. old.dll was refused by Windows and still counts, since what matters is whose
        // record it carries.
        const std::string log =
            std::string(kLoaded) + "\r\n"
            + "plugin Tessaryn (1).dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) loaded correctly "
              "(handle 2)\r\n"
              "plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 3)\r\n"
              "plugin TESSARYN.DLL (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly (handle "
              "4)\r\n"
              "plugin old.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) couldn't load plugin 5 (handle "
              "0)\r\n"
              "plugin Tessaryn (1).dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) loaded correctly "
              "(handle 2)\r\n";
        // The parentheses around the vector keep the macro from taking the comma inside the braces
        // for one between its own arguments.
        EXPECT_EQ(check::FilesWithRecord(log, "Tessaryn - SFSE Plugin by Dovrenhal", "Tessaryn.dll"),
                  (std::vector<std::string>{"Tessaryn (1).dll", "old.dll"}));
        // No file in this log has that record. The log does have a plugin recorded as Other, so
        // matching only the start of the name would be caught here.
        EXPECT_TRUE(check::FilesWithRecord(log, "Other Plugin", "Tessaryn.dll").empty());
        // Another plugin's last line is its answer: refused, then loaded, it is not among those not loaded.
        const std::string twice =
            "plugin Other.dll (00000001 Other 01000000) disabled, requires newer script extender 0 "
            "(handle 0)\r\nplugin Other.dll (00000001 Other 01000000) loaded correctly (handle 2)\r\n"
            "plugin Third.dll (00000001 Third 01000000) couldn't load plugin 5 (handle 0)\r\n"
            "plugin Third.dll (00000001 Third 01000000) couldn't load plugin 5 (handle 0)\r\n";
        // Other.dll was refused and then loaded, so it drops out. Third.dll failed twice and must
        // be listed once.
        const std::vector<check::HostLogLine> others = check::OtherPluginsNotLoaded(twice);
        // An ASSERT, because front() on an empty vector is undefined and the test has to stop
        // before it.
        ASSERT_EQ(others.size(), 1u);
        EXPECT_EQ(others.front().file, "Third.dll");
    }

    // A shorter companion to the test with the exact answers: it only makes sure that each place
    // is looked in at all and is named in the report.
    TEST(InstallationCheck, EachPlaceAMisplacedPluginIsLookedForIsNamed)
    {
        // Paths under the game folder, or under the home when they begin with ~/. In each the
        // plugin is one move away from where the script extender reads it.
        const char* const places[] = {
            "Data/Data/SFSE/Plugins/Tessaryn.dll",
            "Data/SFSE/Plugins/Data/SFSE/Plugins/Tessaryn.dll",
            "Data/Plugins/Tessaryn.dll",
            "Data/SFSE/Tessaryn.dll",
            "Data/Tessaryn.dll",
            "Tessaryn.dll",
            "~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll",
        };
        for (const char* place : places)
        {
            // A new machine for each place. The plugin of the place before would otherwise still
            // be there, and the search could stop at the wrong one.
            PlayerMachine machine;
            machine.PutGame();
            machine.PutScriptExtender();
            // The only Tessaryn.dll on the machine, so a report that shows the path can only have
            // found this file.
            machine.Put(place, Binary({3, 0, 0, 0}));
            const Outcome result = RunCheck({machine.Game()});
            EXPECT_EQ(result.status, 3) << place;
            // rfind with position 0 tests whether the path begins with ~/. If so those two
            // characters are dropped, because the report shows the real home: ~/Documents/My Games
            // is looked for as Documents/My Games. The other places are used as they stand.
            const std::string shown = std::string(place).rfind("~/", 0) == 0 ? std::string(place).substr(2) : place;
            // Only the end of the path is compared, so the temporary folder in front of it does
            // not matter.
            EXPECT_THAT(result.out, HasSubstr(shown + ", where the script extender does not look")) << place;
        }
    }

    TEST(InstallationCheck, TheNewestLogOfEveryDocumentsFolderIsRead)
    {
        // Two logs, one saying the plugin loaded, the other that it was
        // refused: the newer is read, and of two written in the same second
        // the one of the likelier Documents folder, the first named.
        struct Row
        {
            // The log in this folder must win in every row; the test then needs only one pair of
            // expectations.
            const char* loaded;  // the Documents folder whose log says the plugin loaded
            const char* refused; // the other
            // With 1200 the refusal is older than the other log and loses by age. With 600 both
            // have the same age, and the order of the folders decides.
            int refusedAge;      // the refusal's age in seconds; the loaded log's is 600
        };
        // The first two rows swap the folders with the same ages, so neither place can win by
        // being looked at first. The third is the tie, where Documents comes before
        // OneDrive/Documents.
        const Row rows[] = {
            {"~/Documents", "~/OneDrive/Documents", 1200},
            {"~/OneDrive/Documents", "~/Documents", 1200},
            {"~/Documents", "~/OneDrive/Documents", 600},
        };
        for (const Row& row : rows)
        {
            PlayerMachine machine;
            machine.PutGame();
            // The plugin is an hour old and so older than both logs. A log written before the
            // plugin was put there could not speak about it.
            machine.PutPlugin({3, 0, 0, 0}, 3600);
            machine.PutScriptExtender();
            // The place of the host's log below a Documents folder is the same for both; only the
            // folder in front differs.
            const std::string refused = std::string(row.refused) + "/My Games/Starfield/SFSE/Logs/sfse.txt";
            const std::string loaded = std::string(row.loaded) + "/My Games/Starfield/SFSE/Logs/sfse.txt";
            // Both logs end as a finished start does, so neither can be taken for a start that
            // broke off. They differ in what they say about Tessaryn.
            machine.Put(refused, std::string(kRefusedHost) + kLogEnd);
            machine.Put(loaded, std::string(kLoaded) + kLogEnd);
            // Both times from one clock reading: two calls may fall in two seconds.
            const auto now = fs::file_time_type::clock::now();
            // Set after both files are written, since writing would renew the time. The file
            // library does not know ~, so its two characters are cut off and the home is put in
            // front.
            fs::last_write_time(machine.Home() + "/" + refused.substr(2), now - std::chrono::seconds(row.refusedAge));
            fs::last_write_time(machine.Home() + "/" + loaded.substr(2), now - std::chrono::seconds(600));
            std::ostringstream out;
            // The first list holds the Documents folders, the likeliest first, and that order is
            // what settles the tie. The second list is left empty.
            const check::LookPlaces places{{machine.Home() + "/Documents", machine.Home() + "/OneDrive/Documents"}, {}};
            // Called directly and not through the program, so that the test decides which
            // Documents folders there are and in what order they come.
            check::CheckInstallation(machine.Game(), places, true, std::nullopt, std::nullopt, out);
            // The handle comes from the log that says the plugin loaded. The next expectation
            // makes sure that nothing of the refusal is mixed in, which would show that both logs
            // were used.
            EXPECT_THAT(out.str(), HasSubstr("the script extender loaded Tessaryn (handle 1)")) << row.loaded;
            EXPECT_THAT(out.str(), Not(HasSubstr("older than Tessaryn needs"))) << row.loaded;
        }
    }

    // A Proton library's Documents folder is looked at once when it is a link
    // to the home's, and as a folder of its own when it is a copy.
    TEST(InstallationCheck, EachDocumentsFolderIsLookedAtOnceWhateverPathReachesIt)
    {
        // Runs the same layout twice. What changes is only whether the second Documents folder is
        // the home's own or another.
        for (const bool linked : {true, false})
        {
            PlayerMachine machine;
            // A Steam library made inside the game folder. The last two levels matter: the
            // compatdata folder is looked for beside common, two levels above the game.
            const std::string library = "Library/steamapps/common/Starfield/";
            // This executable, and not one in the machine's own game folder, is the game that the
            // check is given.
            machine.Put(library + "Starfield.exe", BuildPe(MatchingGame()));
            const fs::path proton = fs::path(machine.Game()) / "Library" / "steamapps" / "compatdata" / "1716740"
                                    / "pfx" / "drive_c" / "users" / "steamuser" / "Documents";
            // Only the folders above Documents are made. The last one must not exist yet, or the
            // link could not be created under its name.
            fs::create_directories(proton.parent_path());
            if (linked)
                fs::create_directory_symlink(machine.Documents(), proton);
            else
                fs::create_directory(proton);
            // No log was put anywhere, so the report has to list the places where it looked for
            // one, and that list is what the test reads.
            const Outcome result = RunCheck({machine.Game() + "/" + library});
            const std::string home = machine.Documents() + "/My Games/Starfield/SFSE/Logs/sfse.txt";
            // The closing bracket is part of the expected text. With the link it must follow the
            // home's path at once, so a second entry for the same folder fails; with the copy both
            // paths must be listed, the home's first.
            EXPECT_THAT(result.out, HasSubstr(linked ? "(looked at " + home + "):"
                                                     : "(looked at " + home + ", " + proton.string()
                                                           + "/My Games/Starfield/SFSE/Logs/sfse.txt):"))
                << result.out;
        }
    }

    // Each form a release file takes in the plugin folder, told from the
    // entry's name and what it holds: the file it stands for, and whether the
    // script extender or the plugin reads it as it stands.
    TEST(Lookalikes, EachFormIsToldFromWhatIsThere)
    {
        using check::LookalikeForm;
        // One entry of the plugin folder and what must be told about it.
        struct Row
        {
            const char* name;
            std::string content; // empty for a folder
            // The release file that the entry stands for. It is not always clear from the name:
            // Tessaryn.txt is taken for the INI file because of what it holds.
            const char* file;
            LookalikeForm form;
            // Whether the entry takes effect as it stands. The script extender loads every DLL in
            // the folder whatever its name, while the plugin opens its INI file only under its own
            // name.
            bool read;
        };
        // The content matters as much as the name: Tessaryn.dl_ is told to be the DLL by the bytes
        // in it.
        const std::string dll = PluginBinary(), ini = "[Settings]\r\n";
        // A copy that ends in .dll is read, so Tessaryn (1).dll expects true, and Tessaryn
        // (1).dll.txt, whose last ending is another, expects false. No form of the INI file is
        // read. Where two forms fit, one has to win: the copy's suffix goes before the added
        // extension, an archive before both, and a folder before whatever its name says. The
        // archives are given with their length, as raw bytes rather than text.
        const Row rows[] = {
            {"Tessaryn.dll.mohidden", dll, "Tessaryn.dll", LookalikeForm::HiddenByModOrganizer, false},
            {"Tessaryn.ini.mohidden", ini, "Tessaryn.ini", LookalikeForm::HiddenByModOrganizer, false},
            {"Tessaryn.dll.dll", dll, "Tessaryn.dll", LookalikeForm::AddedExtension, true},
            {"Tessaryn.dll.crdownload", dll, "Tessaryn.dll", LookalikeForm::UnfinishedDownload, false},
            {"Tessaryn.ini.part", ini, "Tessaryn.ini", LookalikeForm::UnfinishedDownload, false},
            {"Tessaryn.dll.bak", dll, "Tessaryn.dll", LookalikeForm::AddedExtension, false},
            {"Tessaryn.ini.txt", ini, "Tessaryn.ini", LookalikeForm::AddedExtension, false},
            {"Tessaryn (1).dll", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, true},
            {"Tessaryn(2).dll", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, true},
            {"Tessaryn - Copy.dll", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, true},
            {"Tessaryn - 2.dll", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, true},
            {"Tessaryn - Copy (2).ini", ini, "Tessaryn.ini", LookalikeForm::CopySuffix, false},
            {"Tessaryn (1).dll.txt", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, false},
            {"TESSARYN.DLL", dll, "Tessaryn.dll", LookalikeForm::OtherLetterCase, true},
            {"tessaryn.ini", ini, "Tessaryn.ini", LookalikeForm::OtherLetterCase, false},
            {"Tessaryn.txt", ini, "Tessaryn.ini", LookalikeForm::OtherExtension, false},
            {"Tessaryn.dl_", dll, "Tessaryn.dll", LookalikeForm::OtherExtension, false},
            // Shorter than the release's own name.
            {"Tessaryn.dl", dll, "Tessaryn.dll", LookalikeForm::OtherExtension, false},
            {"Tessaryn.md", ini, "Tessaryn.ini", LookalikeForm::OtherExtension, false},
            {"Tessaryn.zip", std::string("PK\3\4", 4) + "zip", "Tessaryn.dll", LookalikeForm::ZipNotUnpacked, false},
            {"Tessaryn.dll.7z", std::string("7z\xBC\xAF\x27\x1C", 6), "Tessaryn.dll", LookalikeForm::ZipNotUnpacked,
             false},
            {"Tessaryn.7z", std::string("7z\xBC\xAF\x27\x1C", 6), "Tessaryn.dll", LookalikeForm::ZipNotUnpacked, false},
            {"Tessaryn.ini", "", "Tessaryn.ini", LookalikeForm::FolderInstead, false},
            {"Tessaryn (1).ini", "", "Tessaryn.ini", LookalikeForm::FolderInstead, false},
        };
        // All entries go into one folder, some of them with names that differ only in letter case,
        // such as TESSARYN.DLL and Tessaryn.dll. The test therefore needs a file system that keeps
        // the two apart.
        PlayerMachine machine;
        const fs::path folder = fs::path(machine.Game()) / "Data" / "SFSE" / "Plugins";
        // Made with all the levels above it, because the folder rows below use create_directory,
        // which makes only the last one.
        fs::create_directories(folder);
        for (const Row& row : rows)
        {
            // An empty content is the table's mark for a folder, so an empty file cannot be a row
            // here.
            if (row.content.empty())
                fs::create_directory(folder / row.name);
            else
                machine.Put(std::string("Data/SFSE/Plugins/") + row.name, row.content);
        }
        // Not close to any of them: another plugin, the readme, a game plugin, a
        // text named like no release file, and the files under their own names.
        // Nor are names that only come near a copy's suffix or an extension.
        for (const char* other : {"Other.dll", "Tessaryn-README.txt", "TessarynProbe.ini", "Tessaryn2.dll",
                                  "Tessaryn - .dll", "Tessaryn ().dll", "Tessaryn (x1).dll", "Tessaryn12).dll",
                                  "Tessaryn..dll", "Tessaryn - Copy", "Tessaryn."})
            machine.Put(std::string("Data/SFSE/Plugins/") + other, ini);
        // A folder whose name begins like the release's but ends in no form the check knows. It
        // must be passed over just like the files above.
        fs::create_directory(folder / "Tessaryn - Backup");
        // The length is given because the content has zero bytes in it; without it the string
        // would end after the first four characters.
        machine.Put("Data/SFSE/Plugins/Tessaryn.esm", std::string("TES4\0\0\0\0", 8));
        // The plugin under its right name. It is not a lookalike and must be missing from the
        // result.
        machine.Put("Data/SFSE/Plugins/Tessaryn.dll", dll);
        // The second argument says that this is the folder the script extender reads, which is
        // what lets an entry be marked as read.
        const std::vector<check::Lookalike> found = check::LookalikesIn(folder.string(), true);
        for (const Row& row : rows)
        {
            // Looked up by name, because the order in which a folder is listed is not fixed.
            const auto at = std::find_if(found.begin(), found.end(),
                                         [&](const check::Lookalike& lookalike) { return lookalike.name == row.name; });
            // Stops the test if the entry is missing, since the lines below go through the
            // iterator.
            ASSERT_NE(at, found.end()) << row.name;
            EXPECT_EQ(at->file, row.file) << row.name;
            EXPECT_EQ(at->form, row.form) << row.name;
            EXPECT_EQ(at->read, row.read) << row.name;
            // The texts are not compared here, but neither may be empty: the player would see a
            // file's name without being told what is wrong with it.
            EXPECT_FALSE(at->what.empty() || at->meaning.empty()) << row.name;
        }
        // Every row was found, so an equal count means that nothing else was reported and none of
        // the names put in as decoys slipped through.
        EXPECT_EQ(found.size(), std::size(rows));
        // Elsewhere nothing reads them, whatever their form.
        for (const check::Lookalike& lookalike : check::LookalikesIn(folder.string(), false))
            EXPECT_FALSE(lookalike.read) << lookalike.name;
    }

    // Players' reports of a plugin that did nothing, would not load or broke
    // the game's start, each from a public thread of a script extender, a
    // mod manager or a plugin loader (for this game or another), made into
    // the installation it stands for here, with the answer it needs.
    constexpr const char* kIni = "[Settings]\r\nbDisableFOVChange=0\r\n";

    // Writes one line as the host does for a file that carries Tessaryn's record. The result goes
    // in as it stands, so a caller adds the error number itself, as in couldn't load plugin 126.
    std::string RefusalOf(const std::string& file, const std::string& result, int handle = 0)
    {
        return "plugin " + file + " (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) " + result + " (handle "
               + std::to_string(handle) + ")";
    }

    // Each row rebuilds one situation on a machine of its own: the step makes the folders, the
    // number is the exit status, the first list must appear in the report and the second must not.
    // The second list mostly names advice that sounds right and would send this player the wrong
    // way.
    std::vector<FolderCase> PlayersReports()
    {
        // Copied into the steps that use it, because they run after this function has returned and
        // its locals are gone.
        const std::string mo2Mods = "~/AppData/Local/ModOrganizer/Starfield/mods/";
        return {
            // ModOrganizer2/modorganizer#1306 "MO2 Skyrim SE Doesn't load DLLs for SKSE64"
            {"only in Mod Organizer 2's mods, and the host's newer log has no line for it",
             [mo2Mods](PlayerMachine& f) {
                 // The plugin is in the mods folder and not in the game's. That is correct for
                 // this mod manager, so the advice is about how the game is started and not about
                 // moving files.
                 f.PutGame();
                 f.PutScriptExtender();
                 // Older than the log. Only because the plugin was already there when the game
                 // started does a log without its name mean that the host did not see it.
                 f.Put(mo2Mods + "Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary(), 600);
                 f.PutLog("checking plugin Other.dll\r\nplugin Other.dll (00000001 Other 01000000) loaded correctly "
                          "(handle 1)");
             },
             3,
             {"in Mod Organizer 2's mods",
              "no line for Tessaryn.dll: start the game from the mod manager (its run button, with sfse_loader.exe)",
              "the script extender did not see Tessaryn: start the game from the mod manager"},
             {"everything is in place"}},
            // qudix/skse-qui#10 "A dll plugin failed"
            {"Windows refused the load: a DLL it needs is missing",
             [](PlayerMachine& f) {
                 // Everything is in place on the disk and only the log tells of trouble. Status 3
                 // shows that a refusal in the log outweighs files that look right.
                 f.PutWholeInstallation();
                 f.PutLog(RefusalOf("Tessaryn.dll", "couldn't load plugin 126", 1));
             },
             3,
             {"a DLL that the file needs is missing (Windows' error 126)",
              "Windows did not let the script extender load Tessaryn.dll: a DLL that the file needs is missing"},
             {"everything is in place"}},
            // Nexus-Mods/Vortex#5949 "Script Extender Plugin Errors"
            {"the log's refusal is of a copy that is no longer there",
             [](PlayerMachine& f) {
                 // The copy exists only in the log. Since its file is gone there is nothing to
                 // remove, and the status stays 0; compare the row with Tessaryn-1.14.74.dll,
                 // where the file is still there.
                 f.PutWholeInstallation();
                 f.PutLog(std::string(kLoaded) + "\r\n"
                          + "plugin Tessaryn_old.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) disabled, "
                            "incompatible with current version of the game 0 (handle 0)");
             },
             0,
             {"the log shows Tessaryn_old.dll with Tessaryn's own record, a copy of Tessaryn; it is no longer in",
              "the script extender loaded Tessaryn (handle 1)"},
             {"remove Tessaryn_old.dll"}},
            // xNVSE/NVSE#30 "Script Extender Log Reports Incompatible Plugins"
            {"Windows denied the host the file",
             [](PlayerMachine& f) {
                 // The same layout as for the missing DLL, with another number. The advice has to
                 // change with the number, here to the antivirus.
                 f.PutWholeInstallation();
                 f.PutLog(RefusalOf("Tessaryn.dll", "couldn't load plugin 5", 1));
             },
             3,
             {"Windows denied access to the file (Windows' error 5)", "allow Tessaryn.dll in the antivirus"},
             {"everything is in place"}},
            // ModOrganizer2/modorganizer#675 "F4SE crashes when launched from MO2"
            {"after a game update, the log ends inside Tessaryn's own load",
             [](PlayerMachine& f) {
                 // The game moved on to 1.16.236 while the plugin stayed. A wrong build gives
                 // status 1, which goes before any 3 for the installation.
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 // The script extender was updated along with the game, so its DLL is named for
                 // the new build and is not what is missing.
                 f.Put("sfse_1_16_236.dll", Binary({0, 2, 19, 0}));
                 // The log stops after loading plugin, with no result line for it. The plugin
                 // being loaded at that moment is Tessaryn itself, so advising a start without it
                 // would miss the point: what is needed is a build for this game.
                 f.Put(kLogPath,
                       "SFSE runtime: initialize\r\nchecking plugin Tessaryn.dll\r\n"
                       "loading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n",
                       60);
             },
             1,
             {"the last plugin it was loading was Tessaryn itself: that fits its own box for another game build",
              "verdict: this game is 1.16.236, not 1.15.222"},
             {"start the game without it"}},
            // Neanka/MCM_0.1_AS3#40 "Can't get the mod to become active"
            {"the mod's own folder inside the plugin folder",
             [](PlayerMachine& f) {
                 // The mod's folder was dropped whole into the plugin folder, INI file included.
                 // Both files have to be moved, and the folder can go afterwards.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn/Tessaryn.dll", PluginBinary());
                 f.Put("Data/SFSE/Plugins/Tessaryn/Tessaryn.ini", kIni);
                 // Another mod's plugin one level up. It keeps the folder to remove at
                 // Plugins/Tessaryn and shows that the climb does not go on to Plugins.
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}, "Other plugin"));
             },
             3,
             {"Data/SFSE/Plugins/Tessaryn/Tessaryn.dll, where the script extender does not look (a folder too deep): "
              "move it, with the Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder; then remove ",
              "Data/SFSE/Plugins/Tessaryn: it holds nothing but Tessaryn's files (Tessaryn.dll, Tessaryn.ini)"}},
            // Norbyte/ositools#102 "Script Extender not Loading"
            {"installed in an old copy of the game, while the other copy runs",
             [](PlayerMachine& f) {
                 // This copy is complete, but the log names a plugin directory on another drive.
                 // Tessaryn is absent from that log because another game folder was used, so the
                 // report must not say that the host failed to see it here.
                 f.PutWholeInstallation(
                     std::string(), "plugin directory = E:\\SteamLibrary\\steamapps\\common\\Starfield\\Data\\SFSE\\"
                                    "Plugins\\\r\nchecking plugin Other.dll\r\n"
                                    "plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)"
                                        + std::string(kLogEnd));
             },
             0,
             {"it is of another copy of the game: \"plugin directory = E:\\SteamLibrary\\steamapps\\common\\Starfield",
              "start this copy's game through its own sfse_loader.exe",
              "the script extender last ran from another copy of the game, in "
              "E:\\SteamLibrary\\steamapps\\common\\Starfield"},
             {"did not see it"}},
            // limo-app/limo#260 "SKSE not reading dll plugins"
            {"Tessaryn.dll a link its mod manager left behind, leading nowhere",
             [](PlayerMachine& f) {
                 // The game and the script extender are real files; only the plugin's entry leads
                 // nowhere.
                 f.PutGame();
                 f.PutScriptExtender();
                 fs::create_directories(fs::path(f.Game()) / "Data/SFSE/Plugins");
                 // A link can be made without its target, which is how this one is left dangling.
                 // A plain test for existence would call the plugin missing, and the player would
                 // not learn that a link is in its place.
                 fs::create_symlink(fs::path(f.Home()) / "limo/staging/Tessaryn/SFSE/Plugins/Tessaryn.dll",
                                    fs::path(f.Game()) / "Data/SFSE/Plugins/Tessaryn.dll");
             },
             3,
             {"a link to ", "limo/staging/Tessaryn/SFSE/Plugins/Tessaryn.dll, which is not there",
              "deploy it again in the mod manager"},
             {"not there, nor where players often put it"}},
            // TanninOne/modorganizer#668 "It seems mo does not detect f4se plugins."
            {"in Mod Organizer 2's mods, inside a Data folder of the mod's own",
             [mo2Mods](PlayerMachine& f) {
                 // The mod manager lays each mod's folder over the game's Data. A Data folder
                 // inside the mod therefore ends up as Data\Data, and starting through the manager
                 // does not help, which is why that advice is forbidden here.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put(mo2Mods + "Tessaryn/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary(), 120);
                 // Newer than the plugin, 60 seconds against 120, so the log could have named it.
                 f.PutLog("plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)", 60);
             },
             3,
             {"Tessaryn/Data/SFSE/Plugins/Tessaryn.dll, in Mod Organizer 2's mods, inside the mod's own Data folder",
              "lands in Data\\Data\\SFSE\\Plugins", "move its SFSE folder out of Data, to the mod's top"},
             {"start the game from the mod manager", "works through the mod manager"}},
            // ianpatt/sfse#20 "starfield could not be found"
            {"the script extender's archive extracted into a folder of its own",
             [](PlayerMachine& f) {
                 // The plugin is right and the script extender is one folder too deep. Both of its
                 // files must be found there and be moved, without the advice to install what is
                 // already on the disk.
                 f.PutGame();
                 f.PutPlugin();
                 f.Put("sfse_0_2_18/sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_0_2_18/sfse_1_15_222.dll", Binary({0, 2, 18, 0}));
                 f.Put("sfse_0_2_18/sfse_readme.txt", "readme");
             },
             3,
             {"sfse_loader.exe: not there; it is at ",
              "sfse_0_2_18/sfse_loader.exe, a folder too deep: move it beside "
              "Starfield.exe",
              "sfse_1_15_222.dll: not there; it is at ", "sfse_0_2_18/sfse_1_15_222.dll, a folder too deep"},
             {"install the script extender"}},
            // ianpatt/sfse#17 "Suggestion: Allow setting working directory `runtimeDir` via flag (SFSE doesn't
            // work with Vortex for me)"
            {"the loader a link into Vortex's staging folder",
             [](PlayerMachine& f) {
                 // The loader and its DLL are links that do reach their files, so nothing is
                 // missing and the status is 0. The report still has to warn, because a loader
                 // started through a link may look for the game beside the link's target.
                 f.PutGame();
                 f.PutPlugin();
                 const std::string staging = "~/AppData/Roaming/Vortex/starfield/mods/SFSE-106/";
                 // The target files go in first. Put understands ~/, while the links below need
                 // the real path of the home.
                 f.Put(staging + "sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put(staging + "sfse_1_15_222.dll", Binary({0, 2, 18, 0}));
                 // Links both files under their own names, so that only their being links sets
                 // this folder apart from a normal one.
                 for (const char* name : {"sfse_loader.exe", "sfse_1_15_222.dll"})
                     fs::create_symlink(fs::path(f.Home()) / "AppData/Roaming/Vortex/starfield/mods/SFSE-106" / name,
                                        fs::path(f.Game()) / name);
             },
             0,
             {"sfse_loader.exe: there, a link to ", "Vortex/starfield/mods/SFSE-106/sfse_loader.exe",
              "started through it, the loader looks for Starfield.exe beside the file the link names",
              "Couldn't find Starfield.exe.", "sfse_loader.exe is a link to "}},
            // aers/EngineFixesSkyrim64#58 "EngineFixes.dll: couldn't load plugin (00000241)"
            {"Windows refused the load: the file's signature",
             [](PlayerMachine& f) {
                 // Another number again: the file is complete and Windows refuses it for its
                 // signature. Installing the same file once more would change nothing, so that
                 // advice must not appear.
                 f.PutWholeInstallation();
                 f.PutLog(RefusalOf("Tessaryn.dll", "couldn't load plugin 577", 1));
             },
             3,
             {"Windows could not verify the file's digital signature, and its code integrity refused the DLL (Windows' "
              "error "
              "577)",
              "allow Tessaryn.dll there, or set that protection to warn only"},
             {"install Tessaryn.dll again"}},
            // ChrisDKN/Amethyst-Mod-Manager#115 "SFSE - Starfield DLL not being copied"
            {"the loader without the host DLL beside it",
             [](PlayerMachine& f) {
                 // The loader is put by itself, without the helper that sets up the whole script
                 // extender. The two files are judged one by one, and the one that is there must
                 // not be called missing.
                 f.PutGame();
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
             },
             3,
             {"sfse_loader.exe: there", "sfse_1_15_222.dll: missing at",
              "install the script extender for game 1.15.222 (its sfse_1_15_222.dll belongs beside Starfield.exe)"},
             {"sfse_loader.exe: missing"}},
            // ihsoft/EasyVesselSwitch#11 "Wrong location of the settings file"
            {"the INI file in a doubled folder below the plugin folder",
             [](PlayerMachine& f) {
                 // A working installation with a second INI file one level too deep. The plugin
                 // runs, so the status is 0, but the settings in the stray file have no effect and
                 // the player has to be told.
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Plugins/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Data/SFSE/Plugins/Plugins/Tessaryn.ini, where the plugin does not read it"}},
            // ChanceSD/PvPManager#519 "Plugin gets detected as Severe Threat and gets instantly deleted, cannot
            // add it to an exclusion list whatsoever."
            {"the host found the file, then Windows found it gone at the load",
             [](PlayerMachine& f) {
                 // The plugin's DLL is left out, while the log shows that the host had already
                 // begun to load it. Together these say that the file was there at the start and
                 // then went away.
                 f.PutGame();
                 f.PutScriptExtender();
                 // Older than the log. It remains as a trace that the plugin was once installed
                 // here.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", kIni, 600);
                 f.PutLog("checking plugin Tessaryn.dll\r\nloading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n"
                          + RefusalOf("Tessaryn.dll", "couldn't load plugin 2", 1));
             },
             3,
             {"Windows found no such file when the script extender loaded it (Windows' error 2): it was moved or "
              "taken away while the game started, often by an antivirus"},
             {"everything is in place"}},
            // SulfurNitride/Fluorine-Manager#56 "Starfield Fluorine using the My Games/data folder"
            {"the plugin and its INI file in the Documents game folder's Data",
             [](PlayerMachine& f) {
                 // The Documents folder has a Data folder of the game's own, which makes it a
                 // likely mistake. The script extender reads only the one beside the game, so both
                 // files must move.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
                 f.Put("~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.ini", kIni);
             },
             3,
             {"where the script extender does not look (it looks only in the game folder): move it, with the "
              "Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder"}},
            // PureDark/Skyrim-Upscaler#11 "Skyrim VR: getting error after installing Address Library for SKSE
            // Plugins"
            {"the build for another game beside this one, refused by the host",
             [](PlayerMachine& f) {
                 // The right build is there and loaded, and still the status is 3: a second DLL
                 // with the same record lies in the folder the host reads. Only the extra file is
                 // to be removed.
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn-1.14.74.dll", PluginBinary({2, 1, 0, 0}));
                 f.PutLog(std::string(kLoaded) + "\r\n"
                          + "plugin Tessaryn-1.14.74.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) "
                            "disabled, incompatible with current version of the game 0 (handle 0)");
             },
             3,
             {"a copy of Tessaryn is there as well: ", "Keep only Tessaryn.dll: remove Tessaryn-1.14.74.dll"},
             {"everything is in place"}},
            // Erik-JS/masseffect-binkw32#12 "Documentation: Should specify do not have 2 same-named ASI's in
            // me3.exe folder and asi/ subfolder"
            {"a stray copy in the game folder beside the one in place",
             [](PlayerMachine& f) {
                 // The extra copy is in the game folder itself, where the script extender does not
                 // look, so it cannot be loaded a second time. It must not be reported as a copy
                 // that gets in the way.
                 f.PutWholeInstallation();
                 f.Put("Tessaryn.dll", PluginBinary());
             },
             0,
             {"there, version 3.0.0.0: this build", "everything is in place"},
             {"a copy of Tessaryn is there as well"}},
            // expired6978/SKSE64Plugins#24 "ETA on Alpha 10?"
            {"the game and the script extender updated, the plugin refused for the game",
             [](PlayerMachine& f) {
                 // Game and script extender fit each other and the plugin fits neither. The
                 // refusal in the log agrees with what the files show, so it must not be put aside
                 // as coming from an earlier start.
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_1_16_236.dll", Binary({0, 2, 19, 0}));
                 f.PutLog(kRefusedGame);
             },
             1,
             {"the script extender refused Tessaryn because the game that ran is not runtime 1.15.222",
              "wait for a Tessaryn build for game 1.16.236"},
             {"earlier start"}},
            // ersh1/TrueHUD#1 "Incompatibility with Skyrim AE 1.6.640 and SKSE64 2.4.4"
            {"a refusal in words the check does not know",
             [](PlayerMachine& f) {
                 // The words resemble known ones without being any of them. They have to be quoted
                 // without the 0 at their end, and the status is 3 because a refusal is a refusal
                 // even when it cannot be explained.
                 f.PutWholeInstallation();
                 f.PutLog(RefusalOf("Tessaryn.dll", "disabled, only compatible with versions earlier than 1.15.222 0"));
             },
             3,
             {"in words this check does not know (\"disabled, only compatible with versions earlier than 1.15.222\")",
              "please report it"},
             {"everything is in place"}},
            // xanderdunn/skaar#41 "Error 193 in example code"
            {"a web page saved as Tessaryn.dll, which Windows refused",
             [](PlayerMachine& f) {
                 // The file under the plugin's name is not a program at all. Two sources tell it,
                 // the log by its number and the file by its content, and both have to be in the
                 // report.
                 f.PutGame();
                 f.PutScriptExtender();
                 // Begins as an HTML page does, so the check can say what was saved. Calling it an
                 // incomplete download would make the player fetch the same page again.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", "<!DOCTYPE html>\n<html><head><title>Download</title>", 120);
                 f.PutLog("plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 193 (handle 0)");
             },
             3,
             {"the file is not a valid 64-bit DLL (Windows' error 193)",
              "there, but it is not a Windows DLL: it holds a web page"},
             {"everything is in place", "an incomplete download"}},
            // Norbyte/ositools#96 "Script Extender not loading on steam deck"
            {"the plugin in lower case on a file system that tells case apart",
             [](PlayerMachine& f) {
                 // The host loads every DLL in the folder and so loaded this one, yet the status
                 // is 3, as the file is not under the name the release gives it. The log's line
                 // must be matched in any letter case, or the plugin would seem to have come from
                 // elsewhere.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/tessaryn.dll", PluginBinary(), 120);
                 f.PutLog("plugin tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded "
                          "correctly (handle 1)");
             },
             3,
             {"tessaryn.dll: Tessaryn.dll in other letter case", "it loads this one"},
             {"virtual Data folder", "where the script extender does not look"}},
            // ModOrganizer2/modorganizer#1196 "Issues with dll not loading in Skyrim SE"
            {"the INI file under a download's copy name",
             [](PlayerMachine& f) {
                 // The plugin works and the status is 0. The stray INI file has the settings the
                 // player meant to use, so it is named together with the rename it needs.
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn (1).ini", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn (1).ini", "rename it to Tessaryn.ini"}},
            // Starfield-Reverse-Engineering/CLibSFPluginTemplate#8 "I can't seem to get this template to work out
            // of the box anymore"
            {"another plugin's DLL under Tessaryn's name, without the host's record",
             [](PlayerMachine& f) {
                 // A valid DLL with the right name and another product in its version resource.
                 // The report must call it by that product, since treating it as an older build of
                 // Tessaryn would hide the mix-up.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", Binary({1, 0, 0, 0}, "Other plugin"), 120);
                 f.PutLog("plugin Tessaryn.dll (00000000  00000000) no version data 0 (handle 0)");
             },
             3,
             {"there, but not Tessaryn: its version resource names \"Other plugin\" 1.0.0.0",
              "Tessaryn.dll is not Tessaryn but \"Other plugin\""},
             {"another build of Tessaryn"}},
        };
    }

    // Runs the rows above through the same helper as the main table, so the reports are held to
    // the same rules.
    TEST(InstallationCheck, PlayersReportsGetTheAnswersTheyNeed)
    {
        // The table is returned by value and lives until the loop ends, so the references into it
        // stay valid.
        for (const FolderCase& c : PlayersReports())
            ExpectItsAnswer(c);
    }

    // Reports whose answer rests on the host's log beyond Tessaryn's lines,
    // the loader's own log, entries whose names are close to the release's
    // files, and what took a file away.
    std::vector<FolderCase> ReportsOnTheLogsAndWhatIsGone()
    {
        // Several rows have status 0 although something in the log went wrong: trouble with
        // another plugin is worth a line in the report but does not count against Tessaryn's own
        // installation.
        return {
            {"another plugin refused in words the check does not know",
             [](PlayerMachine& f) {
                 // Words that are not known are quoted for another plugin just as they are for
                 // Tessaryn. The plugin must not be described as no script-extender plugin, which
                 // is a meaning of its own.
                 f.PutWholeInstallation();
                 f.PutLog(std::string(kLoaded)
                          + "\r\nplugin Other.dll (00000001 Other 01000000) disabled, something new 0 (handle 0)");
             },
             0,
             {"Other.dll: in the script extender's words, \"disabled, something new\""},
             {"no script-extender plugin"}},
            {"the DLL gone beside its INI file, the host's log saying it loaded",
             [](PlayerMachine& f) {
                 // The log says that the plugin loaded, but its DLL is in no place the check looks
                 // at. The log's word carries the verdict, so the status is 0, and the report
                 // still has to say that the file was not found.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", kIni);
                 f.PutLog(kLoaded);
             },
             0,
             {"and no Tessaryn.dll is in the game's Data, nor anywhere this check looked"}},
            // ModOrganizer2/modorganizer#1411 "Script extender log reports incompatible plugins"
            {"another plugin's load failed; Tessaryn loaded",
             [](PlayerMachine& f) {
                 // A fatal error and a success in one log. The failure belongs to OtherFix.dll,
                 // and the words forbidden here make sure that it is not blamed on Tessaryn.
                 f.PutWholeInstallation();
                 f.PutLog(std::string(kLoaded) + "\r\n"
                          + "plugin OtherFix.dll (00000001 Other Fix 00000001) disabled, fatal error occurred while "
                            "loading plugin 0 (handle 0)");
             },
             0,
             {"OtherFix.dll", "the script extender loaded Tessaryn (handle 1)"},
             {"Tessaryn failed"}},
            // expired6978/SKSE64Plugins#17 "CTD loading saved games"
            {"Windows refused another plugin; Tessaryn loaded",
             [](PlayerMachine& f) {
                 // The other plugin's refusal comes before Tessaryn's line this time, so the
                 // result cannot depend on which of the two is read first.
                 f.PutWholeInstallation();
                 f.PutLog("plugin chargen.dll (00000000  00000000) couldn't load plugin 193 (handle 0)\r\n"
                          + std::string(kLoaded));
             },
             0,
             {"chargen.dll", "the script extender loaded Tessaryn (handle 1)"},
             {"Tessaryn.dll: the file is not a valid"}},
            // gottyduke/SF_PluginTemplate#4 "Game Loading Issue with .dll Generated by Template"
            {"the log ends inside another plugin's preload",
             [](PlayerMachine& f) {
                 // The log was cut off while another plugin was being preloaded, after Tessaryn
                 // had been checked but before it was loaded. The report must name the plugin at
                 // which it stopped and not claim that Tessaryn was not seen.
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\nchecking plugin Other.dll\r\n"
                                                       "preloading plugin \"Other Plugin\"\r\n");
             },
             3,
             {"\"Other Plugin\""},
             {"did not see it"}},
            // ianpatt/sfse#5 "sfse_loadder.exe wont start up game"
            {"the loader's own log ends before the game was launched",
             [](PlayerMachine& f) {
                 // The three parts are put one by one and no log of the host is written, because
                 // in this case the game did not get far enough to make one.
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // The loader keeps a log of its own. It is the only witness of a start that
                 // failed before the game ran, so the loader's last sentence has to reach the
                 // player as it stands.
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 01000120 2026-12-30 10:00:00, os = 10.0 (22631))\r\n"
                       "procPath = C:\\Games\\Starfield\\Starfield.exe\r\n"
                       "launching: Starfield.exe (C:\\Games\\Starfield\\Starfield.exe)\r\n"
                       "dll = C:\\Games\\Starfield\\sfse_1_15_222.dll\r\n"
                       "Launching C:\\Games\\Starfield\\Starfield.exe failed (740).\r\n"
                       "Please try running sfse_loader as an administrator.\r\n",
                       30);
             },
             3,
             {"Please try running sfse_loader as an administrator."},
             {"everything is in place"}},
            // ds5678/ModComponent#3 "Auto Update Plugin is Deleting modcomponent.dll on launch."
            {"the DLL gone, its INI file and readme still there",
             [](PlayerMachine& f) {
                 // An INI file and a readme without the DLL they came with. No log says otherwise
                 // here, unlike the row above with the same gap, so the status is 3 and the likely
                 // cause is named: a file taken away after it was installed.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", kIni);
                 f.Put("Tessaryn-README.txt", "readme");
             },
             3,
             {"antivirus", "quarantine"}},
        };
    }

    // Kept apart from the players' reports, so that a failure in reading the logs shows up under a
    // test of its own.
    TEST(InstallationCheck, ReportsOnTheLogsAndWhatIsGoneGetTheirAnswers)
    {
        for (const FolderCase& c : ReportsOnTheLogsAndWhatIsGone())
            ExpectItsAnswer(c);
    }

    // A link is told by where it leads: one that reaches a file of a folder
    // holding the game is the file itself; one into a folder without the
    // game makes the loader find none; one that leads nowhere is named so.
    TEST(InstallationCheck, ALinkIsToldByWhereItLeads)
    {
        // One file of the installation replaced by a link, with texts that must and must not
        // appear. The other files stay as they are, so the answer depends on the link alone.
        struct Row
        {
            // Printed with the whole report when a row fails, as a missing fragment tells little
            // by itself.
            const char* name;
            // Also decides what the target holds: a path with Tessaryn in it gets the plugin, any
            // other gets a plain executable.
            const char* link;   // under the game folder
            const char* target; // under the home, made before the link unless it ends in '!', named by a
                                // relative path when it ends in '~', a folder when it ends in '/'
            std::vector<std::string> says;
            // Keeps the opposite answer out. A loader that is reached must not be described as a
            // link, and one that leads nowhere must not be called there.
            std::vector<std::string> saysNot;
        };
        // The two marks can be combined, and then ! comes before ~: Staging/sfse_1_15_222.dll!~ is
        // a relative link to a file that is not made. The row with a folder as the target differs
        // from a dangling link: something is there, so the DLL is missing but the words about a
        // target that is not there must not appear.
        const Row rows[] = {
            {"the loader a link to a copy beside another game",
             "sfse_loader.exe",
             "OtherCopy/sfse_loader.exe",
             {"sfse_loader.exe: there\n"},
             {"a link to"}},
            {"the loader a link that leads nowhere",
             "sfse_loader.exe",
             "Staging/sfse_loader.exe!",
             {"sfse_loader.exe: missing at ", "Staging/sfse_loader.exe, which is not there"},
             {"sfse_loader.exe: there"}},
            {"the host DLL a link that leads nowhere",
             "sfse_1_15_222.dll",
             "Staging/sfse_1_15_222.dll!",
             {"sfse_1_15_222.dll: missing at ", "Staging/sfse_1_15_222.dll, which is not there"},
             {}},
            {"the host DLL a link by a relative path that leads nowhere",
             "sfse_1_15_222.dll",
             "Staging/sfse_1_15_222.dll!~",
             {"sfse_1_15_222.dll (a link to /", "Staging/sfse_1_15_222.dll, which is not there"},
             {}},
            {"the host DLL a link to a folder, which is there",
             "sfse_1_15_222.dll",
             "Staging/sfse_0_2_18/",
             {"sfse_1_15_222.dll: missing at "},
             {"which is not there"}},
            {"the plugin a link that reaches its file",
             "Data/SFSE/Plugins/Tessaryn.dll",
             "Staging/Tessaryn.dll",
             {"there, version 3.0.0.0: this build"},
             {"which is not there"}},
        };
        for (const Row& row : rows)
        {
            // A complete installation comes first, and then one of its files is exchanged for the
            // link. Each row starts over, so only one file is a link at a time.
            PlayerMachine machine;
            machine.PutGame();
            machine.PutPlugin();
            machine.PutScriptExtender();
            // Makes OtherCopy a folder that holds a game. That is what the first row needs: a link
            // into it leads to a loader that does have a Starfield.exe beside it.
            machine.Put("~/OtherCopy/Starfield.exe", BuildPe(MatchingGame()));
            // Copied because the marks are cut off its end one after the other until a plain path
            // is left.
            std::string target = row.target;
            // The relative mark is the last character where there is one, so it has to be taken
            // off before the next test can see the ! in front of it.
            const bool relative = target.back() == '~';
            if (relative)
                target.pop_back();
            // For a dangling link the mark is removed and nothing is created. Otherwise the target
            // is made now, as a folder or as a file.
            const bool dangling = target.back() == '!';
            if (dangling)
                target.pop_back();
            else if (target.back() == '/')
                fs::create_directories(fs::path(machine.Home()) / target);
            else
                machine.Put("~/" + target, std::string(row.link).find("Tessaryn") != std::string::npos
                                               ? PluginBinary()
                                               : BuildPe(MatchingGame()));
            const fs::path link = fs::path(machine.Game()) / row.link;
            // The helpers above have already put a real file here, and a link cannot be created
            // over an existing name.
            fs::remove(link);
            const fs::path to = fs::path(machine.Home()) / target;
            // A relative target is resolved from the folder that holds the link and not from the
            // current one, so the path is worked out from the link's parent. The report is still
            // expected to show it from the root, as the text (a link to / in that row demands.
            fs::create_symlink(relative ? fs::relative(to, link.parent_path()) : to, link);
            // The checker gets the game folder and has to come upon the link by itself.
            const Outcome result = RunCheck({machine.Game()});
            for (const std::string& text : row.says)
                EXPECT_THAT(result.out, HasSubstr(text)) << row.name << "\n" << result.out;
            for (const std::string& text : row.saysNot)
                EXPECT_THAT(result.out, Not(HasSubstr(text))) << row.name << "\n" << result.out;
            // Holds for each row whatever the link was: advice given in the body of the report
            // must come back in the verdict, which may be all that a player reads.
            ExpectVerdictHoldsEveryAdvice(result.out, row.name);
        }
    }
}

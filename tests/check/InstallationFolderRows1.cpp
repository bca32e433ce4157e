// Rows of the installation check's folder table (InstallationCheckTest.cpp),
// part 1 of 4: one table, in files that compile side by side.

#include "check/InstallationFixture.h"

namespace Tessaryn::installation_tests
{
    // Returns rows that pair a faked player's machine with the report the checker must give for
    // it. A row's callback fills the machine's folders, then the exit code and the report's texts
    // are compared with the row. Across these rows 0 means nothing blocks the plugin, 1 a game
    // build or store it cannot work with, 2 a Starfield.exe that is not readable as the game's,
    // and 3 an incomplete installation. Many rows are near twins that differ in one file, byte or
    // age, so changing one usually means rereading its neighbours.
    std::vector<FolderCase> FolderRows1()
    {
        // Order within a row: name, setup, exit code, texts the report must hold, texts it must
        // not hold, and the path handed to the checker. The last two may be left out, but a row
        // that gives a path needs the forbidden texts before it, since the fields are filled by
        // position.
        return {
            {"the executable alone",
             [](PlayerMachine& f) { f.PutGame(); },
             3,
             {"result: matches: this game build is the one Tessaryn 3.0 is for",
              "not there, nor where players often put it by mistake: unzip Tessaryn-3.0-1.15.222.zip",
              "sfse_loader.exe: missing at", "sfse_1_15_222.dll: missing at", "no sfse.txt",
              "the installation is not complete"}},
            {"everything in place, and the host loaded it",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // The log is what lets the report say that the plugin was loaded and with which
                 // handle. The next row leaves only this call out and still expects 0: a missing
                 // sfse.txt means the game was never started through the loader, not that a file
                 // is lacking.
                 f.PutLog(kLoaded);
             },
             0,
             {"there, version 3.0.0.0: this build", "sfse_1_15_222.dll: there, version 0.2.18.0",
              "the script extender loaded Tessaryn (handle 1)", "everything is in place",
              "plugin 3.0.0.0 in place; SFSE loader there, host 0.2.18.0; sfse.txt: loaded correctly (handle 1)"}},
            {"everything in place, never started through the loader",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             0,
             {"no sfse.txt", "has not been started through sfse_loader.exe"}},
            {"the plugin one Data too deep",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The folder is Data/SFSE/Plugins with a second Data in front, as happens when
                 // the zip is unpacked inside Data. The DLL itself is the right version, so the 3
                 // comes from its place alone, and the report must name the place and the reason.
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"Data/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not look (a folder too deep): move "
              "it"}},
            {"the plugin in the game folder itself",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Paths given to Put start at the game folder, so this lands beside Starfield.exe
                 // and the report shows it as Starfield/Tessaryn.dll.
                 f.Put("Tessaryn.dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"Starfield/Tessaryn.dll, where the script extender does not look"}},
            {"the plugin under Documents",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The leading ~/ takes the path out of the game folder and into the player's own.
                 // The tail Data/SFSE/Plugins is the same as in the right place, so a search that
                 // compared only the tail would wrongly accept this DLL.
                 f.Put("~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not look"}},
            {"a truncated Starfield.exe in a complete installation",
             [](PlayerMachine& f) {
                 const std::string game = BuildPe(MatchingGame());
                 // Cuts 0x1800 (6144) bytes off the end, which leaves the headers whole but
                 // describing more data than the file has. The image must be longer than that: the
                 // subtraction is unsigned, so a shorter one would wrap to a huge count, substr
                 // would return the whole string, and the file would not be truncated at all.
                 f.Put("Starfield.exe", game.substr(0, game.size() - 0x1800));
                 // Plugin, script extender and log are all good here, and their sections must
                 // still be printed. A bad executable decides the code and the verdict but does
                 // not end the report early.
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             2,
             {"too short: the file ends before the game's data", "Verify integrity of game files", "== the plugin",
              "there, version 3.0.0.0: this build", "sfse_1_15_222.dll: there",
              "verdict: Starfield.exe is not the game's own"},
             {"put tessaryn-check beside", "in no section"}},
            // Dropped onto the checker, the game's file is the game folder's.
            {"a truncated Starfield.exe given itself, in a complete installation",
             [](PlayerMachine& f) {
                 const std::string game = BuildPe(MatchingGame());
                 // Same damage as in the row before, but the checker is handed the file instead of
                 // finding it. The advice to drop Starfield.exe onto the checker would be useless
                 // to someone who just did so, which is why that text is forbidden here.
                 f.Put("Starfield.exe", game.substr(0, game.size() - 0x1800));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             2,
             {"too short: the file ends before the game's data", "Verify integrity of game files", "== the plugin",
              "there, version 3.0.0.0: this build", "verdict: Starfield.exe is not the game's own"},
             {"drop Starfield.exe itself onto it", "is not the game's executable"},
             "Starfield.exe"},
            {"another program renamed Starfield.exe in a complete installation",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 // Without its first section the file is still a well-formed program of full
                 // length, so the report must blame the sections and not the length. The erase
                 // needs MatchingGame to have at least one section, as erasing begin() of an empty
                 // vector is undefined.
                 other.sections.erase(other.sections.begin());
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             2,
             {"its sections do not hold the game's data", "Verify integrity of game files", "== the plugin",
              "== the script extender"},
             {"put tessaryn-check beside"}},
            {"the loader dropped onto the checker",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // Has to come after PutScriptExtender, which writes a sfse_loader.exe of its own.
                 // The 300 letters are no program, and since this is the path handed over, the
                 // verdict names the loader. Verifying the game's files would not help, so that
                 // advice must not appear.
                 f.Put("sfse_loader.exe", std::string(300, 'x'));
             },
             2,
             {"what to do: give tessaryn-check the game folder, or drop Starfield.exe itself onto it, not "
              "sfse_loader.exe",
              "verdict: sfse_loader.exe is not the game's executable"},
             {"Verify integrity"},
             "sfse_loader.exe"},
            {"the plugin one Data too deep while its INI file is in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", Binary({3, 0, 0, 0}));
                 // The INI file already sits in the right folder while the DLL does not, so the
                 // advice moves the DLL only and says that the INI file is there.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=0\r\n");
             },
             3,
             {"where the script extender does not look (a folder too deep): move it into Data\\SFSE\\Plugins of the "
              "game folder (Tessaryn.ini is there already)"}},
            {"the plugin and its INI file both one Data too deep",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", Binary({3, 0, 0, 0}));
                 // Here the INI file went astray together with the DLL and none is in the right
                 // folder, so both have to move. If the report named only the DLL, the player's
                 // settings would be left behind unread.
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
             },
             3,
             {"move it, with the Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder; then remove "}},
            {"the INI file saved as Tessaryn.ini.txt",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // The installation works without an INI file, so the code stays 0. The problem
                 // must nonetheless reach the verdict line after "but", because a player who reads
                 // only that line would not learn why the settings have no effect.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini.txt", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn.ini.txt: Tessaryn.ini with .txt added to its name: the plugin reads only Tessaryn.ini, so it "
              "runs with its defaults: rename it to Tessaryn.ini (Windows hides known extensions such as .txt, so "
              "Explorer may show it as Tessaryn.ini already)",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini.txt: "}},
            {"a key of the INI file under another section",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // The section name lacks its final s. The key is spelled correctly and the file
                 // is in place, so only a check of which section holds the key can notice that the
                 // setting is ignored.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Setting]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn.ini: bDisableFOVChange is under [Setting], but the plugin reads only [Settings]"}},
            {"only the script extender for another game build",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 // The loader and DLL are written one by one because PutScriptExtender would also
                 // put the matching sfse_1_15_222.dll there, and then nothing would be missing.
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_1_14_74.dll", Binary({0, 2, 16, 0}));
             },
             3,
             {"sfse_1_15_222.dll: missing at",
              "; there is sfse_1_14_74.dll, the script extender for game 1.14.74, not "
              "for the game there (1.15.222): update the script extender for game "
              "1.15.222",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: the "
              "script extender is for game 1.14.74, not for the game there (1.15.222): update it as well"}},
            {"another build of the plugin",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({2, 1, 0, 0});
                 f.PutScriptExtender();
             },
             3,
             {"there, but version 2.1.0.0, not this build (3.0.0.0)"}},
            {"a script extender too old",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender({0, 2, 16, 0});
             },
             3,
             {"version 0.2.16.0, older than 0.2.17.0, the oldest Tessaryn works with: update the script extender"}},
            {"the oldest script extender it works with",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender({0, 2, 17, 0});
             },
             0,
             {"sfse_1_15_222.dll: there, version 0.2.17.0"}},
            {"no loader",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // Must follow PutScriptExtender, which creates the file. fs::remove returns false
                 // without an error when there is nothing to delete, so a wrong name here would
                 // show only through the row's expected texts.
                 fs::remove(fs::path(f.Game()) / "sfse_loader.exe");
             },
             3,
             {"sfse_loader.exe: missing, though sfse_1_15_222.dll is there: either something took sfse_loader.exe "
              "away after the script extender was installed, most often an antivirus",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
              "sfse_loader.exe is gone while the rest of the script extender is there"}},
            {"the loader gone beside the host DLL and the script extender's texts",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The text files are further proof that the script extender was once unzipped,
                 // and the report lists those it finds by name. With such proof the plain "missing
                 // at" wording is forbidden, and the report speaks of quarantine or unzipping
                 // instead.
                 f.Put("sfse_readme.txt", "readme");
                 f.Put("sfse_whatsnew.txt", "news");
                 fs::remove(fs::path(f.Game()) / "sfse_loader.exe");
             },
             3,
             {"sfse_loader.exe: missing, though sfse_1_15_222.dll and its texts (sfse_readme.txt, sfse_whatsnew.txt) "
              "are there",
              "Protection history names it, and its quarantine holds it: restore it there and allow it",
              "or it was never unzipped: install the script extender for game 1.15.222 again"},
             {"sfse_loader.exe: missing at"}},
            {"the host DLL gone beside the loader and the script extender's texts",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("sfse_readme.txt", "readme");
                 // Mirror of the row above: the loader stays and the host DLL goes. Only one text
                 // file was put there, so the list in brackets must hold just sfse_readme.txt and
                 // not a fixed pair of names.
                 fs::remove(fs::path(f.Game()) / "sfse_1_15_222.dll");
             },
             3,
             {"sfse_1_15_222.dll: missing, though sfse_loader.exe and its texts (sfse_readme.txt) are there: either "
              "something took sfse_1_15_222.dll away",
              "installation is not complete: sfse_1_15_222.dll is gone while the rest of the script extender is "
              "there"}},
            {"the plugin gone beside its INI file",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // An INI file in the right folder shows that someone has been at work there, so
                 // the report says that the DLL is gone, perhaps taken by an antivirus, and must
                 // not say that the plugin is not installed.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
             },
             3,
             {"not there, nor where players often put it by mistake, though its Tessaryn.ini is: either something "
              "took Tessaryn.dll away after it was unzipped, most often an antivirus",
              "installation is not complete: Tessaryn.dll is gone while its Tessaryn.ini is there: an antivirus most "
              "often takes it away (its quarantine holds it then), or it was never unzipped"},
             {"is not installed"}},
            {"the host refused it after a game update",
             [](PlayerMachine& f) {
                 PeLayout updated = MatchingGame();
                 updated.fileVersion = {1, 16, 236, 0};
                 // The bytes are a little-endian float, 0x3FCCCCCD, about 1.6, where the matching
                 // build holds 16:9. With the file version changed as well, the executable on disk
                 // agrees with the refusal in the log, so the refusal counts as current and must
                 // not be put down to an earlier start.
                 updated.bytes[0x24D745B] = {0xCD, 0xCC, 0xCC, 0x3F};
                 f.Put("Starfield.exe", BuildPe(updated));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kRefusedGame);
             },
             1,
             {"the script extender refused Tessaryn because the game that ran is not runtime 1.15.222"},
             {"earlier start"}},
            {"a refusal for another game build, with this build on disk now",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // The same refusal as in the row before, but now Starfield.exe is 1.15.222, the
                 // very build the log says did not run. The two cannot both be true of one
                 // session, so the log is taken as old even though no ages are given.
                 f.PutLog(kRefusedGame);
             },
             0,
             {"that refusal is from an earlier start of the game: it says the game was not runtime 1.15.222, but the "
              "Starfield.exe there now is. Start the game once through sfse_loader.exe and run this check again",
              "from an earlier start; "},
             {"install the Tessaryn build for your game version"}},
            {"a refusal older than the plugin's installation",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 0, 0}, 10);
                 f.PutScriptExtender();
                 // The second argument is an age, and a larger one is older: the log at 600 was
                 // written before the plugin at 10 was put in place. The refusal therefore says
                 // nothing of the present files, and its advice to update the script extender must
                 // not be given.
                 f.PutLog(kRefusedHost, 600);
             },
             0,
             {"that refusal is from an earlier start of the game: the log is older than Tessaryn.dll's installation"},
             {"update the script extender"}},
            {"a load logged before the plugin was changed",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 0, 0}, 10);
                 f.PutScriptExtender();
                 // The same ages with a good log. A success is no more binding than a refusal when
                 // the DLL has changed since: the report keeps the line but adds that it was from
                 // before the change.
                 f.PutLog(kLoaded, 600);
             },
             0,
             {"that was before Tessaryn.dll was last changed"}},
            {"the host did not see the plugin",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 0, 0}, 600);
                 f.PutScriptExtender();
                 // The log is newer (10) than the plugin (600), so the plugin was there when the
                 // session ran and a log without its line is a real failure, hence 3. A later row
                 // keeps this log text, turns the ages round and expects 0.
                 f.PutLog("plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)", 10);
             },
             3,
             {"no line for Tessaryn.dll: the script extender did not see it"}},
            {"another game build, all else in place",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 // Only the third place changes, to 1.6, while the file version stays 1.15.222.
                 // Since 1.6 is the ratio of a 16:10 screen, the report must take this for a
                 // changed file and not for another build.
                 other.bytes[0x24D745B] = {0xCD, 0xCC, 0xCC, 0x3F};
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             1,
             {"verdict: this Starfield.exe is game 1.15.222, but its place 2 holds 1.600000 instead of 16:9: it was "
              "changed by hand or by a patcher: have Steam verify the game's files\n",
              "game 1.15.222.0 differs at 0x2"},
             {"another build"}},
            {"this build's five places all holding a wide screen's ratio",
             [](PlayerMachine& f) {
                 PeLayout patched = MatchingGame();
                 // The offsets stand in the order of the report's place numbers: 0x241D0E6 is
                 // place 0 and 0x4E5AC6C is place 4. Each gets 0x4017B426, about 2.370370, and as
                 // they all agree the report gives the value once.
                 for (const std::uint32_t site : {0x241D0E6u, 0x24D7138u, 0x24D745Bu, 0x24D75BFu, 0x4E5AC6Cu})
                     patched.bytes[site] = {0x26, 0xB4, 0x17, 0x40};
                 f.Put("Starfield.exe", BuildPe(patched));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             1,
             {"  they hold 2.370370 instead of 16:9 (1.777778), a screen's ratio: this Starfield.exe of game 1.15.222 "
              "was changed, by hand or by a patcher that sets the menus' ratio",
              "Verify integrity of game files",
              "verdict: this Starfield.exe is game 1.15.222, but its places 0, 1, 2, 3 and 4 hold 2.370370 instead "
              "of 16:9: it was changed by hand or by a patcher"},
             {"another game build", "go back to game"}},
            {"this build's places holding two ratios, a screen's each",
             [](PlayerMachine& f) {
                 PeLayout patched = MatchingGame();
                 patched.bytes[0x241D0E6] = {0x26, 0xB4, 0x17, 0x40};
                 // 0x40638E39 is about 3.555556, so places 0 and 4 hold different values. Both are
                 // ratios of real screens, so the verdict is still a changed file, with the values
                 // listed in the order of their places.
                 patched.bytes[0x4E5AC6C] = {0x39, 0x8E, 0x63, 0x40};
                 f.Put("Starfield.exe", BuildPe(patched));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             1,
             {"its places 0 and 4 hold 2.370370, 3.555556 instead of 16:9: it was changed"}},
            {"this build's place holding no screen's ratio: damaged, changed or another build",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 // Read as a float this is 0x11058B48, about 1e-28, which is no screen's ratio.
                 // The version still says 1.15.222, so damage, a change and another build all
                 // remain possible. The report must leave the question open and name no patcher.
                 other.bytes[0x24D7138] = {0x48, 0x8B, 0x05, 0x11};
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             1,
             {"it holds no screen's ratio: either the file is damaged or was changed, or it is another build that "
              "carries the version of 1.15.222",
              "if the places hold 16:9 afterwards, the file was damaged or changed; if they still differ, it is "
              "another build",
              "verdict: this Starfield.exe says it is game 1.15.222, but place 1 differs from 16:9: it is damaged, "
              "changed or another build: have Steam verify the game's files, which tells them apart"},
             {"a patcher"}},
            {"another file version whose places hold a screen's ratio is another build",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 // The file version is weighed before the places. The ratio at place 1 would mean
                 // a patched file in 1.15.222, but in 1.16.236 these offsets need not hold a ratio
                 // at all, so the verdict is another build and a patcher must not be mentioned.
                 other.fileVersion = {1, 16, 236, 0};
                 other.bytes[0x24D7138] = {0x26, 0xB4, 0x17, 0x40};
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             1,
             {"result: another game build", "verdict: this game is 1.16.236, not 1.15.222"},
             {"a patcher"}},
            {"a game of another file version whose places hold 16/9, all else in place",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 // The other half of that rule: every place still holds 16:9, yet version 1.14.74
                 // alone is enough for 1. Neither the matching places nor the successful load in
                 // the log may turn the result into 0.
                 other.fileVersion = {1, 14, 74, 0};
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             1,
             {"verdict: this game is 1.14.74, not 1.15.222, the one Tessaryn 3.0 is for: wait for a Tessaryn build "
              "for game 1.14.74, or go back to game 1.15.222",
              "game 1.14.74.0 is another build, and matches"}},
            {"an INI file beside a plugin in place, put one folder too high",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // One folder above Plugins. The plugin itself is in place and runs without the
                 // file, so the code is 0, but the report must give the path where the settings
                 // lie unread.
                 f.Put("Data/SFSE/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn.ini is at", "Data/SFSE/Tessaryn.ini, where the plugin does not read it"}},

            {"no line for Tessaryn in a log older than its installation",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 60);
                 // The log (600) is older than the plugin (60), so the missing line is just what
                 // that session should have left. Saying that the script extender did not see the
                 // plugin would be wrong, and the installation counts as complete.
                 f.PutLog("plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)", 600);
             },
             0,
             {"no line for Tessaryn.dll: that session was before Tessaryn was put in place"},
             {"did not see it"}},
            {"a misplaced DLL with its INI file beside it, none in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
                 // The INI file exists only beside the misplaced DLL. The forbidden text guards
                 // against the report confusing this copy with one in the right folder, where no
                 // INI file exists.
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
             },
             3,
             {"where the script extender does not look (a folder too deep): move it, with the Tessaryn.ini beside it, "
              "into Data\\SFSE\\Plugins of the game folder; then remove "},
             {"is there already"}},
            {"a misplaced DLL with an INI file beside it and one in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
                 // Two INI files now, and the one in the right folder wins: the advice moves the
                 // DLL alone. Telling the player to move the other one too would have it overwrite
                 // the settings in use.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
             },
             3,
             {"move it into Data\\SFSE\\Plugins of the game folder (Tessaryn.ini is there already)"},
             {"with the Tessaryn.ini"}},
            {"Tessaryn's line after 100 KiB of other plugins' lines",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin();
                 std::string busy;
                 // Each line is 72 bytes with its line break, so the loop stops after 1423 lines,
                 // at 102456 bytes. Tessaryn's line comes after all of them, and a reader that
                 // took only the first 100 KiB would miss it. The filler uses handle 2, so the
                 // expected handle 1 can come only from kLoaded.
                 while (busy.size() < 100 * 1024)
                     busy += "plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 2)\r\n";
                 f.PutLog(busy + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"}},
            {"only a backup of another build's script extender",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 // The name starts like a host DLL but ends in .bak, so it is no script extender
                 // for any game. The report must say only that sfse_1_15_222.dll is missing,
                 // unlike the earlier row where the same version lies there as a .dll.
                 f.Put("sfse_1_14_74.dll.bak", Binary({0, 2, 16, 0}));
             },
             3,
             {"sfse_1_15_222.dll: missing at"},
             {"there is sfse_1_14_74"}},

            // Stores the script extender does not support: judged from the folder alone, first.
            {"a Game Pass folder under XboxGames",
             [](PlayerMachine& f) { f.PutWholeInstallation("XboxGames/Starfield/Content/"); },
             1,
             {"verdict: this is the Game Pass or Microsoft Store build of Starfield (the game folder is under "
              "XboxGames): the script extender supports only the Steam build",
              "use the Steam build of Starfield", "SFSE not checked"},
             {"everything is in place", "install the script extender", "sfse_loader.exe: there"},
             "XboxGames/Starfield/Content"},
            {"a Microsoft Store folder under WindowsApps",
             [](PlayerMachine& f) { f.PutWholeInstallation("WindowsApps/BethesdaSoftworks.Starfield/"); },
             1,
             {"(the game folder is under WindowsApps)"},
             {"everything is in place", "install the script extender"},
             "WindowsApps/BethesdaSoftworks.Starfield"},
            {"MicrosoftGame.config beside an executable that cannot be read",
             [](PlayerMachine& f) {
                 // Nine letters that are no program would otherwise lead to code 2 and advice to
                 // verify the files. MicrosoftGame.config beside them settles the store first, so
                 // the result is 1 and that advice must not appear.
                 f.Put("Starfield.exe", "encrypted");
                 f.Put("MicrosoftGame.config", "<Game/>");
             },
             1,
             {"verdict: this is the Game Pass or Microsoft Store build of Starfield (MicrosoftGame.config is beside "
              "Starfield.exe)"},
             {"install the script extender", "Verify integrity"}},
            {"appxmanifest.xml beside the executable",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Everything else is complete, so this one file turns a 0 into a 1. It has to sit
                 // in the same folder as Starfield.exe to count.
                 f.Put("appxmanifest.xml", "<Package/>");
             },
             1,
             {"(appxmanifest.xml is beside Starfield.exe)"},
             {"everything is in place"}},
            {"an Epic folder with .egstore",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Putting a file inside is what makes the .egstore folder exist. The verdict
                 // speaks of the folder, not of the manifest in it.
                 f.Put(".egstore/manifest.mancpn", "{}");
             },
             1,
             {"verdict: this is the Epic Games Store build of Starfield (the game folder holds Epic's .egstore "
              "folder)"},
             {"everything is in place"}},
            {"a Steam folder says nothing of stores, even with another store's file",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation("steamapps/common/Starfield/");
                 // The path through steamapps/common outweighs the other store's file, which alone
                 // gave 1 a few rows earlier. On a Steam copy the report must not even open a
                 // section about stores.
                 f.Put("steamapps/common/Starfield/appxmanifest.xml", "<Package/>");
             },
             0,
             {"everything is in place"},
             {"== the store", "Steam build"},
             "steamapps/common/Starfield"},
            {"steam_api64.dll beside the executable says nothing of stores",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The same exemption without a telling path: steam_api64.dll beside the
                 // executable marks the folder as Steam's and cancels MicrosoftGame.config, which
                 // would otherwise make the result 1.
                 f.Put("steam_api64.dll", "steam");
                 f.Put("MicrosoftGame.config", "<Game/>");
             },
             0,
             {"everything is in place"},
             {"== the store"}},

        };
    }
}

// Rows of the installation check's folder table (InstallationCheckTest.cpp),
// part 2 of 4: one table, in files that compile side by side.

#include "check/InstallationFixture.h"

namespace Tessaryn::installation_tests
{
    // Builds table rows that pair a made-up player's machine with what the installation check must
    // answer for it. In a row, a function lays out files through PlayerMachine, and the values
    // after it give the expected result and the texts that must or must not be told. These rows go
    // from mod managers' folders and misplaced or broken DLLs to what the script extender's log
    // says and to a game of another build. The functions capture nothing, so a row depends only on
    // the files it puts itself. Inside a function, order counts where a link or a changed copy
    // builds on files put before it.
    std::vector<FolderCase> FolderRows2()
    {
        // A row's parts go by position, and what follows the first list of texts may be left out.
        // In this table 1 goes with a game of another build, 3 with a plugin, a copy or a last
        // start that is not in order, and 0 with the rest.
        return {
            // A mod manager's virtual Data folder.
            {"only in Mod Organizer 2's mods, and the host loaded it",
             [](PlayerMachine& f) {
                 // The DLL is not in the game's own Data folder, so only the log can show that the
                 // mod manager served it to the game.
                 f.PutGame();
                 f.PutScriptExtender();
                 // A leading ~ stands for the player's home, while other paths go below the game
                 // folder. The last number is the file's age: the DLL at 120 is older than the log
                 // at 60, so the loaded line can be about this very file.
                 f.Put("~/AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary(),
                       120);
                 f.PutLog(kLoaded, 60);
             },
             0,
             {"; plugin in a mod manager's mods at ",
              "AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll, in Mod Organizer 2's mods",
              "so the installation works through the mod manager", "everything is in place"},
             {"plugin missing", "not there, nor where"}},
            {"only in Vortex's staging folder, never started",
             [](PlayerMachine& f) {
                 // No log is put. Vortex deploys into the real Data folder, so a DLL in its
                 // staging folder alone is one the game cannot see, and the deploy has to come
                 // before the start in the advice.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/AppData/Roaming/Vortex/starfield/mods/Tessaryn-3.0/SFSE/Plugins/Tessaryn.dll",
                       PluginBinary());
             },
             3,
             {"Vortex/starfield/mods/Tessaryn-3.0/SFSE/Plugins/Tessaryn.dll, in Vortex's staging folder",
              "so it is not deployed: deploy in Vortex",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
              "Tessaryn is in Vortex's mods only: deploy in Vortex, then start the game through sfse_loader.exe"},
             {"plugin missing"}},
            {"in a mod manager's mods, and the host's loaded line is older than the DLL",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/AppData/Local/ModOrganizer/Default/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary(),
                       60);
                 f.PutLog(kLoaded, 600);
             },
             3,
             // Mod Organizer 2 shows its mods to the game at its start: nothing is missing, a start is.
             {"in a mod manager's mods", "start the game from the mod manager",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: "},
             {"works through the mod manager", "not complete"}},

            // The zip unpacked a folder too deep.
            {"Extract all into the game folder",
             [](PlayerMachine& f) {
                 // The zip's own top folder ends up between the game folder and Data. That top
                 // folder is the one to remove, not the Data inside it, and the newline in the
                 // expected text pins where the path ends.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not "
              "look (a folder too deep)",
              "then remove ", "Starfield/Tessaryn-3.0-1.15.222\n"}},
            {"Extract all into Data",
             [](PlayerMachine& f) {
                 // The path now has Data twice. Taking the first for the folder to remove would
                 // name the game's own Data, and taking the second would leave the zip's folder
                 // behind.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/Data/Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does "
              "not look (a folder too deep)",
              "Starfield/Data/Tessaryn-3.0-1.15.222\n"}},
            {"the zip's SFSE folder unpacked into a folder of its own in Data",
             [](PlayerMachine& f) {
                 // There is no second Data to go by here. The folder to remove is still the one
                 // directly inside the game's Data, never that Data itself.
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary());
             },
             3,
             {"(a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove ",
              "Starfield/Data/Tessaryn\n"}},
            {"six folders below the game folder is still found",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The depth counts the folders between the game folder and the DLL: a to f makes
                 // six, the last level searched.
                 f.Put("a/b/c/d/e/f/Tessaryn.dll", PluginBinary());
             },
             3,
             {"a/b/c/d/e/f/Tessaryn.dll, where the script extender does not look: move it into Data\\SFSE\\Plugins "
              "of the game folder"}},
            {"seven folders below is not looked at",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // With g the count is seven, one past the limit, so the DLL is told as absent.
                 // This row and the one above hold the limit from both sides, and a change of
                 // depth has to change both.
                 f.Put("a/b/c/d/e/f/g/Tessaryn.dll", PluginBinary());
             },
             3,
             {"not there, nor where players often put it by mistake"},
             {"a/b/c/d/e/f/g"}},

            {"two misplaced copies: the shallower is named, the search going breadth first",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // By name a comes before z, so a search that went down into a first would meet
                 // this copy, three folders deep, before the one at depth one.
                 f.Put("a/b/c/Tessaryn.dll", PluginBinary());
                 f.Put("z/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/z/Tessaryn.dll, where the script extender does not look"},
             {"a/b/c/Tessaryn.dll"}},
            {"two misplaced copies, the deeper sorting last: the shallower is named",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Here the shallow copy sorts first. A search that kept the last copy it met
                 // would get the row above right and this one wrong.
                 f.Put("a/Tessaryn.dll", PluginBinary());
                 f.Put("z/b/c/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/a/Tessaryn.dll, where the script extender does not look"},
             {"z/b/c/Tessaryn.dll"}},
            {"a misplaced copy behind 2,100 other folders is still found",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Counting from 10000 keeps the names equally long, f10000 to f12099, and all of
                 // them sort before zz. A cap on the number of folders at or below 2,100 would end
                 // the search before it reached the DLL.
                 for (int i = 0; i < 2100; ++i)
                     fs::create_directory(fs::path(f.Game()) / ("f" + std::to_string(10000 + i)));
                 f.Put("zz/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/zz/Tessaryn.dll, where the script extender does not look"}},
            // Copies beside the plugin, which the host loads as well.
            {"a copy beside Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The name alone proves nothing. This file is a copy because PluginBinary gives
                 // it the plugin's own version resource.
                 f.Put("Data/SFSE/Plugins/Tessaryn (1).dll", PluginBinary());
                 // This DLL is in the same folder with a description of its own, so it must stay
                 // out of the answer. Without it, a check that called every further DLL a copy
                 // would pass.
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}, "Other plugin"));
             },
             3,
             {"a copy of Tessaryn is there as well: ", "Data/SFSE/Plugins/Tessaryn (1).dll",
              "two save-game sinks, two menu callbacks", "Keep only Tessaryn.dll: remove Tessaryn (1).dll",
              "copies Tessaryn (1).dll"},
             // Told as a copy, it is not told again as a name close to Tessaryn.dll.
             {"Other.dll", "everything is in place", "Tessaryn (1).dll: a second download or copy"}},
            {"only a copy, under another name",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn_old.dll", PluginBinary({2, 1, 0, 0}));
             },
             3,
             {"not there under its own name", "Data/SFSE/Plugins/Tessaryn_old.dll",
              "Rename Tessaryn_old.dll to "
              "Tessaryn.dll"},
             {"not there, nor where"}},

            // A broken download.
            {"an empty Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Zero bytes is a case of its own. An empty file also lacks a version resource
                 // and an end, but neither of these may be given as the reason.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", "");
             },
             3,
             {"there, but empty (0 bytes)", "plugin empty"},
             {"no version resource", "incomplete"}},
            {"a whole Tessaryn.dll without a version resource, its last section ending at the file's end",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Starts from a whole image and drops only the version resource, so that this is
                 // the single fault. It keeps an unreadable file apart from one cut short, which
                 // needs a new download.
                 PeLayout bare = MatchingGame();
                 bare.versionResource = false;
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", BuildPe(bare));
             },
             3,
             {"there, but not a plugin this check can read (it has no version resource)", "plugin unreadable"},
             {"incomplete"}},
            {"a Tessaryn.dll cut short",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 const std::string whole = PluginBinary();
                 // 0x300 takes 768 bytes off the end, so what the headers say the file holds runs
                 // past its end. The cut must be the reason told, even if the version resource
                 // went with it.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", whole.substr(0, whole.size() - 0x300));
             },
             3,
             {"there, but an incomplete download", "plugin an incomplete download"},
             {"no version resource", "empty"}},
            // Broken, not cut: nothing to download again for want of an end.
            {"a Tessaryn.dll whose headers give no section",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 std::string image = PluginBinary();
                 // Offset 0x3C of a Windows DLL holds the position of its PE header, low byte
                 // first. Two of the four bytes are enough for an image this small: 0x80 and 0x00
                 // would give 128. The casts keep a byte of 0x80 or more from turning negative.
                 const std::size_t header =
                     static_cast<unsigned char>(image[0x3C]) | (static_cast<unsigned char>(image[0x3D]) << 8);
                 // The header opens with a four-byte signature and a two-byte machine, so bytes 6
                 // and 7 are the count of sections. The file keeps its full length, which makes it
                 // damaged and not cut.
                 image[header + 6] = image[header + 7] = 0;
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", image);
             },
             3,
             {"there, but not a plugin this check can read (a section table of 0 sections)"},
             {"incomplete download"}},
            {"a Tessaryn.dll cut right after the machine its header names",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 const std::string image = PluginBinary();
                 // The position is read from the image, so the cut stays right behind the machine
                 // if the layout of the built image changes.
                 const std::size_t header =
                     static_cast<unsigned char>(image[0x3C]) | (static_cast<unsigned char>(image[0x3D]) << 8);
                 // Six bytes of the header keep the signature and the machine and lose the section
                 // count after them. The machine still reads as right, so the file must be told as
                 // cut and not as something other than a Windows DLL.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", image.substr(0, header + 6));
             },
             3,
             {"there, but an incomplete download"},
             {"not a Windows DLL"}},
            {"a Tessaryn.dll cut inside its headers",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // 0x180 keeps 384 bytes, enough to begin the headers and too few to finish them.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", PluginBinary().substr(0, 0x180));
             },
             3,
             {"there, but an incomplete download", "plugin an incomplete download"},
             {"no version resource", "empty"}},

            // What the log says, every fact of it, even when another came first.
            {"a log cut before init complete, after Tessaryn loaded",
             [](PlayerMachine& f) {
                 // The log is passed without kLogEnd, so the start counts as unfinished. The
                 // loaded line after the loading line shows that this plugin was done by then;
                 // without it, the plugin itself would be the last one loading and get the blame.
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\n"
                                                       "loading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n"
                                                           + std::string(kLoaded) + "\r\n");
             },
             3,
             {"it ends before the script extender's \"init complete\"", kLoaded,
              "so Tessaryn's load was done, and the game ended after the loads: another plugin, or a crash",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: the game "
              "ended while the script extender was starting, the last time, after Tessaryn had loaded correctly",
              "the start never ended, after Tessaryn loaded (handle 1)"},
             {"the last plugin it was loading was Tessaryn itself"}},
            {"a log that says Tessaryn loaded, and no DLL anywhere: a mod manager's virtual Data folder",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Two causes fit a loaded line without a DLL, and the files cannot tell them
                 // apart, so the answer has to name both. It stays at 0 because the plugin did
                 // load.
                 f.PutLog(kLoaded);
             },
             0,
             {"either it came through a mod manager's virtual Data folder",
              "or it was taken away since that start, most often by an antivirus (look in its quarantine)",
              "a new \"loaded correctly\" means the mod manager",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn loaded at the last start, yet no "
              "Tessaryn.dll is anywhere this check looked: a mod manager's virtual Data folder showed it to the game, "
              "or it was taken away since (an antivirus's quarantine holds it then)\n"},
             {"is not installed", "plugin missing;", "everything is in place"}},
            {"the log is of another copy of the game",
             [](PlayerMachine& f) {
                 // The log names a plugin folder on drive D:, so the refusal after it says nothing
                 // of this copy. It may be quoted only as that copy's line, without the advice
                 // that a refusal here would bring.
                 f.PutWholeInstallation(std::string(),
                                        "plugin directory = D:\\Games\\Starfield\\Data\\SFSE\\Plugins\\\r\n"
                                            + std::string(kRefusedHost) + kLogEnd);
             },
             0,
             {"it is of another copy of the game: \"plugin directory = D:\\Games\\Starfield\\Data\\SFSE\\Plugins\\\"",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: the script extender last ran from "
              "another copy of the game, in D:\\Games\\Starfield, so its log says nothing of this one; start the game "
              "through this folder's own sfse_loader.exe, then run this check again for its answer",
              "of that copy: \"plugin Tessaryn.dll"},
             {"older than Tessaryn needs"}},
            {"the log of this copy, its folder named as the host writes it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // This line is what the check compares with the game folder. Here it has the
                 // machine's own form with a closing slash, the plain case that the drive and link
                 // rows below vary.
                 f.PutLog("plugin directory = " + f.Game() + "/Data/SFSE/Plugins/\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            {"the log of this copy, written under Wine with Linux's root as drive Z:",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Game() starts with a slash, so it follows the colon directly, as /home/x
                 // becomes Z:/home/x.
                 std::string windows = "Z:" + f.Game() + "/Data/SFSE/Plugins/";
                 // The slashes are turned once the path is whole, so those inside Game() become
                 // backslashes too.
                 std::replace(windows.begin(), windows.end(), '/', '\\');
                 f.PutLog("plugin directory = " + windows + "\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            {"the log of this copy, reached through a link to the game folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 const fs::path link = fs::path(f.Home()) / "Steam" / "steamapps" / "common" / "Starfield";
                 // The folders above the link have to exist before it is made, but the link's own
                 // name must still be free, so only the parent path is created.
                 fs::create_directories(link.parent_path());
                 fs::create_directory_symlink(f.Game(), link);
                 // The log names the link, not the folder behind it. Comparing the two as text
                 // would make this another copy, so the link has to be followed.
                 f.PutLog("plugin directory = " + link.string() + "/Data/SFSE/Plugins/\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)", "verdict: everything is in place"},
             {"another copy"}},
            {"the log of another copy of the game that is on this machine too, under the same name",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 const fs::path copy = fs::path(f.Home()) / "Games" / "Starfield";
                 // copy_file makes no folders, so this call has to come first.
                 fs::create_directories(copy / "Data" / "SFSE" / "Plugins");
                 fs::copy_file(fs::path(f.Game()) / "Starfield.exe", copy / "Starfield.exe");
                 // Both folders end in Starfield, so the last name cannot decide. This one is a
                 // real folder and no link to the game, so its loaded line must not be told as a
                 // load here.
                 f.PutLog("plugin directory = " + copy.string() + "/Data/SFSE/Plugins/\r\n" + kLoaded);
             },
             0,
             {"it is of another copy of the game", "/home/Games/Starfield/Data/SFSE/Plugins/\", not "},
             {"the script extender loaded Tessaryn (handle 1)"}},
            {"the log of this copy, written under Wine through a link to the game folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 const fs::path link = fs::path(f.Home()) / "SteamLink";
                 fs::create_directory_symlink(f.Game(), link);
                 std::string windows = "Z:" + link.string() + "/Data/SFSE/Plugins/";
                 std::replace(windows.begin(), windows.end(), '/', '\\');
                 // Joins the two cases above: the drive has to come off and the slashes have to be
                 // turned before the link can be followed.
                 f.PutLog("plugin directory = " + windows + "\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            // Windows compares folders without regard to letter case: the one a
            // player typed and the one the host wrote are the same folder.
            {"the log of this copy, written under Wine, its folder in other letters",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 std::string upper = "Z:" + f.Game() + "/Data/SFSE/Plugins/";
                 // /home/x becomes \HOME\X, a path that cannot be opened on a file system that
                 // heeds case, so the folders have to be matched by their names. The unsigned char
                 // matters because toupper is not defined for negative values, which a plain char
                 // outside ASCII may have.
                 std::transform(upper.begin(), upper.end(), upper.begin(),
                                [](unsigned char c) { return static_cast<char>(c == '/' ? '\\' : std::toupper(c)); });
                 f.PutLog("plugin directory = " + upper + "\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            {"the log of this copy, written under Wine with drive z: in small letters",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Besides the drive letter, the last folders are in small letters and the closing
                 // separator is left out, so the comparison may rest on neither.
                 std::string windows = "z:" + f.Game() + "/data/sfse/plugins";
                 std::replace(windows.begin(), windows.end(), '/', '\\');
                 f.PutLog("plugin directory = " + windows + "\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            {"a link in the game folder to the Documents' Data folder, which holds the DLL: kept, never removed",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/Documents/My Games/Starfield/Data/Tessaryn.dll", PluginBinary());
                 fs::create_directories(fs::path(f.Game()) / "Mods");
                 // The link is called Data and lies where a folder unpacked too deep would lie.
                 // The DLL behind it is in the player's Documents, so advice to remove the folder
                 // would hit files that are not the zip's.
                 fs::create_directory_symlink(fs::path(f.Documents()) / "My Games" / "Starfield" / "Data",
                                              fs::path(f.Game()) / "Mods" / "Data");
             },
             3,
             {"Starfield/Mods/Data/Tessaryn.dll, where the script extender does not look"},
             {"then remove", "holds other files too"}},
            {"a refusal of this build while an older one is in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 // The refusal, at 60, is newer than this DLL, at 600, so the ages alone would tie
                 // the two together. The versions differ, and so the refused build must not be
                 // called the one in place.
                 f.PutPlugin({2, 1, 0, 0}, 600);
                 f.PutScriptExtender();
                 f.PutLog(kRefusedHost, 60);
             },
             3,
             {"there, but version 2.1.0.0, not this build", "older than Tessaryn needs: update the script extender"},
             {"is the Tessaryn.dll in place now"}},
            {"Windows refused the load: the antivirus",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // The number after the words is Windows' own error code, and 225 is the one for a
                 // file blocked as a virus. It has to be turned into a cause, since the DLL on
                 // disk looks right.
                 f.PutLog("plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 225 (handle 0)");
             },
             3,
             {"the antivirus blocked the file (Windows' error 225): restore Tessaryn.dll from the antivirus's "
              "quarantine",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Windows "
              "did not let the script extender load Tessaryn.dll: the antivirus blocked the file\n"}},
            {"a refusal of the older build that is in place now",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({2, 1, 0, 0}, 600);
                 f.PutScriptExtender();
                 // The record packs the build into eight hex digits, two to a part: 02010000 is
                 // 02, 01, 00, 00, or 2.1.0.0. That is the version of the DLL in place, so the
                 // refusal still holds for it.
                 f.PutLog("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) disabled, "
                          "incompatible with current version of the game 0 (handle 0)",
                          60);
             },
             3,
             {"the script extender refused Tessaryn because the game that ran is not runtime 1.15.222",
              "the build it refused, 2.1.0.0, is the Tessaryn.dll in place now: install Tessaryn 3.0 from "
              "Tessaryn-3.0-1.15.222.zip",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
              "Tessaryn.dll is another build of Tessaryn (2.1.0.0), not Tessaryn 3.0; the script extender refused "
              "Tessaryn at the last start"},
             {"earlier start"}},
            // The host's record gives all four parts of the build it refused:
            // a build that differs only in the third or fourth is another.
            {"a refusal of the build in place, which differs from this one in its last two parts",
             [](PlayerMachine& f) {
                 f.PutGame();
                 // The record for this version reads 03000205. Comparing only the first two parts
                 // would see 3.0 and take this DLL for the right build.
                 f.PutPlugin({3, 0, 2, 5}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000205) disabled, "
                          "incompatible with current version of the game 0 (handle 0)",
                          60);
             },
             3,
             {"there, but version 3.0.2.5, not this build",
              "the build it refused, 3.0.2.5, is the Tessaryn.dll in place now"}},
            // A record without a name still carries the build's version.
            {"a refusal for no name of the older build in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({2, 1, 0, 0}, 600);
                 f.PutScriptExtender();
                 // The name is blank, which leaves two spaces before the version. A reader that
                 // needs a name there would lose 02010000 and with it the match to the DLL in
                 // place.
                 f.PutLog("plugin Tessaryn.dll (00000001  02010000) disabled, no name specified 0 (handle 0)", 60);
             },
             3,
             {"the file is damaged or is not Tessaryn",
              "the build it refused, 2.1.0.0, is the Tessaryn.dll in place now"}},
            {"a refusal of a build whose third part is not the one in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 2, 5}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000305) disabled, "
                          "incompatible with current version of the game 0 (handle 0)",
                          60);
             },
             3,
             {"there, but version 3.0.2.5, not this build", "the game that ran is not runtime 1.15.222"},
             {"the build it refused"}},
            {"a refusal of a build whose fourth part is not the one in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 2, 5}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000204) disabled, "
                          "incompatible with current version of the game 0 (handle 0)",
                          60);
             },
             3,
             {"there, but version 3.0.2.5, not this build", "the game that ran is not runtime 1.15.222"},
             {"the build it refused"}},
            {"a copy the log names, whose version resource says nothing",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // No description is given, so the file itself does not show whose it is. Only its
                 // record in the log does.
                 f.Put("Data/SFSE/Plugins/Tessaryn_backup.dll", Binary({1, 0, 0, 0}));
                 f.PutLog(std::string(kLoaded)
                          + "\r\nplugin Tessaryn_backup.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) "
                            "loaded correctly (handle 2)");
             },
             3,
             {"the log shows Tessaryn_backup.dll with Tessaryn's own record", "is a copy of Tessaryn",
              "remove Tessaryn_backup.dll",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: "
              "Tessaryn_backup.dll is a second copy of Tessaryn: keep only Tessaryn.dll"}},
            {"a copy both its version resource and the log name is told once",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn (1).dll", PluginBinary());
                 // The file and the log both give this copy away. Once it is told from the file,
                 // the log's remark has to be left out, or the player would read of two copies.
                 f.PutLog(std::string(kLoaded)
                          + "\r\nplugin Tessaryn (1).dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) "
                            "loaded correctly (handle 2)");
             },
             3,
             {"a copy of Tessaryn is there as well: ", "Keep only Tessaryn.dll: remove Tessaryn (1).dll"},
             {"the log shows Tessaryn (1).dll"}},
            {"another plugin's record in the log is no copy",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The file is as silent as the backup copy above, so the name in its record is
                 // what shows that it is another plugin.
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}));
                 f.PutLog(std::string(kLoaded)
                          + "\r\nplugin Other.dll (00000001 Other Plugin 01000000) loaded correctly "
                            "(handle 2)");
             },
             0,
             {"everything is in place"},
             {"a copy of Tessaryn"}},

            // The game and the host, each judged by what is there.
            {"a game updated to 1.16.236, with only the old script extender",
             [](PlayerMachine& f) {
                 // Put directly and not with PutGame, because the game's version is what this row
                 // changes.
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
                 f.PutPlugin();
                 // The script extender's DLL carries the game build in its name. This one is for
                 // 1.15.222, so the DLL for 1.16.236 is still wanting, and the verdict adds the
                 // update to its advice.
                 f.PutScriptExtender();
             },
             1,
             {"verdict: this game is 1.16.236, not 1.15.222, the one Tessaryn 3.0 is for: wait for a Tessaryn build "
              "for game 1.16.236, or go back to game 1.15.222; the script extender is for game 1.15.222, not for the "
              "game there (1.16.236): update it as well",
              "sfse_1_16_236.dll: missing at"}},
            {"a game updated to 1.16.236, with its own script extender",
             [](PlayerMachine& f) {
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 // Two versions are in play: the name gives the game build, 1.16.236, and the
                 // resource the script extender's own version, 0.2.19.0. The name is what is
                 // matched to the game, so the verdict has no update to add.
                 f.Put("sfse_1_16_236.dll", Binary({0, 2, 19, 0}));
             },
             1,
             {"sfse_1_16_236.dll: there, version 0.2.19.0, the script extender for the game there (1.16.236)",
              "verdict: this game is 1.16.236, not 1.15.222, the one Tessaryn 3.0 is for: wait for a Tessaryn build "
              "for game 1.16.236, or go back to game 1.15.222\n"},
             {"sfse_1_15_222.dll: missing", "update it as well"}},

        };
    }
}

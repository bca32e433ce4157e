// Rows of the installation check's folder table (InstallationCheckTest.cpp),
// part 3 of 4: one table, in files that compile side by side.

#include "check/InstallationFixture.h"

namespace Tessaryn::installation_tests
{
    // Builds table rows in which a function lays out files on a PlayerMachine and the values after
    // it give the result and the texts that the installation check owes for them. They turn on the
    // folder the check is pointed at, on the plugin's INI file and, for the larger part, on two
    // logs: the script extender's and that of its loader. Which of the two tells of the last start
    // is decided by the times inside them or by the ages of the files. Many functions pass a log
    // as raw text, because the exact line at which it stops is what the answer depends on. The
    // functions capture nothing, so a row rests on its own files alone.
    std::vector<FolderCase> FolderRows3()
    {
        // Some rows end with the path the check is given, counted from the machine's Game()
        // folder. It comes after the texts that must not appear, so a row with none of those needs
        // empty braces before it. In this table 2 goes with no game executable found at the path
        // given.
        return {
            // Mod managers.
            {"in Vortex's staging folder, loaded once, and not deployed now",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The log at 60 is newer than the DLL at 600, so the DLL did load once. For Mod
                 // Organizer 2 that would be enough, but Vortex puts its files into the real Data
                 // folder, and nothing is there now.
                 f.Put("~/AppData/Roaming/Vortex/starfield/mods/Tessaryn-3.0/Data/SFSE/Plugins/Tessaryn.dll",
                       PluginBinary(), 600);
                 f.PutLog(kLoaded, 60);
             },
             3,
             {"so it is not deployed: deploy in Vortex", "Vortex has not deployed Tessaryn: deploy in Vortex"},
             {"works through the mod manager"}},
            {"nowhere, and no log says it loaded: a portable Mod Organizer is named with --mods",
             [](PlayerMachine& f) {
                 // Without a loaded line nothing hints that a mod manager ever showed the DLL to
                 // the game, so a virtual Data folder must not be offered as the reason. A
                 // portable Mod Organizer can keep its mods in any folder, which is why the player
                 // is asked to name it.
                 f.PutGame();
                 f.PutScriptExtender();
             },
             3,
             {"name them with --mods, as in tessaryn-check \"", "--mods \"MO2_FOLDER/mods\"",
              "installation is not complete: Tessaryn.dll is not installed", "; plugin missing; "},
             {"virtual Data"}},

            // Where the player ran it.
            {"a Steam folder given, the game in its own library",
             [](PlayerMachine& f) { f.PutWholeInstallation("Steam/steamapps/common/Starfield/"); },
             0,
             {"it is a Steam folder, and its library holds the game: checking ", "everything is in place"},
             {"there is no Starfield.exe"},
             "Steam"},
            {"a Steam folder given, the game in a library its libraryfolders.vdf lists",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation("Library/steamapps/common/Starfield/");
                 // Entry 0 is the Steam folder itself, which has no game in it, and entry 1 is
                 // Library, which has. Reading only the first path would end in no Starfield.exe.
                 // Game() supplies the absolute front part of both paths.
                 f.Put("Steam/steamapps/libraryfolders.vdf", "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\""
                                                                 + f.Game()
                                                                 + "/Steam\"\n\t}\n\t\"1\"\n\t{\n"
                                                                   "\t\t\"path\"\t\t\""
                                                                 + f.Game() + "/Library\"\n\t}\n}\n");
             },
             0,
             {"Library/steamapps/common/Starfield", "everything is in place"},
             {},
             "Steam"},
            // Steam's format needs no blank between a key and its value.
            {"a Steam folder given, its libraryfolders.vdf without a blank after \"path\"",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation("Library/steamapps/common/Starfield/");
                 // The quote that closes the key and the one that opens the value touch. A reader
                 // that wanted a tab or a blank between them would find no library.
                 f.Put("Steam/steamapps/libraryfolders.vdf",
                       "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\"" + f.Game() + "/Library\"\n\t}\n}\n");
             },
             0,
             {"Library/steamapps/common/Starfield", "everything is in place"},
             {},
             "Steam"},
            // A value without its closing quote may be cut anywhere: no library is taken from it.
            {"a Steam folder given, its libraryfolders.vdf's path without its closing quote",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation("Library/steamapps/common/Starfield/");
                 // Only the closing quote is left out. The folder that the line would name does
                 // hold the game, so taking the text up to the end of the line would find it, and
                 // the answer has to be 2 instead.
                 f.Put("Steam/steamapps/libraryfolders.vdf",
                       "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + f.Game() + "/Library\n\t}\n}\n");
             },
             2,
             {"verdict: there is no Starfield.exe in "},
             {"its library holds the game"},
             "Steam"},
            {"a folder with no Starfield.exe",
             [](PlayerMachine& f) { f.Put("Downloads/readme.txt", "x"); },
             2,
             {"verdict: there is no Starfield.exe in ",
              "Downloads: tessaryn-check belongs in the game folder, beside Starfield.exe (or give it the game folder)",
              "the rest needs the game's executable: put tessaryn-check beside Starfield.exe, or give it the game "
              "folder"},
             {"is not the game's executable", "is not the game's own", "what to do: give tessaryn-check"},
             "Downloads"},
            {"a file given that is not there",
             [](PlayerMachine& f) { f.PutWholeInstallation(); },
             2,
             {"verdict: there is no file ", "missing.exe: give tessaryn-check the game folder, or drop Starfield.exe",
              "the rest needs the game's executable: put tessaryn-check beside Starfield.exe, or give it the game "
              "folder"},
             {"what to do: give tessaryn-check", "== the plugin"},
             "missing.exe"},
            {"the game on Linux under Proton: the log in the game's prefix",
             [](PlayerMachine& f) {
                 // This log, in the usual place, refuses the plugin, while the one in the Proton
                 // prefix says that it loaded. As the two disagree, the answer shows which one was
                 // read.
                 f.PutWholeInstallation("steamapps/common/Starfield/", std::string(kRefusedHost) + kLogEnd);
                 // The compatdata folder is beside common in the same steamapps folder, so the
                 // prefix can be reached from the place of the game.
                 f.Put("steamapps/compatdata/1716740/pfx/drive_c/users/steamuser/Documents/My Games/Starfield/SFSE/"
                       "Logs/sfse.txt",
                       std::string(kLoaded) + kLogEnd, 30);
             },
             0,
             {"compatdata/1716740/pfx/drive_c/users/steamuser/Documents/My Games/Starfield/SFSE/Logs/sfse.txt",
              "the script extender loaded Tessaryn (handle 1)"},
             {},
             "steamapps/common/Starfield"},

            // The INI file, in the verdict.
            {"a value with a comment after it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // All that stands after the equals sign is the value, so the comment becomes part
                 // of it, and 1 ; off is not 1. The word yes is not 1 either. Both settings stay
                 // without effect, but the installation is in order, so the result is 0 and the
                 // verdict carries the warning.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini",
                       "[Settings]\r\nbDisableFOVChange=1 ; off\r\nbAnyWideScreen = \"yes\"\r\n");
             },
             0,
             {"verdict: the game build is the one Tessaryn 3.0 is for, but: "
              "Tessaryn.ini's bDisableFOVChange holds \"1 ; off\", which is not exactly 1, so the field-of-view change "
              "stays on",
              "bAnyWideScreen holds \"yes\", which is not exactly 1, so screens outside the four the plugin knows stay "
              "at 16:9"}},
            {"values the plugin reads as they seem",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // A blank after the 1 and quotes round the 0 do not change what the plugin reads,
                 // and the last line is a comment, so its maybe is no value. A check stricter than
                 // the plugin would warn here of settings that work.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini",
                       "[Settings]\r\nbDisableFOVChange = 1 \r\nbAnyWideScreen=\"0\"\r\n"
                       "; bAnyWideScreen=maybe\r\n");
             },
             0,
             {"verdict: everything is in place: Tessaryn 3.0 loads when the game is started through sfse_loader.exe\n"},
             {"not exactly"}},
            // Every other plugin of the log: named, with what it needs, and never Tessaryn's fault.
            {"another plugin refused for the address library, none installed",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The other plugin's refusal comes before the loaded line, and both have to be
                 // told. The result stays 0 because Tessaryn itself loaded, yet the verdict may
                 // not say that everything is in place.
                 f.PutLog(kOtherNeedsAddressLibrary + std::string("\r\n") + kLoaded);
             },
             0,
             {"  another plugin: \"plugin Other.dll (00000001 Other Plugin 01000000) disabled, address library needs "
              "to be updated 0 (handle 0)\"\n  Other.dll: it needs the address library for game 1.15.222, "
              "versionlib-1-15-222-0.bin in Data\\SFSE\\Plugins, which is not there: install the address library "
              "for game 1.15.222, or remove Other.dll; this is no fault of Tessaryn's\n",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: the script extender did not load another "
              "plugin, Other.dll (\"Other Plugin\"), at the last start: it needs the address library"},
             {"everything is in place", "not complete", "Tessaryn's author"}},
            {"another plugin refused for the address library, another game build's installed",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The library's file name carries the game build, and 1-14-74 is not 1-15-222.
                 // The file is named in the answer, so that a player who did install a library
                 // learns why it does not count.
                 f.Put("Data/SFSE/Plugins/versionlib-1-14-74-0.bin", "library");
                 f.PutLog(kOtherNeedsAddressLibrary + std::string("\r\n") + kLoaded);
             },
             0,
             {"which is not there (versionlib-1-14-74-0.bin is, the address library of another game build): install "
              "the address library for game 1.15.222"}},
            {"another plugin refused for the address library, installed since",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The right name is there now, although the log says that the library was wanted.
                 // The refusal is out of date, so the cure is one more start and not another
                 // installation. The name is enough, as the content here is no real library.
                 f.Put("Data/SFSE/Plugins/versionlib-1-15-222-0.bin", "library");
                 f.PutLog(kOtherNeedsAddressLibrary + std::string("\r\n") + kLoaded);
             },
             0,
             {"versionlib-1-15-222-0.bin in Data\\SFSE\\Plugins, which is there now: it came after that start, so "
              "start the game once more"},
             {"everything is in place"}},
            {"another plugin Windows would not load, and a DLL that is no plugin",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Helper.dll has no version data, so it counts as no plugin and is mentioned
                 // without reaching the verdict. Needy.dll does reach it: 126 is Windows' error
                 // for a module that could not be found, here a DLL that the file needs.
                 f.PutLog("plugin Helper.dll (00000000  00000000) no version data 0 (handle 0)\r\n"
                          "plugin Needy.dll (00000000  00000000) couldn't load plugin 126 (handle 0)\r\n"
                          + std::string(kLoaded));
             },
             0,
             {"Needy.dll: Windows would not load it: a DLL that the file needs is missing (Windows' error 126)",
              "Helper.dll: it is no script-extender plugin",
              "did not load another plugin, Needy.dll, at the last "
              "start"},
             {"another plugin, Helper.dll", "everything is in place"}},
            // The host's box of failed plugins, its "Exit game?" answered Yes: the log reaches the disk there.
            {"the game ended at the box of failed plugins, another plugin refused for the address library",
             [](PlayerMachine& f) {
                 // Three facts together point to the box: both DLLs checked have their result, one
                 // of the results is a refusal, and the log ends on a whole line without init
                 // complete. With a load still open, or with no refusal, the end would have
                 // another cause, as the rows below show.
                 f.PutWholeInstallation(std::string(),
                                        "SFSE runtime: initialize\r\nchecking plugin Other.dll\r\n"
                                            + std::string(kOtherNeedsAddressLibrary)
                                            + "\r\nchecking plugin Tessaryn.dll\r\nloading plugin \"Tessaryn - "
                                              "SFSE Plugin by Dovrenhal\"\r\n"
                                            + kLoaded + "\r\n");
             },
             3,
             {"that box was answered Yes, which ends the game",
              "the script extender's box about the address library (\"DLL plugins you have installed require a new "
              "version of the Address Library. ...\") was answered No",
              "Other.dll: it needs the address library for game 1.15.222",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: the game ended at the script extender's "
              "box of the plugins that failed to load, its \"Exit game?\" answered Yes, at the last start: it listed "
              "Other.dll, not Tessaryn, which loaded correctly; the script extender did not load another plugin, "
              "Other.dll"},
             {"not complete", "Tessaryn's author", "Tessaryn itself", "a crash"}},
            {"the game ended at the box of failed plugins, after a plugin sent a message in its load",
             [](PlayerMachine& f) {
                 // The lines about the message stand between two loading lines and are no result
                 // of a load. They must not hide that all three DLLs checked have theirs:
                 // Other.dll refused, Messenger.dll and Tessaryn.dll loaded.
                 f.PutWholeInstallation(std::string(),
                                        "SFSE runtime: initialize\r\nchecking plugin Messenger.dll\r\nchecking plugin "
                                        "Other.dll\r\n"
                                            + std::string(kOtherNeedsAddressLibrary)
                                            + "\r\nchecking plugin Tessaryn.dll\r\nloading plugin \"Messenger\"\r\n"
                                              "dispatch message (100) to plugin listeners\r\nno listeners "
                                              "registered\r\nloading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n"
                                              "plugin Messenger.dll (00000001 Messenger 01000000) loaded correctly "
                                              "(handle 1)\r\n"
                                            + kLoaded + "\r\n");
             },
             3,
             {"that box was answered Yes, which ends the game", "it listed Other.dll, not Tessaryn"},
             {"another plugin, or a crash", "ended while the script extender was starting"}},
            // The box lists no DLL the host found no record in.
            {"the game ended at the box of failed plugins, DLLs without a record not among those it listed",
             [](PlayerMachine& f) {
                 // Three DLLs did not load, but Helper.dll and Lib.dll were turned away for having
                 // no plugin's record. The list must hold Other.dll alone, while the results of
                 // the other two still count when the check asks whether all loads were over.
                 f.PutWholeInstallation(std::string(),
                                        "checking plugin Helper.dll\r\nplugin Helper.dll (00000000  00000000) no "
                                        "version data 0 (handle 0)\r\nchecking plugin Lib.dll\r\nplugin Lib.dll "
                                        "(00000000  00000000) does not appear to be an SFSE plugin 0 (handle 0)\r\n"
                                        "checking plugin Other.dll\r\n"
                                            + std::string(kOtherNeedsAddressLibrary)
                                            + "\r\nchecking plugin Tessaryn.dll\r\nloading plugin \"Tessaryn - "
                                              "SFSE Plugin by Dovrenhal\"\r\n"
                                            + kLoaded + "\r\n");
             },
             3,
             {"that box was answered Yes, which ends the game", "it listed Other.dll, not Tessaryn",
              "sfse.txt: the start ended at the box of failed plugins (Other.dll)"},
             {"Helper.dll, ", "Lib.dll, "}},
            {"the game ended at the box of failed plugins, a 32-bit DLL and Tessaryn both refused",
             [](PlayerMachine& f) {
                 // The log refuses Tessaryn.dll first, yet the answer lists x86.dll before it, so
                 // the order is not simply that of the log. The record of x86.dll is as blank as
                 // that of a DLL that is no plugin; its reason, a 32-bit plugin, is what puts it
                 // on the list.
                 f.PutWholeInstallation(
                     std::string(),
                     "checking plugin Tessaryn.dll\r\n" + std::string(kRefusedHost)
                         + "\r\nchecking plugin x86.dll\r\nplugin x86.dll (00000000  00000000) 32-bit plugins "
                           "can never work 0 (handle 0)\r\n");
             },
             3,
             {"x86.dll: it is a 32-bit DLL, which the 64-bit game never loads: remove it",
              "it listed x86.dll, Tessaryn.dll"},
             {"address library", "not Tessaryn"}},
            // A DLL without a record is logged, never listed in the box: a log that stops after every result
            // with it the only one not loaded ended some other way.
            {"a log that stops after a DLL with no version data is no box's end",
             [](PlayerMachine& f) {
                 // All results are in and the last line is whole, just as at the box. But
                 // Helper.dll, the only DLL not loaded, is one the box would not list, so there
                 // was no box to answer, and the end is put down to another plugin or a crash.
                 f.PutWholeInstallation(std::string(),
                                        "checking plugin Helper.dll\r\nplugin Helper.dll (00000000  00000000) no "
                                        "version data 0 (handle 0)\r\nchecking plugin Tessaryn.dll\r\nloading plugin "
                                        "\"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n"
                                            + std::string(kLoaded) + "\r\n");
             },
             3,
             {"Helper.dll: it is no script-extender plugin", "another plugin, or a crash, ended it"},
             {"that box was answered Yes", "it listed"}},
            {"a log cut inside a line after a refusal is no box's end",
             [](PlayerMachine& f) {
                 // The text stops at plug, inside a line, and Tessaryn.dll has no result yet, so
                 // the loads were not over. The refusal before the cut is still a fact and has to
                 // be told.
                 f.PutWholeInstallation(std::string(), "checking plugin Other.dll\r\n"
                                                           + std::string(kOtherNeedsAddressLibrary)
                                                           + "\r\nchecking plugin Tessaryn.dll\r\nplug");
             },
             3,
             {"it ends before the script extender's \"init complete\"", "Other.dll: it needs the address library"},
             {"that box was answered Yes"}},
            {"the loads not over when the log stops after another plugin's failed load",
             [](PlayerMachine& f) {
                 // Two DLLs are checked and only Other.dll has a result, so Tessaryn.dll was still
                 // to come and no box could be up. The failure closes the loading line of
                 // Other.dll, which therefore must not be called the plugin being loaded at the
                 // end.
                 f.PutWholeInstallation(std::string(),
                                        "checking plugin Other.dll\r\nchecking plugin Tessaryn.dll\r\nloading "
                                        "plugin \"Other Plugin\"\r\nplugin Other.dll (00000001 Other Plugin 01000000) "
                                        "disabled, fatal error occurred while loading plugin 0 (handle 1)\r\n");
             },
             3,
             {"Other.dll: it failed while the script extender loaded it, which caught the fault",
              "another plugin, or a crash"},
             {"that box was answered Yes", "the last plugin it was loading"}},
            // The loader's own log, beside the host's, by their times.
            {"the loader's last start, after the host's log, stopped: the game set to run as administrator",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The age of 10 makes this the newer log, so the loaded line in sfse.txt is of an
                 // earlier start and may not be given as the last answer. 740 is Windows' error
                 // for a program that needs administrator rights. The loader's advice to run it as
                 // administrator is only quoted; the cure told is to take that setting off
                 // Starfield.exe.
                 f.PutLoaderLog(f.Game() + "/Starfield.exe",
                                "launching: Starfield.exe (" + f.Game()
                                    + "/Starfield.exe)\r\nLaunching Starfield.exe failed (740).\r\nPlease try running "
                                      "sfse_loader as an administrator.\r\n",
                                10);
             },
             3,
             {"the loader's own log: ",
              "its last start came after sfse.txt was written and stopped before the game: "
              "\"Launching Starfield.exe failed (740). Please try running sfse_loader as an "
              "administrator.\"",
              "untick \"Run this program as an administrator\" for Starfield.exe",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: the last start through sfse_loader.exe "
              "never reached the game: Starfield.exe is set to run as administrator",
              "sfse.txt is of an earlier start"},
             {"not complete", "everything is in place", "loaded Tessaryn (handle 1)"}},
            {"the loader's failure older than the host's log is of an earlier start",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // At 600 this failure is older than the script extender's log, whose loaded line
                 // shows a later start that worked. The loader's log is named but does not change
                 // the result.
                 f.PutLoaderLog(f.Game() + "/Starfield.exe", "Couldn't retrieve EXE version information.\r\n", 600);
             },
             0,
             {"the loader's own log: ", "the script extender loaded Tessaryn (handle 1)", "everything is in place"},
             {"never reached the game"}},
            {"the times the two logs give of their starts decide, not when the files were written",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(),
                                        "SFSE runtime: initialize (version = 0.2.18 010F0DE0 2026-12-30 21:14:05, os = "
                                        "10.0 (19045))\r\n"
                                            + std::string(kLoaded) + kLogEnd);
                 // Its start at 21:14:01 is four seconds before the script extender's 21:14:05, so
                 // the start that sfse.txt tells of got past this failure or came after it. By its
                 // age of 10 the file would pass for the later one, and a good start would be told
                 // as one that never reached the game.
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000 2026-12-30 21:14:01, os = 10.0 (19045))\r\n"
                       "procPath = "
                           + f.Game() + "/Starfield.exe\r\nCouldn't find SFSE DLL (sfse_1_15_222.dll).\r\n",
                       10);
             },
             0,
             {"its start at 2026-12-30 21:14:01 UTC", "everything is in place"},
             {"never reached the game"}},
            // The host's start follows the loader's within a second or so: the
            // same second is the same start.
            {"the loader's start in the same second as the host's is the start the host's log tells of",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(),
                                        "SFSE runtime: initialize (version = 0.2.18 010F0DE0 2026-12-30 21:14:05, os = "
                                        "10.0 (19045))\r\n"
                                            + std::string(kLoaded) + kLogEnd);
                 // Both logs give 21:14:05, and equal times must count as one start. Taken as
                 // later, the loader would seem to have started a game that left no log, and the
                 // good start in sfse.txt would be set aside.
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000 2026-12-30 21:14:05, os = 10.0 (19045))\r\n"
                       "procPath = "
                           + f.Game()
                           + "/Starfield.exe\r\nlaunching: Starfield.exe\r\nmain thread id = 7\r\nlaunching\r\n",
                       10);
             },
             0,
             {"its start at 2026-12-30 21:14:05 UTC", "the script extender loaded Tessaryn (handle 1)",
              "everything is in place"},
             {"wrote no log of it"}},
            {"the loader's start a second after the host's is a later start, though its file is older",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(),
                                        "SFSE runtime: initialize (version = 0.2.18 010F0DE0 2026-12-30 21:14:05, os = "
                                        "10.0 (19045))\r\n"
                                            + std::string(kLoaded) + kLogEnd);
                 // 21:14:06 is one second past the script extender's 21:14:05, so this start has
                 // no log of its own. The age of 600 says the opposite and must lose. With the row
                 // above, this fixes the border between the same start and a later one at a single
                 // second.
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000 2026-12-30 21:14:06, os = 10.0 (19045))\r\n"
                       "procPath = "
                           + f.Game()
                           + "/Starfield.exe\r\nlaunching: Starfield.exe\r\nmain thread id = 7\r\nlaunching\r\n",
                       600);
             },
             3,
             {"and started the game, but the script extender wrote no log of it"},
             {"everything is in place"}},
            // Without the host's time (its log empty, as Tessaryn's own box at
            // another game build leaves it), the files' times decide: the
            // loader writes its log before the host opens its own.
            {"an empty host's log written in the same second as the loader's is of the loader's start",
             [](PlayerMachine& f) {
                 // An empty text holds no start time, so the 21:14:05 in the loader's log has
                 // nothing to be compared with.
                 f.PutWholeInstallation(std::string(), "");
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000 2026-12-30 21:14:05, os = 10.0 (19045))\r\n"
                       "procPath = "
                           + f.Game()
                           + "/Starfield.exe\r\nlaunching: Starfield.exe\r\nmain thread id = 7\r\nlaunching\r\n");
                 // The time is taken once for both files, since two calls to now could differ. It
                 // is set after both are written, because writing a file gives it a new time.
                 const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(30);
                 // Both paths begin with ~/, which means nothing to the file system. The first two
                 // characters are cut off and the home folder is put before the rest.
                 for (const char* log : {kLogPath, kLoaderLogPath})
                     fs::last_write_time(f.Home() + "/" + std::string(log).substr(2), when);
             },
             3,
             {"it is empty: the game ended while the script extender was starting"},
             {"wrote no log of it"}},
            {"the loader not in the game folder, and no host's log",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 // The parts were put one by one so that there is no sfse.txt, and any start in
                 // this log is then the last one. The loader found no game and so wrote no
                 // procPath line; the failure itself has to show that it ran from another folder.
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000 2026-12-30 21:14:01, os = 10.0 (19045))\r\n"
                       "Couldn't find Starfield.exe.\r\n",
                       10);
             },
             3,
             {"its last start came after any sfse.txt and stopped before the game: \"Couldn't find Starfield.exe.\"",
              "the loader that ran was not in the game folder, beside Starfield.exe: start the sfse_loader.exe in "},
             {"no sfse.txt (looked at", "not complete"}},
            {"the loader found no host DLL for the game it found",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLoaderLog(f.Game() + "/Starfield.exe",
                                "Couldn't find SFSE DLL (" + f.Game()
                                    + "/sfse_1_15_223.dll).\r\nrelease version: 1.15.223.0\r\n",
                                10);
             },
             3,
             {"\"Couldn't find SFSE DLL (", "release version: 1.15.223.0\"",
              "the loader found no script-extender DLL for the game build it found"}},
            {"the loader started the game after the host's log, and the host wrote none of it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The bare launching at the end is the line that shows the game was let go. In a
                 // log newer than sfse.txt it means a game that ran and left no record, for which
                 // two causes remain that the files cannot tell apart.
                 f.PutLoaderLog(f.Game() + "/Starfield.exe",
                                "launching: Starfield.exe\r\nmain thread id = 7\r\nlaunching\r\n", 10);
             },
             3,
             {"and started the game, but the script extender wrote no log of it: either the game ended before the "
              "script extender started, or Windows kept the script extender from writing into Documents"},
             {"everything is in place"}},
            {"the loader's later start: Windows did not start the game for it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The failure takes the place of the bare launching, so the game never ran. The
                 // code is 225 and not 740, so the advice about running as administrator must not
                 // appear.
                 f.PutLoaderLog(
                     f.Game() + "/Starfield.exe",
                     "launching: Starfield.exe\r\nLaunching " + f.Game() + "/Starfield.exe failed (225).\r\n", 10);
             },
             3,
             {"Windows did not start Starfield.exe for the loader (Windows' error 225)"},
             {"run as administrator", "everything is in place"}},
            {"the loader's later start: it could not open Starfield.exe",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // This code is written in hex, unlike the decimal ones of the failed launches
                 // above. The answer keeps its eight digits and says that they are hex, so that a
                 // player does not look up the wrong number.
                 f.PutLoaderLog(f.Game() + "/Starfield.exe", "exe open check error = 00000005\r\n", 10);
             },
             3,
             {"the loader could not open ", "Starfield.exe (Windows' error 00000005, in hex)"},
             {"everything is in place"}},
            {"the loader's later log ends before it launched anything",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The line that names the program is there, but neither a failure nor the bare
                 // launching follows. That does not prove a later start of the game, so in spite
                 // of the age of 10 the loaded line in sfse.txt stands and the result is 0.
                 f.PutLoaderLog(f.Game() + "/Starfield.exe", "launching: Starfield.exe\r\n", 10);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)", "everything is in place"},
             {"wrote no log of it"}},
            // A copy of the log may have lost its CRs, and a blank line is no line.
            {"the loader's later log, its line ends without CR and a blank line among them",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The whole text is put as it is, head included, so that no line ends in CR.
                 // Lines have to be split at LF alone and the blank one passed over for the bare
                 // launching to be found. The head gives no start time, so the age of 10 is what
                 // makes this the later start.
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000, os = 10.0 (19045))\nprocPath = " + f.Game()
                           + "/Starfield.exe\n\nlaunching: Starfield.exe\nlaunching\n",
                       10);
             },
             3,
             {"and started the game, but the script extender wrote no log of it"},
             {"everything is in place"}},
            {"the loader of another copy started the game last",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The procPath is on drive D:, so the bare launching is a start of that copy. It
                 // has to be told all the same, or the player would take this folder's older log
                 // for the last start.
                 f.PutLoaderLog("D:\\Games\\Starfield\\Starfield.exe", "launching\r\n", 10);
             },
             3,
             {"it went for another copy of the game: \"procPath = D:\\Games\\Starfield\\Starfield.exe\"",
              "the last start went through the loader of another copy of the game"},
             {"everything is in place"}},
            // A start that never ended.
            {"the log stops while another plugin loads",
             [](PlayerMachine& f) {
                 // Neither loading line has a result after it, yet only one plugin is to blame:
                 // loads go one after another, so Tessaryn's was over when the next began. The log
                 // is far shorter than 4,096 characters, so its last line can be taken as the last
                 // thing that happened.
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\nchecking plugin Other.dll\r\n"
                                                       "loading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n"
                                                       "loading plugin \"Other Plugin\"\r\n");
             },
             3,
             {"it ends before the script extender's \"init complete\"",
              "the last plugin it was loading was \"Other Plugin\": that plugin's load ended the game",
              "the script extender found Tessaryn.dll", "while loading Other Plugin"},
             {"did not see it", "everything is in place", "4,096-character", "or later"}},
            {"the log stops in whole blocks while another plugin loads: that load, or one after it",
             [](PlayerMachine& f) {
                 // 4,096 characters before the line ends became CR LF, as a crash leaves the log.
                 const std::string tail = "loading plugin \"Other Plugin\"\r\n";
                 std::string log = "SFSE runtime: initialize\r\nchecking plugin Tessaryn.dll\r\nchecking plugin "
                                   "Other.dll\r\n";
                 // Counts a line end as one character by leaving out the CRs, because the blocks
                 // are measured before LF becomes CR LF. With size() the text would fall short of
                 // the block by one character for each line.
                 const auto characters = [](const std::string& text) {
                     return text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
                 };
                 // Each filler line counts 32 characters, and the loop stops once no more than 100
                 // are free beside the tail. The head has 80, so 122 turns bring the log to 3,984.
                 // Stopping there leaves the line of x between 68 and 99 characters, so the
                 // subtraction below cannot fall under zero.
                 while (characters(log) + characters(tail) + 100 < 4096)
                     log += "unknown QueryInterface 00000000\r\n";
                 // The line of x takes what is left, less one for its LF: 4096 - 3984 - 30 - 1 is
                 // 81. Then 3,984, the 82 of this line and the tail's 30 make exactly 4,096. One
                 // character more or less would put the end off the block's border, and the last
                 // plugin would be blamed outright.
                 log += std::string(4096 - characters(log) - characters(tail) - 1, 'x') + "\r\n" + tail;
                 f.PutWholeInstallation(std::string(), log);
             },
             3,
             {"the last plugin it shows loading is \"Other Plugin\", but the log stops at the end of one of the "
              "4,096-character blocks the script extender writes it in, as a crash leaves it: the game got at least "
              "that far, and maybe further",
              "the game ended while the script extender was starting, the last time, in the load of \"Other Plugin\" "
              "or later"},
             {"that plugin's load ended the game"}},
            {"the log stops while another plugin preloads",
             [](PlayerMachine& f) {
                 // The last line says preloading, and no loading line follows. The answer has to
                 // keep that word, since blaming a load would name a step that the start never
                 // reached.
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\nchecking plugin Other.dll\r\n"
                                                       "preloading plugin \"Other Plugin\"\r\n");
             },
             3,
             {"the last plugin it was preloading was \"Other Plugin\": that plugin's preload ended the game",
              "while it preloaded \"Other Plugin\""}},
        };
    }
}

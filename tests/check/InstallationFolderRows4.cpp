// Rows of the installation check's folder table (InstallationCheckTest.cpp),
// part 4 of 4: one table, in files that compile side by side.

#include "check/InstallationFixture.h"

namespace Tessaryn::installation_tests
{
    // Builds table rows that each pair a title with a lambda laying out files on a PlayerMachine,
    // then the number the check should give, the texts its output must hold and, where given,
    // texts it must not hold. The lambdas capture nothing, so a row depends on the machine passed
    // in and not on its neighbours. Within a lambda order matters: a later call replaces what
    // PutWholeInstallation or an earlier call put under the same name. Ages are seconds before
    // now, and the age of the log against that of the plugin decides whether the log still tells
    // of this installation.
    std::vector<FolderCase> FolderRows4()
    {
        // The braces fill a FolderCase by position, so a text moved from the fourth place to the
        // fifth turns from required to forbidden. A row that stops after the fourth forbids
        // nothing. The vector copies its elements out of the initializer list, so FolderCase has
        // to stay copyable.
        return {
            {"the preloads over, the log stops: no plugin's load ended it",
             [](PlayerMachine& f) {
                 // "preloading plugin" contains "loading plugin", so a plain substring search
                 // would take this line for a load and blame Other Plugin. The forbidden text
                 // catches that: the preloads are over at "preinit complete", and no load has
                 // begun.
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\npreloading plugin \"Other "
                                                       "Plugin\"\r\npreinit complete\r\n");
             },
             3,
             {"another plugin, or a crash"},
             {"the last plugin it was"}},
            {"the log cut in the middle of a loading line",
             [](PlayerMachine& f) { f.PutWholeInstallation(std::string(), "loading plugin \"Other Plu"); },
             3,
             {"the last plugin it was loading was \"Other Plu...\""}},
            {"an empty log newer than the installation, on this game build",
             [](PlayerMachine& f) { f.PutWholeInstallation(std::string(), ""); },
             3,
             {"it is empty: the game ended while the script extender was starting", "another plugin, or a crash"},
             {"fits Tessaryn's own box", "address library"}},
            {"an empty log beside another plugin and no address library: that plugin's box, or a crash",
             [](PlayerMachine& f) {
                 // The second argument is the log's text, and an explicit "" is not the same as
                 // leaving it out: rows that call PutWholeInstallation() with no arguments expect
                 // a finished start, this one a log of no bytes.
                 f.PutWholeInstallation(std::string(), "");
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}));
                 // Put after Other.dll on purpose of the expected text, which reads "A.dll,
                 // Other.dll": the check has to list the other plugins by name, not in the order
                 // they were created or found.
                 f.Put("Data/SFSE/Plugins/A.dll", Binary({1, 0, 0, 0}));
             },
             3,
             {"Either another plugin, or a crash, ended the game while it started, or the script extender's box about "
              "the address library (\"DLL plugins you have installed require a new version of the Address Library. "
              "...\") was answered Yes, which opens the address library's page and ends the game before its log "
              "reaches the disk",
              "versionlib-1-15-222-0.bin is not in Data\\SFSE\\Plugins, as now (the other plugins: A.dll, Other.dll). "
              "If "
              "that box was shown, install the address library for game 1.15.222; if not, start the game without the "
              "other plugins",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: the game ended while the script extender "
              "was starting, the last time: another plugin or a crash ended it, or the address library's box was "
              "answered Yes"},
             {"fits Tessaryn's own box"}},
            {"an empty log beside another plugin and its address library: no box of it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(), "");
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}));
                 f.Put("Data/SFSE/Plugins/versionlib-1-15-222-0.bin", "library");
             },
             3,
             {"another plugin, or a crash"},
             {"address library"}},
            {"an empty log after another game build: Tessaryn's own box",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(), "");
                 // Has to follow PutWholeInstallation, as it replaces the matching Starfield.exe.
                 // Build 1.16.236 is not the 1.15.222 this Tessaryn is for, so the same empty log
                 // now points to Tessaryn's own box, and the result is 1 where the rows above give
                 // 3.
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
             },
             1,
             {"it is empty", "fits Tessaryn's own box for another game build"},
             {"another plugin, or a crash"}},
            {"an empty log older than the installation tells nothing of it",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The plugin is 60 seconds old and the log below 600, so the log was written 540
                 // seconds before the plugin came. Swap the two ages and the empty log would count
                 // as a start that failed, which gives 3 instead of 0.
                 f.PutPlugin({3, 0, 0, 0}, 60);
                 f.Put(kLogPath, "", 600);
             },
             0,
             {"that session was before Tessaryn was put in place"},
             {"never ended", "it is empty"}},
            {"a log that stops after the preload's \"preinit complete\"",
             [](PlayerMachine& f) {
                 // "preinit complete" ends in "init complete", so a search for the shorter text
                 // anywhere in the log would take this start for finished. The check has to
                 // compare whole lines. The closing quote of the loading line is there too, so the
                 // name is given whole, without the dots of the cut log above.
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\npreinit complete\r\n"
                                                       "loading plugin \"Other Plugin\"\r\n");
             },
             3,
             {"it ends before the script extender's \"init complete\"", "while loading Other Plugin"},
             {"did not see it"}},
            {"\"init complete\" with blanks around is not the host's line",
             [](PlayerMachine& f) {
                 // The blank before and after the words is the point of the row: if the check
                 // trimmed its lines before comparing, this one would pass as the end of the start
                 // and the result would no longer be 3.
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\n init complete \r\n");
             },
             3,
             {"it ends before the script extender's \"init complete\""}},
            {"the host found Tessaryn, and the log stops before any loading",
             [](PlayerMachine& f) { f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\n"); },
             3,
             {"the script extender found Tessaryn.dll (\"checking plugin Tessaryn.dll\")"},
             {"did not see it"}},

            // What is there under another form is named, and what it means.
            {"the plugin hidden by Mod Organizer 2",
             [](PlayerMachine& f) {
                 // PutGame and PutScriptExtender without PutWholeInstallation leave
                 // Data\SFSE\Plugins without a Tessaryn.dll. The rows about lookalikes rely on
                 // that: with the real file in place the same lookalike gets other advice, or is
                 // not named at all.
                 f.PutGame();
                 f.PutScriptExtender();
                 // The content is the plugin's own, so the name alone keeps it from loading. That
                 // is why the output must not say it is not installed: a player told so would
                 // download again what one click brings back.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.mohidden", PluginBinary());
             },
             3,
             {"not there under its own name:\n  Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2, which "
              "adds "
              ".mohidden to the name of a file it hides: the script extender loads only files whose names end in .dll, "
              "so it does not load this one: unhide it in Mod Organizer 2, or rename it to Tessaryn.dll",
              "installation is not complete: Tessaryn.dll is in Data\\SFSE\\Plugins only as Tessaryn.dll.mohidden "
              "(Tessaryn.dll hidden by Mod Organizer 2, which adds .mohidden to the name of a file it hides), which "
              "the script extender does not load: unhide it in Mod Organizer 2"},
             {"is not installed", "plugin missing"}},
            {"the plugin renamed with extensions hidden: Tessaryn.dll.dll, which the host loaded under that name",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // At 120 seconds the DLL is older than the log put next, so the log's line can be
                 // about this very file. Were it younger, the log would tell of a session before
                 // it.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.dll", PluginBinary(), 120);
                 // The line gives the file name first and the plugin's name inside the brackets.
                 // The check has to find Tessaryn although the file name is not Tessaryn.dll, or
                 // it would say that the script extender did not see it. The result stays 3 even
                 // though the load went well, because the name still has to be put right.
                 f.PutLog("plugin Tessaryn.dll.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded "
                          "correctly (handle 1)");
             },
             3,
             {"Rename Tessaryn.dll.dll to Tessaryn.dll", "the script extender loaded Tessaryn (handle 1)",
              "under the name Tessaryn.dll.dll"},
             {"did not see it", "is not installed"}},
            {"a DLL named Tessaryn.dll.dll whose resources do not name Tessaryn",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Binary() makes a DLL whose resources do not name Tessaryn, unlike
                 // PluginBinary(), so the file name is all that ties this file to the plugin. The
                 // advice to rename it has to come from the name alone, with no log to help.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"Tessaryn.dll.dll: Tessaryn.dll with .dll added to its name: the script extender loads every DLL of this "
              "folder under its own name, so it sees this one and loads it as a plugin: rename it to Tessaryn.dll "
              "(Windows hides known extensions such as .dll, so Explorer may show it as Tessaryn.dll already)",
              "Tessaryn is in Data\\SFSE\\Plugins as Tessaryn.dll.dll, which the script extender loads under that "
              "name"},
             {"is not installed"}},
            {"the plugin saved as Tessaryn.dll.txt",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.txt", PluginBinary());
             },
             3,
             {"Tessaryn.dll.txt: Tessaryn.dll with .txt added to its name: the script extender loads only files whose "
              "names end in .dll, so it does not load this one: rename it to Tessaryn.dll"},
             {"is not installed"}},
            {"a browser's second download of the plugin, alone",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The name still ends in .dll, so unlike the .txt and .mohidden rows the text has
                 // to say that the script extender does load it. The result is 3 all the same,
                 // since nothing is there under the name Tessaryn.dll.
                 f.Put("Data/SFSE/Plugins/Tessaryn (1).dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"Tessaryn (1).dll: a second download or copy of Tessaryn.dll, named as a browser or Explorer names a "
              "copy: "
              "the script extender loads every DLL of this folder under its own name, so it sees this one and loads "
              "it as a plugin: rename it to Tessaryn.dll"},
             {"is not installed"}},
            {"a copy of Tessaryn under a one-letter name, beside it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Nothing in the name x.dll hints at Tessaryn, so the check can know this copy by
                 // its content alone. Put Binary() here instead of PluginBinary() and the row
                 // would lose its meaning.
                 f.Put("Data/SFSE/Plugins/x.dll", PluginBinary());
             },
             3,
             {"a copy of Tessaryn is there as well: ", "Data/SFSE/Plugins/x.dll",
              "Keep only Tessaryn.dll: remove x.dll"}},
            {"Explorer's copy of the plugin beside it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The reverse of the x.dll row: the name looks like a copy, but the resources do
                 // not name Tessaryn. A likeness of name gives a remark in the verdict and 0,
                 // whereas a copy known by its content gives 3.
                 f.Put("Data/SFSE/Plugins/Tessaryn - Copy.dll", Binary({3, 0, 0, 0}));
             },
             0,
             {"Tessaryn - Copy.dll: a second download or copy of Tessaryn.dll, named as a browser or Explorer names a "
              "copy: the script extender loads every DLL of this folder under its own name, so it sees this one and "
              "loads it as a plugin, beside Tessaryn.dll: two copies of Tessaryn",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn - Copy.dll: "}},
            {"the plugin in other letter case, where the file system tells case apart",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Holds where the file system tells letter case apart. On one that does not, this
                 // name opens as Tessaryn.dll itself, and the check would find the plugin in
                 // place.
                 f.Put("Data/SFSE/Plugins/tessaryn.DLL", Binary({3, 0, 0, 0}));
             },
             3,
             {"tessaryn.DLL: Tessaryn.dll in other letter case: the script extender loads every DLL of this folder, "
              "whatever its letter case: it loads this one"},
             {"is not installed"}},
            {"the plugin under another extension, Tessaryn.dl_",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // Here the extension is replaced, not added to, so the check looks inside and
                 // says what it found before it advises a new name. The hint about hidden
                 // extensions is forbidden: it belongs to names such as Tessaryn.dll.txt, which
                 // Explorer can show as Tessaryn.dll.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dl_", PluginBinary());
             },
             3,
             {"Tessaryn.dl_: Tessaryn.dll under another extension (it holds a 64-bit Windows DLL): the script extender "
              "loads only files whose names end in .dll, so it does not load this one: rename it to Tessaryn.dll"},
             {"is not installed", "Windows hides known extensions"}},
            {"the plugin with .txt added to its name",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The same files as in the earlier .txt row, which stops at the advice to rename.
                 // This one holds the rest of the sentence: the hint must name the extension that
                 // was added, .txt here and .dll in the Tessaryn.dll.dll row.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.txt", PluginBinary());
             },
             3,
             {"the script extender loads only files whose names end in .dll, so it does not load this one: rename it "
              "to Tessaryn.dll (Windows hides known extensions such as .txt, so Explorer may show it as Tessaryn.dll "
              "already)"},
             {"is not installed"}},
            {"the release's zip where its files belong, not unzipped",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // PK and the bytes 3 and 4 are the signature a zip file begins with; 60 letters
                 // fill it up to 64 bytes. Advice to rename is forbidden, because an archive
                 // called Tessaryn.dll would still not be a DLL.
                 f.Put("Data/SFSE/Plugins/Tessaryn-3.0-1.15.222.zip", std::string("PK\3\4", 4) + std::string(60, 'z'));
             },
             3,
             {"Tessaryn-3.0-1.15.222.zip: the release's zip (an archive), not unzipped: the script extender and the "
              "plugin read nothing inside a zip: unzip it into the game folder",
              "only as Tessaryn-3.0-1.15.222.zip (the release's zip (an archive), not unzipped), which the script "
              "extender does not load: unzip it into the game folder"},
             {"is not installed", "rename it to Tessaryn.dll"}},
            // The verdict puts a lookalike in place by what it is: a name put
            // right, a download or an unzip done, never a folder renamed.
            {"a folder and a hidden file named like the plugin, nothing in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The file inside is there to make its parent a folder, so Tessaryn.dll.backup is
                 // a directory with a player's own notes in it.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.backup/notes.txt", "mine");
                 // The hidden file comes second by name, as "b" sorts before "m", yet the verdict
                 // has to pick it: unhiding it gives a working plugin, and nothing done to the
                 // folder would. The details still list both, in one unbroken text that also fixes
                 // their order.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.mohidden", PluginBinary());
             },
             3,
             // In name order, as Explorer lists a folder by name.
             {"  Tessaryn.dll.backup: a folder, not the file Tessaryn.dll: the script extender loads no folder as a "
              "plugin\n  Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2",
              "installation is not complete: Tessaryn.dll is in Data\\SFSE\\Plugins only as Tessaryn.dll.mohidden "
              "(Tessaryn.dll hidden by Mod Organizer 2, which adds .mohidden to the name of a file it hides), which "
              "the script extender does not load: unhide it in Mod Organizer 2"},
             {"only as Tessaryn.dll.backup"}},
            {"only a folder named like the plugin",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // With no file to put right, the verdict still names the folder but sends the
                 // player to the release's zip. Renaming is forbidden, since a folder called
                 // Tessaryn.dll would load no better.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.backup/notes.txt", "mine");
             },
             3,
             {"Tessaryn.dll is in Data\\SFSE\\Plugins only as Tessaryn.dll.backup (a folder, not the file "
              "Tessaryn.dll), which the script extender does not load: install Tessaryn.dll from "
              "Tessaryn-3.0-1.15.222.zip"},
             {"rename it to Tessaryn.dll"}},
            {"the release's zip beside the files it unzipped",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The same archive as in the row above, but with the plugin in place it asks
                 // nothing of the player: the advice to unzip gives way to a remark that this is
                 // done, and the verdict stays clear.
                 f.Put("Data/SFSE/Plugins/Tessaryn-3.0-1.15.222.zip", std::string("PK\3\4", 4) + std::string(60, 'z'));
             },
             0,
             {"Tessaryn-3.0-1.15.222.zip: the release's zip (an archive), not unzipped: the script extender and the "
              "plugin read nothing inside a zip, and Tessaryn.dll beside it is unzipped already",
              "verdict: everything is in place"}},
            {"a download the browser has not finished, where the plugin belongs",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // At most the first 1000 bytes of the plugin, as a broken-off download leaves
                 // them. The advice has to be a new download: under the right name the file would
                 // still be cut short.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.crdownload", PluginBinary().substr(0, 1000));
             },
             3,
             {"Tessaryn.dll.crdownload: Tessaryn.dll as a browser names a download it has not finished (.crdownload): "
              "the file is not whole until the browser finishes it, and nothing reads it under that name: download "
              "Tessaryn-3.0-1.15.222.zip again",
              "installation is not complete: Tessaryn.dll is in Data\\SFSE\\Plugins only as Tessaryn.dll.crdownload",
              "which the script extender does not load: download Tessaryn-3.0-1.15.222.zip again and install "
              "Tessaryn.dll from it"},
             {"is not installed", "rename it to Tessaryn.dll"}},
            {"the plugin hidden by Mod Organizer 2 in its mods, nothing in the game",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // A path that begins with ~/ lies in the player's home folder, outside the game.
                 // A find there does not turn the verdict into "only as": it stays "not
                 // installed", with the find added after "; there is ".
                 f.Put("~/AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll.mohidden",
                       PluginBinary());
             },
             3,
             {"mods/Tessaryn/SFSE/Plugins/Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2, which adds "
              ".mohidden to the name of a file it hides: the script extender loads only files whose names end in .dll, "
              "so it does not load this one: unhide it in Mod Organizer 2",
              "Tessaryn.dll is not installed", "; there is "}},
            {"a hidden copy in Mod Organizer 2's mods while the plugin is in the game: not named",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The same hidden file as in the row above, but the game has its plugin, so a
                 // copy switched off in a mod is no news and must not appear even in the details.
                 f.Put("~/AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll.mohidden",
                       PluginBinary());
             },
             0,
             {"verdict: everything is in place"},
             {"Tessaryn.dll.mohidden"}},
            {"leftovers the script extender does not load, beside the plugin and in the game folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // In the plugin folder itself a lookalike is described even when the real file is
                 // beside it, unlike the one in a mod. As it does not load, it leaves the verdict
                 // clear and the result 0.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.mohidden", PluginBinary());
                 f.Put("Tessaryn.dll.bak", PluginBinary());
             },
             0,
             {"Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2, which adds .mohidden to the name of a "
              "file "
              "it hides: the script extender loads only files whose names end in .dll, so it does not load this one, "
              "and loads the Tessaryn.dll beside it",
              "Starfield/Tessaryn.dll.bak: Tessaryn.dll with .bak added to its name: nothing reads it here",
              "verdict: everything is in place"}},
            // A page may begin with blank lines or a byte-order mark; a DLL may be for any machine.
            {"a web page saved as Tessaryn.dll, after a byte-order mark and a blank line",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The three bytes of a UTF-8 byte-order mark, a line break and two blanks stand
                 // before the first tag, and the check has to look past them. A hex escape takes
                 // in every hex digit after it, so text put straight after \xBF must not begin
                 // with a digit or a letter from a to f.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", "\xEF\xBB\xBF\r\n  <html><body>Not found</body></html>\n");
             },
             3,
             {"there, but it is not a Windows DLL: it holds a web page, which the browser saved in place of the file"}},
            {"a Tessaryn.dll for a machine the check has no name for",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The message must print the machine type as four hex digits, 0200 with its
                 // leading zero, when it has no name for it. The ARM64 row below takes the other
                 // branch, where a name is known.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", WithMachine(PluginBinary(), 0x0200));
             },
             3,
             {"it is a DLL for another machine (type 0200), and the game is a 64-bit Windows program"}},
            {"a web page saved as Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The plain case, with the tag at the very first byte. It also forbids
                 // "incomplete download": a page is shorter than the plugin, but its content
                 // explains the failure better than its size.
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", "<!DOCTYPE html>\n<html><body>Not found</body></html>\n");
             },
             3,
             {"there, but it is not a Windows DLL: it holds a web page, which the browser saved in place of the file: "
              "download Tessaryn-3.0-1.15.222.zip again",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
              "Tessaryn.dll "
              "is not the plugin (it is not a Windows DLL"},
             {"incomplete download"}},
            {"a 32-bit DLL named Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // A local copy of the game's layout, so clearing is64 turns this one DLL into a
                 // 32-bit one and leaves the Starfield.exe from PutGame at 64 bits. The complaint
                 // has to be about the DLL and not about the game.
                 PeLayout x86 = MatchingGame();
                 x86.is64 = false;
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", BuildPe(x86));
             },
             3,
             {"there, but it is a DLL for 32-bit Windows (x86), and the game is a 64-bit Windows program: Windows "
              "loads "
              "no other DLL into it"},
             {"Starfield.exe is a 64-bit"}},
            {"an ARM64 DLL named Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", WithMachine(PluginBinary(), 0xAA64));
             },
             3,
             {"there, but it is a DLL for Windows on ARM (ARM64)"}},
            {"a folder named Tessaryn.ini",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Made directly, because Put writes files and here the name itself has to be a
                 // folder. It works as PutWholeInstallation puts no Tessaryn.ini there; a file of
                 // that name would be in the way.
                 fs::create_directories(fs::path(f.Game()) / "Data" / "SFSE" / "Plugins" / "Tessaryn.ini");
             },
             0,
             {"  Tessaryn.ini in Data\\SFSE\\Plugins: a folder, not the file Tessaryn.ini: the plugin reads no "
              "settings "
              "from a folder, so it runs with its defaults",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini in Data\\SFSE\\Plugins: a "
              "folder, not the file Tessaryn.ini"}},
            {"an INI file that is not text",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The length 5 is needed: without it the string would end at the first zero byte
                 // and the file would hold the single byte 1. An INI file that cannot be read does
                 // not stop the plugin, so the result is 0 and the verdict carries the remark.
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", std::string("\x01\x00\x02\x00\x03", 5));
             },
             0,
             {"Tessaryn.ini: it is not text: it holds binary data, not text: the plugin finds no settings in it, so it "
              "runs with its defaults",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini: it is not text"}},
            {"the INI file in other letter case, where the file system tells case apart",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Like the tessaryn.DLL row, this needs a file system that tells letter case
                 // apart. The outcome differs, though: the script extender loads a DLL in whatever
                 // case, while the plugin asks for Tessaryn.ini by that exact name and so misses
                 // the setting.
                 f.Put("Data/SFSE/Plugins/tessaryn.INI", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"tessaryn.INI: Tessaryn.ini in other letter case: the plugin reads only Tessaryn.ini, and this file "
              "system tells letter case apart: rename it to Tessaryn.ini",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: tessaryn.INI: Tessaryn.ini in other letter "
              "case"}},
            {"the INI file saved as Tessaryn.txt",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The name says nothing of an INI file, so the text has to add that the file
                 // holds text, as the Tessaryn.dl_ row adds that its file holds a DLL.
                 f.Put("Data/SFSE/Plugins/Tessaryn.txt", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn.txt: Tessaryn.ini under another extension (it holds text): the plugin reads only Tessaryn.ini, "
              "so it runs with its defaults: rename it to Tessaryn.ini",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.txt: Tessaryn.ini under another "
              "extension"}},
            {"a browser's second download of the INI file beside it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
                 // No blank stands before the bracket here, while other rows have "Tessaryn (1)":
                 // both ways of numbering a copy must be known. As the real INI file is there, the
                 // copy is mentioned in the details, kept out of the verdict, and not to be
                 // renamed over the one in use.
                 f.Put("Data/SFSE/Plugins/Tessaryn(2).ini", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn(2).ini: a second download or copy of Tessaryn.ini, named as a browser or Explorer names a "
              "copy: "
              "the plugin reads only Tessaryn.ini, which is there as well: this one it does not read",
              "verdict: everything is in place"},
             {"rename it"}},
            {"the plugin hidden by Mod Organizer 2 in Data, nothing in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // One folder too high: in Data nothing would load the file even under its right
                 // name. So the text has to tell where Tessaryn.dll belongs, not just how to
                 // unhide it.
                 f.Put("Data/Tessaryn.dll.mohidden", PluginBinary());
             },
             3,
             {"Starfield/Data/Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2, which adds .mohidden to "
              "the "
              "name of a file it hides: nothing reads it here: Tessaryn.dll belongs in Data\\SFSE\\Plugins of the game "
              "folder, under that name",
              "installation is not complete: Tessaryn.dll is not installed", "; there is ",
              "Data/Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2"}},
            // Elsewhere, the verdict names the first lookalike of each file, the details every one.
            {"two lookalikes of each file elsewhere, none in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Tessaryn.dll.bak", PluginBinary());
                 f.Put("Data/Tessaryn.dll.mohidden", PluginBinary());
                 // This one must win the verdict over Data/Tessaryn (1).ini, although a blank
                 // sorts before a dot and the other would come first by bare name. First means
                 // first by folder here, the game folder before Data.
                 f.Put("Tessaryn.ini.txt", "[Settings]\r\n");
                 f.Put("Data/Tessaryn (1).ini", "[Settings]\r\n");
             },
             3,
             {"Starfield/Tessaryn.dll.bak: Tessaryn.dll with .bak added to its name: nothing reads it here",
              "Starfield/Data/Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2",
              "Starfield/Data/Tessaryn (1).ini: a second download or copy of Tessaryn.ini",
              "Tessaryn.dll is not installed; there is ",
              "Starfield/Tessaryn.ini.txt (Tessaryn.ini with .txt added to its name) is not read"},
             {"under that name; there is ", "Tessaryn (1).ini (a second download or copy of Tessaryn.ini"}},
            {"the INI file saved as Tessaryn.ini.txt in the Documents game folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // The setting in this file has no effect, so the verdict must carry the remark
                 // even though the plugin itself is in place. The result stays 0, as a misplaced
                 // INI file does not keep Tessaryn from loading.
                 f.Put("~/Documents/My Games/Starfield/Tessaryn.ini.txt", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"home/Documents/My Games/Starfield/Tessaryn.ini.txt: Tessaryn.ini with .txt added to its name: nothing "
              "reads it here: Tessaryn.ini belongs in Data\\SFSE\\Plugins of the game folder, under that name",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: ",
              "/home/Documents/My Games/Starfield/"
              "Tessaryn.ini.txt (Tessaryn.ini with .txt added to its name) is not read"}},
            {"the INI file saved as Tessaryn.ini.txt in the Documents game folder's Data\\SFSE\\Plugins",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.ini.txt", "[Settings]\r\n");
             },
             0,
             {"home/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.ini.txt: Tessaryn.ini with .txt added to "
              "its "
              "name: nothing reads it here"}},
            // A mod's INI file stands for the game's only where the game has none.
            {"a mod's INI file saved as Tessaryn.ini.txt, the game without one",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("~/AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.ini.txt",
                       "[Settings]\r\n");
             },
             0,
             {"mods/Tessaryn/SFSE/Plugins/Tessaryn.ini.txt: Tessaryn.ini with .txt added to its name"}},
            {"a mod's INI file saved as Tessaryn.ini.txt, the game with its own",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=0\r\n");
                 // The name and place are those of the row above, but line by line the game's own
                 // Tessaryn.ini decides: with it there, the mod's file must not be mentioned at
                 // all. Take away the Put before this one and the two rows would contradict each
                 // other.
                 f.Put("~/AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.ini.txt",
                       "[Settings]\r\n");
             },
             0,
             {"everything is in place"},
             {"Tessaryn.ini.txt"}},
            {"files whose names are not close to the release's are not named",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Near misses: a longer stem, a digit after the name, another plugin, and two
                 // names that begin with Tessaryn and a dash. The forbidden texts end in a colon
                 // because the details put one after the name of a lookalike. All five get INI
                 // text, so even Other.dll is no DLL by its content.
                 for (const char* name : {"TessarynProbe.ini", "Tessaryn2.dll.txt", "Other.dll", "Tessaryn-README.txt",
                                          "Tessaryn-LICENSE.txt"})
                     f.Put(std::string("Data/SFSE/Plugins/") + name, "[Settings]\r\n");
                 // The stem is exactly Tessaryn, as with Tessaryn.txt, yet this must not be taken
                 // for the plugin or its INI file under another extension. The length 8 keeps the
                 // four zero bytes after TES4, which a plain literal would lose.
                 f.Put("Data/Tessaryn.esm", std::string("TES4\0\0\0\0", 8));
             },
             0,
             {"verdict: everything is in place: Tessaryn 3.0 loads when the game is started through sfse_loader.exe\n"},
             {"TessarynProbe.ini:", "Tessaryn2.dll.txt:", "Other.dll:", "README.txt:", "LICENSE.txt:",
              "Tessaryn.esm:"}},

            // How old the log is.
            {"a log three days old",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 4 * 86400);
                 // 3 * 86400 + 600 is 259800 seconds, three full days and ten minutes. The ten
                 // minutes keep a small difference in file times from dropping the count to 2. The
                 // plugin is four days old, so the log is still the younger and still counts.
                 f.PutLog(kLoaded, 3 * 86400 + 600);
             },
             0,
             {"it is 3 days old"}},
            {"a log an hour old says nothing of its age",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 7200);
                 // 3600 seconds make no full day, so the age is left out. The plugin is 7200
                 // seconds old to stay older than the log.
                 f.PutLog(kLoaded, 3600);
             },
             0,
             {"everything is in place"},
             {"days old", "day old"}},
            {"a log a day and ten minutes old",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 2 * 86400);
                 // 87000 seconds are one full day, and the singular has to be right: "1 days" is
                 // forbidden.
                 f.PutLog(kLoaded, 86400 + 600);
             },
             0,
             {"it is 1 day old: it tells of the game's last start"},
             {"1 days"}},
            {"a log ten minutes short of a day says nothing of its age",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 2 * 86400);
                 // 85800 seconds are 0.99 of a day. Rounding to the nearest day would give 1 and
                 // print an age, so the check has to count full days. With the row above, this
                 // holds the border from both sides.
                 f.PutLog(kLoaded, 86400 - 600);
             },
             0,
             {"everything is in place"},
             {"days old", "day old"}},
            // A game left running while a plugin dispatches its messages
            // every frame: the host's log grows past what the check reads,
            // and the start it tells of is all at its head.
            {"a log over 4 MiB, a long session's messages after its start",
             [](PlayerMachine& f) {
                 std::string messages;
                 // 5u << 20 is 5242880 bytes, well over the 4 MiB (4194304) of the title. One
                 // round adds 99 bytes and the size is tested before each, so the loop ends after
                 // 52959 rounds with 5242941 bytes.
                 while (messages.size() < (5u << 20))
                     messages += "dispatch message (4) to plugin listeners\r\nsending message type 4 to plugin "
                                 "2\r\ndispatched message.\r\n";
                 // The messages come last, so what proves the start lies in the first lines. A
                 // check that read the tail of a large log would find no line for Tessaryn, and
                 // one that took the cut for the log's end must still not report a start that
                 // broke off.
                 f.PutWholeInstallation(std::string(),
                                        "SFSE runtime: initialize\r\n" + std::string(kLoaded) + kLogEnd + messages);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)", "everything is in place"},
             {"ended while the script extender was starting"}},
            // No line of Tessaryn: where it is now tells whether that is news.
            {"a log without Tessaryn's line while it is in place",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 // Replaces the log that PutWholeInstallation wrote, so it has to come second. The
                 // plugin is in the right folder now, yet the last start did not list it: that is
                 // news, and the result is 3.
                 f.PutLog("plugin Other.dll (00000001 Other Plugin 01000000) loaded correctly (handle 1)");
             },
             3,
             {"no line for Tessaryn.dll: the script extender did not see it, so it was not where the script "
              "extender looked",
              "the script extender did not see Tessaryn at the game's last start"},
             {"fits where it is now"}},
            {"a log without Tessaryn's line while it is not in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 // The file is in Data, one place the script extender does not look, and at 600
                 // seconds it is older than the log. So the log without a line for it is what one
                 // would expect: the details say it fits, and the verdict must blame the place and
                 // not the last start.
                 f.Put("Data/Tessaryn.dll", PluginBinary(), 600);
                 f.PutLog("plugin Other.dll (00000001 Other Plugin 01000000) loaded correctly (handle 1)");
             },
             3,
             {"no line for Tessaryn.dll: the script extender did not see it, which fits where it is now",
              "Data/Tessaryn.dll, where the script extender does not look"},
             {"did not see Tessaryn at the game's last start"}},
        };
    }
}

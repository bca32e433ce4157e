/*
 * Finds out what stands at the plugin's path under the game folder and reports it twice: as advice
 * lines on the stream and as a PluginAnswer with summary, headline and flags. CheckPluginPlace
 * goes from the nearest explanation to the farthest: the path itself, a dangling link, copies and
 * lookalikes in the same folder, a misplaced file, a mod manager's mods, and last a plain absence.
 * The first explanation that holds ends the search, so the order of the steps decides what the
 * player is told. The helpers write into one shared answer, and ReportCopies builds on what
 * JudgeInPlace has left there.
 */
#include "PluginPlaceCheck.h"

#include "Caseless.h"
#include "Files.h"
#include "KeptFolders.h"
#include "Lookalikes.h"
#include "PlacementAdvice.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace Tessaryn::check
{
    namespace
    {
        // ManagerOf returns this text and CheckPluginPlace compares `answer.manager` with it to
        // choose the wording for Vortex, so both have to use the same constant.
        constexpr const char* kVortex = "Vortex";

        // A clause without capital or full stop, because callers put it after a colon in a longer
        // line. The macros have to be string literals: they are joined to their neighbours at
        // compile time.
        std::string Redownload()
        {
            return "download " TESSARYN_PLUGIN_ZIP " again and install " TESSARYN_DLL_FILE " from it";
        }

        // The plugin's file at `path`, in place: whole, this build, or not.
        void JudgeInPlace(const std::string& path, PluginAnswer& answer, std::ostream& out)
        {
            const BinaryReading reading = ReadBinary(path);
            const FileVersion build = PluginBuild();
            // Kept for a foreign or outdated file as well; it holds no value when no version could
            // be read.
            answer.version = reading.version;
            // The first branch that fits wins. A version that can be read settles the matter
            // between this build, a foreign program and another build; only without one do
            // emptiness, a refused open, wrong content and a short file get their turn, in that
            // order.
            if (reading.version && SameVersion(*reading.version, build))
            {
                out << "  there, version " << FileVersionText(*reading.version) << ": this build\n";
                // Set in this branch alone, which is also the only one that leaves the headline
                // unset: there is nothing for the player to do.
                answer.inPlace = true;
                answer.summary = "plugin " + FileVersionText(*reading.version) + " in place";
            }
            else if (reading.version && !reading.product.empty() && !reading.namesPlugin)
            {
                // Every build's version resource names Tessaryn: this is another program's file.
                out << "  there, but not Tessaryn: its version resource names \"" << reading.product << "\" "
                    << FileVersionText(*reading.version)
                    << ", a file of another plugin or program under Tessaryn's name: if it is one you want, give it "
                       "back its own name; then install " TESSARYN_DLL_FILE " from " TESSARYN_PLUGIN_ZIP "\n";
                answer.summary = "plugin file is \"" + reading.product + "\"";
                answer.headline = TESSARYN_DLL_FILE " is not Tessaryn but \"" + reading.product
                                  + "\": install Tessaryn from " TESSARYN_PLUGIN_ZIP;
            }
            else if (reading.version)
            {
                // Reached with a differing version when the resource names Tessaryn or gives no
                // product name at all, so a nameless file counts as another build and not as a
                // foreign program.
                out << "  there, but version " << FileVersionText(*reading.version) << ", not this build ("
                    << FileVersionText(build)
                    << "): install " TESSARYN_DLL_FILE " from " TESSARYN_PLUGIN_ZIP ", or run the check that came "
                       "with your build\n";
                answer.summary =
                    "plugin " + FileVersionText(*reading.version) + " in place, not " + FileVersionText(build);
                answer.headline = TESSARYN_DLL_FILE " is another build of Tessaryn ("
                                  + FileVersionText(*reading.version) + "), not " + PluginTitle();
            }
            else if (reading.empty)
            {
                // Asked before the content, so that a file of 0 bytes is called empty and not
                // described by whatever ContentProblem would find in it.
                out << "  there, but empty (0 bytes): the download or the unzip broke off: " << Redownload() << "\n";
                answer.summary = "plugin empty";
                answer.headline = TESSARYN_DLL_FILE " is empty: download it again";
            }
            else if (reading.unopened)
            {
                // The file is there: what keeps it shut is another program or Windows itself.
                out << "  there, but this check cannot open it (" << reading.whyNoVersion
                    << "): another program may hold it, shared with no one (an antivirus scanning it, an unzip still "
                       "writing it): wait for it to finish and run the check again; if an antivirus blocks the file, "
                       "Windows Security > Virus & threat protection > Protection history names it: allow it there; "
                       "if neither, install " TESSARYN_DLL_FILE " again from " TESSARYN_PLUGIN_ZIP "\n";
                // Says nothing about the file's content, which could not be looked at; the content
                // checks below are skipped for the same reason.
                answer.summary = "plugin cannot be opened";
                answer.headline = TESSARYN_DLL_FILE " is there but cannot be opened: another program holds it, or an "
                                                    "antivirus blocks it: wait for it, or allow the file in the "
                                                    "antivirus, and run the check again";
            }
            else if (const std::string problem = ContentProblem(path, TESSARYN_DLL_FILE); !problem.empty())
            {
                // `problem` is declared in the condition, so ContentProblem runs only after the
                // branches above have failed. An empty string means it found nothing, and the
                // chain goes on.
                out << "  there, but " << problem << ": " << Redownload() << "\n";
                answer.summary = "plugin not a 64-bit DLL";
                answer.headline = TESSARYN_DLL_FILE " is not the plugin (" + problem + "): download it again";
            }
            else if (reading.cutShort)
            {
                // Comes after the content check: a file that is both the wrong kind and cut short
                // is told as the wrong kind.
                out << "  there, but an incomplete download: the file ends before its own sections do: " << Redownload()
                    << "\n";
                answer.summary = "plugin an incomplete download";
                answer.headline = TESSARYN_DLL_FILE " is an incomplete download: download it again";
            }
            else
            {
                // What is left: a file that opens, is not empty, shows no content problem and is
                // not cut short, yet gives no version. Only `whyNoVersion` can tell more.
                out << "  there, but not a plugin this check can read (" << reading.whyNoVersion
                    << "): install " TESSARYN_DLL_FILE " again from " TESSARYN_PLUGIN_ZIP "\n";
                answer.summary = "plugin unreadable";
                answer.headline = TESSARYN_DLL_FILE " cannot be read as a plugin: install it again";
            }
        }

        // Other DLLs of the plugin folder whose version resource names
        // Tessaryn: "Tessaryn (1).dll", "Tessaryn_old.dll". The host loads
        // every one of them.
        std::vector<std::string> CopiesIn(const std::string& folder)
        {
            std::vector<std::string> copies;
            for (const std::string& name : files::FileNamesIn(folder))
            {
                // At least five characters, so that something stands before the extension: "a.dll"
                // passes, while ".dll" alone does not. The size test comes first and also keeps
                // `size() - 4` from wrapping around on shorter names.
                const bool dll =
                    name.size() > 4 && SameIgnoringCase(std::string_view(name).substr(name.size() - 4), ".dll");
                // The name tests come before ReadBinary, so only DLLs other than the plugin's own
                // are opened. Letter case is ignored here: the plugin's name in other letters is
                // no copy, but is left to DllLookalikesIn.
                if (dll && !SameIgnoringCase(name, TESSARYN_DLL_FILE)
                    && ReadBinary(files::Join(folder, {name})).namesPlugin)
                    copies.push_back(name);
            }
            return copies;
        }

        // Adds to the summary but replaces the headline, so it has to run after JudgeInPlace,
        // which could otherwise overwrite the word about copies. `pluginThere` tells whether the
        // plugin's own file stands beside them, and so whether copies are to be removed or one of
        // them renamed.
        void ReportCopies(const std::string& folder, bool pluginThere, PluginAnswer& answer, std::ostream& out)
        {
            const std::vector<std::string> copies = CopiesIn(folder);
            // Without copies the answer stays as it was, so the caller needs no test of its own
            // for a plugin in place.
            if (copies.empty())
                return;
            std::string names;
            for (const std::string& copy : copies)
            {
                out << "  a copy of Tessaryn is there as well: " << files::Join(folder, {copy}) << "\n";
                // The comma goes before each name but the first: "a.dll" and "b.dll" become
                // "a.dll, b.dll".
                names += (names.empty() ? "" : ", ") + copy;
            }
            // Ends in a space and not in a line break, because one of the three branches below
            // finishes the line.
            out << "  the script extender loads every DLL of that folder, each copy as a plugin of its own: two "
                   "save-game sinks, two menu callbacks, and an older build's own check of the game. ";
            // A single copy without the plugin only needs the right name; of two or more, just one
            // can have it, so the player has to choose. `front()` has an element, since an empty
            // list has returned above.
            if (pluginThere)
                out << "Keep only " TESSARYN_DLL_FILE ": remove " << names << "\n";
            else if (copies.size() == 1)
                out << "Rename " << copies.front() << " to " TESSARYN_DLL_FILE "\n";
            else
                out << "Keep one, renamed to " TESSARYN_DLL_FILE ", and remove the others\n";
            // Set for a single renamed file too: the flag means that Tessaryn is there under a
            // name not its own, not that there are two of it.
            answer.copies = true;
            answer.headline =
                pluginThere
                    ? "more than one copy of Tessaryn is in " + PluginFolderText() + ": keep only one"
                    : "Tessaryn is in " + PluginFolderText() + " under another name: rename it to " TESSARYN_DLL_FILE;
            // After "plugin empty" this gives "plugin empty, copies Tessaryn_old.dll"; with no
            // summary yet, just "copies Tessaryn_old.dll". The std::string is needed because a
            // literal cannot be added to the char pointer the condition yields.
            answer.summary += (answer.summary.empty() ? "" : ", ") + std::string("copies ") + names;
        }

        // The plugin folder's entries named like Tessaryn.dll, but for the
        // copies told above and a folder of its very name, told on its own.
        std::vector<Lookalike> DllLookalikesIn(const std::string& folder)
        {
            // Reads the folder's DLLs anew, only to know which names ReportCopies deals with, so
            // that no file is told twice.
            const std::vector<std::string> copies = CopiesIn(folder);
            std::vector<Lookalike> found;
            // The reference is not const, so that a match can be moved into the result.
            for (Lookalike& lookalike : LookalikesIn(folder, true))
            {
                // The plugin's name is compared letter for letter, unlike in CopiesIn: only the
                // exact name is left out, and the same name in other letter case may stay. Worked
                // out before the move below, which takes the name away.
                const bool told = std::find(copies.begin(), copies.end(), lookalike.name) != copies.end()
                                  || lookalike.name == TESSARYN_DLL_FILE;
                // `name` is the entry as it is found in the folder, `file` the file it is taken
                // for; entries taken for another file are passed over.
                if (lookalike.file == TESSARYN_DLL_FILE && !told)
                    found.push_back(std::move(lookalike));
            }
            return found;
        }

        // What puts the plugin in place from a lookalike the script extender
        // does not load: a name put right, or the release's file got whole.
        std::string WhatToDoWith(const Lookalike& lookalike)
        {
            // There is no default: the forms that need only a new name are listed by hand, so that
            // a compiler's switch warning can point out a form added later. Until it is handled,
            // such a form gets the advice to rename. The texts are clauses, to be put after a
            // colon in a headline.
            switch (lookalike.form)
            {
            case LookalikeForm::HiddenByModOrganizer: return "unhide it in Mod Organizer 2";
            case LookalikeForm::UnfinishedDownload: return Redownload();
            case LookalikeForm::ZipNotUnpacked:
                return "unzip it into the game folder, so that its Data folder goes onto the game's Data folder";
            case LookalikeForm::FolderInstead: return "install " TESSARYN_DLL_FILE " from " TESSARYN_PLUGIN_ZIP;
            case LookalikeForm::OtherLetterCase:
            case LookalikeForm::AddedExtension:
            case LookalikeForm::CopySuffix:
            case LookalikeForm::OtherExtension: break;
            }
            return "rename it to " TESSARYN_DLL_FILE;
        }

        // Carries neither indent nor line break, because it serves both as a line on the stream,
        // where the caller adds them, and as the bare text of `answer.warning`.
        std::string LineOf(const Lookalike& lookalike)
        {
            return lookalike.name + ": " + lookalike.what + ": " + lookalike.meaning;
        }

        // Which manager keeps the mods folder, from its path.
        std::string ManagerOf(const std::string& path)
        {
            // The first part that matches decides. A whole part has to match, in any letter case:
            // a folder "vortex" counts, a folder "VortexMods" does not.
            for (const std::string& part : files::PartsOf(path))
            {
                if (SameIgnoringCase(part, "Vortex"))
                    return kVortex;
                if (SameIgnoringCase(part, "ModOrganizer"))
                    return "Mod Organizer 2";
            }
            // Empty for a manager kept in a folder of another name, such as "MO2";
            // CheckPluginPlace then writes "a mod manager".
            return {};
        }

        // Tessaryn.dll in Mod Organizer 2's MODS\NAME\Data\SFSE\Plugins: the
        // manager lays each mod's folder onto the game's Data, so a Data of
        // the mod's own lands one folder too deep.
        std::optional<std::string> FindInModsOwnData(const std::vector<std::string>& modFolders)
        {
            for (const std::string& mods : modFolders)
            {
                // The text has to be the one ManagerOf returns. Mods folders of Vortex or of an
                // unknown manager are left to FindInModManager.
                if (ManagerOf(mods) != "Mod Organizer 2")
                    continue;
                for (const std::string& mod : files::FolderNamesIn(mods))
                {
                    // PluginFolderUnder appends Data\SFSE\Plugins to the mod's folder just as it
                    // does to the game's, which gives the path that is one Data too deep.
                    const std::string path =
                        files::Join(files::PluginFolderUnder(files::Join(mods, {mod})), {TESSARYN_DLL_FILE});
                    // A mod that has the DLL at its top as well is passed over: that one lands in
                    // the right folder, so the deeper one does not explain why the plugin is
                    // absent.
                    if (files::KindOf(path) == files::Kind::File
                        && files::KindOf(files::Join(mods, {mod, "SFSE", "Plugins", TESSARYN_DLL_FILE}))
                               != files::Kind::File)
                        return path;
                }
            }
            return std::nullopt;
        }

        // Tessaryn.dll in a mod manager's mods: MODS\NAME\SFSE\Plugins, or
        // MODS\NAME\Data\SFSE\Plugins, or the mod's own folder given as MODS.
        std::optional<std::string> FindInModManager(const std::vector<std::string>& modFolders)
        {
            // Whole paths of the DLL, gathered without asking whether they exist; FirstFileOf
            // chooses among them.
            std::vector<std::string> places;
            for (const std::string& folder : ModPluginFolders(modFolders))
                places.push_back(files::Join(folder, {TESSARYN_DLL_FILE}));
            return FirstFileOf(places);
        }
    }

    // Returns a summary on every path. The headline stays empty for a sound plugin without copies
    // and for one that waits in a mod manager's mods. `nowhere` is set only by the last two
    // branches, where no search has found the DLL.
    PluginAnswer CheckPluginPlace(const std::string& game, const LookPlaces& look, std::ostream& out)
    {
        PluginAnswer answer;
        const std::string folder = files::PluginFolderUnder(game);
        // Filled in before anything is looked up, so that each return carries the path where the
        // plugin belongs, even when nothing is there.
        answer.path = files::Join(folder, {TESSARYN_DLL_FILE});
        out << "\n== the plugin: " << answer.path << "\n";
        // A file and a folder both return from inside the switch. Only None leaves it, so the code
        // below can count on there being neither at the path.
        switch (files::KindOf(answer.path))
        {
        case files::Kind::File:
            JudgeInPlace(answer.path, answer, out);
            ReportCopies(folder, true, answer, out);
            for (const Lookalike& lookalike : DllLookalikesIn(folder))
            {
                // Each lookalike gets its line, but only the first one that is loaded beside the
                // plugin becomes the warning; later ones do not replace it.
                out << "  " << LineOf(lookalike) << "\n";
                // Loaded beside the plugin, it is a plugin of its own.
                if (lookalike.read && lookalike.form != LookalikeForm::OtherLetterCase && answer.warning.empty())
                    answer.warning = LineOf(lookalike);
            }
            return answer;
        // A value from TessarynFilesAlone means that the folder holds nothing but Tessaryn's
        // files, so it may be removed. Without one there are other files in it, and the advice is
        // to rename it, which loses nothing.
        case files::Kind::Folder:
            if (const auto alone = TessarynFilesAlone(answer.path))
                out << "  a folder of that name, not the plugin: take out what you want to keep, remove it and "
                       "install " TESSARYN_DLL_FILE " from " TESSARYN_PLUGIN_ZIP "\n  "
                    << answer.path << ": " << HoldsTessarynAloneText({answer.path, *alone}) << "\n";
            else
                out << "  a folder of that name, not the plugin, and it holds other files: rename it, then "
                       "install " TESSARYN_DLL_FILE " from " TESSARYN_PLUGIN_ZIP "\n";
            answer.summary = "plugin path is a folder";
            answer.headline = TESSARYN_DLL_FILE " in " + PluginFolderText() + " is a folder, not the plugin";
            return answer;
        case files::Kind::None: break;
        }
        // KindOf found neither file nor folder, yet a link may stand there whose target is gone.
        // It has to be told before the searches below, since the cure is to deploy again and not
        // to look for a lost file.
        if (const auto link = files::LinkAt(answer.path); link && !link->reaches)
        {
            // The target can be empty when the link does not tell it; the line then says "a link
            // to a file".
            out << "  a link to " << (link->target.empty() ? std::string("a file") : link->target)
                << ", which is not there: a mod manager deployed Tessaryn as a link, and its own copy was moved or "
                   "removed since: deploy it again in the mod manager, or install " TESSARYN_DLL_FILE
                   " from " TESSARYN_PLUGIN_ZIP "\n";
            answer.summary = "plugin a link to nothing";
            answer.headline = TESSARYN_DLL_FILE " is a link to a file that is not there: deploy it again";
            return answer;
        }
        // Asked here only to get the opening line out before the list; ReportCopies collects the
        // names once more. The summary is still empty, so it will begin with "copies".
        if (!CopiesIn(folder).empty())
        {
            out << "  not there under its own name:\n";
            ReportCopies(folder, false, answer, out);
            return answer;
        }
        // What is there under another form is named before anything is
        // called missing.
        if (const std::vector<Lookalike> lookalikes = DllLookalikesIn(folder); !lookalikes.empty())
        {
            out << "  not there under its own name:\n";
            for (const Lookalike& lookalike : lookalikes)
                out << "  " << LineOf(lookalike) << "\n";
            // A file is named first: it can be put in place, a folder cannot.
            const auto file = std::find_if(lookalikes.begin(), lookalikes.end(), [](const Lookalike& lookalike) {
                return lookalike.form != LookalikeForm::FolderInstead;
            });
            // When a folder comes first and a zip second, the zip is chosen. If all are folders,
            // `front()` is taken, and it exists because the list is not empty here.
            const Lookalike& first = file != lookalikes.end() ? *file : lookalikes.front();
            answer.summary = "plugin as " + first.name;
            // Loaded under the name it has, it is Tessaryn under another name.
            answer.copies = first.read;
            // A file that is loaded needs nothing but its proper name. One that is not loaded may
            // need more than that, so WhatToDoWith picks the step by its form.
            if (first.read)
                answer.headline =
                    "Tessaryn is in " + PluginFolderText() + " as " + first.name
                    + ", which the script extender loads under that name: rename it to " TESSARYN_DLL_FILE;
            else
                answer.headline = TESSARYN_DLL_FILE " is in " + PluginFolderText() + " only as " + first.name + " ("
                                  + first.what + "), which the script extender does not load: " + WhatToDoWith(first);
            return answer;
        }
        // Made only now that the plugin folder itself has given no answer; the advice on a
        // misplaced file needs it.
        const KeptFolders kept(game, look.documents);
        if (const auto deep = FindMisplaced(game, look.documents, TESSARYN_DLL_FILE, answer.path))
        {
            // Writes the stream's part itself, so only the answer is left to fill in here.
            AdviseMisplacedPlugin(game, *deep, kept, out);
            answer.summary = "plugin misplaced at " + *deep;
            answer.headline = TESSARYN_DLL_FILE " is not in " + PluginFolderText()
                              + ", where the script extender "
                                "looks: move it there (see below)";
        }
        else if (const auto inData = FindInModsOwnData(look.modFolders))
        {
            // This case has to come before FindInModManager, whose places include a mod's own Data
            // folder: it would take this DLL for one that the manager puts in the right folder by
            // itself.
            out << "  not in the game's own Data folder; it is at " << *inData
                << ", in Mod Organizer 2's mods, inside the mod's own Data folder: Mod Organizer 2 lays a mod's "
                   "folder onto the game's Data, so this lands in Data\\Data\\SFSE\\Plugins, where the script "
                   "extender does not look: in Mod Organizer 2, open the mod's folder and move its SFSE folder out of "
                   "Data, to the mod's top\n";
            answer.summary = "plugin in a Mod Organizer 2 mod's own Data folder at " + *inData;
            answer.headline = "Tessaryn's mod in Mod Organizer 2 holds a Data folder of its own, which the manager "
                              "puts inside the game's Data: move the mod's SFSE folder to its top";
        }
        else if (const auto managed = FindInModManager(look.modFolders))
        {
            // Sets no headline and leaves `inPlace` alone: the plugin is not in the game's Data,
            // but the manager can bring it there. The two fields hand that on to the caller.
            answer.managedAt = *managed;
            answer.manager = ManagerOf(*managed);
            // The same absence means two things. Vortex puts its links into Data before the game
            // starts, so a missing DLL is one not deployed; the other managers are taken to add it
            // only at the start, when its absence until then is normal.
            if (answer.manager == kVortex)
                out << "  not in the game's own Data folder; it is at " << *managed
                    << ", in Vortex's staging folder: Vortex puts its mods into the game's Data as links when it "
                       "deploys them, and no "
                    << TESSARYN_DLL_FILE " is in " << folder << ", so it is not deployed: deploy in Vortex\n";
            else
                out << "  not in the game's own Data folder; it is at " << *managed << ", in "
                    << (answer.manager.empty() ? std::string("a mod manager") : answer.manager)
                    << "'s mods: the manager adds it to the game's Data when it starts the game\n";
            answer.summary = "plugin in a mod manager's mods at " + *managed;
        }
        else if (files::KindOf(files::Join(folder, {SettingsFileName()})) == files::Kind::File)
        {
            // The zip puts both in one folder: the DLL went, or never came.
            out << "  not there, nor where players often put it by mistake, though its " << SettingsFileName()
                << " is: either something took " TESSARYN_DLL_FILE " away after it was unzipped, most often an "
                   "antivirus (Windows Security > Virus & threat protection > Protection history names it, and its "
                   "quarantine holds it: restore it there and allow it), or only the INI file was copied: unzip "
                   "" TESSARYN_PLUGIN_ZIP " again, after allowing " TESSARYN_DLL_FILE " in the antivirus\n";
            answer.summary = "plugin missing beside its INI file";
            // Set although the INI file is there: the flag speaks of the DLL alone.
            answer.nowhere = true;
            answer.headline = TESSARYN_DLL_FILE " is gone while its " + SettingsFileName()
                              + " is there: an antivirus most often takes it away (its quarantine holds it then), "
                                "or it was never unzipped: restore it, or unzip " TESSARYN_PLUGIN_ZIP " again";
        }
        else
        {
            // The sample command takes the separator of the game's path: for "C:\Games\Starfield"
            // it names "MO2_FOLDER\mods", for "/games/starfield" it names "MO2_FOLDER/mods".
            out << "  not there, nor where players often put it by mistake: unzip " TESSARYN_PLUGIN_ZIP
                   " into the game folder, so that its Data folder goes onto the game's Data folder (with Mod "
                   "Organizer 2 or Vortex, install the zip as it is). A Mod Organizer 2 of its own folder "
                   "(portable) keeps its mods where this check does not look: name them with --mods, as in "
                   "tessaryn-check \""
                << game << "\" --mods \"MO2_FOLDER" << (game.find('\\') != std::string::npos ? "\\" : "/")
                << "mods\"\n";
            answer.summary = "plugin missing";
            answer.nowhere = true;
            answer.headline = TESSARYN_DLL_FILE " is not installed";
        }
        return answer;
    }
}

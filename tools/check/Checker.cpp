/*
 * Turns the command line into one report on a game folder: it finds the executable, judges it,
 * then the installation and the player's setup around it. Each step writes its part to a buffer of
 * details and adds to a list of findings, and the verdict is worked out from those at the end,
 * though it is printed before the details. The status starts as the executable's own and may then
 * be changed by a store's sign or an incomplete installation. It chooses the verdict's wording and
 * is returned as the exit status.
 */
#include "Checker.h"
#include "Caseless.h"
#include "ExecutableName.h"
#include "ProductTexts.h"

#include "Files.h"
#include "Findings.h"
#include "GameExecutableCheck.h"
#include "Installation.h"
#include "Places.h"
#include "PlayerSetup.h"
#include "PluginInfo.h"
#include "InstallationParts.h"
#include "StoreCheck.h"
#include "game/GameRuntime.h"

#include <optional>
#include <sstream>

namespace Tessaryn::check
{
    namespace
    {
        // Joined by the compiler from adjacent literals, so the version macro must expand to a
        // string literal.
        constexpr const char* kChecker = "tessaryn-check " TESSARYN_SHORT_VERSION_TEXT;
        // Starfield's number on Steam, which names its Proton prefix.
        constexpr const char* kSteamAppId = "1716740";

        std::string Usage()
        {
            return "usage: tessaryn-check [GAME_FOLDER | PATH_TO_STARFIELD_EXE] [--mods MODS_FOLDER]\n"
                   "  With no argument it checks the folder it runs in: put it beside Starfield.exe and\n"
                   "  double-click it. It checks the game's executable, where " TESSARYN_DLL_FILE " and the script\n"
                   "  extender are, what the script extender said of Tessaryn last time, your screen and\n"
                   "  Tessaryn.ini, and ends with one line to paste into a bug report. It changes nothing.\n"
                   "  --mods MODS_FOLDER: a mod manager's folder of mods, where it looks for " TESSARYN_DLL_FILE "\n"
                   "  as well (Mod Organizer 2's and Vortex's usual ones are looked at anyway).\n"
                   "  Exit status: 0 everything holds; 1 the game build is not the one "
                   + PluginTitle() + " is for (" + RuntimeText()
                   + "), or not the Steam build;\n"
                     "  2 the file cannot be used; 3 the game build is right but the installation is not.\n";
        }

        // Matches whole arguments exactly, letter case included. RunChecker asks this just when
        // there is a single argument; beside others, --help is reported as an unknown option.
        bool AsksForHelp(const std::string& argument)
        {
            return argument == "--help" || argument == "-h" || argument == "/?" || argument == "-?";
        }

        struct Request
        {
            std::optional<std::string> path; // the game folder or the executable
            std::optional<std::string> mods; // --mods
            // Holds one problem: a later one replaces an earlier one. Empty means the arguments
            // can be used.
            std::string problem;             // what is wrong with the arguments, if anything
        };

        // Walks the arguments once, left to right. It does not stop at a problem, and the caller
        // must look at problem before using the rest.
        Request ReadArguments(const std::vector<std::string>& arguments)
        {
            Request request;
            for (std::size_t i = 0; i < arguments.size(); ++i)
            {
                const std::string& argument = arguments[i];
                if (argument == "--mods")
                {
                    // Tests for the last argument first, so that the step to the next one stays
                    // inside the list. That step also keeps the folder from being read again as
                    // the game's path.
                    if (i + 1 == arguments.size())
                        request.problem = "--mods needs a folder";
                    else
                        request.mods = arguments[++i];
                }
                else if (argument.rfind("--", 0) == 0)
                    request.problem = "unknown option " + argument;
                else if (request.path)
                    request.problem = "one folder or file at most";
                else
                    request.path = argument;
            }
            return request;
        }

        // Mod managers' folders of mods: the one the player gives, one beside
        // the checker (a portable Mod Organizer), Mod Organizer 2's
        // instances and Vortex's staging folder for the game.
        std::vector<std::string> ModFolders(const std::optional<std::string>& given)
        {
            // The player's folder goes in first, so it is looked at before the guesses. It may be
            // relative to the current folder, hence the call to Absolute.
            std::vector<std::string> folders;
            if (given)
                AddPlace(folders, files::Absolute(*given));
            if (const std::string here = files::ProgramFolder(); !here.empty())
                AddPlace(folders, files::Join(here, {"mods"}));
            // An environment variable that is not set, as may be the case outside Windows, just
            // leaves its places out.
            if (const auto local = files::EnvironmentValue("LOCALAPPDATA"))
            {
                const std::string instances = files::Join(*local, {"ModOrganizer"});
                // Each instance has its own folder under ModOrganizer, so there may be several
                // places here, or none.
                for (const std::string& instance : files::FolderNamesIn(instances))
                    AddPlace(folders, files::Join(instances, {instance, "mods"}));
            }
            if (const auto roaming = files::EnvironmentValue("APPDATA"))
                AddPlace(folders, files::Join(*roaming, {"Vortex", "starfield", "mods"}));
            return folders;
        }

        // Filled by position at the end of RunChecker, so a member added or moved here must be
        // added or moved there as well.
        struct VerdictFacts
        {
            int status = kUnusable;
            std::optional<UnsupportedStore> store;
            bool gameFolderGiven = false;
            bool folderGiven = false;
            std::string executable;
            std::optional<FileVersion> gameVersion;
            std::string gameHeadline; // what the verdict says of the game's places, where they differ
            Findings findings;        // what every section found, in the order of the details
        };

        // Chooses the one-line answer, strongest reason first. A store's sign settles it whatever
        // the status; then the status decides; and an unusable file falls out of the switch to the
        // texts at the end, which depend on what the player gave.
        std::string Verdict(const VerdictFacts& facts)
        {
            if (facts.store)
                return "this is " + facts.store->store + " of Starfield (" + facts.store->sign
                       + "): the script extender supports only the Steam build, so it cannot load " + PluginTitle()
                       + " here: use the Steam build of Starfield";
            const Findings& found = facts.findings;
            // Starts with its own separator, so it can be added to a sentence as it is and leaves
            // no stray "; " when nothing was found.
            const std::string more = found.Empty() ? std::string() : "; " + found.Text();
            switch (facts.status)
            {
            case kMatches:
            case kInstallationIncomplete:
                // A status of kMatches is not enough for the good verdict: findings that ask
                // something of the player lead to one of the two texts below. Findings that ask
                // nothing are added after the good news.
                if (facts.status == kMatches && !found.AsksAnything())
                    return "everything is in place: " + PluginTitle()
                           + " loads when the game is started through sfse_loader.exe" + more;
                // Only an installation that lacks something is incomplete.
                if (found.Has(FindingKind::Missing) || found.Empty())
                    return "the game build is the one " + PluginTitle()
                           + " is for, but the installation is not complete: "
                           + (found.Empty() ? std::string("see below for what to do") : found.Text());
                return "the game build is the one " + PluginTitle() + " is for, but: " + found.Text();
            case kDiffers:
                // A version that differs is named, because the player can act on it. When the
                // version is right or could not be read, the headline from the executable's check
                // is used, or a general sentence if there is none.
                if (facts.gameVersion && !IsThisRuntime(*facts.gameVersion))
                    return "this game is " + GameVersionText(*facts.gameVersion) + ", not " + RuntimeText()
                           + ", the one " + PluginTitle() + " is for: wait for a Tessaryn build for game "
                           + GameVersionText(*facts.gameVersion) + ", or go back to game " + RuntimeText() + more;
                if (!facts.gameHeadline.empty())
                    return facts.gameHeadline + more;
                return "this game build is not the one " + PluginTitle() + " is for" + more;
            default: break;
            }
            // Looks at the disk again to tell a file that is absent from one that is there but is
            // not the game.
            if (files::KindOf(facts.executable) == files::Kind::None)
                return facts.folderGiven
                           ? "there is no " + std::string(kGameExecutable) + " in " + files::FolderOf(facts.executable)
                                 + ": tessaryn-check belongs in the game folder, beside " + kGameExecutable
                                 + " (or give it the game folder)"
                           : "there is no file " + facts.executable
                                 + ": give tessaryn-check the game "
                                   "folder, or drop "
                                 + kGameExecutable + " itself onto it";
            // Says "not the game's own" when the file is Starfield.exe by name, and otherwise
            // names the file that was given.
            return (facts.gameFolderGiven ? std::string(kGameExecutable) + " is not the game's own"
                                          : files::NameOf(facts.executable) + " is not the game's executable")
                   + ": see below for what to do";
        }

        // A Steam folder given for the game folder: the game in its library,
        // or in one of the libraries its libraryfolders.vdf lists.
        std::optional<std::string> GameInSteamFolder(const std::string& steam)
        {
            // The given folder is itself a library and is tried first. If the list cannot be read,
            // it is the only one tried.
            std::vector<std::string> libraries = {steam};
            const std::string list = files::Join(steam, {"steamapps", "libraryfolders.vdf"});
            // The read is limited to 1 << 20, so an oversized file of that name is not taken in
            // whole.
            if (const auto text = files::ReadHead(list, 1 << 20))
            {
                std::istringstream lines(*text);
                for (std::string line; std::getline(lines, line);)
                {
                    // "path"		"D:\\SteamLibrary", with each backslash written twice.
                    const std::size_t key = line.find("\"path\"");
                    if (key == std::string::npos)
                        continue;
                    // "path" with its two quotes is six characters long, so the search for the
                    // opening quote starts just past the key. The closing quote is the last one on
                    // the line.
                    const std::size_t open = line.find('"', key + 6), close = line.rfind('"');
                    // With a single quote after the key, open and close are the same position and
                    // there is no value to cut out; the line is skipped.
                    if (open == std::string::npos || close <= open)
                        continue;
                    std::string path;
                    const std::string quoted = line.substr(open + 1, close - open - 1);
                    for (std::size_t i = 0; i < quoted.size(); ++i)
                    {
                        // Steps over the first backslash of a pair, and the second is then added:
                        // D:\\SteamLibrary becomes D:\SteamLibrary. A single backslash is kept as
                        // it is.
                        if (quoted[i] == '\\' && i + 1 < quoted.size() && quoted[i + 1] == '\\')
                            ++i;
                        path += quoted[i];
                    }
                    AddPlace(libraries, path);
                }
            }
            for (const std::string& library : libraries)
            {
                const std::string game = files::Join(library, {"steamapps", "common", "Starfield"});
                // Asks for the executable and not just the folder, so a Starfield folder without
                // it does not end the search.
                if (files::KindOf(files::Join(game, {kGameExecutable})) == files::Kind::File)
                    return game;
            }
            return std::nullopt;
        }

        // A Steam library of the game under Proton keeps the game's own
        // Documents in the game's prefix, beside the library's common folder.
        std::optional<std::string> ProtonDocuments(const std::string& game)
        {
            const std::vector<std::string> parts = files::PartsOf(game);
            // The count is tested first, since size() - 3 would wrap round on a shorter path. The
            // game folder's own name does not matter, only that it lies under steamapps and
            // common.
            if (parts.size() < 3 || !SameIgnoringCase(parts[parts.size() - 3], "steamapps")
                || !SameIgnoringCase(parts[parts.size() - 2], "common"))
                return std::nullopt;
            // Two steps up: from /lib/steamapps/common/Starfield to /lib/steamapps.
            const std::string steamapps = files::FolderOf(files::FolderOf(game));
            const std::string documents = files::Join(
                steamapps, {"compatdata", kSteamAppId, "pfx", "drive_c", "users", "steamuser", "Documents"});
            if (files::KindOf(documents) != files::Kind::Folder)
                return std::nullopt;
            return documents;
        }
    }

    // On Windows a quoted path that ends in a backslash takes its closing quote as a plain
    // character, and the rest of the line sticks to it. C:\Games" --mods D:\My Mods, arriving as
    // one argument, becomes C:\Games, --mods and D:\My Mods. Arguments without a quote pass
    // unchanged.
    std::vector<std::string> UndoCmdQuoting(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> undone;
        for (const std::string& argument : arguments)
        {
            const std::size_t quote = argument.find('"');
            if (quote == std::string::npos)
            {
                undone.push_back(argument);
                continue;
            }
            // A quote at the very start has nothing before it, and an empty argument would be read
            // as a path.
            if (quote > 0)
                undone.push_back(argument.substr(0, quote));
            // An option's folder runs to the next option: a path with blanks
            // is one folder, as it was meant.
            std::istringstream rest(argument.substr(quote + 1));
            bool inFolder = false;
            for (std::string word; rest >> word;)
            {
                // The flag is set only once a folder has been added, so back() always has the
                // folder to extend. A word that starts with -- ends the folder and is taken as the
                // next option.
                if (inFolder && word.rfind("--", 0) != 0)
                    undone.back() += " " + word;
                else
                {
                    undone.push_back(word);
                    inFolder = word == "--mods";
                    // The word straight after --mods is its folder, whatever it looks like. If
                    // there is none, --mods stays last and ReadArguments reports it.
                    if (inFolder && rest >> word)
                        undone.push_back(word);
                    else
                        inFolder = false;
                }
            }
        }
        return undone;
    }

    // Runs the whole check and returns the status that main can hand on. The quoting must be
    // undone before anything reads the arguments. Help and bad arguments return early, before the
    // disk is looked at: help goes to the output stream with the status for success, a problem to
    // the error stream.
    int RunChecker(const std::vector<std::string>& given, std::ostream& out, std::ostream& err)
    {
        const std::vector<std::string> arguments = UndoCmdQuoting(given);
        if (arguments.size() == 1 && AsksForHelp(arguments.front()))
        {
            out << Usage();
            return kMatches;
        }
        const Request request = ReadArguments(arguments);
        if (!request.problem.empty())
        {
            err << "tessaryn-check: " << request.problem << "\n" << Usage();
            return kUnusable;
        }

        // A folder is the game folder; anything else names the executable.
        std::string game, executable;
        // No path at all counts as a folder: the current one, through the "." below.
        const bool folderGiven = !request.path || files::KindOf(*request.path) == files::Kind::Folder;
        std::ostringstream details;
        if (folderGiven)
        {
            game = files::Absolute(request.path.value_or("."));
            executable = files::Join(game, {kGameExecutable});
            // The search through Steam's libraries runs just when nothing has the executable's
            // name here, so a game folder given directly is not exchanged for another.
            if (files::KindOf(executable) == files::Kind::None)
            {
                if (const auto found = GameInSteamFolder(game))
                {
                    details << "\n== the folder given: " << game << "\n  no " << kGameExecutable
                            << " there, but it is a Steam folder, and its library holds the game: checking " << *found
                            << "\n";
                    // Both names move together, because what follows judges the executable and the
                    // folder around it as a pair.
                    game = *found;
                    executable = files::Join(game, {kGameExecutable});
                }
            }
        }
        else
        {
            executable = files::Absolute(*request.path);
            game = files::FolderOf(executable);
        }

        // The details are written first and shown after the verdict; so are
        // the one-line reasons for the error stream.
        std::ostringstream errors;
        // Asked after game is final, so that the sign is looked for in the folder that is checked.
        const std::optional<UnsupportedStore> store = UnsupportedStoreOf(game);
        if (store)
            details << "\n== the store: " << store->store << ": " << store->sign
                    << "\n  the script extender supports only the Steam build of Starfield; its Game Pass, "
                       "Microsoft Store and Epic builds load no plugin\n";
        details << "\n== the game: " << executable << "\n";
        std::string gameSummary;
        std::string gameHeadline;
        int status = CheckGameExecutable(executable, details, errors, &gameSummary, &gameHeadline);
        // Kept apart because status may be changed further down, while this goes on meaning that
        // the executable itself could be judged.
        const bool usable = status != kUnusable;
        // A file given by another name: the loader would not start it.
        const Findings nameFindings = usable && !folderGiven ? CheckExecutableName(executable, details) : Findings();
        if (!nameFindings.Empty())
            gameSummary += ", named " + files::NameOf(executable);
        // A Starfield.exe there, given or in the folder given: the
        // installation around it can be judged even when the file cannot.
        const bool gameFolderGiven = (folderGiven || SameIgnoringCase(files::NameOf(executable), kGameExecutable))
                                     && files::KindOf(executable) == files::Kind::File;
        // Read even if the file was found unusable, since the installation check can still use a
        // version.
        const std::optional<FileVersion> gameVersion =
            files::KindOf(executable) == files::Kind::File ? ReadBinary(executable).version : std::nullopt;

        // Stands for an installation that was not looked at: it counts as holding and brings no
        // findings, and its text goes into the summary line.
        InstallationAnswer installation{true, "installation not checked", {}};
        if (!usable && files::KindOf(executable) == files::Kind::None)
            details << "  the rest needs the game's executable: put tessaryn-check beside " << kGameExecutable
                    << ", or give it the game folder\n";
        else if (!usable && gameFolderGiven && !store)
            details << "what to do: this " << kGameExecutable
                    << " is not the game's own: have the game's files verified "
                    << "(Steam: Starfield > Properties > Installed Files > Verify integrity of game files; Xbox app: "
                       "Manage > Files > Verify and repair)\n";
        else if (!usable && !store)
            details << "what to do: give tessaryn-check the game folder, or drop " << kGameExecutable
                    << " itself onto it, not " << files::NameOf(executable) << "\n";
        // A store's sign is enough by itself, so a game whose executable cannot be used still gets
        // its folder described.
        if (usable || gameFolderGiven || store)
        {
            // Each Documents folder once, however many names reach it.
            std::vector<std::string> documents;
            for (const std::string& folder : files::DocumentsFolders())
                AddPlace(documents, folder);
            if (const auto proton = ProtonDocuments(game))
                AddPlace(documents, *proton);
            const LookPlaces places{documents, ModFolders(request.mods)};
            installation = CheckInstallation(game, places, status == kMatches, gameVersion, store, details);
        }
        // The order of adding is the order of the details: the name, the installation, then the
        // player's setup, which DescribePlayerSetup adds through the reference. The facts for the
        // verdict must be built after that call.
        Findings findings = nameFindings;
        findings.Add(installation.findings);
        const std::string setup = DescribePlayerSetup(game, usable || gameFolderGiven, details, findings);

        // A store overrides even an unusable executable. Otherwise just a matching build can be
        // lowered to an incomplete installation; kDiffers and kUnusable stay, since they say more
        // than a missing part would.
        if (store)
            status = kDiffers;
        else if (status == kMatches && (!installation.holds || !nameFindings.Empty()))
            status = kInstallationIncomplete;
        const VerdictFacts facts{status,     store,       gameFolderGiven, folderGiven,
                                 executable, gameVersion, gameHeadline,    findings};
        out << kChecker << ", for " << PluginTitle() << " and game " << RuntimeText() << ": check of " << game << "\n"
            << "verdict: " << Verdict(facts) << "\n";
        // The verdict stays on the second line: the error stream's reasons
        // reach the same console only after it.
        out.flush();
        err << errors.str();
        err.flush();
        // The summary is the last line and holds what a bug report needs on one line: the checker,
        // the store if there is one, the game, the installation, the setup and the status that is
        // also returned.
        out << details.str() << "\nsummary: " << kChecker << " (game " << RuntimeText()
            << "): " << (store ? "store " + store->store + ", " : std::string()) << gameSummary << "; "
            << installation.summary << "; " << setup << "; status " << status << "\n";
        return status;
    }
}

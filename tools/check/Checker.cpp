#include "Checker.h"
#include "Caseless.h"
#include "ProductTexts.h"

#include "Files.h"
#include "GameExecutableCheck.h"
#include "Installation.h"
#include "PlayerSetup.h"
#include "PluginInfo.h"
#include "StoreCheck.h"
#include "game/GameRuntime.h"

#include <optional>
#include <sstream>

namespace Tessaryn::check
{
    namespace
    {
        constexpr const char* kGameExecutable = "Starfield.exe";
        constexpr const char* kChecker = "tessaryn-check " TESSARYN_SHORT_VERSION_TEXT;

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

        bool AsksForHelp(const std::string& argument)
        {
            return argument == "--help" || argument == "-h" || argument == "/?" || argument == "-?";
        }

        struct Request
        {
            std::optional<std::string> path; // the game folder or the executable
            std::optional<std::string> mods; // --mods
            std::string problem;             // what is wrong with the arguments, if anything
        };

        Request ReadArguments(const std::vector<std::string>& arguments)
        {
            Request request;
            for (std::size_t i = 0; i < arguments.size(); ++i)
            {
                const std::string& argument = arguments[i];
                if (argument == "--mods")
                {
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
            std::vector<std::string> folders;
            if (given)
                folders.push_back(files::Absolute(*given));
            if (const std::string here = files::ProgramFolder(); !here.empty())
                folders.push_back(files::Join(here, {"mods"}));
            if (const auto local = files::EnvironmentValue("LOCALAPPDATA"))
            {
                const std::string instances = files::Join(*local, {"ModOrganizer"});
                for (const std::string& instance : files::FolderNamesIn(instances))
                    folders.push_back(files::Join(instances, {instance, "mods"}));
            }
            if (const auto roaming = files::EnvironmentValue("APPDATA"))
                folders.push_back(files::Join(*roaming, {"Vortex", "starfield", "mods"}));
            return folders;
        }

        std::string Verdict(int status, const std::optional<UnsupportedStore>& store, bool gameFolderGiven,
                            const std::string& executable)
        {
            if (store)
                return "this is " + store->store + " of Starfield (" + store->sign
                       + "): the script extender supports only the Steam build, so it cannot load " + PluginTitle()
                       + " here: use the Steam build of Starfield";
            switch (status)
            {
            case kMatches:
                return "everything is in place: " + PluginTitle()
                       + " loads when the game is started through sfse_loader.exe";
            case kInstallationIncomplete:
                return "the game build is the one " + PluginTitle()
                       + " is for, but the installation is not complete: see below for what to do";
            case kDiffers: return "this game build is not the one " + PluginTitle() + " is for";
            default:
                return (gameFolderGiven ? std::string(kGameExecutable) + " is not the game's own"
                                        : files::NameOf(executable) + " is not the game's executable")
                       + ": see below for what to do";
            }
        }
    }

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
            if (quote > 0)
                undone.push_back(argument.substr(0, quote));
            std::istringstream rest(argument.substr(quote + 1));
            for (std::string word; rest >> word;)
                undone.push_back(word);
        }
        return undone;
    }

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
        const bool folderGiven = !request.path || files::KindOf(*request.path) == files::Kind::Folder;
        if (folderGiven)
        {
            game = files::Absolute(request.path.value_or("."));
            executable = files::Join(game, {kGameExecutable});
        }
        else
        {
            executable = files::Absolute(*request.path);
            game = files::FolderOf(executable);
        }

        // The details are written first and shown after the verdict.
        std::ostringstream details;
        const std::optional<UnsupportedStore> store = UnsupportedStoreOf(game);
        if (store)
            details << "\n== the store: " << store->store << ": " << store->sign
                    << "\n  the script extender supports only the Steam build of Starfield; its Game Pass, "
                       "Microsoft Store and Epic builds load no plugin\n";
        details << "\n== the game: " << executable << "\n";
        std::string gameSummary;
        int status = CheckGameExecutable(executable, details, err, &gameSummary);
        const bool usable = status != kUnusable;
        // A Starfield.exe there, given or in the folder given: the
        // installation around it can be judged even when the file cannot.
        const bool gameFolderGiven = (folderGiven || SameIgnoringCase(files::NameOf(executable), kGameExecutable))
                                     && files::KindOf(executable) == files::Kind::File;

        InstallationAnswer installation{true, "installation not checked"};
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
        if (usable || gameFolderGiven || store)
        {
            const LookPlaces places{files::DocumentsFolders(), ModFolders(request.mods)};
            installation = CheckInstallation(game, places, status == kMatches, store, details);
        }
        const std::string setup = DescribePlayerSetup(game, usable || gameFolderGiven, details);

        if (store)
            status = kDiffers;
        else if (status == kMatches && !installation.holds)
            status = kInstallationIncomplete;
        out << kChecker << ", for " << PluginTitle() << " and game " << RuntimeText() << ": check of " << game << "\n"
            << "verdict: " << Verdict(status, store, gameFolderGiven, executable) << "\n"
            << details.str() << "\nsummary: " << kChecker << " (game " << RuntimeText()
            << "): " << (store ? "store " + store->store + ", " : std::string()) << gameSummary << "; "
            << installation.summary << "; " << setup << "; status " << status << "\n";
        return status;
    }
}

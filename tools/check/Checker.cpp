#include "Checker.h"
#include "Caseless.h"
#include "ProductTexts.h"

#include "Files.h"
#include "GameExecutableCheck.h"
#include "Installation.h"
#include "PlayerSetup.h"
#include "PluginInfo.h"
#include "game/GameRuntime.h"

namespace Tessaryn::check
{
    namespace
    {
        constexpr const char* kGameExecutable = "Starfield.exe";

        constexpr const char* kChecker = "tessaryn-check " TESSARYN_SHORT_VERSION_TEXT;
        const std::string kPlugin = PluginTitle();

        std::string Usage()
        {
            return "usage: tessaryn-check [GAME_FOLDER | PATH_TO_STARFIELD_EXE]\n"
                   "  With no argument it checks the folder it runs in: put it beside Starfield.exe and\n"
                   "  double-click it. It checks the game's executable, where " TESSARYN_DLL_FILE " and the script\n"
                   "  extender are, what the script extender said of Tessaryn last time, your screen and\n"
                   "  Tessaryn.ini, and ends with one line to paste into a bug report. It changes nothing.\n"
                   "  Exit status: 0 everything holds; 1 the game build is not the one "
                   + kPlugin + " is for (" + RuntimeText()
                   + ");\n"
                     "  2 the file cannot be used; 3 the game build is right but the installation is not.\n";
        }

        bool AsksForHelp(const std::string& argument)
        {
            return argument == "--help" || argument == "-h" || argument == "/?" || argument == "-?";
        }
    }

    int RunChecker(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
    {
        if (arguments.size() == 1 && AsksForHelp(arguments.front()))
        {
            out << Usage();
            return kMatches;
        }
        if (arguments.size() > 1)
        {
            err << "tessaryn-check: one folder or file at most\n" << Usage();
            return kUnusable;
        }

        // A folder is the game folder; anything else names the executable.
        std::string game, executable;
        const bool folderGiven = arguments.empty() || files::KindOf(arguments.front()) == files::Kind::Folder;
        if (folderGiven)
        {
            game = files::Absolute(arguments.empty() ? "." : arguments.front());
            executable = files::Join(game, {kGameExecutable});
        }
        else
        {
            executable = files::Absolute(arguments.front());
            game = files::FolderOf(executable);
        }

        out << kChecker << ", for " << kPlugin << " and game " << RuntimeText() << ": check of " << game
            << "\n\n== the game: " << executable << "\n";
        std::string gameSummary;
        int status = CheckGameExecutable(executable, out, err, &gameSummary);
        const bool usable = status != kUnusable;
        // A Starfield.exe there, given or in the folder given: the
        // installation around it can be judged even when the file cannot.
        const bool gameFolderGiven = (folderGiven || SameIgnoringCase(files::NameOf(executable), kGameExecutable))
                                     && files::KindOf(executable) == files::Kind::File;

        InstallationAnswer installation{true, "installation not checked"};
        if (!usable && files::KindOf(executable) == files::Kind::None)
            out << "  the rest needs the game's executable: put tessaryn-check beside " << kGameExecutable
                << ", or give it the game folder\n";
        else if (!usable && gameFolderGiven)
            out << "what to do: this " << kGameExecutable << " is not the game's own: have the game's files verified "
                << "(Steam: Starfield > Properties > Installed Files > Verify integrity of game files; Xbox app: "
                   "Manage > Files > Verify and repair)\n";
        else if (!usable)
            out << "what to do: give tessaryn-check the game folder, or drop " << kGameExecutable
                << " itself onto it, not " << files::NameOf(executable) << "\n";
        if (usable || gameFolderGiven)
            installation = CheckInstallation(game, files::DocumentsFolders(), status == kMatches, out);
        const std::string setup = DescribePlayerSetup(game, usable || gameFolderGiven, out);

        if (status == kMatches && !installation.holds)
            status = kInstallationIncomplete;
        switch (status)
        {
        case kMatches:
            out << "\nverdict: everything is in place: " << kPlugin
                << " loads when the game is started through sfse_loader.exe\n";
            break;
        case kInstallationIncomplete:
            out << "\nverdict: the game build is the one " << kPlugin
                << " is for, but the installation is not complete: see above for what to do\n";
            break;
        case kDiffers: out << "\nverdict: this game build is not the one " << kPlugin << " is for\n"; break;
        case kUnusable:
            out << "\nverdict: "
                << (gameFolderGiven ? std::string(kGameExecutable) + " is not the game's own"
                                    : files::NameOf(executable) + " is not the game's executable")
                << ": see above for what to do\n";
            break;
        default: break;
        }
        out << "\nsummary: " << kChecker << " (game " << RuntimeText() << "): " << gameSummary << "; "
            << installation.summary << "; " << setup << "; status " << status << "\n";
        return status;
    }
}

/*
 * Checks that the script extender's loader and host DLL stand in the game folder and that the
 * host's version will do, with advice on the stream and a ScriptExtenderAnswer for the caller.
 * CheckScriptExtender takes the loader first and then the host, whose file name it builds from the
 * game's version. For each it tells apart a file in place, one in a folder too deep, one taken
 * away and one that is missing. Both steps share one headline: AdviseMisplaced fills it only while
 * it is empty, other branches assign it outright, so the order of the steps matters.
 */
#include "ScriptExtenderCheck.h"

#include "Caseless.h"
#include "Files.h"
#include "InstallationParts.h"
#include "ProductTexts.h"
#include "game/GameRuntime.h"

#include <optional>
#include <regex>
#include <utility>

namespace Tessaryn::check
{
    namespace
    {
        // The oldest script extender Tessaryn is known to work with.
        constexpr FileVersion kOldestHost = {{0, 2, 17, 0}};

        // A script extender's DLL for another game build in the game folder:
        // "sfse_1_14_74.dll", and that build's number, "1.14.74".
        std::optional<std::pair<std::string, std::string>> OtherHostIn(const std::string& game,
                                                                       const std::string& wanted)
        {
            // Static, so the pattern is compiled once, at the first call. It ignores letter case
            // and each of its three groups takes one number of the game build.
            static const std::regex kHostDll(R"(sfse_(\d+)_(\d+)_(\d+)\.dll)", std::regex::icase);
            for (const std::string& name : files::FileNamesIn(game))
            {
                // Refers into `name`, which lives as long as this turn of the loop; the returned
                // pair holds strings of its own.
                std::smatch parts;
                // The whole name has to match, so "sfse_1_10_31.dll.bak" is passed over, while
                // "sfse_1_10_31.dll" gives "1.10.31". The wanted host is left out, and of several
                // others the first one listed is returned.
                if (std::regex_match(name, parts, kHostDll) && !SameIgnoringCase(name, wanted))
                    return std::make_pair(name, parts[1].str() + "." + parts[2].str() + "." + parts[3].str());
            }
            return std::nullopt;
        }
    }

    namespace
    {
        // One of the script extender's files below the game folder, where
        // the loader neither runs the game nor finds its host DLL.
        void AdviseMisplaced(const std::string& name, const std::string& found, ScriptExtenderAnswer& answer,
                             std::ostream& out)
        {
            out << "  " << name << ": not there; it is at " << found
                << ", a folder too deep: move it beside Starfield.exe, with the rest of the script extender's "
                   "files from that folder\n";
            // Loader and host can both be misplaced, usually in the same folder. The headline of
            // the first call names that folder and speaks for all files, so the second call leaves
            // it alone.
            if (answer.headline.empty())
                answer.headline = "the script extender is in " + files::FolderOf(found)
                                  + ", a folder too deep: move its files beside Starfield.exe";
        }

        // " (a link to X, which is not there)" for a dangling link at `path`.
        std::string DanglingLinkText(const std::string& path)
        {
            const auto link = files::LinkAt(path);
            // Empty without a link and for a link that reaches its file. Callers can thus append
            // the result untested, and CheckScriptExtender uses `empty()` to ask whether the path
            // is free of a dangling link.
            if (!link || link->reaches)
                return {};
            // Starts with a space, because it is put right behind a path; a link that does not
            // tell its target is just "a link".
            return " (" + (link->target.empty() ? std::string("a link") : "a link to " + link->target)
                   + ", which is not there: a mod manager deployed it and its file was moved or removed since)";
        }

        // The loader looks for Starfield.exe beside the path it was started
        // from: a link's target, started by its own path, has none beside it.
        std::string LoaderLinkText(const std::string& game, const std::string& loader, ScriptExtenderAnswer& answer)
        {
            const auto link = files::LinkAt(loader);
            // Plain "there" for a file that is no link, for a link whose target is gone or not
            // told, and for a target with Starfield.exe beside it. The tests run from left to
            // right, so `link` is used only once it is known to hold a value.
            if (!link || !link->reaches || link->target.empty()
                || files::KindOf(files::Join(files::FolderOf(link->target), {"Starfield.exe"})) == files::Kind::File)
                return "there";
            // The loader still counts as there for `inPlace`: started from the game folder it
            // works, and only a start by the target's path fails. The host's step may put a
            // headline of its own in place of this one.
            answer.headline = std::string(kLoader) + " is a link to " + link->target
                              + ": started by that path, as some mod managers start it, the loader finds no game";
            return "there, a link to " + link->target
                   + ": started through it, the loader looks for Starfield.exe "
                     "beside the file the link names when a mod manager starts that file, and there is none, so it "
                     "stops with \"Couldn't find Starfield.exe.\": start the game through "
                   + std::string(kLoader) + " in " + game
                   + ", or deploy the script extender as a copy (Vortex: hard links)";
        }
    }

    std::string HostDllName()
    {
        // Tessaryn's own game build as a FileVersion; the fourth number only fills the structure
        // and does not get into the name.
        return HostDllNameFor({{kGameRuntime.major, kGameRuntime.minor, kGameRuntime.build, kGameRuntime.subBuild}});
    }

    std::string HostDllNameFor(const FileVersion& game)
    {
        return "sfse_" + std::to_string(game.parts[0]) + "_" + std::to_string(game.parts[1]) + "_"
               + std::to_string(game.parts[2]) + ".dll";
    }

    // Goes on to the host whatever became of the loader, so one run tells about both. An empty
    // `gameVersion` is allowed, and Tessaryn's own game build then stands in for it in names and
    // texts.
    ScriptExtenderAnswer CheckScriptExtender(const std::string& game, const std::optional<FileVersion>& gameVersion,
                                             std::ostream& out)
    {
        ScriptExtenderAnswer answer;
        out << "\n== the script extender (SFSE), in " << game << "\n";
        // The host DLL is named for the game build it starts; with no version
        // to go by, the one for Tessaryn's build.
        const std::string hostName = gameVersion ? HostDllNameFor(*gameVersion) : HostDllName();
        // Compares names and not versions, so the fourth number plays no part. Also true when the
        // game's version is not known.
        const bool thisRuntime = hostName == HostDllName();
        const std::string gameText = gameVersion ? GameVersionText(*gameVersion) : RuntimeText();
        const std::string loader = files::Join(game, {kLoader});
        const std::string host = files::Join(game, {hostName});
        const bool hasLoader = files::KindOf(loader) == files::Kind::File;
        const bool hasHost = files::KindOf(host) == files::Kind::File;
        // The script extender's own texts beside the loader: sfse_readme.txt, sfse_whatsnew.txt.
        std::string texts;
        for (const std::string& name : files::FileNamesIn(game))
        {
            const std::string lower = Lowercase(name);
            // `rfind` from position 0 looks at the start of the name only. "sfse_" and ".txt" make
            // nine characters, so more than nine means that something stands between them:
            // "sfse_.txt" is passed over.
            if (lower.rfind("sfse_", 0) == 0 && lower.size() > 9 && lower.substr(lower.size() - 4) == ".txt")
                texts += (texts.empty() ? "" : ", ") + name;
        }
        // One of its two programs gone while the rest of it is there.
        const auto takenAway = [&](const std::string& file, const std::string& rest) {
            // With no texts it reads "sfse_1_15_222.dll is there", with texts "sfse_1_15_222.dll
            // and its texts (...) are there". The lambda captures by reference, so it may be
            // called only after the loop above has collected the texts.
            return "missing, though " + rest + (texts.empty() ? std::string() : " and its texts (" + texts + ")")
                   + (texts.empty() ? " is" : " are") + " there: either something took " + file
                   + " away after the script extender was installed, most often an antivirus (Windows Security > "
                     "Virus & threat protection > Protection history names it, and its quarantine holds it: restore "
                     "it there and allow it), or it was never unzipped: install the script extender for game "
                   + gameText + " again, after allowing " + file + " in the antivirus";
        };
        // The folders below are searched only when the loader is not in its place. The result is
        // needed again for the summary at the end.
        const auto misplacedLoader = hasLoader ? std::nullopt : FindBelow(game, kLoader, loader);
        if (hasLoader)
            out << "  " << kLoader << ": " << LoaderLinkText(game, loader, answer) << "\n";
        else if (misplacedLoader)
            AdviseMisplaced(kLoader, *misplacedLoader, answer, out);
        else if (hasHost && DanglingLinkText(loader).empty())
        {
            // The host is there and no dangling link stands in the loader's place, which speaks
            // for a file that was taken away. A dangling link has a cause of its own and goes to
            // the last branch, which names it.
            out << "  " << kLoader << ": " << takenAway(kLoader, hostName) << " (it belongs at " << loader << ")\n";
            answer.headline = std::string(kLoader)
                              + " is gone while the rest of the script extender is there: an "
                                "antivirus most often takes it away (its quarantine holds it then): restore it, or "
                                "install the script extender again";
        }
        else
            out << "  " << kLoader << ": missing at " << loader << DanglingLinkText(loader)
                << ": install the script extender for game " << gameText
                << " into the game folder, beside Starfield.exe\n";

        // Stays false unless the last branch of the host's step is reached, while `hostSummary`
        // gets a text in each of them.
        bool hostOk = false;
        std::string hostSummary;
        const auto misplacedHost = hasHost ? std::nullopt : FindBelow(game, hostName, host);
        if (misplacedHost)
        {
            AdviseMisplaced(hostName, *misplacedHost, answer, out);
            hostSummary = "host misplaced at " + *misplacedHost;
        }
        else if (!hasHost && hasLoader && !texts.empty() && !OtherHostIn(game, hostName)
                 && DanglingLinkText(host).empty())
        {
            // Loader and texts show that the script extender was unpacked here. A host for another
            // build must not be there: it would point to a game updated without its script
            // extender, which the next branch tells.
            out << "  " << hostName << ": " << takenAway(hostName, std::string(kLoader)) << " (it belongs at " << host
                << ")\n";
            hostSummary = "host missing beside the loader";
            answer.headline = hostName
                              + " is gone while the rest of the script extender is there: an antivirus "
                                "most often takes it away (its quarantine holds it then): restore it, or "
                                "install the script extender again";
        }
        else if (!hasHost)
        {
            // Looked up again, because the branch above may have been refused for this very file
            // or for another reason, such as texts that are not there.
            const auto other = OtherHostIn(game, hostName);
            out << "  " << hostName << ": missing at " << host << DanglingLinkText(host);
            if (other)
                out << "; there is " << other->first << ", the script extender for game " << other->second
                    << ", not for the game there (" << gameText << ")";
            // With "sfse_1_14_74.dll" there and a game 1.15.222, the advice is to update and the
            // summary says "host missing, sfse_1_14_74.dll there"; without another host it is to
            // install.
            out << ": " << (other ? "update" : "install") << " the script extender for game " << gameText << " (its "
                << hostName << " belongs beside Starfield.exe)\n";
            hostSummary = other ? "host missing, " + other->first + " there" : "host missing";
            answer.headline = other ? "the script extender is for game " + other->second + ", not for the game there ("
                                          + gameText + "): update it as well"
                                    : "the script extender is not installed";
        }
        else
        {
            const BinaryReading reading = ReadBinary(host);
            if (!reading.version)
            {
                // This branch has to come first: the ones below use the version without asking
                // whether there is one.
                out << "  " << hostName << ": there, but its version cannot be read (" << reading.whyNoVersion
                    << "): install the script extender again\n";
                hostSummary = "host version unknown";
                answer.headline = "the script extender's " + hostName + " cannot be read: install it again";
            }
            else if (thisRuntime && OlderVersion(*reading.version, kOldestHost))
            {
                out << "  " << hostName << ": version " << FileVersionText(*reading.version) << ", older than "
                    << FileVersionText(kOldestHost) << ", the oldest Tessaryn works with: update the script extender\n";
                hostSummary = "host " + FileVersionText(*reading.version) + " too old";
                answer.headline = "the script extender is older than Tessaryn needs: update it";
            }
            else
            {
                out << "  " << hostName << ": there, version " << FileVersionText(*reading.version)
                    << (thisRuntime ? std::string() : ", the script extender for the game there (" + gameText + ")")
                    << "\n";
                // Holds for the host of another game build as well: asked here is whether the host
                // fits the game there, not whether that game fits Tessaryn.
                hostOk = true;
                hostSummary = "host " + FileVersionText(*reading.version);
            }
        }
        // Written whatever was found above, since a complete script extender does nothing for a
        // game started without it.
        out << "  start the game through " << kLoader
            << " (or a mod manager that does so): Starfield.exe started on its own loads no plugin\n";
        // Both files have to stand in the game folder itself; one found a folder too deep does not
        // count.
        answer.inPlace = hasLoader && hostOk;
        // With the loader a folder too deep and no host at all this reads "SFSE loader misplaced,
        // host missing".
        answer.summary = std::string("SFSE loader ")
                         + (hasLoader         ? "there"
                            : misplacedLoader ? "misplaced"
                                              : "missing")
                         + ", " + hostSummary;
        return answer;
    }
}

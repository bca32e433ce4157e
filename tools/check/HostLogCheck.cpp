/*
 * Finds the newest sfse.txt in the given Documents folders and turns it into an answer on whether
 * Tessaryn loaded, writing the reasons to a stream on the way. CheckHostLog drives it all and asks
 * CheckLoaderLog first, because a later start of the loader makes sfse.txt out of date. It then
 * rules out a log of another game folder and a start that broke off, and only after that judges
 * Tessaryn's own line. The log's age against the plugin's installation decides throughout whether
 * its words still count. The helpers share no state: each prints its findings and fills or returns
 * a HostLogAnswer.
 */
#include "HostLogCheck.h"

#include "Caseless.h"
#include "Files.h"
#include "HostLog.h"
#include "LoaderLog.h"
#include "OtherPluginsCheck.h"
#include "Places.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

#include <optional>

namespace Tessaryn::check
{
    namespace
    {
        // How much of the script extender's log is read: it is a few KB.
        constexpr std::size_t kLogReadLimit = 4 << 20;
        // 86,400 seconds: the age from which the log's date is pointed out, and the divisor that
        // turns that age into whole days.
        constexpr std::int64_t kSecondsADay = 24 * 60 * 60;
        // This text and the next are set into longer sentences, in the printed report and in the
        // advice, so neither ends in a full stop: the callers add what follows.
        constexpr const char* kControlledFolderAccess =
            "Windows' Controlled Folder Access is on (EnableControlledFolderAccess = 1 under Windows Defender's "
            "Exploit Guard): it lets only the programs it trusts write into Documents, where the logs go";
        constexpr const char* kAllowThroughControlledFolders =
            "allow sfse_loader.exe and Starfield.exe through it (Windows Security > Virus & threat protection > "
            "Ransomware protection > Allow an app through Controlled folder access)";
        // The advice given whenever the log's line is stale, or when the log is older than the
        // plugin and has no line of it. It is a whole sentence and is assigned as it stands.
        constexpr const char* kStartOnceMore = "the script extender's log is of a start before what is installed "
                                               "now: start the game through sfse_loader.exe once more, then run this "
                                               "check again for its answer";

        // What a search through the Documents folders gave. The time means something only while
        // path is set; looked holds each place tried, found or not, so that a report of no log can
        // say where it searched.
        struct NewestLog
        {
            std::optional<std::string> path;
            std::int64_t time = 0;
            std::vector<std::string> looked;
        };

        // The newest of the logs named `name` in the script extender's Logs
        // folder of every Documents folder.
        NewestLog FindNewestLog(const std::vector<std::string>& documents, std::string_view name = "sfse.txt")
        {
            NewestLog newest;
            for (const std::string& folder : documents)
            {
                // The place is noted before it is tested, so a folder without a log is still
                // listed in the report.
                const std::string log = files::Join(folder, {"My Games", "Starfield", "SFSE", "Logs", name});
                newest.looked.push_back(log);
                const auto time = files::ModifiedTime(log);
                // A log without a readable time is passed over, and so is a folder that bears the
                // log's name. The comparison is strict: of two logs with the same time, the one
                // from the earlier Documents folder stays.
                if (time && files::KindOf(log) == files::Kind::File && (!newest.path || *time > newest.time))
                {
                    newest.path = log;
                    newest.time = *time;
                }
            }
            return newest;
        }

        // The folder `levels` above a logged path: the game folder of a plugin folder.
        std::string FolderAbove(std::string path, int levels)
        {
            // Separators at the end go first, or the first cut would only take off an empty last
            // part and the result would be one level too low.
            while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
                path.pop_back();
            for (int i = 0; i < levels; ++i)
            {
                const std::size_t cut = path.find_last_of("\\/");
                // A path with fewer levels than asked for gives what is left of it, not an empty
                // string.
                if (cut == std::string::npos)
                    return path;
                path.resize(cut);
            }
            return path;
        }

        std::uint32_t PackedVersion(const FileVersion& version)
        {
            return (std::uint32_t{version.parts[0]} << 24) | ((std::uint32_t{version.parts[1]} & 0xFF) << 16)
                   | ((std::uint32_t{version.parts[2]} & 0xFF) << 8) | (std::uint32_t{version.parts[3]} & 0xFF);
        }

        // The verdict's words for a refusal, without the host's inner words.
        std::string RefusalHeadline(const HostLogLine& line)
        {
            // The one refusal whose number is Windows' own error, so its meaning goes into the
            // headline. The number itself is left to the quoted line.
            if (line.result == host_words::kNotLoadable)
                return "Windows did not let the script extender load " TESSARYN_DLL_FILE ": "
                       + MeaningOfLoadError(line.code).meaning;
            if (line.result == host_words::kIncompatibleGame)
                return "the script extender refused Tessaryn at the last start: the game that ran was not "
                       + RuntimeText();
            // The other refusals have no short wording here; the reader is sent to the explanation
            // printed from the host's line.
            return "the script extender did not load Tessaryn at the last start (see below)";
        }

        // Other files the log shows with Tessaryn's own record: copies, even
        // when their version resource says nothing of Tessaryn.
        void ReportCopiesNamedByLog(const std::string& log, const std::string& game, HostLogAnswer& answer,
                                    std::ostream& out)
        {
            // The list leaves out Tessaryn's own file name, so each name here is another file that
            // carried the same record when the log was written.
            for (const std::string& name : FilesWithRecord(log, TESSARYN_PLUGIN_NAME, TESSARYN_DLL_FILE))
            {
                const std::string path = files::Join(files::PluginFolderUnder(game), {name});
                // The log tells of the past: a copy since removed is worth a note but does not
                // count against the installation, so the answer stays untouched.
                if (files::KindOf(path) != files::Kind::File)
                {
                    out << "  the log shows " << name << " with Tessaryn's own record, a copy of Tessaryn; it is no "
                        << "longer in " << PluginFolderText() << "\n";
                    continue;
                }
                if (ReadBinary(path).namesPlugin)
                    continue; // told with the plugin's answer above
                out << "  the log shows " << name << " with Tessaryn's own record (\"" TESSARYN_PLUGIN_NAME
                    << "\"): " << path << " is a copy of Tessaryn, which the script extender loads as a plugin of "
                    << "its own: keep only " TESSARYN_DLL_FILE ": remove " << name << "\n";
                // The caller relies on these fields later: it joins holds into its own verdict
                // with a logical and, and puts this summary behind its own. With several copies
                // the headline and summary name the last one, while the report has a line for
                // each.
                answer.holds = false;
                answer.headline = name + " is a second copy of Tessaryn: keep only " TESSARYN_DLL_FILE;
                answer.summary = "copy " + name + " named by sfse.txt";
            }
        }

        // A start that never ended: what the log that reached the disk tells
        // of where it stopped.
        // A start the player ended at the host's box of the plugins that
        // failed: the box's own words, then each plugin it listed.
        HostLogAnswer ExplainFailureBoxExit(const std::string& text, const HostLogLine& line, std::ostream& out)
        {
            // The line passed in is Tessaryn's own and may be one that was not found. The others
            // are read from the log again, since both the printed text and the headline need their
            // names.
            HostLogAnswer answer;
            answer.holds = false;
            out << "  it ends where the script extender shows its box of the plugins that failed to load (\"Mods "
                   "you have installed have failed to load correctly. ... Exit game? (yes highly suggested)\"): that "
                   "box was answered Yes, which ends the game\n";
            std::string names;
            bool addressLibrary = false;
            for (const HostLogLine& other : OtherPluginsNotLoaded(text))
            {
                // Files with these two results are kept out of the names given as the box's list:
                // the host's words for them say that the file is no plugin for it, or has no
                // version data, not that a plugin failed.
                if (other.result == host_words::kNoVersionData || other.result == host_words::kNotAPlugin)
                    continue;
                names += (names.empty() ? "" : ", ") + other.file;
                // Remembers whether any listed plugin was refused over the address library, which
                // means that an earlier box came up too.
                addressLibrary = addressLibrary || other.result == host_words::kAddressLibrary;
            }
            // Answering Yes to that earlier box ends the game before its log reaches the disk.
            // This log got as far as the results, so the answer must have been No.
            if (addressLibrary)
                out << "  before it, the script extender's box about the address library (\"DLL plugins you have "
                       "installed require a new version of the Address Library. ...\") was answered No\n";
            if (line.found)
            {
                out << "  \"" << line.line << "\"\n  " << ExplainHostResult(line) << "\n";
                // Tessaryn joins the list only when its own line is a refusal. With A.dll refused
                // as well, the names read A.dll first and Tessaryn's file last.
                if (!line.loaded)
                    names += (names.empty() ? "" : ", ") + std::string(TESSARYN_DLL_FILE);
            }
            out << "  answered No, the box lets the game go on without the plugins it lists; or set each of them "
                   "right, as below, and it is not shown\n";
            // The words that clear Tessaryn hang on line.loaded, so a log with no line of Tessaryn
            // names the listed plugins and claims nothing about it.
            answer.headline = "the game ended at the script extender's box of the plugins that failed to load, its "
                              "\"Exit game?\" answered Yes, at the last start: it listed "
                              + names + (line.loaded ? ", not Tessaryn, which loaded correctly" : "");
            answer.summary = "sfse.txt: the start ended at the box of failed plugins (" + names + ")";
            return answer;
        }

        // Tells where a start without "init complete" stopped, going from the surest evidence to
        // the weakest: Tessaryn's own result line, then a load left open at the log's end, then
        // only what can be worked out from the game's build and the plugin folder. The first two
        // return at once, because the guesses further down would contradict what the log shows.
        HostLogAnswer ExplainUnfinishedStart(const std::string& game, const HostLogStart& start,
                                             const HostLogLine& line, bool gameIsThisBuild, std::ostream& out)
        {
            HostLogAnswer answer;
            answer.holds = false;
            answer.headline = "the game ended while the script extender was starting, the last time";
            // Nothing on the disk does not mean that the host never ran: it writes in blocks, so a
            // game that ends before the first full block or the flush leaves an empty file.
            if (start.empty)
                out << "  it is empty: the game ended while the script extender was starting (it writes its log "
                       "to the disk once the start is complete)\n";
            else
                out << "  it ends before the script extender's \"init complete\": the game ended while the "
                       "script extender was starting\n";
            if (start.checkedPlugin)
                out << "  the script extender found " TESSARYN_DLL_FILE " (\"checking plugin " TESSARYN_DLL_FILE
                       "\")\n";
            if (line.found)
            {
                out << "  \"" << line.line << "\"\n  " << ExplainHostResult(line) << "\n";
                // A result of "loaded correctly" clears Tessaryn's load, so the blame goes to what
                // came after it. A refusal only gets its explanation and falls through, since
                // something else must still have ended the game.
                if (line.loaded)
                {
                    out << "  so Tessaryn's load was done, and the game ended after the loads: another plugin, or a "
                           "crash, ended it; start the game without the other plugins\n";
                    answer.headline += ", after Tessaryn had loaded correctly";
                    answer.summary = "sfse.txt: the start never ended, after Tessaryn loaded (handle "
                                     + std::to_string(line.handle) + ")";
                    return answer;
                }
            }
            // The log ends inside a load, so the last plugin named is the best clue. Three cases
            // follow: Tessaryn itself, a log cut at a block's end, and a log that ends elsewhere.
            if (start.loadingOpen)
            {
                // The dots mark a name whose closing quote never reached the disk, so that a
                // player does not take the piece for the full name.
                const std::string name = start.lastLoading + (start.lastLoadingCut ? "..." : "");
                // The preload, at the game's earliest start, and the load go alike.
                const std::string loading = start.lastLoadingPreload ? "preloading" : "loading";
                const std::string load = start.lastLoadingPreload ? "preload" : "load";
                // A cut name is not taken for Tessaryn even when the letters match, as it could be
                // the beginning of a longer one. For Tessaryn itself the build decides: on the
                // right build the load should not have ended the game, on another one its own box
                // does just that.
                if (!start.lastLoadingCut && start.lastLoading == TESSARYN_PLUGIN_NAME)
                    out << "  the last plugin it was loading was Tessaryn itself: "
                        << (gameIsThisBuild ? std::string("its load ended the game, though this game build is the "
                                                          "one it is for: send the summary line below to "
                                                          "Tessaryn's author")
                                            : std::string("that fits its own box for another game build, which "
                                                          "ends the game inside its load"))
                        << "\n";
                else if (start.wholeBlocks)
                {
                    // Two reasons fit: the game ended in that load, or later,
                    // in what never reached the disk.
                    out << "  the last plugin it shows " << loading << " is \"" << name
                        << "\", but the log stops at the end of one of the 4,096-character blocks the script "
                           "extender writes it in, as a crash leaves it: the game got at least that far, and maybe "
                           "further. Start the game without that plugin (move its DLL out of "
                        << PluginFolderText() << "): if it still ends, the plugins loaded after it are next\n";
                    answer.summary = "sfse.txt: the start never ended, at or after " + loading + " " + name;
                    answer.headline += ", in the " + load + " of \"" + name + "\" or later";
                    return answer;
                }
                else
                    out << "  the last plugin it was " << loading << " was \"" << name << "\": that plugin's " << load
                        << " ended the game: start the game without it (move its DLL out of " << PluginFolderText()
                        << ") and see whether the game starts\n";
                answer.summary = "sfse.txt: the start never ended, while " + loading + " " + name;
                // Built from the verb chosen above: "while it loaded" or "while it preloaded",
                // with the plugin's name behind it.
                answer.headline += ", while it " + load + "ed \"" + name + "\"";
                return answer;
            }
            // From here on the log names no load to blame, so the files now in the plugin folder
            // are used to tell which reasons are possible.
            const std::vector<std::string> others = OtherPluginFiles(game);
            const bool noAddressLibrary =
                files::KindOf(files::Join(files::PluginFolderUnder(game), {AddressLibraryFile()})) != files::Kind::File;
            // All four conditions are needed for the address library's box to be a possible
            // reason. A Yes there leaves an empty log, some other plugin must have asked for the
            // library, and the library must be missing. On another game build, Tessaryn's own box
            // explains the end already.
            if (gameIsThisBuild && start.empty && !others.empty() && noAddressLibrary)
            {
                // Two reasons fit, and whether the box was shown tells them apart.
                std::string names;
                for (const std::string& name : others)
                    names += (names.empty() ? "" : ", ") + name;
                out << "  the game is the build Tessaryn is for, so its own check did not end it. Either another "
                       "plugin, or a crash, ended the game while it started, or the script extender's box about the "
                       "address library (\"DLL plugins you have installed require a new version of the Address "
                       "Library. ...\") was answered Yes, which opens the address library's page and ends the game "
                       "before its log reaches the disk: a plugin that needs the address library shows it while "
                    << AddressLibraryFile() << " is not in " << PluginFolderText()
                    << ", as now (the other plugins: " << names
                    << "). If that box was shown, install the address library for game " << RuntimeText()
                    << "; if not, start the game without the other plugins\n";
                // Added to the general headline set at the top, which ends without a full stop for
                // this purpose.
                answer.headline +=
                    ": another plugin or a crash ended it, or the address library's box was answered Yes";
            }
            else if (gameIsThisBuild)
                out << "  the game is the build Tessaryn is for, so its own check did not end it: another plugin, "
                       "or a crash, ended the game while it started; start the game without the other plugins\n";
            else
                out << "  that fits Tessaryn's own box for another game build, which ends the game inside its "
                       "load, before the log reaches the disk\n";
            // The summary for the cases where no plugin could be named; those that name one have
            // set theirs and returned.
            answer.summary = "sfse.txt: the start never ended";
            return answer;
        }
    }

    namespace
    {
        // The loader's own log, read beside the host's: a start of the loader
        // later than the host's log is the game's last start, and the host
        // wrote nothing of it. Gives the answer when that start decides it.
        std::optional<HostLogAnswer> CheckLoaderLog(const std::string& game, const std::vector<std::string>& documents,
                                                    const NewestLog& host, std::ostream& out)
        {
            // Searched on its own, so the newest loader log may lie in another Documents folder
            // than the newest sfse.txt.
            const NewestLog loader = FindNewestLog(documents, "sfse_loader.txt");
            if (!loader.path)
                return std::nullopt;
            const auto text = files::ReadHead(*loader.path, kLogReadLimit);
            // Here, as in the other returns of nullopt, the caller goes on with sfse.txt as if
            // there were no loader log.
            if (!text)
                return std::nullopt;
            const LoaderLogStart start = ReadLoaderLog(*text);
            out << "  the loader's own log: " << *loader.path << ", written " << files::LocalTimeText(loader.time)
                << (start.startedUtc.empty() ? std::string() : ", its start at " + start.startedUtc + " UTC") << "\n";
            // The times the two logs give of their starts, where both give one;
            // else when each was written: the host rewrites its log at every
            // start it makes, after the loader has written its own.
            std::string hostStarted;
            if (host.path)
            {
                // Only the first 512 bytes are searched for the start's time. If they cannot be
                // read, hostStarted stays empty and the files' own times decide below.
                if (const auto hostText = files::ReadHead(*host.path, 512))
                    hostStarted = HostLogStartedUtc(*hostText);
            }
            // Without an sfse.txt any start of the loader counts as later. The two start times are
            // compared as text, which gives the right order only while both logs write them in the
            // same form, largest unit first. Equal times do not count as later, so sfse.txt is
            // then believed.
            const bool later = !host.path
                               || (!start.startedUtc.empty() && !hostStarted.empty() ? start.startedUtc > hostStarted
                                                                                     : loader.time > host.time);
            const bool otherCopy =
                !start.procPath.empty() && !SamePlaceAsLogged(start.procPath, files::Join(game, {"Starfield.exe"}));
            // Printed even when this start turns out not to be the last one: the player learns of
            // the second copy either way.
            if (otherCopy)
                out << "  it went for another copy of the game: \"procPath = " << start.procPath << "\", not "
                    << files::Join(game, {"Starfield.exe"}) << "\n";
            // The host's log is of this start or a newer one, so it has the better evidence and
            // the loader's log decides nothing.
            if (!later)
                return std::nullopt;
            HostLogAnswer answer;
            answer.holds = false;
            // A recorded failure is asked about before the launch: it explains by itself why there
            // is no newer sfse.txt, whichever copy the loader went for.
            if (!start.failure.empty())
            {
                const std::string meaning = ExplainLoaderFailure(start.failure, game);
                out << "  its last start came after " << (host.path ? "sfse.txt was written" : "any sfse.txt")
                    << " and stopped before the game: \"" << start.failure << "\"\n  " << meaning << "\n";
                answer.headline =
                    "the last start through " + std::string(kLoader) + " never reached the game: " + meaning;
                answer.summary = "sfse_loader.txt: the last start stopped: " + start.failure;
                return answer;
            }
            if (!start.launched)
                return std::nullopt; // cut short, or not the loader's words: sfse.txt says more
            // Asked before the reasons for a missing log, because a start of another copy says
            // nothing about whether this folder's script extender works.
            if (otherCopy)
            {
                answer.headline = "the last start went through the loader of another copy of the game, "
                                  + files::FolderOf(start.procPath) + ", not this one";
                answer.advice = "start the game through this folder's own " + std::string(kLoader)
                                + ", then run this check again for its answer";
                answer.summary = "sfse_loader.txt: the last start was of another copy";
                return answer;
            }
            out << "  its last start came after " << (host.path ? "sfse.txt was written" : "any sfse.txt")
                << " and started the game, but the script extender wrote no log of it: either the game ended "
                   "before the script extender started, or Windows kept the script extender from writing into "
                   "Documents\n";
            // The setting may be unknown, which is not the same as off: only a clear yes is
            // reported, and otherwise both reasons printed above stay open.
            if (const auto controlled = files::ControlledFolderAccessOn(); controlled && *controlled)
            {
                out << "  " << kControlledFolderAccess << ": " << kAllowThroughControlledFolders
                    << ", then start the game once more\n";
                answer.advice = std::string(kControlledFolderAccess) + ": " + kAllowThroughControlledFolders;
            }
            answer.headline = "the last start through " + std::string(kLoader)
                              + " started the game, but the script extender wrote no log of it";
            answer.summary = "sfse_loader.txt: the last start launched, no sfse.txt of it";
            return answer;
        }
    }

    // Gives the verdict on the game's last start. The questions come in a fixed order, each one a
    // condition for the next: is there a later start of the loader, is there a log, can it be
    // read, is it of this game folder, did the start finish, has it a line for Tessaryn, and is
    // that line still current. Each question that settles the matter returns, so code further down
    // may count on the ones above.
    HostLogAnswer CheckHostLog(const std::string& game, const std::vector<std::string>& documents,
                               const PluginAnswer& plugin, bool gameIsThisBuild, std::ostream& out)
    {
        HostLogAnswer answer;
        const NewestLog newest = FindNewestLog(documents);
        const bool vortex = plugin.manager == "Vortex";
        // Vortex puts the files into the game's own folder, so after deploying, the loader can be
        // started directly. With the other managers the game has to be started from the manager,
        // or the plugin is not there.
        const std::string startFromManager =
            vortex ? "deploy in Vortex, then start the game through " + std::string(kLoader)
                   : "start the game from the mod manager, so that it puts Tessaryn in place";
        out << "\n== what the script extender said last time\n";
        if (const auto loaderAnswer = CheckLoaderLog(game, documents, newest, out))
        {
            // The older log is still named, so that a player who opens it does not take it for the
            // last start's.
            if (newest.path)
                out << "  " << *newest.path << " is of an earlier start, written " << files::LocalTimeText(newest.time)
                    << "\n";
            return *loaderAnswer;
        }
        if (!newest.path)
        {
            // Lists the places tried, parted by commas; an empty list means that no Documents
            // folder was given at all.
            std::string list;
            for (const std::string& path : newest.looked)
                list += (list.empty() ? "" : ", ") + path;
            out << "  no sfse.txt (looked at " << (list.empty() ? std::string("no Documents folder") : list)
                << "): the game has not been started through " << kLoader
                << " on this account, or not since the script extender was installed\n";
            if (const auto controlled = files::ControlledFolderAccessOn(); controlled && *controlled)
            {
                // The other reason there may be no log: one start tells them apart.
                out << "  or Windows kept the script extender from writing it: " << kControlledFolderAccess
                    << ", so the script extender may have started the game and not been let write its log there. "
                    << kAllowThroughControlledFolders << ", then start the game through " << kLoader
                    << ": a new sfse.txt tells which it was\n";
                answer.advice =
                    "no sfse.txt was ever written, and " + std::string(kControlledFolderAccess)
                    + ", which keeps the script extender from writing its log: " + kAllowThroughControlledFolders;
            }
            // A missing log alone does not change the verdict. A plugin that lies only in a
            // manager's mods does, because then the next step is known.
            if (!plugin.managedAt.empty())
            {
                out << "  " << startFromManager << "\n";
                answer.holds = false;
                // With a manager known by name this reads "Tessaryn is in Vortex's mods only";
                // with an empty name, "a mod manager" takes its place.
                answer.headline = "Tessaryn is in " + plugin.manager + (plugin.manager.empty() ? "a mod manager" : "")
                                  + "'s mods only: " + startFromManager;
            }
            answer.summary = "no sfse.txt";
            return answer;
        }
        out << "  " << *newest.path << ", written " << files::LocalTimeText(newest.time) << "\n";
        // Whole days, rounded down: 200,000 seconds are told as 2 days and 90,000 as 1 day. A log
        // of exactly one day is not mentioned.
        if (const std::int64_t age = files::Now() - newest.time; age > kSecondsADay)
            out << "  it is " << age / kSecondsADay << (age / kSecondsADay == 1 ? " day" : " days")
                << " old: it tells of the game's last start through the script extender, that long ago\n";
        const auto text = files::ReadHead(*newest.path, kLogReadLimit);
        if (!text)
        {
            out << "  it cannot be read\n";
            answer.summary = "sfse.txt unreadable";
            return answer;
        }
        // A log older than the plugin's installation tells nothing of this
        // copy. The zip's entries carry the release's time, so the last
        // write alone would make every log look newer.
        const bool managed = !plugin.managedAt.empty();
        const bool installed = plugin.inPlace || managed;
        // For a managed plugin the time is that of the copy in the manager's mods, otherwise that
        // of the file in its place.
        const auto pluginTime = files::InstalledTime(managed ? plugin.managedAt : plugin.path);
        // If the installation time cannot be had, the log is taken as current. When this is true,
        // the tests for a broken start further down are skipped, since such a start was not one of
        // this installation.
        const bool olderThanPlugin = installed && pluginTime && *pluginTime > newest.time;

        const HostLogStart start = ReadHostLogStart(*text, TESSARYN_DLL_FILE);
        HostLogLine line = FindPluginLine(*text, TESSARYN_DLL_FILE);
        // The host loads a DLL under the name it has: a Tessaryn.dll.dll
        // (renamed with Windows hiding extensions) was seen, and its line is
        // Tessaryn's own.
        std::string loggedAs;
        for (const std::string& name : FilesWithRecord(*text, TESSARYN_PLUGIN_NAME, TESSARYN_DLL_FILE))
        {
            const HostLogLine copy = FindPluginLine(*text, name);
            // A renamed copy stands in for Tessaryn only if there is no line under the proper
            // name, plugin.inPlace is false and the file is still in the plugin folder. The first
            // that fits is kept, because line.found is true from then on.
            if (!line.found && !plugin.inPlace && copy.found
                && files::KindOf(files::Join(files::PluginFolderUnder(game), {name})) == files::Kind::File)
            {
                line = copy;
                loggedAs = name;
            }
        }
        // The game folders are compared, not the plugin folders: the game
        // folder is there, whatever became of its plugin folder since.
        if (!start.pluginDirectory.empty() && !SamePlaceAsLogged(FolderAbove(start.pluginDirectory, 3), game))
        {
            // A second copy of the game: what its log says is not of this folder.
            out << "  it is of another copy of the game: \"plugin directory = " << start.pluginDirectory << "\", not "
                << files::PluginFolderUnder(game) << "\n";
            // That copy's line is quoted for the player but not judged: it describes a DLL in
            // another folder.
            if (line.found)
                out << "  of that copy: \"" << line.line << "\"\n";
            out << "  start this copy's game through its own " << kLoader << " (in " << game
                << "), or check the other copy's folder\n";
            answer.summary = "sfse.txt of another game folder";
            answer.headline = "the script extender last ran from another copy of the game, in "
                              + FolderAbove(start.pluginDirectory, 3) + ", so its log says nothing of this one";
            answer.advice = "start the game through this folder's own " + std::string(kLoader)
                            + ", then run this check again for its answer";
            return answer;
        }
        // Asked before the unfinished start, because a log that stops at this box has not reached
        // "init complete" and would be told as a crash.
        if (!olderThanPlugin && start.endsAtFailureBox)
        {
            answer = ExplainFailureBoxExit(*text, line, out);
            // The others are filled in after the assignment above, which replaces the whole answer
            // and would wipe them out.
            answer.others = ReportOtherPlugins(*text, game, out);
            return answer;
        }
        // An empty log is named on its own although it can hold no "init complete" either. It must
        // come before the search for a missing line, or a crash would be told as a plugin that was
        // not seen.
        if (!olderThanPlugin && (start.empty || !start.initComplete))
        {
            answer = ExplainUnfinishedStart(game, start, line, gameIsThisBuild, out);
            answer.others = ReportOtherPlugins(*text, game, out);
            return answer;
        }
        // Comes before the verdict because both summaries below add the copy's summary to their
        // own, and the final holds takes in the one set here.
        ReportCopiesNamedByLog(*text, game, answer, out);
        // Of an earlier start than the plugin's, the others' lines are as old.
        if (!olderThanPlugin)
            answer.others = ReportOtherPlugins(*text, game, out);

        if (!line.found)
        {
            answer.summary = "sfse.txt has no Tessaryn line" + (answer.summary.empty() ? "" : ", " + answer.summary);
            // No line is just what a log from before the installation should have, so the verdict
            // is left alone and a new start is asked for.
            if (olderThanPlugin)
            {
                out << "  no line for " TESSARYN_DLL_FILE ": that session was before Tessaryn was put in place; "
                       "start the game through the loader once more\n";
                answer.advice = kStartOnceMore;
                return answer;
            }
            answer.holds = false;
            // The host looked at the file, so the cases below, which all explain why it was not
            // seen, do not apply. The headline for this case is set after the chain.
            if (start.checkedPlugin)
                out << "  the script extender found " TESSARYN_DLL_FILE " (\"checking plugin " TESSARYN_DLL_FILE
                       "\") but wrote no result for it: start the game through the loader once more\n";
            else if (managed && vortex)
            {
                out << "  no line for " TESSARYN_DLL_FILE ": " << startFromManager << "\n";
                answer.headline = "Vortex has not deployed Tessaryn: " + startFromManager;
            }
            else if (managed)
            {
                out << "  no line for " TESSARYN_DLL_FILE ": start the game from the mod manager (its run button, "
                       "with sfse_loader.exe), so that the script extender sees the manager's virtual Data folder\n";
                answer.headline = "the script extender did not see Tessaryn: start the game from the mod manager";
            }
            else if (!plugin.inPlace)
            {
                out << "  no line for " TESSARYN_DLL_FILE ": the script extender did not see it, which fits where "
                       "it is now\n";
                answer.holds = true;
            }
            else
            {
                out << "  no line for " TESSARYN_DLL_FILE
                    << ": the script extender did not see it, so it was not where the script extender looked (with "
                       "Mod Organizer 2, start the game from Mod Organizer so that it sees its virtual Data folder)\n";
                answer.headline = "the script extender did not see Tessaryn at the game's last start";
            }
            if (start.checkedPlugin)
                answer.headline = "the script extender found Tessaryn at the last start but wrote no result for it";
            return answer;
        }
        // A refusal that what is on disk now contradicts is of an earlier start.
        const bool contradicted = line.result == host_words::kIncompatibleGame && gameIsThisBuild && plugin.inPlace;
        const bool stale = olderThanPlugin || contradicted;
        // The build the host refused is the one in place: the refusal is this installation's own.
        const bool refusedInPlace =
            !line.loaded && plugin.version && !plugin.inPlace && line.pluginVersion == PackedVersion(*plugin.version);
        // Loaded while no DLL is anywhere on disk: through a mod manager's virtual Data folder.
        const bool throughVirtualData = line.loaded && plugin.nowhere;
        out << "  \"" << line.line << "\"\n";
        if (!loggedAs.empty())
            out << "  the script extender saw Tessaryn under the name " << loggedAs << ", which it has in "
                << PluginFolderText() << "\n";
        // An outdated refusal does not get the host's explanation, whose advice would be about a
        // state that has passed. The reason why it is outdated is given instead.
        if (stale && !line.loaded)
            out << "  that refusal is from an earlier start of the game: "
                << (contradicted
                        ? "it says the game was not runtime " + RuntimeText() + ", but the Starfield.exe there now is"
                        : std::string("the log is older than " TESSARYN_DLL_FILE "'s installation"))
                << ". Start the game once through " << kLoader << " and run this check again\n";
        else
            out << "  " << ExplainHostResult(line) << "\n";
        if (refusedInPlace)
            out << "  the build it refused, " << FileVersionText(*plugin.version)
                << ", is the " TESSARYN_DLL_FILE " in place now: install " << PluginTitle() << " from "
                << TESSARYN_PLUGIN_ZIP "\n";
        if (stale && line.loaded)
            out << "  that was before " TESSARYN_DLL_FILE " was last changed: start the game through the loader "
                   "once more for a current answer\n";
        // Set for an outdated success as much as for an outdated refusal: neither tells how the
        // present installation does.
        if (stale)
            answer.advice = kStartOnceMore;
        // The order matters: a plugin found nowhere comes first, then one that a manager
        // demonstrably showed to the game, and then the managed ones for which the log proves
        // nothing current.
        if (throughVirtualData)
        {
            // Two reasons fit, and the next start tells them apart.
            out << "  and no " TESSARYN_DLL_FILE " is in the game's Data, nor anywhere this check looked: either it "
                   "came through a mod manager's virtual Data folder (Mod Organizer 2 keeps one), and the "
                   "installation works through the mod manager, or it was taken away since that start, most often "
                   "by an antivirus (look in its quarantine). Start the game as you did then and run this check "
                   "again: a new \"loaded correctly\" means the mod manager\n";
            // Lets a plugin that is missing from the game's folder pass in the verdict below: the
            // log is the evidence that it loaded all the same.
            answer.loadedFromMods = true;
            answer.headline = "Tessaryn loaded at the last start, yet no " TESSARYN_DLL_FILE
                              " is anywhere this check looked: a mod manager's virtual Data folder showed it to the "
                              "game, or it was taken away since (an antivirus's quarantine holds it then)";
        }
        else if (managed && line.loaded && !stale && !vortex)
        {
            out << "  so the installation works through the mod manager: it puts " TESSARYN_DLL_FILE
                   " in place when it starts the game\n";
            answer.loadedFromMods = true;
            answer.headline = "Tessaryn loaded at the last start through the mod manager";
        }
        else if (managed)
        {
            out << "  " << startFromManager << "\n";
            answer.headline =
                (vortex ? "Vortex has not deployed Tessaryn: " : "Tessaryn is in a mod manager's mods only: ")
                + startFromManager;
        }
        // Set after the chain above so that a current refusal replaces its headline: what the host
        // said matters more than where the file lies.
        if (!line.loaded && !stale)
            answer.headline = RefusalHeadline(line);
        // A current refusal fails, while an outdated one passes, as it proves nothing. A managed
        // plugin passes only if the log showed it loading from the mods. The old value comes last
        // so that a second copy found earlier still counts against the result.
        answer.holds = (line.loaded || stale) && (!managed || answer.loadedFromMods) && answer.holds;
        // For an outdated success with handle 5 and a copy named Old.dll this gives "sfse.txt:
        // loaded correctly (handle 5), from an earlier start, copy Old.dll named by sfse.txt".
        answer.summary =
            "sfse.txt: " + line.result + (line.loaded ? " (handle " + std::to_string(line.handle) + ")" : "")
            + (stale ? ", from an earlier start" : "") + (answer.summary.empty() ? "" : ", " + answer.summary);
        return answer;
    }
}

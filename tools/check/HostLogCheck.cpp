#include "HostLogCheck.h"

#include "Files.h"
#include "HostLog.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

#include <optional>

namespace Tessaryn::check
{
    namespace
    {
        // How much of the script extender's log is read: it is a few KB.
        constexpr std::size_t kLogReadLimit = 4 << 20;
        constexpr std::int64_t kSecondsADay = 24 * 60 * 60;

        struct NewestLog
        {
            std::optional<std::string> path;
            std::int64_t time = 0;
            std::vector<std::string> looked;
        };

        NewestLog FindNewestLog(const std::vector<std::string>& documents)
        {
            NewestLog newest;
            for (const std::string& folder : documents)
            {
                const std::string log = files::Join(folder, {"My Games", "Starfield", "SFSE", "Logs", "sfse.txt"});
                newest.looked.push_back(log);
                const auto time = files::ModifiedTime(log);
                if (time && files::KindOf(log) == files::Kind::File && (!newest.path || *time > newest.time))
                {
                    newest.path = log;
                    newest.time = *time;
                }
            }
            return newest;
        }

        // A start that never ended: what the log that reached the disk tells
        // of where it stopped.
        HostLogAnswer ExplainUnfinishedStart(const HostLogStart& start, bool gameIsThisBuild, std::ostream& out)
        {
            HostLogAnswer answer;
            answer.holds = false;
            if (start.empty)
                out << "  it is empty: the game ended while the script extender was starting (it writes its log "
                       "to the disk once the start is complete)\n";
            else
                out << "  it ends before the script extender's \"init complete\": the game ended while the "
                       "script extender was starting\n";
            if (start.checkedPlugin)
                out << "  the script extender found " TESSARYN_DLL_FILE " (\"checking plugin " TESSARYN_DLL_FILE
                       "\")\n";
            if (!start.lastLoading.empty())
            {
                const std::string name = start.lastLoading + (start.lastLoadingCut ? "..." : "");
                if (!start.lastLoadingCut && start.lastLoading == TESSARYN_PLUGIN_NAME)
                    out << "  the last plugin it was loading was Tessaryn itself: "
                        << (gameIsThisBuild ? std::string("its load ended the game, though this game build is the "
                                                          "one it is for: send the summary line below to "
                                                          "Tessaryn's author")
                                            : std::string("that fits its own box for another game build, which "
                                                          "ends the game inside its load"))
                        << "\n";
                else
                    out << "  the last plugin it was loading was \"" << name
                        << "\": that plugin's load ended the game: start the game without it (move its DLL out of "
                        << PluginFolderText() << ") and see whether the game starts\n";
                answer.summary = "sfse.txt: the start never ended, while loading " + name;
                return answer;
            }
            if (gameIsThisBuild)
                out << "  the game is the build Tessaryn is for, so its own check did not end it: another plugin, "
                       "or a crash, ended the game while it started; start the game without the other plugins\n";
            else
                out << "  that fits Tessaryn's own box for another game build, which ends the game inside its "
                       "load, before the log reaches the disk\n";
            answer.summary = "sfse.txt: the start never ended";
            return answer;
        }
    }

    HostLogAnswer CheckHostLog(const std::vector<std::string>& documents, const PluginAnswer& plugin,
                               bool gameIsThisBuild, std::ostream& out)
    {
        HostLogAnswer answer;
        const NewestLog newest = FindNewestLog(documents);
        out << "\n== what the script extender said last time\n";
        if (!newest.path)
        {
            std::string list;
            for (const std::string& path : newest.looked)
                list += (list.empty() ? "" : ", ") + path;
            out << "  no sfse.txt (looked at " << (list.empty() ? std::string("no Documents folder") : list)
                << "): the game has not been started through " << kLoader
                << " on this account, or not since the script extender was installed\n";
            if (!plugin.managedAt.empty())
            {
                out << "  start the game from the mod manager, so that it puts Tessaryn in place\n";
                answer.holds = false;
            }
            answer.summary = "no sfse.txt";
            return answer;
        }
        out << "  " << *newest.path << ", written " << files::LocalTimeText(newest.time) << "\n";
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
        const auto pluginTime = files::InstalledTime(managed ? plugin.managedAt : plugin.path);
        const bool olderThanPlugin = installed && pluginTime && *pluginTime > newest.time;

        const HostLogStart start = ReadHostLogStart(*text, TESSARYN_DLL_FILE);
        if (!olderThanPlugin && (start.empty || !start.initComplete))
            return ExplainUnfinishedStart(start, gameIsThisBuild, out);

        const HostLogLine line = FindPluginLine(*text, TESSARYN_DLL_FILE);
        if (!line.found)
        {
            answer.summary = "sfse.txt has no Tessaryn line";
            if (olderThanPlugin)
            {
                out << "  no line for " TESSARYN_DLL_FILE ": that session was before Tessaryn was put in place; "
                       "start the game through the loader once more\n";
                return answer;
            }
            answer.holds = false;
            if (start.checkedPlugin)
                out << "  the script extender found " TESSARYN_DLL_FILE " (\"checking plugin " TESSARYN_DLL_FILE
                       "\") but wrote no result for it: start the game through the loader once more\n";
            else if (managed)
                out << "  no line for " TESSARYN_DLL_FILE ": start the game from the mod manager (its run button, "
                       "with sfse_loader.exe), so that the script extender sees the manager's virtual Data folder\n";
            else if (!plugin.inPlace)
            {
                out << "  no line for " TESSARYN_DLL_FILE ": the script extender did not see it, which fits where "
                       "it is now\n";
                answer.holds = true;
            }
            else
                out << "  no line for " TESSARYN_DLL_FILE
                    << ": the script extender did not see it, so it was not where the script extender looked (with "
                       "Mod Organizer 2, start the game from Mod Organizer so that it sees its virtual Data folder)\n";
            return answer;
        }
        // A refusal that what is on disk now contradicts is of an earlier start.
        const bool contradicted = line.result == host_words::kIncompatibleGame && gameIsThisBuild;
        const bool stale = olderThanPlugin || contradicted;
        out << "  \"" << line.line << "\"\n";
        if (stale && !line.loaded)
            out << "  that refusal is from an earlier start of the game: "
                << (contradicted
                        ? "it says the game was not runtime " + RuntimeText() + ", but the Starfield.exe there now is"
                        : std::string("the log is older than " TESSARYN_DLL_FILE "'s installation"))
                << ". Start the game once through " << kLoader << " and run this check again\n";
        else
            out << "  " << ExplainHostResult(line) << "\n";
        if (stale && line.loaded)
            out << "  that was before " TESSARYN_DLL_FILE " was last changed: start the game through the loader "
                   "once more for a current answer\n";
        if (managed && line.loaded && !stale)
        {
            out << "  so the installation works through the mod manager: it puts " TESSARYN_DLL_FILE
                   " in place when it starts the game\n";
            answer.loadedFromMods = true;
        }
        else if (managed)
            out << "  start the game from the mod manager, so that it puts Tessaryn in place\n";
        answer.holds = (line.loaded || stale) && (!managed || answer.loadedFromMods);
        answer.summary = "sfse.txt: " + line.result
                         + (line.loaded ? " (handle " + std::to_string(line.handle) + ")" : "")
                         + (stale ? ", from an earlier start" : "");
        return answer;
    }
}

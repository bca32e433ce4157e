#include "Installation.h"
#include "ProductTexts.h"

#include "Files.h"
#include "HostLog.h"
#include "IniFileCheck.h"
#include "PeFile.h"
#include "PluginInfo.h"
#include "game/GameRuntime.h"
#include "settings/PluginSettings.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <regex>

namespace Tessaryn::check
{
    namespace
    {
        using Version = FileVersion;

        constexpr Version kPluginBuild = {
            {TESSARYN_VERSION_MAJOR, TESSARYN_VERSION_MINOR, TESSARYN_VERSION_PATCH, TESSARYN_VERSION_TWEAK}};
        // The oldest script extender Tessaryn is known to work with.
        constexpr Version kOldestHost = {{0, 2, 17, 0}};
        constexpr const char* kLoader = "sfse_loader.exe";
        // How much of the script extender's log is read: it is a few KB.
        constexpr std::size_t kLogReadLimit = 4 << 20;
        // And of the INI file: a few lines.
        constexpr std::size_t kIniReadLimit = 1 << 20;

        std::string Text(const Version& v)
        {
            return FileVersionText(v);
        }

        bool Older(const Version& a, const Version& b)
        {
            return std::lexicographical_compare(std::begin(a.parts), std::end(a.parts), std::begin(b.parts),
                                                std::end(b.parts));
        }

        bool Same(const Version& a, const Version& b)
        {
            return std::equal(std::begin(a.parts), std::end(a.parts), std::begin(b.parts));
        }

        // The file version of a Windows binary, or why there is none.
        std::optional<Version> FileVersionOf(const std::string& path, std::string& why)
        {
            FileReader file;
            if (why = file.Open(path); !why.empty())
                return std::nullopt;
            PeHeaders headers;
            if (why = ReadPeHeaders(file, headers); !why.empty())
                return std::nullopt;
            const auto version = ReadFileVersion(file, headers);
            if (!version)
                why = "it has no version resource";
            return version;
        }

        // Where players put the plugin's files by mistake, relative to the
        // game folder or to a Documents folder.
        std::vector<std::string> WrongPlaces(const std::string& game, const std::vector<std::string>& documents,
                                             const std::string& file)
        {
            std::vector<std::string> places = {
                files::Join(files::PluginFolderUnder(files::Join(game, {"Data"})), {file}),
                files::Join(files::PluginFolderUnder(files::PluginFolderUnder(game)), {file}),
                files::Join(game, {"Data", "Plugins", file}),
                files::Join(game, {"Data", "SFSE", file}),
                files::Join(game, {"Data", file}),
                files::Join(game, {file}),
            };
            for (const std::string& folder : documents)
                places.push_back(
                    files::Join(files::PluginFolderUnder(files::Join(folder, {"My Games", "Starfield"})), {file}));
            return places;
        }

        std::optional<std::string> FoundIn(const std::vector<std::string>& places)
        {
            for (const std::string& place : places)
            {
                if (files::KindOf(place) == files::Kind::File)
                    return place;
            }
            return std::nullopt;
        }

        struct PluginAnswer
        {
            bool inPlace = false; // this build, where the script extender looks
            std::string path;
            std::string summary;
        };

        PluginAnswer CheckPlugin(const std::string& game, const std::vector<std::string>& documents, std::ostream& out)
        {
            PluginAnswer answer;
            answer.path = files::Join(files::PluginFolderUnder(game), {TESSARYN_DLL_FILE});
            out << "\n== the plugin: " << answer.path << "\n";
            switch (files::KindOf(answer.path))
            {
            case files::Kind::File: {
                std::string why;
                const auto version = FileVersionOf(answer.path, why);
                if (version && Same(*version, kPluginBuild))
                {
                    out << "  there, version " << Text(*version) << ": this build\n";
                    answer.inPlace = true;
                    answer.summary = "plugin " + Text(*version) + " in place";
                }
                else if (version)
                {
                    out << "  there, but version " << Text(*version) << ", not this build (" << Text(kPluginBuild)
                        << "): install " TESSARYN_DLL_FILE " from " TESSARYN_PLUGIN_ZIP ", or run the check that "
                           "came with your build\n";
                    answer.summary = "plugin " + Text(*version) + " in place, not " + Text(kPluginBuild);
                }
                else
                {
                    out << "  there, but not a plugin this check can read (" << why
                        << "): install " TESSARYN_DLL_FILE " again from " TESSARYN_PLUGIN_ZIP "\n";
                    answer.summary = "plugin unreadable";
                }
                return answer;
            }
            case files::Kind::Folder:
                out << "  a folder of that name, not the plugin: remove it and install " TESSARYN_DLL_FILE
                       " from " TESSARYN_PLUGIN_ZIP "\n";
                answer.summary = "plugin path is a folder";
                return answer;
            case files::Kind::None: break;
            }
            if (const auto misplaced = FoundIn(WrongPlaces(game, documents, TESSARYN_DLL_FILE)))
            {
                // Only what needs moving: the INI file may be in place already.
                const std::string ini = SettingsFileName();
                const bool iniInPlace =
                    files::KindOf(files::Join(files::PluginFolderUnder(game), {ini})) == files::Kind::File;
                const bool iniBeside =
                    files::KindOf(files::Join(files::FolderOf(*misplaced), {ini})) == files::Kind::File;
                out << "  not there; it is at " << *misplaced << ", where the script extender does not look: move it"
                    << (iniBeside && !iniInPlace ? ", with the " + ini + " beside it," : std::string())
                    << " into Data\\SFSE\\Plugins of the game folder"
                    << (iniInPlace ? " (" + ini + " is there already)" : std::string()) << "\n";
                answer.summary = "plugin misplaced at " + *misplaced;
            }
            else
            {
                out << "  not there, nor where players often put it by mistake: unzip " TESSARYN_PLUGIN_ZIP
                       " into the game folder, so that its Data folder goes onto the game's Data folder (with Mod "
                       "Organizer 2 or Vortex, install the zip as it is)\n";
                answer.summary = "plugin missing";
            }
            return answer;
        }

        void CheckIni(const std::string& game, const std::vector<std::string>& documents, std::ostream& out)
        {
            const std::string folder = files::PluginFolderUnder(game);
            const std::string path = files::Join(folder, {SettingsFileName()});
            switch (files::KindOf(path))
            {
            case files::Kind::Folder: return;
            case files::Kind::File:
                if (const auto text = files::ReadHead(path, kIniReadLimit))
                {
                    for (const std::string& problem : IniFileProblems(*text))
                        out << "  " << SettingsFileName() << ": " << problem << "\n";
                }
                return;
            case files::Kind::None: break;
            }
            if (const auto misnamed = MisnamedIniFile(files::FileNamesIn(folder)))
                out << "  " << *misnamed << " is in the plugin folder, but the plugin reads only " << SettingsFileName()
                    << ": rename it to " << SettingsFileName()
                    << " (Windows hides known extensions such as .txt, so Explorer may show it as "
                    << SettingsFileName() << " already)\n";
            else if (const auto misplaced = FoundIn(WrongPlaces(game, documents, SettingsFileName())))
                out << "  " << SettingsFileName() << " is at " << *misplaced
                    << ", where the plugin does not read it, so it runs with its defaults: move it to " << path << "\n";
        }

        // A script extender's DLL for another game build in the game folder:
        // "sfse_1_14_74.dll", and that build's number, "1.14.74".
        std::optional<std::pair<std::string, std::string>> OtherHostIn(const std::string& game)
        {
            static const std::regex kHostDll(R"(sfse_(\d+)_(\d+)_(\d+)\.dll)", std::regex::icase);
            for (const std::string& name : files::FileNamesIn(game))
            {
                std::smatch parts;
                if (std::regex_match(name, parts, kHostDll) && name != HostDllName())
                    return std::make_pair(name, parts[1].str() + "." + parts[2].str() + "." + parts[3].str());
            }
            return std::nullopt;
        }

        struct HostAnswer
        {
            bool inPlace = false;
            std::string summary;
        };

        HostAnswer CheckScriptExtender(const std::string& game, std::ostream& out)
        {
            HostAnswer answer;
            out << "\n== the script extender (SFSE), in " << game << "\n";
            const std::string loader = files::Join(game, {kLoader});
            const std::string host = files::Join(game, {HostDllName()});
            const bool hasLoader = files::KindOf(loader) == files::Kind::File;
            if (hasLoader)
                out << "  " << kLoader << ": there\n";
            else
                out << "  " << kLoader << ": missing at " << loader << ": install the script extender for game "
                    << RuntimeText() << " into the game folder, beside Starfield.exe\n";

            bool hostOk = false;
            std::string hostSummary;
            if (files::KindOf(host) != files::Kind::File)
            {
                const auto other = OtherHostIn(game);
                out << "  " << HostDllName() << ": missing at " << host;
                if (other)
                    out << "; there is " << other->first << ", the script extender for game " << other->second
                        << ", not for this game build";
                out << ": install the script extender for game " << RuntimeText() << " (its " << HostDllName()
                    << " belongs beside Starfield.exe)\n";
                hostSummary = other ? "host missing, " + other->first + " there" : "host missing";
            }
            else
            {
                std::string why;
                const auto version = FileVersionOf(host, why);
                if (!version)
                {
                    out << "  " << HostDllName() << ": there, but its version cannot be read (" << why
                        << "): install the script extender again\n";
                    hostSummary = "host version unknown";
                }
                else if (Older(*version, kOldestHost))
                {
                    out << "  " << HostDllName() << ": version " << Text(*version) << ", older than "
                        << Text(kOldestHost) << ", the oldest Tessaryn works with: update the script extender\n";
                    hostSummary = "host " + Text(*version) + " too old";
                }
                else
                {
                    out << "  " << HostDllName() << ": there, version " << Text(*version) << "\n";
                    hostOk = true;
                    hostSummary = "host " + Text(*version);
                }
            }
            out << "  start the game through " << kLoader
                << " (or a mod manager that does so): Starfield.exe started on its own loads no plugin\n";
            answer.inPlace = hasLoader && hostOk;
            answer.summary = std::string("SFSE loader ") + (hasLoader ? "there" : "missing") + ", " + hostSummary;
            return answer;
        }

        struct LogAnswer
        {
            bool holds = true; // nothing in the log says the plugin failed
            std::string summary;
        };

        constexpr const char* kRefusedForTheGame = "disabled, incompatible with current version of the game";

        LogAnswer CheckHostLog(const std::vector<std::string>& documents, const PluginAnswer& plugin,
                               bool gameIsThisBuild, std::ostream& out)
        {
            LogAnswer answer;
            std::optional<std::string> newest;
            std::int64_t newestTime = 0;
            std::vector<std::string> looked;
            for (const std::string& folder : documents)
            {
                const std::string log = files::Join(folder, {"My Games", "Starfield", "SFSE", "Logs", "sfse.txt"});
                looked.push_back(log);
                const auto time = files::ModifiedTime(log);
                if (time && files::KindOf(log) == files::Kind::File && (!newest || *time > newestTime))
                {
                    newest = log;
                    newestTime = *time;
                }
            }
            out << "\n== what the script extender said last time\n";
            if (!newest)
            {
                std::string list;
                for (const std::string& path : looked)
                    list += (list.empty() ? "" : ", ") + path;
                out << "  no sfse.txt (looked at " << (list.empty() ? std::string("no Documents folder") : list)
                    << "): the game has not been started through " << kLoader
                    << " on this account, or not since the script extender was installed\n";
                answer.summary = "no sfse.txt";
                return answer;
            }
            out << "  " << *newest << ", written " << files::LocalTimeText(newestTime) << "\n";
            const auto text = files::ReadHead(*newest, kLogReadLimit);
            if (!text)
            {
                out << "  it cannot be read\n";
                answer.summary = "sfse.txt unreadable";
                return answer;
            }
            // A log older than the plugin's installation tells nothing of this
            // copy. The zip's entries carry the release's time, so the last
            // write alone would make every log look newer.
            const auto pluginTime = files::InstalledTime(plugin.path);
            const bool olderThanPlugin = plugin.inPlace && pluginTime && *pluginTime > newestTime;
            const HostLogLine line = FindPluginLine(*text, TESSARYN_DLL_FILE);
            if (!line.found)
            {
                if (olderThanPlugin || !plugin.inPlace)
                {
                    out << "  no line for " TESSARYN_DLL_FILE
                        << (plugin.inPlace ? ": that session was before Tessaryn was put in place; start the game "
                                             "through the loader once more"
                                           : ": the script extender did not see it, which fits where it is now")
                        << "\n";
                    answer.summary = "sfse.txt has no Tessaryn line";
                    return answer;
                }
                out << "  no line for " TESSARYN_DLL_FILE
                    << ": the script extender did not see it, so it was not where the script extender looked (with "
                       "Mod Organizer 2, start the game from Mod Organizer so that it sees its virtual Data folder)\n";
                answer.holds = false;
                answer.summary = "sfse.txt has no Tessaryn line";
                return answer;
            }
            // A refusal that what is on disk now contradicts is of an earlier start.
            const bool contradicted = line.result == kRefusedForTheGame && gameIsThisBuild;
            const bool stale = olderThanPlugin || contradicted;
            out << "  \"" << line.line << "\"\n";
            if (stale && !line.loaded)
                out << "  that refusal is from an earlier start of the game: "
                    << (contradicted ? "it says the game was not runtime " + RuntimeText()
                                           + ", but the Starfield.exe there now is"
                                     : std::string("the log is older than " TESSARYN_DLL_FILE "'s installation"))
                    << ". Start the game once through " << kLoader << " and run this check again\n";
            else
                out << "  " << ExplainHostResult(line) << "\n";
            if (stale && line.loaded)
                out << "  that was before " TESSARYN_DLL_FILE " was last changed: start the game through the loader "
                       "once more for a current answer\n";
            answer.holds = line.loaded || stale;
            answer.summary = "sfse.txt: " + line.result
                             + (line.loaded ? " (handle " + std::to_string(line.handle) + ")" : "")
                             + (stale ? ", from an earlier start" : "");
            return answer;
        }
    }

    std::string HostDllName()
    {
        return "sfse_" + std::to_string(kGameRuntime.major) + "_" + std::to_string(kGameRuntime.minor) + "_"
               + std::to_string(kGameRuntime.build) + ".dll";
    }

    InstallationAnswer CheckInstallation(const std::string& gameFolder,
                                         const std::vector<std::string>& documentsFolders, bool gameIsThisBuild,
                                         std::ostream& out)
    {
        const PluginAnswer plugin = CheckPlugin(gameFolder, documentsFolders, out);
        CheckIni(gameFolder, documentsFolders, out);
        const HostAnswer host = CheckScriptExtender(gameFolder, out);
        const LogAnswer log = CheckHostLog(documentsFolders, plugin, gameIsThisBuild, out);
        return {plugin.inPlace && host.inPlace && log.holds, plugin.summary + "; " + host.summary + "; " + log.summary};
    }
}

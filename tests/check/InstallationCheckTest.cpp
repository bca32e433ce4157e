// The checker's answers for the whole installation, on game folders made
// here: a table of folders, each with the answer and exit status it must get.

#include "Checker.h"
#include "HostLog.h"
#include "Installation.h"
#include "Lookalikes.h"
#include "OtherPluginsCheck.h"
#include "check/PeBuilder.h"
#include "doubles/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::BuildPe;
    using Tessaryn::testing::MatchingGame;
    using Tessaryn::testing::PeLayout;
    using ::testing::HasSubstr;
    using ::testing::Not;

    namespace fs = std::filesystem;

    constexpr const char* kLoaded =
        "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly (handle 1)";
    constexpr const char* kRefusedHost = "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by "
                                         "Dovrenhal 03000000) disabled, requires newer script extender 0 "
                                         "(handle 0)";
    constexpr const char* kRefusedGame = "plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) "
                                         "disabled, incompatible with current version of the game 0 (handle 0)";

    constexpr const char* kOtherNeedsAddressLibrary =
        "plugin Other.dll (00000001 Other Plugin 01000000) disabled, address library needs to be updated 0 (handle 0)";

    // How the host's log of a start that ended ends.
    constexpr const char* kLogEnd = "\r\nconfig path = Data\\SFSE\\sfse.ini\r\ninit complete\r\n";

    std::string Binary(std::array<std::uint16_t, 4> version, const std::string& productName = "")
    {
        PeLayout layout = MatchingGame();
        layout.fileVersion = version;
        layout.productName = productName;
        return BuildPe(layout);
    }

    // The image with another machine in its file header.
    std::string WithMachine(std::string image, std::uint16_t machine)
    {
        const std::size_t header =
            static_cast<unsigned char>(image[0x3C]) | (static_cast<unsigned char>(image[0x3D]) << 8);
        image[header + 4] = static_cast<char>(machine & 0xFF);
        image[header + 5] = static_cast<char>(machine >> 8);
        return image;
    }

    // A build of the plugin, its version resource naming it as every build's does.
    std::string PluginBinary(std::array<std::uint16_t, 4> version = {3, 0, 0, 0})
    {
        return Binary(version, "Tessaryn - SFSE Plugin by Dovrenhal");
    }

    constexpr const char* kLogPath = "~/Documents/My Games/Starfield/SFSE/Logs/sfse.txt";
    constexpr const char* kLoaderLogPath = "~/Documents/My Games/Starfield/SFSE/Logs/sfse_loader.txt";

    // An environment variable set for a while, then put back.
    class ScopedVariable
    {
    public:
        ScopedVariable(const char* name, const std::string& value) : name_(name)
        {
            const char* previous = std::getenv(name);
            had_ = previous != nullptr;
            previous_ = previous ? previous : "";
            setenv(name, value.c_str(), 1);
        }
        ~ScopedVariable()
        {
            if (had_)
                setenv(name_, previous_.c_str(), 1);
            else
                unsetenv(name_);
        }
        ScopedVariable(const ScopedVariable&) = delete;
        ScopedVariable& operator=(const ScopedVariable&) = delete;

    private:
        const char* name_;
        bool had_ = false;
        std::string previous_;
    };

    // A game folder and a home of its own, HOME pointing at the home (where
    // the native build looks for Documents) and the application-data
    // variables into it (where mod managers keep their mods), all removed
    // or put back at the end.
    class PlayerMachine
    {
    public:
        PlayerMachine()
            : folder_("tessaryn-install-"), home_("HOME", folder_.Path("home")),
              local_("LOCALAPPDATA", folder_.Path("home/AppData/Local")),
              roaming_("APPDATA", folder_.Path("home/AppData/Roaming"))
        {
            fs::create_directories(Game());
            fs::create_directories(Documents());
        }

        std::string Game() const { return folder_.Path("Starfield"); }
        std::string Documents() const { return folder_.Path("home/Documents"); }
        std::string Home() const { return folder_.Path("home"); }

        // A file under the game folder (or, with a leading "~/", the home).
        void Put(const std::string& relative, const std::string& content, int ageSeconds = 0)
        {
            const std::string path = folder_.Write(
                relative.rfind("~/", 0) == 0 ? "home/" + relative.substr(2) : "Starfield/" + relative, content);
            if (ageSeconds != 0)
            {
                const timeval now{time(nullptr) - ageSeconds, 0};
                const timeval times[2] = {now, now};
                utimes(path.c_str(), times);
            }
        }

        void PutGame() { Put("Starfield.exe", BuildPe(MatchingGame())); }
        // The game, the plugin, the script extender and the log of a start
        // that ended with the plugin loaded, under `under` (a folder of the
        // game folder, ending in '/') when given; `log`, when given, is the
        // log's whole text instead.
        void PutWholeInstallation(const std::string& under = "", const std::optional<std::string>& log = std::nullopt)
        {
            Put(under + "Starfield.exe", BuildPe(MatchingGame()));
            Put(under + "Data/SFSE/Plugins/Tessaryn.dll", PluginBinary(), 120);
            Put(under + "sfse_loader.exe", BuildPe(MatchingGame()));
            Put(under + "sfse_1_15_222.dll", Binary({0, 2, 18, 0}));
            if (log)
                Put(kLogPath, *log, 60);
            else
                PutLog(kLoaded);
        }
        void PutPlugin(std::array<std::uint16_t, 4> version = {3, 0, 0, 0}, int age = 120)
        {
            Put("Data/SFSE/Plugins/Tessaryn.dll", PluginBinary(version), age);
        }
        void PutScriptExtender(std::array<std::uint16_t, 4> version = {0, 2, 18, 0})
        {
            Put("sfse_loader.exe", BuildPe(MatchingGame()));
            Put("sfse_1_15_222.dll", Binary(version));
        }
        // The loader's log of a start for `starfield`, what it wrote after
        // its first two lines given.
        void PutLoaderLog(const std::string& starfield, const std::string& rest, int age)
        {
            Put(kLoaderLogPath,
                "SFSE loader: initialize (version = 0.2.18 00000000, os = 10.0 (19045))\r\nprocPath = " + starfield
                    + "\r\n" + rest,
                age);
        }
        // The log of a start that ended, as the host leaves it.
        void PutLog(const std::string& text, int age = 60)
        {
            Put("~/Documents/My Games/Starfield/SFSE/Logs/sfse.txt", "SFSE runtime: initialize\r\n" + text + kLogEnd,
                age);
        }

    private:
        Tessaryn::testing::TempFolder folder_;
        ScopedVariable home_, local_, roaming_;
    };

    struct Outcome
    {
        int status;
        std::string out;
    };

    // Both streams into one, as a console shows them: the error stream's
    // lines must not push the verdict off the second line.
    Outcome RunCheck(const std::vector<std::string>& arguments)
    {
        std::ostringstream console;
        const int status = check::RunChecker(arguments, console, console);
        return {status, console.str()};
    }

    // The lines of the output's `== the plugin` answer, without the heading.
    std::string PluginAnswerOf(const std::string& out)
    {
        const std::size_t heading = out.find("\n== the plugin: ");
        if (heading == std::string::npos)
            return {};
        const std::size_t start = out.find('\n', heading + 1) + 1;
        return out.substr(start, out.find("\n\n", start) - start + 1);
    }

    // Folders a removal may never name, whatever they hold.
    bool IsKeptFolder(const PlayerMachine& machine, const fs::path& folder)
    {
        const fs::path game = machine.Game();
        const fs::path mine = fs::path(machine.Documents()) / "My Games" / "Starfield";
        for (const fs::path& kept : {game, game / "Data", game / "Data" / "SFSE", game / "Data" / "SFSE" / "Plugins",
                                     fs::path(machine.Documents()), mine, mine / "Data"})
        {
            const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), kept.begin(), kept.end());
            if (end == folder.end())
                return true; // the folder, or one above it
        }
        return false;
    }

    // Every "remove PATH" the checker wrote names a file, or a folder that
    // holds nothing but what the plugin's zip puts there, which the checker
    // listed as such: judged here from the folder itself.
    void ExpectEveryRemovalSafe(const PlayerMachine& machine, const std::string& out, const std::string& name)
    {
        const std::string root = fs::path(machine.Game()).parent_path().string();
        for (std::size_t at = out.find("remove " + root); at != std::string::npos;
             at = out.find("remove " + root, at + 1))
        {
            const std::size_t begin = at + 7;
            const std::string path = out.substr(begin, out.find_first_of(";\n", begin) - begin);
            if (!fs::is_directory(path))
                continue;
            EXPECT_FALSE(IsKeptFolder(machine, path)) << name << ": advises removing " << path;
            EXPECT_THAT(out, HasSubstr("  " + path + ": it holds nothing")) << name << ": not listed: " << path;
            for (const auto& entry : fs::recursive_directory_iterator(path))
            {
                const std::string file = entry.path().filename().string();
                if (entry.is_directory())
                    continue;
                EXPECT_TRUE(file == "Tessaryn.dll" || file == "Tessaryn.ini" || file == "Tessaryn-README.txt"
                            || file == "Tessaryn-LICENSE.txt")
                    << name << ": advises removing " << path << ", which holds " << entry.path();
            }
        }
    }

    // Whether the details ask the player to do anything: an advice begins
    // a clause, after a colon, a semicolon, a full stop or a bracket, with
    // one of the verbs the checker's advice begins with. The standing line
    // of how to start the game begins a line, and asks nothing new.
    bool DetailsAdvise(const std::string& details)
    {
        static const std::regex kAdvice(
            "([:;.(] )(rename|move|remove|install|update|set|put|write|restore|allow|verify|keep|take|deploy|start|"
            "send|download|unzip|name|give|run|check|go back|wait|delete|turn|have|add|exclude|open)\\b",
            std::regex::icase);
        return std::regex_search(details, kAdvice);
    }

    // The verdict holds every advice the details hold: "everything is in
    // place" only where no section asks anything.
    void ExpectVerdictHoldsEveryAdvice(const std::string& out, const std::string& name)
    {
        const std::size_t verdictEnd = out.find('\n', out.find("\nverdict: ") + 1);
        const std::size_t summary = out.rfind("\nsummary: ");
        const std::string details =
            out.substr(verdictEnd, summary == std::string::npos ? std::string::npos : summary - verdictEnd);
        if (DetailsAdvise(details))
        {
            EXPECT_THAT(out.substr(0, verdictEnd), Not(HasSubstr("\nverdict: everything is in place")))
                << name << ": the details advise, the verdict says nothing of it\n"
                << out;
        }
    }

    struct FolderCase
    {
        const char* name;
        std::function<void(PlayerMachine&)> lay;
        int status;
        std::vector<std::string> says;
        std::vector<std::string> saysNot = {};
        const char* argument = nullptr; // a file or folder under the game folder to give instead of it
    };

    // A folder laid out, checked, and held to its answer and status, and to
    // what every answer owes a player: no removal of a kept folder, the
    // verdict second and alone, a player's words in it, the summary last.
    void ExpectItsAnswer(const FolderCase& c)
    {
        PlayerMachine folder;
        c.lay(folder);
        const Outcome result = RunCheck({c.argument ? (fs::path(folder.Game()) / c.argument).string() : folder.Game()});
        EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.out;
        for (const std::string& text : c.says)
            EXPECT_THAT(result.out, HasSubstr(text)) << c.name;
        for (const std::string& text : c.saysNot)
            EXPECT_THAT(result.out, Not(HasSubstr(text))) << c.name;
        EXPECT_THAT(result.out, Not(HasSubstr("will install"))) << c.name;
        ExpectEveryRemovalSafe(folder, result.out, c.name);
        ExpectVerdictHoldsEveryAdvice(result.out, c.name);
        // The title, then the verdict, the only line that begins with it.
        std::istringstream lines(result.out);
        std::string title, verdict, line;
        std::getline(lines, title);
        std::getline(lines, verdict);
        EXPECT_EQ(title.rfind("tessaryn-check ", 0), 0u) << c.name;
        EXPECT_EQ(verdict.rfind("verdict: ", 0), 0u) << c.name << "\n" << result.out;
        // A player's words: none of the plugin's inner ones, no raw code;
        // judged without the fixture's own folder, whose random name may
        // hold "0x" or any other letters.
        std::string words = verdict;
        const std::string root = fs::path(folder.Game()).parent_path().string();
        for (std::size_t at; (at = words.find(root)) != std::string::npos;)
            words.replace(at, root.size(), "ROOT");
        for (const char* inner : {"sink", "callback", "float bits", "0x", "error code", "handle "})
            EXPECT_THAT(words, Not(HasSubstr(inner))) << c.name;
        while (std::getline(lines, line))
            EXPECT_NE(line.rfind("verdict:", 0), 0u) << c.name << ": " << line;
        // One summary line, last, with the status.
        EXPECT_THAT(result.out, HasSubstr("; status " + std::to_string(c.status) + "\n")) << c.name;
    }

    TEST(InstallationCheck, EachFolderGetsItsAnswerAndStatus)
    {
        const FolderCase cases[] = {
            {"the executable alone",
             [](PlayerMachine& f) { f.PutGame(); },
             3,
             {"result: matches: this game build is the one Tessaryn 3.0 is for",
              "not there, nor where players often put it by mistake: unzip Tessaryn-3.0-1.15.222.zip",
              "sfse_loader.exe: missing at", "sfse_1_15_222.dll: missing at", "no sfse.txt",
              "the installation is not complete"}},
            {"everything in place, and the host loaded it",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             0,
             {"there, version 3.0.0.0: this build", "sfse_1_15_222.dll: there, version 0.2.18.0",
              "the script extender loaded Tessaryn (handle 1)", "everything is in place",
              "plugin 3.0.0.0 in place; SFSE loader there, host 0.2.18.0; sfse.txt: loaded correctly (handle 1)"}},
            {"everything in place, never started through the loader",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             0,
             {"no sfse.txt", "has not been started through sfse_loader.exe"}},
            {"the plugin one Data too deep",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"Data/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not look (a folder too deep): move "
              "it"}},
            {"the plugin in the game folder itself",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Tessaryn.dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"Starfield/Tessaryn.dll, where the script extender does not look"}},
            {"the plugin under Documents",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not look"}},
            {"a truncated Starfield.exe in a complete installation",
             [](PlayerMachine& f) {
                 const std::string game = BuildPe(MatchingGame());
                 f.Put("Starfield.exe", game.substr(0, game.size() - 0x1800));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             2,
             {"too short: the file ends before the game's data", "Verify integrity of game files", "== the plugin",
              "there, version 3.0.0.0: this build", "sfse_1_15_222.dll: there",
              "verdict: Starfield.exe is not the game's own"},
             {"put tessaryn-check beside", "in no section"}},
            // Dropped onto the checker, the game's file is the game folder's.
            {"a truncated Starfield.exe given itself, in a complete installation",
             [](PlayerMachine& f) {
                 const std::string game = BuildPe(MatchingGame());
                 f.Put("Starfield.exe", game.substr(0, game.size() - 0x1800));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             2,
             {"too short: the file ends before the game's data", "Verify integrity of game files", "== the plugin",
              "there, version 3.0.0.0: this build", "verdict: Starfield.exe is not the game's own"},
             {"drop Starfield.exe itself onto it", "is not the game's executable"},
             "Starfield.exe"},
            {"another program renamed Starfield.exe in a complete installation",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 other.sections.erase(other.sections.begin());
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             2,
             {"its sections do not hold the game's data", "Verify integrity of game files", "== the plugin",
              "== the script extender"},
             {"put tessaryn-check beside"}},
            {"the loader dropped onto the checker",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.Put("sfse_loader.exe", std::string(300, 'x'));
             },
             2,
             {"what to do: give tessaryn-check the game folder, or drop Starfield.exe itself onto it, not "
              "sfse_loader.exe",
              "verdict: sfse_loader.exe is not the game's executable"},
             {"Verify integrity"},
             "sfse_loader.exe"},
            {"the plugin one Data too deep while its INI file is in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", Binary({3, 0, 0, 0}));
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=0\r\n");
             },
             3,
             {"where the script extender does not look (a folder too deep): move it into Data\\SFSE\\Plugins of the "
              "game folder (Tessaryn.ini is there already)"}},
            {"the plugin and its INI file both one Data too deep",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", Binary({3, 0, 0, 0}));
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
             },
             3,
             {"move it, with the Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder; then remove "}},
            {"the INI file saved as Tessaryn.ini.txt",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini.txt", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn.ini.txt: Tessaryn.ini with .txt added to its name: the plugin reads only Tessaryn.ini, so it "
              "runs with its defaults: rename it to Tessaryn.ini (Windows hides known extensions such as .txt, so "
              "Explorer may show it as Tessaryn.ini already)",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini.txt: "}},
            {"a key of the INI file under another section",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Setting]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn.ini: bDisableFOVChange is under [Setting], but the plugin reads only [Settings]"}},
            {"only the script extender for another game build",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_1_14_74.dll", Binary({0, 2, 16, 0}));
             },
             3,
             {"sfse_1_15_222.dll: missing at",
              "; there is sfse_1_14_74.dll, the script extender for game 1.14.74, not "
              "for the game there (1.15.222): update the script extender for game "
              "1.15.222",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: the "
              "script extender is for game 1.14.74, not for the game there (1.15.222): update it as well"}},
            {"another build of the plugin",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({2, 1, 0, 0});
                 f.PutScriptExtender();
             },
             3,
             {"there, but version 2.1.0.0, not this build (3.0.0.0)"}},
            {"a script extender too old",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender({0, 2, 16, 0});
             },
             3,
             {"version 0.2.16.0, older than 0.2.17.0, the oldest Tessaryn works with: update the script extender"}},
            {"the oldest script extender it works with",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender({0, 2, 17, 0});
             },
             0,
             {"sfse_1_15_222.dll: there, version 0.2.17.0"}},
            {"no loader",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 fs::remove(fs::path(f.Game()) / "sfse_loader.exe");
             },
             3,
             {"sfse_loader.exe: missing, though sfse_1_15_222.dll is there: either something took sfse_loader.exe "
              "away after the script extender was installed, most often an antivirus",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
              "sfse_loader.exe is gone while the rest of the script extender is there"}},
            {"the loader gone beside the host DLL and the script extender's texts",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("sfse_readme.txt", "readme");
                 f.Put("sfse_whatsnew.txt", "news");
                 fs::remove(fs::path(f.Game()) / "sfse_loader.exe");
             },
             3,
             {"sfse_loader.exe: missing, though sfse_1_15_222.dll and its texts (sfse_readme.txt, sfse_whatsnew.txt) "
              "are there", "Protection history names it, and its quarantine holds it: restore it there and allow it",
              "or it was never unzipped: install the script extender for game 1.15.222 again"},
             {"sfse_loader.exe: missing at"}},
            {"the host DLL gone beside the loader and the script extender's texts",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("sfse_readme.txt", "readme");
                 fs::remove(fs::path(f.Game()) / "sfse_1_15_222.dll");
             },
             3,
             {"sfse_1_15_222.dll: missing, though sfse_loader.exe and its texts (sfse_readme.txt) are there: either "
              "something took sfse_1_15_222.dll away",
              "installation is not complete: sfse_1_15_222.dll is gone while the rest of the script extender is "
              "there"}},
            {"the plugin gone beside its INI file",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
             },
             3,
             {"not there, nor where players often put it by mistake, though its Tessaryn.ini is: either something "
              "took Tessaryn.dll away after it was unzipped, most often an antivirus",
              "installation is not complete: Tessaryn.dll is gone while its Tessaryn.ini is there: an antivirus most "
              "often takes it away (its quarantine holds it then), or it was never unzipped"},
             {"is not installed"}},
            {"the host refused it after a game update",
             [](PlayerMachine& f) {
                 PeLayout updated = MatchingGame();
                 updated.fileVersion = {1, 16, 236, 0};
                 updated.bytes[0x24D745B] = {0xCD, 0xCC, 0xCC, 0x3F};
                 f.Put("Starfield.exe", BuildPe(updated));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kRefusedGame);
             },
             1,
             {"the script extender refused Tessaryn because the game that ran is not runtime 1.15.222"},
             {"earlier start"}},
            {"a refusal for another game build, with this build on disk now",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kRefusedGame);
             },
             0,
             {"that refusal is from an earlier start of the game: it says the game was not runtime 1.15.222, but the "
              "Starfield.exe there now is. Start the game once through sfse_loader.exe and run this check again",
              "from an earlier start; "},
             {"install the Tessaryn build for your game version"}},
            {"a refusal older than the plugin's installation",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 0, 0}, 10);
                 f.PutScriptExtender();
                 f.PutLog(kRefusedHost, 600);
             },
             0,
             {"that refusal is from an earlier start of the game: the log is older than Tessaryn.dll's installation"},
             {"update the script extender"}},
            {"a load logged before the plugin was changed",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 0, 0}, 10);
                 f.PutScriptExtender();
                 f.PutLog(kLoaded, 600);
             },
             0,
             {"that was before Tessaryn.dll was last changed"}},
            {"the host did not see the plugin",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 0, 0}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)", 10);
             },
             3,
             {"no line for Tessaryn.dll: the script extender did not see it"}},
            {"another game build, all else in place",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 other.bytes[0x24D745B] = {0xCD, 0xCC, 0xCC, 0x3F};
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             1,
             {"verdict: this Starfield.exe is game 1.15.222, but its place 2 holds 1.600000 instead of 16:9: it was "
              "changed by hand or by a patcher: have Steam verify the game's files\n",
              "game 1.15.222.0 differs at 0x2"},
             {"another build"}},
            {"this build's five places all holding a wide screen's ratio",
             [](PlayerMachine& f) {
                 PeLayout patched = MatchingGame();
                 for (const std::uint32_t site : {0x241D0E6u, 0x24D7138u, 0x24D745Bu, 0x24D75BFu, 0x4E5AC6Cu})
                     patched.bytes[site] = {0x26, 0xB4, 0x17, 0x40};
                 f.Put("Starfield.exe", BuildPe(patched));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             1,
             {"  they hold 2.370370 instead of 16:9 (1.777778), a screen's ratio: this Starfield.exe of game 1.15.222 "
              "was changed, by hand or by a patcher that sets the menus' ratio",
              "Verify integrity of game files",
              "verdict: this Starfield.exe is game 1.15.222, but its places 0, 1, 2, 3 and 4 hold 2.370370 instead "
              "of 16:9: it was changed by hand or by a patcher"},
             {"another game build", "go back to game"}},
            {"this build's places holding two ratios, a screen's each",
             [](PlayerMachine& f) {
                 PeLayout patched = MatchingGame();
                 patched.bytes[0x241D0E6] = {0x26, 0xB4, 0x17, 0x40};
                 patched.bytes[0x4E5AC6C] = {0x39, 0x8E, 0x63, 0x40};
                 f.Put("Starfield.exe", BuildPe(patched));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             1,
             {"its places 0 and 4 hold 2.370370, 3.555556 instead of 16:9: it was changed"}},
            {"this build's place holding no screen's ratio: damaged, changed or another build",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 other.bytes[0x24D7138] = {0x48, 0x8B, 0x05, 0x11};
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             1,
             {"it holds no screen's ratio: either the file is damaged or was changed, or it is another build that "
              "carries the version of 1.15.222",
              "if the places hold 16:9 afterwards, the file was damaged or changed; if they still differ, it is "
              "another build",
              "verdict: this Starfield.exe says it is game 1.15.222, but place 1 differs from 16:9: it is damaged, "
              "changed or another build: have Steam verify the game's files, which tells them apart"},
             {"a patcher"}},
            {"another file version whose places hold a screen's ratio is another build",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 other.fileVersion = {1, 16, 236, 0};
                 other.bytes[0x24D7138] = {0x26, 0xB4, 0x17, 0x40};
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             1,
             {"result: another game build", "verdict: this game is 1.16.236, not 1.15.222"},
             {"a patcher"}},
            {"a game of another file version whose places hold 16/9, all else in place",
             [](PlayerMachine& f) {
                 PeLayout other = MatchingGame();
                 other.fileVersion = {1, 14, 74, 0};
                 f.Put("Starfield.exe", BuildPe(other));
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             1,
             {"verdict: this game is 1.14.74, not 1.15.222, the one Tessaryn 3.0 is for: wait for a Tessaryn build "
              "for game 1.14.74, or go back to game 1.15.222",
              "game 1.14.74.0 is another build, and matches"}},
            {"an INI file beside a plugin in place, put one folder too high",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn.ini is at", "Data/SFSE/Tessaryn.ini, where the plugin does not read it"}},

            {"no line for Tessaryn in a log older than its installation",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 60);
                 f.PutLog("plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)", 600);
             },
             0,
             {"no line for Tessaryn.dll: that session was before Tessaryn was put in place"},
             {"did not see it"}},
            {"a misplaced DLL with its INI file beside it, none in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
             },
             3,
             {"where the script extender does not look (a folder too deep): move it, with the Tessaryn.ini beside it, "
              "into Data\\SFSE\\Plugins of the game folder; then remove "},
             {"is there already"}},
            {"a misplaced DLL with an INI file beside it and one in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
                 f.Put("Data/Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\n");
             },
             3,
             {"move it into Data\\SFSE\\Plugins of the game folder (Tessaryn.ini is there already)"},
             {"with the Tessaryn.ini"}},
            {"Tessaryn's line after 100 KiB of other plugins' lines",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin();
                 std::string busy;
                 while (busy.size() < 100 * 1024)
                     busy += "plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 2)\r\n";
                 f.PutLog(busy + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"}},
            {"only a backup of another build's script extender",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_1_14_74.dll.bak", Binary({0, 2, 16, 0}));
             },
             3,
             {"sfse_1_15_222.dll: missing at"},
             {"there is sfse_1_14_74"}},

            // Stores the script extender does not support: judged from the folder alone, first.
            {"a Game Pass folder under XboxGames",
             [](PlayerMachine& f) { f.PutWholeInstallation("XboxGames/Starfield/Content/"); },
             1,
             {"verdict: this is the Game Pass or Microsoft Store build of Starfield (the game folder is under "
              "XboxGames): the script extender supports only the Steam build",
              "use the Steam build of Starfield", "SFSE not checked"},
             {"everything is in place", "install the script extender", "sfse_loader.exe: there"},
             "XboxGames/Starfield/Content"},
            {"a Microsoft Store folder under WindowsApps",
             [](PlayerMachine& f) { f.PutWholeInstallation("WindowsApps/BethesdaSoftworks.Starfield/"); },
             1,
             {"(the game folder is under WindowsApps)"},
             {"everything is in place", "install the script extender"},
             "WindowsApps/BethesdaSoftworks.Starfield"},
            {"MicrosoftGame.config beside an executable that cannot be read",
             [](PlayerMachine& f) {
                 f.Put("Starfield.exe", "encrypted");
                 f.Put("MicrosoftGame.config", "<Game/>");
             },
             1,
             {"verdict: this is the Game Pass or Microsoft Store build of Starfield (MicrosoftGame.config is beside "
              "Starfield.exe)"},
             {"install the script extender", "Verify integrity"}},
            {"appxmanifest.xml beside the executable",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("appxmanifest.xml", "<Package/>");
             },
             1,
             {"(appxmanifest.xml is beside Starfield.exe)"},
             {"everything is in place"}},
            {"an Epic folder with .egstore",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put(".egstore/manifest.mancpn", "{}");
             },
             1,
             {"verdict: this is the Epic Games Store build of Starfield (the game folder holds Epic's .egstore "
              "folder)"},
             {"everything is in place"}},
            {"a Steam folder says nothing of stores, even with another store's file",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation("steamapps/common/Starfield/");
                 f.Put("steamapps/common/Starfield/appxmanifest.xml", "<Package/>");
             },
             0,
             {"everything is in place"},
             {"== the store", "Steam build"},
             "steamapps/common/Starfield"},
            {"steam_api64.dll beside the executable says nothing of stores",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("steam_api64.dll", "steam");
                 f.Put("MicrosoftGame.config", "<Game/>");
             },
             0,
             {"everything is in place"},
             {"== the store"}},

            // A mod manager's virtual Data folder.
            {"only in Mod Organizer 2's mods, and the host loaded it",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary(),
                       120);
                 f.PutLog(kLoaded, 60);
             },
             0,
             {"; plugin in a mod manager's mods at ",
              "AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll, in Mod Organizer 2's mods",
              "so the installation works through the mod manager", "everything is in place"},
             {"plugin missing", "not there, nor where"}},
            {"only in Vortex's staging folder, never started",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/AppData/Roaming/Vortex/starfield/mods/Tessaryn-3.0/SFSE/Plugins/Tessaryn.dll",
                       PluginBinary());
             },
             3,
             {"Vortex/starfield/mods/Tessaryn-3.0/SFSE/Plugins/Tessaryn.dll, in Vortex's staging folder",
              "so it is not deployed: deploy in Vortex",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
              "Tessaryn is in Vortex's mods only: deploy in Vortex, then start the game through sfse_loader.exe"},
             {"plugin missing"}},
            {"in a mod manager's mods, and the host's loaded line is older than the DLL",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/AppData/Local/ModOrganizer/Default/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary(),
                       60);
                 f.PutLog(kLoaded, 600);
             },
             3,
             // Mod Organizer 2 shows its mods to the game at its start: nothing is missing, a start is.
             {"in a mod manager's mods", "start the game from the mod manager",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: "},
             {"works through the mod manager", "not complete"}},

            // The zip unpacked a folder too deep.
            {"Extract all into the game folder",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not "
              "look (a folder too deep)",
              "then remove ", "Starfield/Tessaryn-3.0-1.15.222\n"}},
            {"Extract all into Data",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/Data/Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does "
              "not look (a folder too deep)",
              "Starfield/Data/Tessaryn-3.0-1.15.222\n"}},
            {"the zip's SFSE folder unpacked into a folder of its own in Data",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary());
             },
             3,
             {"(a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove ",
              "Starfield/Data/Tessaryn\n"}},
            {"six folders below the game folder is still found",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("a/b/c/d/e/f/Tessaryn.dll", PluginBinary());
             },
             3,
             {"a/b/c/d/e/f/Tessaryn.dll, where the script extender does not look: move it into Data\\SFSE\\Plugins "
              "of the game folder"}},
            {"seven folders below is not looked at",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("a/b/c/d/e/f/g/Tessaryn.dll", PluginBinary());
             },
             3,
             {"not there, nor where players often put it by mistake"},
             {"a/b/c/d/e/f/g"}},

            {"two misplaced copies: the shallower is named, the search going breadth first",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("a/b/c/Tessaryn.dll", PluginBinary());
                 f.Put("z/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/z/Tessaryn.dll, where the script extender does not look"},
             {"a/b/c/Tessaryn.dll"}},
            {"two misplaced copies, the deeper sorting last: the shallower is named",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("a/Tessaryn.dll", PluginBinary());
                 f.Put("z/b/c/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/a/Tessaryn.dll, where the script extender does not look"},
             {"z/b/c/Tessaryn.dll"}},
            {"a misplaced copy behind 2,100 other folders is still found",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 for (int i = 0; i < 2100; ++i)
                     fs::create_directory(fs::path(f.Game()) / ("f" + std::to_string(10000 + i)));
                 f.Put("zz/Tessaryn.dll", PluginBinary());
             },
             3,
             {"Starfield/zz/Tessaryn.dll, where the script extender does not look"}},
            // Copies beside the plugin, which the host loads as well.
            {"a copy beside Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn (1).dll", PluginBinary());
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}, "Other plugin"));
             },
             3,
             {"a copy of Tessaryn is there as well: ", "Data/SFSE/Plugins/Tessaryn (1).dll",
              "two save-game sinks, two menu callbacks", "Keep only Tessaryn.dll: remove Tessaryn (1).dll",
              "copies Tessaryn (1).dll"},
             {"Other.dll", "everything is in place"}},
            {"only a copy, under another name",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn_old.dll", PluginBinary({2, 1, 0, 0}));
             },
             3,
             {"not there under its own name", "Data/SFSE/Plugins/Tessaryn_old.dll",
              "Rename Tessaryn_old.dll to "
              "Tessaryn.dll"},
             {"not there, nor where"}},

            // A broken download.
            {"an empty Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", "");
             },
             3,
             {"there, but empty (0 bytes)", "plugin empty"},
             {"no version resource", "incomplete"}},
            {"a whole Tessaryn.dll without a version resource, its last section ending at the file's end",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 PeLayout bare = MatchingGame();
                 bare.versionResource = false;
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", BuildPe(bare));
             },
             3,
             {"there, but not a plugin this check can read (it has no version resource)", "plugin unreadable"},
             {"incomplete"}},
            {"a Tessaryn.dll cut short",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 const std::string whole = PluginBinary();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", whole.substr(0, whole.size() - 0x300));
             },
             3,
             {"there, but an incomplete download", "plugin an incomplete download"},
             {"no version resource", "empty"}},
            // Broken, not cut: nothing to download again for want of an end.
            {"a Tessaryn.dll whose headers give no section",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 std::string image = PluginBinary();
                 const std::size_t header =
                     static_cast<unsigned char>(image[0x3C]) | (static_cast<unsigned char>(image[0x3D]) << 8);
                 image[header + 6] = image[header + 7] = 0;
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", image);
             },
             3,
             {"there, but not a plugin this check can read (a section table of 0 sections)"},
             {"incomplete download"}},
            {"a Tessaryn.dll cut right after the machine its header names",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 const std::string image = PluginBinary();
                 const std::size_t header =
                     static_cast<unsigned char>(image[0x3C]) | (static_cast<unsigned char>(image[0x3D]) << 8);
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", image.substr(0, header + 6));
             },
             3,
             {"there, but an incomplete download"},
             {"not a Windows DLL"}},
            {"a Tessaryn.dll cut inside its headers",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", PluginBinary().substr(0, 0x180));
             },
             3,
             {"there, but an incomplete download", "plugin an incomplete download"},
             {"no version resource", "empty"}},

            // What the log says, every fact of it, even when another came first.
            {"a log cut before init complete, after Tessaryn loaded",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\n"
                                                       "loading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n"
                                                           + std::string(kLoaded) + "\r\n");
             },
             3,
             {"it ends before the script extender's \"init complete\"", kLoaded,
              "so Tessaryn's load was done, and the game ended after the loads: another plugin, or a crash",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: the game "
              "ended while the script extender was starting, the last time, after Tessaryn had loaded correctly",
              "the start never ended, after Tessaryn loaded (handle 1)"},
             {"the last plugin it was loading was Tessaryn itself"}},
            {"a log that says Tessaryn loaded, and no DLL anywhere: a mod manager's virtual Data folder",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutLog(kLoaded);
             },
             0,
             {"either it came through a mod manager's virtual Data folder",
              "or it was taken away since that start, most often by an antivirus (look in its quarantine)",
              "a new \"loaded correctly\" means the mod manager",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn loaded at the last start, yet no "
              "Tessaryn.dll is anywhere this check looked: a mod manager's virtual Data folder showed it to the game, "
              "or it was taken away since (an antivirus's quarantine holds it then)\n"},
             {"is not installed", "plugin missing;", "everything is in place"}},
            {"the log is of another copy of the game",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(),
                                        "plugin directory = D:\\Games\\Starfield\\Data\\SFSE\\Plugins\\\r\n"
                                            + std::string(kRefusedHost) + kLogEnd);
             },
             0,
             {"it is of another copy of the game: \"plugin directory = D:\\Games\\Starfield\\Data\\SFSE\\Plugins\\\"",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: the script extender last ran from "
              "another copy of the game, in D:\\Games\\Starfield, so its log says nothing of this one; start the game "
              "through this folder's own sfse_loader.exe, then run this check again for its answer",
              "of that copy: \"plugin Tessaryn.dll"},
             {"older than Tessaryn needs"}},
            {"the log of this copy, its folder named as the host writes it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog("plugin directory = " + f.Game() + "/Data/SFSE/Plugins/\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            {"the log of this copy, written under Wine with Linux's root as drive Z:",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 std::string windows = "Z:" + f.Game() + "/Data/SFSE/Plugins/";
                 std::replace(windows.begin(), windows.end(), '/', '\\');
                 f.PutLog("plugin directory = " + windows + "\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            {"the log of this copy, reached through a link to the game folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 const fs::path link = fs::path(f.Home()) / "Steam" / "steamapps" / "common" / "Starfield";
                 fs::create_directories(link.parent_path());
                 fs::create_directory_symlink(f.Game(), link);
                 f.PutLog("plugin directory = " + link.string() + "/Data/SFSE/Plugins/\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)", "verdict: everything is in place"},
             {"another copy"}},
            {"the log of another copy of the game that is on this machine too, under the same name",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 const fs::path copy = fs::path(f.Home()) / "Games" / "Starfield";
                 fs::create_directories(copy / "Data" / "SFSE" / "Plugins");
                 fs::copy_file(fs::path(f.Game()) / "Starfield.exe", copy / "Starfield.exe");
                 f.PutLog("plugin directory = " + copy.string() + "/Data/SFSE/Plugins/\r\n" + kLoaded);
             },
             0,
             {"it is of another copy of the game", "/home/Games/Starfield/Data/SFSE/Plugins/\", not "},
             {"the script extender loaded Tessaryn (handle 1)"}},
            {"the log of this copy, written under Wine through a link to the game folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 const fs::path link = fs::path(f.Home()) / "SteamLink";
                 fs::create_directory_symlink(f.Game(), link);
                 std::string windows = "Z:" + link.string() + "/Data/SFSE/Plugins/";
                 std::replace(windows.begin(), windows.end(), '/', '\\');
                 f.PutLog("plugin directory = " + windows + "\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            // Windows compares folders without regard to letter case: the one a
            // player typed and the one the host wrote are the same folder.
            {"the log of this copy, written under Wine, its folder in other letters",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 std::string upper = "Z:" + f.Game() + "/Data/SFSE/Plugins/";
                 std::transform(upper.begin(), upper.end(), upper.begin(),
                                [](unsigned char c) { return static_cast<char>(c == '/' ? '\\' : std::toupper(c)); });
                 f.PutLog("plugin directory = " + upper + "\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            {"the log of this copy, written under Wine with drive z: in small letters",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 std::string windows = "z:" + f.Game() + "/data/sfse/plugins";
                 std::replace(windows.begin(), windows.end(), '/', '\\');
                 f.PutLog("plugin directory = " + windows + "\r\n" + kLoaded);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)"},
             {"another copy"}},
            {"a link in the game folder to the Documents' Data folder, which holds the DLL: kept, never removed",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/Documents/My Games/Starfield/Data/Tessaryn.dll", PluginBinary());
                 fs::create_directories(fs::path(f.Game()) / "Mods");
                 fs::create_directory_symlink(fs::path(f.Documents()) / "My Games" / "Starfield" / "Data",
                                              fs::path(f.Game()) / "Mods" / "Data");
             },
             3,
             {"Starfield/Mods/Data/Tessaryn.dll, where the script extender does not look"},
             {"then remove", "holds other files too"}},
            {"a refusal of this build while an older one is in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({2, 1, 0, 0}, 600);
                 f.PutScriptExtender();
                 f.PutLog(kRefusedHost, 60);
             },
             3,
             {"there, but version 2.1.0.0, not this build", "older than Tessaryn needs: update the script extender"},
             {"is the Tessaryn.dll in place now"}},
            {"Windows refused the load: the antivirus",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 225 (handle 0)");
             },
             3,
             {"the antivirus blocked the file (Windows' error 225): restore Tessaryn.dll from the antivirus's "
              "quarantine",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Windows "
              "did not let the script extender load Tessaryn.dll: the antivirus blocked the file\n"}},
            {"a refusal of the older build that is in place now",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({2, 1, 0, 0}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) disabled, "
                          "incompatible with current version of the game 0 (handle 0)",
                          60);
             },
             3,
             {"the script extender refused Tessaryn because the game that ran is not runtime 1.15.222",
              "the build it refused, 2.1.0.0, is the Tessaryn.dll in place now: install Tessaryn 3.0 from "
              "Tessaryn-3.0-1.15.222.zip",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: "
              "Tessaryn.dll is another build of Tessaryn (2.1.0.0), not Tessaryn 3.0; the script extender refused "
              "Tessaryn at the last start"},
             {"earlier start"}},
            // The host's record gives all four parts of the build it refused:
            // a build that differs only in the third or fourth is another.
            {"a refusal of the build in place, which differs from this one in its last two parts",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 2, 5}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000205) disabled, "
                          "incompatible with current version of the game 0 (handle 0)",
                          60);
             },
             3,
             {"there, but version 3.0.2.5, not this build",
              "the build it refused, 3.0.2.5, is the Tessaryn.dll in place now"}},
            // A record without a name still carries the build's version.
            {"a refusal for no name of the older build in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({2, 1, 0, 0}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000001  02010000) disabled, no name specified 0 (handle 0)", 60);
             },
             3,
             {"the file is damaged or is not Tessaryn",
              "the build it refused, 2.1.0.0, is the Tessaryn.dll in place now"}},
            {"a refusal of a build whose third part is not the one in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 2, 5}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000305) disabled, "
                          "incompatible with current version of the game 0 (handle 0)",
                          60);
             },
             3,
             {"there, but version 3.0.2.5, not this build", "the game that ran is not runtime 1.15.222"},
             {"the build it refused"}},
            {"a refusal of a build whose fourth part is not the one in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin({3, 0, 2, 5}, 600);
                 f.PutScriptExtender();
                 f.PutLog("plugin Tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000204) disabled, "
                          "incompatible with current version of the game 0 (handle 0)",
                          60);
             },
             3,
             {"there, but version 3.0.2.5, not this build", "the game that ran is not runtime 1.15.222"},
             {"the build it refused"}},
            {"a copy the log names, whose version resource says nothing",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn_backup.dll", Binary({1, 0, 0, 0}));
                 f.PutLog(std::string(kLoaded)
                          + "\r\nplugin Tessaryn_backup.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) "
                            "loaded correctly (handle 2)");
             },
             3,
             {"the log shows Tessaryn_backup.dll with Tessaryn's own record", "is a copy of Tessaryn",
              "remove Tessaryn_backup.dll",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: "
              "Tessaryn_backup.dll is a second copy of Tessaryn: keep only Tessaryn.dll"}},
            {"a copy both its version resource and the log name is told once",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn (1).dll", PluginBinary());
                 f.PutLog(std::string(kLoaded)
                          + "\r\nplugin Tessaryn (1).dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) "
                            "loaded correctly (handle 2)");
             },
             3,
             {"a copy of Tessaryn is there as well: ", "Keep only Tessaryn.dll: remove Tessaryn (1).dll"},
             {"the log shows Tessaryn (1).dll"}},
            {"another plugin's record in the log is no copy",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}));
                 f.PutLog(std::string(kLoaded)
                          + "\r\nplugin Other.dll (00000001 Other Plugin 01000000) loaded correctly "
                            "(handle 2)");
             },
             0,
             {"everything is in place"},
             {"a copy of Tessaryn"}},

            // The game and the host, each judged by what is there.
            {"a game updated to 1.16.236, with only the old script extender",
             [](PlayerMachine& f) {
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
                 f.PutPlugin();
                 f.PutScriptExtender();
             },
             1,
             {"verdict: this game is 1.16.236, not 1.15.222, the one Tessaryn 3.0 is for: wait for a Tessaryn build "
              "for game 1.16.236, or go back to game 1.15.222; the script extender is for game 1.15.222, not for the "
              "game there (1.16.236): update it as well",
              "sfse_1_16_236.dll: missing at"}},
            {"a game updated to 1.16.236, with its own script extender",
             [](PlayerMachine& f) {
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_1_16_236.dll", Binary({0, 2, 19, 0}));
             },
             1,
             {"sfse_1_16_236.dll: there, version 0.2.19.0, the script extender for the game there (1.16.236)",
              "verdict: this game is 1.16.236, not 1.15.222, the one Tessaryn 3.0 is for: wait for a Tessaryn build "
              "for game 1.16.236, or go back to game 1.15.222\n"},
             {"sfse_1_15_222.dll: missing", "update it as well"}},

            // Mod managers.
            {"in Vortex's staging folder, loaded once, and not deployed now",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/AppData/Roaming/Vortex/starfield/mods/Tessaryn-3.0/Data/SFSE/Plugins/Tessaryn.dll",
                       PluginBinary(), 600);
                 f.PutLog(kLoaded, 60);
             },
             3,
             {"so it is not deployed: deploy in Vortex", "Vortex has not deployed Tessaryn: deploy in Vortex"},
             {"works through the mod manager"}},
            {"nowhere, and no log says it loaded: a portable Mod Organizer is named with --mods",
             [](PlayerMachine& f) {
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
                 f.PutWholeInstallation("steamapps/common/Starfield/", std::string(kRefusedHost) + kLogEnd);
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
                 f.Put("Data/SFSE/Plugins/versionlib-1-14-74-0.bin", "library");
                 f.PutLog(kOtherNeedsAddressLibrary + std::string("\r\n") + kLoaded);
             },
             0,
             {"which is not there (versionlib-1-14-74-0.bin is, the address library of another game build): install "
              "the address library for game 1.15.222"}},
            {"another plugin refused for the address library, installed since",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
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
                 f.PutWholeInstallation(std::string(), "checking plugin Other.dll\r\n"
                                                           + std::string(kOtherNeedsAddressLibrary)
                                                           + "\r\nchecking plugin Tessaryn.dll\r\nplug");
             },
             3,
             {"it ends before the script extender's \"init complete\"", "Other.dll: it needs the address library"},
             {"that box was answered Yes"}},
            {"the loads not over when the log stops after another plugin's failed load",
             [](PlayerMachine& f) {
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
                 f.PutLoaderLog(f.Game() + "/Starfield.exe",
                                "launching: Starfield.exe (" + f.Game()
                                    + "/Starfield.exe)\r\nLaunching Starfield.exe failed (740).\r\nPlease try running "
                                      "sfse_loader as an administrator.\r\n",
                                10);
             },
             3,
             {"the loader's own log: ", "its last start came after sfse.txt was written and stopped before the game: "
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
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000 2026-12-30 21:14:05, os = 10.0 (19045))\r\n"
                       "procPath = "
                           + f.Game() + "/Starfield.exe\r\nlaunching: Starfield.exe\r\nmain thread id = 7\r\nlaunching\r\n",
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
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000 2026-12-30 21:14:06, os = 10.0 (19045))\r\n"
                       "procPath = "
                           + f.Game() + "/Starfield.exe\r\nlaunching: Starfield.exe\r\nmain thread id = 7\r\nlaunching\r\n",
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
                 f.PutWholeInstallation(std::string(), "");
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 00000000 2026-12-30 21:14:05, os = 10.0 (19045))\r\n"
                       "procPath = "
                           + f.Game() + "/Starfield.exe\r\nlaunching: Starfield.exe\r\nmain thread id = 7\r\nlaunching\r\n");
                 const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(30);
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
                 f.PutLoaderLog(f.Game() + "/Starfield.exe", "launching: Starfield.exe\r\nmain thread id = 7\r\nlaunching\r\n",
                                10);
             },
             3,
             {"and started the game, but the script extender wrote no log of it: either the game ended before the "
              "script extender started, or Windows kept the script extender from writing into Documents"},
             {"everything is in place"}},
            {"the loader's later start: Windows did not start the game for it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLoaderLog(f.Game() + "/Starfield.exe",
                                "launching: Starfield.exe\r\nLaunching " + f.Game() + "/Starfield.exe failed (225).\r\n", 10);
             },
             3,
             {"Windows did not start Starfield.exe for the loader (Windows' error 225)"},
             {"run as administrator", "everything is in place"}},
            {"the loader's later start: it could not open Starfield.exe",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLoaderLog(f.Game() + "/Starfield.exe", "exe open check error = 00000005\r\n", 10);
             },
             3,
             {"the loader could not open ", "Starfield.exe (Windows' error 00000005, in hex)"},
             {"everything is in place"}},
            {"the loader's later log ends before it launched anything",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLoaderLog(f.Game() + "/Starfield.exe", "launching: Starfield.exe\r\n", 10);
             },
             0,
             {"the script extender loaded Tessaryn (handle 1)", "everything is in place"},
             {"wrote no log of it"}},
            // A copy of the log may have lost its CRs, and a blank line is no line.
            {"the loader's later log, its line ends without CR and a blank line among them",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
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
                 f.PutLoaderLog("D:\\Games\\Starfield\\Starfield.exe", "launching\r\n", 10);
             },
             3,
             {"it went for another copy of the game: \"procPath = D:\\Games\\Starfield\\Starfield.exe\"",
              "the last start went through the loader of another copy of the game"},
             {"everything is in place"}},
            // A start that never ended.
            {"the log stops while another plugin loads",
             [](PlayerMachine& f) {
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
                 const auto characters = [](const std::string& text) {
                     return text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
                 };
                 while (characters(log) + characters(tail) + 100 < 4096)
                     log += "unknown QueryInterface 00000000\r\n";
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
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\nchecking plugin Other.dll\r\n"
                                                       "preloading plugin \"Other Plugin\"\r\n");
             },
             3,
             {"the last plugin it was preloading was \"Other Plugin\": that plugin's preload ended the game",
              "while it preloaded \"Other Plugin\""}},
            {"the preloads over, the log stops: no plugin's load ended it",
             [](PlayerMachine& f) {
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
                 f.PutWholeInstallation(std::string(), "");
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}));
                 f.Put("Data/SFSE/Plugins/A.dll", Binary({1, 0, 0, 0}));
             },
             3,
             {"Either another plugin, or a crash, ended the game while it started, or the script extender's box about "
              "the address library (\"DLL plugins you have installed require a new version of the Address Library. "
              "...\") was answered Yes, which opens the address library's page and ends the game before its log "
              "reaches the disk",
              "versionlib-1-15-222-0.bin is not in Data\\SFSE\\Plugins, as now (the other plugins: A.dll, Other.dll). If "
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
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
             },
             1,
             {"it is empty", "fits Tessaryn's own box for another game build"},
             {"another plugin, or a crash"}},
            {"an empty log older than the installation tells nothing of it",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 60);
                 f.Put(kLogPath, "", 600);
             },
             0,
             {"that session was before Tessaryn was put in place"},
             {"never ended", "it is empty"}},
            {"a log that stops after the preload's \"preinit complete\"",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\npreinit complete\r\n"
                                                       "loading plugin \"Other Plugin\"\r\n");
             },
             3,
             {"it ends before the script extender's \"init complete\"", "while loading Other Plugin"},
             {"did not see it"}},
            {"\"init complete\" with blanks around is not the host's line",
             [](PlayerMachine& f) {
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
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.mohidden", PluginBinary());
             },
             3,
             {"not there under its own name:\n  Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2, which adds "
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
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.dll", PluginBinary(), 120);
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
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"Tessaryn.dll.dll: Tessaryn.dll with .dll added to its name: the script extender loads every DLL of this "
              "folder under its own name, so it sees this one and loads it as a plugin: rename it to Tessaryn.dll "
              "(Windows hides known extensions such as .dll, so Explorer may show it as Tessaryn.dll already)",
              "Tessaryn is in Data\\SFSE\\Plugins as Tessaryn.dll.dll, which the script extender loads under that name"},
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
                 f.Put("Data/SFSE/Plugins/Tessaryn (1).dll", Binary({3, 0, 0, 0}));
             },
             3,
             {"Tessaryn (1).dll: a second download or copy of Tessaryn.dll, named as a browser or Explorer names a copy: "
              "the script extender loads every DLL of this folder under its own name, so it sees this one and loads "
              "it as a plugin: rename it to Tessaryn.dll"},
             {"is not installed"}},
            {"Explorer's copy of the plugin beside it",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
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
                 f.Put("Data/SFSE/Plugins/Tessaryn-3.0-1.15.222.zip", std::string("PK\3\4", 4) + std::string(60, 'z'));
             },
             3,
             {"Tessaryn-3.0-1.15.222.zip: the release's zip (an archive), not unzipped: the script extender and the "
              "plugin read nothing inside a zip: unzip it into the game folder"},
             {"is not installed"}},
            {"the release's zip beside the files it unzipped",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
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
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.crdownload", PluginBinary().substr(0, 1000));
             },
             3,
             {"Tessaryn.dll.crdownload: Tessaryn.dll as a browser names a download it has not finished (.crdownload): "
              "the file is not whole until the browser finishes it, and nothing reads it under that name: download "
              "Tessaryn-3.0-1.15.222.zip again",
              "installation is not complete: Tessaryn.dll is in Data\\SFSE\\Plugins only as Tessaryn.dll.crdownload"},
             {"is not installed"}},
            {"the plugin hidden by Mod Organizer 2 in its mods, nothing in the game",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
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
                 f.Put("~/AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll.mohidden",
                       PluginBinary());
             },
             0,
             {"verdict: everything is in place"},
             {"Tessaryn.dll.mohidden"}},
            {"leftovers the script extender does not load, beside the plugin and in the game folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll.mohidden", PluginBinary());
                 f.Put("Tessaryn.dll.bak", PluginBinary());
             },
             0,
             {"Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2, which adds .mohidden to the name of a file "
              "it hides: the script extender loads only files whose names end in .dll, so it does not load this one, "
              "and loads the Tessaryn.dll beside it",
              "Starfield/Tessaryn.dll.bak: Tessaryn.dll with .bak added to its name: nothing reads it here",
              "verdict: everything is in place"}},
            // A page may begin with blank lines or a byte-order mark; a DLL may be for any machine.
            {"a web page saved as Tessaryn.dll, after a byte-order mark and a blank line",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", "\xEF\xBB\xBF\r\n  <html><body>Not found</body></html>\n");
             },
             3,
             {"there, but it is not a Windows DLL: it holds a web page, which the browser saved in place of the file"}},
            {"a Tessaryn.dll for a machine the check has no name for",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", WithMachine(PluginBinary(), 0x0200));
             },
             3,
             {"it is a DLL for another machine (type 0200), and the game is a 64-bit Windows program"}},
            {"a web page saved as Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", "<!DOCTYPE html>\n<html><body>Not found</body></html>\n");
             },
             3,
             {"there, but it is not a Windows DLL: it holds a web page, which the browser saved in place of the file: "
              "download Tessaryn-3.0-1.15.222.zip again",
              "verdict: the game build is the one Tessaryn 3.0 is for, but the installation is not complete: Tessaryn.dll "
              "is not the plugin (it is not a Windows DLL"},
             {"incomplete download"}},
            {"a 32-bit DLL named Tessaryn.dll",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 PeLayout x86 = MatchingGame();
                 x86.is64 = false;
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", BuildPe(x86));
             },
             3,
             {"there, but it is a DLL for 32-bit Windows (x86), and the game is a 64-bit Windows program: Windows loads "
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
                 fs::create_directories(fs::path(f.Game()) / "Data" / "SFSE" / "Plugins" / "Tessaryn.ini");
             },
             0,
             {"  Tessaryn.ini in Data\\SFSE\\Plugins: a folder, not the file Tessaryn.ini: the plugin reads no settings "
              "from a folder, so it runs with its defaults",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini in Data\\SFSE\\Plugins: a "
              "folder, not the file Tessaryn.ini"}},
            {"an INI file that is not text",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", std::string("\x01\x00\x02\x00\x03", 5));
             },
             0,
             {"Tessaryn.ini: it is not text: it holds binary data, not text: the plugin finds no settings in it, so it "
              "runs with its defaults",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: Tessaryn.ini: it is not text"}},
            {"the INI file in other letter case, where the file system tells case apart",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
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
                 f.Put("Data/SFSE/Plugins/Tessaryn(2).ini", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn(2).ini: a second download or copy of Tessaryn.ini, named as a browser or Explorer names a copy: "
              "the plugin reads only Tessaryn.ini, which is there as well: this one it does not read",
              "verdict: everything is in place"},
             {"rename it"}},
            {"the plugin hidden by Mod Organizer 2 in Data, nothing in place",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/Tessaryn.dll.mohidden", PluginBinary());
             },
             3,
             {"Starfield/Data/Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2, which adds .mohidden to the "
              "name of a file it hides: nothing reads it here: Tessaryn.dll belongs in Data\\SFSE\\Plugins of the game "
              "folder, under that name",
              "installation is not complete: Tessaryn.dll is not installed",
              "; there is ", "Data/Tessaryn.dll.mohidden: Tessaryn.dll hidden by Mod Organizer 2"}},
            {"the INI file saved as Tessaryn.ini.txt in the Documents game folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("~/Documents/My Games/Starfield/Tessaryn.ini.txt", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"home/Documents/My Games/Starfield/Tessaryn.ini.txt: Tessaryn.ini with .txt added to its name: nothing "
              "reads it here: Tessaryn.ini belongs in Data\\SFSE\\Plugins of the game folder, under that name",
              "verdict: the game build is the one Tessaryn 3.0 is for, but: ", "/home/Documents/My Games/Starfield/"
              "Tessaryn.ini.txt (Tessaryn.ini with .txt added to its name) is not read"}},
            {"the INI file saved as Tessaryn.ini.txt in the Documents game folder's Data\\SFSE\\Plugins",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.ini.txt", "[Settings]\r\n");
             },
             0,
             {"home/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.ini.txt: Tessaryn.ini with .txt added to its "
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
                 f.Put("~/AppData/Local/ModOrganizer/Starfield/mods/Tessaryn/SFSE/Plugins/Tessaryn.ini.txt",
                       "[Settings]\r\n");
             },
             0,
             {"everything is in place"},
             {"Tessaryn.ini.txt"}},
            {"files whose names are not close to the release's are not named",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 for (const char* name :
                      {"TessarynProbe.ini", "Tessaryn2.dll.txt", "Other.dll", "Tessaryn-README.txt", "Tessaryn-LICENSE.txt"})
                     f.Put(std::string("Data/SFSE/Plugins/") + name, "[Settings]\r\n");
                 f.Put("Data/Tessaryn.esm", std::string("TES4\0\0\0\0", 8));
             },
             0,
             {"verdict: everything is in place: Tessaryn 3.0 loads when the game is started through sfse_loader.exe\n"},
             {"TessarynProbe.ini:", "Tessaryn2.dll.txt:", "Other.dll:", "README.txt:", "LICENSE.txt:", "Tessaryn.esm:"}},

            // How old the log is.
            {"a log three days old",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 4 * 86400);
                 f.PutLog(kLoaded, 3 * 86400 + 600);
             },
             0,
             {"it is 3 days old"}},
            {"a log an hour old says nothing of its age",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.PutPlugin({3, 0, 0, 0}, 7200);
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
                 while (messages.size() < (5u << 20))
                     messages += "dispatch message (4) to plugin listeners\r\nsending message type 4 to plugin "
                                 "2\r\ndispatched message.\r\n";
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
                 f.Put("Data/Tessaryn.dll", PluginBinary(), 600);
                 f.PutLog("plugin Other.dll (00000001 Other Plugin 01000000) loaded correctly (handle 1)");
             },
             3,
             {"no line for Tessaryn.dll: the script extender did not see it, which fits where it is now",
              "Data/Tessaryn.dll, where the script extender does not look"},
             {"did not see Tessaryn at the game's last start"}},
        };
        for (const FolderCase& c : cases)
            ExpectItsAnswer(c);
    }

    // Where a player put the plugin's files, and the exact answer: which way
    // it is off, what to move, and a folder to remove only when it held
    // nothing but Tessaryn's files. GAME stands for the game folder.
    TEST(InstallationCheck, EachMisplacedPluginGetsItsExactAdvice)
    {
        struct Placement
        {
            const char* name;
            std::vector<std::pair<std::string, std::string>> files; // under the game folder, or "~/" the home
            std::string answer;
        };
        const std::string dll = PluginBinary();
        const std::string ini = "[Settings]\r\nbDisableFOVChange=0\r\n";
        const Placement placements[] = {
            {"the SFSE folder beside the loader, outside Data",
             {{"SFSE/Plugins/Tessaryn.dll", dll}},
             "  not there; it is at GAME/SFSE/Plugins/Tessaryn.dll, where the script extender does not look (outside "
             "the Data folder: a folder too shallow): move it into Data\\SFSE\\Plugins of the game folder; then "
             "remove GAME/SFSE\n"
             "  GAME/SFSE: it holds nothing but Tessaryn's files (Plugins/Tessaryn.dll)\n"},
            {"the SFSE folder beside the loader, holding another file",
             {{"SFSE/Plugins/Tessaryn.dll", dll}, {"SFSE/notes.txt", "mine"}},
             "  not there; it is at GAME/SFSE/Plugins/Tessaryn.dll, where the script extender does not look (outside "
             "the Data folder: a folder too shallow): move it into Data\\SFSE\\Plugins of the game folder; then "
             "remove GAME/SFSE/Plugins\n"
             "  GAME/SFSE/Plugins: it holds nothing but Tessaryn's files (Tessaryn.dll)\n"},
            {"the mod's SFSE folder unpacked inside the plugin folder, beside other mods",
             {{"Data/SFSE/Plugins/SFSE/Plugins/Tessaryn.dll", dll}, {"Data/SFSE/Plugins/Other.dll", "other"}},
             "  not there; it is at GAME/Data/SFSE/Plugins/SFSE/Plugins/Tessaryn.dll, where the script extender "
             "does not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove "
             "GAME/Data/SFSE/Plugins/SFSE\n"
             "  GAME/Data/SFSE/Plugins/SFSE: it holds nothing but Tessaryn's files (Plugins/Tessaryn.dll)\n"},
            {"a mod's own folder in the game folder, its SFSE folder inside",
             {{"Tessaryn-3.0/SFSE/Plugins/Tessaryn.dll", dll}},
             "  not there; it is at GAME/Tessaryn-3.0/SFSE/Plugins/Tessaryn.dll, where the script extender does not "
             "look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove "
             "GAME/Tessaryn-3.0\n"
             "  GAME/Tessaryn-3.0: it holds nothing but Tessaryn's files (SFSE/Plugins/Tessaryn.dll)\n"},
            {"the whole zip extracted into a folder of its own",
             {{"Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll", dll},
              {"Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.ini", ini},
              {"Tessaryn-3.0-1.15.222/Tessaryn-README.txt", "readme"},
              {"Tessaryn-3.0-1.15.222/Tessaryn-LICENSE.txt", "licence"}},
             "  not there; it is at GAME/Tessaryn-3.0-1.15.222/Data/SFSE/Plugins/Tessaryn.dll, where the script "
             "extender does not look (a folder too deep): move it, with the Tessaryn.ini beside it, into "
             "Data\\SFSE\\Plugins of the game folder; then remove GAME/Tessaryn-3.0-1.15.222\n"
             "  GAME/Tessaryn-3.0-1.15.222: it holds nothing but Tessaryn's files (Data/SFSE/Plugins/Tessaryn.dll, "
             "Data/SFSE/Plugins/Tessaryn.ini, Tessaryn-LICENSE.txt, Tessaryn-README.txt)\n"},
            {"a pack of mods extracted into one folder",
             {{"Mod pack/Data/SFSE/Plugins/Tessaryn.dll", dll}, {"Mod pack/Data/SFSE/Plugins/Other.dll", "other"}},
             "  not there; it is at GAME/Mod pack/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does "
             "not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder\n"
             "  GAME/Mod pack/Data/SFSE/Plugins holds other files too, which are not Tessaryn's: move only "
             "Tessaryn's and leave the rest\n"},
            {"the zip's Data in a folder that holds other things",
             {{"Downloads/Data/SFSE/Plugins/Tessaryn.dll", dll}, {"Downloads/other.zip", "zip"}},
             "  not there; it is at GAME/Downloads/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does "
             "not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove "
             "GAME/Downloads/Data\n"
             "  GAME/Downloads/Data: it holds nothing but Tessaryn's files (SFSE/Plugins/Tessaryn.dll)\n"},
            // A folder named as one of the zip's holds another mod's plugin:
            // only the zip's own Data goes.
            {"two mods unpacked into one folder, the other's SFSE beside the zip's Data",
             {{"Downloads/Data/SFSE/Plugins/Tessaryn.dll", dll}, {"Downloads/SFSE/Plugins/Other.dll", "other"}},
             "  not there; it is at GAME/Downloads/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does "
             "not look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder; then remove "
             "GAME/Downloads/Data\n"
             "  GAME/Downloads/Data: it holds nothing but Tessaryn's files (SFSE/Plugins/Tessaryn.dll)\n"},
            {"one Data too deep, its INI file the same as the one in place",
             {{"Data/Data/SFSE/Plugins/Tessaryn.dll", dll},
              {"Data/Data/SFSE/Plugins/Tessaryn.ini", ini},
              {"Data/SFSE/Plugins/Tessaryn.ini", ini}},
             "  not there; it is at GAME/Data/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not "
             "look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder (Tessaryn.ini is there "
             "already); then remove GAME/Data/Data\n"
             "  GAME/Data/Data: it holds nothing but Tessaryn's files (SFSE/Plugins/Tessaryn.dll, "
             "SFSE/Plugins/Tessaryn.ini)\n"},
            {"one Data too deep, its INI file not the one in place",
             {{"Data/Data/SFSE/Plugins/Tessaryn.dll", dll},
              {"Data/Data/SFSE/Plugins/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=1\r\n"},
              {"Data/SFSE/Plugins/Tessaryn.ini", ini}},
             "  not there; it is at GAME/Data/Data/SFSE/Plugins/Tessaryn.dll, where the script extender does not "
             "look (a folder too deep): move it into Data\\SFSE\\Plugins of the game folder (Tessaryn.ini is there "
             "already)\n"
             "  GAME/Data/Data holds a Tessaryn.ini that differs from GAME/Data/SFSE/Plugins/Tessaryn.ini: keep "
             "whichever holds your settings\n"},
            {"in the game folder itself",
             {{"Tessaryn.dll", dll}},
             "  not there; it is at GAME/Tessaryn.dll, where the script extender does not look (a folder too "
             "shallow): move it into Data\\SFSE\\Plugins of the game folder\n"},
            {"in Data\\SFSE, alone there",
             {{"Data/SFSE/Tessaryn.dll", dll}},
             "  not there; it is at GAME/Data/SFSE/Tessaryn.dll, where the script extender does not look (a folder "
             "too shallow): move it into Data\\SFSE\\Plugins of the game folder\n"},
            // Data and Data\SFSE are never to be removed, whatever they hold.
            {"in Data\\SFSE, alone there with its INI file",
             {{"Data/SFSE/Tessaryn.dll", dll}, {"Data/SFSE/Tessaryn.ini", ini}},
             "  not there; it is at GAME/Data/SFSE/Tessaryn.dll, where the script extender does not look (a folder "
             "too shallow): move it, with the Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder\n"},
            {"in Data, alone there",
             {{"Data/Tessaryn.dll", dll}},
             "  not there; it is at GAME/Data/Tessaryn.dll, where the script extender does not look (a folder "
             "too shallow): move it into Data\\SFSE\\Plugins of the game folder\n"},
            {"in Data\\Plugins, alone there",
             {{"Data/Plugins/Tessaryn.dll", dll}},
             "  not there; it is at GAME/Data/Plugins/Tessaryn.dll, where the script extender does not look: move it "
             "into Data\\SFSE\\Plugins of the game folder; then remove GAME/Data/Plugins\n"
             "  GAME/Data/Plugins: it holds nothing but Tessaryn's files (Tessaryn.dll)\n"},
            {"in Documents, where the game keeps loose files",
             {{"~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll", dll}},
             "  not there; it is at HOME/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll, where the "
             "script extender does not look (it looks only in the game folder): move it into Data\\SFSE\\Plugins of "
             "the game folder\n"},
            {"a data folder beside Data, where letter case tells folders apart",
             {{"data/SFSE/Plugins/Tessaryn.dll", dll}, {"Data/Textures.ba2", "game"}},
             "  not there; it is at GAME/data/SFSE/Plugins/Tessaryn.dll, where the script extender does not look "
             "(data\\SFSE\\Plugins differs from Data\\SFSE\\Plugins only in letter case, and this file system tells "
             "the two apart, as Linux and the Steam Deck do: the script extender reads Data\\SFSE\\Plugins only): "
             "move it into Data\\SFSE\\Plugins of the game folder\n"},
            {"a folder named Tessaryn.dll that holds nothing",
             {{"Data/SFSE/Plugins/Tessaryn.dll/", ""}},
             "  a folder of that name, not the plugin: take out what you want to keep, remove it and install "
             "Tessaryn.dll from Tessaryn-3.0-1.15.222.zip\n"
             "  GAME/Data/SFSE/Plugins/Tessaryn.dll: it holds nothing\n"},
            {"a folder named Tessaryn.dll that holds a mod of another",
             {{"Data/SFSE/Plugins/Tessaryn.dll/Other.dll", "other"}},
             "  a folder of that name, not the plugin, and it holds other files: rename it, then install "
             "Tessaryn.dll from Tessaryn-3.0-1.15.222.zip\n"},
        };
        for (const Placement& p : placements)
        {
            PlayerMachine machine;
            machine.PutGame();
            machine.PutScriptExtender();
            for (const auto& [path, content] : p.files)
            {
                if (path.back() == '/')
                    fs::create_directories(fs::path(machine.Game()) / path);
                else
                    machine.Put(path, content);
            }
            const Outcome result = RunCheck({machine.Game()});
            std::string answer = p.answer;
            for (const auto& [mark, path] :
                 {std::pair<std::string, std::string>{"GAME", machine.Game()}, {"HOME", machine.Home()}})
            {
                for (std::size_t at = answer.find(mark); at != std::string::npos; at = answer.find(mark, at))
                {
                    answer.replace(at, mark.size(), path);
                    at += path.size();
                }
            }
            EXPECT_EQ(PluginAnswerOf(result.out), answer) << p.name;
            EXPECT_EQ(result.status, 3) << p.name;
            ExpectEveryRemovalSafe(machine, result.out, p.name);
            ExpectVerdictHoldsEveryAdvice(result.out, p.name);
        }
    }

    // The checker itself, copied into a folder of its own with a portable
    // mod manager's mods beside it, as a player unzips it there.
    TEST(InstallationCheck, TheModsFolderBesideTheCheckerIsLookedIn)
    {
        PlayerMachine machine;
        machine.PutGame();
        machine.PutScriptExtender();
        const fs::path portable = fs::path(machine.Home()) / "MO2";
        fs::create_directories(portable);
        fs::copy_file(TESSARYN_CHECK_PROGRAM, portable / "tessaryn-check");
        machine.Put("~/MO2/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary());
        const auto run = [&] {
            const std::string command = (portable / "tessaryn-check").string() + " '" + machine.Game() + "' 2>&1";
            std::string out;
            if (FILE* pipe = popen(command.c_str(), "r"))
            {
                char chunk[4096];
                for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
                    out.append(chunk, got);
                pclose(pipe);
            }
            return out;
        };
        const std::string beside = run();
        EXPECT_THAT(beside, HasSubstr("MO2/mods/Tessaryn/SFSE/Plugins/Tessaryn.dll, in a mod manager's mods"))
            << beside;
        fs::remove_all(portable / "mods");
        const std::string without = run();
        EXPECT_THAT(without, HasSubstr("not there, nor where players often put it by mistake")) << without;
    }

    TEST(InstallationCheck, AFolderOrAFileNamesTheGameAndHelpPrintsTheUsage)
    {
        PlayerMachine folder;
        folder.PutGame();
        const Outcome byFolder = RunCheck({folder.Game()});
        const Outcome byFile = RunCheck({folder.Game() + "/Starfield.exe"});
        EXPECT_EQ(byFolder.status, 3);
        EXPECT_EQ(byFile.status, 3);
        EXPECT_THAT(byFile.out, HasSubstr("== the game: " + fs::canonical(folder.Game()).string() + "/Starfield.exe"));

        for (const char* help : {"--help", "/?", "-h"})
        {
            const Outcome usage = RunCheck({help});
            EXPECT_EQ(usage.status, 0) << help;
            EXPECT_THAT(usage.out, HasSubstr("usage: tessaryn-check [GAME_FOLDER | PATH_TO_STARFIELD_EXE]")) << help;
            EXPECT_THAT(usage.out, HasSubstr("3 the game build is right but the installation is not")) << help;
        }
        EXPECT_EQ(RunCheck({"a", "b"}).status, 2);

        // A folder without the game: the executable cannot be used, and the
        // rest is not judged.
        PlayerMachine empty;
        const Outcome none = RunCheck({empty.Game()});
        EXPECT_EQ(none.status, 2);
        EXPECT_THAT(none.out, HasSubstr("no such file"));
        EXPECT_THAT(none.out, Not(HasSubstr("== the plugin")));
    }

    TEST(InstallationCheck, CmdsQuotingIsUndoneAndModsFolderIsRead)
    {
        const std::pair<std::vector<std::string>, std::vector<std::string>> rows[] = {
            {{"C:\\Games\\Starfield\""}, {"C:\\Games\\Starfield"}},
            {{"C:\\Games\\Starfield\" --mods D:\\x"}, {"C:\\Games\\Starfield", "--mods", "D:\\x"}},
            {{"\"C:\\a b\\Starfield"}, {"C:\\a", "b\\Starfield"}},
            {{"C:\\Games\\Starfield", "--mods", "D:\\x"}, {"C:\\Games\\Starfield", "--mods", "D:\\x"}},
            // A mods folder with blanks, in the argument cmd's quoting broke: read whole.
            {{"C:\\Games\\Starfield\" --mods D:\\my mods"}, {"C:\\Games\\Starfield", "--mods", "D:\\my mods"}},
            {{"C:\\Games\\Starfield\" --mods D:\\my  mods --x"},
             {"C:\\Games\\Starfield", "--mods", "D:\\my mods", "--x"}},
        };
        for (const auto& [given, meant] : rows)
            EXPECT_EQ(check::UndoCmdQuoting(given), meant) << given.front();

        // The folder as cmd hands it over, with a mods folder after it in the same argument.
        PlayerMachine machine;
        machine.PutGame();
        machine.PutScriptExtender();
        machine.Put("~/My Mods/Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary());
        const Outcome plain = RunCheck({machine.Game() + "\""});
        EXPECT_EQ(plain.status, 3) << plain.out;
        EXPECT_THAT(plain.out, Not(HasSubstr("no such file")));
        EXPECT_THAT(plain.out, HasSubstr("not there, nor where players often put it"));
        const std::string mods = machine.Home() + "/My Mods";
        const Outcome withMods = RunCheck({machine.Game() + "\" --mods", mods});
        EXPECT_EQ(withMods.status, 3) << withMods.out;
        EXPECT_THAT(withMods.out, HasSubstr("My Mods/Tessaryn/SFSE/Plugins/Tessaryn.dll, in a mod manager's mods"));
        // The mod's own folder given, its SFSE folder directly in it, or under a Data folder of its own.
        const Outcome ownFolder = RunCheck({machine.Game(), "--mods", mods + "/Tessaryn"});
        EXPECT_THAT(ownFolder.out, HasSubstr("My Mods/Tessaryn/SFSE/Plugins/Tessaryn.dll, in a mod manager's mods"))
            << ownFolder.out;
        machine.Put("~/My Mods/Other/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
        const Outcome ownData = RunCheck({machine.Game(), "--mods", mods + "/Other"});
        EXPECT_THAT(ownData.out, HasSubstr("My Mods/Other/Data/SFSE/Plugins/Tessaryn.dll")) << ownData.out;
        EXPECT_EQ(RunCheck({machine.Game(), "--mods"}).status, 2);
        EXPECT_EQ(RunCheck({machine.Game(), "--frobnicate"}).status, 2);
    }

    TEST(HostLogReader, FindsTheLastLineOfThePluginAndItsResult)
    {
        struct Row
        {
            const char* log;
            bool found;
            bool loaded;
            const char* result;
            std::uint32_t handle;
        };
        const Row rows[] = {
            {kLoaded, true, true, "loaded correctly", 1},
            {kRefusedGame, true, false, "disabled, incompatible with current version of the game", 0},
            {"plugin TESSARYN.DLL (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) reported as incompatible "
             "during load 0 (handle 3)",
             true, false, "reported as incompatible during load", 3},
            {"plugin Tessaryn.dll (00000000  00000000) no version data 0 (handle 0)", true, false, "no version data",
             0},
            {"plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 193 (handle 0)", true, false,
             "couldn't load plugin", 0},
            // A name with parentheses and a closing one followed by a blank.
            {"plugin Tessaryn.dll (00000001 Odd (x) name 03000000) loaded correctly (handle 12)", true, true,
             "loaded correctly", 12},
            // The last line wins: a second start in the same log.
            {"plugin Tessaryn.dll (00000001 T 03000000) disabled, requires newer script extender 0 (handle 0)\n"
             "plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle 2)\r\n",
             true, true, "loaded correctly", 2},
            {"plugin TessarynX.dll (00000001 T 03000000) loaded correctly (handle 1)", false, false, "", 0},
            {"plugin Tessaryn.dll loaded correctly", false, false, "", 0},
            // Words as the host writes them: a blank more is not its result.
            {"plugin Tessaryn.dll (00000001 T 03000000) loaded correctly  (handle 1)", true, false, "loaded correctly ",
             1},
            {"plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle x)", false, false, "", 0},
            {"plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle )", false, false, "", 0},
            {"plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle)", false, false, "", 0},
            {"plugin Tessaryn.dll (Tessaryn) loaded correctly (handle 1)", false, false, "", 0},
            // The host writes "plugin " so: no other word of seven letters is its.
            {"Plugin Tessaryn.dll (00000001 T 03000000) loaded correctly (handle 1)", false, false, "", 0},
            {"loaded Tessaryn.dll (00000001 T 03000000) loaded correctly (handle 1)", false, false, "", 0},
            {"", false, false, "", 0},
        };
        for (const Row& row : rows)
        {
            const check::HostLogLine line = check::FindPluginLine(row.log, "Tessaryn.dll");
            EXPECT_EQ(line.found, row.found) << row.log;
            EXPECT_EQ(line.loaded, row.loaded) << row.log;
            EXPECT_EQ(line.result, row.result) << row.log;
            EXPECT_EQ(line.handle, row.handle) << row.log;
        }
    }

    TEST(HostLogReader, EveryResultTheHostWritesIsTranslatedInItsOwnWords)
    {
        // Each result with words of its own meaning: another result's words fail here.
        const std::pair<const char*, const char*> results[] = {
            {"disabled, incompatible with current version of the game", "the game that ran is not runtime 1.15.222"},
            {"disabled, requires newer script extender", "older than Tessaryn needs: update the script extender"},
            {"disabled, address library needs to be updated", "needs the address library, which Tessaryn never does"},
            {"disabled, bad version data", "damaged or is not Tessaryn"},
            {"disabled, no name specified", "damaged or is not Tessaryn"},
            {"no version data", "not a script-extender plugin, or is damaged"},
            {"reported as incompatible during load", "found neither of the script extender's interfaces"},
            {"disabled, fatal error occurred while loading plugin",
             "failed while it was loading, and the script extender caught"},
            {"loaded correctly", "the script extender loaded Tessaryn (handle 4)"},
            {"couldn't load plugin", "Windows could not load the file (Windows' error 0)"},
            {"32-bit plugins can never work", "a 32-bit program, which the 64-bit game can never load"},
            {"does not appear to be an SFSE plugin", "not a script-extender plugin"},
            {"disabled, fatal error occurred while checking plugin compatibility",
             "failed while it read the file's record"},
        };
        for (const auto& [result, words] : results)
        {
            check::HostLogLine line;
            line.found = true;
            line.result = result;
            line.loaded = std::string(result) == "loaded correctly";
            line.handle = 4;
            EXPECT_THAT(check::ExplainHostResult(line), HasSubstr(words)) << result;
            // Only words the host never writes are the player's to report.
            EXPECT_THAT(check::ExplainHostResult(line), Not(HasSubstr("please report it"))) << result;
        }
        check::HostLogLine unknown;
        unknown.found = true;
        unknown.result = "disabled, something new";
        EXPECT_THAT(check::ExplainHostResult(unknown), HasSubstr("\"disabled, something new\""));
        EXPECT_THAT(check::ExplainHostResult(unknown), HasSubstr("please report it"));
    }

    TEST(HostLogReader, EachLoadErrorNumberHasItsOwnMeaning)
    {
        // Another number's words fail here: each row's words are its own.
        const std::pair<std::uint32_t, const char*> rows[] = {
            {2, "Windows found no such file"},
            {3, "Windows found no such file"},
            {5, "Windows denied access to the file"},
            {126, "a DLL that the file needs is missing"},
            {193, "the file is not a valid 64-bit DLL"},
            {216, "the file is built for another kind of processor"},
            {225, "the antivirus blocked the file"},
            {1260, "a policy of this PC blocks the file"},
            {4551, "Smart App Control"},
            {1455, "Windows could not load the file (Windows' error 1455)"},
        };
        for (const auto& [code, words] : rows)
        {
            EXPECT_THAT(check::ExplainLoadError(code), HasSubstr(words)) << code;
            EXPECT_THAT(check::ExplainLoadError(code), HasSubstr("(Windows' error " + std::to_string(code) + ")"))
                << code;
            // The verdict's words carry no number.
            EXPECT_THAT(check::MeaningOfLoadError(code).meaning, Not(HasSubstr(std::to_string(code)))) << code;
        }
        const check::HostLogLine line = check::FindPluginLine(
            "plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 4551 (handle 0)", "Tessaryn.dll");
        EXPECT_EQ(line.code, 4551u);
        EXPECT_EQ(line.result, "couldn't load plugin");
        EXPECT_THAT(check::ExplainHostResult(line), HasSubstr("Smart App Control"));
        // The number is Windows' 32-bit one, up to 10 digits; more is not a number of the host's.
        const std::tuple<const char*, const char*, std::uint32_t> numbers[] = {
            {"couldn't load plugin 3221225477", "couldn't load plugin", 3221225477u},
            {"couldn't load plugin 4294967295", "couldn't load plugin", 4294967295u},
            {"couldn't load plugin 4294967296", "couldn't load plugin 4294967296", 0},
            {"couldn't load plugin 12345678901", "couldn't load plugin 12345678901", 0},
        };
        for (const auto& [words, result, code] : numbers)
        {
            const check::HostLogLine read = check::FindPluginLine(
                std::string("plugin Tessaryn.dll (00000000  00000000) ") + words + " (handle 0)", "Tessaryn.dll");
            EXPECT_EQ(read.result, result) << words;
            EXPECT_EQ(read.code, code) << words;
        }
        const check::HostLogLine refused = check::FindPluginLine(kRefusedGame, "Tessaryn.dll");
        EXPECT_EQ(refused.record, "Tessaryn - SFSE Plugin by Dovrenhal");
        EXPECT_EQ(refused.pluginVersion, 0x03000000u);
    }

    TEST(HostLogReader, FilesWithTessarynsRecordAreItsCopies)
    {
        const std::string log =
            std::string(kLoaded) + "\r\n"
            + "plugin Tessaryn (1).dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) loaded correctly "
              "(handle 2)\r\n"
              "plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 3)\r\n"
              "plugin TESSARYN.DLL (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded correctly (handle "
              "4)\r\n"
              "plugin old.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) couldn't load plugin 5 (handle "
              "0)\r\n"
              "plugin Tessaryn (1).dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) loaded correctly "
              "(handle 2)\r\n";
        EXPECT_EQ(check::FilesWithRecord(log, "Tessaryn - SFSE Plugin by Dovrenhal", "Tessaryn.dll"),
                  (std::vector<std::string>{"Tessaryn (1).dll", "old.dll"}));
        EXPECT_TRUE(check::FilesWithRecord(log, "Other Plugin", "Tessaryn.dll").empty());
        // Another plugin's last line is its answer: refused, then loaded, it is not among those not loaded.
        const std::string twice =
            "plugin Other.dll (00000001 Other 01000000) disabled, requires newer script extender 0 "
            "(handle 0)\r\nplugin Other.dll (00000001 Other 01000000) loaded correctly (handle 2)\r\n"
            "plugin Third.dll (00000001 Third 01000000) couldn't load plugin 5 (handle 0)\r\n"
            "plugin Third.dll (00000001 Third 01000000) couldn't load plugin 5 (handle 0)\r\n";
        const std::vector<check::HostLogLine> others = check::OtherPluginsNotLoaded(twice);
        ASSERT_EQ(others.size(), 1u);
        EXPECT_EQ(others.front().file, "Third.dll");
    }

    TEST(InstallationCheck, EachPlaceAMisplacedPluginIsLookedForIsNamed)
    {
        const char* const places[] = {
            "Data/Data/SFSE/Plugins/Tessaryn.dll",
            "Data/SFSE/Plugins/Data/SFSE/Plugins/Tessaryn.dll",
            "Data/Plugins/Tessaryn.dll",
            "Data/SFSE/Tessaryn.dll",
            "Data/Tessaryn.dll",
            "Tessaryn.dll",
            "~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll",
        };
        for (const char* place : places)
        {
            PlayerMachine machine;
            machine.PutGame();
            machine.PutScriptExtender();
            machine.Put(place, Binary({3, 0, 0, 0}));
            const Outcome result = RunCheck({machine.Game()});
            EXPECT_EQ(result.status, 3) << place;
            const std::string shown = std::string(place).rfind("~/", 0) == 0 ? std::string(place).substr(2) : place;
            EXPECT_THAT(result.out, HasSubstr(shown + ", where the script extender does not look")) << place;
        }
    }

    TEST(InstallationCheck, TheNewestLogOfEveryDocumentsFolderIsRead)
    {
        // Two logs, one saying the plugin loaded, the other that it was
        // refused: the newer is read, and of two written in the same second
        // the one of the likelier Documents folder, the first named.
        struct Row
        {
            const char* loaded;  // the Documents folder whose log says the plugin loaded
            const char* refused; // the other
            int refusedAge;      // the refusal's age in seconds; the loaded log's is 600
        };
        const Row rows[] = {
            {"~/Documents", "~/OneDrive/Documents", 1200},
            {"~/OneDrive/Documents", "~/Documents", 1200},
            {"~/Documents", "~/OneDrive/Documents", 600},
        };
        for (const Row& row : rows)
        {
            PlayerMachine machine;
            machine.PutGame();
            machine.PutPlugin({3, 0, 0, 0}, 3600);
            machine.PutScriptExtender();
            const std::string refused = std::string(row.refused) + "/My Games/Starfield/SFSE/Logs/sfse.txt";
            const std::string loaded = std::string(row.loaded) + "/My Games/Starfield/SFSE/Logs/sfse.txt";
            machine.Put(refused, std::string(kRefusedHost) + kLogEnd);
            machine.Put(loaded, std::string(kLoaded) + kLogEnd);
            // Both times from one clock reading: two calls may fall in two seconds.
            const auto now = fs::file_time_type::clock::now();
            fs::last_write_time(machine.Home() + "/" + refused.substr(2), now - std::chrono::seconds(row.refusedAge));
            fs::last_write_time(machine.Home() + "/" + loaded.substr(2), now - std::chrono::seconds(600));
            std::ostringstream out;
            const check::LookPlaces places{{machine.Home() + "/Documents", machine.Home() + "/OneDrive/Documents"}, {}};
            check::CheckInstallation(machine.Game(), places, true, std::nullopt, std::nullopt, out);
            EXPECT_THAT(out.str(), HasSubstr("the script extender loaded Tessaryn (handle 1)")) << row.loaded;
            EXPECT_THAT(out.str(), Not(HasSubstr("older than Tessaryn needs"))) << row.loaded;
        }
    }

    // A Proton library's Documents folder is looked at once when it is a link
    // to the home's, and as a folder of its own when it is a copy.
    TEST(InstallationCheck, EachDocumentsFolderIsLookedAtOnceWhateverPathReachesIt)
    {
        for (const bool linked : {true, false})
        {
            PlayerMachine machine;
            const std::string library = "Library/steamapps/common/Starfield/";
            machine.Put(library + "Starfield.exe", BuildPe(MatchingGame()));
            const fs::path proton = fs::path(machine.Game()) / "Library" / "steamapps" / "compatdata" / "1716740"
                                    / "pfx" / "drive_c" / "users" / "steamuser" / "Documents";
            fs::create_directories(proton.parent_path());
            if (linked)
                fs::create_directory_symlink(machine.Documents(), proton);
            else
                fs::create_directory(proton);
            const Outcome result = RunCheck({machine.Game() + "/" + library});
            const std::string home = machine.Documents() + "/My Games/Starfield/SFSE/Logs/sfse.txt";
            EXPECT_THAT(result.out, HasSubstr(linked ? "(looked at " + home + "):"
                                                     : "(looked at " + home + ", " + proton.string()
                                                           + "/My Games/Starfield/SFSE/Logs/sfse.txt):"))
                << result.out;
        }
    }

    // Each form a release file takes in the plugin folder, told from the
    // entry's name and what it holds: the file it stands for, and whether the
    // script extender or the plugin reads it as it stands.
    TEST(Lookalikes, EachFormIsToldFromWhatIsThere)
    {
        using check::LookalikeForm;
        struct Row
        {
            const char* name;
            std::string content; // empty for a folder
            const char* file;
            LookalikeForm form;
            bool read;
        };
        const std::string dll = PluginBinary(), ini = "[Settings]\r\n";
        const Row rows[] = {
            {"Tessaryn.dll.mohidden", dll, "Tessaryn.dll", LookalikeForm::HiddenByModOrganizer, false},
            {"Tessaryn.ini.mohidden", ini, "Tessaryn.ini", LookalikeForm::HiddenByModOrganizer, false},
            {"Tessaryn.dll.dll", dll, "Tessaryn.dll", LookalikeForm::AddedExtension, true},
            {"Tessaryn.dll.crdownload", dll, "Tessaryn.dll", LookalikeForm::UnfinishedDownload, false},
            {"Tessaryn.ini.part", ini, "Tessaryn.ini", LookalikeForm::UnfinishedDownload, false},
            {"Tessaryn.dll.bak", dll, "Tessaryn.dll", LookalikeForm::AddedExtension, false},
            {"Tessaryn.ini.txt", ini, "Tessaryn.ini", LookalikeForm::AddedExtension, false},
            {"Tessaryn (1).dll", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, true},
            {"Tessaryn(2).dll", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, true},
            {"Tessaryn - Copy.dll", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, true},
            {"Tessaryn - 2.dll", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, true},
            {"Tessaryn - Copy (2).ini", ini, "Tessaryn.ini", LookalikeForm::CopySuffix, false},
            {"Tessaryn (1).dll.txt", dll, "Tessaryn.dll", LookalikeForm::CopySuffix, false},
            {"TESSARYN.DLL", dll, "Tessaryn.dll", LookalikeForm::OtherLetterCase, true},
            {"tessaryn.ini", ini, "Tessaryn.ini", LookalikeForm::OtherLetterCase, false},
            {"Tessaryn.txt", ini, "Tessaryn.ini", LookalikeForm::OtherExtension, false},
            {"Tessaryn.dl_", dll, "Tessaryn.dll", LookalikeForm::OtherExtension, false},
            {"Tessaryn.zip", std::string("PK\3\4", 4) + "zip", "Tessaryn.dll", LookalikeForm::ZipNotUnpacked, false},
            {"Tessaryn.dll.7z", std::string("7z\xBC\xAF\x27\x1C", 6), "Tessaryn.dll", LookalikeForm::ZipNotUnpacked,
             false},
            {"Tessaryn.ini", "", "Tessaryn.ini", LookalikeForm::FolderInstead, false},
            {"Tessaryn (1).ini", "", "Tessaryn.ini", LookalikeForm::FolderInstead, false},
        };
        PlayerMachine machine;
        const fs::path folder = fs::path(machine.Game()) / "Data" / "SFSE" / "Plugins";
        fs::create_directories(folder);
        for (const Row& row : rows)
        {
            if (row.content.empty())
                fs::create_directory(folder / row.name);
            else
                machine.Put(std::string("Data/SFSE/Plugins/") + row.name, row.content);
        }
        // Not close to any of them: another plugin, the readme, a game plugin, a
        // text named like no release file, and the files under their own names.
        // Nor are names that only come near a copy's suffix or an extension.
        for (const char* other :
             {"Other.dll", "Tessaryn-README.txt", "TessarynProbe.ini", "Tessaryn2.dll", "Tessaryn - .dll",
              "Tessaryn ().dll", "Tessaryn (x1).dll", "Tessaryn12).dll", "Tessaryn..dll"})
            machine.Put(std::string("Data/SFSE/Plugins/") + other, ini);
        machine.Put("Data/SFSE/Plugins/Tessaryn.esm", std::string("TES4\0\0\0\0", 8));
        machine.Put("Data/SFSE/Plugins/Tessaryn.dll", dll);
        const std::vector<check::Lookalike> found = check::LookalikesIn(folder.string(), true);
        for (const Row& row : rows)
        {
            const auto at = std::find_if(found.begin(), found.end(),
                                         [&](const check::Lookalike& lookalike) { return lookalike.name == row.name; });
            ASSERT_NE(at, found.end()) << row.name;
            EXPECT_EQ(at->file, row.file) << row.name;
            EXPECT_EQ(at->form, row.form) << row.name;
            EXPECT_EQ(at->read, row.read) << row.name;
            EXPECT_FALSE(at->what.empty() || at->meaning.empty()) << row.name;
        }
        EXPECT_EQ(found.size(), std::size(rows));
        // Elsewhere nothing reads them, whatever their form.
        for (const check::Lookalike& lookalike : check::LookalikesIn(folder.string(), false))
            EXPECT_FALSE(lookalike.read) << lookalike.name;
    }

    // Players' reports of a plugin that did nothing, would not load or broke
    // the game's start, each from a public thread of a script extender, a
    // mod manager or a plugin loader (for this game or another), made into
    // the installation it stands for here, with the answer it needs.
    constexpr const char* kIni = "[Settings]\r\nbDisableFOVChange=0\r\n";

    std::string RefusalOf(const std::string& file, const std::string& result, int handle = 0)
    {
        return "plugin " + file + " (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) " + result + " (handle "
               + std::to_string(handle) + ")";
    }

    std::vector<FolderCase> PlayersReports()
    {
        const std::string mo2Mods = "~/AppData/Local/ModOrganizer/Starfield/mods/";
        return {
            // ModOrganizer2/modorganizer#1306 "MO2 Skyrim SE Doesn't load DLLs for SKSE64"
            {"only in Mod Organizer 2's mods, and the host's newer log has no line for it",
             [mo2Mods](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put(mo2Mods + "Tessaryn/SFSE/Plugins/Tessaryn.dll", PluginBinary(), 600);
                 f.PutLog("checking plugin Other.dll\r\nplugin Other.dll (00000001 Other 01000000) loaded correctly "
                          "(handle 1)");
             },
             3,
             {"in Mod Organizer 2's mods",
              "no line for Tessaryn.dll: start the game from the mod manager (its run button, with sfse_loader.exe)",
              "the script extender did not see Tessaryn: start the game from the mod manager"},
             {"everything is in place"}},
            // qudix/skse-qui#10 "A dll plugin failed"
            {"Windows refused the load: a DLL it needs is missing",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog(RefusalOf("Tessaryn.dll", "couldn't load plugin 126", 1));
             },
             3,
             {"a DLL that the file needs is missing (Windows' error 126)",
              "Windows did not let the script extender load Tessaryn.dll: a DLL that the file needs is missing"},
             {"everything is in place"}},
            // Nexus-Mods/Vortex#5949 "Script Extender Plugin Errors"
            {"the log's refusal is of a copy that is no longer there",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog(std::string(kLoaded) + "\r\n"
                          + "plugin Tessaryn_old.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) disabled, "
                            "incompatible with current version of the game 0 (handle 0)");
             },
             0,
             {"the log shows Tessaryn_old.dll with Tessaryn's own record, a copy of Tessaryn; it is no longer in",
              "the script extender loaded Tessaryn (handle 1)"},
             {"remove Tessaryn_old.dll"}},
            // xNVSE/NVSE#30 "Script Extender Log Reports Incompatible Plugins"
            {"Windows denied the host the file",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog(RefusalOf("Tessaryn.dll", "couldn't load plugin 5", 1));
             },
             3,
             {"Windows denied access to the file (Windows' error 5)", "allow Tessaryn.dll in the antivirus"},
             {"everything is in place"}},
            // ModOrganizer2/modorganizer#675 "F4SE crashes when launched from MO2"
            {"after a game update, the log ends inside Tessaryn's own load",
             [](PlayerMachine& f) {
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_1_16_236.dll", Binary({0, 2, 19, 0}));
                 f.Put(kLogPath,
                       "SFSE runtime: initialize\r\nchecking plugin Tessaryn.dll\r\n"
                       "loading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n",
                       60);
             },
             1,
             {"the last plugin it was loading was Tessaryn itself: that fits its own box for another game build",
              "verdict: this game is 1.16.236, not 1.15.222"},
             {"start the game without it"}},
            // Neanka/MCM_0.1_AS3#40 "Can't get the mod to become active"
            {"the mod's own folder inside the plugin folder",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn/Tessaryn.dll", PluginBinary());
                 f.Put("Data/SFSE/Plugins/Tessaryn/Tessaryn.ini", kIni);
                 f.Put("Data/SFSE/Plugins/Other.dll", Binary({1, 0, 0, 0}, "Other plugin"));
             },
             3,
             {"Data/SFSE/Plugins/Tessaryn/Tessaryn.dll, where the script extender does not look (a folder too deep): "
              "move it, with the Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder; then remove ",
              "Data/SFSE/Plugins/Tessaryn: it holds nothing but Tessaryn's files (Tessaryn.dll, Tessaryn.ini)"}},
            // Norbyte/ositools#102 "Script Extender not Loading"
            {"installed in an old copy of the game, while the other copy runs",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(
                     std::string(), "plugin directory = E:\\SteamLibrary\\steamapps\\common\\Starfield\\Data\\SFSE\\"
                                    "Plugins\\\r\nchecking plugin Other.dll\r\n"
                                    "plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)"
                                        + std::string(kLogEnd));
             },
             0,
             {"it is of another copy of the game: \"plugin directory = E:\\SteamLibrary\\steamapps\\common\\Starfield",
              "start this copy's game through its own sfse_loader.exe",
              "the script extender last ran from another copy of the game, in "
              "E:\\SteamLibrary\\steamapps\\common\\Starfield"},
             {"did not see it"}},
            // limo-app/limo#260 "SKSE not reading dll plugins"
            {"Tessaryn.dll a link its mod manager left behind, leading nowhere",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 fs::create_directories(fs::path(f.Game()) / "Data/SFSE/Plugins");
                 fs::create_symlink(fs::path(f.Home()) / "limo/staging/Tessaryn/SFSE/Plugins/Tessaryn.dll",
                                    fs::path(f.Game()) / "Data/SFSE/Plugins/Tessaryn.dll");
             },
             3,
             {"a link to ", "limo/staging/Tessaryn/SFSE/Plugins/Tessaryn.dll, which is not there",
              "deploy it again in the mod manager"},
             {"not there, nor where players often put it"}},
            // TanninOne/modorganizer#668 "It seems mo does not detect f4se plugins."
            {"in Mod Organizer 2's mods, inside a Data folder of the mod's own",
             [mo2Mods](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put(mo2Mods + "Tessaryn/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary(), 120);
                 f.PutLog("plugin Other.dll (00000001 Other 01000000) loaded correctly (handle 1)", 60);
             },
             3,
             {"Tessaryn/Data/SFSE/Plugins/Tessaryn.dll, in Mod Organizer 2's mods, inside the mod's own Data folder",
              "lands in Data\\Data\\SFSE\\Plugins", "move its SFSE folder out of Data, to the mod's top"},
             {"start the game from the mod manager", "works through the mod manager"}},
            // ianpatt/sfse#20 "starfield could not be found"
            {"the script extender's archive extracted into a folder of its own",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.Put("sfse_0_2_18/sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_0_2_18/sfse_1_15_222.dll", Binary({0, 2, 18, 0}));
                 f.Put("sfse_0_2_18/sfse_readme.txt", "readme");
             },
             3,
             {"sfse_loader.exe: not there; it is at ",
              "sfse_0_2_18/sfse_loader.exe, a folder too deep: move it beside "
              "Starfield.exe",
              "sfse_1_15_222.dll: not there; it is at ", "sfse_0_2_18/sfse_1_15_222.dll, a folder too deep"},
             {"install the script extender"}},
            // ianpatt/sfse#17 "Suggestion: Allow setting working directory `runtimeDir` via flag (SFSE doesn't
            // work with Vortex for me)"
            {"the loader a link into Vortex's staging folder",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 const std::string staging = "~/AppData/Roaming/Vortex/starfield/mods/SFSE-106/";
                 f.Put(staging + "sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put(staging + "sfse_1_15_222.dll", Binary({0, 2, 18, 0}));
                 for (const char* name : {"sfse_loader.exe", "sfse_1_15_222.dll"})
                     fs::create_symlink(fs::path(f.Home()) / "AppData/Roaming/Vortex/starfield/mods/SFSE-106" / name,
                                        fs::path(f.Game()) / name);
             },
             0,
             {"sfse_loader.exe: there, a link to ", "Vortex/starfield/mods/SFSE-106/sfse_loader.exe",
              "started through it, the loader looks for Starfield.exe beside the file the link names",
              "Couldn't find Starfield.exe.", "sfse_loader.exe is a link to "}},
            // aers/EngineFixesSkyrim64#58 "EngineFixes.dll: couldn't load plugin (00000241)"
            {"Windows refused the load: the file's signature",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog(RefusalOf("Tessaryn.dll", "couldn't load plugin 577", 1));
             },
             3,
             {"Windows could not verify the file's digital signature, and its code integrity refused the DLL (Windows' "
              "error "
              "577)",
              "allow Tessaryn.dll there, or set that protection to warn only"},
             {"install Tessaryn.dll again"}},
            // ChrisDKN/Amethyst-Mod-Manager#115 "SFSE - Starfield DLL not being copied"
            {"the loader without the host DLL beside it",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
             },
             3,
             {"sfse_loader.exe: there", "sfse_1_15_222.dll: missing at",
              "install the script extender for game 1.15.222 (its sfse_1_15_222.dll belongs beside Starfield.exe)"},
             {"sfse_loader.exe: missing"}},
            // ihsoft/EasyVesselSwitch#11 "Wrong location of the settings file"
            {"the INI file in a doubled folder below the plugin folder",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Plugins/Tessaryn.ini", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Data/SFSE/Plugins/Plugins/Tessaryn.ini, where the plugin does not read it"}},
            // ChanceSD/PvPManager#519 "Plugin gets detected as Severe Threat and gets instantly deleted, cannot
            // add it to an exclusion list whatsoever."
            {"the host found the file, then Windows found it gone at the load",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", kIni, 600);
                 f.PutLog("checking plugin Tessaryn.dll\r\nloading plugin \"Tessaryn - SFSE Plugin by Dovrenhal\"\r\n"
                          + RefusalOf("Tessaryn.dll", "couldn't load plugin 2", 1));
             },
             3,
             {"Windows found no such file when the script extender loaded it (Windows' error 2): it was moved or "
              "taken away while the game started, often by an antivirus"},
             {"everything is in place"}},
            // SulfurNitride/Fluorine-Manager#56 "Starfield Fluorine using the My Games/data folder"
            {"the plugin and its INI file in the Documents game folder's Data",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.dll", PluginBinary());
                 f.Put("~/Documents/My Games/Starfield/Data/SFSE/Plugins/Tessaryn.ini", kIni);
             },
             3,
             {"where the script extender does not look (it looks only in the game folder): move it, with the "
              "Tessaryn.ini beside it, into Data\\SFSE\\Plugins of the game folder"}},
            // PureDark/Skyrim-Upscaler#11 "Skyrim VR: getting error after installing Address Library for SKSE
            // Plugins"
            {"the build for another game beside this one, refused by the host",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn-1.14.74.dll", PluginBinary({2, 1, 0, 0}));
                 f.PutLog(std::string(kLoaded) + "\r\n"
                          + "plugin Tessaryn-1.14.74.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 02010000) "
                            "disabled, incompatible with current version of the game 0 (handle 0)");
             },
             3,
             {"a copy of Tessaryn is there as well: ", "Keep only Tessaryn.dll: remove Tessaryn-1.14.74.dll"},
             {"everything is in place"}},
            // Erik-JS/masseffect-binkw32#12 "Documentation: Should specify do not have 2 same-named ASI's in
            // me3.exe folder and asi/ subfolder"
            {"a stray copy in the game folder beside the one in place",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Tessaryn.dll", PluginBinary());
             },
             0,
             {"there, version 3.0.0.0: this build", "everything is in place"},
             {"a copy of Tessaryn is there as well"}},
            // expired6978/SKSE64Plugins#24 "ETA on Alpha 10?"
            {"the game and the script extender updated, the plugin refused for the game",
             [](PlayerMachine& f) {
                 f.Put("Starfield.exe", Binary({1, 16, 236, 0}));
                 f.PutPlugin();
                 f.Put("sfse_loader.exe", BuildPe(MatchingGame()));
                 f.Put("sfse_1_16_236.dll", Binary({0, 2, 19, 0}));
                 f.PutLog(kRefusedGame);
             },
             1,
             {"the script extender refused Tessaryn because the game that ran is not runtime 1.15.222",
              "wait for a Tessaryn build for game 1.16.236"},
             {"earlier start"}},
            // ersh1/TrueHUD#1 "Incompatibility with Skyrim AE 1.6.640 and SKSE64 2.4.4"
            {"a refusal in words the check does not know",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog(RefusalOf("Tessaryn.dll", "disabled, only compatible with versions earlier than 1.15.222 0"));
             },
             3,
             {"in words this check does not know (\"disabled, only compatible with versions earlier than 1.15.222\")",
              "please report it"},
             {"everything is in place"}},
            // xanderdunn/skaar#41 "Error 193 in example code"
            {"a web page saved as Tessaryn.dll, which Windows refused",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", "<!DOCTYPE html>\n<html><head><title>Download</title>", 120);
                 f.PutLog("plugin Tessaryn.dll (00000000  00000000) couldn't load plugin 193 (handle 0)");
             },
             3,
             {"the file is not a valid 64-bit DLL (Windows' error 193)",
              "there, but it is not a Windows DLL: it holds a web page"},
             {"everything is in place", "an incomplete download"}},
            // Norbyte/ositools#96 "Script Extender not loading on steam deck"
            {"the plugin in lower case on a file system that tells case apart",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/tessaryn.dll", PluginBinary(), 120);
                 f.PutLog("plugin tessaryn.dll (00000001 Tessaryn - SFSE Plugin by Dovrenhal 03000000) loaded "
                          "correctly (handle 1)");
             },
             3,
             {"tessaryn.dll: Tessaryn.dll in other letter case", "it loads this one"},
             {"virtual Data folder", "where the script extender does not look"}},
            // ModOrganizer2/modorganizer#1196 "Issues with dll not loading in Skyrim SE"
            {"the INI file under a download's copy name",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.Put("Data/SFSE/Plugins/Tessaryn (1).ini", "[Settings]\r\nbDisableFOVChange=1\r\n");
             },
             0,
             {"Tessaryn (1).ini", "rename it to Tessaryn.ini"}},
            // Starfield-Reverse-Engineering/CLibSFPluginTemplate#8 "I can't seem to get this template to work out
            // of the box anymore"
            {"another plugin's DLL under Tessaryn's name, without the host's record",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.dll", Binary({1, 0, 0, 0}, "Other plugin"), 120);
                 f.PutLog("plugin Tessaryn.dll (00000000  00000000) no version data 0 (handle 0)");
             },
             3,
             {"there, but not Tessaryn: its version resource names \"Other plugin\" 1.0.0.0",
              "Tessaryn.dll is not Tessaryn but \"Other plugin\""},
             {"another build of Tessaryn"}},
        };
    }

    TEST(InstallationCheck, PlayersReportsGetTheAnswersTheyNeed)
    {
        for (const FolderCase& c : PlayersReports())
            ExpectItsAnswer(c);
    }

    // Reports whose answer rests on the host's log beyond Tessaryn's lines,
    // the loader's own log, entries whose names are close to the release's
    // files, and what took a file away.
    std::vector<FolderCase> ReportsOnTheLogsAndWhatIsGone()
    {
        return {
            {"another plugin refused in words the check does not know",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog(std::string(kLoaded)
                          + "\r\nplugin Other.dll (00000001 Other 01000000) disabled, something new 0 (handle 0)");
             },
             0,
             {"Other.dll: in the script extender's words, \"disabled, something new\""},
             {"no script-extender plugin"}},
            {"the DLL gone beside its INI file, the host's log saying it loaded",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", kIni);
                 f.PutLog(kLoaded);
             },
             0,
             {"and no Tessaryn.dll is in the game's Data, nor anywhere this check looked"}},
            // ModOrganizer2/modorganizer#1411 "Script extender log reports incompatible plugins"
            {"another plugin's load failed; Tessaryn loaded",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog(std::string(kLoaded) + "\r\n"
                          + "plugin OtherFix.dll (00000001 Other Fix 00000001) disabled, fatal error occurred while "
                            "loading plugin 0 (handle 0)");
             },
             0,
             {"OtherFix.dll", "the script extender loaded Tessaryn (handle 1)"},
             {"Tessaryn failed"}},
            // expired6978/SKSE64Plugins#17 "CTD loading saved games"
            {"Windows refused another plugin; Tessaryn loaded",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation();
                 f.PutLog("plugin chargen.dll (00000000  00000000) couldn't load plugin 193 (handle 0)\r\n"
                          + std::string(kLoaded));
             },
             0,
             {"chargen.dll", "the script extender loaded Tessaryn (handle 1)"},
             {"Tessaryn.dll: the file is not a valid"}},
            // gottyduke/SF_PluginTemplate#4 "Game Loading Issue with .dll Generated by Template"
            {"the log ends inside another plugin's preload",
             [](PlayerMachine& f) {
                 f.PutWholeInstallation(std::string(), "checking plugin Tessaryn.dll\r\nchecking plugin Other.dll\r\n"
                                                       "preloading plugin \"Other Plugin\"\r\n");
             },
             3,
             {"\"Other Plugin\""},
             {"did not see it"}},
            // ianpatt/sfse#5 "sfse_loadder.exe wont start up game"
            {"the loader's own log ends before the game was launched",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutPlugin();
                 f.PutScriptExtender();
                 f.Put(kLoaderLogPath,
                       "SFSE loader: initialize (version = 0.2.18 01000120 2026-12-30 10:00:00, os = 10.0 (22631))\r\n"
                       "procPath = C:\\Games\\Starfield\\Starfield.exe\r\n"
                       "launching: Starfield.exe (C:\\Games\\Starfield\\Starfield.exe)\r\n"
                       "dll = C:\\Games\\Starfield\\sfse_1_15_222.dll\r\n"
                       "Launching C:\\Games\\Starfield\\Starfield.exe failed (740).\r\n"
                       "Please try running sfse_loader as an administrator.\r\n",
                       30);
             },
             3,
             {"Please try running sfse_loader as an administrator."},
             {"everything is in place"}},
            // ds5678/ModComponent#3 "Auto Update Plugin is Deleting modcomponent.dll on launch."
            {"the DLL gone, its INI file and readme still there",
             [](PlayerMachine& f) {
                 f.PutGame();
                 f.PutScriptExtender();
                 f.Put("Data/SFSE/Plugins/Tessaryn.ini", kIni);
                 f.Put("Tessaryn-README.txt", "readme");
             },
             3,
             {"antivirus", "quarantine"}},
        };
    }

    TEST(InstallationCheck, ReportsOnTheLogsAndWhatIsGoneGetTheirAnswers)
    {
        for (const FolderCase& c : ReportsOnTheLogsAndWhatIsGone())
            ExpectItsAnswer(c);
    }

    // A link is told by where it leads: one that reaches a file of a folder
    // holding the game is the file itself; one into a folder without the
    // game makes the loader find none; one that leads nowhere is named so.
    TEST(InstallationCheck, ALinkIsToldByWhereItLeads)
    {
        struct Row
        {
            const char* name;
            const char* link;   // under the game folder
            const char* target; // under the home, made before the link unless it ends in '!', named by a
                                // relative path when it ends in '~'
            std::vector<std::string> says;
            std::vector<std::string> saysNot;
        };
        const Row rows[] = {
            {"the loader a link to a copy beside another game",
             "sfse_loader.exe",
             "OtherCopy/sfse_loader.exe",
             {"sfse_loader.exe: there\n"},
             {"a link to"}},
            {"the loader a link that leads nowhere",
             "sfse_loader.exe",
             "Staging/sfse_loader.exe!",
             {"sfse_loader.exe: missing at ", "Staging/sfse_loader.exe, which is not there"},
             {"sfse_loader.exe: there"}},
            {"the host DLL a link that leads nowhere",
             "sfse_1_15_222.dll",
             "Staging/sfse_1_15_222.dll!",
             {"sfse_1_15_222.dll: missing at ", "Staging/sfse_1_15_222.dll, which is not there"},
             {}},
            {"the host DLL a link by a relative path that leads nowhere",
             "sfse_1_15_222.dll",
             "Staging/sfse_1_15_222.dll!~",
             {"sfse_1_15_222.dll (a link to /", "Staging/sfse_1_15_222.dll, which is not there"},
             {}},
            {"the plugin a link that reaches its file",
             "Data/SFSE/Plugins/Tessaryn.dll",
             "Staging/Tessaryn.dll",
             {"there, version 3.0.0.0: this build"},
             {"which is not there"}},
        };
        for (const Row& row : rows)
        {
            PlayerMachine machine;
            machine.PutGame();
            machine.PutPlugin();
            machine.PutScriptExtender();
            machine.Put("~/OtherCopy/Starfield.exe", BuildPe(MatchingGame()));
            std::string target = row.target;
            const bool relative = target.back() == '~';
            if (relative)
                target.pop_back();
            const bool dangling = target.back() == '!';
            if (dangling)
                target.pop_back();
            else
                machine.Put("~/" + target, std::string(row.link).find("Tessaryn") != std::string::npos
                                               ? PluginBinary()
                                               : BuildPe(MatchingGame()));
            const fs::path link = fs::path(machine.Game()) / row.link;
            fs::remove(link);
            const fs::path to = fs::path(machine.Home()) / target;
            fs::create_symlink(relative ? fs::relative(to, link.parent_path()) : to, link);
            const Outcome result = RunCheck({machine.Game()});
            for (const std::string& text : row.says)
                EXPECT_THAT(result.out, HasSubstr(text)) << row.name << "\n" << result.out;
            for (const std::string& text : row.saysNot)
                EXPECT_THAT(result.out, Not(HasSubstr(text))) << row.name << "\n" << result.out;
            ExpectVerdictHoldsEveryAdvice(result.out, row.name);
        }
    }
}

#pragma once

// The installation check's fixtures: a player's machine laid out in a temporary
// folder, the check run on it, and what every answer owes a player. Shared by
// the installation tests, whose folder table is spread over several files so
// that they compile side by side.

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
#include <array>
#include <string>
#include <vector>

namespace Tessaryn::installation_tests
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

    inline std::string Binary(std::array<std::uint16_t, 4> version, const std::string& productName = "")
    {
        PeLayout layout = MatchingGame();
        layout.fileVersion = version;
        layout.productName = productName;
        return BuildPe(layout);
    }

    // The image with another machine in its file header.
    inline std::string WithMachine(std::string image, std::uint16_t machine)
    {
        const std::size_t header =
            static_cast<unsigned char>(image[0x3C]) | (static_cast<unsigned char>(image[0x3D]) << 8);
        image[header + 4] = static_cast<char>(machine & 0xFF);
        image[header + 5] = static_cast<char>(machine >> 8);
        return image;
    }

    // A build of the plugin, its version resource naming it as every build's does.
    inline std::string PluginBinary(std::array<std::uint16_t, 4> version = {3, 0, 0, 0})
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
    inline Outcome RunCheck(const std::vector<std::string>& arguments)
    {
        std::ostringstream console;
        const int status = check::RunChecker(arguments, console, console);
        return {status, console.str()};
    }

    // The lines of the output's `== the plugin` answer, without the heading.
    inline std::string PluginAnswerOf(const std::string& out)
    {
        const std::size_t heading = out.find("\n== the plugin: ");
        if (heading == std::string::npos)
            return {};
        const std::size_t start = out.find('\n', heading + 1) + 1;
        return out.substr(start, out.find("\n\n", start) - start + 1);
    }

    // Folders a removal may never name, whatever they hold.
    inline bool IsKeptFolder(const PlayerMachine& machine, const fs::path& folder)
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
    inline void ExpectEveryRemovalSafe(const PlayerMachine& machine, const std::string& out, const std::string& name)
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
    inline bool DetailsAdvise(const std::string& details)
    {
        static const std::regex kAdvice(
            "([:;.(] )(rename|move|remove|install|update|set|put|write|restore|allow|verify|keep|take|deploy|start|"
            "send|download|unzip|name|give|run|check|go back|wait|delete|turn|have|add|exclude|open)\\b",
            std::regex::icase);
        return std::regex_search(details, kAdvice);
    }

    // The verdict holds every advice the details hold: "everything is in
    // place" only where no section asks anything.
    inline void ExpectVerdictHoldsEveryAdvice(const std::string& out, const std::string& name)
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
    inline void ExpectItsAnswer(const FolderCase& c)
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

    // The folder table's rows, in the order the test takes them.
    std::vector<FolderCase> FolderRows1();
    std::vector<FolderCase> FolderRows2();
    std::vector<FolderCase> FolderRows3();
    std::vector<FolderCase> FolderRows4();
}

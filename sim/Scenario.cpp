#include "Scenario.h"

#include "GameContract.h"
#include "GameImage.h"
#include "GameWorld.h"
#include "Host.h"
#include "Measure.h"
#include "Report.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sim
{
    namespace
    {
        constexpr const char* kIniPath = "Data\\SFSE\\Plugins\\Tessaryn.ini";

        struct RunState
        {
            bool loaded = false;
            bool loadResult = false;
            std::size_t lastHandlerCalls = 0;
        };

        bool ParseHexBytes(const std::string& text, std::array<std::uint8_t, 4>& bytes)
        {
            if (text.size() != 8)
                return false;
            for (std::size_t i = 0; i < 4; ++i)
            {
                char* end = nullptr;
                const std::string pair = text.substr(2 * i, 2);
                bytes[i] = static_cast<std::uint8_t>(std::strtoul(pair.c_str(), &end, 16));
                if (*end != '\0')
                    return false;
            }
            return true;
        }

        // The bytes the current screen should give: its row of the ultrawide
        // table, or untouched 16/9 when it has no row.
        std::array<std::uint8_t, 4> ScreenRatioBytes(bool& supported)
        {
            const int width = GetSystemMetrics(SM_CXSCREEN);
            const int height = GetSystemMetrics(SM_CYSCREEN);
            for (const ScreenRatio& row : kUltrawideRatios)
            {
                if (row.width == width && row.height == height)
                {
                    supported = true;
                    return row.bytes;
                }
            }
            supported = false;
            return kSixteenByNineBytes;
        }

        void ReportSites()
        {
            for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
            {
                const auto bytes = GameImage::SiteBytes(i);
                Report("site %zu (+0x%07llX): %s, %s", i, static_cast<unsigned long long>(kAspectSiteOffsets[i]),
                       Hex(bytes.data(), bytes.size()).c_str(), ProtectionName(GameImage::SiteProtection(i)).c_str());
            }
        }

        void ReportSettings()
        {
            for (const std::string& name : GameWorld::Instance().SettingNames())
            {
                const SettingEntry* entry = GameWorld::Instance().Find(name);
                std::uint32_t bits;
                std::memcpy(&bits, &entry->object.value, sizeof bits);
                Report("setting %s = %g (bits 0x%08X, type %d)", name.c_str(), static_cast<double>(entry->object.value),
                       bits, entry->typeCode);
            }
        }

        void ReportState()
        {
            ReportSites();
            ReportSettings();
            Report("sinks registered: %zu; listeners: %zu; menu callbacks: %zu; game calls: %zu",
                   GameWorld::Instance().Sinks().size(), Host::Instance().Listeners(), Host::Instance().MenuCallbacks(),
                   GameWorld::Instance().CallCount());
        }

        bool WriteIni(const std::string& content)
        {
            std::error_code error;
            std::filesystem::remove_all(kIniPath, error);
            std::ofstream out(kIniPath, std::ios::binary | std::ios::trunc);
            out << content;
            return static_cast<bool>(out);
        }

        bool WriteUtf16Ini(const std::string& ascii)
        {
            std::string bytes = "\xFF\xFE";
            for (char c : ascii)
            {
                bytes += c;
                bytes += '\0';
            }
            return WriteIni(bytes);
        }

        // Holds the INI file open with no sharing, so no one else can read it.
        bool LockIni(bool lock)
        {
            static HANDLE held = INVALID_HANDLE_VALUE;
            if (held != INVALID_HANDLE_VALUE)
            {
                CloseHandle(held);
                held = INVALID_HANDLE_VALUE;
            }
            if (lock)
                held = CreateFileA(kIniPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            return !lock || held != INVALID_HANDLE_VALUE;
        }

        std::size_t Count(const std::string& text)
        {
            return static_cast<std::size_t>(std::stoul(text));
        }

        bool Expect(const Step& step, RunState& state)
        {
            const auto& w = step.words;
            const std::string what = w.size() > 1 ? w[1] : "";
            if (what == "load" && w.size() == 3)
            {
                const bool wanted = w[2] == "true";
                if (!state.loaded || state.loadResult != wanted)
                    ExpectationFailed("line %d: SFSEPlugin_Load should return %s", step.line, w[2].c_str());
                return true;
            }
            if (what == "sites" && w.size() == 3)
            {
                std::array<std::uint8_t, 4> wanted{};
                bool supported = true;
                if (w[2] == "ratio")
                    wanted = ScreenRatioBytes(supported);
                else if (w[2] == "16:9")
                    wanted = kSixteenByNineBytes;
                else if (!ParseHexBytes(w[2], wanted))
                    return false;
                for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
                {
                    const auto bytes = GameImage::SiteBytes(i);
                    if (bytes != wanted)
                        ExpectationFailed("line %d: site %zu holds %s, expected %s", step.line, i,
                                          Hex(bytes.data(), 4).c_str(), Hex(wanted.data(), 4).c_str());
                }
                return true;
            }
            if (what == "protection" && w.size() == 3)
            {
                for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
                {
                    const std::string name = ProtectionName(GameImage::SiteProtection(i));
                    if (name != w[2])
                        ExpectationFailed("line %d: site %zu is %s, expected %s", step.line, i, name.c_str(), w[2].c_str());
                }
                return true;
            }
            if (what == "setting" && w.size() == 4)
            {
                const SettingEntry* entry = GameWorld::Instance().Find(w[2]);
                if (entry == nullptr)
                    return false;
                const float wanted = w[3] == "default" ? entry->defaultValue : std::stof(w[3]);
                if (std::memcmp(&entry->object.value, &wanted, sizeof wanted) != 0)
                    ExpectationFailed("line %d: %s is %g, expected %g", step.line, w[2].c_str(),
                                      static_cast<double>(entry->object.value), static_cast<double>(wanted));
                return true;
            }
            if (w.size() == 3 && (what == "sinks" || what == "listeners" || what == "menu-callbacks" || what == "handler-calls"))
            {
                const std::size_t actual = what == "sinks"       ? GameWorld::Instance().Sinks().size()
                                         : what == "listeners"   ? Host::Instance().Listeners()
                                         : what == "handler-calls" ? state.lastHandlerCalls
                                                                  : Host::Instance().MenuCallbacks();
                if (actual != Count(w[2]))
                    ExpectationFailed("line %d: %s is %zu, expected %s", step.line, what.c_str(), actual, w[2].c_str());
                return true;
            }
            return false;
        }

        bool Run(const Step& step, RunState& state)
        {
            const auto& w = step.words;
            const std::string& verb = w[0];
            if (verb == "image" && w.size() == 2)
            {
                ImageVariant variant;
                if (!ParseImageVariant(w[1], variant))
                    return false;
                GameImage::LayOutSites(variant);
                return true;
            }
            if (verb == "setting" && w.size() >= 3)
            {
                SettingEntry* entry = GameWorld::Instance().Find(w[1]);
                if (entry == nullptr)
                    return false;
                if (w[2] == "missing")
                    entry->inCollection = entry->byEngineString = false;
                else if (w[2] == "lookup-miss")
                    entry->inCollection = false;
                else if (w[2] == "type" && w.size() == 4)
                    entry->typeCode = std::stoi(w[3]);
                else
                    return false;
                return true;
            }
            if (verb == "reset-settings")
            {
                GameWorld::Instance().ResetSettings();
                return true;
            }
            if (verb == "load")
            {
                if (!Host::Instance().LoadPlugin(state.loadResult))
                    return false;
                state.loaded = true;
                return true;
            }
            if (verb == "message" && w.size() == 2)
            {
                Report("host: message type %s", w[1].c_str());
                Host::Instance().SendMessage(static_cast<std::uint32_t>(std::stoul(w[1])));
                return true;
            }
            if (verb == "menu" && w.size() == 2)
            {
                Report("host: menu event \"%s\"", w[1].c_str());
                Host::Instance().SendMenuEvent(w[1]);
                return true;
            }
            if (verb == "menu-null")
            {
                Host::Instance().SendNullMenuEvent();
                return true;
            }
            if (verb == "saveload")
            {
                Report("game: save-game load");
                state.lastHandlerCalls = GameWorld::Instance().SendSaveLoadEvent();
                return true;
            }
            if (verb == "ini" && w.size() >= 2)
            {
                std::error_code error;
                if (w[1] == "write" && w.size() == 3)
                    return WriteIni(Unescape(w[2]));
                if (w[1] == "long-value" && w.size() == 3)
                    return WriteIni("[Settings]\r\nbDisableFOVChange=1" + std::string(Count(w[2]) - 1, '0') + "\r\n");
                if (w[1] == "utf16" && w.size() == 3)
                    return WriteUtf16Ini(Unescape(w[2]));
                if (w[1] == "lock")
                    return LockIni(true);
                if (w[1] == "unlock")
                    return LockIni(false);
                if (w[1] == "remove")
                    return std::filesystem::remove_all(kIniPath, error), true;
                if (w[1] == "directory")
                {
                    std::filesystem::remove_all(kIniPath, error);
                    return std::filesystem::create_directories(kIniPath, error);
                }
                return false;
            }
            if (verb == "bench" && w.size() >= 2)
            {
                if (w[1] == "load")
                {
                    if (!MeasureLoad(state.loadResult))
                        return false;
                    state.loaded = true;
                    return true;
                }
                if (w[1] == "menu" && w.size() == 4)
                    return MeasureMenuEvents(Count(w[2]), w[3]), true;
                if (w[1] == "saveload" && w.size() == 3)
                    return MeasureSaveLoads(Count(w[2])), true;
                return false;
            }
            if (verb == "soak" && w.size() == 3)
            {
                Soak(Count(w[1]), Count(w[2]));
                return true;
            }
            if (verb == "report")
            {
                ReportState();
                return true;
            }
            if (verb == "screen")
            {
                Report("screen: %d x %d", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
                return true;
            }
            if (verb == "echo" && w.size() == 2)
            {
                const bool on = w[1] == "on";
                GameWorld::Instance().SetCallEcho(on);
                Host::Instance().echo = on;
                return true;
            }
            if (verb == "expect")
                return Expect(step, state);
            return false;
        }
    }

    std::string Unescape(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] != '\\' || i + 1 == text.size())
            {
                out += text[i];
                continue;
            }
            const char c = text[++i];
            switch (c)
            {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x':
                if (i + 2 < text.size())
                {
                    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                }
                break;
            default: out += c; break;
            }
        }
        return out;
    }

    bool ReadScenario(const std::string& path, std::vector<Step>& steps, std::string& error)
    {
        std::ifstream in(path);
        if (!in)
        {
            error = "cannot open " + path;
            return false;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line))
        {
            ++number;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::istringstream words(line);
            Step step{number, {}};
            std::string word;
            while (words >> word)
            {
                if (word.front() == '#' && step.words.empty())
                    break;
                step.words.push_back(word);
                if (step.words.size() == 2 && step.words[0] == "ini" && (word == "write" || word == "utf16"))
                {
                    std::string rest;
                    std::getline(words >> std::ws, rest);
                    step.words.push_back(rest);
                    break;
                }
            }
            if (!step.words.empty())
                steps.push_back(std::move(step));
        }
        return true;
    }

    int RunScenario(const std::vector<Step>& steps)
    {
        RunState state;
        for (const Step& step : steps)
        {
            std::string text;
            for (const auto& word : step.words)
                text += (text.empty() ? "" : " ") + word;
            Report("-- %s", text.c_str());
            if (!Run(step, state))
            {
                Report("scenario: line %d: cannot run \"%s\"", step.line, text.c_str());
                return 3;
            }
        }
        Report("== end of scenario");
        ReportState();
        const int failures = FailedExpectations();
        Report("== %d expectation(s) failed", failures);
        return failures == 0 ? 0 : 1;
    }
}

/*
 * Tells what the plugin will do with this machine's primary screen and the game's INI file. The
 * INI file is read first, because the answer for a wide screen depends on one of its values,
 * although the screen is printed first. Both descriptions work from the same IniReading, write
 * their details to the stream, add findings for the verdict and return short words that are joined
 * for the summary. The rules come from the plugin's own functions and tables, so a change there
 * carries over to the answers here.
 */
#include "PlayerSetup.h"
#include "IniPresence.h"
#include "ProductTexts.h"

#include "Files.h"
#include "aspect/ScreenAspectRatio.h"
#include "os/windows/WindowsHeaders.h"
#include "settings/PluginSettings.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace Tessaryn::check
{
    namespace
    {
        // The bits are copied into a float and not converted, so the value shown is exactly what
        // those 32 bits mean.
        std::string Ratio(std::uint32_t bits)
        {
            float value;
            std::memcpy(&value, &bits, sizeof value);
            char text[48];
            std::snprintf(text, sizeof text, "%.7g (float bits 0x%08X)", static_cast<double>(value), bits);
            return text;
        }

        // A default one means that no file is there. It also serves when the INI file is not
        // looked at.
        struct IniReading
        {
            bool present = false;
            std::string problem; // why it cannot be read; empty when it can
            std::string disableFOVChange;
            std::string anyWideScreen;
        };

        // The file the plugin reads from the game folder, read as the plugin
        // reads it: from the game's folder as the current one, with its
        // existence test, then the profile reader.
        IniReading ReadIni(const std::string& gameFolder)
        {
            IniReading reading;
            files::CurrentFolder inGame(gameFolder);
            if (!inGame.Entered())
            {
                // Whether the file is there is unknown, but present must be true: DescribeIni
                // tests it first and would otherwise report that there is none and drop the
                // problem.
                reading.present = true;
                reading.problem = "the game folder cannot be entered to read it";
                return reading;
            }
            const IniFileStatus file = PluginIniFileExists(kSettingsFilePath.c_str());
            const IniPresence presence = DescribeIniStatus(file);
            reading.present = presence.present;
            reading.problem = presence.problem;
            // The plugin's own status decides whether values are read, while the described one
            // above decides what the player is told.
            if (!file.present)
                return reading;
            const auto read = [&](const char* key, std::string& into) {
                std::string value(kIniValueBufferSize, '\0');
                const IniValueRead result = ReadSetting(key, value);
                // Only the first problem is kept, so a failure on the second key does not replace
                // an earlier one.
                if (result.Failed() && reading.problem.empty())
                    reading.problem = result.noMemory ? "there is no memory to read it" : CannotTellText(result.error);
                // The buffer was filled to its full size with zeros; cutting it to the length read
                // leaves just the value.
                value.resize(result.length);
                into = value;
            };
            read(kDisableFOVChangeKey, reading.disableFOVChange);
            read(kAnyWideScreenKey, reading.anyWideScreen);
            return reading;
        }

        // "2560x1080, 3440x1440, ...", from the plugin's own table.
        std::string SupportedResolutionsText()
        {
            std::string text;
            for (const SupportedResolution& row : kSupportedResolutions)
                text += (text.empty() ? "" : ", ") + std::to_string(row.width) + "x" + std::to_string(row.height);
            return text;
        }

        std::string Shown(const std::string& value)
        {
            return value.empty() ? "no value (missing or empty)" : "\"" + value + "\"";
        }

        // "the four", from the size of the plugin's own table.
        std::string TheTablesScreens()
        {
            constexpr const char* kWords[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight"};
            constexpr std::size_t kRows = kSupportedResolutions.size();
            // The words run from 0 to 8, so four rows give "the four", while nine would give "the
            // 9".
            if (kRows < std::size(kWords))
                return std::string("the ") + kWords[kRows];
            return "the " + std::to_string(kRows);
        }

        // Returns the words for the summary line.
        std::string DescribeScreen(int width, int height, const IniReading& ini, std::ostream& out, Findings& findings)
        {
            out << "\n== your screen: " << width << " x " << height
                << " (the primary monitor's desktop size; windowed play and other monitors change nothing)\n";
            const std::string screen = "screen " + std::to_string(width) + "x" + std::to_string(height);
            const ScreenClass kind = ClassifyScreen(width, height);
            // The INI file matters for the Wide case alone; the other kinds are settled by the
            // size.
            switch (kind.kind)
            {
            case ScreenKind::Unusable:
                out << "  the plugin gets no usable size and leaves the menus at 16:9\n";
                return screen + " unusable";
            case ScreenKind::InTable:
                out << "  one of " << TheTablesScreens() << " screens the plugin knows: the main and pause menus get "
                    << Ratio(kind.ratioBits) << "\n";
                return screen + " in the table";
            case ScreenKind::Wide: {
                // An INI file with a problem counts as switched off, in line with what DescribeIni
                // says of it.
                const bool on = WritesRatio(kind, ini.problem.empty() && IsSwitchOn(ini.anyWideScreen));
                out << "  not one of " << TheTablesScreens() << " the plugin knows (" << SupportedResolutionsText()
                    << "), but wider than 16:9 and at most 32:9: ";
                if (on)
                    out << "bAnyWideScreen=1 is set, so the menus get " << Ratio(kind.ratioBits) << "\n";
                else
                {
                    out << "the menus stay at 16:9; set bAnyWideScreen=1 in the INI file and they get "
                        << Ratio(kind.ratioBits) << "\n";
                    // Advice and not a warning: the menus staying at 16:9 is the set behaviour
                    // here, and one INI line changes it.
                    findings.Add(FindingKind::Advice, "on this " + std::to_string(width) + "x" + std::to_string(height)
                                                          + " screen the menus stay at 16:9: set " + kAnyWideScreenKey
                                                          + "=1 in " + SettingsFileName() + " for its own ratio");
                }
                return screen + (on ? " wide, bAnyWideScreen on" : " wide, bAnyWideScreen off");
            }
            // Both kinds leave the menus alone and share the text below, which differs only in
            // naming the side on which the screen falls out.
            case ScreenKind::SixteenByNineOrNarrower:
            case ScreenKind::WiderThanThirtyTwoByNine: break;
            }
            const bool narrow = kind.kind == ScreenKind::SixteenByNineOrNarrower;
            out << "  " << (narrow ? "16:9 or narrower" : "wider than 32:9")
                << ": the plugin leaves the menus at 16:9, whatever the INI file says\n";
            return screen + (narrow ? " 16:9 or narrower" : " wider than 32:9");
        }

        std::string DescribeIni(const std::string& path, const IniReading& ini, std::ostream& out, Findings& findings)
        {
            out << "\n== the INI file: " << path << "\n";
            // Absence is tested before a problem, and returns without a finding, since the plugin
            // has defaults for it.
            if (!ini.present)
            {
                out << "  none there: the field-of-view change is on, and screens outside " << TheTablesScreens()
                    << " stay at 16:9\n";
                return "no INI";
            }
            if (!ini.problem.empty())
            {
                out << "  " << ini.problem << "; the plugin then writes no camera setting and leaves screens outside "
                    << TheTablesScreens() << " at 16:9\n";
                // The values are not shown in this case, because after a failed read they may be
                // empty or incomplete.
                findings.Add(FindingKind::Warning,
                             SettingsFileName() + ": " + ini.problem + ", so the plugin writes no camera setting");
                return "INI unreadable";
            }
            out << "  there\n";
            // The value is shown in quotes beside its effect, so that a stray character which
            // keeps it from being exactly 1 can be seen.
            out << "  " << kDisableFOVChangeKey << ": " << Shown(ini.disableFOVChange)
                << ": the field-of-view change is "
                << (IsSwitchOn(ini.disableFOVChange)
                        ? "off (for what the plugin does from the next save-game load; the game keeps the values "
                          "already set until it restarts)"
                        : "on (only exactly 1 turns it off)")
                << "\n";
            out << "  " << kAnyWideScreenKey << ": " << Shown(ini.anyWideScreen) << ": screens outside "
                << TheTablesScreens() << " "
                << (IsSwitchOn(ini.anyWideScreen) ? "get their own ratio when wider than 16:9 and at most 32:9"
                                                  : "stay at 16:9 (only exactly 1 changes that)")
                << "\n";
            // A shorter form than Shown, for the one-line summary.
            const auto compact = [](const std::string& value) { return value.empty() ? "unset" : "\"" + value + "\""; };
            return std::string("INI ") + kDisableFOVChangeKey + " " + compact(ini.disableFOVChange) + ", "
                   + kAnyWideScreenKey + " " + compact(ini.anyWideScreen);
        }
    }

    std::string DescribePlayerSetup(const std::string& gameFolder, bool withIni, std::ostream& out, Findings& findings)
    {
        const IniReading ini = withIni ? ReadIni(gameFolder) : IniReading{};
        // Runs even without a game executable, as the screen does not depend on the game folder.
        // The default IniReading then counts as switched off.
        const std::string screen =
            DescribeScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), ini, out, findings);
        if (!withIni)
        {
            out << "\n== the INI file: not checked, since there is no game executable to go by\n";
            return screen;
        }
        // This path is only for display; ReadIni used the plugin's own path from inside the game
        // folder.
        const std::string path = files::Join(files::PluginFolderUnder(gameFolder), {SettingsFileName()});
        return screen + "; " + DescribeIni(path, ini, out, findings);
    }

    void WaitBeforeClosingOwnConsole(std::ostream& out)
    {
        // Two slots are enough to tell one process from more: the call returns the number attached
        // even when the list does not fit. A count of 1 means that the checker is alone on its
        // console; 0 means that the call failed, and then it does not wait either.
        DWORD processes[2];
        if (GetConsoleProcessList(processes, 2) != 1)
            return;
        out << "\nPress Enter to close this window.";
        // The prompt has no line end, so it is flushed to be visible before the wait begins.
        out.flush();
        std::string line;
        // Returns on Enter and also at the end of input, so a closed input does not hold the
        // checker up.
        std::getline(std::cin, line);
    }
}

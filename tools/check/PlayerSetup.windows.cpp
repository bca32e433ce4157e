#include "PlayerSetup.h"

#include "aspect/ScreenAspectRatio.h"
#include "settings/PluginSettings.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <iostream>

namespace Tessaryn::check
{
    namespace
    {
        std::string Ratio(std::uint32_t bits)
        {
            float value;
            std::memcpy(&value, &bits, sizeof value);
            char text[48];
            std::snprintf(text, sizeof text, "%.7g (float bits 0x%08X)", static_cast<double>(value), bits);
            return text;
        }

        struct IniReading
        {
            bool present = false;
            std::string problem; // why it cannot be read; empty when it can
            std::string disableFOVChange;
            std::string anyWideScreen;
        };

        // The file the plugin reads from the game folder, read the way the
        // plugin reads it: its existence test, then the profile reader.
        IniReading ReadIni(const std::string& directory)
        {
            IniReading reading;
            const std::string path = directory + kSettingsFileBaseName + kIniExtension;
            try
            {
                reading.present = PluginIniFileExists(path);
                if (!reading.present)
                    return reading;
                if (path.size() >= kIniPathBufferSize)
                {
                    reading.problem = "its path is too long for this check to read it from here";
                    return reading;
                }
                reading.disableFOVChange =
                    ReadPluginIniValue(kSettingsFileBaseName, kSettingsSection, kDisableFOVChangeKey, directory);
                reading.anyWideScreen =
                    ReadPluginIniValue(kSettingsFileBaseName, kSettingsSection, kAnyWideScreenKey, directory);
            }
            catch (const PluginIniStatusError& error)
            {
                reading.present = true;
                reading.problem =
                    "Windows cannot tell whether it is there (error " + std::to_string(error.code().value()) + ")";
            }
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

        void DescribeScreen(int width, int height, const IniReading& ini, std::ostream& out)
        {
            out << "your screen: " << width << " x " << height
                << " (the primary monitor's desktop size; windowed play and other monitors change nothing)\n";
            if (width <= 0 || height <= 0)
            {
                out << "  the plugin gets no usable size and leaves the menus at 16:9\n";
                return;
            }
            if (const SupportedResolution* row = FindSupportedResolution(width, height))
            {
                out << "  one of the four screens the plugin knows: the main and pause menus get "
                    << Ratio(row->ratioBits) << "\n";
                return;
            }
            if (IsWideScreen(width, height))
            {
                const bool on = ini.problem.empty() && IsSwitchOn(ini.anyWideScreen);
                out << "  not one of the four the plugin knows (" << SupportedResolutionsText()
                    << "), but wider than 16:9 and at most 32:9: ";
                if (on)
                    out << "bAnyWideScreen=1 is set, so the menus get " << Ratio(RatioBits(width, height)) << "\n";
                else
                    out << "the menus stay at 16:9; set bAnyWideScreen=1 in the INI file and they get "
                        << Ratio(RatioBits(width, height)) << "\n";
                return;
            }
            const bool narrow = !IsWiderThanSixteenByNine(width, height);
            out << "  " << (narrow ? "16:9 or narrower" : "wider than 32:9")
                << ": the plugin leaves the menus at 16:9, whatever the INI file says\n";
        }

        void DescribeIni(const std::string& directory, const IniReading& ini, std::ostream& out)
        {
            const std::string path = directory + kSettingsFileBaseName + kIniExtension;
            if (!ini.present)
            {
                out << "INI file: none at " << path
                    << ": the field-of-view change is on, and screens outside the "
                       "four stay at 16:9\n";
                return;
            }
            if (!ini.problem.empty())
            {
                out << "INI file: " << path << ": " << ini.problem
                    << "; the plugin then writes no camera setting and leaves screens outside the four at 16:9\n";
                return;
            }
            out << "INI file: " << path << "\n";
            out << "  " << kDisableFOVChangeKey << ": " << Shown(ini.disableFOVChange)
                << ": the field-of-view change is "
                << (IsSwitchOn(ini.disableFOVChange) ? "off" : "on (only exactly 1 turns it off)") << "\n";
            out << "  " << kAnyWideScreenKey << ": " << Shown(ini.anyWideScreen) << ": screens outside the four "
                << (IsSwitchOn(ini.anyWideScreen) ? "get their own ratio when wider than 16:9 and at most 32:9"
                                                  : "stay at 16:9 (only exactly 1 changes that)")
                << "\n";
        }
    }

    void DescribePlayerSetup(const std::string& gameFolder, std::ostream& out)
    {
        const std::string directory = gameFolder + "\\" + kPluginFolder;
        const IniReading ini = ReadIni(directory);
        DescribeScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), ini, out);
        DescribeIni(directory, ini, out);
    }

    void WaitBeforeClosingOwnConsole(std::ostream& out)
    {
        DWORD processes[2];
        if (GetConsoleProcessList(processes, 2) != 1)
            return;
        out << "\nPress Enter to close this window.";
        out.flush();
        std::string line;
        std::getline(std::cin, line);
    }
}

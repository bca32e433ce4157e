#include "GameExecutableCheck.h"

#include "PeFile.h"
#include "PluginInfo.h"
#include "aspect/AspectConstantSites.h"
#include "game/GameAddressTable.h"

#include <cstdio>
#include <cstring>

namespace Tessaryn::check
{
    namespace
    {
        std::string HexBytes(const std::uint8_t* bytes, std::size_t size)
        {
            std::string text;
            for (std::size_t i = 0; i < size; ++i)
            {
                char digits[4];
                std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", bytes[i]);
                text += digits;
            }
            return text;
        }

        std::string Offset(std::uintptr_t offset)
        {
            char text[24];
            std::snprintf(text, sizeof text, "+0x%07llX", static_cast<unsigned long long>(offset));
            return text;
        }

        std::string RuntimeText(std::uint32_t packed)
        {
            return std::to_string(packed >> 24) + "." + std::to_string((packed >> 16) & 0xFF) + "."
                 + std::to_string((packed >> 4) & 0xFFF);
        }

        const std::string kPlugin = std::string("Tessaryn ") + std::to_string(TESSARYN_VERSION_MAJOR) + "."
                                  + std::to_string(TESSARYN_VERSION_MINOR);
    }

    int CheckGameExecutable(const std::string& path, std::ostream& out, std::ostream& err)
    {
        const auto unusable = [&](const std::string& why) {
            err << "tessaryn-check: " << path << ": " << why << "\n";
            return kUnusable;
        };

        FileReader file;
        if (std::string why = file.Open(path); !why.empty())
            return unusable(why);
        PeHeaders headers;
        if (std::string why = ReadPeHeaders(file, headers); !why.empty())
            return unusable(why);

        struct Site
        {
            std::uintptr_t offset;
            std::uint8_t bytes[4];
        };
        Site sites[GameAddressTable::AspectConstantSites.size()];
        for (std::size_t i = 0; i < GameAddressTable::AspectConstantSites.size(); ++i)
        {
            sites[i].offset = GameAddressTable::AspectConstantSites[i];
            std::uint64_t fileOffset = 0;
            switch (MapRva(headers, file.Size(), static_cast<std::uint32_t>(sites[i].offset), 4, fileOffset))
            {
            case RvaPlace::InFile: break;
            case RvaPlace::NoSection:
                return unusable("site " + std::to_string(i) + " (" + Offset(sites[i].offset) + ") is in no section");
            case RvaPlace::UninitialisedTail:
                return unusable("site " + std::to_string(i) + " (" + Offset(sites[i].offset)
                                + ") is in a section's uninitialised tail");
            case RvaPlace::PastEndOfFile:
                return unusable("truncated: site " + std::to_string(i) + " (" + Offset(sites[i].offset)
                                + ") lies past the end of the file");
            }
            if (!file.Read(fileOffset, sites[i].bytes, 4))
                return unusable("cannot read site " + std::to_string(i));
        }

        out << kPlugin << " pre-flight check of " << path << "\n";
        if (auto version = ReadFileVersion(file, headers))
            out << "game file version: " << version->parts[0] << "." << version->parts[1] << "." << version->parts[2]
                << "." << version->parts[3];
        else
            out << "game file version: none in the file";
        out << "; this plugin is built for runtime " << RuntimeText(TESSARYN_GAME_RUNTIME) << "\n";

        std::string differing;
        for (std::size_t i = 0; i < GameAddressTable::AspectConstantSites.size(); ++i)
        {
            const bool match = std::memcmp(sites[i].bytes, kSixteenByNineBytes, 4) == 0;
            out << "site " << i << "  " << Offset(sites[i].offset) << "  " << HexBytes(sites[i].bytes, 4) << "  "
                << (match ? "16/9 as expected" : "differs from 16/9 (" + HexBytes(kSixteenByNineBytes, 4) + ")")
                << "\n";
            if (!match)
                differing += "0x" + std::to_string(i);
        }
        if (differing.empty())
        {
            out << "verdict: matches; " << kPlugin << " will install in this game\n";
            return kMatches;
        }
        out << "verdict: does not match (error code " << differing << "); " << kPlugin
            << " would stop the game at start: use the build made for this game version\n";
        return kDiffers;
    }
}

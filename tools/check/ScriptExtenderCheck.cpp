#include "ScriptExtenderCheck.h"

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
    }

    std::string HostDllName()
    {
        return "sfse_" + std::to_string(kGameRuntime.major) + "_" + std::to_string(kGameRuntime.minor) + "_"
               + std::to_string(kGameRuntime.build) + ".dll";
    }

    ScriptExtenderAnswer CheckScriptExtender(const std::string& game, std::ostream& out)
    {
        ScriptExtenderAnswer answer;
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
            const BinaryReading reading = ReadBinary(host);
            if (!reading.version)
            {
                out << "  " << HostDllName() << ": there, but its version cannot be read (" << reading.whyNoVersion
                    << "): install the script extender again\n";
                hostSummary = "host version unknown";
            }
            else if (OlderVersion(*reading.version, kOldestHost))
            {
                out << "  " << HostDllName() << ": version " << FileVersionText(*reading.version) << ", older than "
                    << FileVersionText(kOldestHost) << ", the oldest Tessaryn works with: update the script extender\n";
                hostSummary = "host " + FileVersionText(*reading.version) + " too old";
            }
            else
            {
                out << "  " << HostDllName() << ": there, version " << FileVersionText(*reading.version) << "\n";
                hostOk = true;
                hostSummary = "host " + FileVersionText(*reading.version);
            }
        }
        out << "  start the game through " << kLoader
            << " (or a mod manager that does so): Starfield.exe started on its own loads no plugin\n";
        answer.inPlace = hasLoader && hostOk;
        answer.summary = std::string("SFSE loader ") + (hasLoader ? "there" : "missing") + ", " + hostSummary;
        return answer;
    }
}

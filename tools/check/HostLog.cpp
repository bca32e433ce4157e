#include "HostLog.h"

#include "Caseless.h"
#include "ProductTexts.h"

#include "PluginInfo.h"
#include "game/GameRuntime.h"

#include <cctype>

namespace Tessaryn::check
{
    namespace
    {
        bool IsHexWord(std::string_view text)
        {
            if (text.size() != 8)
                return false;
            for (char c : text)
            {
                if (!std::isxdigit(static_cast<unsigned char>(c)))
                    return false;
            }
            return true;
        }

        // RESULT and N of "... (DDDDDDDD NAME PPPPPPPP) RESULT (handle N)",
        // from the part after "plugin FILE ".
        bool ParseAfterFile(std::string_view rest, HostLogLine& parsed)
        {
            constexpr std::string_view kHandle = " (handle ";
            if (rest.empty() || rest.front() != '(' || rest.back() != ')')
                return false;
            const std::size_t handleAt = rest.rfind(kHandle);
            if (handleAt == std::string_view::npos)
                return false;
            // The record ends at the first ") " that follows 8 hex digits.
            std::size_t recordEnd = std::string_view::npos;
            for (std::size_t at = rest.find(") "); at != std::string_view::npos && at < handleAt;
                 at = rest.find(") ", at + 1))
            {
                if (at >= 9 && IsHexWord(rest.substr(at - 8, 8)))
                {
                    recordEnd = at;
                    break;
                }
            }
            if (recordEnd == std::string_view::npos)
                return false;
            std::string_view result = rest.substr(recordEnd + 2, handleAt - recordEnd - 2);
            const std::string_view number =
                rest.substr(handleAt + kHandle.size(), rest.size() - 1 - handleAt - kHandle.size());
            std::uint64_t handle = 0;
            if (number.empty() || number.size() > 9)
                return false;
            for (char c : number)
            {
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    return false;
                handle = handle * 10 + static_cast<unsigned>(c - '0');
            }
            // A refusal ends in a number of the host's; the words are what count.
            const std::size_t space = result.find_last_of(' ');
            if (space != std::string_view::npos && space + 1 < result.size())
            {
                bool digits = true;
                for (char c : result.substr(space + 1))
                    digits = digits && std::isdigit(static_cast<unsigned char>(c));
                if (digits)
                    result = result.substr(0, space);
            }
            parsed.loaded = result == "loaded correctly";
            parsed.result = std::string(result);
            parsed.handle = static_cast<std::uint32_t>(handle);
            return true;
        }
    }

    HostLogLine FindPluginLine(std::string_view log, std::string_view file)
    {
        constexpr std::string_view kPlugin = "plugin ";
        HostLogLine last;
        std::size_t start = 0;
        while (start < log.size())
        {
            std::size_t end = log.find('\n', start);
            if (end == std::string_view::npos)
                end = log.size();
            std::string_view line = log.substr(start, end - start);
            start = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (line.substr(0, kPlugin.size()) != kPlugin || line.size() < kPlugin.size() + file.size() + 1)
                continue;
            if (!SameIgnoringCase(line.substr(kPlugin.size(), file.size()), file)
                || line[kPlugin.size() + file.size()] != ' ')
                continue;
            HostLogLine parsed;
            if (!ParseAfterFile(line.substr(kPlugin.size() + file.size() + 1), parsed))
                continue;
            parsed.found = true;
            parsed.line = std::string(line);
            last = parsed;
        }
        return last;
    }

    std::string ExplainHostResult(const HostLogLine& line)
    {
        const std::string runtime = RuntimeText();
        if (line.loaded)
            return "the script extender loaded Tessaryn (handle " + std::to_string(line.handle)
                   + "): it ran in that game session";
        struct Meaning
        {
            const char* words;
            std::string means;
        };
        const Meaning meanings[] = {
            {"disabled, incompatible with current version of the game",
             "the script extender refused Tessaryn because the game that ran is not runtime " + runtime
                 + ", the one this Tessaryn is for (a game update does this): install the Tessaryn build for your "
                   "game version once there is one, or remove " TESSARYN_DLL_FILE " until then"},
            {"disabled, requires newer script extender",
             std::string("the script extender is older than Tessaryn needs: update the script extender")},
            {"disabled, address library needs to be updated",
             std::string("the script extender took this " TESSARYN_DLL_FILE
                         " for a plugin that needs the address library, which Tessaryn never does: the file is not "
                         "this Tessaryn; install " TESSARYN_DLL_FILE " again from the release zip")},
            {"disabled, bad version data",
             std::string("the file is damaged or is not Tessaryn: install " TESSARYN_DLL_FILE
                         " again from the release zip")},
            {"disabled, no name specified",
             std::string("the file is damaged or is not Tessaryn: install " TESSARYN_DLL_FILE
                         " again from the release zip")},
            {"no version data",
             std::string("the file is not a script-extender plugin, or is damaged: install " TESSARYN_DLL_FILE
                         " again from the release zip")},
            {"reported as incompatible during load",
             std::string("Tessaryn found neither of the script extender's interfaces it registers with: update the "
                         "script extender")},
            {"disabled, fatal error occurred while loading plugin",
             std::string("Tessaryn failed while it was loading: please report it, with the summary line below")},
        };
        for (const Meaning& meaning : meanings)
        {
            if (line.result == meaning.words)
                return meaning.means;
        }
        return "the script extender did not load Tessaryn, in words this check does not know (\"" + line.result
               + "\"): please report it, with the summary line below";
    }
}

/*
 * Turns the text of the script extender's logs into facts a player can act on. ReadLoaderLog picks
 * out when the loader started, which path it reported, how it failed and whether it got as far as
 * launching; its failure text is what ExplainLoaderFailure expects, to turn into advice.
 * HostLogStartedUtc takes the start time from the other log, the host's, with the same line
 * splitter and time finder. The two functions for failures are tied by the loader's wording, so a
 * new entry in the list of failures also needs its own branch in the explanation, or it gets the
 * general advice at the end.
 */
#include "LoaderLog.h"

#include "Files.h"

#include <cctype>
#include <vector>

namespace Tessaryn::check
{
    namespace
    {
        // The lines are views into `text`, which must outlive them. Blank lines are dropped and a
        // last line without a newline is kept: "a\r\n\nb" gives "a" and "b".
        std::vector<std::string_view> LinesOf(std::string_view text)
        {
            std::vector<std::string_view> lines;
            while (!text.empty())
            {
                // Without a further newline find gives npos, which the minimum turns into the end
                // of the text.
                const std::size_t end = std::min(text.find('\n'), text.size());
                std::string_view line = text.substr(0, end);
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                if (!line.empty())
                    lines.push_back(line);
                // Skips the newline too. On a last line without one, end + 1 would pass the end of
                // the view, which remove_prefix does not allow.
                text.remove_prefix(std::min(end + 1, text.size()));
            }
            return lines;
        }

        bool StartsWith(std::string_view text, std::string_view start)
        {
            return text.substr(0, start.size()) == start;
        }

        // "YYYY-MM-DD HH:MM:SS" after the version's words of an initialize line.
        std::string TimeIn(std::string_view line)
        {
            // Written as a sum because size() - 19 would wrap round to a huge number on a shorter
            // line.
            for (std::size_t at = 0; at + 19 <= line.size(); ++at)
            {
                const std::string_view candidate = line.substr(at, 19);
                bool shaped = true;
                for (std::size_t i = 0; i < candidate.size() && shaped; ++i)
                {
                    const char c = candidate[i];
                    const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
                    // Dashes belong at 4 and 7, a space at 10, colons at 13 and 16, digits
                    // elsewhere. Only the shape is tested, so a month of 99 would pass. The cast
                    // is needed because isdigit is undefined for negative char values.
                    shaped = separator ? c == (i == 10 ? ' ' : (i < 10 ? '-' : ':'))
                                       : std::isdigit(static_cast<unsigned char>(c)) != 0;
                }
                if (shaped)
                    return std::string(candidate);
            }
            return {};
        }

        // The loader's failures, as it writes them, the start of each line.
        constexpr std::string_view kFailures[] = {
            "Couldn't find Starfield.exe",
            "You have the MS Store/Gamepass version of Starfield",
            "Couldn't find SFSE DLL",
            "Launching ",
            "Couldn't retrieve EXE version information",
            "Failed to identify EXE type",
            "exe open check error = ",
        };
    }

    LoaderLogStart ReadLoaderLog(std::string_view text)
    {
        LoaderLogStart start;
        const std::vector<std::string_view> lines = LinesOf(text);
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            const std::string_view line = lines[i];
            if (StartsWith(line, "SFSE loader: initialize"))
                start.startedUtc = TimeIn(line);
            else if (StartsWith(line, "procPath = "))
                start.procPath = std::string(line.substr(11));
            // The first failure found is the one kept; the loop still runs on for the time and the
            // path, where the last matching line wins.
            if (!start.failure.empty())
                continue;
            for (std::string_view failure : kFailures)
            {
                // "Launching PATH failed (N)." is a failure; "launching: ..." and "launching" are not.
                if (StartsWith(line, failure) && (failure != "Launching " || line.find(" failed (") != line.npos))
                {
                    // Takes everything from the failing line to the end of the log, joined by
                    // spaces. The failing line must come first, since ExplainLoaderFailure tells
                    // failures apart by how the text starts.
                    for (std::size_t j = i; j < lines.size(); ++j)
                        start.failure += (j == i ? "" : " ") + std::string(lines[j]);
                    break;
                }
            }
        }
        // Only the exact word as the last line that is not blank counts; anything logged after it
        // means the launch was not the end of the story.
        start.launched = !lines.empty() && lines.back() == "launching";
        return start;
    }

    std::string ExplainLoaderFailure(const std::string& failure, const std::string& game)
    {
        const std::string starfield = files::Join(game, {"Starfield.exe"});
        const std::string verify = "have Steam verify the game's files (Starfield > Properties > Installed Files > "
                                   "Verify integrity of game files)";
        if (StartsWith(failure, "Couldn't find Starfield.exe"))
            return "the loader that ran was not in the game folder, beside Starfield.exe: start the sfse_loader.exe "
                   "in "
                   + game + " (a shortcut to it works; a copy elsewhere does not)";
        if (StartsWith(failure, "You have the MS Store/Gamepass version"))
            return "the loader took the game for the Microsoft Store or Game Pass build, which the script extender "
                   "cannot run: use the Steam build of Starfield";
        if (StartsWith(failure, "Couldn't find SFSE DLL"))
            return "the loader found no script-extender DLL for the game build it found: install the script "
                   "extender for that game build into the game folder";
        // Must come before the general "Launching " case below, which would match this failure as
        // well.
        if (StartsWith(failure, "Launching ") && failure.find("(740)") != std::string::npos)
            return "Starfield.exe is set to run as administrator (its Properties > Compatibility), so the loader, "
                   "started as you, could not start it (Windows' error 740): untick \"Run this program as an "
                   "administrator\" for Starfield.exe, or start sfse_loader.exe as administrator too";
        if (StartsWith(failure, "Launching "))
        {
            // The last match is taken, as the path before it could hold the same words. The marker
            // is 9 characters long, so open + 9 is the first digit, and strtoul stops at the
            // bracket: "failed (5)." gives 5.
            const std::size_t open = failure.rfind(" failed (");
            const std::uint32_t code = open == std::string::npos
                                           ? 0
                                           : static_cast<std::uint32_t>(std::strtoul(&failure[open + 9], nullptr, 10));
            const std::string text = files::SystemErrorText(code);
            return "Windows did not start Starfield.exe for the loader (Windows' error " + std::to_string(code)
                   + (text.empty() ? std::string() : ": \"" + text + "\"") + "): " + verify
                   + ", and allow Starfield.exe in the antivirus";
        }
        // The prefix is 23 characters long; what follows is shown as the loader wrote it, without
        // being parsed.
        if (StartsWith(failure, "exe open check error = "))
            return "the loader could not open " + starfield + " (Windows' error " + failure.substr(23)
                   + ", in hex): an antivirus or the file's permissions hold it, or it is gone: " + verify;
        // Reached by the two failures about the version and the type of the executable, and by any
        // text not matched above, even an empty one.
        return "the loader could not read Starfield.exe's version: " + verify;
    }

    std::string HostLogStartedUtc(std::string_view text)
    {
        // Only the first line matters, so 512 bytes are split rather than a whole log. A text that
        // opens with anything else gives an empty time, not one found further down.
        const std::vector<std::string_view> lines = LinesOf(text.substr(0, std::min<std::size_t>(text.size(), 512)));
        if (lines.empty() || !StartsWith(lines.front(), "SFSE runtime: initialize"))
            return {};
        return TimeIn(lines.front());
    }
}

/*
 * Reads the script extender's log and turns what it says about plugins into facts and into advice
 * for a player. ReadHostLogStart tells how far the start got, FindPluginLine gets one file's
 * result and PluginLines gets all of them; each walks the text with ForEachLine. Result lines are
 * taken apart by ParseAfterFile, directly where the file name is known and through ParsePluginLine
 * where its end must be found first. ExplainHostResult words such a line for the player and leaves
 * failed loads to the Windows error number. Nothing is kept between calls.
 */
#include "HostLog.h"

#include "Caseless.h"
#include "Files.h"
#include "ProductTexts.h"

#include "PluginInfo.h"
#include "game/GameRuntime.h"

#include <algorithm>
#include <cctype>

namespace Tessaryn::check
{
    namespace
    {
        // Exactly 8 digits, in either case; shorter or longer text is refused.
        bool IsHexWord(std::string_view text)
        {
            if (text.size() != 8)
                return false;
            for (char c : text)
            {
                // The cast matters: isxdigit is undefined for negative values, which a plain char
                // can have for non-ASCII text.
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
            // Searched from the end, so that the same words inside a plugin's name are not taken
            // for the real handle.
            const std::size_t handleAt = rest.rfind(kHandle);
            if (handleAt == std::string_view::npos)
                return false;
            // The record ends at the first ") " that follows 8 hex digits.
            std::size_t recordEnd = std::string_view::npos;
            // A name may itself hold ") ". In "(00000001 My (new) Mod 01000000) ..." the one after
            // "new" is passed over, since the 8 characters before it are not all hex digits, and
            // the search goes on to the one after "01000000".
            for (std::size_t at = rest.find(") "); at != std::string_view::npos && at < handleAt;
                 at = rest.find(") ", at + 1))
            {
                // At least 9 characters must come before the bracket, the opening one and 8
                // digits, which also keeps at - 8 from wrapping around.
                if (at >= 9 && IsHexWord(rest.substr(at - 8, 8)))
                {
                    recordEnd = at;
                    break;
                }
            }
            if (recordEnd == std::string_view::npos)
                return false;
            std::string_view result = rest.substr(recordEnd + 2, handleAt - recordEnd - 2);
            // The text between " (handle " and the closing bracket, which the first test has shown
            // to be the last character.
            const std::string_view number =
                rest.substr(handleAt + kHandle.size(), rest.size() - 1 - handleAt - kHandle.size());
            std::uint64_t handle = 0;
            // Nine digits at most, so the largest value, 999999999, fits the 32-bit handle without
            // an overflow check.
            if (number.empty() || number.size() > 9)
                return false;
            for (char c : number)
            {
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    return false;
                handle = handle * 10 + static_cast<unsigned>(c - '0');
            }
            // A refusal ends in a 32-bit number of the host's, up to 10 digits; the words are what count.
            const std::size_t space = result.find_last_of(' ');
            // The limit of 11 is the blank and up to 10 digits. The number must come off, or the
            // words would not equal the host_words that ExplainHostResult compares them with.
            if (space != std::string_view::npos && space + 1 < result.size() && result.size() - space <= 11)
            {
                bool digits = true;
                // Held in 64 bits so that ten digits cannot overflow before the limit is tested.
                // Other characters spoil the sum, but then `digits` is false and it is not used.
                std::uint64_t code = 0;
                for (char c : result.substr(space + 1))
                {
                    digits = digits && std::isdigit(static_cast<unsigned char>(c));
                    code = code * 10 + static_cast<unsigned>(c - '0');
                }
                // A number above the 32-bit range is no such code and stays part of the words.
                if (digits && code <= 0xFFFFFFFFu)
                {
                    result = result.substr(0, space);
                    parsed.code = static_cast<std::uint32_t>(code);
                }
            }
            // "DDDDDDDD NAME PPPPPPPP", the name between the two numbers.
            const std::string_view record = rest.substr(1, recordEnd - 1);
            // 18 is the length of two 8-digit numbers and two blanks around an empty name.
            // "00000001 Abc 01000000" has 21 characters, so 3 are taken from position 9: "Abc".
            if (record.size() >= 18)
            {
                parsed.record = std::string(record.substr(9, record.size() - 18));
                // std::stoul cannot throw here, because the search for the record's end has
                // already shown these 8 characters to be hex digits.
                parsed.pluginVersion =
                    static_cast<std::uint32_t>(std::stoul(std::string(record.substr(record.size() - 8)), nullptr, 16));
            }
            // Compared after the trailing number was removed, and as a whole, so wording that only
            // begins like success does not count.
            parsed.loaded = result == host_words::kLoaded;
            parsed.result = std::string(result);
            parsed.handle = static_cast<std::uint32_t>(handle);
            return true;
        }
    }

    namespace
    {
        // Each line of the log, without its line end, until `visit` says stop.
        template <typename Visit>
        void ForEachLine(std::string_view log, Visit visit)
        {
            std::size_t start = 0;
            while (start < log.size())
            {
                // A last line without a line end is still visited, which matters for a log that
                // stops in the middle of a line. A line end at the very end adds no empty line.
                std::size_t end = log.find('\n', start);
                if (end == std::string_view::npos)
                    end = log.size();
                std::string_view line = log.substr(start, end - start);
                start = end + 1;
                // The text may have CR LF line ends; a CR left on would break the whole-line
                // comparisons of the callers.
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                visit(line);
            }
        }
    }

    namespace
    {
        // The size of the blocks the host writes its log in.
        constexpr std::size_t kHostLogBlock = 4096;

        // The line of a plugin, "plugin FILE (...) RESULT (handle N)": the
        // file's name ends where its record opens, " (" then 8 hex digits and
        // a blank.
        bool ParsePluginLine(std::string_view line, HostLogLine& parsed)
        {
            constexpr std::string_view kPlugin = "plugin ";
            if (line.substr(0, kPlugin.size()) != kPlugin)
                return false;
            // A file name can hold " (" too: in "plugin My (2).dll (00000001 ..." the first one is
            // not followed by 8 hex digits, so the next one is tried.
            for (std::size_t open = line.find(" (", kPlugin.size()); open != std::string_view::npos;
                 open = line.find(" (", open + 1))
            {
                // A fresh candidate for each try, copied out only on success, so a failed try
                // leaves no traces in the result.
                HostLogLine candidate;
                // The length test covers " (", 8 digits and a blank, and comes first so that the
                // index after it is within the line.
                if (line.size() < open + 11 || !IsHexWord(line.substr(open + 2, 8)) || line[open + 10] != ' '
                    || !ParseAfterFile(line.substr(open + 1), candidate))
                    continue;
                candidate.found = true;
                candidate.file = std::string(line.substr(kPlugin.size(), open - kPlugin.size()));
                candidate.line = std::string(line);
                parsed = candidate;
                return true;
            }
            return false;
        }
    }

    // Goes through the log once, keeping flags that later lines can overturn, and draws its
    // conclusions about the end of the log only after the last line.
    HostLogStart ReadHostLogStart(std::string_view log, std::string_view file)
    {
        constexpr std::string_view kChecking = "checking plugin ";
        constexpr std::string_view kLoading = "loading plugin \"";
        constexpr std::string_view kPreloading = "preloading plugin \"";
        HostLogStart start;
        start.empty = log.empty();
        // `refused` stays set once a refusal is seen, whereas `lastIsResult` follows the latest
        // line that is not blank.
        bool refused = false, lastIsResult = false;
        std::vector<std::string> checked, judged; // the files scanned, and those with a result
        ForEachLine(log, [&](std::string_view line) {
            constexpr std::string_view kDirectory = "plugin directory = ";
            HostLogLine result;
            const bool isResult = ParsePluginLine(line, result);
            if (!line.empty())
                lastIsResult = isResult;
            if (isResult)
            {
                // A file without version data is not loaded either, but is not counted as a
                // refusal, so on its own it cannot lead to `endsAtFailureBox`.
                refused = refused || (!result.loaded && result.result != host_words::kNoVersionData);
                // A result means that the load announced before it has come to an end.
                start.loadingOpen = false;
                judged.push_back(Lowercase(result.file));
            }
            else if (line == "init complete")
                start.initComplete = true;
            else if (line.substr(0, kDirectory.size()) == kDirectory)
                start.pluginDirectory = std::string(line.substr(kDirectory.size()));
            else if (line.substr(0, kChecking.size()) == kChecking)
            {
                // Names are kept in lower case because the checking line and the result line are
                // matched by plain equality below.
                checked.push_back(Lowercase(line.substr(kChecking.size())));
                start.checkedPlugin = start.checkedPlugin || SameIgnoringCase(line.substr(kChecking.size()), file);
            }
            else if (line == "preinit complete")
                start.loadingOpen = false;
            else if (line.substr(0, kLoading.size()) == kLoading || line.substr(0, kPreloading.size()) == kPreloading)
            {
                // The two prefixes differ in their first letter, so "p" is enough to tell which
                // matched and how much to cut off.
                start.lastLoadingPreload = line.front() == 'p';
                std::string_view name = line.substr(start.lastLoadingPreload ? kPreloading.size() : kLoading.size());
                // Without a closing quote the log ends inside the name. substr then takes all
                // there is, and `lastLoadingCut` warns that the name may be incomplete.
                const std::size_t quote = name.find('"');
                start.lastLoadingCut = quote == std::string_view::npos;
                start.lastLoading = std::string(name.substr(0, quote));
                // Stays true if no result or "preinit complete" follows, which shows that the log
                // stopped while this plugin was being loaded.
                start.loadingOpen = true;
            }
        });
        // The box comes once every plugin scanned has its result. A log cut
        // at a block's end stops inside a line, or before some results.
        const bool everyResult = std::all_of(checked.begin(), checked.end(), [&](const std::string& name) {
            // A name that was checked but has no result means that the log stops early. With no
            // checking lines at all the condition holds trivially.
            return std::find(judged.begin(), judged.end(), name) != judged.end();
        });
        // The host counts a block's characters before each line end becomes CR LF.
        std::size_t lineEnds = 0;
        // Each CR LF is counted once and taken off the size: a log of 4146 bytes with 50 line ends
        // counts as 4096, exactly one block.
        for (std::size_t at = log.find("\r\n"); at != std::string_view::npos; at = log.find("\r\n", at + 2))
            ++lineEnds;
        start.wholeBlocks = !log.empty() && (log.size() - lineEnds) % kHostLogBlock == 0;
        // All the signs are needed together: the start was not completed, something was refused,
        // the last words are a result, no result is missing, and the final line is whole. Dropping
        // one would let a log that was merely cut short pass for one that ends at the box.
        start.endsAtFailureBox =
            !start.initComplete && refused && lastIsResult && everyResult && !log.empty() && log.back() == '\n';
        return start;
    }

    // If the file has several results in the log, the last one stands. Knowing the name makes it
    // possible to step over it instead of searching for the record.
    HostLogLine FindPluginLine(std::string_view log, std::string_view file)
    {
        constexpr std::string_view kPlugin = "plugin ";
        HostLogLine last;
        ForEachLine(log, [&](std::string_view line) {
            // The extra 1 is for the blank after the name, which is indexed below. Requiring that
            // blank keeps "A.dll" from matching a line about "A.dll.bak".
            if (line.substr(0, kPlugin.size()) != kPlugin || line.size() < kPlugin.size() + file.size() + 1)
                return;
            if (!SameIgnoringCase(line.substr(kPlugin.size(), file.size()), file)
                || line[kPlugin.size() + file.size()] != ' ')
                return;
            HostLogLine parsed;
            if (!ParseAfterFile(line.substr(kPlugin.size() + file.size() + 1), parsed))
                return;
            parsed.found = true;
            parsed.line = std::string(line);
            parsed.file = std::string(line.substr(kPlugin.size(), file.size()));
            last = parsed;
        });
        return last;
    }

    // Keeps the log's order and its repeats; lines that do not parse in full are left out.
    std::vector<HostLogLine> PluginLines(std::string_view log)
    {
        std::vector<HostLogLine> lines;
        ForEachLine(log, [&](std::string_view line) {
            HostLogLine parsed;
            if (ParsePluginLine(line, parsed))
                lines.push_back(parsed);
        });
        return lines;
    }

    // Finds the same plugin installed under other file names. The record's name must match
    // exactly, while file names are compared without regard to case, as Windows treats them.
    std::vector<std::string> FilesWithRecord(std::string_view log, std::string_view record, std::string_view file)
    {
        std::vector<std::string> names;
        for (const HostLogLine& line : PluginLines(log))
        {
            if (line.record != record || SameIgnoringCase(line.file, file))
                continue;
            bool known = false;
            // Keeps a file that has several lines in the log from being listed twice, under its
            // first spelling.
            for (const std::string& seen : names)
                known = known || SameIgnoringCase(seen, line.file);
            if (!known)
                names.push_back(line.file);
        }
        return names;
    }

    // Both texts are clauses without a closing full stop, because ExplainLoadError sets them
    // around the error number and a colon. A new case should follow the same form.
    LoadErrorMeaning MeaningOfLoadError(std::uint32_t code)
    {
        const std::string reinstall = "install " TESSARYN_DLL_FILE " again from " TESSARYN_PLUGIN_ZIP;
        switch (code)
        {
        case 2:
        case 3:
            return {"Windows found no such file when the script extender loaded it",
                    "it was moved or taken away while the game started, often by an antivirus: " + reinstall};
        case 5:
            return {"Windows denied access to the file",
                    "an antivirus or the file's permissions hold it: allow " TESSARYN_DLL_FILE " in the antivirus, or "
                        + reinstall};
        case 126:
            return {"a DLL that the file needs is missing",
                    "Tessaryn needs only Windows' own, so the file is not this Tessaryn or is damaged: " + reinstall};
        case 193: return {"the file is not a valid 64-bit DLL", "a broken download or the wrong file: " + reinstall};
        case 216:
            return {"the file is built for another kind of processor",
                    "it is not this Tessaryn, which is for 64-bit Windows: " + reinstall};
        case 225:
            return {"the antivirus blocked the file", "restore " TESSARYN_DLL_FILE
                                                      " from the antivirus's quarantine and allow it there, or "
                                                          + reinstall + " and allow it"};
        case 577:
            return {"Windows could not verify the file's digital signature, and its code integrity refused the DLL",
                    "code integrity (Memory integrity under Core isolation, Smart App Control, or a policy of this "
                    "PC) loads only DLLs it can verify, and Tessaryn is not signed: allow " TESSARYN_DLL_FILE
                    " there, or set that protection to warn only"};
        case 1260:
            return {"a policy of this PC blocks the file",
                    "whoever manages the PC (or its software restriction policy) must allow " TESSARYN_DLL_FILE};
        case 4551:
            return {"Windows' application control (Smart App Control) blocked the DLL, which is not signed",
                    "Smart App Control blocks unsigned plugins; turning it off (Windows Security > App & browser "
                    "control) lets the game load them"};
        default: break;
        }
        // For other codes Windows' own message is quoted, and left out when there is none, so that
        // no empty quotation marks appear.
        const std::string text = files::SystemErrorText(code);
        return {"Windows could not load the file",
                (text.empty() ? std::string() : "Windows says \"" + text + "\": ") + reinstall};
    }

    std::string ExplainLoadError(std::uint32_t code)
    {
        const LoadErrorMeaning meaning = MeaningOfLoadError(code);
        return meaning.meaning + " (Windows' error " + std::to_string(code) + "): " + meaning.advice;
    }

    // Tries success first, then the failed load, then the table, and last a text that quotes
    // unknown words as they are, so a new wording of the host's still gets an answer.
    std::string ExplainHostResult(const HostLogLine& line)
    {
        const std::string runtime = RuntimeText();
        if (line.loaded)
            return "the script extender loaded Tessaryn (handle " + std::to_string(line.handle)
                   + "): it ran in that game session";
        struct Meaning
        {
            std::string_view words;
            std::string means;
        };
        const std::string reinstall = "install " TESSARYN_DLL_FILE " again from " TESSARYN_PLUGIN_ZIP;
        // Built on each call, since several texts contain the runtime or the reinstall advice put
        // together above.
        const Meaning meanings[] = {
            {host_words::kIncompatibleGame,
             "the script extender refused Tessaryn because the game that ran is not runtime " + runtime
                 + ", the one this Tessaryn is for (a game update does this): install the Tessaryn build for your "
                   "game version once there is one, or remove " TESSARYN_DLL_FILE " until then"},
            {host_words::kNewerHost, "the script extender is older than Tessaryn needs: update the script extender"},
            {host_words::kAddressLibrary,
             "the script extender took this " TESSARYN_DLL_FILE
             " for a plugin that needs the address library, which Tessaryn never does: the file is not this "
             "Tessaryn; "
                 + reinstall},
            {host_words::kBadVersionData, "the file is damaged or is not Tessaryn: " + reinstall},
            {host_words::kNoName, "the file is damaged or is not Tessaryn: " + reinstall},
            {host_words::kNoVersionData, "the file is not a script-extender plugin, or is damaged: " + reinstall},
            {host_words::kNotAPlugin, "the file is not a script-extender plugin, or is damaged: " + reinstall},
            {host_words::kIncompatibleAtLoad,
             "Tessaryn found neither of the script extender's interfaces it registers with: update the script "
             "extender"},
            {host_words::kFaultInLoad,
             "Tessaryn failed while it was loading, and the script extender caught the fault: that should never "
             "happen, so send the summary line below to Tessaryn's author"},
            {host_words::kFaultInCheck,
             "the script extender failed while it read the file's record: the file is damaged: " + reinstall},
            {host_words::kThirtyTwoBit,
             "the file is a 32-bit program, which the 64-bit game can never load: it is not this Tessaryn; "
                 + reinstall},
        };
        // Handled apart from the table because its explanation depends on the number that
        // ParseAfterFile split from the words.
        if (line.result == host_words::kNotLoadable)
            return ExplainLoadError(line.code);
        for (const Meaning& meaning : meanings)
        {
            // The words must match in full; a changed wording in the host falls through to the
            // last return.
            if (line.result == meaning.words)
                return meaning.means;
        }
        return "the script extender did not load Tessaryn, in words this check does not know (\"" + line.result
               + "\"): please report it, with the summary line below";
    }
}

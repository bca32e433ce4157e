// The expectations a scenario states; a failed one is reported at once and
// counts in the run's exit status. The last three are judged when the game
// ends, if the plugin or the host ends it.

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "game/GameWorld.h"
#include "host/Host.h"
#include "host/HostLog.h"
#include "report/Report.h"
#include "scenario/Scenario.h"
#include "scenario/Steps.h"
#include "watch/PluginImports.h"
#include "judge/PluginVerdicts.h"
#include "judge/Verdicts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sim
{
    namespace
    {
        // Reads eight hex digits as four bytes in the order written, as they lie in memory:
        // "0000803F" gives 00 00 80 3F, which is the float 1.0 on a little-endian machine. On
        // false, bytes may already be partly overwritten, so the caller must drop them.
        bool ParseHexBytes(const std::string& text, std::array<std::uint8_t, 4>& bytes)
        {
            if (text.size() != 8)
                return false;
            for (std::size_t i = 0; i < 4; ++i)
            {
                char* end = nullptr;
                const std::string pair = text.substr(2 * i, 2);
                bytes[i] = static_cast<std::uint8_t>(std::strtoul(pair.c_str(), &end, 16));
                // strtoul stops at the first character that is no hex digit, so for "1G" end
                // points at the G and the text is refused.
                if (*end != '\0')
                    return false;
            }
            return true;
        }

        void ExpectCount(const char* what, std::size_t actual, const std::string& wanted)
        {
            // The wanted count is compared as a number but printed as the scenario wrote it. A
            // mismatch is only reported, so the calling step still counts as one that ran.
            if (actual != Count(wanted))
                ExpectationFailed("%s is %zu, expected %s", what, actual, wanted.c_str());
        }

        // The one fatal report, judged when the plugin ends the process.
        bool ExpectBox(const std::string& wanted, bool caption, const RunState& state)
        {
            // Boxes are judged only for a game that has ended, for a box shown in a game that goes
            // on is no fatal report. Every path returns true, because the expectation could be
            // judged even where it failed.
            if (!state.processEnded)
            {
                ExpectationFailed("the process did not end: no fatal report");
                return true;
            }
            const auto& boxes = BoxesShown();
            // With no box there is nothing to compare and with two it is unclear which is meant,
            // so front() is reached only when there is exactly one.
            if (boxes.size() != 1)
            {
                ExpectationFailed("%zu message boxes before the end of the process, expected 1", boxes.size());
                return true;
            }
            const std::string& actual = caption ? boxes.front().caption : boxes.front().text;
            // The scenario writes control characters as escapes, so the wanted text is unescaped
            // before the comparison: a written \n matches a real line feed. Both texts are escaped
            // again for the message, which must stay on one line.
            if (actual != Unescape(wanted))
                ExpectationFailed("the box's %s is \"%s\", expected \"%s\"", caption ? "caption" : "text",
                                  Escape(actual).c_str(), Escape(Unescape(wanted)).c_str());
            return true;
        }

        bool ExpectLoad(const Words& w, RunState& state)
        {
            // The module check runs only when the outcome already matched "false": a plugin whose
            // load failed must also be gone from the process. GetModuleHandleA takes no reference,
            // so asking does not keep the DLL loaded.
            if (w[2] != state.loadOutcome)
                ExpectationFailed("the load came to %s, expected %s", state.loadOutcome, w[2].c_str());
            else if (w[2] == "false" && GetModuleHandleA(kPluginPath) != nullptr)
                ExpectationFailed("the load returned false, yet the plugin is still in the process");
            return true;
        }

        // "(handle own)" at the end stands for the handle the host gave
        // Tessaryn.dll, whatever other plugins took before it.
        std::string WithOwnHandle(const std::string& line)
        {
            constexpr std::string_view kOwn = "(handle own)";
            // The length is tested first because the subtraction is unsigned and would wrap for a
            // line shorter than the 12 characters of the placeholder. Text that ends otherwise is
            // returned unchanged.
            if (line.size() < kOwn.size() || line.compare(line.size() - kOwn.size(), kOwn.size(), kOwn) != 0)
                return line;
            // With handle 4, "loaded (handle own)" becomes "loaded (handle 4)". When the host does
            // not know the plugin, the handle is written as 0.
            const Host::Plugin* own = Host::Instance().Find(kPluginFile);
            return line.substr(0, line.size() - kOwn.size()) + "(handle "
                   + std::to_string(own != nullptr ? own->handle : 0) + ")";
        }

        // Each line of the log, with its line end.
        std::vector<std::string> LogLines(const std::string& log)
        {
            std::vector<std::string> lines;
            // "a\r\nb" gives "a\r\n" and then "b": a last line without an end is kept as it is,
            // and an empty log gives no lines. Each round moves at least one character on, so the
            // loop ends.
            for (std::size_t at = 0; at < log.size();)
            {
                std::size_t end = log.find("\r\n", at);
                end = end == std::string::npos ? log.size() : end + 2;
                lines.push_back(log.substr(at, end - at));
                at = end;
            }
            return lines;
        }

        bool HasWholeLine(const std::string& log, const std::string& line)
        {
            // rfind with position 0 looks at the log's start only, which covers the first line;
            // any later line must have a line end before it. In "ab\r\nb\r\n" the line "b" is
            // found as the second line, while "a" is not found, being only a part of the first.
            // Text not yet closed by a line end does not count.
            return log.rfind(line + "\r\n", 0) == 0 || log.find("\r\n" + line + "\r\n") != std::string::npos;
        }

        // The lines that begin most like `line`, three at most, in the log's
        // order: those that share at least half as much of its start as the
        // best one does; the log's last three when none shares any.
        std::string NearestLines(const std::vector<std::string>& lines, const std::string& line)
        {
            // The index is kept beside the score, so that the lines can be put back in the log's
            // order after sorting by likeness.
            std::vector<std::pair<std::size_t, std::size_t>> alike; // (letters alike, index)
            std::size_t best = 0;
            for (std::size_t i = 0; i < lines.size(); ++i)
            {
                std::size_t same = 0;
                // Counts equal characters from the start and stops at the first difference, so a
                // line that differs early scores low however alike the rest is.
                while (same < lines[i].size() && same < line.size() && lines[i][same] == line[same])
                    ++same;
                alike.emplace_back(same, i);
                best = std::max(best, same);
            }
            std::vector<std::size_t> chosen;
            if (best == 0)
            {
                // The size test keeps the unsigned subtraction from wrapping in a short log. Five
                // lines give the indexes 2, 3 and 4; two lines give both.
                for (std::size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i)
                    chosen.push_back(i);
            }
            else
            {
                // Best first, and the stable sort leaves equally alike lines in log order, so the
                // earlier ones win a place among the three.
                std::stable_sort(alike.begin(), alike.end(),
                                 [](const auto& a, const auto& b) { return a.first > b.first; });
                for (const auto& [same, index] : alike)
                {
                    // Doubling the score avoids the rounding of best / 2. With scores 10, 4, 6, 5
                    // and 7 the limit is 5, so four lines qualify and the best three, 10, 7 and 6,
                    // are taken.
                    if (chosen.size() < 3 && 2 * same >= best)
                        chosen.push_back(index);
                }
                // From likeness back to log order: in that example the indexes 0, 4, 2 become 0,
                // 2, 4.
                std::sort(chosen.begin(), chosen.end());
            }
            std::string quoted;
            for (const std::size_t index : chosen)
                quoted += (quoted.empty() ? "\"" : ", \"") + Escape(lines[index]) + "\"";
            // Nothing is quoted only when there were no lines at all, since any line leads to at
            // least one chosen index.
            return quoted.empty() ? std::string("none: the log is empty") : quoted;
        }

        bool ExpectLog(const Words& w, RunState&)
        {
            // Contents is the part already written to the disk, and it alone can satisfy the step.
            const std::string log = HostLog::Contents();
            const std::string line = WithOwnHandle(w[2]);
            // A whole line: at the log's start or after a line end, up to a line end.
            if (HasWholeLine(log, line))
                return true;
            const std::string buffered = HostLog::Buffered();
            // The buffer is searched joined to the log, not by itself, because a line may be split
            // between them: "plugin lo" on the disk and "aded\r\n" in the buffer make one whole
            // line only together.
            if (HasWholeLine(log + buffered, line))
            {
                ExpectationFailed("the host's log has \"%s\" only in its 4 KiB buffer, not yet on the disk (the host "
                                  "writes it out a block at a time, at init complete and at the game's end)",
                                  line.c_str());
                return true;
            }
            // The lines that hold the text, or the nearest ones when none does.
            std::string holding;
            const std::vector<std::string> lines = LogLines(log);
            // Reached when no whole line matched, so a hit here has more before or after the text,
            // such as a prefix the scenario left out. The pieces keep their line ends, which
            // Escape then shows between them.
            for (const std::string& each : lines)
            {
                if (each.find(line) != std::string::npos)
                    holding += each;
            }
            // Lines that contain the text explain the mismatch best; the guess by likeness is used
            // only when there are none.
            if (!holding.empty())
                ExpectationFailed("the host's log has no line \"%s\"; it holds \"%s\"", line.c_str(),
                                  Escape(holding).c_str());
            else
                ExpectationFailed("the host's log has no line \"%s\"; its nearest lines are %s", line.c_str(),
                                  NearestLines(lines, line).c_str());
            return true;
        }

        bool ExpectSites(const Words& w, RunState&)
        {
            std::array<std::uint8_t, 4> wanted{};
            // The words are tried before the hex form, and a word that is none of these returns
            // false without judging any site. For "ratio" the bytes come from JudgeScreen, so the
            // same scenario line holds on different screens.
            if (w[2] == "ratio")
                wanted = JudgeScreen().bytes;
            else if (w[2] == "16:9")
                wanted = kSixteenByNineBytes;
            else if (!ParseHexBytes(w[2], wanted))
                return false;
            // All sites are checked even after one fails, so that each wrong site gets its own
            // detail line under the step's one failure.
            for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
            {
                const auto bytes = GameImage::SiteBytes(i);
                if (bytes != wanted)
                    ExpectationFailed("site %zu holds %s, expected %s", i, Hex(bytes.data(), 4).c_str(),
                                      Hex(wanted.data(), 4).c_str());
            }
            return true;
        }

        bool ExpectProtection(const Words& w, RunState&)
        {
            for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
            {
                // The protection is compared by its name, so the scenario must spell it exactly as
                // ProtectionName does; a misspelt name fails at each site.
                const std::string name = ProtectionName(GameImage::SiteProtection(i));
                if (name != w[2])
                    ExpectationFailed("site %zu is %s, expected %s", i, name.c_str(), ShownName(w[2]).c_str());
            }
            return true;
        }

        bool ExpectSetting(const Words& w, RunState&)
        {
            const SettingEntry* entry = GameWorld::Instance().Find(w[2]);
            // An unknown setting returns false instead of failing the expectation: there is no
            // value to judge.
            if (entry == nullptr)
                return false;
            const float wanted = w[3] == "default" ? entry->defaultValue : std::stof(w[3]);
            // Compares the bits, not the numbers: 0.0 and -0.0 are equal to == but differ here.
            // The written value is first rounded to the nearest float by stof, so a decimal such
            // as 0.1 matches a setting that holds the float nearest to it.
            if (std::memcmp(&entry->object.value, &wanted, sizeof wanted) != 0)
                ExpectationFailed("%s is %g, expected %g", ShownName(w[2]).c_str(),
                                  static_cast<double>(entry->object.value), static_cast<double>(wanted));
            return true;
        }

        bool ExpectRegistrations(const Words& w, RunState&)
        {
            // Counts calls, unlike `expect sinks`, which counts what is held: when one sink is
            // registered twice and the source keeps it once, this is 2 and the sinks are 1.
            ExpectCount("registrations", GameWorld::Instance().Registrations(), w[2]);
            return true;
        }

        bool ExpectSinks(const Words& w, RunState&)
        {
            ExpectCount("sinks", GameWorld::Instance().Sinks().size(), w[2]);
            return true;
        }

        bool ExpectListeners(const Words& w, RunState&)
        {
            ExpectCount("listeners", Host::Instance().ListenerCount(), w[2]);
            return true;
        }

        bool ExpectOwnListeners(const Words& w, RunState&)
        {
            // Counts by the module the callback lies in, so other plugins in the folder do not
            // change the number, as they do that of `expect listeners`.
            ExpectCount("Tessaryn.dll's listeners", Host::Instance().ListenersIn(kPluginFile), w[2]);
            return true;
        }

        bool ExpectOwnMenuCallbacks(const Words& w, RunState&)
        {
            ExpectCount("Tessaryn.dll's menu callbacks", Host::Instance().MenuCallbacksIn(kPluginFile), w[2]);
            return true;
        }

        bool ExpectMenuCallbacks(const Words& w, RunState&)
        {
            // The total over all plugins; a scenario that runs beside others is better served by
            // `expect own-menu-callbacks`.
            ExpectCount("menu callbacks", Host::Instance().MenuCallbacks().size(), w[2]);
            return true;
        }

        bool ExpectHandlerCalls(const Words& w, RunState& state)
        {
            // "each-sink" becomes the number of sinks held now, as text, because ExpectCount takes
            // the wanted count as written: three sinks give "3". A sink added since the save-game
            // load is counted too, so the step belongs directly after `saveload`.
            const std::string wanted =
                w[2] == "each-sink" ? std::to_string(GameWorld::Instance().Sinks().size()) : w[2];
            ExpectCount("handler calls", state.lastHandlerCalls, wanted);
            return true;
        }

        bool ExpectPlugin(const Words& w, RunState&)
        {
            // w[2] is the plugin's file or record name and w[3] the outcome. The judging is left
            // to ExpectPluginOutcome, and the step itself always counts as run.
            ExpectPluginOutcome(w[2], w[3]);
            return true;
        }

        bool ExpectBoxCaption(const Words& w, RunState& state)
        {
            // The flag picks the caption, and ExpectBoxText passes false for the text; all other
            // rules are shared in ExpectBox.
            return ExpectBox(w[2], true, state);
        }

        bool ExpectBoxText(const Words& w, RunState& state)
        {
            return ExpectBox(w[2], false, state);
        }

        bool ExpectExit(const Words& w, RunState& state)
        {
            // The exit code means something only once the process has ended, so that is tested
            // first and reported as a failure of its own.
            if (!state.processEnded)
                ExpectationFailed("the process did not end");
            else if (state.exitCode != Count(w[2]))
                ExpectationFailed("exit code %u, expected %s", state.exitCode, w[2].c_str());
            return true;
        }

        // The last three entries end in true, which marks them as judged when the game ends;
        // without it they would run in their place in the scenario, before processEnded is set. In
        // all entries w[0] is "expect" and w[1] the subject, so the functions read their arguments
        // from w[2] on.
        const Verb kSteps[] = {
            {"expect load true|false|fault|refused|never-loaded|not-loadable|missing",
             "what Tessaryn.dll's load came to: SFSEPlugin_Load's result or fault, the host refusing the record, a "
             "record without SFSEPlugin_Load, LoadLibrary refusing it, or no plugin read",
             ExpectLoad},
            {"expect log TEXT",
             "the host's log `sfse.txt` has this whole line on the disk (one still in the host's 4 KiB buffer fails, "
             "saying so); `(handle own)` at its end stands for the handle the host gave Tessaryn.dll",
             ExpectLog},
            {"expect sites ratio|16:9|HEX8",
             "every site holds what the plugin writes on this screen with this INI file (16/9 where it writes "
             "nothing), 16/9, or the given bytes",
             ExpectSites},
            {"expect protection NAME", "every site's page has that protection (`read-only`, ...)", ExpectProtection},
            {"expect setting NAME VALUE|default", "the setting's value, to the bit", ExpectSetting},
            {"expect registrations N", "calls of the game's sink registration so far", ExpectRegistrations},
            {"expect sinks N", "sinks the event source holds (duplicates count only when kept)", ExpectSinks},
            {"expect listeners N", "listeners the host holds", ExpectListeners},
            {"expect menu-callbacks N", "menu callbacks the host holds", ExpectMenuCallbacks},
            {"expect own-listeners N", "listeners the host holds whose callback is Tessaryn.dll's", ExpectOwnListeners},
            {"expect own-menu-callbacks N", "menu callbacks the host holds that are Tessaryn.dll's",
             ExpectOwnMenuCallbacks},
            {"expect handler-calls N|each-sink",
             "handler calls in the last save-game load: N, or one for each sink the source holds", ExpectHandlerCalls},
            {"expect plugin NAME loaded|refused|failed|unfinished|not-reached",
             "the plugin of that file or record name came to that outcome, as the report's first screen words it "
             "(`failed`: in its preload or its load; `unfinished`: the game ended inside its load); that plugin is "
             "then judged by this alone, not as the player's game meets it: a failure tested on purpose",
             ExpectPlugin},
            {"expect box-caption TEXT", "judged when the game ends: the plugin's one message box had this caption",
             ExpectBoxCaption, true},
            {"expect box-text TEXT", "judged likewise: the box's text (C escapes)", ExpectBoxText, true},
            {"expect exit N", "judged likewise: the exit code the process ends with", ExpectExit, true},
        };
    }

    std::span<const Verb> ExpectationSteps()
    {
        // The array has static storage, so the caller may keep the span without copying the
        // entries.
        return kSteps;
    }
}

/*
 * Turns a run's record, its exit status and what the host knows into the final report in two
 * forms, lines of text and a JSON document. MakeFinalReport is the way through: PluginRecords
 * copies the host's facts into records, JudgePlugins passes over them, the exit status is settled,
 * and FirstScreen and Json then read the same records and status. Both go back to the host for the
 * pools, and Json for the uses as well, so the host's own record must still stand when the report
 * is made. The outcome words set in the records are compared as plain strings further on, so they
 * have to be spelled alike throughout.
 */
#include "judge/FinalReport.h"

#include "game/GameContract.h"
#include "host/Host.h"
#include "host/HostLog.h"
#include "host/HostText.h"
#include "host/RecordRefusal.h"
#include "judge/HostUse.h"
#include "judge/PluginVerdicts.h"
#include "report/Json.h"

#include <windows.h>

namespace sim
{
    namespace
    {
        // Read by both forms of the report: as a note beside the log's path in the text, and
        // inverted as hostLogKept in the JSON. It stays false, so the log counts as kept, until
        // SetRunFolderRemovedAtEnd says otherwise.
        bool g_runFolderRemovedAtEnd = false;

        // Maps the host's outcome to the word that OutcomeText and the tally in VerdictLine
        // compare with, so a word changed here has to change there too. The switch has no default:
        // a value added to the enum would leave the record's outcome as it was. The phase is set
        // for refused and failed plugins only.
        void SetOutcome(const Host::Plugin& plugin, PluginRecord& record)
        {
            switch (plugin.outcome)
            {
            // The three ways to end at the scan share one word. PluginRecords still tells them
            // apart: the first two get no name, and only Refused gets its reason from the record.
            case Host::Outcome::NotRead:
            case Host::Outcome::CannotLoad:
            case Host::Outcome::Refused:
                record.outcome = "refused";
                record.phase = "scan";
                return;
            // These share a word too; LoadResult in HostUse.cpp keeps them apart. The outcome
            // alone does not tell a preload from a load, so the plugin is asked for the phase.
            case Host::Outcome::Failed:
            case Host::Outcome::Faulted:
            case Host::Outcome::NotLoadable:
                record.outcome = "failed";
                record.phase = plugin.FailedInPreload() ? "preload" : "load";
                return;
            case Host::Outcome::Started: record.outcome = "loaded"; return;
            // The two tests form one condition, as || binds tighter than ?:. A plugin without a
            // load whose result is written gives "loaded"; one with a load still to come, or with
            // no result yet, gives "not reached".
            case Host::Outcome::NeverLoaded:
                // Accepted, but its load never came: it has none, or the
                // game ended before the loads.
                record.outcome = plugin.hasLoad || plugin.result.empty() ? "not reached" : "loaded";
                return;
            }
        }

        std::string Plural(std::size_t count, const char* one, const char* many)
        {
            return std::to_string(count) + " " + (count == 1 ? one : many);
        }

        // A failing plugin on the verdict line: its file and its first reason.
        std::string FailingPlugins(const std::vector<PluginRecord>& plugins)
        {
            // Stays empty when no other plugin failed, but VerdictLine asks for it only when the
            // count is not 0.
            std::string named;
            for (const PluginRecord& plugin : plugins)
            {
                // The same test as in FailingPluginCount, so the names listed agree with the
                // number printed before them.
                if (SameText(plugin.file.c_str(), kPluginFile) || plugin.verdict != "failed")
                    continue;
                // Needs at least one entry in failures for each plugin with a failed verdict,
                // since front() of an empty vector is undefined. With three failures the text is
                // "a.dll (first reason, and 2 more below)"; FirstScreen prints them all further
                // down.
                named += (named.empty() ? "" : ", ") + plugin.file + " (" + Escape(plugin.failures.front())
                         + (plugin.failures.size() > 1
                                ? ", and " + std::to_string(plugin.failures.size() - 1) + " more below"
                                : "")
                         + ")";
            }
            return named;
        }

        // Leaves out kPluginFile. Both VerdictLine and the JSON's verdict word rest on this count.
        std::size_t FailingPluginCount(const std::vector<PluginRecord>& plugins)
        {
            std::size_t count = 0;
            // The condition is a bool and adds 1 or 0 for each plugin.
            for (const PluginRecord& plugin : plugins)
                count += !SameText(plugin.file.c_str(), kPluginFile) && plugin.verdict == "failed";
            return count;
        }

        // Builds the line in three parts: the main reason, the failing plugins if that reason did
        // not name them, and a tally of refused and failed plugins. The order of the tests is
        // their precedence: failed expectations, hang, crash, step not run, failing plugins, and
        // only then the bare exit status. Json chooses its verdict word in the same order, but has
        // no test for stepNotRun.
        std::string VerdictLine(const RunRecord& run, int exitStatus, const std::vector<PluginRecord>& plugins)
        {
            std::string line;
            const std::size_t failing = FailingPluginCount(plugins);
            // With no failing plugin this reads "0 plugins failed", which is never shown: both
            // uses stand behind failing != 0.
            const std::string failingText =
                failing == 1 ? std::string("a plugin failed") : std::to_string(failing) + " plugins failed";
            // True once the main reason has listed the failing plugins, so that they are not
            // listed a second time below.
            bool named = false;
            if (!run.failedExpectations.empty())
                line = std::to_string(run.failedExpectations.size()) + " expectation(s) failed";
            else if (run.hung)
                line = "the game hung (exit status " + std::to_string(exitStatus) + ")";
            else if (!run.crash.empty())
                line = "the game crashed (exit status " + std::to_string(exitStatus) + ")";
            else if (run.stepNotRun)
                line = "a step the simulator cannot run (exit status " + std::to_string(exitStatus) + ")";
            else if (failing != 0)
            {
                // Two failing plugins give "2 plugins failed (exit status N): a.dll (reason),
                // b.dll (reason)", where N is the status MakeFinalReport has already settled.
                line = failingText + " (exit status " + std::to_string(exitStatus) + "): " + FailingPlugins(plugins);
                named = true;
            }
            else if (exitStatus == 0)
                line = "passed";
            else
                line = "the run ended with exit status " + std::to_string(exitStatus);
            // A graver reason does not hide the plugins: a hang with one failing plugin reads "the
            // game hung (exit status N); a plugin failed: a.dll (reason)".
            if (failing != 0 && !named)
                line += "; " + failingText + ": " + FailingPlugins(plugins);
            // This tally goes by outcome, not by verdict, and takes in kPluginFile. It can
            // therefore differ from the number of failing plugins earlier in the line, as when a
            // plugin loaded but was judged failed.
            std::size_t refused = 0, failed = 0;
            for (const PluginRecord& plugin : plugins)
            {
                refused += plugin.outcome == "refused";
                failed += plugin.outcome == "failed";
            }
            if (refused + failed != 0)
            {
                // Five plugins with 1 refused and 2 failed add "; of 5 plugins, 1 refused by the
                // host and 2 failed". The total counts every record, loaded ones included.
                line += "; of " + Plural(plugins.size(), "plugin", "plugins") + ", ";
                if (refused != 0)
                    line += std::to_string(refused) + " refused by the host";
                if (refused != 0 && failed != 0)
                    line += " and ";
                if (failed != 0)
                    line += std::to_string(failed) + " failed";
            }
            return line;
        }

        // A failed expectation as the first screen heads it: the step's
        // file, line and words, or the rule of the run's end it broke.
        std::string FailureHead(const FailedExpectation& failure)
        {
            // Without a step, the first detail serves as the heading. FirstScreen relies on this
            // when it chooses where its list of details starts.
            if (failure.step.empty())
                return failure.details.empty() ? std::string() : failure.details.front();
            return failure.file + ": line " + std::to_string(failure.line) + ": `" + failure.step + "`";
        }

        // Puts the verdict and its causes first, then the plugins, the pools, the boxes, the soak,
        // the screen, the log's path and the plain lines. A section's heading starts with "==" and
        // the lines under it are indented, one step deeper for details. Expects judged records and
        // the settled exit status.
        std::vector<std::string> FirstScreen(const RunRecord& run, int exitStatus,
                                             const std::vector<PluginRecord>& plugins)
        {
            std::vector<std::string> out{"== verdict: " + VerdictLine(run, exitStatus, plugins)};
            for (const FailedExpectation& failure : run.failedExpectations)
            {
                out.push_back("   " + FailureHead(failure));
                // With no step, FailureHead has already printed details[0], so the list starts at
                // 1; otherwise it starts at 0. An empty list of details prints nothing either way.
                for (std::size_t i = failure.step.empty() ? 1 : 0; i < failure.details.size(); ++i)
                    out.push_back("      " + failure.details[i]);
            }
            for (const std::string& line : run.crash)
                out.push_back("   " + line);
            for (const PluginRecord& plugin : plugins)
            {
                if (SameText(plugin.file.c_str(), kPluginFile))
                    continue;
                // Every reason gets its own line here, while the verdict line quotes only the
                // first and counts the others.
                for (const std::string& failure : plugin.failures)
                    out.push_back("   " + plugin.file + " failed: " + Escape(failure));
            }
            for (const BoxRecord& box : run.boxes)
            {
                // Shows only the first box that belongs to kPluginFile, caption and text on lines
                // of their own; the break leaves any later one to the full list of boxes.
                if (box.owner != kPluginFile)
                    continue;
                out.push_back("   the plugin's fatal box: caption \"" + Escape(box.caption) + "\"");
                out.push_back("   its text: \"" + Escape(box.text) + "\"");
                break;
            }
            if (run.gameEnd.ended)
                out.push_back("   the game ended there: " + run.gameEnd.how + " with exit code "
                              + std::to_string(run.gameEnd.exitCode));

            out.push_back("== the plugins, in the host's order");
            if (plugins.empty())
                out.push_back("   (the game never started: no plugin was scanned)");
            for (const PluginRecord& plugin : plugins)
            {
                std::string head = "   " + plugin.file;
                // Gives a head such as: a.dll ("Name", handle 3). A handle of 0 is left out, and a
                // plugin without a name shows no handle at all; the JSON carries both fields in
                // each case.
                if (!plugin.name.empty())
                    head += " (\"" + Escape(plugin.name) + "\""
                            + (plugin.handle != 0 ? ", handle " + std::to_string(plugin.handle) : "") + ")";
                out.push_back(head + ": " + OutcomeText(plugin));
                // The log's line helps to explain a plugin that did not load and would be noise
                // for one that did. The JSON has it for both.
                if (!plugin.hostLine.empty() && plugin.outcome != "loaded")
                    out.push_back("      the host's log: " + Escape(plugin.hostLine));
                if (!plugin.why.empty())
                    out.push_back("      why: " + Escape(plugin.why));
                // What it registered and received, then what the host refused it.
                for (const std::string& use : plugin.uses)
                    out.push_back("      " + Escape(use));
                for (const std::string& name : plugin.senderNames)
                    out.push_back("      got " + Escape(name));
                for (const std::string& call : plugin.refusedCalls)
                    out.push_back("      refused: " + Escape(call));
                for (const std::string& hazard : plugin.hazards)
                    out.push_back("      hazard: " + hazard);
            }
            // Asked of the host as the report is made, and asked again in Json, so the two forms
            // agree as long as nothing takes from the pools in between. ownHooksTook matters for
            // reading the figures: the host's hooks take their share after the loads, so a game
            // that ended earlier shows more room left.
            const Host::PoolRoom pools = Host::Instance().PoolsLeft();
            out.push_back("== the trampoline pools: " + std::to_string(pools.branchLeft) + " bytes of the branch pool "
                          + "and " + std::to_string(pools.localLeft) + " of the local pool left, "
                          + (pools.ownHooksTook ? "after the host's own hooks took theirs"
                                                : "before the host's own hooks took theirs (after the loads)"));
            if (run.boxes.empty())
                out.push_back("== message boxes: none");
            else
                out.push_back("== message boxes, in the order shown");
            for (std::size_t i = 0; i < run.boxes.size(); ++i)
            {
                const BoxRecord& box = run.boxes[i];
                out.push_back("   " + std::to_string(i + 1) + ". " + box.owner + ": \"" + Escape(box.caption) + "\": \""
                              + Escape(box.text) + "\", answered " + box.answer);
            }
            // The heading appears only when there are soak lines; the JSON writes the key even
            // when the list is empty.
            if (!run.soak.empty())
            {
                out.push_back("== the soak");
                for (const std::string& line : run.soak)
                    out.push_back("   " + line);
            }
            // The metrics follow this process's DPI awareness: on a scaled desktop, a process that
            // is not DPI aware gets the scaled size rather than the monitor's real pixels.
            out.push_back("== the screen: " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x"
                          + std::to_string(GetSystemMetrics(SM_CYSCREEN))
                          + ", the primary monitor's desktop, as the plugin sees it");
            out.push_back("== the host's log: " + HostLog::Path()
                          + (g_runFolderRemovedAtEnd
                                 ? " (removed with the run's folder at the run's end: --keep DIR keeps it)"
                                 : ""));
            out.push_back("== what happened");
            for (const std::string& line : run.whatHappened)
                out.push_back("   " + line);
            if (run.whatHappened.empty())
                out.push_back("   (nothing: the game ended before the loads' end)");
            if (run.pluginOutputLines != 0)
                out.push_back("== the plugins' own output: " + Plural(run.pluginOutputLines, "line", "lines")
                              + ", in the details where they wrote it");
            return out;
        }

        // What the plugin registered and received, as data: the same as its
        // plain lines.
        void UseJson(JsonWriter& json, const std::string& file)
        {
            // Serves a plugin that has no entry in the host's uses, so that its JSON object has
            // the same keys as any other's and a reader need not test for them.
            static const Host::PluginUse kNone;
            const auto found = Host::Instance().Uses().find(file);
            const Host::PluginUse& use = found != Host::Instance().Uses().end() ? found->second : kNone;
            // Makes the host's size_t counts signed 64-bit numbers in one place, before they go to
            // the writer.
            const auto count = [](std::size_t n) { return static_cast<std::int64_t>(n); };
            // The object opened here stays open past the listeners, the callbacks, the tasks and
            // the pools, and closes just before "received". Each Begin has to be matched by its
            // End in this order, or later keys land at the wrong depth.
            json.Key("registered").BeginObject().Key("listeners").BeginArray();
            for (const Host::PluginUse::Listening& listener : use.listeners)
            {
                json.BeginObject().Key("sender");
                // Null says that the listener hears every sender, which keeps it distinct from one
                // registered under a name, even an empty one.
                if (listener.everyone)
                    json.Null();
                else
                    json.String(listener.sender);
                json.Key("handle").Number(listener.handle).EndObject();
            }
            json.EndArray();
            json.Key("menuCallbacks").Number(count(use.menuCallbacks));
            json.Key("scaleformCallbacks").Number(count(use.scaleformCallbacks));
            // gameEndedIn holds taskRunning as the host has it, whether or not the game ended in a
            // task. UsesOf compares the same value with "one-shot" and "permanent" and mentions it
            // only when told how the game ended.
            json.Key("tasks")
                .BeginObject()
                .Key("oneShot")
                .Number(count(use.oneShotTasks))
                .Key("oneShotRuns")
                .Number(count(use.oneShotRuns))
                .Key("permanent")
                .Number(count(use.permanentTasks))
                .Key("permanentRuns")
                .Number(count(use.permanentRuns))
                .Key("gameEndedIn")
                .String(use.taskRunning)
                .EndObject();
            // What this plugin took, in bytes and blocks. The key of the same name at the top of
            // the document holds what is left for all.
            json.Key("pools")
                .BeginObject()
                .Key("branchBytes")
                .Number(count(use.branchBytes))
                .Key("branchBlocks")
                .Number(count(use.branchBlocks))
                .Key("localBytes")
                .Number(count(use.localBytes))
                .Key("localBlocks")
                .Number(count(use.localBlocks))
                .EndObject();
            json.EndObject();
            json.Key("received").BeginObject().Key("messages").BeginArray();
            // One entry for each record, in the host's order and not grouped; the grouping by
            // sender is done only for the plain lines, in UsesOf.
            for (const Host::PluginUse::Received& message : use.received)
                json.BeginObject()
                    .Key("sender")
                    .String(message.sender)
                    .Key("type")
                    .Number(message.type)
                    .Key("count")
                    .Number(count(message.count))
                    .EndObject();
            json.EndArray();
            json.Key("menuEvents").Number(count(use.menuEvents));
            json.Key("scaleformManagers").Number(count(use.scaleformManagers));
            json.EndObject();
        }

        // Writes the whole document into one JsonWriter. Lists are written even when empty and a
        // missing game end as null, so the top-level keys are the same for every run.
        std::string Json(const RunRecord& run, int exitStatus, const std::vector<PluginRecord>& plugins)
        {
            JsonWriter json;
            json.BeginObject();
            // The first match wins, and "failed" stands at two places: failed expectations outrank
            // a hang and a crash, failing plugins do not. A crash with a failing plugin is
            // therefore "crashed" here, while verdictLine names the plugin as well. "ended" is
            // left for a nonzero status that none of the tests explains.
            const std::string verdict = !run.failedExpectations.empty()    ? "failed"
                                        : run.hung                         ? "hung"
                                        : !run.crash.empty()               ? "crashed"
                                        : FailingPluginCount(plugins) != 0 ? "failed"
                                        : exitStatus == 0                  ? "passed"
                                                                           : "ended";
            json.Key("verdict").String(verdict);
            json.Key("verdictLine").String(VerdictLine(run, exitStatus, plugins));
            json.Key("exitStatus").Number(exitStatus);
            json.Key("failedExpectations").BeginArray();
            for (const FailedExpectation& failure : run.failedExpectations)
                json.BeginObject()
                    .Key("file")
                    .String(failure.file)
                    .Key("line")
                    .Number(failure.line)
                    .Key("step")
                    .String(failure.step)
                    .Key("details")
                    .Strings(failure.details)
                    .EndObject();
            json.EndArray();
            json.Key("crash").Strings(run.crash);
            // The key is written before the choice, so that either the object or the null becomes
            // its value.
            json.Key("gameEnd");
            if (run.gameEnd.ended)
                json.BeginObject()
                    .Key("how")
                    .String(run.gameEnd.how)
                    .Key("exitCode")
                    .Number(run.gameEnd.exitCode)
                    .EndObject();
            else
                json.Null();
            json.Key("plugins").BeginArray();
            for (const PluginRecord& plugin : plugins)
            {
                json.BeginObject();
                json.Key("file").String(plugin.file);
                json.Key("name").String(plugin.name);
                json.Key("handle").Number(plugin.handle);
                json.Key("outcome").String(plugin.outcome);
                json.Key("phase").String(plugin.phase);
                json.Key("hostWords").String(plugin.hostWords);
                json.Key("hostLine").String(plugin.hostLine);
                json.Key("why").String(plugin.why);
                json.Key("refusedCalls").Strings(plugin.refusedCalls);
                json.Key("senderNames").Strings(plugin.senderNames);
                json.Key("uses").Strings(plugin.uses);
                // Adds the keys "registered" and "received" to this plugin's object, which must
                // still be open. They hold as data what "uses" above says in words.
                UseJson(json, plugin.file);
                json.Key("hazards").Strings(plugin.hazards);
                json.Key("verdict").String(plugin.verdict);
                json.Key("failures").Strings(plugin.failures);
                json.EndObject();
            }
            json.EndArray();
            const Host::PoolRoom pools = Host::Instance().PoolsLeft();
            json.Key("pools")
                .BeginObject()
                .Key("branchLeft")
                .Number(static_cast<std::int64_t>(pools.branchLeft))
                .Key("localLeft")
                .Number(static_cast<std::int64_t>(pools.localLeft))
                .Key("ownHooksTook")
                .Bool(pools.ownHooksTook)
                .EndObject();
            json.Key("boxes").BeginArray();
            for (const BoxRecord& box : run.boxes)
                json.BeginObject()
                    .Key("owner")
                    .String(box.owner)
                    .Key("caption")
                    .String(box.caption)
                    .Key("text")
                    .String(box.text)
                    .Key("answer")
                    .String(box.answer)
                    .EndObject();
            json.EndArray();
            json.Key("screen")
                .BeginObject()
                .Key("width")
                .Number(GetSystemMetrics(SM_CXSCREEN))
                .Key("height")
                .Number(GetSystemMetrics(SM_CYSCREEN))
                .EndObject();
            json.Key("hostLog").String(HostLog::Path());
            json.Key("hostLogKept").Bool(!g_runFolderRemovedAtEnd);
            json.Key("whatHappened").Strings(run.whatHappened);
            json.Key("soak").Strings(run.soak);
            json.Key("pluginOutputLines").Number(static_cast<std::int64_t>(run.pluginOutputLines));
            json.EndObject();
            return json.Text() + "\n";
        }
    }

    std::string OutcomeText(const PluginRecord& record)
    {
        if (record.outcome == "refused")
            return "refused at the scan: " + record.hostWords;
        if (record.outcome == "failed")
            return "failed in its " + record.phase + ": " + record.hostWords;
        // PluginRecords sets this word over the one SetOutcome chose. The host's words are not
        // used, only the phase the game ended in.
        if (record.outcome == "unfinished")
            return "the game ended inside its " + record.phase;
        if (record.outcome == "not reached")
            return "not loaded: the game ended before the host reached it";
        // Reached by "loaded" and by any word not tested above; what the line says is then the
        // host's result unchanged.
        return record.hostWords;
    }

    // Call it before MakeFinalReport: the flag is read while the two forms are built, and a later
    // call does not alter a report already made.
    void SetRunFolderRemovedAtEnd(bool removed)
    {
        g_runFolderRemovedAtEnd = removed;
    }

    // Copies facts and judges nothing: verdict and failures are left for JudgePlugins. For the
    // ending, a hang outranks a crash and a crash a plain end; the empty string means none of
    // them, and UsesOf then adds no note about the task the game ended in.
    std::vector<PluginRecord> PluginRecords(const RunRecord& run)
    {
        // How the game ended, for a task it ended in.
        const std::string gameEnd = run.hung             ? "hung"
                                    : !run.crash.empty() ? "crashed"
                                    : run.gameEnd.ended  ? "ended"
                                                         : "";
        std::vector<PluginRecord> records;
        const Host& host = Host::Instance();
        for (const Host::Plugin& plugin : host.Plugins())
        {
            PluginRecord record;
            record.file = plugin.file;
            // The record is not consulted for NotRead and CannotLoad, so their name stays empty
            // and the text shows the file alone.
            if (plugin.outcome != Host::Outcome::NotRead && plugin.outcome != Host::Outcome::CannotLoad)
                record.name = RecordText(plugin.record, RecordField::kName);
            record.handle = plugin.handle;
            record.hostWords = plugin.result;
            record.hostLine = plugin.logLine;
            record.why = plugin.whyNotLoadable;
            // For a refusal the reason is drawn from the plugin's record and the host's result,
            // and replaces whyNotLoadable.
            if (plugin.outcome == Host::Outcome::Refused)
                record.why = RefusalInNumbers(plugin.record, plugin.result);
            // Must come before the test below, which overwrites outcome and phase for the plugin
            // the game ended in. In the other order "unfinished" would be lost, and the plugin
            // would show as not reached, for one.
            SetOutcome(plugin, record);
            // The game ended inside this plugin's preload or load.
            if (SameText(host.LoadingNow().c_str(), plugin.file.c_str()))
            {
                record.outcome = "unfinished";
                record.phase = host.LoadingPhase();
            }
            // The uses are keyed by file name. A plugin without an entry keeps empty lists here,
            // and UsesOf makes the same test for itself.
            const auto found = host.Uses().find(plugin.file);
            if (found != host.Uses().end())
            {
                record.refusedCalls = found->second.refused;
                record.senderNames = found->second.senderNames;
                record.hazards = found->second.hazards;
            }
            record.uses = UsesOf(plugin.file, plugin.handle, gameEnd);
            records.push_back(std::move(record));
        }
        return records;
    }

    // The order is fixed: records, judgement, exit status, then the two forms, since both print
    // the status. The status returned may differ from the one passed in: a game that ended with 0
    // but had one failing plugin comes back with kPluginFailedStatus.
    FinalReport MakeFinalReport(const RunRecord& run, int exitStatus)
    {
        std::vector<PluginRecord> plugins = PluginRecords(run);
        // Works on the records in place. The test below and both forms read the verdicts, so
        // nothing that uses them can move above this call.
        JudgePlugins(plugins, run);
        // A failing plugin fails the run, whatever code the game ended with;
        // failed expectations, a crash, a hang and a step not run keep theirs.
        if (AnyOtherPluginFailed(plugins) && run.failedExpectations.empty() && !run.hung && run.crash.empty()
            && !run.stepNotRun)
            exitStatus = kPluginFailedStatus;
        return {FirstScreen(run, exitStatus, plugins), Json(run, exitStatus, plugins), exitStatus};
    }
}

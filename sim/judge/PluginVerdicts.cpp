/*
 * Sets what became of each plugin against what the scenario said of it. ExpectPluginOutcome checks
 * one plugin where the step stands and keeps the stated state in g_stated; JudgePlugins later
 * reads that map to choose the rule for each plugin and writes failures and verdict into its
 * record. AnyOtherPluginFailed reads only those verdicts, so it has an answer only after
 * JudgePlugins has run on the same list.
 */
#include "judge/PluginVerdicts.h"

#include "game/GameContract.h"
#include "host/HostText.h"
#include "judge/FinalReport.h"
#include "report/Report.h"

#include <map>

namespace sim
{
    namespace
    {
        // The outcome the scenario stated of a plugin, by its file as the host found it.
        std::map<std::string, std::string> g_stated;

        // Both the step's own check and the later verdict compare in this spelling, so the two
        // cannot disagree over "not reached".
        std::string StateOf(const PluginRecord& plugin)
        {
            return plugin.outcome == "not reached" ? "not-reached" : plugin.outcome;
        }

        bool IsTessaryn(const PluginRecord& plugin)
        {
            return SameText(plugin.file.c_str(), kPluginFile);
        }

        // Why the player's game does not take the plugin as it is: its
        // outcome, in the host's words (a crash or hang inside its load is
        // told as that alone).
        void OutcomeFailures(const PluginRecord& plugin, bool crashedHere, std::vector<std::string>& failures)
        {
            // An unfinished load that ended in a crash is left out because JudgePlugins adds the
            // crash line, which names the phase; otherwise one event would give two failures.
            if (plugin.outcome == "refused" || plugin.outcome == "failed"
                || (plugin.outcome == "unfinished" && !crashedHere))
                failures.push_back(OutcomeText(plugin));
        }
    }

    void ExpectPluginOutcome(const std::string& name, const std::string& state)
    {
        const std::vector<PluginRecord> plugins = PluginRecords(RunRecord{});
        const PluginRecord* found = nullptr;
        for (const PluginRecord& plugin : plugins)
        {
            if (SameText(plugin.file.c_str(), name.c_str()))
                found = &plugin;
        }
        for (const PluginRecord& plugin : plugins)
        {
            // A record name counts only when no file matched, and the first such plugin wins.
            // Plugins with an empty record name are passed over.
            if (found == nullptr && !plugin.name.empty() && SameText(plugin.name.c_str(), name.c_str()))
                found = &plugin;
        }
        if (found == nullptr)
        {
            std::string files;
            for (const PluginRecord& plugin : plugins)
                files += (files.empty() ? "" : ", ") + plugin.file;
            ExpectationFailed("no plugin %s in the plugin folder: %s", ShownName(name).c_str(),
                              plugins.empty() ? "the game has not scanned it yet (`load` comes first)"
                                              : ("it holds " + files).c_str());
            return;
        }
        // Kept under the record's own file, not the name as typed, because JudgePlugins looks it
        // up by exact file. It is stored before the check, so a mismatch also counts there, and a
        // later statement on the same plugin replaces this one.
        g_stated[found->file] = state;
        if (StateOf(*found) != state)
            ExpectationFailed("%s came to %s (%s), expected %s", found->file.c_str(), StateOf(*found).c_str(),
                              OutcomeText(*found).c_str(), state.c_str());
    }

    void JudgePlugins(std::vector<PluginRecord>& plugins, const RunRecord& run)
    {
        for (PluginRecord& plugin : plugins)
        {
            // Judging the same list again starts afresh instead of doubling the reasons.
            plugin.failures.clear();
            const bool crashedHere = !run.crashedIn.empty() && SameText(run.crashedIn.c_str(), plugin.file.c_str());
            const std::string crash =
                std::string(run.hung ? "the game hung" : "the game crashed")
                + (plugin.outcome == "unfinished" ? " inside its " + plugin.phase : " in its code");
            if (IsTessaryn(plugin))
            {
                if (crashedHere)
                    plugin.failures.push_back(crash);
                // This verdict hangs on the failed expectations of the whole run; refused calls,
                // hazards and g_stated play no part in it.
                plugin.verdict = plugin.failures.empty() && run.failedExpectations.empty() ? "passed" : "failed";
                continue;
            }
            // A crash or a hang is never an outcome a scenario states.
            const auto stated = g_stated.find(plugin.file);
            const bool judgedAsMet = stated == g_stated.end();
            if (judgedAsMet)
                OutcomeFailures(plugin, crashedHere, plugin.failures);
            else if (StateOf(plugin) != stated->second)
                plugin.failures.push_back(OutcomeText(plugin) + ", where the scenario expects " + stated->second);
            if (crashedHere)
                plugin.failures.push_back(crash);
            // A stated outcome also waives refused calls and hazards. A crash, added above, counts
            // either way.
            if (judgedAsMet)
            {
                for (const std::string& call : plugin.refusedCalls)
                    plugin.failures.push_back("the host refused " + call);
                for (const std::string& hazard : plugin.hazards)
                    plugin.failures.push_back("hazard: " + hazard);
            }
            plugin.verdict = plugin.failures.empty() ? "passed" : "failed";
        }
    }

    bool AnyOtherPluginFailed(const std::vector<PluginRecord>& plugins)
    {
        for (const PluginRecord& plugin : plugins)
        {
            if (!IsTessaryn(plugin) && plugin.verdict == "failed")
                return true;
        }
        return false;
    }
}

/*
 * Reads what the host recorded of each plugin's doings, and the boxes shown, for two ends. The two
 * Judge functions turn a broken rule into a failed expectation. UsesOf puts a plugin's doings into
 * plain lines, which SummarizeOtherPlugins joins into one line per plugin and FinalReport.cpp
 * keeps as a list in each plugin's record. The functions keep no state between calls, so what they
 * say depends on how far the run has come when they are called.
 */
#include "judge/HostUse.h"

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "host/Host.h"
#include "host/HostText.h"
#include "report/Report.h"
#include "watch/PluginImports.h"

namespace sim
{
    namespace
    {
        // The separator goes in front of a part once the text holds something, so there is none at
        // the start or the end, and no parts give an empty string.
        std::string Joined(const std::vector<std::string>& parts, const char* between)
        {
            std::string text;
            for (const std::string& part : parts)
                text += (text.empty() ? "" : between) + part;
            return text;
        }

        // "a", "b" and "c".
        std::string Listed(const std::vector<std::string>& parts)
        {
            std::string text;
            // The first part is tested before the last: in a list of one it is both, and must not
            // get " and ". The parts bring their own quotes.
            for (std::size_t i = 0; i < parts.size(); ++i)
                text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
            return text;
        }

        // ONE for 1, else the count and MANY.
        std::string Counted(std::size_t count, const char* one, const char* many)
        {
            // An empty ONE asks for the number even at 1, which would give "1 times"; the callers
            // that pass "" do so only for counts above 1.
            return count == 1 && *one != '\0' ? std::string(one) : std::to_string(count) + " " + many;
        }

        // Speaks of the load alone, so the caller has to rule out a failed preload first. The
        // outcomes that end at the scan fall to the default.
        std::string LoadResult(const Host::Plugin& plugin)
        {
            switch (plugin.outcome)
            {
            case Host::Outcome::NeverLoaded: return plugin.hasLoad ? "not reached" : "none";
            case Host::Outcome::Started: return "true";
            case Host::Outcome::Failed: return "false";
            case Host::Outcome::Faulted: return "fault";
            case Host::Outcome::NotLoadable: return "not loadable";
            default: return "not loaded";
            }
        }
    }

    void JudgeTessarynHostUse()
    {
        const auto& uses = Host::Instance().Uses();
        const auto found = uses.find(kPluginFile);
        // Without an entry the host has nothing on record for the plugin, so there is nothing to
        // hold against it.
        if (found == uses.end())
            return;
        const Host::PluginUse& use = found->second;
        if (!use.dispatches.empty())
            ExpectationFailed("Tessaryn.dll dispatched a message of its own");
        // Blocks of both pools are added up: one from the branch pool and two from the local one
        // are reported as 3.
        if (use.branchBlocks + use.localBlocks != 0)
            ExpectationFailed("Tessaryn.dll took %zu block(s) from the trampoline pools, which it has no use for",
                              use.branchBlocks + use.localBlocks);
        if (use.oneShotTasks + use.permanentTasks != 0)
            ExpectationFailed("Tessaryn.dll queued %zu task(s), which it has no use for",
                              use.oneShotTasks + use.permanentTasks);
    }

    void SummarizeOtherPlugins()
    {
        const Host& host = Host::Instance();
        for (const Host::Plugin& plugin : host.Plugins())
        {
            // These plugins ended at the scan and have no preload or load to sum up.
            if (SameText(plugin.file.c_str(), kPluginFile) || plugin.outcome == Host::Outcome::NotRead
                || plugin.outcome == Host::Outcome::CannotLoad || plugin.outcome == Host::Outcome::Refused)
                continue;
            // A failed preload has to be asked about first: the outcome is then a failure too, and
            // LoadResult would word it as if the load had run. A full line reads "a.dll: preload
            // none, load true; registered: a menu callback".
            std::string line = plugin.file + ": preload "
                               + (plugin.preloadResult.empty() ? std::string("none") : plugin.preloadResult) + ", load "
                               + (plugin.FailedInPreload() ? std::string("not tried") : LoadResult(plugin));
            // The empty last argument leaves out the note on how the game ended.
            for (const std::string& use : UsesOf(plugin.file, plugin.handle, std::string()))
                line += "; " + use;
            Report("summary: %s", line.c_str());
        }
    }

    // Gathers each group in a list of its own and adds a line only when that list holds something,
    // so a plugin that did nothing gives no lines. The order is fixed: registered, tasks, pools,
    // one line for each dispatch, received.
    std::vector<std::string> UsesOf(const std::string& file, std::uint32_t handle, const std::string& gameEnd)
    {
        std::vector<std::string> uses;
        const auto found = Host::Instance().Uses().find(file);
        if (found == Host::Instance().Uses().end())
            return uses;
        const Host::PluginUse& use = found->second;
        std::vector<std::string> registered;
        std::vector<std::string> listeners;
        // The handle is named only when it is not the plugin's own, as in: "Sender" (under handle
        // 4).
        for (const Host::PluginUse::Listening& listener : use.listeners)
            listeners.push_back((listener.everyone ? std::string("every plugin") : "\"" + listener.sender + "\"")
                                + (listener.handle != handle ? " (under handle " + std::to_string(listener.handle) + ")"
                                                             : std::string()));
        if (!listeners.empty())
            registered.push_back((listeners.size() == 1 ? "a listener for " : "listeners for ") + Listed(listeners));
        if (use.menuCallbacks != 0)
            registered.push_back(Counted(use.menuCallbacks, "a menu callback", "menu callbacks"));
        if (use.scaleformCallbacks != 0)
            registered.push_back(Counted(use.scaleformCallbacks, "a scaleform callback", "scaleform callbacks"));
        if (!registered.empty())
            uses.push_back("registered: " + Joined(registered, ", "));
        std::vector<std::string> tasks;
        // The kind is both printed and compared with taskRunning, so it must be spelled as the
        // host stores it. Three one-shot tasks with two runs, in a game that crashed in one, give
        // "3 one-shot, 2 runs (the game crashed in the last)".
        const auto tasksOf = [&](const char* kind, std::size_t added, std::size_t runs) {
            if (added == 0)
                return;
            tasks.push_back(std::to_string(added) + " " + kind + ", " + Counted(runs, "1 run", "runs")
                            + (use.taskRunning == kind && !gameEnd.empty() ? " (the game " + gameEnd + " in the last)"
                                                                           : std::string()));
        };
        tasksOf("one-shot", use.oneShotTasks, use.oneShotRuns);
        tasksOf("permanent", use.permanentTasks, use.permanentRuns);
        if (!tasks.empty())
            uses.push_back("tasks: " + Joined(tasks, "; "));
        std::vector<std::string> pools;
        if (use.branchBlocks != 0)
            pools.push_back("branch " + std::to_string(use.branchBytes) + " bytes in "
                            + Counted(use.branchBlocks, "1 block", "blocks"));
        if (use.localBlocks != 0)
            pools.push_back("local " + std::to_string(use.localBytes) + " bytes in "
                            + Counted(use.localBlocks, "1 block", "blocks"));
        if (!pools.empty())
            uses.push_back("pools: " + Joined(pools, ", "));
        for (const std::string& dispatch : use.dispatches)
            uses.push_back("dispatched " + dispatch);
        std::vector<std::string> received;
        // Adds up the counts of all senders, only to choose between "message" and "messages": a
        // single type received twice is already plural.
        std::size_t messages = 0;
        std::vector<std::string> bySender;
        for (std::size_t i = 0; i < use.received.size(); ++i)
        {
            // Grouped by sender, in the order each sender first came.
            const std::string& sender = use.received[i].sender;
            // A sender is written out at its first entry and skipped at later ones. Entries X 1, Y
            // 4, X 2 give: messages 1, 2 from "X", 4 from "Y".
            bool seen = false;
            for (std::size_t j = 0; j < i; ++j)
                seen = seen || use.received[j].sender == sender;
            if (seen)
                continue;
            std::vector<std::string> types;
            for (const Host::PluginUse::Received& message : use.received)
            {
                if (message.sender != sender)
                    continue;
                messages += message.count;
                types.push_back(std::to_string(message.type)
                                + (message.count > 1 ? " (" + Counted(message.count, "", "times") + ")" : ""));
            }
            bySender.push_back(Joined(types, ", ") + " from \"" + sender + "\"");
        }
        if (!bySender.empty())
            received.push_back((messages == 1 ? "message " : "messages ") + Joined(bySender, ", "));
        if (use.menuEvents != 0)
            received.push_back(Counted(use.menuEvents, "a menu event", "menu events"));
        // One manager is named without a number; three read "the scaleform manager 3 times".
        if (use.scaleformManagers != 0)
            received.push_back("the scaleform manager"
                               + (use.scaleformManagers > 1 ? " " + Counted(use.scaleformManagers, "", "times") : ""));
        if (!received.empty())
            uses.push_back("received: " + Joined(received, "; "));
        return uses;
    }

    void JudgeFatalBox()
    {
        const auto& boxes = BoxesShown();
        if (boxes.empty())
            return;
        // Only the first box counts: what is judged is the state recorded before it, and later
        // boxes are not looked at.
        const BoxShown& box = boxes.front();
        std::string changed;
        for (std::size_t i = 0; i < box.sitesBefore.size(); ++i)
        {
            // Compares by index, so sitesBefore has to list the sites in the order GameImage
            // numbers them. The numbers reported count from 0, as in "0, 3".
            if (box.sitesBefore[i] != GameImage::LaidOutBytes(i))
                changed += (changed.empty() ? "" : ", ") + std::to_string(i);
        }
        // Tested apart from the bytes, because a page's protection can change while every site
        // still holds what it held.
        if (box.protectionChangesBefore != 0)
            ExpectationFailed("the plugin changed page protection %zu time(s) before its fatal box",
                              box.protectionChangesBefore);
        if (!changed.empty())
            ExpectationFailed("the plugin wrote site(s) %s before its fatal box", changed.c_str());
    }
}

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
        if (found == uses.end())
            return;
        const Host::PluginUse& use = found->second;
        if (!use.dispatches.empty())
            ExpectationFailed("Tessaryn.dll dispatched a message of its own");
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
            if (SameText(plugin.file.c_str(), kPluginFile) || plugin.outcome == Host::Outcome::NotRead
                || plugin.outcome == Host::Outcome::CannotLoad || plugin.outcome == Host::Outcome::Refused)
                continue;
            std::string line = plugin.file + ": preload "
                               + (plugin.preloadResult.empty() ? std::string("none") : plugin.preloadResult) + ", load "
                               + (plugin.FailedInPreload() ? std::string("not tried") : LoadResult(plugin));
            for (const std::string& use : UsesOf(plugin.file))
                line += "; " + use;
            Report("summary: %s", line.c_str());
        }
    }

    std::vector<std::string> UsesOf(const std::string& file)
    {
        std::vector<std::string> uses;
        const auto found = Host::Instance().Uses().find(file);
        if (found == Host::Instance().Uses().end())
            return uses;
        const Host::PluginUse& use = found->second;
        if (use.branchBlocks + use.localBlocks != 0)
            uses.push_back("branch pool " + std::to_string(use.branchBytes) + " bytes in "
                           + std::to_string(use.branchBlocks) + " block(s), local pool "
                           + std::to_string(use.localBytes) + " bytes in " + std::to_string(use.localBlocks)
                           + " block(s)");
        if (use.oneShotTasks + use.permanentTasks != 0)
            uses.push_back("tasks queued: " + std::to_string(use.oneShotTasks) + " one-shot, "
                           + std::to_string(use.permanentTasks) + " permanent, " + std::to_string(use.taskRuns)
                           + " run(s)");
        for (const std::string& dispatch : use.dispatches)
            uses.push_back("dispatched " + dispatch);
        return uses;
    }

    void JudgeFatalBox()
    {
        const auto& boxes = BoxesShown();
        if (boxes.empty())
            return;
        const BoxShown& box = boxes.front();
        std::string changed;
        for (std::size_t i = 0; i < box.sitesBefore.size(); ++i)
        {
            if (box.sitesBefore[i] != GameImage::LaidOutBytes(i))
                changed += (changed.empty() ? "" : ", ") + std::to_string(i);
        }
        if (box.protectionChangesBefore != 0)
            ExpectationFailed("the plugin changed page protection %zu time(s) before its fatal box",
                              box.protectionChangesBefore);
        if (!changed.empty())
            ExpectationFailed("the plugin wrote site(s) %s before its fatal box", changed.c_str());
    }
}

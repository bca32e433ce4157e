#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim
{
    // Tessaryn.dll sends no message of its own and uses neither the
    // trampoline nor the task interface: the host's record of what each
    // plugin's image did says whether it kept to that (failed expectations
    // when not).
    void JudgeTessarynHostUse();

    // One `summary:` line per other plugin for the report's first screen: its
    // preload and load results, what it took from each pool, the tasks it
    // queued and how many ran, the messages it dispatched with each result
    // and who got them.
    void SummarizeOtherPlugins();

    // What a plugin did, a plain line each: what it registered (listeners
    // and their senders, menu and scaleform callbacks), its tasks and their
    // runs, what it took from the pools, the messages it dispatched with each
    // result, and what it received. `handle` is its own (a listener under
    // another is named with it); `gameEnd` ("crashed", "hung", "ended") is how
    // the game ended, when it ended inside one of the plugin's tasks.
    std::vector<std::string> UsesOf(const std::string& file, std::uint32_t handle, const std::string& gameEnd);

    // The fatal box is the plugin's word that it will not touch the game: by
    // the time it shows, not one protection changed and every site holds
    // what the game had (failed expectations when not).
    void JudgeFatalBox();
}

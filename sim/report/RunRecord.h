#pragma once

// What a run came to, kept as data while it runs: the report's first screen
// and its JSON document are both made from it, never from the report's text.

#include <cstddef>
#include <string>
#include <vector>

namespace sim
{
    // A message box, in the order the game showed them.
    struct BoxRecord
    {
        std::string owner; // "the host", or the file of the plugin that showed it
        std::string caption;
        std::string text;
        std::string answer; // "Yes", "No", "OK", ... or "not answered" when the game ended inside it
    };

    // One plugin of the plugin folder, as the host saw it and as it behaved.
    struct PluginRecord
    {
        std::string file;
        std::string name;                      // its record name, empty without a record
        unsigned handle = 0;                   // given at the scan, 0 when refused
        std::string outcome;                   // "loaded", "refused", "failed", "not loaded", "not reached"
        std::string phase;                     // where it was refused or failed: "scan", "preload", "load"; else empty
        std::string hostWords;                 // the host's words for it: "loaded correctly", "disabled, ..."
        std::string hostLine;                  // the host's log line for it, when it wrote one
        std::string why;                       // why Windows would not load it, when it would not
        std::vector<std::string> refusedCalls; // "RegisterListener(handle 4, sender null): handle 4 past ..."
        std::vector<std::string> senderNames;  // each message that came with another sender's name
        std::vector<std::string> uses;         // pools, tasks, dispatches
        std::vector<std::string> hazards;
        // "passed" or "failed": for Tessaryn.dll by the scenario's expectations
        // and a crash in its code, for any other plugin as the player's game meets it.
        std::string verdict;
        std::vector<std::string> failures; // why it failed, each in the host's words where the host has them
    };

    struct GameEndRecord
    {
        bool ended = false; // before the scenario's end
        std::string how;
        unsigned exitCode = 0;
    };

    // One failed expectation: a step of the scenario, however many of its
    // parts failed (each a detail), or one rule the run's end judges.
    struct FailedExpectation
    {
        std::string file; // the scenario as the modder named it; empty for a rule of the run's end
        int line = 0;
        std::string step;                 // as written
        std::vector<std::string> details; // what failed, one line each
    };

    struct RunRecord
    {
        std::vector<FailedExpectation> failedExpectations;
        std::vector<std::string> crash; // the crash's lines, or the hang's
        std::string crashedIn;          // the plugin in whose code the game crashed or hung, if one
        bool hung = false;
        std::vector<BoxRecord> boxes;
        GameEndRecord gameEnd;
        std::vector<std::string> whatHappened; // one plain line per event
        std::vector<std::string> soak;         // the soak's figures, start and end
        std::size_t pluginOutputLines = 0;     // what the plugins wrote on their own standard streams
        bool stepNotRun = false;               // the simulator could not run a step
    };
}

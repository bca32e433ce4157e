#pragma once

// The scenario language's steps: each a pattern, what it does, and the named
// function that runs it, in tables by topic. `tessaryn-sim --steps` prints
// them in this order, and sim/README.md lists them so.

#include "judge/SettingsSummary.h"

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace sim
{
    struct Step;
    using Words = std::vector<std::string>;

    // What the steps of one run share.
    struct RunState
    {
        const std::vector<Step>* steps = nullptr;
        std::size_t current = 0;
        const char* loadOutcome = "not loaded";
        std::size_t lastHandlerCalls = 0;
        SettingsSummary settings;
        bool processEnded = false; // the plugin, the host or the player ended the game
        UINT exitCode = 0;
    };

    struct Verb
    {
        const char* pattern; // literal words, PLACEHOLDERS, a|b alternatives; TEXT takes the rest of the line
        const char* does;
        bool (*run)(const Words& w, RunState& state); // false: the step cannot be run as written
        bool atProcessEnd = false;                    // judges the end of the process the plugin asked for
    };

    // The tables, one per topic (scenario/<Topic>Steps.cpp).
    std::span<const Verb> GameSteps();
    std::span<const Verb> HostSteps();
    std::span<const Verb> EventSteps();
    std::span<const Verb> IniSteps();
    std::span<const Verb> FigureSteps();
    std::span<const Verb> ReportSteps();
    std::span<const Verb> ExpectationSteps();

    // The step a scenario line's words run, or null.
    const Verb* FindVerb(const Words& words);
    // How many leading words a step has before a TEXT that takes the rest of
    // its line; 0 when it has none.
    std::size_t WordsBeforeText(const Words& leading);
    // Why no step takes these words: the argument that does not fit, and
    // what the step takes there; "no such step" when no step comes close.
    std::string WhyNoStep(const Words& words);

    // A step's count or number word; throws on one that is not a number,
    // which makes the step one that cannot be run.
    std::size_t Count(const std::string& text);

    // The sites, settings and registrations, as the report's end shows them.
    void ReportState();
}

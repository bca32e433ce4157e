#pragma once

#include <string>
#include <vector>

namespace sim
{
    // One step of a scenario: a verb and its words, e.g. `menu MainMenu`,
    // `expect setting fChargenFOV:Camera 40`.
    struct Step
    {
        int line;
        std::vector<std::string> words;
    };

    // Reads a scenario file: one step per line, `#` starts a comment line,
    // words split on blanks; `ini write` keeps the rest of its line, with C
    // escapes (\n, \r, \t, \", \\, \xHH).
    bool ReadScenario(const std::string& path, std::vector<Step>& steps, std::string& error);

    // Runs the steps in order; the result is the process's exit status.
    int RunScenario(const std::vector<Step>& steps);

    std::string Unescape(const std::string& text);
}

#pragma once

#include <string>
#include <vector>

namespace sim
{
    // One step of a scenario: its words, e.g. `menu MainMenu`,
    // `expect setting fChargenFOV:Camera 40`.
    struct Step
    {
        int line;
        std::vector<std::string> words;
        std::string text; // the line as written, for the report
        std::string file; // the scenario's file, as the modder named it
    };

    // Reads a scenario file: one step per line, `#` starts a comment line,
    // words split on blanks, a word in double quotes keeping its blanks (a
    // menu's name, `menu "MainMenu "`); a step whose last word is TEXT keeps
    // the rest of its line as that word, with C escapes (\n, \r, \t, \",
    // \\, \xHH).
    // Every step must be one of the table's; false if not, with one error
    // for each line that is not (`PATH: line N: REASON: LINE`). The steps
    // name their file as `shown` does (the path itself when empty).
    bool ReadScenario(const std::string& path, std::vector<Step>& steps, std::vector<std::string>& errors,
                      const std::string& shown = {});

    // Runs the steps in order; the result is the process's exit status.
    // Should the plugin end the process, the steps left are reported, those
    // that judge the end of the process evaluated, and the summary printed
    // before the process ends with the plugin's exit code.
    int RunScenario(const std::vector<Step>& steps);

    // The scenario language as plain text, from the same table the reader
    // matches steps against: each step on a line of its own, what it does
    // under it, indented and wrapped for a console or Notepad.
    std::string StepTable();

    std::string Unescape(const std::string& text);
}

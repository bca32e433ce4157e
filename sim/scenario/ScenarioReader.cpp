/*
 * Turns a scenario file into steps, line by line. A line is split into words while the step table
 * is consulted, because the table decides where a TEXT argument begins and the splitting must
 * stop. The words are then matched against the table, and a line that fits no step adds an error
 * while the reading goes on, so the caller gets the complete list. Escapes are not undone during
 * reading; the steps that take TEXT call Unescape themselves when they run.
 */
#include "scenario/Scenario.h"
#include "scenario/Steps.h"

#include <fstream>

namespace sim
{
    std::string Unescape(const std::string& text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            // A backslash at the very end has nothing to escape and is kept as it is.
            if (text[i] != '\\' || i + 1 == text.size())
            {
                out += text[i];
                continue;
            }
            const char c = text[++i];
            switch (c)
            {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x':
                // `i` stands on the x, so the two digits are at i + 1 and i + 2: `\x41` gives `A`.
                // When the first of them is no hex digit stoi throws, and RunStep reports the step
                // as one that cannot run.
                if (i + 2 < text.size())
                {
                    out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                }
                break;
            // Any other character stands for itself, which is how `\\` and `\"` work.
            default: out += c; break;
            }
        }
        return out;
    }

    bool ReadScenario(const std::string& path, std::vector<Step>& steps, std::vector<std::string>& errors,
                      const std::string& shown)
    {
        const std::string name = shown.empty() ? path : shown;
        std::ifstream in(path);
        if (!in)
        {
            errors.push_back("cannot open " + name);
            return false;
        }
        // The caller may pass a list that already holds errors, from another file for instance;
        // only new ones make this reading fail.
        const std::size_t errorsBefore = errors.size();
        std::string line;
        int number = 0;
        while (std::getline(in, line))
        {
            ++number;
            // A carriage return left on would stick to the last word and keep it from matching.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // The byte-order mark Notepad and PowerShell put before UTF-8.
            if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
                line.erase(0, 3);
            Step step{number, {}, {}, name};
            bool unclosed = false;
            std::size_t at = 0;
            while (true)
            {
                const std::size_t start = line.find_first_not_of(" \t", at);
                if (start == std::string::npos)
                    break;
                // `#` opens a comment only where the first word would be; further on it is part of
                // a word.
                if (step.words.empty() && line[start] == '#')
                    break;
                // Asked before quotes are looked at, so the quotes in a TEXT argument stay in it
                // as plain characters. After `ini write` the count is 2, and the rest of the line
                // becomes the third word.
                if (const std::size_t before = WordsBeforeText(step.words); before != 0 && step.words.size() == before)
                {
                    step.words.push_back(line.substr(start));
                    break;
                }
                if (line[start] == '"')
                {
                    // A quoted word keeps its blanks: `menu "MainMenu "`.
                    const std::size_t close = line.find('"', start + 1);
                    if (close == std::string::npos)
                    {
                        errors.push_back(name + ": line " + std::to_string(number)
                                         + ": a quote that is not closed: " + line);
                        unclosed = true;
                        break;
                    }
                    // The quotes are dropped and no escape is undone inside them. `""` gives an
                    // empty word, which is still a word and counts in matching.
                    step.words.push_back(line.substr(start + 1, close - start - 1));
                    at = close + 1;
                    continue;
                }
                // A quote in the middle of a word is an ordinary character, as only the first one
                // is tested above.
                const std::size_t end = line.find_first_of(" \t", start);
                step.words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
                at = end == std::string::npos ? line.size() : end;
            }
            if (unclosed || step.words.empty())
                continue;
            // Every bad line is told, not only the first.
            if (FindVerb(step.words) == nullptr)
            {
                errors.push_back(name + ": line " + std::to_string(number) + ": " + WhyNoStep(step.words) + ": "
                                 + line);
                continue;
            }
            for (const auto& word : step.words)
            {
                // The text is put together again from the words, so blanks between words shrink to
                // one, and a word that is empty or holds blanks gets its quotes back.
                const bool quoted = word.empty() || word.find_first_of(" \t") != std::string::npos;
                step.text += (step.text.empty() ? "" : " ") + (quoted ? "\"" + word + "\"" : word);
            }
            steps.push_back(std::move(step));
        }
        return errors.size() == errorsBefore;
    }
}

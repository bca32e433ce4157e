#include "scenario/Scenario.h"
#include "scenario/Steps.h"

#include <sstream>

namespace sim
{
    namespace
    {
        // Every topic's table, in the order the language lists them.
        const std::vector<Verb>& AllSteps()
        {
            static const std::vector<Verb> all = [] {
                std::vector<Verb> steps;
                for (const auto table : {GameSteps(), HostSteps(), EventSteps(), IniSteps(), FigureSteps(),
                                         ReportSteps(), ExpectationSteps()})
                    steps.insert(steps.end(), table.begin(), table.end());
                return steps;
            }();
            return all;
        }

        Words PatternWords(const char* pattern)
        {
            std::istringstream in(pattern);
            Words words;
            for (std::string word; in >> word;)
                words.push_back(word);
            return words;
        }

        bool IsPlaceholder(const std::string& token)
        {
            for (char c : token)
            {
                if (c >= 'A' && c <= 'Z')
                    return true;
            }
            return false;
        }

        bool WordMatches(const std::string& token, const std::string& word)
        {
            std::size_t start = 0;
            while (true)
            {
                const std::size_t bar = token.find('|', start);
                const std::string choice =
                    token.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                if (IsPlaceholder(choice) || choice == word)
                    return true;
                if (bar == std::string::npos)
                    return false;
                start = bar + 1;
            }
        }
    }

    std::size_t Count(const std::string& text)
    {
        return static_cast<std::size_t>(std::stoul(text));
    }

    const Verb* FindVerb(const Words& words)
    {
        for (const Verb& verb : AllSteps())
        {
            const Words tokens = PatternWords(verb.pattern);
            if (tokens.size() != words.size())
                continue;
            bool all = true;
            for (std::size_t i = 0; i < tokens.size() && all; ++i)
                all = (tokens[i] == "TEXT" && i + 1 == tokens.size()) || WordMatches(tokens[i], words[i]);
            if (all)
                return &verb;
        }
        return nullptr;
    }

    std::size_t WordsBeforeText(const Words& leading)
    {
        for (const Verb& verb : AllSteps())
        {
            const Words tokens = PatternWords(verb.pattern);
            if (tokens.back() != "TEXT" || leading.size() < tokens.size() - 1)
                continue;
            bool all = true;
            for (std::size_t i = 0; i + 1 < tokens.size() && all; ++i)
                all = WordMatches(tokens[i], leading[i]);
            if (all)
                return tokens.size() - 1;
        }
        return 0;
    }

    std::string StepTable()
    {
        std::string table = "| step | does |\n|---|---|\n";
        for (const Verb& verb : AllSteps())
        {
            std::string pattern;
            for (const char* c = verb.pattern; *c; ++c)
                pattern += *c == '|' ? std::string("\\|") : std::string(1, *c);
            table += "| `" + pattern + "` | " + verb.does + " |\n";
        }
        return table;
    }
}

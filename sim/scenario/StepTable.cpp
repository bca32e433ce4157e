/*
 * Holds the scenario language together: the topics' tables are joined into one list, and matching,
 * error messages and the printed help are all drawn from its patterns. A pattern is split on
 * blanks into tokens, each a fixed word, a placeholder or choices between bars, and WordMatches
 * judges one word against one token. The reader first asks WordsBeforeText where free text starts,
 * then FindVerb for the step, and WhyNoStep when there is none. The runner calls FindVerb again
 * for each step it runs.
 */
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
            // Built once, on first use, and never changed after, so the pointers FindVerb hands
            // out stay valid for the whole run.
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
                // One capital letter is enough, so a fixed word in a pattern must be written
                // without capitals, or it is taken for a placeholder.
                if (c >= 'A' && c <= 'Z')
                    return true;
            }
            return false;
        }

        bool AllOf(const std::string& word, const char* allowed, std::size_t most)
        {
            return !word.empty() && word.size() <= most && word.find_first_not_of(allowed) == std::string::npos;
        }

        // A path the scenario may write to: inside the game folder, so no
        // root, no drive and no step up.
        bool InsideTheGameFolder(const std::string& path)
        {
            // A colon anywhere is refused, which covers drives such as `C:x`, where no slash
            // follows.
            if (path.empty() || path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos)
                return false;
            std::size_t start = 0;
            while (start <= path.size())
            {
                // Both slashes part the path, and the last piece ends at its size. In `a\..\b` the
                // pieces are `a`, `..` and `b`, and the second one refuses the path; a name such
                // as `..a` passes.
                const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
                if (path.compare(start, end - start, "..") == 0 && end - start == 2)
                    return false;
                // After the last piece this is size + 1, which ends the loop.
                start = end + 1;
            }
            return true;
        }

        // Whether a placeholder takes the word; `what` gets what it takes, in words.
        bool PlaceholderTakes(const std::string& placeholder, const std::string& word, std::string& what)
        {
            if (placeholder == "N" || placeholder == "MENU-EVENTS" || placeholder == "SAVE-LOADS")
            {
                what = placeholder + " (a whole number)";
                // Nine digits at most keep the number below the limit of a 32-bit unsigned long,
                // so Count does not throw on a word that matched.
                return AllOf(word, "0123456789", 9);
            }
            if (placeholder == "HEX8")
            {
                what = "HEX8 (8 hex digits, the site's four bytes)";
                return word.size() == 8 && AllOf(word, "0123456789abcdefABCDEF", 8);
            }
            if (placeholder == "VALUE")
            {
                what = "VALUE (a number)";
                char* end = nullptr;
                const float value = std::strtof(word.c_str(), &end);
                // The whole word must be used up, so `40x` fails. NaN is not equal to itself, and
                // infinity minus itself is NaN, so both are refused, as is `1e99`, which overflows
                // to infinity.
                return !word.empty() && *end == '\0' && value == value && value - value == 0.0f;
            }
            if (placeholder == "PATH")
            {
                what = "PATH (a path inside the game folder)";
                return InsideTheGameFolder(word);
            }
            what = placeholder;
            return true; // NAME, TEXT: any word
        }

        // Whether the token (choices between bars) takes the word; `what`
        // gets the choices, in words.
        bool WordMatches(const std::string& token, const std::string& word, std::string& what)
        {
            std::size_t start = 0;
            what.clear();
            while (true)
            {
                const std::size_t bar = token.find('|', start);
                const std::string choice =
                    token.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                std::string takes = choice;
                // Each choice is judged by itself, so a token may mix fixed words and
                // placeholders.
                if (IsPlaceholder(choice))
                {
                    if (PlaceholderTakes(choice, word, takes))
                        return true;
                }
                else if (choice == word)
                    return true;
                // Commas part the choices, with `or` before the last: `1|2|3|4` reads as `1, 2, 3
                // or 4`. The text is complete only when nothing matched, as a match returns early.
                what += (what.empty() ? "" : bar == std::string::npos ? " or " : ", ") + takes;
                if (bar == std::string::npos)
                    return false;
                start = bar + 1;
            }
        }

        bool WordMatches(const std::string& token, const std::string& word)
        {
            std::string what;
            return WordMatches(token, word, what);
        }

        // What a step does is wrapped to fit a console of 80 columns.
        const std::string kStepIndent = "    ";
        constexpr std::size_t kStepTextWidth = 79;

        bool Literal(const std::string& token)
        {
            // Choices do not count as literal, so WhyNoStep treats a wrong choice as a bad
            // argument and not as another step.
            return !IsPlaceholder(token) && token.find('|') == std::string::npos;
        }
    }

    std::size_t Count(const std::string& text)
    {
        // Throws when the text starts with no number or the number is too large; RunStep catches
        // both exceptions and reports that the step cannot run.
        return static_cast<std::size_t>(std::stoul(text));
    }

    const Verb* FindVerb(const Words& words)
    {
        for (const Verb& verb : AllSteps())
        {
            const Words tokens = PatternWords(verb.pattern);
            // The counts must be equal even for a TEXT step, since the reader has already gathered
            // the rest of the line into one word.
            if (tokens.size() != words.size())
                continue;
            bool all = true;
            for (std::size_t i = 0; i < tokens.size() && all; ++i)
                all = (tokens[i] == "TEXT" && i + 1 == tokens.size()) || WordMatches(tokens[i], words[i]);
            // The first match in table order wins, so of two patterns that take the same words the
            // later one is never reached.
            if (all)
                return &verb;
        }
        return nullptr;
    }

    std::string WhyNoStep(const Words& words)
    {
        // A step whose own words are all there: the first argument that does
        // not fit is the reason.
        for (const Verb& verb : AllSteps())
        {
            const Words tokens = PatternWords(verb.pattern);
            const bool textTail = tokens.back() == "TEXT";
            const std::size_t judged = textTail ? tokens.size() - 1 : tokens.size();
            // A TEXT step that failed on an earlier argument was split to the end of the line, so
            // it may have more words than tokens; the surplus is no reason to pass it over.
            if (textTail ? words.size() < tokens.size() : words.size() != tokens.size())
                continue;
            bool literals = true;
            // First the fixed words alone, to find the step that was meant; the arguments are
            // judged after that. `host failure-box maybe` gets as far as its third word and is
            // told that it is not yes or no.
            for (std::size_t i = 0; i < judged && literals; ++i)
                literals = !Literal(tokens[i]) || tokens[i] == words[i];
            if (!literals)
                continue;
            for (std::size_t i = 0; i < judged; ++i)
            {
                std::string what;
                if (!WordMatches(tokens[i], words[i], what))
                    return "\"" + words[i] + "\" is not " + what + ", as `" + verb.pattern + "` takes";
            }
        }
        return "no such step";
    }

    std::size_t WordsBeforeText(const Words& leading)
    {
        for (const Verb& verb : AllSteps())
        {
            const Words tokens = PatternWords(verb.pattern);
            // More leading words than needed are allowed, as the caller compares the count itself.
            // The result leaves out TEXT: `file PATH TEXT` gives 2.
            if (tokens.back() != "TEXT" || leading.size() < tokens.size() - 1)
                continue;
            bool all = true;
            // The arguments are judged too, so a bad PATH keeps the rest of the line from being
            // taken as text.
            for (std::size_t i = 0; i + 1 < tokens.size() && all; ++i)
                all = WordMatches(tokens[i], leading[i]);
            if (all)
                return tokens.size() - 1;
        }
        // Zero means that no TEXT step fits so far; a real answer is at least 1 as long as no
        // pattern is TEXT alone.
        return 0;
    }

    std::string StepTable()
    {
        std::string text;
        for (const Verb& verb : AllSteps())
        {
            text += std::string(text.empty() ? "" : "\n") + verb.pattern + "\n";
            std::istringstream words(verb.does);
            std::string line;
            for (std::string word; words >> word;)
            {
                // The 1 is the blank before the word. With an indent of 4 and 70 characters
                // gathered, a word of 4 still fits at 79 and one of 5 moves to the next line. A
                // word too long for any line is not cut, as an empty line always takes it.
                if (!line.empty() && kStepIndent.size() + line.size() + 1 + word.size() > kStepTextWidth)
                {
                    text += kStepIndent + line + "\n";
                    line.clear();
                }
                line += (line.empty() ? "" : " ") + word;
            }
            // The loop writes a line out only when the next word does not fit, so the last one is
            // still waiting here.
            text += kStepIndent + line + "\n";
        }
        return text;
    }
}

/*
 * Checks the text of an INI file and puts what it finds into sentences a player can act on.
 * ForEachKeyLine does the one walk through the text and keeps track of the current section; both
 * public functions pass it a visitor and judge each line by the state handed over with it.
 * IniFileProblems looks at where a key stands and how its name is spelled, while IniValueSurprises
 * looks only at values of known keys in the first [Settings]. Nothing is kept between calls, and
 * neither function reads the disk.
 */
#include "IniFileCheck.h"

#include "Caseless.h"

#include "PluginInfo.h"
#include "settings/PluginSettings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Tessaryn::check
{
    namespace
    {
        constexpr const char* kKnownKeys[] = {kDisableFOVChangeKey, kAnyWideScreenKey};
        // At most this many letters off, a key is taken for a typo of a known one.
        constexpr std::size_t kTypoDistance = 3;

        // The profile reader's trimming: blanks and tabs around a name.
        std::string_view Trim(std::string_view text)
        {
            while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
                text.remove_prefix(1);
            // Lines are split at '\n' alone, so a file with Windows line ends leaves a '\r' at the
            // end of each line, which has to go before names and values are compared.
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
                text.remove_suffix(1);
            return text;
        }

        // Letters to add, drop or change to turn one name into the other,
        // in any case.
        std::size_t Distance(std::string_view a, std::string_view b)
        {
            const std::string x = Lowercase(a), y = Lowercase(b);
            // One row of the edit-distance table is enough: before round i, row[j] is the cost of
            // turning the first i-1 letters of x into the first j of y. For "ac" and "abc" the row
            // goes from 0 1 2 3 to 1 0 1 2 to 2 1 1 1, so the answer is 1.
            std::vector<std::size_t> row(y.size() + 1);
            for (std::size_t j = 0; j <= y.size(); ++j)
                row[j] = j;
            for (std::size_t i = 1; i <= x.size(); ++i)
            {
                std::size_t diagonal = row[0];
                row[0] = i;
                for (std::size_t j = 1; j <= y.size(); ++j)
                {
                    // The old row[j] is saved before it is overwritten, because the next column
                    // needs it as its diagonal.
                    const std::size_t above = row[j];
                    row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
                    diagonal = above;
                }
            }
            return row[y.size()];
        }

        // A key's line as the profile reader walks the file: blank lines and
        // comments skipped, each key with the section it stands in.
        struct KeyLine
        {
            // Both this view and the section reference point into data of the running walk, so a
            // visitor must copy what it wants to keep after it returns.
            std::string_view line;      // trimmed
            const std::string& section; // as written, without brackets; empty before the first
            bool inSection;
            int settingsSeen; // [Settings] sections so far: the profile reader reads the first only
        };

        template <typename Visit>
        void ForEachKeyLine(const std::string& text, Visit visit)
        {
            std::string_view rest = text;
            // A UTF-8 byte order mark would otherwise stick to the first line, and a "[Settings]"
            // there would not begin with '['.
            if (rest.substr(0, 3) == "\xEF\xBB\xBF")
                rest.remove_prefix(3);
            std::string section;
            int settingsSeen = 0;
            // Kept apart from the section's name because "[]" is a section with an empty name,
            // which the name alone could not tell from the lines above the first section.
            bool inSection = false;
            while (!rest.empty())
            {
                // The last line may lack a '\n'; find then gives npos, and the two min calls keep
                // the cut within the text and leave rest empty, which ends the loop.
                const std::size_t end = std::min(rest.find('\n'), rest.size());
                const std::string_view line = Trim(rest.substr(0, end));
                rest.remove_prefix(std::min(end + 1, rest.size()));
                if (line.empty() || line.front() == ';')
                    continue;
                // Without its ']' the line starts no section: the profile
                // reader takes it for a key of the section above.
                if (const std::size_t close = line.find(']'); line.front() == '[' && close != std::string_view::npos)
                {
                    section = std::string(Trim(line.substr(1, close - 1)));
                    inSection = true;
                    if (SameIgnoringCase(section, kSettingsSection))
                        ++settingsSeen;
                    continue;
                }
                visit(KeyLine{line, section, inSection, settingsSeen});
            }
        }

        // Gives back the table's own spelling, not the player's, so messages and the list of seen
        // keys use one form whatever case the file has; null if the name is not known.
        const char* KnownKey(std::string_view name)
        {
            for (const char* key : kKnownKeys)
            {
                if (SameIgnoringCase(name, key))
                    return key;
            }
            return nullptr;
        }

        const char* NearestKnownKey(std::string_view name)
        {
            const char* nearest = nullptr;
            // Starting one above the limit lets the strict comparison accept a distance of 3 and
            // refuse 4, leaving null when no key is near. On a tie the key listed first wins.
            std::size_t best = kTypoDistance + 1;
            for (const char* key : kKnownKeys)
            {
                if (const std::size_t d = Distance(name, key); d < best)
                {
                    best = d;
                    nearest = key;
                }
            }
            return nearest;
        }
    }

    std::vector<std::string> IniFileProblems(const std::string& text)
    {
        std::vector<std::string> problems;
        const std::string settings = std::string("[") + kSettingsSection + "]";
        ForEachKeyLine(text, [&](const KeyLine& at) {
            const std::string_view line = at.line;
            // Only a line with '[' and no ']' gets here in this form, since the walk consumes
            // complete headers itself. "[Settings" yields the advice to write [Settings].
            if (line.front() == '[')
            {
                problems.push_back("\"" + std::string(line)
                                   + "\" has no closing \"]\", so Windows starts no section "
                                     "there, and the keys below it stay in the section above: write ["
                                   + std::string(Trim(line.substr(1))) + "]");
                return;
            }
            // A line without '=' is taken whole as the name.
            const std::string name(Trim(line.substr(0, std::min(line.find('='), line.size()))));
            const bool inSettings = at.inSection && SameIgnoringCase(at.section, kSettingsSection);
            if (const char* key = KnownKey(name))
            {
                // The order matters: settingsSeen keeps its count in later sections, so it says
                // something about this key only once the key is known to stand in a [Settings].
                if (!at.inSection)
                    problems.push_back(std::string(key)
                                       + " is above any section, where the plugin does not read it: "
                                         "put a line "
                                       + settings + " above it");
                else if (!inSettings)
                    problems.push_back(std::string(key) + " is under [" + at.section + "], but the plugin reads only "
                                       + settings + ": move it there");
                else if (at.settingsSeen > 1)
                    problems.push_back(std::string(key) + " is in a second " + settings
                                       + " section, which Windows "
                                         "never reads: put it in the first one");
                return;
            }
            if (!inSettings)
                return; // another section's own keys are none of the plugin's business
            if (const char* nearest = NearestKnownKey(name))
                problems.push_back(name + " under " + settings + " is no key the plugin knows: did you mean " + nearest
                                   + "?");
            else
                problems.push_back(name + " under " + settings + " is no key the plugin knows; it reads only "
                                   + kDisableFOVChangeKey + " and " + kAnyWideScreenKey);
        });
        return problems;
    }

    std::vector<std::string> IniValueSurprises(const std::string& text)
    {
        std::vector<std::string> surprises;
        std::vector<std::string> seen; // the reader answers a key's first line only
        ForEachKeyLine(text, [&](const KeyLine& at) {
            const std::size_t equals = at.line.find('=');
            const bool inFirstSettings = SameIgnoringCase(at.section, kSettingsSection) && at.settingsSeen == 1;
            if (!inFirstSettings || equals == std::string_view::npos)
                return;
            const char* key = KnownKey(Trim(at.line.substr(0, equals)));
            // A repeated key is found even in another case, because seen holds the table's
            // spelling.
            if (key == nullptr || std::find(seen.begin(), seen.end(), key) != seen.end())
                return;
            // Noted before the value is judged, so after a first line with 1, a later line with 2
            // is not reported.
            seen.push_back(key);
            std::string_view value = Trim(at.line.substr(equals + 1));
            // The size test keeps a lone quote from counting as a pair. "1" in quotes has three
            // characters and becomes 1; blanks inside the quotes stay, so " 1" in quotes is
            // reported.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (value.empty() || value == "0" || value == "1")
                return;
            // With two known keys, not being this one means the other; a third key in kKnownKeys
            // would need its own wording here.
            const bool fov = std::string_view(key) == kDisableFOVChangeKey;
            surprises.push_back(
                std::string(key) + " holds \"" + std::string(value) + "\", which is not exactly 1, so "
                + (fov ? "the field-of-view change stays on" : "screens outside the four the plugin knows stay at 16:9")
                + ": write " + key
                + "=1 (or =0) alone on its line, with any comment on a line of its "
                  "own");
        });
        return surprises;
    }
}

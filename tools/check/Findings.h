#pragma once

// What the sections of the check found that the verdict must carry, in a
// player's words. The verdict is made of them, in the order of the details,
// and says "everything is in place" only when none of them asks anything of
// the player.

#include <string>
#include <vector>

namespace Tessaryn::check
{
    enum class FindingKind
    {
        Missing, // the installation lacks something the plugin needs
        Advice,  // something to do, though nothing is missing
        Warning, // something went wrong, or may, though nothing is missing
        Note,    // how things stand, nothing to do
    };

    struct Finding
    {
        FindingKind kind;
        std::string text;
    };

    class Findings
    {
    public:
        // An empty text is nothing found.
        void Add(FindingKind kind, const std::string& text)
        {
            if (!text.empty())
                list_.push_back({kind, text});
        }
        void Add(const Findings& more) { list_.insert(list_.end(), more.list_.begin(), more.list_.end()); }

        bool Has(FindingKind kind) const
        {
            for (const Finding& finding : list_)
            {
                if (finding.kind == kind)
                    return true;
            }
            return false;
        }
        // Something the player must do or know.
        bool AsksAnything() const
        {
            return Has(FindingKind::Missing) || Has(FindingKind::Advice) || Has(FindingKind::Warning);
        }
        bool Empty() const { return list_.empty(); }

        // Every finding, in order: "A; B".
        std::string Text() const
        {
            std::string text;
            for (const Finding& finding : list_)
                text += (text.empty() ? "" : "; ") + finding.text;
            return text;
        }

    private:
        std::vector<Finding> list_;
    };
}

/*
 * Compares paths by file system identity when both sides have one, and by their parts without
 * regard to letter case otherwise. AddPlace builds on SamePlace to keep a list free of repeats.
 */
#include "Places.h"

#include "Caseless.h"
#include "Files.h"

#include <algorithm>

namespace Tessaryn::check
{
    namespace
    {
        bool SameText(const std::string& a, const std::string& b)
        {
            const std::vector<std::string> x = files::PartsOf(a), y = files::PartsOf(b);
            return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                              [](const std::string& p, const std::string& q) { return SameIgnoringCase(p, q); });
        }
    }

    bool SamePlace(const std::string& a, const std::string& b)
    {
        const auto x = files::IdentityOf(a), y = files::IdentityOf(b);
        if (x && y)
            return *x == *y;
        return SameText(a, b);
    }

    bool SamePlaceAsLogged(const std::string& logged, const std::string& here)
    {
        // The logged text is converted to one of the checker's own paths before the lookup; the
        // fallback converts the other way, so both sides are in the log's form.
        const auto x = files::IdentityOf(files::PathFromHostText(logged)), y = files::IdentityOf(here);
        if (x && y)
            return *x == *y;
        return SameText(logged, files::HostTextOf(here));
    }

    void AddPlace(std::vector<std::string>& places, const std::string& place)
    {
        // A linear search, keeping the first spelling seen.
        if (std::none_of(places.begin(), places.end(), [&](const std::string& seen) { return SamePlace(seen, place); }))
            places.push_back(place);
    }
}

#pragma once

// Names as Windows and the profile reader compare them: file names, INI
// sections and keys match without regard to case (ASCII letters).

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace Tessaryn::check
{
    inline std::string Lowercase(std::string_view text)
    {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower;
    }

    inline bool SameIgnoringCase(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                   return std::tolower(x) == std::tolower(y);
               });
    }
}

#pragma once

#include <cstdio>
#include <string>
#include <string.h>

namespace sim
{
    // The host compares plugin files and senders without regard to case.
    inline bool SameText(const char* a, const char* b)
    {
        return _stricmp(a, b) == 0;
    }

    inline std::string Hex8(std::uint32_t value)
    {
        char text[12];
        std::snprintf(text, sizeof text, "%08X", value);
        return text;
    }
}

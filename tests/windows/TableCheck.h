#pragma once

// The pass/fail line of the Windows test programs, which run under Wine as
// plain tables: GoogleTest needs std::mutex, which the runtime they are built
// with lacks.

#include <cstdio>
#include <string>

namespace tests
{
    inline int g_failures = 0;

    inline void Check(bool ok, const std::string& what)
    {
        std::printf("%s %s\n", ok ? "PASS" : "FAIL", what.c_str());
        g_failures += ok ? 0 : 1;
    }

    // The last line, and the program's exit status.
    inline int Summary()
    {
        std::printf("%d failure(s)\n", g_failures);
        return g_failures == 0 ? 0 : 1;
    }
}

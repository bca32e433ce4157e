#pragma once

// What the simulator's probe plugins share: their keys, read from
// Data\SFSE\Plugins\TessarynProbe.ini, section [Probe], and their report
// lines, printed as "WHO: ...".

#include <windows.h>

#include <cstdio>

namespace sim::test_plugin
{
    inline int ProbeNumber(const char* key, const char* section = "Probe")
    {
        return static_cast<int>(GetPrivateProfileIntA(section, key, 0, ".\\Data\\SFSE\\Plugins\\TessarynProbe.ini"));
    }

    inline bool ProbeAsked(const char* key, const char* section = "Probe")
    {
        return ProbeNumber(key, section) == 1;
    }

    template <class... Args>
    void ProbeSay(const char* who, const char* format, Args... args)
    {
        std::printf("%s: ", who);
        std::printf(format, args...);
        std::printf("\n");
        std::fflush(stdout);
    }
}

#pragma once

#include <cstddef>
#include <string>

namespace sim
{
    // The `summary:` line of the two camera settings after `when` (message
    // 2, a save-game load), and what became of the sink: a registration is
    // told once, at the first summary after it, so the run keeps one of these.
    class SettingsSummary
    {
    public:
        void Summarize(const std::string& when);

    private:
        std::size_t registrationsTold_ = 0;
    };
}

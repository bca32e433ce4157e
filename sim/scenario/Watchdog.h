#pragma once

// A step that never ends is a hang, not five silent minutes: a thread of its
// own watches the scenario's (the game's main) thread, and when a step runs
// past its limit it says where that thread is, keeps the report so far, and
// ends the run with exit status kHangStatus.

#include <string>

namespace sim
{
    inline constexpr int kHangStatus = 97;
    inline constexpr unsigned kDefaultStepLimitSeconds = 30;

    // Watches the calling thread from now on.
    void StartWatchdog();
    // The limit of every step from the next on (`watchdog N`).
    void SetStepLimit(unsigned seconds);
    // Around each step.
    void StepBegins(const std::string& text);
    void StepEnds();
    // The step that runs now, empty between steps.
    std::string CurrentStep();
}

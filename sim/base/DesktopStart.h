#pragma once

namespace sim
{
    // Under Wine the first process that needs the desktop starts the
    // desktop's own process, which is handed that process's standard handles
    // and keeps them as long as it lives: a pipe that never ends, a file of
    // the run's folder that cannot be removed. Asked for here with the
    // standard handles pointed at NUL, it takes nothing of the run's. On
    // Windows the desktop is there already, and this changes nothing.
    void StartDesktopWithoutOurStreams();
}

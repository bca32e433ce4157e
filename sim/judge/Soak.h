#pragma once

#include <cstddef>

namespace sim
{
    // Menu events on this thread while a second thread sends save-game loads
    // and now and then rewrites the INI file; memory and handles before and
    // after, checked against a small bound (failed expectations when not),
    // and that the process's figures follow what the process does at all.
    void Soak(std::size_t menuEvents, std::size_t saveLoads);
}

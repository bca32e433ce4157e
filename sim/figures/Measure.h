#pragma once

#include <cstddef>
#include <string>

namespace sim
{
    // Figures printed into the report; nothing here is an expectation but
    // the soak's own checks.

    // LoadLibrary + SFSEPlugin_Load of an empty plugin, then of Tessaryn:
    // time and private memory each adds. Leaves Tessaryn loaded.
    bool MeasureLoad(bool& loadResult);
    // N menu events through the registered callback, against N through one
    // that does nothing.
    void MeasureMenuEvents(std::size_t count, const std::string& name);
    // N save-game loads with the registered sinks, against N with none.
    void MeasureSaveLoads(std::size_t count);
    // Menu events on this thread while a second thread sends save-game loads
    // and now and then rewrites the INI file; memory and handles before and
    // after, checked against a small bound.
    void Soak(std::size_t menuEvents, std::size_t saveLoads);
}

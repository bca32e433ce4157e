#pragma once

#include <cstddef>
#include <string>

namespace sim
{
    // Figures printed into the report; nothing here is an expectation (the
    // soak, which judges, is judge/Soak.h).

    // LoadLibrary + SFSEPlugin_Load of an empty plugin, then of Tessaryn:
    // time and private memory each adds. Leaves Tessaryn loaded.
    bool MeasureLoad(bool& loadResult);
    // N menu events through the registered callback, against N through one
    // that does nothing.
    void MeasureMenuEvents(std::size_t count, const std::string& name);
    // N save-game loads with the registered sinks, against N with none.
    void MeasureSaveLoads(std::size_t count);
}

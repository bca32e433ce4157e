#pragma once

#include "plugin/HostInterface.h"

#include <cstdint>

namespace Tessaryn
{
    extern std::uint32_t g_pluginHandle;

    // The host message listener and the menu callback. Nothing they do can
    // throw into the host.
    void OnHostMessage(HostMessage* message) noexcept;
    void OnMenuEvent(MenuObject* menu) noexcept;
}

// Called once by the host. True once both callbacks are registered.
extern "C" bool SFSEPlugin_Load(const Tessaryn::HostInterface* host) noexcept;

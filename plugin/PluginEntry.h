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

// Called once by the host. True when at least one of the two callbacks (the
// message listener, the menu callback) is registered: a host that lacks one of
// the interfaces still gets the other. False with neither, or when the 16:9
// sites fail their check (after the fatal report, should it ever return).
extern "C" bool SFSEPlugin_Load(const Tessaryn::HostInterface* host) noexcept;

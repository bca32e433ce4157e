// The probe's questions to the host: GetPluginInfo in its load and at
// message 0, and interfaces the host does not have.
#include "plugins/probe/ProbeState.h"

namespace probe
{
    void AskInfo(const char* name)
    {
        const PluginInfo* info = g_host->GetPluginInfo(name);
        if (info == nullptr)
            Say("GetPluginInfo(\"%s\"): null", name);
        else
            Say("GetPluginInfo(\"%s\"): version %u, name \"%s\", plugin version 0x%08X", name, info->infoVersion,
                info->name, info->version);
    }

    void AskInfoAtMessage0()
    {
        AskInfo("TESSARYN - SFSE PLUGIN BY DOVRENHAL");
        AskInfo(PROBE_NAME);
        AskInfo("SFSE");
        AskInfo("Tessaryn.dll");
        AskInfo("No such plugin");
    }

    void AskForInterfacesZeroAndFive()
    {
        Say("interfaces 0 and 5: %s",
            YesNo(g_host->QueryInterface(0) == nullptr && g_host->QueryInterface(5) == nullptr));
        // Each record's first word is its version, which a plugin may check
        // before it uses the rest.
        Say("interface versions: the host's record %u, messaging %u, trampolines %u, menus %u, tasks %u",
            g_host->words[2], static_cast<const Messaging*>(g_host->QueryInterface(1))->version,
            static_cast<const Trampolines*>(g_host->QueryInterface(2))->version,
            static_cast<const Menus*>(g_host->QueryInterface(3))->version,
            static_cast<const Tasks*>(g_host->QueryInterface(4))->version);
    }
}

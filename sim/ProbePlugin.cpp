// A plugin that tries the host's rules, for the simulator's own tests:
// installed as the plugin, it registers its listener in each way a plugin
// may get wrong, and asks for its handle after its load. The host's answers
// go into the report.
#include "TestPluginRecord.h"

#include <windows.h>

#include <cstdint>

namespace
{
    struct Host
    {
        std::uint32_t words[4];
        void* (*QueryInterface)(std::uint32_t id);
        std::uint32_t (*GetPluginHandle)();
    };

    using Listener = void (*)(void* message);
    struct Messaging
    {
        std::uint32_t version;
        bool (*RegisterListener)(std::uint32_t handle, const char* sender, Listener listener);
    };

    const Host* g_host = nullptr;
    bool g_askedAgain = false;

    void OnMessage(void*)
    {
        if (!g_askedAgain)
        {
            g_askedAgain = true;
            (void)g_host->GetPluginHandle();
        }
    }
}

extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Registration probe", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const Host* host)
{
    g_host = host;
    const std::uint32_t handle = host->GetPluginHandle();
    auto* messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    (void)messaging->RegisterListener(handle, "sfse", OnMessage);         // any case: true
    (void)messaging->RegisterListener(handle, "SFSE", OnMessage);         // the same again: true, nothing added
    (void)messaging->RegisterListener(handle, "NoSuchSender", OnMessage); // false
    (void)messaging->RegisterListener(handle, "SFSE", nullptr);           // false
    (void)messaging->RegisterListener(handle + 1, "SFSE", OnMessage);     // false
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

// A modder's plugin, as README.md shows it: it queues a task that runs at
// the game's first frame, and the task dispatches a message to the plugin's
// own listeners. Run beside Tessaryn.dll, the report's first screen says
// what came of both.
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

#include <cstdio>

namespace
{
    using namespace sim::test_plugin;

    constexpr const char* kName = "Example plugin";
    constexpr std::uint32_t kHello = 1000;

    const Messaging* g_messaging = nullptr;
    std::uint32_t g_handle = 0;

    void OnMessage(Message* message)
    {
        std::printf("example: got message %u from %s\n", message->type, message->sender);
    }

    void HelloRun(Task*)
    {
        g_messaging->Dispatch(g_handle, kHello, nullptr, 0, nullptr);
    }

    void HelloDestroy(Task*) {}

    void (*const kHelloTable[2])(Task*) = {HelloRun, HelloDestroy};
    Task g_hello{kHelloTable, "hello"};
}

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Example plugin", "A modder", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const Host* host)
{
    g_handle = host->GetPluginHandle();
    g_messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    const auto* tasks = static_cast<const Tasks*>(host->QueryInterface(4));
    if (g_messaging == nullptr || tasks == nullptr)
        return false;
    // Its own messages, under its own record name.
    g_messaging->RegisterListener(g_handle, kName, OnMessage);
    // Runs at the game's first frame, on its main thread.
    tasks->AddTask(&g_hello);
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

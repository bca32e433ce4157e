// A plugin that leaves its calls to the host to a helper library of its own,
// a DLL beside the game's executable (TessarynDependency.dll), as modders
// share one: its listener asks the library to queue its task, so the host's
// interface returns into that library, which is no plugin. The call is still
// the plugin's, whose listener the host is running.
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

#include <cstdio>

using namespace sim::test_plugin;

extern "C" __declspec(dllimport) bool TessarynDependencyQueue(const Tasks* tasks, Task* task);

namespace
{
    const Tasks* g_tasks = nullptr;

    void Run(Task*)
    {
        std::printf("helper user: its task runs\n");
    }

    void Destroy(Task*) {}

    void (*const kTable[2])(Task*) = {Run, Destroy};
    Task g_task{kTable, "queued by the helper library"};

    void OnMessage(Message* message)
    {
        if (message->type == 0)
            std::printf("helper user: the library queued its task: %s\n",
                        TessarynDependencyQueue(g_tasks, &g_task) ? "yes" : "no");
    }
}

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Helper user", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const Host* host)
{
    const auto* messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    g_tasks = static_cast<const Tasks*>(host->QueryInterface(4));
    return messaging->RegisterListener(host->GetPluginHandle(), "SFSE", OnMessage) && g_tasks != nullptr;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

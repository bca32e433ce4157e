// A DLL that TessarynMissingDependency.dll imports from, which the tests
// install beside the game's executable only where they say so (elsewhere
// Windows refuses to load that plugin: error 126); and a plugin's helper
// library, as modders share one: it makes a plugin's calls to the host for it.
#include "plugins/TestPluginHost.h"

extern "C" __declspec(dllexport) int TessarynDependencyAnswer()
{
    return 42;
}

// Queues the plugin's task itself: the host's task interface is entered from
// this DLL, which is no plugin.
extern "C" __declspec(dllexport) bool TessarynDependencyQueue(const sim::test_plugin::Tasks* tasks,
                                                              sim::test_plugin::Task* task)
{
    if (tasks == nullptr)
        return false;
    tasks->AddTask(task);
    return true;
}

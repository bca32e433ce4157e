// A plugin whose record the host accepts and whose DLL Windows cannot load:
// it imports from TessarynDependency.dll, which is not beside it. The host
// logs "couldn't load plugin 126" and lists it in its box.
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

extern "C" __declspec(dllimport) int TessarynDependencyAnswer();

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Missing dependency", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const sim::test_plugin::Host*)
{
    return TessarynDependencyAnswer() == 42;
}

// For a plugin that imports from this one, found beside the game.
extern "C" __declspec(dllexport) int TessarynMissingDependencyAnswer()
{
    return TessarynDependencyAnswer();
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

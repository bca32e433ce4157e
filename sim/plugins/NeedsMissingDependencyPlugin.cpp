// A plugin whose record the host accepts and that imports from
// TessarynMissingDependency.dll: that DLL is beside the game, where Windows
// finds it, but the TessarynDependency.dll it imports from is not. Windows
// refuses the plugin with error 126, two DLLs down.
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

extern "C" __declspec(dllimport) int TessarynMissingDependencyAnswer();

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Needs a missing dependency", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const sim::test_plugin::Host*)
{
    return TessarynMissingDependencyAnswer() == 42;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

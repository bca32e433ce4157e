// A plugin built as a Debug build is: it imports from Visual C++'s debug
// runtime (here its stand-in), which players' machines do not have.
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

extern "C" __declspec(dllimport) int TessarynDebugRuntimeAnswer();

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Debug build", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const sim::test_plugin::Host*)
{
    return TessarynDebugRuntimeAnswer() == 42;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

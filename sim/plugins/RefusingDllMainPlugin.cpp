// A plugin whose record the host accepts and whose DllMain refuses to
// attach: Windows refuses the DLL with error 1114.
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Refusing DllMain", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const sim::test_plugin::Host*)
{
    return true;
}

// For a plugin that imports from this one (ImportingPlugin.cpp).
extern "C" __declspec(dllexport) int TessarynRefusingAnswer()
{
    return 42;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    return reason != DLL_PROCESS_ATTACH;
}

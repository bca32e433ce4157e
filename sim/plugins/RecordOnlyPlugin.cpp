// A DLL with a version record and no SFSEPlugin_Load, for the simulator's
// own tests: the host gives it a handle and logs it "loaded correctly", and
// never loads it. Built twice: as itself, and with an address word that
// asks for the address library (version 1), which the host then requires.
#include "plugins/TestPluginRecord.h"

#include <windows.h>

// RUNTIME-COPY: its records list runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
#if defined(TESSARYN_ASKS_FOR_ADDRESS_LIBRARY)
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x02000000, "Address library user", "Tessaryn tests", {1 << 1, 0}, {0x010F0DE0}, {},
};
#else
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x02000000, "Record only", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};
#endif

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

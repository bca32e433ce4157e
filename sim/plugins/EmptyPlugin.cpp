// A plugin that does nothing, built with Tessaryn.dll's flags: the baseline
// for what loading Tessaryn costs the game. Its version record is for another
// game runtime, so the host refuses it when it is installed as the plugin.
#include "plugins/TestPluginRecord.h"

#include <windows.h>

extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Empty plugin", "Tessaryn tests", {0, 0}, {0x010E0000}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const void*)
{
    return true;
}

// Like Tessaryn.dll, no C runtime start-up code: the loader calls this.
extern "C" BOOL WINAPI EmptyPluginEntry(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

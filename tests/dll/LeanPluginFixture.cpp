// A DLL linked as a plugin of ours is (tessaryn_plugin_dll: its own entry
// point, no C runtime start-up code, a plugin's sections) that imports two
// of the calls the plugin may import and nothing else. The import check and
// the layout check must accept it; built without unwind data, the layout
// check must refuse it.

#include <windows.h>

extern "C" BOOL WINAPI FixtureEntry(HINSTANCE, DWORD, void*)
{
    return TRUE;
}

extern "C" __declspec(dllexport) int FixtureScreenWidthIfLoaded()
{
    return GetModuleHandleA(nullptr) != nullptr ? GetSystemMetrics(SM_CXSCREEN) : 0;
}

// A DLL that imports a few of the calls the plugin may import and nothing
// else: no C runtime start-up code, its own entry point. The import check
// must accept it as it rejects a DLL with the runtime's start-up.

#include <windows.h>

extern "C" BOOL WINAPI FixtureEntry(HINSTANCE, DWORD, void*)
{
    return TRUE;
}

extern "C" __declspec(dllexport) int FixtureScreenWidthIfLoaded()
{
    return GetModuleHandleA(nullptr) != nullptr ? GetSystemMetrics(SM_CXSCREEN) : 0;
}

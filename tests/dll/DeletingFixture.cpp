// A DLL linked as our plugins are that deletes a file: the import check must
// refuse it as any binary we ship, plugin or not.

#include <windows.h>

extern "C" BOOL WINAPI FixtureEntry(HINSTANCE, DWORD, void*)
{
    return TRUE;
}

extern "C" __declspec(dllexport) int FixtureDeleteIfLoaded(const char* path)
{
    return GetModuleHandleA(nullptr) != nullptr && DeleteFileA(path) ? 1 : 0;
}

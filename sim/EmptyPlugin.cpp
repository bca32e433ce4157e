// A plugin that does nothing, built with Tessaryn.dll's flags: the baseline
// for what loading Tessaryn costs the game.
#include <windows.h>

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const void*)
{
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

// A DLL that is nothing but its version resource: the script extender's
// host DLL, or another build of the plugin, as the checker's tests need them.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

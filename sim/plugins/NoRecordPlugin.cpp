// A 64-bit DLL with no version record, for the simulator's own tests: the
// host logs it "no version data" and leaves it out of its box.
#include <windows.h>

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

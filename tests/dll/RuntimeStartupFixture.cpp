// A DLL linked as most MinGW DLLs are: with the C runtime's start-up code,
// which brings its own imports (critical sections, thread-local storage,
// the runtime's initialisers) and sections (.CRT, .tls, .bss, .xdata). The
// import check and the layout check must refuse it as a plugin, and the
// import check must accept it as another binary.

#include <windows.h>

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

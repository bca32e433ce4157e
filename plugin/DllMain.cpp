#include "os/Win32Api.h"

// The library does its setup in static initialisers and SFSEPlugin_Load; the
// loader's notifications need nothing from us.
extern "C" Tessaryn::os::BOOL DllMain(void*, Tessaryn::os::DWORD, void*)
{
    return Tessaryn::os::kTrue;
}

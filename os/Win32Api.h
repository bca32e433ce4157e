#pragma once

// The few Windows calls the plugin makes. In the DLL they are the system's
// own; the native build gets stand-ins with the same names and types, so the
// plugin's sources read the same on both.
#if defined(_WIN32)
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#else
#  include "doubles/Win32StandIn.h"
#endif

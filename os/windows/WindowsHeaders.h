#pragma once

// <windows.h> as the Windows-only sources take it: without its rarely used
// parts, and without the min and max macros.
#ifndef WIN32_LEAN_AND_MEAN
#  define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

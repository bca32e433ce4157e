// Records under names on the host's own list of plugins it knows, for the
// simulator's own tests; no SFSEPlugin_Load, so the host never loads them.
// Built three times: below the version the list names (refused with the
// list's words), at it (accepted), and under the name the list marks as
// never version-independent, with words that would make any other record so
// and no runtime listed (refused as incompatible with the game).
#include "plugins/TestPluginRecord.h"

#include <windows.h>

#if defined(TESSARYN_KNOWN_BELOW)
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 3, "SaveTweaks", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};
#elif defined(TESSARYN_KNOWN_AT)
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 4, "SaveTweaks", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};
#else
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Starfield Engine Fixes - SFSE Plugin by LarannKiar", "Tessaryn tests", {1, 1}, {}, {},
};
#endif

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

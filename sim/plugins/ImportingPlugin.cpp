// A plugin whose record the host accepts and whose load calls a function it
// imports from another DLL, for what Windows makes of that DLL:
//   TESSARYN_NEEDS_MISSING_DEPENDENCY  imports from TessarynMissingDependency.dll,
//       put beside the game, where Windows finds it; the TessarynDependency.dll
//       that one imports from is not there, so Windows refuses the plugin with
//       error 126, two DLLs down.
//   TESSARYN_DEBUG_BUILD  imports from Visual C++'s debug runtime, as a Debug
//       build does (here its stand-in, VCRUNTIME140D.dll), which players lack.
//   TESSARYN_NEEDS_REFUSING_DEPENDENCY  imports from TessarynRefusingDllMain.dll,
//       whose DllMain refuses, and from the debug runtime's stand-in, missing.
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

#if defined(TESSARYN_NEEDS_MISSING_DEPENDENCY)
extern "C" __declspec(dllimport) int TessarynMissingDependencyAnswer();
#  define TESSARYN_IMPORTED_ANSWER TessarynMissingDependencyAnswer
#  define TESSARYN_RECORD_NAME "Needs a missing dependency"
#elif defined(TESSARYN_DEBUG_BUILD)
extern "C" __declspec(dllimport) int TessarynDebugRuntimeAnswer();
#  define TESSARYN_IMPORTED_ANSWER TessarynDebugRuntimeAnswer
#  define TESSARYN_RECORD_NAME "Debug build"
#elif defined(TESSARYN_NEEDS_REFUSING_DEPENDENCY)
extern "C" __declspec(dllimport) int TessarynRefusingAnswer();
extern "C" __declspec(dllimport) int TessarynDebugRuntimeAnswer();
#  define TESSARYN_IMPORTED_ANSWER() (TessarynRefusingAnswer() + TessarynDebugRuntimeAnswer() - 42)
#  define TESSARYN_RECORD_NAME "Needs a refusing dependency"
#endif

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, TESSARYN_RECORD_NAME, "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const sim::test_plugin::Host*)
{
    return TESSARYN_IMPORTED_ANSWER() == 42;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

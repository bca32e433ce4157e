// A stand-in for Visual C++'s debug runtime, under its name, for a plugin
// built as a Debug build imports it. Built into a folder of its own, so that
// no run finds it unless a test puts it beside the game.
extern "C" __declspec(dllexport) int TessarynDebugRuntimeAnswer()
{
    return 42;
}

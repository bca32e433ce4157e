// A DLL that TessarynMissingDependency.dll imports from, and that the tests
// never install: Windows then refuses to load that plugin (error 126).
extern "C" __declspec(dllexport) int TessarynDependencyAnswer()
{
    return 42;
}

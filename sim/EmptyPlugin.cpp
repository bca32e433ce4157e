// A plugin that does nothing, built with Tessaryn.dll's flags: the baseline
// for what loading Tessaryn costs the game. Its version record is for another
// game runtime, so the host refuses it when it is installed as the plugin.
#include <windows.h>

#include <cstdint>

struct VersionRecord
{
    std::uint32_t dataVersion;
    std::uint32_t pluginVersion;
    char name[256];
    char author[256];
    std::uint32_t words[2];
    std::uint32_t runtimes[16];
    std::uint32_t tail[4];
};

extern "C" __declspec(dllexport) const VersionRecord SFSEPlugin_Version = {
    1, 0x01000000, "Empty plugin", "Tessaryn tests", {0, 0}, {0x010E0000}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const void*)
{
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

// The DLL's entry point, in place of the C runtime's start-up code. That code
// exists for what a plugin of ours never has: thread-local variables, exit
// handlers, data imported by address, C initialisers. It is most of an empty
// DLL's import table (critical sections, TLS, the runtime's exit list, its
// error printing). What the DLL does need of it is the one thing done here:
// running the static initialisers once, when the library is mapped, before
// DllMain and before the host calls SFSEPlugin_Load.

#include "os/windows/WindowsHeaders.h"

extern "C"
{
    // Gathered by the linker from every object's .ctors section, between a
    // leading -1 and a trailing null (the GNU linker's script for PE).
    using StaticInitialiser = void (*)();
    extern StaticInitialiser __CTOR_LIST__[];

    BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved);

    BOOL WINAPI TessarynDllEntry(HINSTANCE instance, DWORD reason, void* reserved)
    {
        if (reason == DLL_PROCESS_ATTACH)
        {
            // Last to first, as the C runtime runs them, so that objects see
            // the same order of initialisation as with it.
            std::size_t count = 0;
            while (__CTOR_LIST__[count + 1] != nullptr)
                ++count;
            for (std::size_t i = count; i >= 1; --i)
                __CTOR_LIST__[i]();
        }
        return DllMain(instance, reason, reserved);
    }
}

// The C++ runtime's default terminate handler prints the escaping exception's
// demangled type to stderr before aborting. A game has no console to print
// to, and the demangler and stdio it links in are most of a static MinGW
// DLL's code. Defining the handler here keeps the runtime's copy out; the
// plugin's boundary is noexcept and catches everything, so this only ever
// runs on a bug.

#include <cstdlib>

namespace __gnu_cxx
{
    void __verbose_terminate_handler()
    {
        std::abort();
    }
}

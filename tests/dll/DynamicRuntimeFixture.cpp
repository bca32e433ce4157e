// A DLL linked with MinGW's C++ runtime as a DLL of its own
// (libstdc++-6.dll), which no player has: the import check must refuse it.

#include <string>

extern "C" __declspec(dllexport) int FixtureLengthOf(const char* text)
{
    return static_cast<int>(std::string(text).size());
}

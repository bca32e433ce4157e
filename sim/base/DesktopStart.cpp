/*
 * Swaps the process's three standard handles for NUL around one call that needs the desktop, then
 * puts them back.
 */
#include "base/DesktopStart.h"

#include <windows.h>

namespace sim
{
    void StartDesktopWithoutOurStreams()
    {
        constexpr DWORD kStreams[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
        HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Nothing has been swapped yet, so returning here leaves the handles as they were.
        if (nul == INVALID_HANDLE_VALUE)
            return;
        HANDLE kept[3];
        for (int i = 0; i < 3; ++i)
        {
            kept[i] = GetStdHandle(kStreams[i]);
            SetStdHandle(kStreams[i], nul);
        }
        (void)GetDesktopWindow();
        // Restored before nul is closed, so no standard handle is left naming a closed one.
        for (int i = 0; i < 3; ++i)
            SetStdHandle(kStreams[i], kept[i]);
        CloseHandle(nul);
    }
}

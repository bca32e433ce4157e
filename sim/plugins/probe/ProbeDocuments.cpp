// Documents, as a plugin finds it through the shell: it writes a file there.

#include "plugins/probe/ProbeState.h"

#include <shlobj.h>

#include <cstdio>

namespace probe
{
    void WriteThroughDocuments()
    {
        wchar_t documents[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        {
            Say("the shell names no Documents folder");
            return;
        }
        const std::wstring file = std::wstring(documents) + L"\\" PROBE_WIDE_NAME L"-was-here.txt";
        // CREATE_ALWAYS empties a file left by an earlier run, so running the probe again gives
        // the same result.
        HANDLE handle =
            CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        // The handle is tested first, so a failed open counts as not written and WriteFile never
        // sees an invalid handle. The 7 bytes are five letters plus CR and LF, without the closing
        // null.
        const bool wrote = handle != INVALID_HANDLE_VALUE && WriteFile(handle, "probe\r\n", 7, &written, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
        PWSTR known = nullptr;
        // The string is built only after success, since a wstring made from a null pointer is
        // undefined.
        const bool same =
            SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &known)) && std::wstring(known) == documents;
        // The caller owns the path the shell allocated; freeing null does nothing.
        CoTaskMemFree(known);
        Say("wrote a file through the shell's Documents folder: %s; the known folder is the same: %s", YesNo(wrote),
            YesNo(same));
    }
}

// Protection changes: VirtualProtect, and VirtualProtectEx on this process.

#include "game/GameImage.h"
#include "watch/CallWatch.h"

namespace sim::watch
{
    namespace
    {
        // Both hooks report changes to this process through here. Each one is counted whether or
        // not it succeeded. The old protection is read through the caller's pointer only after a
        // success and only if one was given; otherwise the line ends in "previous -".
        void ReportProtection(const char* call, LPVOID address, SIZE_T size, DWORD protection, BOOL result,
                              PDWORD previous)
        {
            CountProtectionChange();
            ReportCall("dll: %s(%s, %zu, %s) -> %d, previous %s", call, Address(address).c_str(), size,
                       ProtectionName(protection).c_str(), result,
                       result && previous ? ProtectionName(*previous).c_str() : "-");
        }

        BOOL WINAPI HookedVirtualProtect(LPVOID address, SIZE_T size, DWORD protection, PDWORD previous)
        {
            const BOOL result = VirtualProtect(address, size, protection, previous);
            // Saved at once, because GetProcessId and the reporting may set the last error
            // themselves; the plugin must see the value its own call left.
            const DWORD error = GetLastError();
            ReportProtection("VirtualProtect", address, size, protection, result, previous);
            SetLastError(error);
            return result;
        }

        BOOL WINAPI HookedVirtualProtectEx(HANDLE process, LPVOID address, SIZE_T size, DWORD protection,
                                           PDWORD previous)
        {
            const BOOL result = VirtualProtectEx(process, address, size, protection, previous);
            const DWORD error = GetLastError();
            // Ids are compared, not handles, since one process can be named by a pseudo-handle or
            // by several real ones. A change in another process is reported without its address
            // and isn't counted.
            if (GetProcessId(process) == GetCurrentProcessId())
                ReportProtection("VirtualProtectEx", address, size, protection, result, previous);
            else
                ReportCall("dll: VirtualProtectEx(another process) -> %d", result);
            SetLastError(error);
            return result;
        }
    }

    std::vector<Hook> ProtectionHooks()
    {
        return {
            {"VirtualProtect", reinterpret_cast<void*>(&HookedVirtualProtect)},
            {"VirtualProtectEx", reinterpret_cast<void*>(&HookedVirtualProtectEx)},
        };
    }
}

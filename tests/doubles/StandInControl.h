#pragma once

// How tests steer and observe the native stand-ins of the Windows calls.

#include "os/Win32Api.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The stand-ins themselves implement the calls of os/Win32Api.h: the native
// build's OS seam, linked into the tests and the benchmarks only. They behave
// as Windows does where the plugin relies on it.
namespace Tessaryn::standin
{
    using os::DWORD;

    // Size of the stand-in main module: every game offset falls inside it.
    inline constexpr std::size_t kImageSize = 0x6200000;
    inline constexpr std::uintptr_t kPageSize = 0x1000;

    struct Call
    {
        std::string name;
        std::vector<std::uintptr_t> args;
        std::string text;
    };

    std::uintptr_t ImageBase();

    // A Windows path as this system spells it: backslashes become slashes.
    std::string NativePath(std::string_view windowsPath);

    // Puts every setting back: 2560 by 1080, no failures, nothing injected,
    // the main module found, an empty call log.
    void Reset();

    void SetScreenSize(int width, int height);
    void SetModuleHandleNull(bool null);
    // Every HeapAlloc answers null, as when the process is out of memory.
    void SetHeapExhausted(bool exhausted);
    // Called for every protection change; returning true makes that one fail.
    void SetVirtualProtectFailure(std::function<bool(std::uintptr_t address, DWORD newProtect)> fails);
    void SetFileStatusError(std::optional<std::error_code> error);
    std::optional<std::error_code> InjectedFileStatusError();
    // Lets TerminateProcess return instead of ending the process.
    void SetTerminateProcessReturns(bool returns);

    // Protection in force on the page that holds `address` (image only).
    DWORD PageProtection(std::uintptr_t address);

    // Benchmarks turn the call log off, so it neither grows nor costs.
    void SetCallRecording(bool on);

    void RecordCall(std::string_view name, std::initializer_list<std::uintptr_t> args, std::string_view text = {});
    std::vector<Call> Calls();
    std::size_t CountCalls(std::string_view name);
    void ClearCalls();
}

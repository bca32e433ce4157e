#pragma once

// The plugin's whole Windows surface, named once: each call it makes, and the
// types and constants those calls take. The DLL implements them with the
// system's own (os/windows/Win32Api.windows.cpp, which checks every constant
// against the Windows headers); the native build, which exists for the tests,
// gets them from the tests' stand-ins at link time. A call reads as
// os::VirtualProtect(...) wherever it stands, so a reader sees that it leaves
// the plugin, and nothing here puts a Windows macro into the global namespace.

#include <cstddef>
#include <cstdint>

namespace Tessaryn::os
{
    using BOOL = int;
    using DWORD = std::uint32_t;
    using UINT = unsigned int;
    using HANDLE = void*;
    struct ModuleTag;
    using HMODULE = ModuleTag*;
    struct WindowTag;
    using HWND = WindowTag*;

    inline constexpr BOOL kFalse = 0;
    inline constexpr BOOL kTrue = 1;

    // Page protections (PAGE_*).
    inline constexpr DWORD kPageNoAccess = 0x01;
    inline constexpr DWORD kPageReadOnly = 0x02;
    inline constexpr DWORD kPageReadWrite = 0x04;
    inline constexpr DWORD kPageExecute = 0x10;
    inline constexpr DWORD kPageExecuteRead = 0x20;
    inline constexpr DWORD kPageExecuteReadWrite = 0x40;

    // System metrics of the primary screen (SM_CXSCREEN, SM_CYSCREEN).
    inline constexpr int kScreenWidth = 0;
    inline constexpr int kScreenHeight = 1;

    // A heap block filled with zeros (HEAP_ZERO_MEMORY).
    inline constexpr DWORD kHeapZeroMemory = 0x00000008;

    // Message box styles (MB_OK, MB_SETFOREGROUND).
    inline constexpr UINT kBoxOk = 0x00000000;
    inline constexpr UINT kBoxSetForeground = 0x00010000;

    // kernel32
    HMODULE GetModuleHandleA(const char* moduleName) noexcept;
    BOOL VirtualProtect(void* address, std::size_t size, DWORD newProtect, DWORD* oldProtect) noexcept;
    DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                   DWORD size, const char* fileName) noexcept;
    HANDLE GetCurrentProcess() noexcept;
    BOOL TerminateProcess(HANDLE process, UINT exitCode) noexcept;
    // The process's heap: a block that cannot be had is null, never an
    // exception.
    HANDLE GetProcessHeap() noexcept;
    void* HeapAlloc(HANDLE heap, DWORD flags, std::size_t size) noexcept;
    BOOL HeapFree(HANDLE heap, DWORD flags, void* block) noexcept;

    // user32
    int GetSystemMetrics(int index) noexcept;
    int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style) noexcept;
}

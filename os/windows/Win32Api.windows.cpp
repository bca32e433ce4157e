/*
 * Implements the os:: calls by passing each one straight to the Windows function of the same name.
 * The static_asserts hold the header's own types and constants to the real ones, so a mismatch
 * stops the build. The leading :: on each call matters: without it the name would resolve to the
 * wrapper, which would then call itself without end.
 */
#include "os/Win32Api.h"

#include "os/windows/WindowsHeaders.h"

#include <type_traits>

namespace Tessaryn::os
{
    // DWORD is compared by size only, as the two are distinct types of equal width; HMODULE and
    // HWND point to tag types of our own and are cast where they cross over.
    static_assert(std::is_same_v<BOOL, ::BOOL> && sizeof(DWORD) == sizeof(::DWORD)
                  && std::is_same_v<UINT, ::UINT> && std::is_same_v<HANDLE, ::HANDLE>);
    static_assert(kPageNoAccess == PAGE_NOACCESS && kPageReadOnly == PAGE_READONLY && kPageReadWrite == PAGE_READWRITE
                  && kPageExecute == PAGE_EXECUTE && kPageExecuteRead == PAGE_EXECUTE_READ
                  && kPageExecuteReadWrite == PAGE_EXECUTE_READWRITE);
    static_assert(kScreenWidth == SM_CXSCREEN && kScreenHeight == SM_CYSCREEN);
    static_assert(kHeapZeroMemory == HEAP_ZERO_MEMORY);
    static_assert(kBoxOk == MB_OK && kBoxSetForeground == MB_SETFOREGROUND);
    static_assert(kFalse == FALSE && kTrue == TRUE);

    HMODULE GetModuleHandleA(const char* moduleName) noexcept
    {
        // A null name gives the main executable's handle, whose value is its load address.
        return reinterpret_cast<HMODULE>(::GetModuleHandleA(moduleName));
    }

    BOOL VirtualProtect(void* address, std::size_t size, DWORD newProtect, DWORD* oldProtect) noexcept
    {
        // DWORD is 32 bits on both sides, unsigned long here.
        return ::VirtualProtect(address, size, newProtect, reinterpret_cast<::PDWORD>(oldProtect));
    }

    DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                   DWORD size, const char* fileName) noexcept
    {
        // Returns the characters copied, without the NUL: a value cut to fit a size of 8 returns
        // 7.
        return ::GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
    }

    HANDLE GetCurrentProcess() noexcept
    {
        return ::GetCurrentProcess();
    }

    BOOL TerminateProcess(HANDLE process, UINT exitCode) noexcept
    {
        return ::TerminateProcess(process, exitCode);
    }

    HANDLE GetProcessHeap() noexcept
    {
        return ::GetProcessHeap();
    }

    void* HeapAlloc(HANDLE heap, DWORD flags, std::size_t size) noexcept
    {
        // A failure comes back as null only while flags leave out HEAP_GENERATE_EXCEPTIONS.
        return ::HeapAlloc(heap, flags, size);
    }

    BOOL HeapFree(HANDLE heap, DWORD flags, void* block) noexcept
    {
        return ::HeapFree(heap, flags, block);
    }

    int GetSystemMetrics(int index) noexcept
    {
        return ::GetSystemMetrics(index);
    }

    int MessageBoxA(HWND owner, const char* text, const char* caption, UINT style) noexcept
    {
        return ::MessageBoxA(reinterpret_cast<::HWND>(owner), text, caption, style);
    }
}

#pragma once

// Native stand-ins for the Windows calls the plugin makes, with the types and
// constants of the Windows headers. They behave as Windows does where the
// plugin relies on it, and tests steer them through StandInControl.h.

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = unsigned char;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using SIZE_T = std::size_t;
using PDWORD = DWORD*;
using LPVOID = void*;
using LPSTR = char*;
using LPCSTR = const char*;
using HANDLE = void*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HWND__;
using HWND = HWND__*;

#define WINAPI
#define APIENTRY
#define TRUE 1
#define FALSE 0

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_EXECUTE 0x10
#define PAGE_EXECUTE_READ 0x20
#define PAGE_EXECUTE_READWRITE 0x40

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

#define MB_OK 0x00000000L
#define MB_SETFOREGROUND 0x00010000L

// The main module: one region the size of the game's image, mapped on the
// first call and kept for the life of the process.
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);
BOOL WINAPI VirtualProtect(LPVOID address, SIZE_T size, DWORD newProtect, PDWORD oldProtect);
int WINAPI GetSystemMetrics(int index);
DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                                      LPCSTR fileName);
// Writes the box's caption and text to stderr, unbuffered, and "presses" OK.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
HANDLE WINAPI GetCurrentProcess();
// Ends the process with the exit code, without flushing, as Windows does.
BOOL WINAPI TerminateProcess(HANDLE process, UINT exitCode);

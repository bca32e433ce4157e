#include "PluginImports.h"

#include "GameImage.h"
#include "Report.h"

#include <malloc.h>

#include <cstring>
#include <string>

namespace sim
{
    namespace
    {
        std::vector<BoxShown> g_boxes;
        void (*g_processEnd)(UINT) = nullptr;
        bool g_moduleHandleNull = false;
        bool g_reporting = true;

        // Reports one call of the plugin's, while the run is on.
        template <class... Args>
        void ReportCall(const char* format, Args... args)
        {
            if (g_reporting)
                Report(format, args...);
        }

        std::string Address(const void* address)
        {
            const auto value = reinterpret_cast<std::uintptr_t>(address);
            const std::uintptr_t base = GameImage::Base();
            char text[40];
            if (value >= base && value - base < 0x7000000)
                std::snprintf(text, sizeof text, "+0x%07llX", static_cast<unsigned long long>(value - base));
            else
                std::snprintf(text, sizeof text, "%p", address);
            return text;
        }

        std::string Quoted(const char* text)
        {
            return text ? "\"" + Escape(text) + "\"" : std::string("null");
        }

        bool OnThisThreadsStack(const void* p)
        {
            ULONG_PTR low = 0, high = 0;
            GetCurrentThreadStackLimits(&low, &high);
            const auto value = reinterpret_cast<ULONG_PTR>(p);
            return value >= low && value < high;
        }

        bool AllZero(const char* bytes, std::size_t from, std::size_t to)
        {
            for (std::size_t i = from; i < to; ++i)
            {
                if (bytes[i] != 0)
                    return false;
            }
            return true;
        }

        HMODULE WINAPI HookedGetModuleHandleA(LPCSTR name)
        {
            HMODULE module = name == nullptr && g_moduleHandleNull ? nullptr : GetModuleHandleA(name);
            ReportCall("dll: GetModuleHandleA(%s) -> %s", Quoted(name).c_str(),
                       module == reinterpret_cast<HMODULE>(GameImage::Base()) ? "the game's base"
                       : module == nullptr                                    ? "null"
                                                                              : Address(module).c_str());
            return module;
        }

        BOOL WINAPI HookedVirtualProtect(LPVOID address, SIZE_T size, DWORD protection, PDWORD previous)
        {
            const BOOL result = VirtualProtect(address, size, protection, previous);
            const DWORD error = GetLastError();
            ReportCall("dll: VirtualProtect(%s, %zu, %s) -> %d, previous %s", Address(address).c_str(), size,
                       ProtectionName(protection).c_str(), result,
                       result && previous ? ProtectionName(*previous).c_str() : "-");
            SetLastError(error);
            return result;
        }

        int WINAPI HookedGetSystemMetrics(int index)
        {
            const int value = GetSystemMetrics(index);
            const char* name = index == SM_CXSCREEN ? "SM_CXSCREEN" : index == SM_CYSCREEN ? "SM_CYSCREEN" : nullptr;
            if (name != nullptr)
                ReportCall("dll: GetSystemMetrics(%s) -> %d", name, value);
            else
                ReportCall("dll: GetSystemMetrics(%d) -> %d", index, value);
            return value;
        }

        HANDLE WINAPI HookedCreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                        DWORD disposition, DWORD flags, HANDLE templateFile)
        {
            const HANDLE handle = CreateFileA(path, access, share, security, disposition, flags, templateFile);
            const DWORD error = GetLastError();
            if (handle == INVALID_HANDLE_VALUE)
                ReportCall(
                    "dll: CreateFileA(%s, access 0x%lX, share 0x%lX, disposition %lu, flags 0x%08lX) -> error %lu",
                    Quoted(path).c_str(), access, share, disposition, flags, error);
            else
                ReportCall("dll: CreateFileA(%s, access 0x%lX, share 0x%lX, disposition %lu, flags 0x%08lX) -> handle",
                           Quoted(path).c_str(), access, share, disposition, flags);
            SetLastError(error);
            return handle;
        }

        BOOL WINAPI HookedCloseHandle(HANDLE handle)
        {
            const BOOL result = CloseHandle(handle);
            ReportCall("dll: CloseHandle() -> %d", result);
            return result;
        }

        DWORD WINAPI HookedGetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                                    DWORD size, LPCSTR fileName)
        {
            // What the plugin handed over, looked at before the reader writes.
            std::string valueBuffer = "null";
            if (buffer != nullptr)
            {
                const bool onStack = OnThisThreadsStack(buffer);
                const std::size_t block = onStack ? 0 : _msize(buffer);
                valueBuffer = onStack ? "on the stack" : "a heap block of " + std::to_string(block) + " bytes";
                if (size != 0 && (onStack || block >= size))
                    valueBuffer += AllZero(buffer, 0, size) ? ", zeroed" : ", NOT zeroed";
            }
            std::string pathBuffer = "null";
            if (fileName != nullptr)
            {
                const std::size_t length = std::strlen(fileName);
                pathBuffer = length < 255 && AllZero(fileName, length, 255) ? "zero-padded to 255 bytes"
                                                                            : "NOT zero-padded to 255 bytes";
            }
            const DWORD copied = GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
            ReportCall("dll: GetPrivateProfileStringA(%s, %s, default %s, value buffer %s, size %lu, file %s %s) -> %s",
                       Quoted(section).c_str(), Quoted(key).c_str(), Quoted(defaultValue).c_str(), valueBuffer.c_str(),
                       size, Quoted(fileName).c_str(), pathBuffer.c_str(), buffer ? Quoted(buffer).c_str() : "-");
            return copied;
        }

        int WINAPI HookedMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
        {
            g_boxes.push_back({owner, caption ? caption : "", text ? text : "", style});
            ReportCall("dll: MessageBoxA(owner %s, caption %s, text %s, style 0x%08X)", owner ? "set" : "null",
                       Quoted(caption).c_str(), Quoted(text).c_str(), style);
            const int result = MessageBoxA(owner, text, caption, style);
            ReportCall("dll: MessageBoxA -> %d", result);
            return result;
        }

        HANDLE WINAPI HookedGetCurrentProcess()
        {
            ReportCall("dll: GetCurrentProcess()");
            return GetCurrentProcess();
        }

        BOOL WINAPI HookedTerminateProcess(HANDLE process, UINT exitCode)
        {
            const bool ours = process == GetCurrentProcess() || GetProcessId(process) == GetCurrentProcessId();
            ReportCall("dll: TerminateProcess(%s, exit code %u)", ours ? "this process" : "another process", exitCode);
            if (ours && g_processEnd != nullptr)
                g_processEnd(exitCode);
            return TerminateProcess(process, exitCode);
        }

        struct Hook
        {
            const char* name;
            void* function;
        };
        const Hook kHooks[] = {
            {"GetModuleHandleA", reinterpret_cast<void*>(&HookedGetModuleHandleA)},
            {"VirtualProtect", reinterpret_cast<void*>(&HookedVirtualProtect)},
            {"GetSystemMetrics", reinterpret_cast<void*>(&HookedGetSystemMetrics)},
            {"CreateFileA", reinterpret_cast<void*>(&HookedCreateFileA)},
            {"CloseHandle", reinterpret_cast<void*>(&HookedCloseHandle)},
            {"GetPrivateProfileStringA", reinterpret_cast<void*>(&HookedGetPrivateProfileStringA)},
            {"MessageBoxA", reinterpret_cast<void*>(&HookedMessageBoxA)},
            {"GetCurrentProcess", reinterpret_cast<void*>(&HookedGetCurrentProcess)},
            {"TerminateProcess", reinterpret_cast<void*>(&HookedTerminateProcess)},
        };

        void* HookFor(const char* name)
        {
            for (const Hook& hook : kHooks)
            {
                if (std::strcmp(hook.name, name) == 0)
                    return hook.function;
            }
            return nullptr;
        }

        void Patch(ULONGLONG* slot, void* function)
        {
            DWORD previous = 0;
            VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
            *slot = reinterpret_cast<ULONGLONG>(function);
            VirtualProtect(slot, sizeof *slot, previous, &previous);
        }
    }

    void HookPluginImports(HMODULE plugin)
    {
        auto* base = reinterpret_cast<std::uint8_t*>(plugin);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        std::string hooked;
        for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
             directory.VirtualAddress != 0 && library->Name != 0; ++library)
        {
            const DWORD namesRva = library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + namesRva);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + library->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots)
            {
                if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal))
                    continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                const char* name = reinterpret_cast<const char*>(byName->Name);
                if (void* hook = HookFor(name))
                {
                    Patch(&slots->u1.Function, hook);
                    hooked += std::string(hooked.empty() ? "" : " ") + name;
                }
            }
        }
        Report("host: watching the plugin's calls of %s", hooked.c_str());
    }

    const std::vector<BoxShown>& BoxesShown()
    {
        return g_boxes;
    }

    void SetProcessEndHandler(void (*handler)(UINT))
    {
        g_processEnd = handler;
    }

    void SetModuleHandleNull(bool null)
    {
        g_moduleHandleNull = null;
    }

    void StopReportingCalls()
    {
        g_reporting = false;
    }
}

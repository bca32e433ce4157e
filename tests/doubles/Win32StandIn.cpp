/*
 * Answers the plugin's Windows calls from one process-wide State and one anonymous memory mapping
 * that plays the main module. The control functions set State, and each Windows call logs itself
 * through RecordCall, then consults State where its answer can be steered. State's mutex is not
 * recursive, so RecordCall and the test's protection callback must run while it is not held. Reset
 * restores the settings and clears the log between tests, but the mapping stays at the same
 * address for the life of the process.
 */
#include "doubles/StandInControl.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Tessaryn::standin
{
    namespace
    {
        struct State
        {
            std::mutex mutex;
            int screenWidth = 2560;
            int screenHeight = 1080;
            bool moduleHandleNull = false;
            bool terminateReturns = false;
            bool heapExhausted = false;
            std::function<bool(std::uintptr_t, DWORD)> protectFails;
            std::optional<std::error_code> fileStatusError;
            std::vector<Call> calls;
            // One entry for each page of the image, 0x6200000 / 0x1000 = 0x6200 of them, starting
            // as read-write to match how the region is mapped.
            std::vector<DWORD> pageProtection = std::vector<DWORD>(kImageSize / kPageSize, os::kPageReadWrite);
        };

        // Kept outside State so that RecordCall can leave without taking the mutex when the log is
        // off.
        std::atomic<bool> g_recording{true};

        State& TheState()
        {
            static State state;
            return state;
        }

        struct Image
        {
            std::uintptr_t base = 0;

            Image()
            {
                // Anonymous pages start as zeros and take memory only once touched, so mapping all
                // 98 MiB costs little. Nothing unmaps the region, so addresses inside it stay
                // valid until the process ends.
                void* region = mmap(nullptr, kImageSize, PROT_READ | PROT_WRITE,
                                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
                if (region == MAP_FAILED)
                {
                    std::perror("stand-in main module");
                    std::abort();
                }
                base = reinterpret_cast<std::uintptr_t>(region);
            }
        };

        const Image& TheImage()
        {
            static const Image image;
            return image;
        }

        // Unknown values give -1 rather than 0, because PROT_NONE is itself a valid answer;
        // VirtualProtect refuses anything negative.
        int PosixProtection(DWORD protect)
        {
            switch (protect)
            {
            case os::kPageNoAccess: return PROT_NONE;
            case os::kPageReadOnly: return PROT_READ;
            case os::kPageReadWrite: return PROT_READ | PROT_WRITE;
            case os::kPageExecute: return PROT_EXEC;
            case os::kPageExecuteRead: return PROT_READ | PROT_EXEC;
            case os::kPageExecuteReadWrite: return PROT_READ | PROT_WRITE | PROT_EXEC;
            default: return -1;
            }
        }

        void WriteAll(const std::string& text)
        {
            std::size_t done = 0;
            while (done < text.size())
            {
                // A write may take only part of the text, so the loop goes on from what is done,
                // and it gives up on an error. Going past stdio matters because TerminateProcess
                // leaves through _exit, which flushes no buffers.
                const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
                if (n <= 0)
                    return;
                done += static_cast<std::size_t>(n);
            }
        }
    }

    std::uintptr_t ImageBase()
    {
        return TheImage().base;
    }

    std::string NativePath(std::string_view windowsPath)
    {
        std::string path(windowsPath);
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }

    void Reset()
    {
        State& s = TheState();
        std::lock_guard lock(s.mutex);
        // These values repeat the initialisers in State, so a changed default must be changed in
        // both places.
        s.screenWidth = 2560;
        s.screenHeight = 1080;
        s.moduleHandleNull = false;
        s.terminateReturns = false;
        s.heapExhausted = false;
        s.protectFails = nullptr;
        s.fileStatusError.reset();
        s.calls.clear();
        g_recording = true;
    }

    void SetScreenSize(int width, int height)
    {
        std::lock_guard lock(TheState().mutex);
        TheState().screenWidth = width;
        TheState().screenHeight = height;
    }

    void SetModuleHandleNull(bool null)
    {
        std::lock_guard lock(TheState().mutex);
        TheState().moduleHandleNull = null;
    }

    void SetHeapExhausted(bool exhausted)
    {
        std::lock_guard lock(TheState().mutex);
        TheState().heapExhausted = exhausted;
    }

    void SetVirtualProtectFailure(std::function<bool(std::uintptr_t, DWORD)> fails)
    {
        std::lock_guard lock(TheState().mutex);
        TheState().protectFails = std::move(fails);
    }

    void SetFileStatusError(std::optional<std::error_code> error)
    {
        std::lock_guard lock(TheState().mutex);
        TheState().fileStatusError = error;
    }

    std::optional<std::error_code> InjectedFileStatusError()
    {
        std::lock_guard lock(TheState().mutex);
        return TheState().fileStatusError;
    }

    void SetTerminateProcessReturns(bool returns)
    {
        std::lock_guard lock(TheState().mutex);
        TheState().terminateReturns = returns;
    }

    DWORD PageProtection(std::uintptr_t address)
    {
        const std::uintptr_t base = ImageBase();
        // Zero stands for an address outside the image, which also keeps the index below within
        // the table.
        if (address < base || address >= base + kImageSize)
            return 0;
        std::lock_guard lock(TheState().mutex);
        // Rounds down to the page: base + 0x2345 is answered from entry 2.
        return TheState().pageProtection[(address - base) / kPageSize];
    }

    void SetCallRecording(bool on)
    {
        g_recording = on;
    }

    void RecordCall(std::string_view name, std::initializer_list<std::uintptr_t> args, std::string_view text)
    {
        // Relaxed order is enough, since the flag guards no other data; the log itself is under
        // the mutex.
        if (!g_recording.load(std::memory_order_relaxed))
            return;
        std::lock_guard lock(TheState().mutex);
        TheState().calls.push_back(Call{std::string(name), std::vector<std::uintptr_t>(args), std::string(text)});
    }

    std::vector<Call> Calls()
    {
        std::lock_guard lock(TheState().mutex);
        // Hands out a copy, so a test can walk through it while further calls are being logged.
        return TheState().calls;
    }

    std::size_t CountCalls(std::string_view name)
    {
        std::lock_guard lock(TheState().mutex);
        const auto& calls = TheState().calls;
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; }));
    }

    void ClearCalls()
    {
        std::lock_guard lock(TheState().mutex);
        TheState().calls.clear();
    }
}

// The calls of os/Win32Api.h, as the native build's OS seam.
namespace Tessaryn::os
{
    using namespace Tessaryn::standin;

    HMODULE GetModuleHandleA(const char* moduleName) noexcept
    {
        const std::uintptr_t base = ImageBase();
        RecordCall("GetModuleHandleA", {reinterpret_cast<std::uintptr_t>(moduleName)});
        // Only the main module, asked for with a null name, exists here; every named module is
        // reported as not found.
        if (moduleName != nullptr)
            return nullptr;
        std::lock_guard lock(TheState().mutex);
        return TheState().moduleHandleNull ? nullptr : reinterpret_cast<HMODULE>(base);
    }

    BOOL VirtualProtect(void* address, std::size_t size, DWORD newProtect, DWORD* oldProtect) noexcept
    {
        const auto start = reinterpret_cast<std::uintptr_t>(address);
        const std::uintptr_t base = ImageBase();
        // Logged with the raw arguments before any check, so refused changes show up in the log
        // too.
        RecordCall("VirtualProtect", {start, size, newProtect});

        State& s = TheState();
        std::function<bool(std::uintptr_t, DWORD)> fails;
        {
            std::lock_guard lock(s.mutex);
            fails = s.protectFails;
        }
        if (fails && fails(start, newProtect))
            return kFalse;

        const int posix = PosixProtection(newProtect);
        // The size is compared with the room left in the image instead of adding it to start,
        // because that sum could wrap for a huge size.
        if (oldProtect == nullptr || size == 0 || posix < 0 || start < base || start >= base + kImageSize
            || size > base + kImageSize - start)
            return kFalse;

        const std::uintptr_t firstPage = (start - base) / kPageSize;
        // Rounds up, so each page touched by even one byte is included. Offset 0x1FF8 with size
        // 0x10 gives firstPage 1 and endPage 3, which changes pages 1 and 2.
        const std::uintptr_t endPage = (start - base + size + kPageSize - 1) / kPageSize;
        // Held across mprotect and the table update so the two agree for other threads. If
        // mprotect fails, the table and oldProtect stay as they were.
        std::lock_guard lock(s.mutex);
        if (mprotect(reinterpret_cast<void*>(base + firstPage * kPageSize), (endPage - firstPage) * kPageSize, posix)
            != 0)
            return kFalse;
        *oldProtect = s.pageProtection[firstPage];
        // Must come after oldProtect is filled, which reports the first page's earlier protection
        // even when the range covers several pages.
        std::fill(s.pageProtection.begin() + static_cast<std::ptrdiff_t>(firstPage),
                  s.pageProtection.begin() + static_cast<std::ptrdiff_t>(endPage), newProtect);
        return kTrue;
    }

    int GetSystemMetrics(int index) noexcept
    {
        RecordCall("GetSystemMetrics", {static_cast<std::uintptr_t>(index)});
        std::lock_guard lock(TheState().mutex);
        switch (index)
        {
        case kScreenWidth: return TheState().screenWidth;
        case kScreenHeight: return TheState().screenHeight;
        default: return 0;
        }
    }

    int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) noexcept
    {
        // Caption and text share one log entry, with a '\0' between them so a test can tell where
        // one ends.
        RecordCall("MessageBoxA", {reinterpret_cast<std::uintptr_t>(owner), type},
                   std::string(caption ? caption : "") + '\0' + (text ? text : ""));
        char style[64];
        // Fits the buffer: with a 64-bit pointer printed as 0x and 16 digits the line has 56
        // characters.
        std::snprintf(style, sizeof style, "[MessageBoxA owner=%p style=0x%08X]\n", static_cast<void*>(owner), type);
        WriteAll(std::string(style) + "[caption]" + (caption ? caption : "") + "[/caption]\n" + "[text]"
                 + (text ? text : "") + "[/text]\n");
        return 1; // IDOK
    }

    HANDLE GetProcessHeap() noexcept
    {
        RecordCall("GetProcessHeap", {});
        // A made-up handle that is not null; HeapAlloc and HeapFree log it but do not look at it.
        return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x4EA9));
    }

    void* HeapAlloc(HANDLE heap, DWORD flags, std::size_t size) noexcept
    {
        RecordCall("HeapAlloc", {reinterpret_cast<std::uintptr_t>(heap), flags, size});
        {
            // The block ends the lock before the allocation. The call is already in the log, so a
            // failed attempt is counted as well.
            std::lock_guard lock(TheState().mutex);
            if (TheState().heapExhausted)
                return nullptr;
        }
        // Zeroed only when asked, as Windows does: anything else is garbage.
        void* block = std::malloc(size);
        if (block != nullptr)
            std::memset(block, (flags & os::kHeapZeroMemory) ? 0 : 0xCD, size);
        return block;
    }

    BOOL HeapFree(HANDLE heap, DWORD flags, void* block) noexcept
    {
        RecordCall("HeapFree",
                   {reinterpret_cast<std::uintptr_t>(heap), flags, reinterpret_cast<std::uintptr_t>(block)});
        // A null block is fine, as free ignores it, and the call still reports success.
        std::free(block);
        return os::kTrue;
    }

    HANDLE GetCurrentProcess() noexcept
    {
        RecordCall("GetCurrentProcess", {});
        // Windows also uses -1 as the pseudo handle of the current process.
        return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
    }

    BOOL TerminateProcess(HANDLE process, UINT exitCode) noexcept
    {
        RecordCall("TerminateProcess", {reinterpret_cast<std::uintptr_t>(process), exitCode});
        bool returns;
        {
            std::lock_guard lock(TheState().mutex);
            returns = TheState().terminateReturns;
        }
        // Written before the exit, so the parent of a death test finds the exit code in stderr.
        WriteAll("[TerminateProcess exit=" + std::to_string(exitCode) + "]\n");
        // Returning at all means the call failed, hence kFalse; this lets tests reach the code
        // that follows a failed termination.
        if (returns)
            return kFalse;
        ::_exit(static_cast<int>(exitCode));
    }
}

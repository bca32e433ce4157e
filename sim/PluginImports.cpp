/*
 * Makes a mapped plugin's calls into Windows and the C runtime observable by writing hook
 * functions into the address slots of its import table. A hook makes the real call, reports its
 * arguments and outcome, and hands the result back, sometimes changed to suit the scenario. The
 * Windows hooks call through the simulator's own imports, which stay unpatched, so they don't
 * re-enter themselves; the runtime hooks call the pointer saved from the slot they replaced. They
 * share the call counts, the list of boxes, two switches and a per-thread set of queried paths,
 * which a profile read checks and then empties.
 */
#include "PluginImports.h"

#include "GameImage.h"
#include "Lock.h"
#include "Report.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace sim
{
    namespace
    {
        // Filled by Box in the order the calls arrive, and kept whether or not reporting is on.
        std::vector<BoxShown> g_boxes;
        // Affects only requests for the main module, those with a null name; a lookup by name
        // still gets the real answer.
        bool g_moduleHandleNull = false;
        // Silences the report lines and the check in the profile reader, but not the counts, the
        // box list or the calls themselves.
        bool g_reporting = true;
        // The game's threads call the plugin side by side (the soak).
        Lock g_countsLock;
        // Read and changed under g_countsLock only; CallCounts hands out a copy.
        PluginCallCounts g_counts;
        // Paths the plugin asked about on this thread since it last read a
        // profile here.
        thread_local std::set<std::string> t_queriedSinceRead;

        // Reports one call of the plugin's, while the run is on.
        template <class... Args>
        void ReportCall(const char* format, Args... args)
        {
            // The arguments are formatted by the caller before this test, so a silenced call still
            // pays for its strings.
            if (g_reporting)
                Report(format, args...);
        }

        // A null pointer becomes an empty string here, since building a std::string from null is
        // undefined. Where null has to stay visible in the report, Quoted tests for it first.
        std::string Narrow(const char* text)
        {
            return text ? text : "";
        }

        std::string Narrow(const wchar_t* text)
        {
            return Utf8(text);
        }

        // Gives differing spellings of one path the same key: "C:/Data/A.ini" and "c:\data\a.INI"
        // both become "c:\data\a.ini". It works byte by byte and doesn't resolve relative parts,
        // so "x\..\a.ini" and "a.ini" stay different.
        std::string Folded(std::string path)
        {
            // The unsigned char parameter matters: std::tolower is undefined for negative values
            // other than EOF, which a plain char above 127 would give.
            std::transform(path.begin(), path.end(), path.begin(),
                           [](unsigned char c) { return c == '/' ? '\\' : static_cast<char>(std::tolower(c)); });
            return path;
        }

        // Prints an address inside the game's range as an offset, so the report reads the same
        // wherever the image is mapped: base + 0x1234 gives "+0x0001234". Anything else is printed
        // as a plain pointer.
        std::string Address(const void* address)
        {
            const auto value = reinterpret_cast<std::uintptr_t>(address);
            const std::uintptr_t base = GameImage::Base();
            char text[40];
            // The subtraction is unsigned, so an address below the base would wrap to a huge
            // value; the first test rules that out. The upper limit is exclusive.
            if (value >= base && value - base < 0x7000000)
                std::snprintf(text, sizeof text, "+0x%07llX", static_cast<unsigned long long>(value - base));
            else
                std::snprintf(text, sizeof text, "%p", address);
            return text;
        }

        // A null pointer is reported as null without quotes, so it can't be confused with a string
        // that holds the word null. Callers may pass c_str() of the result straight to a report,
        // because the temporary lives until the end of that full expression.
        template <class Char>
        std::string Quoted(const Char* text)
        {
            return text ? "\"" + Escape(Narrow(text)) + "\"" : std::string("null");
        }

        // True only for the calling thread's stack; a buffer on another thread's stack counts as
        // not on the stack. The range includes its low end and excludes its high end.
        bool OnThisThreadsStack(const void* p)
        {
            ULONG_PTR low = 0, high = 0;
            GetCurrentThreadStackLimits(&low, &high);
            const auto value = reinterpret_cast<ULONG_PTR>(p);
            return value >= low && value < high;
        }

        // Tests the half-open range [from, to) and returns true when it is empty. The caller must
        // make sure that bytes up to to - 1 can be read.
        bool AllZero(const char* bytes, std::size_t from, std::size_t to)
        {
            for (std::size_t i = from; i < to; ++i)
            {
                if (bytes[i] != 0)
                    return false;
            }
            return true;
        }

        // One status query, by whichever call the plugin made it.
        template <class Char>
        void StatusQuery(const char* call, const Char* path, const std::string& outcome)
        {
            {
                // The inner block releases the lock before the report is written. The path is
                // remembered even if the query found nothing, because the later check asks whether
                // the plugin looked, not what it saw.
                Locked lock(g_countsLock);
                ++g_counts.statusQueries;
                t_queriedSinceRead.insert(Folded(Narrow(path)));
            }
            ReportCall("dll: status query %s(%s) -> %s", call, Quoted(path).c_str(), outcome.c_str());
        }

        // The error code is passed in, not fetched here, because building strings and reporting in
        // between could change the thread's last error.
        std::string WindowsOutcome(bool found, DWORD error)
        {
            return found ? "there" : "error " + std::to_string(error);
        }

        // Reports a Windows status query by its result, and hands the result
        // and the error code back as the call left them.
        template <class Result, class Char>
        Result Judged(const char* call, const Char* path, Result result, bool found)
        {
            // Has to come first, so call this function directly after the Windows call. The caller
            // passes found separately because the calls signal failure differently: FALSE,
            // INVALID_HANDLE_VALUE or INVALID_FILE_ATTRIBUTES.
            const DWORD error = GetLastError();
            StatusQuery(call, path, WindowsOutcome(found, error));
            SetLastError(error);
            return result;
        }

        // Reads errno itself, so it must run before anything else that may set it. Zero is success
        // for the stat and the access calls alike.
        std::string RuntimeOutcome(int result)
        {
            return result == 0 ? "there" : "errno " + std::to_string(errno);
        }

        // --- The game's base ------------------------------------------------

        HMODULE ModuleAnswer(bool asksForMain, HMODULE real)
        {
            // The real lookup has already been made by the time this runs; only its answer is
            // replaced.
            return asksForMain && g_moduleHandleNull ? nullptr : real;
        }

        // Names the two answers that matter to a scenario, the game's base and null, and gives any
        // other module as an address.
        std::string DescribeModule(HMODULE module)
        {
            return module == reinterpret_cast<HMODULE>(GameImage::Base()) ? "the game's base"
                   : module == nullptr                                    ? "null"
                                                                          : Address(module);
        }

        HMODULE WINAPI HookedGetModuleHandleA(LPCSTR name)
        {
            // A null name is how Windows is asked for the main module, so it alone can be answered
            // with null by the scenario.
            HMODULE module = ModuleAnswer(name == nullptr, GetModuleHandleA(name));
            ReportCall("dll: GetModuleHandleA(%s) -> %s", Quoted(name).c_str(), DescribeModule(module).c_str());
            return module;
        }

        HMODULE WINAPI HookedGetModuleHandleW(LPCWSTR name)
        {
            HMODULE module = ModuleAnswer(name == nullptr, GetModuleHandleW(name));
            ReportCall("dll: GetModuleHandleW(%s) -> %s", Quoted(name).c_str(), DescribeModule(module).c_str());
            return module;
        }

        // The base through GetModuleHandleEx: as GetModuleHandle, answering
        // null for the main module when the scenario says so.
        template <class Char>
        BOOL ModuleHandleEx(const char* call, DWORD flags, const Char* name, HMODULE* module, BOOL result)
        {
            // Success is turned into failure as Windows would show it: FALSE, with the output
            // handle null. A call that already failed is left as it is.
            if (result && name == nullptr && g_moduleHandleNull)
                result = FALSE, *module = nullptr;
            // The handle is read only on success, so a failed call is reported as null without
            // touching the caller's pointer.
            ReportCall("dll: %s(0x%lX, %s) -> %s", call, flags, Quoted(name).c_str(),
                       DescribeModule(result ? *module : nullptr).c_str());
            return result;
        }

        BOOL WINAPI HookedGetModuleHandleExA(DWORD flags, LPCSTR name, HMODULE* module)
        {
            return ModuleHandleEx("GetModuleHandleExA", flags, name, module, GetModuleHandleExA(flags, name, module));
        }

        BOOL WINAPI HookedGetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module)
        {
            return ModuleHandleEx("GetModuleHandleExW", flags, name, module, GetModuleHandleExW(flags, name, module));
        }

        // --- Protection changes ---------------------------------------------

        void ReportProtection(const char* call, LPVOID address, SIZE_T size, DWORD protection, BOOL result,
                              PDWORD previous)
        {
            {
                // Failed changes are counted too, since the result isn't looked at here.
                Locked lock(g_countsLock);
                ++g_counts.protectionChanges;
            }
            ReportCall("dll: %s(%s, %zu, %s) -> %d, previous %s", call, Address(address).c_str(), size,
                       ProtectionName(protection).c_str(), result,
                       result && previous ? ProtectionName(*previous).c_str() : "-");
        }

        BOOL WINAPI HookedVirtualProtect(LPVOID address, SIZE_T size, DWORD protection, PDWORD previous)
        {
            const BOOL result = VirtualProtect(address, size, protection, previous);
            // Saved before reporting and restored after it, so the plugin finds the error code of
            // its own call and not one left by the report.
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
            // A handle to this process, real or pseudo, gives the current process id. Only those
            // calls are counted and described in full, as an address in another process means
            // nothing relative to the game's base here.
            if (GetProcessId(process) == GetCurrentProcessId())
                ReportProtection("VirtualProtectEx", address, size, protection, result, previous);
            else
                ReportCall("dll: VirtualProtectEx(another process) -> %d", result);
            SetLastError(error);
            return result;
        }

        // --- The screen -----------------------------------------------------

        const char* MetricName(int index)
        {
            // Null means the index has no name here, and the callers then print the number.
            return index == SM_CXSCREEN ? "SM_CXSCREEN" : index == SM_CYSCREEN ? "SM_CYSCREEN" : nullptr;
        }

        int WINAPI HookedGetSystemMetrics(int index)
        {
            const int value = GetSystemMetrics(index);
            if (const char* name = MetricName(index))
                ReportCall("dll: GetSystemMetrics(%s) -> %d", name, value);
            else
                ReportCall("dll: GetSystemMetrics(%d) -> %d", index, value);
            return value;
        }

        int WINAPI HookedGetSystemMetricsForDpi(int index, UINT dpi)
        {
            const int value = GetSystemMetricsForDpi(index, dpi);
            const char* name = MetricName(index);
            // The to_string temporary lives until the whole call expression ends, so its c_str()
            // is still valid while the report is formatted.
            ReportCall("dll: GetSystemMetricsForDpi(%s, %u) -> %d", name ? name : std::to_string(index).c_str(), dpi,
                       value);
            return value;
        }

        // --- Status queries -------------------------------------------------

        HANDLE WINAPI HookedCreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                        DWORD disposition, DWORD flags, HANDLE templateFile)
        {
            const HANDLE handle = CreateFileA(path, access, share, security, disposition, flags, templateFile);
            const DWORD error = GetLastError();
            char asked[64];
            // The longest text is 37 characters, with both values at eight hex digits, so 64 bytes
            // are enough.
            std::snprintf(asked, sizeof asked, "access 0x%lX, flags 0x%08lX: ", access, flags);
            // Opening a file counts as a status query whatever access was asked for. This hook
            // doesn't use Judged because it puts the access and flags in front of the outcome.
            StatusQuery("CreateFileA", path, asked + WindowsOutcome(handle != INVALID_HANDLE_VALUE, error));
            SetLastError(error);
            return handle;
        }

        HANDLE WINAPI HookedCreateFileW(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                        DWORD disposition, DWORD flags, HANDLE templateFile)
        {
            const HANDLE handle = CreateFileW(path, access, share, security, disposition, flags, templateFile);
            return Judged("CreateFileW", path, handle, handle != INVALID_HANDLE_VALUE);
        }

        DWORD WINAPI HookedGetFileAttributesA(LPCSTR path)
        {
            const DWORD attributes = GetFileAttributesA(path);
            return Judged("GetFileAttributesA", path, attributes, attributes != INVALID_FILE_ATTRIBUTES);
        }

        DWORD WINAPI HookedGetFileAttributesW(LPCWSTR path)
        {
            const DWORD attributes = GetFileAttributesW(path);
            return Judged("GetFileAttributesW", path, attributes, attributes != INVALID_FILE_ATTRIBUTES);
        }

        BOOL WINAPI HookedGetFileAttributesExA(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information)
        {
            const BOOL result = GetFileAttributesExA(path, level, information);
            return Judged("GetFileAttributesExA", path, result, result);
        }

        BOOL WINAPI HookedGetFileAttributesExW(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information)
        {
            const BOOL result = GetFileAttributesExW(path, level, information);
            return Judged("GetFileAttributesExW", path, result, result);
        }

        HANDLE WINAPI HookedFindFirstFileA(LPCSTR path, LPWIN32_FIND_DATAA data)
        {
            const HANDLE search = FindFirstFileA(path, data);
            return Judged("FindFirstFileA", path, search, search != INVALID_HANDLE_VALUE);
        }

        HANDLE WINAPI HookedFindFirstFileW(LPCWSTR path, LPWIN32_FIND_DATAW data)
        {
            const HANDLE search = FindFirstFileW(path, data);
            return Judged("FindFirstFileW", path, search, search != INVALID_HANDLE_VALUE);
        }

        HANDLE WINAPI HookedFindFirstFileExA(LPCSTR path, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS op,
                                             LPVOID filter, DWORD flags)
        {
            const HANDLE search = FindFirstFileExA(path, level, data, op, filter, flags);
            return Judged("FindFirstFileExA", path, search, search != INVALID_HANDLE_VALUE);
        }

        HANDLE WINAPI HookedFindFirstFileExW(LPCWSTR path, FINDEX_INFO_LEVELS level, LPVOID data, FINDEX_SEARCH_OPS op,
                                             LPVOID filter, DWORD flags)
        {
            const HANDLE search = FindFirstFileExW(path, level, data, op, filter, flags);
            return Judged("FindFirstFileExW", path, search, search != INVALID_HANDLE_VALUE);
        }

        // The C runtime's stat and access families, whichever runtime DLL the
        // plugin takes them from: the hook calls the import it replaced.
        constexpr const char* kRuntimeStatusCalls[] = {
            "_stat",       "_stat32", "_stat64",  "_stati64",  "_stat32i64", "_stat64i32",
            "stat",        "_wstat",  "_wstat32", "_wstat64",  "_wstati64",  "_wstat32i64",
            "_wstat64i32", "_access", "access",   "_access_s", "_waccess",   "_waccess_s",
        };
        // Sizes the array of originals and the index sequence that creates the hooks, so a name
        // added to the table gets its slot and hook from the same number.
        constexpr std::size_t kRuntimeStatusCount = std::size(kRuntimeStatusCalls);
        // Entry i belongs to kRuntimeStatusCalls[i] and stays null until the plugin's import of
        // that name is patched.
        void* g_runtimeOriginals[kRuntimeStatusCount] = {};

        template <std::size_t I, class Char, class Argument>
        int __cdecl HookedRuntimeStatus(const Char* path, Argument argument)
        {
            const auto original = reinterpret_cast<int(__cdecl*)(const Char*, Argument)>(g_runtimeOriginals[I]);
            const int result = original(path, argument);
            // Reporting may change errno, so the value the call left is kept here and put back
            // before returning.
            const int error = errno;
            StatusQuery(kRuntimeStatusCalls[I], path, RuntimeOutcome(result));
            errno = error;
            return result;
        }

        // Picks the hook's signature from the name: a leading "_w" means a wide path, and "access"
        // anywhere means an int mode in place of a result buffer. So "_waccess_s" gets wchar_t and
        // int, while "_stat64" gets char and void*. A name added to the table must fit this
        // pattern.
        template <std::size_t I>
        constexpr void* RuntimeHook()
        {
            const std::string_view name = kRuntimeStatusCalls[I];
            const bool wide = name.substr(0, 2) == "_w";
            const bool access = name.find("access") != std::string_view::npos;
            if (wide)
                return access ? reinterpret_cast<void*>(&HookedRuntimeStatus<I, wchar_t, int>)
                              : reinterpret_cast<void*>(&HookedRuntimeStatus<I, wchar_t, void*>);
            return access ? reinterpret_cast<void*>(&HookedRuntimeStatus<I, char, int>)
                          : reinterpret_cast<void*>(&HookedRuntimeStatus<I, char, void*>);
        }

        template <std::size_t... I>
        std::vector<std::pair<const char*, void*>> RuntimeHooks(std::index_sequence<I...>)
        {
            // Expands to one pair per index, in table order.
            return {{kRuntimeStatusCalls[I], RuntimeHook<I>()}...};
        }

        BOOL WINAPI HookedCloseHandle(HANDLE handle)
        {
            const BOOL result = CloseHandle(handle);
            ReportCall("dll: CloseHandle() -> %d", result);
            return result;
        }

        // --- The profile reader ---------------------------------------------

        DWORD WINAPI HookedGetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                                    DWORD size, LPCSTR fileName)
        {
            // What the plugin handed over, looked at before the reader writes.
            std::string valueBuffer = "null";
            // A buffer off this thread's stack is taken to be a heap block, and _msize accepts
            // only the start of a block from the C runtime's heap.
            if (buffer != nullptr)
            {
                const bool onStack = OnThisThreadsStack(buffer);
                const std::size_t block = onStack ? 0 : _msize(buffer);
                valueBuffer = onStack ? "on the stack" : "a heap block of " + std::to_string(block) + " bytes";
                // The scan needs size readable bytes. A heap block smaller than size is reported
                // by its length alone, with no word on zeroing: for a 100-byte block and size 256
                // nothing is scanned.
                if (size != 0 && (onStack || block >= size))
                    valueBuffer += AllZero(buffer, 0, size) ? ", zeroed" : ", NOT zeroed";
            }
            std::string pathBuffer = "null";
            if (fileName != nullptr)
            {
                const std::size_t length = std::strlen(fileName);
                // For a 20-character name, bytes 20 to 254 must be zero. A name of 255 characters
                // or more fails the length test and isn't scanned.
                pathBuffer = length < 255 && AllZero(fileName, length, 255) ? "zero-padded to 255 bytes"
                                                                            : "NOT zero-padded to 255 bytes";
            }
            // The reader's existence test comes before every read.
            bool asked;
            {
                Locked lock(g_countsLock);
                // Compares folded paths, so a query of "C:/X/a.ini" covers a read of "c:\x\A.INI".
                // The set belongs to this thread; a query made on another thread doesn't count.
                asked = fileName != nullptr && t_queriedSinceRead.count(Folded(fileName)) != 0;
                // Emptied on each read, whichever file is read, so one query can't cover two
                // reads: query, read, read fails the check at the second read.
                t_queriedSinceRead.clear();
                ++g_counts.profileReads;
            }
            const DWORD copied = GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
            ReportCall("dll: GetPrivateProfileStringA(%s, %s, default %s, value buffer %s, size %lu, file %s %s) -> %s",
                       Quoted(section).c_str(), Quoted(key).c_str(), Quoted(defaultValue).c_str(), valueBuffer.c_str(),
                       size, Quoted(fileName).c_str(), pathBuffer.c_str(), buffer ? Quoted(buffer).c_str() : "-");
            // Judged after the read, so the failure follows the report line of the call it
            // concerns. A null file name has no query to match and fails as well.
            if (!asked && g_reporting)
                ExpectationFailed("the plugin read %s with no status query of that path before the read",
                                  Quoted(fileName).c_str());
            return copied;
        }

        // --- The fatal report -----------------------------------------------

        template <class Char>
        int Box(const char* call, HWND owner, const Char* text, const Char* caption, UINT style,
                int (*show)(HWND, const Char*, const Char*, UINT))
        {
            // Recorded before the box is shown, because showing it blocks until it is closed.
            g_boxes.push_back({owner, Narrow(caption), Narrow(text), style});
            ReportCall("dll: %s(owner %s, caption %s, text %s, style 0x%08X)", call, owner ? "set" : "null",
                       Quoted(caption).c_str(), Quoted(text).c_str(), style);
            const int result = show(owner, text, caption, style);
            ReportCall("dll: %s -> %d", call, result);
            return result;
        }

        int WINAPI HookedMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
        {
            // Char is given explicitly because a lambda can't be matched to the function pointer
            // parameter by deduction; once Char is fixed, it converts.
            return Box<char>("MessageBoxA", owner, text, caption, style,
                             [](HWND o, LPCSTR t, LPCSTR c, UINT s) { return MessageBoxA(o, t, c, s); });
        }

        int WINAPI HookedMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style)
        {
            return Box<wchar_t>("MessageBoxW", owner, text, caption, style,
                                [](HWND o, LPCWSTR t, LPCWSTR c, UINT s) { return MessageBoxW(o, t, c, s); });
        }

        // The language id is left out of the report, and the box is shown through MessageBoxA.
        int WINAPI HookedMessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD)
        {
            return Box<char>("MessageBoxExA", owner, text, caption, style,
                             [](HWND o, LPCSTR t, LPCSTR c, UINT s) { return MessageBoxA(o, t, c, s); });
        }

        int WINAPI HookedMessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD)
        {
            return Box<wchar_t>("MessageBoxExW", owner, text, caption, style,
                                [](HWND o, LPCWSTR t, LPCWSTR c, UINT s) { return MessageBoxW(o, t, c, s); });
        }

        HANDLE WINAPI HookedGetCurrentProcess()
        {
            ReportCall("dll: GetCurrentProcess()");
            return GetCurrentProcess();
        }

        BOOL WINAPI HookedTerminateProcess(HANDLE process, UINT exitCode)
        {
            // GetCurrentProcess returns a fixed pseudo handle, which the first test catches; a
            // real handle opened on this process is recognised by its process id.
            const bool ours = process == GetCurrentProcess() || GetProcessId(process) == GetCurrentProcessId();
            ReportCall("dll: TerminateProcess(%s, exit code %u)", ours ? "this process" : "another process", exitCode);
            // Must come before the real call, since a process that terminates itself runs no code
            // after it.
            if (ours)
                RunGameEndHandler("the plugin ends the process", exitCode);
            return TerminateProcess(process, exitCode);
        }

        // Pairs each watched import name with its replacement. Matching is by function name alone,
        // so each replacement must have exactly the signature and calling convention of the
        // import; the casts to void* hide any mismatch from the compiler.
        std::vector<std::pair<const char*, void*>> Hooks()
        {
            std::vector<std::pair<const char*, void*>> hooks = {
                {"GetModuleHandleA", reinterpret_cast<void*>(&HookedGetModuleHandleA)},
                {"GetModuleHandleW", reinterpret_cast<void*>(&HookedGetModuleHandleW)},
                {"GetModuleHandleExA", reinterpret_cast<void*>(&HookedGetModuleHandleExA)},
                {"GetModuleHandleExW", reinterpret_cast<void*>(&HookedGetModuleHandleExW)},
                {"VirtualProtect", reinterpret_cast<void*>(&HookedVirtualProtect)},
                {"VirtualProtectEx", reinterpret_cast<void*>(&HookedVirtualProtectEx)},
                {"GetSystemMetrics", reinterpret_cast<void*>(&HookedGetSystemMetrics)},
                {"GetSystemMetricsForDpi", reinterpret_cast<void*>(&HookedGetSystemMetricsForDpi)},
                {"CreateFileA", reinterpret_cast<void*>(&HookedCreateFileA)},
                {"CreateFileW", reinterpret_cast<void*>(&HookedCreateFileW)},
                {"GetFileAttributesA", reinterpret_cast<void*>(&HookedGetFileAttributesA)},
                {"GetFileAttributesW", reinterpret_cast<void*>(&HookedGetFileAttributesW)},
                {"GetFileAttributesExA", reinterpret_cast<void*>(&HookedGetFileAttributesExA)},
                {"GetFileAttributesExW", reinterpret_cast<void*>(&HookedGetFileAttributesExW)},
                {"FindFirstFileA", reinterpret_cast<void*>(&HookedFindFirstFileA)},
                {"FindFirstFileW", reinterpret_cast<void*>(&HookedFindFirstFileW)},
                {"FindFirstFileExA", reinterpret_cast<void*>(&HookedFindFirstFileExA)},
                {"FindFirstFileExW", reinterpret_cast<void*>(&HookedFindFirstFileExW)},
                {"CloseHandle", reinterpret_cast<void*>(&HookedCloseHandle)},
                {"GetPrivateProfileStringA", reinterpret_cast<void*>(&HookedGetPrivateProfileStringA)},
                {"MessageBoxA", reinterpret_cast<void*>(&HookedMessageBoxA)},
                {"MessageBoxW", reinterpret_cast<void*>(&HookedMessageBoxW)},
                {"MessageBoxExA", reinterpret_cast<void*>(&HookedMessageBoxExA)},
                {"MessageBoxExW", reinterpret_cast<void*>(&HookedMessageBoxExW)},
                {"GetCurrentProcess", reinterpret_cast<void*>(&HookedGetCurrentProcess)},
                {"TerminateProcess", reinterpret_cast<void*>(&HookedTerminateProcess)},
            };
            for (const auto& hook : RuntimeHooks(std::make_index_sequence<kRuntimeStatusCount>()))
                hooks.push_back(hook);
            return hooks;
        }

        // Import address slots usually lie in read-only memory once the loader is done, so the
        // page is made writable for the write and then given back its former protection.
        void Patch(ULONGLONG* slot, void* function)
        {
            DWORD previous = 0;
            VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
            *slot = reinterpret_cast<ULONGLONG>(function);
            // The last argument must be a valid pointer or the call fails, so previous is reused
            // to receive a value nobody needs.
            VirtualProtect(slot, sizeof *slot, previous, &previous);
        }

        // Does nothing for names outside the runtime table, so the patch loop can call it for
        // every match.
        void KeepRuntimeOriginal(const char* name, ULONGLONG function)
        {
            for (std::size_t i = 0; i < kRuntimeStatusCount; ++i)
            {
                // The first pointer found is kept. This also means that patching the same plugin
                // twice doesn't store a hook as its own original, which would make it call itself
                // without end.
                if (std::strcmp(kRuntimeStatusCalls[i], name) == 0 && g_runtimeOriginals[i] == nullptr)
                    g_runtimeOriginals[i] = reinterpret_cast<void*>(function);
            }
        }
    }

    // Expects a 64-bit image already mapped, with its imports resolved by the loader. Only calls
    // through the regular import table are seen: functions the plugin looks up with
    // GetProcAddress, and calls made before this runs, go unreported.
    void HookPluginImports(HMODULE plugin)
    {
        const auto hooks = Hooks();
        auto* base = reinterpret_cast<std::uint8_t*>(plugin);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        // A module handle is the address of the image's DOS header, and e_lfanew is the offset
        // from there to the NT headers. The other addresses in the tables are likewise offsets
        // from base.
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        std::string hooked;
        // The descriptor list ends with an entry whose Name is zero. An image without imports has
        // a zero directory address, which is tested before the first descriptor is read.
        for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
             directory.VirtualAddress != 0 && library->Name != 0; ++library)
        {
            // The loader overwrites the FirstThunk array with function addresses, so names are
            // read from OriginalFirstThunk. FirstThunk stands in only where the linker left the
            // other field zero.
            const DWORD namesRva = library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + namesRva);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA64*>(base + library->FirstThunk);
            // The two arrays run in parallel: entry n of names tells what slot n points to, so
            // both pointers must advance together.
            for (; names->u1.AddressOfData != 0; ++names, ++slots)
            {
                // An import by ordinal carries no name to compare, and its value isn't an offset
                // to one.
                if (IMAGE_SNAP_BY_ORDINAL64(names->u1.Ordinal))
                    continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                const char* name = reinterpret_cast<const char*>(byName->Name);
                for (const auto& [watched, hook] : hooks)
                {
                    if (std::strcmp(watched, name) != 0)
                        continue;
                    // The original has to be read out of the slot before Patch overwrites it; a
                    // runtime hook would otherwise have nothing to call.
                    KeepRuntimeOriginal(name, slots->u1.Function);
                    Patch(&slots->u1.Function, hook);
                    // Lists what was really patched. A name imported from two libraries appears
                    // twice.
                    hooked += std::string(hooked.empty() ? "" : " ") + name;
                }
            }
        }
        Report("host: watching the plugin's calls of %s", hooked.c_str());
    }

    // Gives the names that would be hooked, taken from the same table as the patching, whether or
    // not a plugin imports them.
    std::vector<std::string> WatchedCalls()
    {
        std::vector<std::string> names;
        for (const auto& hook : Hooks())
            names.emplace_back(hook.first);
        return names;
    }

    // Refers to the live list, so a box shown later appears in it and may invalidate iterators and
    // element references.
    const std::vector<BoxShown>& BoxesShown()
    {
        return g_boxes;
    }

    // Returns a copy taken under the lock, so the numbers belong together even while plugin
    // threads keep counting.
    PluginCallCounts CallCounts()
    {
        Locked lock(g_countsLock);
        return g_counts;
    }

    // Applies to all four GetModuleHandle hooks, the Ex forms included, and takes effect at the
    // next call. The simulator's own lookups don't pass through the hooks and still get the real
    // base.
    void SetModuleHandleNull(bool null)
    {
        g_moduleHandleNull = null;
    }

    // The hooks stay in place and go on making the calls; nothing here switches reporting back on.
    void StopReportingCalls()
    {
        g_reporting = false;
    }
}

// The game's base: every form of GetModuleHandle, answering null for the main
// module when the scenario says so.

#include "game/GameImage.h"
#include "watch/CallWatch.h"

namespace sim::watch
{
    namespace
    {
        // Gives the plugin Windows' own answer, except that a request for the main module gets
        // null while the scenario asks for it. Requests for a named module are never changed.
        HMODULE ModuleAnswer(bool asksForMain, HMODULE real)
        {
            return asksForMain && ModuleHandleIsNull() ? nullptr : real;
        }

        std::string DescribeModule(HMODULE module)
        {
            // A module handle is the address the module is loaded at, so it can be compared with
            // the game's base directly.
            return module == reinterpret_cast<HMODULE>(GameImage::Base()) ? "the game's base"
                   : module == nullptr                                    ? "null"
                                                                          : Address(module);
        }

        HMODULE WINAPI HookedGetModuleHandleA(LPCSTR name)
        {
            // A null name is how a caller asks for the main module. The real call is made in
            // either case, and ModuleAnswer then decides whether its result is passed on; the
            // report shows what the plugin receives.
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

        // By the time this runs, the caller has already made the real call as the last argument,
        // so `result` and *module hold Windows' answer. This only overrides and reports it, which
        // lets both character widths share the code.
        template <class Char>
        BOOL ModuleHandleEx(const char* call, DWORD flags, const Char* name, HMODULE* module, BOOL result)
        {
            // `result` is tested first, so *module is touched only after a successful call. The
            // override changes both the result and the handle, so that a plugin checking either
            // one sees the failure.
            if (result && name == nullptr && ModuleHandleIsNull())
            {
                result = FALSE;
                *module = nullptr;
            }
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
    }

    std::vector<Hook> ModuleHooks()
    {
        // Narrow and wide forms are separate imports with separate names, so each needs its own
        // entry.
        return {
            {"GetModuleHandleA", reinterpret_cast<void*>(&HookedGetModuleHandleA)},
            {"GetModuleHandleW", reinterpret_cast<void*>(&HookedGetModuleHandleW)},
            {"GetModuleHandleExA", reinterpret_cast<void*>(&HookedGetModuleHandleExA)},
            {"GetModuleHandleExW", reinterpret_cast<void*>(&HookedGetModuleHandleExW)},
        };
    }
}

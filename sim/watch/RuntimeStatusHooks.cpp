// Status queries through the C runtime: its stat and access families,
// whichever runtime DLL the plugin takes them from. Each hook calls the
// import it replaced.

#include "watch/CallWatch.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace sim::watch
{
    namespace
    {
        // A name's position here is also its hook's template index and its slot in
        // g_runtimeOriginals. RuntimeHook works out the parameter types from the spelling, so a
        // new name must follow the same pattern.
        constexpr const char* kRuntimeStatusCalls[] = {
            "_stat",       "_stat32", "_stat64",  "_stati64",  "_stat32i64", "_stat64i32",
            "stat",        "_wstat",  "_wstat32", "_wstat64",  "_wstati64",  "_wstat32i64",
            "_wstat64i32", "_access", "access",   "_access_s", "_waccess",   "_waccess_s",
        };
        constexpr std::size_t kRuntimeStatusCount = std::size(kRuntimeStatusCalls);
        // Filled by KeepRuntimeOriginal. A hook calls through its slot without a null check, so
        // the slot must be set before the hook can run.
        void* g_runtimeOriginals[kRuntimeStatusCount] = {};

        // Reads errno itself, so it must run before anything else can change it. A result of -1
        // with errno 2 gives "errno 2".
        std::string RuntimeOutcome(int result)
        {
            return result == 0 ? "there" : "errno " + std::to_string(errno);
        }

        template <std::size_t I, class Char, class Argument>
        int __cdecl HookedRuntimeStatus(const Char* path, Argument argument)
        {
            const auto original = reinterpret_cast<int(__cdecl*)(const Char*, Argument)>(g_runtimeOriginals[I]);
            const int result = original(path, argument);
            const int error = errno;
            StatusQuery(kRuntimeStatusCalls[I], path, RuntimeOutcome(result));
            errno = error;
            return result;
        }

        // Picks the signature from the name: "_wstat64" takes wchar_t and void*, "_access_s" takes
        // char and int. The stat buffer can be a void* because the hook only passes it on.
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
        std::vector<Hook> RuntimeHooks(std::index_sequence<I...>)
        {
            return {{kRuntimeStatusCalls[I], RuntimeHook<I>()}...};
        }
    }

    std::vector<Hook> RuntimeStatusHooks()
    {
        return RuntimeHooks(std::make_index_sequence<kRuntimeStatusCount>());
    }

    // Names outside the list are ignored, and the first address given for a name stays: a later
    // one finds the slot taken.
    void KeepRuntimeOriginal(const char* name, ULONGLONG function)
    {
        for (std::size_t i = 0; i < kRuntimeStatusCount; ++i)
        {
            if (std::strcmp(kRuntimeStatusCalls[i], name) == 0 && g_runtimeOriginals[i] == nullptr)
                g_runtimeOriginals[i] = reinterpret_cast<void*>(function);
        }
    }
}

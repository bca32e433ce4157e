#include "game/GameFunctions.h"

#include "game/GameAddressTable.h"
#include "game/GameBase.h"
#include "os/Win32Api.h"

#include <atomic>

namespace Tessaryn
{
    // Order matters: the captures below use the base, and both live in this
    // one file so that the base is taken first.
    std::uintptr_t g_gameBase = reinterpret_cast<std::uintptr_t>(os::GetModuleHandleA(nullptr));

    // The game's functions are bound in three ways, each one what the plugin
    // has always done and what the game and players' reports rely on: the
    // setting functions when the library is mapped, before the host calls
    // SFSEPlugin_Load; the save-load event source at every call, from
    // g_gameBase as it is then; the sink registration once, on first use.
    namespace
    {
        // Signatures of the game functions we call.
        using LookupSettingFn = GameSetting* (*)(void* collection, const char* name);
        using CreateEngineStringFn = void* (*)(EngineString* string, const char* text, std::int32_t flags);
        using LookupSettingByEngineStringFn = GameSetting* (*)(EngineString* name);
        using ReleaseEngineStringFn = void (*)(EngineString* string);
        using QuerySettingTypeFn = std::int32_t (*)(const char* name);
        using GetSaveLoadEventSourceFn = void* (*)();
        using RegisterSaveLoadEventSinkFn = void (*)(void* source, void* sink);

        const auto g_settingCollectionSlot =
            reinterpret_cast<void* const*>(GameAddress(GameAddressTable::SettingCollectionSlot));
        const auto g_lookupSetting = GameFunction<LookupSettingFn>(GameAddressTable::LookupSetting);
        const auto g_createEngineString = GameFunction<CreateEngineStringFn>(GameAddressTable::CreateEngineString);
        const auto g_lookupSettingByEngineString =
            GameFunction<LookupSettingByEngineStringFn>(GameAddressTable::LookupSettingByEngineString);
        const auto g_releaseEngineString = GameFunction<ReleaseEngineStringFn>(GameAddressTable::ReleaseEngineString);
        const auto g_querySettingType = GameFunction<QuerySettingTypeFn>(GameAddressTable::QuerySettingType);
    }

    GameSetting* LookupSetting(const char* name)
    {
        // The game may replace its collection, so the slot is read every time.
        void* collection = *static_cast<void* const volatile*>(g_settingCollectionSlot);
        return g_lookupSetting(collection, name);
    }

    void CreateEngineString(EngineString* string, const char* text)
    {
        (void)g_createEngineString(string, text, 0);
    }

    GameSetting* LookupSettingByEngineString(EngineString* name)
    {
        return g_lookupSettingByEngineString(name);
    }

    void ReleaseEngineString(EngineString* string)
    {
        g_releaseEngineString(string);
    }

    std::int32_t QuerySettingType(const char* name)
    {
        return g_querySettingType(name);
    }

    void* GetSaveLoadEventSource()
    {
        // From the base as it is now, at every call.
        return GameFunction<GetSaveLoadEventSourceFn>(GameAddressTable::GetSaveLoadEventSource)();
    }

    void RegisterSaveLoadEventSink(void* source, void* sink)
    {
        // Resolved on first use only. Two threads that get here at once may
        // both work it out, but from the same base and offset to the same
        // address, so whichever store lands last stores what the other did;
        // the atomic makes each read see either nothing or that whole
        // address. Unlike a function-local static, it needs no lock from the
        // runtime.
        static constinit std::atomic<RegisterSaveLoadEventSinkFn> registerSink = nullptr;
        RegisterSaveLoadEventSinkFn resolved = registerSink.load(std::memory_order_acquire);
        if (resolved == nullptr)
        {
            resolved = GameFunction<RegisterSaveLoadEventSinkFn>(GameAddressTable::RegisterSaveLoadEventSink);
            registerSink.store(resolved, std::memory_order_release);
        }
        resolved(source, sink);
    }
}

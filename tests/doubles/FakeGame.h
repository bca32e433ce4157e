#pragma once

// A stand-in of the game inside the native main module: the five 16/9 sites
// on read-only pages, and small code stubs at the game functions' offsets
// that jump into this fake. Tests see every call the plugin makes of it.

#include "game/GameTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Tessaryn::testing
{
    struct FakeSetting
    {
        bool foundByName = true;         // LookupSetting finds it
        bool foundByEngineString = true; // the engine-string lookup finds it
        std::int32_t typeCode = kFloatSettingType;
        GameSetting object{};
    };

    class FakeGame
    {
    public:
        // Resets the OS stand-ins, lays out a matching image and installs the
        // stubs; leaves the call logs empty.
        FakeGame();
        ~FakeGame();
        FakeGame(const FakeGame&) = delete;
        FakeGame& operator=(const FakeGame&) = delete;

        static FakeGame& Current();

        // The two camera settings, found by name with type 3, value 0.
        FakeSetting& Setting(const std::string& name);
        void RemoveSetting(const std::string& name);

        // Writes bytes at a site, leaving its page read-only as the game's is.
        void WriteSite(std::size_t index, std::array<std::uint8_t, 4> bytes);
        std::array<std::uint8_t, 4> SiteBytes(std::size_t index) const;
        static std::uintptr_t SiteAddress(std::size_t index);

        // Whether CreateEngineString fills the handle it is given.
        bool fillEngineStrings = true;

        // The game puts a new setting collection in its slot, as it may after
        // load; a lookup in an earlier one finds nothing and is logged as
        // "(wrong collection)". With moveCollectionOnLookup it does so after
        // every lookup by name.
        void MoveCollection();
        bool moveCollectionOnLookup = false;

        // Benchmarks turn the game's call log off: it costs more than the calls.
        void SetCallLogging(bool on) { logging_ = on; }
        std::vector<std::string> Calls() const;
        void ClearCalls();

        // What the game-side stubs do.
        GameSetting* LookupSetting(void* collection, const char* name);
        void* CreateEngineString(EngineString* string, const char* text, std::int32_t flags);
        GameSetting* LookupSettingByEngineString(EngineString* string);
        void ReleaseEngineString(EngineString* string);
        std::int32_t QuerySettingType(const char* name);
        void* GetSaveLoadEventSource();
        void RegisterSaveLoadEventSink(void* source, void* sink);

        // The source the game hands out, and the sinks registered with it.
        void* EventSource() { return &eventSource_; }
        std::vector<void*> RegisteredSinks() const;

        // Sends one save-game load to every registered sink, through slot 1
        // of its table, as the game does.
        void SendSaveLoadEvent();

        // Points a game function's offset at another stub, for tests that
        // move the base.
        static void InstallStub(std::uintptr_t address, void* target);

    private:
        void Log(std::string call);

        mutable std::mutex mutex_;
        std::atomic<bool> logging_{true};
        std::map<std::string, std::unique_ptr<FakeSetting>> settings_;
        std::vector<std::string> calls_;
        std::vector<void*> sinks_;
        int eventSource_ = 0;
        std::vector<std::unique_ptr<int>> collections_; // the last one is in the slot
        std::map<const void*, std::string> engineStrings_;
    };

    // RUNTIME-COPY: the 16/9 bytes the game's sites hold, written again so that a slip in the plugin's own copy fails
    // here. The first four bytes of a float's bit pattern, lowest first.
    std::array<std::uint8_t, 4> FloatBytes(std::uint32_t bits);
    inline constexpr std::array<std::uint8_t, 4> kSixteenByNine = {0x39, 0x8E, 0xE3, 0x3F};
}

#include "doubles/FakeGame.h"

#include "doubles/RawSinkTable.h"

#include "game/GameAddressTable.h"
#include "game/GameBase.h"
#include "doubles/StandInControl.h"

#include <cstring>
#include <stdexcept>

namespace Tessaryn::testing
{
    namespace
    {
        // The one fake the stubs reach. The constructor sets it and the destructor clears it
        // whichever fake it points to, so two fakes must not overlap in time.
        FakeGame* g_current = nullptr;

        // The stubs are free functions because a bare jump can supply no object. It leaves the
        // caller's arguments and return address as they were, so each signature must match the
        // game function it replaces.
        GameSetting* StubLookupSetting(void* collection, const char* name)
        {
            return FakeGame::Current().LookupSetting(collection, name);
        }
        void* StubCreateEngineString(EngineString* string, const char* text, std::int32_t flags)
        {
            return FakeGame::Current().CreateEngineString(string, text, flags);
        }
        GameSetting* StubLookupSettingByEngineString(EngineString* string)
        {
            return FakeGame::Current().LookupSettingByEngineString(string);
        }
        void StubReleaseEngineString(EngineString* string)
        {
            FakeGame::Current().ReleaseEngineString(string);
        }
        std::int32_t StubQuerySettingType(const char* name)
        {
            return FakeGame::Current().QuerySettingType(name);
        }
        void* StubGetSaveLoadEventSource()
        {
            return FakeGame::Current().GetSaveLoadEventSource();
        }
        void StubRegisterSaveLoadEventSink(void* source, void* sink)
        {
            FakeGame::Current().RegisterSaveLoadEventSink(source, sink);
        }

        std::string Hex(const void* p)
        {
            char text[32];
            std::snprintf(text, sizeof text, "%p", p);
            return text;
        }

        // Throws on failure, so that set-up stops here instead of faulting at the write that
        // follows. The earlier protection is dropped; callers set the final one themselves.
        void Protect(std::uintptr_t address, std::size_t size, os::DWORD protection)
        {
            os::DWORD old = 0;
            if (!os::VirtualProtect(reinterpret_cast<void*>(address), size, protection, &old))
                throw std::runtime_error("fake game: protection change failed");
        }
    }

    // Lowest byte first: 0x3FE38E39 gives 39 8E E3 3F, the same bytes as kSixteenByNine.
    std::array<std::uint8_t, 4> FloatBytes(std::uint32_t bits)
    {
        return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    }

    // Overwrites 12 bytes at the address, so two stubs must lie at least that far apart. The full
    // 64-bit target lets the jump reach a function anywhere in memory, and rax carries no argument
    // in the Windows x64 calling convention.
    void FakeGame::InstallStub(std::uintptr_t address, void* target)
    {
        // mov rax, imm64; jmp rax
        std::uint8_t stub[12] = {0x48, 0xB8};
        const auto imm = reinterpret_cast<std::uint64_t>(target);
        std::memcpy(stub + 2, &imm, sizeof imm);
        stub[10] = 0xFF;
        stub[11] = 0xE0;
        Protect(address, sizeof stub, os::kPageExecuteReadWrite);
        std::memcpy(reinterpret_cast<void*>(address), stub, sizeof stub);
        Protect(address, sizeof stub, os::kPageExecuteRead);
    }

    FakeGame::FakeGame()
    {
        g_gameBase = standin::ImageBase();
        g_current = this;

        // Called for its side effect: asking for a setting creates it.
        Setting("fPaperDollFOV:Camera");
        Setting("fChargenFOV:Camera");
        for (std::size_t i = 0; i < GameAddressTable::AspectConstantSiteOffsets.size(); ++i)
            WriteSite(i, kSixteenByNine);

        const std::uintptr_t base = standin::ImageBase();
        InstallStub(base + GameAddressTable::LookupSetting, reinterpret_cast<void*>(&StubLookupSetting));
        InstallStub(base + GameAddressTable::CreateEngineString, reinterpret_cast<void*>(&StubCreateEngineString));
        InstallStub(base + GameAddressTable::LookupSettingByEngineString,
                    reinterpret_cast<void*>(&StubLookupSettingByEngineString));
        InstallStub(base + GameAddressTable::ReleaseEngineString, reinterpret_cast<void*>(&StubReleaseEngineString));
        InstallStub(base + GameAddressTable::QuerySettingType, reinterpret_cast<void*>(&StubQuerySettingType));
        InstallStub(base + GameAddressTable::GetSaveLoadEventSource,
                    reinterpret_cast<void*>(&StubGetSaveLoadEventSource));
        InstallStub(base + GameAddressTable::RegisterSaveLoadEventSink,
                    reinterpret_cast<void*>(&StubRegisterSaveLoadEventSink));

        // Must run before the first lookup, which compares against the last element of
        // collections_ and needs one to be there.
        MoveCollection();
        // Comes last so that the protection changes made during set-up are not left among the
        // calls a test looks at.
        standin::ClearCalls();
    }

    // Puts the base back for tests that moved it. The jumps stay in the image, so a late call from
    // the plugin ends in the exception thrown by Current().
    FakeGame::~FakeGame()
    {
        g_current = nullptr;
        g_gameBase = standin::ImageBase();
    }

    FakeGame& FakeGame::Current()
    {
        if (g_current == nullptr)
            throw std::logic_error("the plugin called the game with no fake game in place");
        return *g_current;
    }

    // The reference stays good while other settings are added, since each one is allocated on its
    // own; RemoveSetting ends it, along with any GameSetting pointer a lookup gave out.
    FakeSetting& FakeGame::Setting(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        auto& slot = settings_[name];
        if (!slot)
            slot = std::make_unique<FakeSetting>();
        return *slot;
    }

    void FakeGame::RemoveSetting(const std::string& name)
    {
        std::lock_guard lock(mutex_);
        settings_.erase(name);
    }

    // Counts from the image itself and not from g_gameBase, so it still finds the real bytes when
    // a test has moved the base. An index out of range throws.
    std::uintptr_t FakeGame::SiteAddress(std::size_t index)
    {
        return standin::ImageBase() + GameAddressTable::AspectConstantSiteOffsets.at(index);
    }

    void FakeGame::WriteSite(std::size_t index, std::array<std::uint8_t, 4> bytes)
    {
        const std::uintptr_t address = SiteAddress(index);
        Protect(address, bytes.size(), os::kPageReadWrite);
        std::memcpy(reinterpret_cast<void*>(address), bytes.data(), bytes.size());
        Protect(address, bytes.size(), os::kPageReadOnly);
    }

    std::array<std::uint8_t, 4> FakeGame::SiteBytes(std::size_t index) const
    {
        std::array<std::uint8_t, 4> bytes{};
        std::memcpy(bytes.data(), reinterpret_cast<const void*>(SiteAddress(index)), bytes.size());
        return bytes;
    }

    std::vector<std::string> FakeGame::Calls() const
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    void FakeGame::ClearCalls()
    {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }

    void FakeGame::Log(std::string call)
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    // Earlier collections are kept until the fake is destroyed, so a new one can never get an old
    // one's address and a stale pointer is always told apart. The slot is written without a
    // protection change, so its page must be writable.
    void FakeGame::MoveCollection()
    {
        std::lock_guard lock(mutex_);
        collections_.push_back(std::make_unique<int>(0));
        void* collection = collections_.back().get();
        std::memcpy(reinterpret_cast<void*>(standin::ImageBase() + GameAddressTable::SettingCollectionSlot),
                    &collection, sizeof collection);
    }

    GameSetting* FakeGame::LookupSetting(void* collection, const char* name)
    {
        bool current;
        {
            std::lock_guard lock(mutex_);
            current = collection == collections_.back().get();
        }
        if (logging_)
            Log(std::string("LookupSetting ") + name + (current ? "" : " (wrong collection)"));
        GameSetting* found = nullptr;
        {
            std::lock_guard lock(mutex_);
            auto it = settings_.find(name);
            if (current && it != settings_.end() && it->second->foundByName)
                found = &it->second->object;
        }
        // Moves only after the answer is found, so this lookup succeeds, while the next one made
        // with the same collection pointer finds nothing.
        if (moveCollectionOnLookup)
            MoveCollection();
        return found;
    }

    void* FakeGame::CreateEngineString(EngineString* string, const char* text, std::int32_t flags)
    {
        Log(std::string("CreateEngineString ") + text + " " + std::to_string(flags)
            + (string->handle == nullptr ? "" : " (handle not null)"));
        if (!fillEngineStrings)
            return string;
        std::lock_guard lock(mutex_);
        // Keyed by the address of the EngineString, so the same object must be passed to
        // ReleaseEngineString. The handle points at the text inside the map, which stays in place
        // as other entries come and go; a second call for the same object replaces its text.
        auto& stored = engineStrings_[string];
        stored = text;
        string->handle = &stored;
        return string;
    }

    GameSetting* FakeGame::LookupSettingByEngineString(EngineString* string)
    {
        std::string name;
        {
            std::lock_guard lock(mutex_);
            name = string->handle ? *static_cast<std::string*>(string->handle) : std::string();
        }
        Log("LookupSettingByEngineString " + name);
        std::lock_guard lock(mutex_);
        auto it = settings_.find(name);
        return it != settings_.end() && it->second->foundByEngineString ? &it->second->object : nullptr;
    }

    // Copies the name before the erase, because the handle points into the entry being erased.
    // Clearing the handle afterwards makes a second release show up in the log as "(null)".
    void FakeGame::ReleaseEngineString(EngineString* string)
    {
        std::string name;
        {
            std::lock_guard lock(mutex_);
            name = string->handle ? *static_cast<std::string*>(string->handle) : std::string("(null)");
            engineStrings_.erase(string);
        }
        Log("ReleaseEngineString " + name);
        string->handle = nullptr;
    }

    // Answers 0 for an unknown name. The two found flags are not consulted, so a setting that
    // lookups are told to miss still reports its type.
    std::int32_t FakeGame::QuerySettingType(const char* name)
    {
        if (logging_)
            Log(std::string("QuerySettingType ") + name);
        std::lock_guard lock(mutex_);
        auto it = settings_.find(name);
        return it != settings_.end() ? it->second->typeCode : 0;
    }

    void* FakeGame::GetSaveLoadEventSource()
    {
        Log("GetSaveLoadEventSource");
        return &eventSource_;
    }

    // The expected source is logged as a word, so tests need not know its address. The sink is
    // stored whatever the source, and one registered twice is called twice per event.
    void FakeGame::RegisterSaveLoadEventSink(void* source, void* sink)
    {
        Log("RegisterSaveLoadEventSink " + std::string(source == &eventSource_ ? "source" : Hex(source)) + " "
            + Hex(sink));
        std::lock_guard lock(mutex_);
        sinks_.push_back(sink);
    }

    std::vector<void*> FakeGame::RegisteredSinks() const
    {
        std::lock_guard lock(mutex_);
        return sinks_;
    }

    // Goes through a copy of the list with the mutex free, so a sink may call back into the game;
    // one registered meanwhile waits for the next event. Sinks are not owned and must still be
    // alive here.
    void FakeGame::SendSaveLoadEvent()
    {
        int event = 0;
        for (void* sink : RegisteredSinks())
            CallSlotOne(sink, &event, &eventSource_);
    }
}

#pragma once

// The game's side that the plugin calls into: its setting collection, engine
// strings and save-load event source, each reached by the plugin only
// through the stubs at the game's function offsets.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include "base/Lock.h"
#include <string>
#include <vector>

namespace sim
{
    // As the game lays a setting out: a table pointer, then the value at +8.
    struct GameSettingObject
    {
        const void* vtable;
        float value;
    };
    static_assert(offsetof(GameSettingObject, value) == 8);

    struct SettingEntry
    {
        GameSettingObject object{};
        std::int32_t typeCode = 3;
        bool inCollection = true;      // found by LookupSetting
        bool byEngineString = true;    // found through an engine string
        bool nullEngineString = false; // the game leaves its engine string null
        float defaultValue = 0;
    };

    class GameWorld
    {
    public:
        static GameWorld& Instance();

        // Puts the stubs in the image and the collection in its slot.
        void Install();

        // The settings the game knows, with their starting values.
        void ResetSettings();
        SettingEntry* Find(const std::string& name);
        std::vector<std::string> SettingNames();

        // Whether each call of a game function is printed as it happens.
        void SetCallEcho(bool echo) { echo_ = echo; }
        // Counts a call, and prints it in order while echo is on.
        void LogCall(const std::string& call);
        std::size_t CallCount() const { return callCount_; }

        // The game's data load returns: its data handler is in its slot,
        // where the host reads the pointer messages 2 and 3 carry.
        void LoadData();

        // The setting collection in its slot. Moving it puts a new one there
        // and retires the old one, as the game may after load: a lookup in a
        // retired collection is a fault.
        void* Collection();
        void MoveCollection();
        bool IsRetiredCollection(const void* collection);

        // The save-load event source. What the game does with a second
        // registration of the same sink is not known, so it is a choice: by
        // default a duplicate is kept as a second entry (that sink is called
        // once per registration); with duplicates dropped it is ignored.
        void SetKeepDuplicateSinks(bool keep) { keepDuplicates_ = keep; }
        bool KeepsDuplicateSinks() const { return keepDuplicates_; }
        void Register(void* source, void* sink);
        std::vector<void*> Sinks();
        std::size_t Registrations() const { return registrations_; }
        // Sends one SaveLoadEvent to each registered sink through slot 1 of
        // its table; returns how many handler calls were made.
        std::size_t SendSaveLoadEvent();
        // The same dispatch over a given list of sinks.
        std::size_t SendSaveLoadEventTo(const std::vector<void*>& sinks);
        void* Source() { return &source_; }

    private:
        Lock mutex_;
        std::map<std::string, std::unique_ptr<SettingEntry>> settings_;
        std::atomic<std::size_t> callCount_{0};
        std::vector<void*> sinks_;
        std::size_t registrations_ = 0;
        bool keepDuplicates_ = true;
        bool echo_ = true;
        struct Source
        {
            std::uint64_t tag = 0x534C4556;
        } source_;
        struct SettingCollection
        {
            std::uint64_t tag = 0x53455454;
        };
        std::vector<std::unique_ptr<SettingCollection>> collections_; // the last one is in the slot
    };
}

#pragma once

// The game's side that the plugin calls into: its setting collection, engine
// strings and save-load event source, each reached by the plugin only
// through the stubs at the game's function offsets.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include "Lock.h"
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
        bool inCollection = true;    // found by LookupSetting
        bool byEngineString = true;  // found through an engine string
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

        // The save-load event source. A second registration of a sink is kept
        // as a second entry, so that sink is called once per registration.
        void Register(void* source, void* sink);
        std::vector<void*> Sinks();
        // Sends one SaveLoadEvent to each registered sink through slot 1 of
        // its table; returns how many handler calls were made.
        std::size_t SendSaveLoadEvent();
        // The same dispatch over a given list of sinks.
        std::size_t SendSaveLoadEventTo(const std::vector<void*>& sinks);
        void* Source() { return &source_; }
        void* Collection() { return &collection_; }

    private:
        Lock mutex_;
        std::map<std::string, std::unique_ptr<SettingEntry>> settings_;
        std::atomic<std::size_t> callCount_{0};
        std::vector<void*> sinks_;
        bool echo_ = true;
        struct Source { std::uint64_t tag = 0x534C4556; } source_;
        struct Collection { std::uint64_t tag = 0x53455454; } collection_;
    };
}

/*
 * Stands in for the game's functions that a plugin calls for settings, engine strings and
 * save-load events. Install puts the free functions into the image at the game's offsets, and each
 * one works on the single GameWorld, checks its arguments and logs the call. Settings, collections
 * and sinks are guarded by the world's mutex, interned names by a lock of their own. Install must
 * run before a lookup, since it makes the first collection and fills the settings. Events travel
 * the other way: sinks registered through the stub are later called back through their own tables.
 */
#include "game/GameWorld.h"

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "report/Report.h"

#include <cstdio>

namespace sim
{
    namespace
    {
        // Gives each setting a table pointer that is not null. Its four slots are null, so the
        // objects serve for reading and writing the value, not for virtual calls.
        const void* const kSettingTable[4] = {};

        // What the game stores in an engine-string handle: an interned name.
        struct InternedName
        {
            std::string text;
        };
        Lock g_internMutex;
        // The map owns each name through a pointer, so a handle's address stays the same while
        // other names are added. Nothing here erases an entry, so a released name can still be
        // recognised.
        std::map<std::string, std::unique_ptr<InternedName>> g_interned;

        // Compares addresses only and never reads through the pointer, so callers can test an
        // unknown handle before they touch its text.
        bool GameMade(const InternedName* name)
        {
            Locked lock(g_internMutex);
            for (const auto& [text, interned] : g_interned)
            {
                if (interned.get() == name)
                    return true;
            }
            return false;
        }

        std::string Describe(const void* p)
        {
            char text[32];
            std::snprintf(text, sizeof text, "%p", p);
            return text;
        }

        // The game's functions, with the game's (Microsoft x64) calling
        // convention, which is MinGW's default for free functions.
        GameSettingObject* LookupSetting(void* collection, const char* name)
        {
            GameWorld& world = GameWorld::Instance();
            // The lookup is a member function of the collection: anything
            // else in its place is not an object the game could work with.
            if (collection != world.Collection())
                GameFault("LookupSetting(\"%s\") on %s, not the setting collection in its slot", name,
                          world.IsRetiredCollection(collection) ? "a collection the game has since replaced"
                                                                : Describe(collection).c_str());
            SettingEntry* entry = world.Find(name);
            // The pointer leads into the world's own entry, so a write through it changes the
            // setting itself. It holds until ResetSettings clears the map.
            GameSettingObject* found = entry && entry->inCollection ? &entry->object : nullptr;
            world.LogCall(std::string("LookupSetting(collection, \"") + name + "\") -> "
                          + (found ? "setting" : "null"));
            return found;
        }

        void* CreateEngineString(void** handle, const char* text, std::int32_t flags)
        {
            if (*handle != nullptr)
                ExpectationFailed("CreateEngineString(\"%s\") on a handle that is not null", text);
            if (flags != 0)
                ExpectationFailed("CreateEngineString(\"%s\") with flags %d, not 0", text, flags);
            SettingEntry* entry = GameWorld::Instance().Find(text);
            // A setting marked this way gets a null handle. A name the world doesn't know is still
            // interned, so a valid handle doesn't prove that the setting exists.
            if (entry != nullptr && entry->nullEngineString)
            {
                *handle = nullptr;
            }
            else
            {
                Locked lock(g_internMutex);
                // Indexing creates an empty slot for a new text, filled just below. Asking twice
                // for the same text therefore gives the same handle both times.
                auto& interned = g_interned[text];
                if (!interned)
                    interned = std::make_unique<InternedName>(InternedName{text});
                *handle = interned.get();
            }
            GameWorld::Instance().LogCall(std::string("CreateEngineString(\"") + text + "\", " + std::to_string(flags)
                                          + ") -> " + (*handle ? "handle" : "null handle"));
            // Hands back the address of the caller's handle, not the interned name stored in it.
            return handle;
        }

        GameSettingObject* LookupSettingByEngineString(void** handle)
        {
            GameWorld& world = GameWorld::Instance();
            const auto* name = static_cast<const InternedName*>(*handle);
            // This check has to come before name->text is read below, because a foreign pointer
            // may not lead to an InternedName at all.
            if (name != nullptr && !GameMade(name))
                GameFault("LookupSettingByEngineString on a handle the game did not make (%s)", Describe(name).c_str());
            SettingEntry* entry = name ? world.Find(name->text) : nullptr;
            // Separate from inCollection, so a scenario can have a setting found by one lookup and
            // missed by the other.
            GameSettingObject* found = entry && entry->byEngineString ? &entry->object : nullptr;
            world.LogCall("LookupSettingByEngineString(\"" + (name ? name->text : std::string("(null handle)"))
                          + "\") -> " + (found ? "setting" : "null"));
            return found;
        }

        // Only empties the caller's handle. The interned name stays in the map, so other handles
        // with the same text remain good.
        void ReleaseEngineString(void** handle)
        {
            const auto* name = static_cast<const InternedName*>(*handle);
            if (name == nullptr)
                ExpectationFailed("ReleaseEngineString on a null handle: the game releases only handles it filled");
            else if (!GameMade(name))
                GameFault("ReleaseEngineString on a handle the game did not make (%s)", Describe(name).c_str());
            GameWorld::Instance().LogCall("ReleaseEngineString(\"" + (name ? name->text : std::string("(null handle)"))
                                          + "\")");
            *handle = nullptr;
        }

        std::int32_t QuerySettingType(const char* name)
        {
            GameWorld& world = GameWorld::Instance();
            SettingEntry* entry = world.Find(name);
            // An unknown name gives 0, while an entry left at its default gives 3.
            const std::int32_t code = entry ? entry->typeCode : 0;
            world.LogCall(std::string("QuerySettingType(\"") + name + "\") -> " + std::to_string(code));
            return code;
        }

        void* GetSaveLoadEventSource()
        {
            GameWorld::Instance().LogCall("GetSaveLoadEventSource() -> source");
            return GameWorld::Instance().Source();
        }

        void RegisterSaveLoadEventSink(void* source, void* sink)
        {
            GameWorld& world = GameWorld::Instance();
            // A member function of the source the game handed out.
            if (source != world.Source())
                GameFault("RegisterSaveLoadEventSink on %s, not the save-load event source", Describe(source).c_str());
            world.LogCall(std::string("RegisterSaveLoadEventSink(")
                          + (source == world.Source() ? "source" : Describe(source)) + ", " + Describe(sink) + ")");
            world.Register(source, sink);
        }
    }

    GameWorld& GameWorld::Instance()
    {
        static GameWorld world;
        return world;
    }

    void GameWorld::Install()
    {
        GameImage::InstallStub(kLookupSettingOffset, reinterpret_cast<const void*>(&LookupSetting));
        GameImage::InstallStub(kCreateEngineStringOffset, reinterpret_cast<const void*>(&CreateEngineString));
        GameImage::InstallStub(kLookupSettingByEngineStringOffset,
                               reinterpret_cast<const void*>(&LookupSettingByEngineString));
        GameImage::InstallStub(kReleaseEngineStringOffset, reinterpret_cast<const void*>(&ReleaseEngineString));
        GameImage::InstallStub(kQuerySettingTypeOffset, reinterpret_cast<const void*>(&QuerySettingType));
        GameImage::InstallStub(kGetSaveLoadEventSourceOffset, reinterpret_cast<const void*>(&GetSaveLoadEventSource));
        GameImage::InstallStub(kRegisterSaveLoadEventSinkOffset,
                               reinterpret_cast<const void*>(&RegisterSaveLoadEventSink));
        // With no collection yet, this makes the first one and fills the slot. Run again later, it
        // retires the current one.
        MoveCollection();
        ResetSettings();
    }

    // Destroys the old entries and builds new ones, so pointers obtained earlier from Find or the
    // lookups must not be used afterwards. Flags and type codes return to their defaults too.
    void GameWorld::ResetSettings()
    {
        Locked lock(mutex_);
        settings_.clear();
        const std::pair<const char*, float> known[] = {
            {"fPaperDollFOV:Camera", 50.0f},
            {"fChargenFOV:Camera", 20.0f},
            {"fDefaultWorldFOV:Camera", 85.0f},
        };
        for (const auto& [name, value] : known)
        {
            auto entry = std::make_unique<SettingEntry>();
            entry->object.vtable = kSettingTable;
            entry->object.value = value;
            // Kept apart from object.value, so the starting value is still known after the object
            // has been written to.
            entry->defaultValue = value;
            settings_[name] = std::move(entry);
        }
    }

    SettingEntry* GameWorld::Find(const std::string& name)
    {
        Locked lock(mutex_);
        auto it = settings_.find(name);
        return it == settings_.end() ? nullptr : it->second.get();
    }

    // Names come in the map's sorted order, not the order of the table above: fChargenFOV:Camera
    // is first, fPaperDollFOV:Camera last.
    std::vector<std::string> GameWorld::SettingNames()
    {
        Locked lock(mutex_);
        std::vector<std::string> names;
        for (const auto& [name, entry] : settings_)
            names.push_back(name);
        return names;
    }

    void GameWorld::LogCall(const std::string& call)
    {
        // Counted even while echo is off, so CallCount doesn't depend on what is printed.
        ++callCount_;
        if (echo_)
            Report("game: %s", call.c_str());
    }

    void GameWorld::LoadData()
    {
        // The game's own object; what is in it is none of a plugin's business here.
        static struct DataHandler
        {
            std::uint64_t tag = 0x44415441;
        } dataHandler;
        GameImage::SetPointer(kDataHandlerSlotOffset, &dataHandler);
    }

    void* GameWorld::Collection()
    {
        Locked lock(mutex_);
        return collections_.empty() ? nullptr : collections_.back().get();
    }

    void GameWorld::MoveCollection()
    {
        Locked lock(mutex_);
        // The old collection stays in the vector. Its memory is thus not reused for a new one, and
        // a stale pointer can still be told from the current one.
        collections_.push_back(std::make_unique<SettingCollection>());
        GameImage::SetPointer(kSettingCollectionSlotOffset, collections_.back().get());
    }

    bool GameWorld::IsRetiredCollection(const void* collection)
    {
        Locked lock(mutex_);
        // Leaves out the last element, which is in the slot: of three collections, 0 and 1 are
        // compared. Writing i + 1 also keeps an empty vector from wrapping below zero.
        for (std::size_t i = 0; i + 1 < collections_.size(); ++i)
        {
            if (collections_[i].get() == collection)
                return true;
        }
        return false;
    }

    void GameWorld::Register(void*, void* sink)
    {
        Locked lock(mutex_);
        // Counts attempts, including a dropped duplicate. One sink registered twice gives 2
        // registrations, with 2 entries when duplicates are kept and 1 when they are not.
        ++registrations_;
        for (void* known : sinks_)
        {
            if (known == sink && !keepDuplicates_)
                return;
        }
        sinks_.push_back(sink);
    }

    std::vector<void*> GameWorld::Sinks()
    {
        Locked lock(mutex_);
        // Returns a copy, so the dispatch runs without the lock. A sink registered from inside a
        // handler is first called at the next event.
        return sinks_;
    }

    std::size_t GameWorld::SendSaveLoadEvent()
    {
        return SendSaveLoadEventTo(Sinks());
    }

    // The sinks must still be live objects with a table, since each one is read and called
    // directly. A sink listed twice is called twice.
    std::size_t GameWorld::SendSaveLoadEventTo(const std::vector<void*>& sinks)
    {
        // The game's own event record; the sink is not meant to read it.
        struct SaveLoadEvent
        {
            std::uint64_t reserved = 0;
        } event;
        using Handler = std::int32_t (*)(void* sink, const void* event, void* source);

        std::size_t calls = 0;
        for (void* sink : sinks)
        {
            // The first word of a sink is its table pointer. Slot 1 is the second entry, 8 bytes
            // into the table, and the sink itself goes first as the object the handler works on.
            void* const* table = *static_cast<void* const* const*>(sink);
            const auto handler = reinterpret_cast<Handler>(table[1]);
            const std::int32_t result = handler(sink, &event, Source());
            // Counted after the handler returns and whatever its result, so a nonzero answer still
            // adds to the total.
            ++calls;
            if (echo_)
                Report("game: sink %s slot 1 returned %d", Describe(sink).c_str(), result);
            if (result != 0)
                ExpectationFailed("sink %s returned %d, the game expects 0", Describe(sink).c_str(), result);
        }
        return calls;
    }
}

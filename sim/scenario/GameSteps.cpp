// The game's side before and between events: its image, its settings, its
// collection and event source, and what GetModuleHandle answers.

#include "game/GameImage.h"
#include "game/GameWorld.h"
#include "scenario/Steps.h"
#include "watch/PluginImports.h"

namespace sim
{
    namespace
    {
        bool Image(const Words& w, RunState&)
        {
            ImageVariant variant;
            // A name the parser does not know stops the step before any site is laid out, so
            // `variant` is never used unset.
            if (!ParseImageVariant(w[1], variant))
                return false;
            GameImage::LayOutSites(variant);
            return true;
        }

        bool SettingMissing(const Words& w, RunState&)
        {
            // Find looks the setting up by the name in the scenario. An unknown name makes the
            // step fail, which ends the scenario with status 3 rather than letting a misspelt
            // setting pass unnoticed.
            SettingEntry* entry = GameWorld::Instance().Find(w[1]);
            if (entry == nullptr)
                return false;
            // Both flags are cleared because the two lookups are separate ways to the same
            // setting; with one left on, the plugin could still find it.
            entry->inCollection = false;
            entry->byEngineString = false;
            return true;
        }

        bool SettingLookupMiss(const Words& w, RunState&)
        {
            SettingEntry* entry = GameWorld::Instance().Find(w[1]);
            if (entry == nullptr)
                return false;
            // byEngineString is left as it stands, not set. After `setting NAME missing` this step
            // does not bring the engine-string lookup back; `reset-settings` has to come between.
            entry->inCollection = false;
            return true;
        }

        bool SettingNullEngineString(const Words& w, RunState&)
        {
            SettingEntry* entry = GameWorld::Instance().Find(w[1]);
            if (entry == nullptr)
                return false;
            // The lookup by name is closed as well, so that the plugin is driven to the entry
            // whose engine string is null.
            entry->inCollection = false;
            entry->nullEngineString = true;
            return true;
        }

        bool SettingType(const Words& w, RunState&)
        {
            SettingEntry* entry = GameWorld::Instance().Find(w[1]);
            if (entry == nullptr)
                return false;
            // In `setting NAME type N` the number is the fourth word, w[3]. The pattern admits at
            // most nine digits, and 999999999 still fits an int, so stoi does not overflow here.
            // The value itself is not changed, just the type code reported for it.
            entry->typeCode = std::stoi(w[3]);
            return true;
        }

        bool ResetSettings(const Words&, RunState&)
        {
            GameWorld::Instance().ResetSettings();
            return true;
        }

        bool GameMoveCollection(const Words&, RunState&)
        {
            GameWorld::Instance().MoveCollection();
            return true;
        }

        bool GameDuplicateSinks(const Words& w, RunState&)
        {
            // The pattern lets through `keep` and `drop` alone, so whatever is not `keep` means
            // drop.
            GameWorld::Instance().SetKeepDuplicateSinks(w[2] == "keep");
            return true;
        }

        bool GameNoModuleHandle(const Words&, RunState&)
        {
            // No step in this table passes false, so once this step has run, the steps after it
            // meet the null answer too.
            SetModuleHandleNull(true);
            return true;
        }

        // RUNTIME-COPY: the steps' texts name runtime 1.15.222, written again so that a slip in the plugin's own copy
        // fails here.
        const Verb kSteps[] = {
            {"image matching|sites-0-3|all-sites|site-4-no-access",
             "lays out the 16/9 sites of 1.15.222, or of a build where sites 0 and 3 (or all five) differ, or where "
             "site 4 cannot be read",
             Image},
            {"setting NAME missing", "neither lookup finds the setting", SettingMissing},
            {"setting NAME lookup-miss", "only the engine-string lookup finds it", SettingLookupMiss},
            {"setting NAME null-engine-string",
             "the game leaves the setting's engine string null (and the lookup by name misses it)",
             SettingNullEngineString},
            {"setting NAME type N", "the game reports type code N for it", SettingType},
            {"reset-settings", "settings back to the game's own values and kinds", ResetSettings},
            {"game move-collection",
             "the game puts a new setting collection in its slot; a lookup in the old one is a crash",
             GameMoveCollection},
            {"game duplicate-sinks keep|drop",
             "a second registration of the same sink is kept as a second entry (the default) or dropped",
             GameDuplicateSinks},
            {"game no-module-handle",
             "the plugin's own GetModuleHandleA(null) answers null, as Windows never does (a broken installation)",
             GameNoModuleHandle},
        };
    }

    std::span<const Verb> GameSteps()
    {
        // The table has static storage, so the span stays valid after the return.
        return kSteps;
    }
}

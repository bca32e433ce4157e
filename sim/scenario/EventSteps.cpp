// The events of a game's run: its start with the host's loads, the
// messages, menu events, save-game loads and saves.

#include "game/GameContract.h"
#include "game/GameWorld.h"
#include "host/Host.h"
#include "report/Report.h"
#include "scenario/Steps.h"
#include "judge/Verdicts.h"

#include <initializer_list>

namespace sim
{
    namespace
    {
        // Sends the types one after another in list order, and each SendMessage returns before the
        // next report line is written, so what a listener logs falls under its own message. Load,
        // DataLoaded, MessageN and Save all send through here.
        void SendMessages(std::initializer_list<std::uint32_t> types, RunState& state)
        {
            for (std::uint32_t type : types)
            {
                Report("host: message type %u", type);
                // The settings are summarized only once SendMessage has returned for
                // kPostDataLoad, so the summary shows them as the listeners left them. The test is
                // on the type alone, so `message 2` brings the summary as well as `data-loaded`.
                Host::Instance().SendMessage(type);
                if (type == kPostDataLoad)
                    state.settings.Summarize("message 2");
            }
        }

        // The words `expect load` takes for what became of the plugin.
        const char* LoadOutcomeWord(const Host::Plugin* plugin)
        {
            // Null means the host's Find knew no such plugin, and NotRead below gives the same
            // word, so a scenario sees both cases as "missing".
            if (plugin == nullptr)
                return "missing";
            switch (plugin->outcome)
            {
            case Host::Outcome::NotRead: return "missing";
            case Host::Outcome::Refused: return "refused";
            case Host::Outcome::NeverLoaded: return "never-loaded";
            case Host::Outcome::Started: return "true";
            case Host::Outcome::Failed: return "false";
            case Host::Outcome::Faulted: return "fault";
            // Two host outcomes share one word here, so `expect load not-loadable` holds for
            // either.
            case Host::Outcome::NotLoadable:
            case Host::Outcome::CannotLoad: return "not-loadable";
            }
            // Reached only by an outcome the switch does not name. "?" is none of the words
            // `expect load` lists, so a new enumerator needs its own case above.
            return "?";
        }

        bool Load(const Words&, RunState& state)
        {
            Host& host = Host::Instance();
            // A game starts once per run: a second `load` step changes nothing and returns false,
            // which is separate from a failed expectation.
            if (host.Started())
                return false;
            host.StartGame();
            // Looked up only after StartGame, which scans and loads the plugins. The word is kept
            // in the run's state because `expect load` reads it from there in a later step.
            const Host::Plugin* plugin = host.Find(kPluginFile);
            state.loadOutcome = LoadOutcomeWord(plugin);
            // Handle 0 means none was given, so the suffix is left out; handle 4 adds " (handle
            // 4)". The temporary string behind c_str() lives until the Summary call ends.
            if (plugin != nullptr)
                Summary("%s: %s%s", plugin->file.c_str(), plugin->result.c_str(),
                        plugin->handle != 0 ? (" (handle " + std::to_string(plugin->handle) + ")").c_str() : "");
            else
                Summary("%s: not in the plugin folder", kPluginFile);
            // Both messages go out before CompleteInit, so what the listeners log in answer to
            // them is written before the host's start is complete.
            SendMessages({kPostLoad, kPostPostLoad}, state);
            host.CompleteInit();
            return true;
        }

        bool Frame(const Words&, RunState&)
        {
            Host::Instance().RunFrame();
            return true;
        }

        bool ScaleformManager(const Words&, RunState&)
        {
            Host::Instance().BuildScaleformManager();
            return true;
        }

        bool DataLoaded(const Words&, RunState& state)
        {
            // The data must be loaded before the messages go out, since listeners act on the
            // game's data when message 2 reaches them.
            GameWorld::Instance().LoadData();
            SendMessages({kPostDataLoad, kPostPostDataLoad}, state);
            return true;
        }

        bool MessageN(const Words& w, RunState& state)
        {
            // Sends the bare message without the game work that goes with it elsewhere: `message
            // 2` does not call LoadData first.
            SendMessages({static_cast<std::uint32_t>(Count(w[1]))}, state);
            return true;
        }

        bool Menu(const Words& w, RunState&)
        {
            Report("host: menu event \"%s\"", w[1].c_str());
            // The send is handed over as a callback, so JudgeMenuEvent decides when the event goes
            // out and can look at the state around it. The lambda holds w by reference and must
            // not be kept beyond this call.
            JudgeMenuEvent(w[1], [&] { Host::Instance().SendMenuEvent(w[1]); });
            return true;
        }

        bool MenuNull(const Words&, RunState&)
        {
            // Sent straight to the host, past JudgeMenuEvent, so this step judges nothing by
            // itself.
            Host::Instance().SendNullMenuEvent();
            return true;
        }

        // The game's own event: 0.2.18 sends no message around it.
        bool SaveLoad(const Words&, RunState& state)
        {
            Report("game: save-game load");
            // Each save-game load overwrites the count, so `expect handler-calls` sees the latest
            // one only.
            state.lastHandlerCalls = GameWorld::Instance().SendSaveLoadEvent();
            state.settings.Summarize("save-game load");
            return true;
        }

        bool Save(const Words&, RunState& state)
        {
            SendMessages({kPreSaveGame, kPostSaveGame}, state);
            return true;
        }

        // Each entry gives the usage, the help text and the function to run. The capitals in a
        // usage stand for words the function reads by position: in `menu NAME`, w[0] is "menu" and
        // w[1] the name. A changed usage therefore needs its function's indexes changed too.
        const Verb kSteps[] = {
            {"load",
             "the game starts: the host scans every DLL in `Data\\SFSE\\Plugins` (records read from image-resource "
             "mappings and checked, handles given to the accepted), calls each accepted plugin's SFSEPlugin_Preload "
             "and then its SFSEPlugin_Load in a fault guard (a failure unloads it at once and takes it out of the "
             "host's list), writes its log, shows its failure box if any plugin failed, sends messages 0 and 1, and "
             "completes its start (`init complete`, the log flushed to the disk)",
             Load},
            {"data-loaded",
             "the game's data load returns: messages 2 and 3, each with the game's data handler, 8 bytes", DataLoaded},
            {"frame",
             "one frame of the game: every permanent task, in the order added, then every queued one-shot task, "
             "oldest first, each run and destroyed (one added meanwhile runs in this frame, a permanent one from the "
             "next); nothing runs before the first frame",
             Frame},
            {"scaleform-manager",
             "the game builds its scaleform manager: each callback registered through the menu record's second "
             "entry gets it once, a zeroed block",
             ScaleformManager},
            {"message N", "the host sends one message of type N (0.2.18 never sends 4 to 7)", MessageN},
            {"menu NAME",
             "a menu movie named NAME loads: one event, with the menu, judged by what the plugin should do on this "
             "screen with this INI file",
             Menu},
            {"menu-null", "a menu event with no menu (the host never sends one; robustness only)", MenuNull},
            {"saveload", "a save-game load: every registered sink's handler through slot 1 (0.2.18 sends no message)",
             SaveLoad},
            {"save", "a save: messages 4 and 5, for hosts that send them (0.2.18 never does)", Save},
        };
    }

    std::span<const Verb> EventSteps()
    {
        // The span points into a constant array with static storage, so it stays valid for the
        // whole run.
        return kSteps;
    }
}

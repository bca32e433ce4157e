// The host's choices, made before the game starts.

#include "host/Host.h"
#include "scenario/GameFolderFiles.h"
#include "scenario/Steps.h"

namespace sim
{
    namespace
    {
        bool HostWithholdInterface(const Words& w, RunState&)
        {
            // FindVerb has matched the word against 1|2|3|4 before this runs, so Count cannot
            // throw and the cast loses nothing.
            Host::Instance().Withhold(static_cast<std::uint32_t>(Count(w[2])));
            return true;
        }

        bool HostFailureBox(const Words& w, RunState&)
        {
            // The answer is stored ahead of the question: the step shows no box, it tells the host
            // what to answer when one comes up. It must therefore stand before the step that
            // starts the game.
            Host::Instance().AnswerFailureBox(w[2] == "yes");
            return true;
        }

        bool HostAddressLibraryBox(const Words& w, RunState&)
        {
            // Kept apart from the failure box's answer, since one run can meet both boxes, one
            // after the other.
            Host::Instance().AnswerAddressLibraryBox(w[2] == "yes");
            return true;
        }

        bool HostAddressLibrary(const Words& w, RunState&)
        {
            // Unlike the other host steps this one touches the disk at once and can fail, for
            // example when the file cannot be deleted; the scenario then stops there.
            return PlaceAddressLibrary(w[2] == "present");
        }

        // RUNTIME-COPY: the address library's file of runtime 1.15.222, written again so that a slip in the plugin's
        // own copy fails here.
        const Verb kSteps[] = {
            {"host withhold-interface 1|2|3|4",
             "the host answers no record for that interface: 1 messaging, 2 trampolines, 3 menus, 4 tasks",
             HostWithholdInterface},
            {"host failure-box yes|no",
             "how the player answers the host's box of plugins that failed: No (the default) goes on, Yes ends the "
             "game",
             HostFailureBox},
            {"host address-library present|absent",
             "puts the address library's file `Data\\SFSE\\Plugins\\versionlib-1-15-222-0.bin` in place, or takes "
             "it away (no game folder has it by default)",
             HostAddressLibrary},
            {"host address-library-box yes|no",
             "how the player answers the host's box about the address library, shown before the failure box when a "
             "plugin was refused for it: No (the default) goes on to the failure box, Yes opens the address "
             "library's web page and ends the game",
             HostAddressLibraryBox},
        };
    }

    std::span<const Verb> HostSteps()
    {
        return kSteps;
    }
}

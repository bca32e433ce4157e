// What the report shows on request: the screen, the state, the calls.

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "game/GameWorld.h"
#include "host/Host.h"
#include "report/Report.h"
#include "scenario/Steps.h"
#include "scenario/Watchdog.h"

#include <cstring>

namespace sim
{
    namespace
    {
        void ReportSites()
        {
            for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
            {
                // The index ties three things together: the offset, the bytes and the protection
                // are all those of site i, so the offsets must keep the order GameImage uses.
                const auto bytes = GameImage::SiteBytes(i);
                Report("site %zu (+0x%07llX): %s, %s", i, static_cast<unsigned long long>(kAspectSiteOffsets[i]),
                       Hex(bytes.data(), bytes.size()).c_str(), ProtectionName(GameImage::SiteProtection(i)).c_str());
            }
        }

        void ReportSettings()
        {
            for (const std::string& name : GameWorld::Instance().SettingNames())
            {
                // The names come from the same GameWorld that is asked here, and the entry is used
                // without a null test: each name listed must be one that Find knows.
                const SettingEntry* entry = GameWorld::Instance().Find(name);
                std::uint32_t bits;
                // The bits are printed beside the number because %g rounds to six digits and could
                // hide a small difference. A float of 40 shows as 0x42200000. memcpy reads them
                // without breaking the aliasing rules.
                std::memcpy(&bits, &entry->object.value, sizeof bits);
                Report("setting %s = %g (bits 0x%08X, type %d)", name.c_str(), static_cast<double>(entry->object.value),
                       bits, entry->typeCode);
            }
        }

        bool Screen(const Words&, RunState&)
        {
            // Asked of Windows when the step runs, so a change of resolution by an earlier step
            // shows.
            Report("screen: %d x %d", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
            return true;
        }

        bool ReportStep(const Words&, RunState&)
        {
            ReportState();
            return true;
        }

        bool Echo(const Words& w, RunState&)
        {
            // One switch sets both echoes, the game's and the host's, so they do not drift apart.
            GameWorld::Instance().SetCallEcho(w[1] == "on");
            Host::Instance().SetEcho(w[1] == "on");
            return true;
        }

        bool WatchdogStep(const Words& w, RunState&)
        {
            const std::size_t seconds = Count(w[1]);
            // The pattern takes any whole number, 0 among them, so zero is refused here.
            if (seconds == 0)
                return false;
            SetStepLimit(static_cast<unsigned>(seconds));
            return true;
        }

        const Verb kSteps[] = {
            {"screen", "prints the screen size", Screen},
            {"report", "prints the sites, settings and registrations", ReportStep},
            {"echo on|off", "whether each game and host call is printed", Echo},
            {"watchdog N",
             "a later step that runs longer than N seconds (30 by default) is a hang: the report says where the game's "
             "main thread is, and the run ends with exit status 97",
             WatchdogStep},
        };
    }

    // Besides the `report` step, the runner calls this at the end of a run, whether the scenario
    // finished or the game ended early. It therefore takes no RunState and reads the two
    // singletons alone.
    void ReportState()
    {
        ReportSites();
        ReportSettings();
        // Sinks and registrations are counted apart, since the game may keep one sink registered
        // twice.
        Report("sinks registered: %zu (%zu registrations); listeners: %zu; menu callbacks: %zu; game calls: %zu",
               GameWorld::Instance().Sinks().size(), GameWorld::Instance().Registrations(),
               Host::Instance().ListenerCount(), Host::Instance().MenuCallbacks().size(),
               GameWorld::Instance().CallCount());
    }

    std::span<const Verb> ReportSteps()
    {
        return kSteps;
    }
}

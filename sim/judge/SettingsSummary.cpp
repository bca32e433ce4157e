// The plain line after message 2 and each save-game load: the two camera
// settings, and what became of the sink.

#include "judge/SettingsSummary.h"

#include "game/GameWorld.h"
#include "report/Report.h"

#include <cstdio>

namespace sim
{
    namespace
    {
        std::string Value(const char* name)
        {
            const SettingEntry* entry = GameWorld::Instance().Find(name);
            char text[32];
            std::snprintf(text, sizeof text, "%g", entry ? static_cast<double>(entry->object.value) : 0.0);
            return text;
        }
    }

    void SettingsSummary::Summarize(const std::string& when)
    {
        GameWorld& world = GameWorld::Instance();
        // A registration is told once, at the summary after it happened.
        const std::size_t registrations = world.Registrations();
        const std::size_t told = registrationsTold_;
        registrationsTold_ = registrations;
        std::string sink;
        if (registrations > told)
            sink = "; the save-load sink registered now (" + std::to_string(registrations) + " registration(s) in all)";
        else if (registrations == 0)
            sink = "; the save-load sink not registered";
        Summary("%s: fPaperDollFOV:Camera %s, fChargenFOV:Camera %s%s", when.c_str(),
                Value("fPaperDollFOV:Camera").c_str(), Value("fChargenFOV:Camera").c_str(), sink.c_str());
    }
}

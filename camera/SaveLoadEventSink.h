#pragma once

// No system or standard header here either: see game/EventSink.h.
#include "game/EventSink.h"

namespace Tessaryn
{
    // Re-applies the camera overrides after every save-game load.
    class ZuzavurezOvudOdivEradurarUduSaveLoadEventClass : public BSTEventSink<SaveLoadEvent>
    {
    public:
#if defined(_MSC_VER)
        ~ZuzavurezOvudOdivEradurarUduSaveLoadEventClass() override {}
#else
        ~ZuzavurezOvudOdivEradurarUduSaveLoadEventClass() {}
#endif

        BSEventNotifyControl ProcessEvent(const SaveLoadEvent* event,
                                          BSTEventSource<SaveLoadEvent>* source) noexcept override;
    };

    // Built without running code, so it exists before anything of ours runs.
    extern constinit ZuzavurezOvudOdivEradurarUduSaveLoadEventClass g_saveLoadEventSink;

    // Hands g_saveLoadEventSink to the game's save-load event source.
    void AttachSaveLoadEventSink() noexcept;
}

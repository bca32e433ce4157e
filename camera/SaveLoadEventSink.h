#pragma once

// No system or standard header, so that clang can lay the class out by the
// Microsoft ABI on its own (tests/abi/check_sink_layout.py).
#include "game/EventSink.h"

namespace Tessaryn
{
    // Re-applies the camera overrides after every save-game load.
    class ZuzavurezOvudOdivEradurarUduSaveLoadEventClass : public BSTEventSink<SaveLoadEvent>
    {
    public:
        ~ZuzavurezOvudOdivEradurarUduSaveLoadEventClass() = default;

        // Slot 1.
        BSEventNotifyControl ProcessEvent(const SaveLoadEvent* event,
                                          BSTEventSource<SaveLoadEvent>* source) noexcept override;
    };

    // The game's sinks hold nothing but their table pointer.
    static_assert(sizeof(ZuzavurezOvudOdivEradurarUduSaveLoadEventClass) == sizeof(void*));

    // Built without running code, so it exists before anything of ours runs.
    extern constinit ZuzavurezOvudOdivEradurarUduSaveLoadEventClass g_saveLoadEventSink;

    // Hands g_saveLoadEventSink to the game's save-load event source.
    void AttachSaveLoadEventSink() noexcept;
}

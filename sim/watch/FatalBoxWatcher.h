#pragma once

#include <windows.h>

namespace sim
{
    // While alive, watches this thread for a message box: records its caption
    // and text in the report (flushed, since the plugin ends the process
    // without a flush), then presses OK.
    class FatalBoxWatcher
    {
    public:
        FatalBoxWatcher();
        ~FatalBoxWatcher();
        FatalBoxWatcher(const FatalBoxWatcher&) = delete;
        FatalBoxWatcher& operator=(const FatalBoxWatcher&) = delete;

    private:
        HHOOK hook_;
    };
}

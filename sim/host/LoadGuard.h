#pragma once

#include <windows.h>

namespace sim
{
    // The host calls SFSEPlugin_Preload and SFSEPlugin_Load (`entry`, for the
    // report) inside a structured-exception guard: a fault in it comes back
    // here as Faulted, and the host goes on with the next plugin. A fault
    // anywhere else is the game's crash.
    enum class GuardedResult
    {
        True,
        False,
        Faulted,
    };
    GuardedResult CallGuarded(const char* entry, bool (*load)(const void* host), const void* host);

    // For the process's unhandled-exception filter: while a guarded call is
    // on, the fault is reported and the call resumes in CallGuarded (this
    // does not return). Otherwise returns.
    void ResumeGuardedCall(const EXCEPTION_POINTERS* info);
}

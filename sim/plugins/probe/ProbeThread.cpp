// A thread of the probe's own that calls the host while the game's main
// thread runs another plugin's code: the call is the probe's, by where it
// returns to, not that other plugin's.
#include "plugins/probe/ProbeState.h"

namespace probe
{
    namespace
    {
        // Named, so that the two probes, each a DLL of its own, share them.
        constexpr const char* kGo = "TessarynProbeThreadGo";
        constexpr const char* kDone = "TessarynProbeThreadDone";

        DWORD WINAPI AskFromThread(void*)
        {
            HANDLE go = CreateEventA(nullptr, TRUE, FALSE, kGo);
            HANDLE done = CreateEventA(nullptr, TRUE, FALSE, kDone);
            WaitForSingleObject(go, INFINITE);
            const void* info = g_host->GetPluginInfo("asked from a thread");
            Say("GetPluginInfo from its own thread: %s", info ? "found" : "null");
            SetEvent(done);
            CloseHandle(go);
            CloseHandle(done);
            return 0;
        }
    }

    void StartTheAskingThread()
    {
        CloseHandle(CreateThread(nullptr, 0, AskFromThread, nullptr, 0, nullptr));
    }

    void HoldWhileTheOtherThreadAsks()
    {
        static bool held = false;
        if (held)
            return;
        held = true;
        HANDLE go = CreateEventA(nullptr, TRUE, FALSE, kGo);
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, kDone);
        SetEvent(go);
        Say("its menu callback waits for the other probe's thread: %s",
            WaitForSingleObject(done, 10000) == WAIT_OBJECT_0 ? "it asked" : "it never asked");
        CloseHandle(go);
        CloseHandle(done);
    }
}

// A modder's plugin whose every call to the host is the last thing its
// function does, so that an optimising build makes each one a jump (a tail
// call): the host's interface is then entered with the return address of
// whoever called the plugin, which is the host's own code. Built twice, as
// TessarynTailCalls.dll (-O2) and TessarynNoTailCalls.dll (-O2
// -fno-optimize-sibling-calls), it must get the same first screen from
// both: each call is the plugin's whose code the host is running.
//
// What it does, one call per function and each the last:
//   preload            listens for "SFSE"
//   load               listens for its own name
//   message 0          queues one-shot task A
//   message 1          queues permanent task P
//   message 2          listens under a handle past the host's list (refused)
//   message 3          dispatches 500 to everyone
//   its message 500    registers a menu callback
//   task A             takes 16 bytes of the branch pool; destroyed, asks
//                      for interface 9 (refused)
//   task P             at its first run queues permanent task Q from inside
//                      itself (the host's hazard)
//   task Q             at its first run registers a scaleform callback
//   the scaleform manager  takes 8 bytes of the local pool
//   menu event 1       asks GetPluginInfo for a name nobody has (refused)
//   menu event 2       dispatches to a receiver nobody is (refused)
//   menu event 3       queues one-shot task X, which crashes the game
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

namespace
{
    using namespace sim::test_plugin;

    constexpr const char* kName = "Tail calls";

    const Host* g_host = nullptr;
    const Messaging* g_messaging = nullptr;
    const Menus* g_menus = nullptr;
    const Trampolines* g_trampolines = nullptr;
    const Tasks* g_tasks = nullptr;
    std::uint32_t g_handle = 0;
    int g_menuEvents = 0, g_runsP = 0, g_runsQ = 0;

    void OnMenu(void*);
    void OnScaleform(void*);

    void RunA(Task*)
    {
        g_trampolines->AllocateFromBranchPool(g_handle, 16);
    }

    void DestroyA(Task*)
    {
        g_host->QueryInterface(9);
    }

    void RunQ(Task*)
    {
        if (++g_runsQ == 1)
            g_menus->RegisterForScaleform(OnScaleform);
    }

    void (*const kTableA[2])(Task*) = {RunA, DestroyA};
    void (*const kTableQ[2])(Task*) = {RunQ, DestroyA};
    Task g_taskA{kTableA, "A"};
    Task g_taskQ{kTableQ, "Q"};

    void RunP(Task*)
    {
        if (++g_runsP == 1)
            g_tasks->AddTaskPermanent(&g_taskQ);
    }

    void RunX(Task*)
    {
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }

    void Nothing(Task*) {}

    void (*const kTableP[2])(Task*) = {RunP, Nothing};
    void (*const kTableX[2])(Task*) = {RunX, Nothing};
    Task g_taskP{kTableP, "P"};
    Task g_taskX{kTableX, "X"};

    void OnScaleform(void*)
    {
        g_trampolines->AllocateFromLocalPool(g_handle, 8);
    }

    void OnMenu(void*)
    {
        ++g_menuEvents;
        if (g_menuEvents == 1)
            g_host->GetPluginInfo("No such plugin");
        else if (g_menuEvents == 2)
            g_messaging->Dispatch(g_handle, 501, nullptr, 0, "No such plugin");
        else if (g_menuEvents == 3)
            g_tasks->AddTask(&g_taskX);
    }

    void OnHostMessage(Message* message)
    {
        if (message->type == 0)
            g_tasks->AddTask(&g_taskA);
        else if (message->type == 1)
            g_tasks->AddTaskPermanent(&g_taskP);
        else if (message->type == 2)
            g_messaging->RegisterListener(g_handle + 7, "SFSE", OnHostMessage);
        else if (message->type == 3)
            g_messaging->Dispatch(g_handle, 500, nullptr, 0, nullptr);
    }

    void OnOwnMessage(Message* message)
    {
        if (message->type == 500)
            g_menus->RegisterForMenuMovieCreated(OnMenu);
    }
}

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Tail calls", "A modder", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Preload(const Host* host)
{
    g_host = host;
    g_handle = host->GetPluginHandle();
    g_messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    g_trampolines = static_cast<const Trampolines*>(host->QueryInterface(2));
    g_menus = static_cast<const Menus*>(host->QueryInterface(3));
    g_tasks = static_cast<const Tasks*>(host->QueryInterface(4));
    return g_messaging->RegisterListener(g_handle, "SFSE", OnHostMessage);
}

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const Host*)
{
    return g_messaging->RegisterListener(g_handle, kName, OnOwnMessage);
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

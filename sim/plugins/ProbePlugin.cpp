// A plugin that tries the host's and the game's rules, for the simulator's
// own tests: installed beside Tessaryn.dll, it does what the keys of
// Data\SFSE\Plugins\TessarynProbe.ini, section [Probe], ask (each 0 or 1)
// and prints what it sees as `probe:` lines in the report.
//
//   Rules            registers listeners in each way a plugin may get wrong
//   ReturnFalse      registers a listener, then returns false from its load
//   FaultInLoad      writes through a null pointer inside its load
//   HandleAfterLoad  asks for its handle at the first message
//   MenuTwice        registers one menu callback twice
//   StaleCollection  looks a setting up at message 2 in the collection it
//                    read from the game's slot at load
#include "game/GameContract.h"
#include "plugins/ProbeKeys.h"
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace
{
    using namespace sim::test_plugin;

    const Host* g_host = nullptr;
    const Messaging* g_messaging = nullptr;
    std::uint32_t g_handle = 0;
    bool g_handleAfterLoad = false;
    bool g_staleCollection = false;
    void* g_collectionAtLoad = nullptr;

    void Say(const char* format, auto... args)
    {
        ProbeSay("probe", format, args...);
    }

    std::uintptr_t GameBase()
    {
        return reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
    }

    void OnFirstListener(Message* message)
    {
        Say("the first listener got message %u from %s, %u bytes of data%s", message->type, message->sender,
            message->length, message->data ? " at a pointer" : ", none");
        if (g_handleAfterLoad)
        {
            g_handleAfterLoad = false;
            Say("asking for its handle after its load");
            (void)g_host->GetPluginHandle();
        }
        if (g_staleCollection && message->type == 2)
        {
            using Lookup = void* (*)(void* collection, const char* name);
            const auto lookup = reinterpret_cast<Lookup>(GameBase() + sim::kLookupSettingOffset);
            Say("looking a setting up in the collection read at load");
            (void)lookup(g_collectionAtLoad, "fPaperDollFOV:Camera");
            Say("the game answered");
        }
    }

    void OnSecondListener(Message* message)
    {
        Say("the second listener got message %u from %s", message->type, message->sender);
    }

    void OnEveryPlugin(Message* message)
    {
        Say("the every-plugin listener got message %u from %s", message->type, message->sender);
    }

    void OnMenu(void*)
    {
        Say("menu callback called");
    }

    void Register(std::uint32_t handle, const char* sender, Listener listener, const char* what)
    {
        const bool result = g_messaging->RegisterListener(handle, sender, listener);
        Say("RegisterListener %s: %s", what, result ? "true" : "false");
    }

    void TryTheRules()
    {
        Register(g_handle, "sfse", OnFirstListener, "own handle, \"sfse\"");
        Register(g_handle, "SFSE", OnSecondListener, "own handle, \"SFSE\" again, another callback");
        Register(g_handle, "NoSuchSender", OnFirstListener, "unknown sender");
        Register(g_handle, "Tessaryn.dll", OnFirstListener, "a plugin's file name as sender");
        Register(g_handle, "SFSE", nullptr, "null callback");
        Register(99, "SFSE", OnFirstListener, "handle 99");
        Register(0, "tessaryn - sfse plugin by dovrenhal", OnSecondListener, "the host's handle, a record's name");
        Register(g_handle, nullptr, OnEveryPlugin, "null sender");
    }
}

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01020030, "Registration probe", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const Host* host)
{
    g_host = host;
    g_handle = host->GetPluginHandle();
    Say("loading with handle %u", g_handle);
    g_messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    g_handleAfterLoad = ProbeAsked("HandleAfterLoad");
    g_staleCollection = ProbeAsked("StaleCollection");
    g_collectionAtLoad = *reinterpret_cast<void**>(GameBase() + sim::kSettingCollectionSlotOffset);

    if (ProbeAsked("Rules"))
        TryTheRules();
    else
        Register(g_handle, "SFSE", OnFirstListener, "own handle, \"SFSE\"");
    if (ProbeAsked("MenuTwice"))
    {
        const auto* menus = static_cast<const Menus*>(host->QueryInterface(3));
        menus->RegisterForMenuMovieCreated(OnMenu);
        menus->RegisterForMenuMovieCreated(OnMenu);
    }
    if (ProbeAsked("FaultInLoad"))
    {
        Say("writing through a null pointer");
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    if (ProbeAsked("Rules"))
        Say("Dispatch to every plugin: %s",
            g_messaging->Dispatch(g_handle, 77, nullptr, 0, nullptr) ? "true" : "false");
    if (ProbeAsked("ReturnFalse"))
    {
        Say("returning false");
        return false;
    }
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

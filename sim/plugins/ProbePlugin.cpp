// A plugin that tries the host's and the game's rules, for the simulator's
// own tests: installed beside Tessaryn.dll, it does what the keys of
// Data\SFSE\Plugins\TessarynProbe.ini ask (each 0 or 1; section [Probe], or
// [ProbeTwo] for its second build, TessarynProbeTwo.dll, "Second probe") and
// prints what it sees as `probe:` (`probe two:`) lines in the report.
//
//   Rules            registers listeners in each way a plugin may get wrong
//   ReturnFalse      registers a listener, then returns false from its load
//   FailQuietly      returns false from its load before it registers anything
//   DispatchFirst    dispatches first thing in its load
//   FaultInLoad      writes through a null pointer inside its load
//   HandleAfterLoad  asks for its handle at the first message
//   MenuTwice        registers one menu callback twice
//   StaleCollection  looks a setting up at message 2 in the collection it
//                    read from the game's slot at load
//   Preload          in its preload: asks for its handle, registers a menu
//                    and a scaleform callback, keeps a mark for its load
//   PreloadFalse     returns false from its preload
//   Info             asks GetPluginInfo in its load and at message 0
//   Messages         dispatches to each kind of receiver at message 1
//   Pools            takes blocks of both trampoline pools, runs code there
//   PoolOverflow     asks the branch pool for more than it holds
//   Tasks            queues one-shot and permanent tasks, one adding more
//   Scaleform        registers a scaleform callback in its load as well
//   Interfaces       asks for interfaces 0 and 5
//   Mismatch         listens for Tessaryn's name and dispatches at message 1
//   WalkSkip         listens for Tessaryn's name, then with a null sender, and
//                    dispatches at message 1
#include "game/GameContract.h"
#include "plugins/ProbeKeys.h"
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(TESSARYN_PROBE_TWO)
#  define PROBE_SECTION "ProbeTwo"
#  define PROBE_WHO "probe two"
#  define PROBE_NAME "Second probe"
#else
#  define PROBE_SECTION "Probe"
#  define PROBE_WHO "probe"
#  define PROBE_NAME "Registration probe"
#endif

namespace
{
    using namespace sim::test_plugin;

    constexpr const char* kTessarynName = "Tessaryn - SFSE Plugin by Dovrenhal";

    const Host* g_host = nullptr;
    const Messaging* g_messaging = nullptr;
    const Tasks* g_tasks = nullptr;
    std::uint32_t g_handle = 0;
    bool g_handleAfterLoad = false;
    bool g_staleCollection = false;
    void* g_collectionAtLoad = nullptr;
    DWORD g_loadThread = 0;
    int g_preloadMark = 0;
    int g_attached = 0;

    bool Asked(const char* key)
    {
        return ProbeAsked(key, PROBE_SECTION);
    }

    void Say(const char* format, auto... args)
    {
        ProbeSay(PROBE_WHO, format, args...);
    }

    std::uintptr_t GameBase()
    {
        return reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
    }

    const char* YesNo(bool yes)
    {
        return yes ? "yes" : "no";
    }

    void AskInfo(const char* name)
    {
        const PluginInfo* info = g_host->GetPluginInfo(name);
        if (info == nullptr)
            Say("GetPluginInfo(\"%s\"): null", name);
        else
            Say("GetPluginInfo(\"%s\"): version %u, name \"%s\", plugin version 0x%08X", name, info->infoVersion,
                info->name, info->version);
    }

    // Messages to this probe, by the listener that got them.
    void OnOwnFirst(Message* message)
    {
        Say("own listener A got message %u from %s", message->type, message->sender);
    }

    void OnOwnSecond(Message* message)
    {
        Say("own listener B (handle 1) got message %u from %s", message->type, message->sender);
    }

    void OnTessarynsName(Message* message)
    {
        Say("the listener for Tessaryn's name got message %u from %s", message->type, message->sender);
    }

    void OnPastTheLast(Message* message)
    {
        Say("the listener at the handle past the last got message %u from %s", message->type, message->sender);
    }

    void OnEveryPluginAfterASkip(Message* message)
    {
        Say("the every-plugin listener registered after a skip got message %u from %s", message->type, message->sender);
    }

    void Dispatched(std::uint32_t handle, std::uint32_t type, const char* receiver, const char* what)
    {
        const bool result = g_messaging->Dispatch(handle, type, nullptr, 0, receiver);
        Say("Dispatch %u %s: %s", type, what, result ? "true" : "false");
    }

    void DispatchEveryWay()
    {
        Dispatched(g_handle, 78, "No such plugin", "to an unknown receiver");
        Dispatched(g_handle, 79, "SFSE", "to \"SFSE\"");
        Dispatched(g_handle, 80, PROBE_NAME, "to itself by name");
        Dispatched(g_handle, 81, "tessaryn - sfse plugin by dovrenhal", "to Tessaryn by name");
        Dispatched(g_handle, 82, nullptr, "to all");
        Dispatched(99, 83, nullptr, "from handle 99");
    }

    void Register(std::uint32_t handle, const char* sender, Listener listener, const char* what);

    void OnFirstListener(Message* message)
    {
        Say("the first listener got message %u from %s, %u bytes of data%s", message->type, message->sender,
            message->length, message->data ? " at a pointer" : ", none");
        if (message->type == 0 && Asked("Info"))
        {
            AskInfo("TESSARYN - SFSE PLUGIN BY DOVRENHAL");
            AskInfo(PROBE_NAME);
            AskInfo("SFSE");
            AskInfo("Tessaryn.dll");
            AskInfo("No such plugin");
        }
        if (message->type == 1 && Asked("Messages"))
        {
            // The list holds two plugins: handle 3 is past it, now that no load runs.
            Register(3, "SFSE", OnPastTheLast, "handle 3, past the last, after the loads");
            DispatchEveryWay();
        }
        if (message->type == 1 && Asked("Mismatch"))
            Dispatched(g_handle, 90, nullptr, "to all, with its own handle");
        if (message->type == 1 && Asked("WalkSkip"))
            Dispatched(g_handle, 91, nullptr, "to all");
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

    void OnMenuFromPreload(void*)
    {
        Say("the menu callback registered in preload called");
    }

    void OnMenuFromLoad(void*)
    {
        Say("the menu callback registered in load called");
    }

    void OnScaleform(const char* which, void* manager)
    {
        unsigned char zeros[64] = {};
        Say("the scaleform callback registered in %s got a manager; its first 64 bytes zero: %s", which,
            YesNo(manager != nullptr && std::memcmp(manager, zeros, sizeof zeros) == 0));
    }

    void OnScaleformFromPreload(void* manager)
    {
        OnScaleform("preload", manager);
    }

    void OnScaleformFromLoad(void* manager)
    {
        OnScaleform("load", manager);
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
        // Only plugins in the host's list are senders: not a refused one.
        Register(g_handle, "Empty plugin", OnFirstListener, "a refused plugin's record name");
    }

    // The tasks: A and B one-shot, P permanent; B adds C (one-shot, same
    // frame) and Q (permanent, from the next frame).
    void TaskRun(Task* task);
    void TaskDestroy(Task* task);
    void (*const kTaskTable[2])(Task*) = {TaskRun, TaskDestroy};
    Task g_taskA{kTaskTable, "one-shot A"};
    Task g_taskB{kTaskTable, "one-shot B"};
    Task g_taskC{kTaskTable, "one-shot C, added by B"};
    Task g_taskP{kTaskTable, "permanent P"};
    Task g_taskQ{kTaskTable, "permanent Q, added by B"};
    int g_runsP = 0, g_runsQ = 0;

    void TaskRun(Task* task)
    {
        const bool main = GetCurrentThreadId() == g_loadThread;
        if (task == &g_taskP)
            Say("task %s runs (%d), on the loading thread: %s", task->name, ++g_runsP, YesNo(main));
        else if (task == &g_taskQ)
            Say("task %s runs (%d), on the loading thread: %s", task->name, ++g_runsQ, YesNo(main));
        else
            Say("task %s runs, on the loading thread: %s", task->name, YesNo(main));
        if (task == &g_taskB)
        {
            g_tasks->AddTask(&g_taskC);
            g_tasks->AddTaskPermanent(&g_taskQ);
        }
    }

    void TaskDestroy(Task* task)
    {
        Say("task %s destroyed", task->name);
    }

    void UseThePools()
    {
        const auto* pools = static_cast<const Trampolines*>(g_host->QueryInterface(2));
        auto* first = static_cast<unsigned char*>(pools->AllocateFromBranchPool(g_handle, 16));
        auto* second = static_cast<unsigned char*>(pools->AllocateFromBranchPool(g_handle, 32));
        auto* local = static_cast<unsigned char*>(pools->AllocateFromLocalPool(g_handle, 8));
        const std::uintptr_t base = GameBase();
        const auto at = reinterpret_cast<std::uintptr_t>(first);
        Say("the first branch block is 0x10000 below the game's base: %s", YesNo(at + 0x10000 == base));
        Say("the second branch block follows the first: %s", YesNo(second == first + 16));
        Say("a branch block reaches the game's last byte in 32 bits: %s",
            YesNo(first != nullptr && base + 0x7000000 - at < 0x80000000u));
        Say("the local block lies below the branch pool: %s",
            YesNo(local != nullptr && reinterpret_cast<std::uintptr_t>(local) + 0x10000 <= at));
        // mov eax, 42; ret
        const unsigned char code[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};
        std::memcpy(second, code, sizeof code);
        FlushInstructionCache(GetCurrentProcess(), second, sizeof code);
        Say("code written in a branch block runs: %d", reinterpret_cast<int (*)()>(second)());
    }
}

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01020030, PROBE_NAME, "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Preload(const Host* host)
{
    if (Asked("PreloadFalse"))
    {
        Say("returning false from its preload");
        return false;
    }
    if (!Asked("Preload"))
        return true;
    Say("preloading with handle %u", host->GetPluginHandle());
    const auto* menus = static_cast<const Menus*>(host->QueryInterface(3));
    menus->RegisterForMenuMovieCreated(OnMenuFromPreload);
    menus->RegisterForScaleform(OnScaleformFromPreload);
    g_preloadMark = 1;
    return true;
}

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const Host* host)
{
    if (Asked("DispatchFirst"))
    {
        const auto* messaging = static_cast<const Messaging*>(host->QueryInterface(1));
        Say("Dispatch 76 before anyone listens: %s",
            messaging->Dispatch(host->GetPluginHandle(), 76, nullptr, 0, nullptr) ? "true" : "false");
    }
    if (Asked("FailQuietly"))
    {
        Say("returning false before registering anything");
        return false;
    }
    g_host = host;
    g_loadThread = GetCurrentThreadId();
    g_handle = host->GetPluginHandle();
    Say("loading with handle %u", g_handle);
    if (Asked("FaultInLoad"))
    {
        Say("writing through a null pointer");
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    g_messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    g_handleAfterLoad = Asked("HandleAfterLoad");
    g_staleCollection = Asked("StaleCollection");
    g_collectionAtLoad = *reinterpret_cast<void**>(GameBase() + sim::kSettingCollectionSlotOffset);
    if (Asked("Preload"))
        Say("the load sees the preload's mark: %s; attached %d time(s)", YesNo(g_preloadMark == 1), g_attached);

    if (Asked("Rules"))
        TryTheRules();
    else
        Register(g_handle, "SFSE", OnFirstListener, "own handle, \"SFSE\"");
    if (Asked("Messages"))
    {
        Register(g_handle, PROBE_NAME, OnOwnFirst, "own handle, its own name");
        Register(1, PROBE_NAME, OnOwnSecond, "handle 1, its own name");
        // While a load runs the host lets one handle past the last through.
        Register(3, "SFSE", OnPastTheLast, "handle 3, past the last, during its load");
    }
    if (Asked("WalkSkip"))
    {
        // Listening in Tessaryn's list first makes the null-sender walk skip
        // that list, lose count, and put the listener in the probe's own.
        Register(g_handle, kTessarynName, OnTessarynsName, "own handle, Tessaryn's name");
        Register(g_handle, nullptr, OnEveryPluginAfterASkip, "null sender, after listening to Tessaryn");
    }
    if (Asked("Mismatch"))
    {
        Register(g_handle, PROBE_NAME, OnOwnFirst, "own handle, its own name");
        Register(g_handle, kTessarynName, OnTessarynsName, "own handle, Tessaryn's name");
        // Nor one taken out of the list after its load failed.
        Register(g_handle, "Registration probe", OnOwnFirst, "the name of a plugin taken out");
    }
    if (Asked("Info"))
        AskInfo(kTessarynName);
    if (Asked("Interfaces"))
        Say("interfaces 0 and 5: %s", YesNo(host->QueryInterface(0) == nullptr && host->QueryInterface(5) == nullptr));
    if (Asked("MenuTwice"))
    {
        const auto* menus = static_cast<const Menus*>(host->QueryInterface(3));
        menus->RegisterForMenuMovieCreated(OnMenu);
        menus->RegisterForMenuMovieCreated(OnMenu);
    }
    if (Asked("Preload"))
        static_cast<const Menus*>(host->QueryInterface(3))->RegisterForMenuMovieCreated(OnMenuFromLoad);
    if (Asked("Scaleform"))
        static_cast<const Menus*>(host->QueryInterface(3))->RegisterForScaleform(OnScaleformFromLoad);
    if (Asked("Pools"))
        UseThePools();
    if (Asked("PoolOverflow"))
    {
        Say("asking the branch pool for 65537 bytes");
        static_cast<const Trampolines*>(host->QueryInterface(2))->AllocateFromBranchPool(g_handle, 0x10001);
    }
    if (Asked("Tasks"))
    {
        g_tasks = static_cast<const Tasks*>(host->QueryInterface(4));
        g_tasks->AddTask(&g_taskA);
        g_tasks->AddTaskPermanent(&g_taskP);
        g_tasks->AddTask(&g_taskB);
    }
    if (Asked("Rules"))
        Say("Dispatch to every plugin: %s",
            g_messaging->Dispatch(g_handle, 77, nullptr, 0, nullptr) ? "true" : "false");
    if (Asked("ReturnFalse"))
    {
        Say("returning false");
        return false;
    }
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        ++g_attached;
    return TRUE;
}

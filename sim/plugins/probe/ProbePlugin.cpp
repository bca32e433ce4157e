// A plugin that tries the host's and the game's rules, for the simulator's
// own tests: installed beside Tessaryn.dll, it does what the keys of
// Data\SFSE\Plugins\TessarynProbe.ini ask (each 0 or 1; section [Probe], or
// [ProbeTwo] for its second build, TessarynProbeTwo.dll, "Second probe", or
// [ProbeTwin] for its third, TessarynProbeTwin.dll, under the first's record
// name) and prints what it sees as `probe:` (`probe two:`, `probe twin:`)
// lines in the report.
//
//   Rules            registers listeners in each way a plugin may get wrong
//   ReturnFalse      registers a listener, then returns false from its load
//   ListenerAtImageStart  with ReturnFalse: its listener is the first byte of
//                    its image, where a message to it jumps after the unload
//   ListenerAtImageEnd    the same, the first byte past its image
//   FailQuietly      returns false from its load before it registers anything
//   DispatchFirst    dispatches first thing in its load
//   FaultInLoad      writes through a null pointer inside its load
//   HangInLoad       waits for ever inside its load
//   HangInTask       queues a task that waits for ever
//   HandleAfterLoad  asks for its handle at the first message
//   FaultAtMessage2  writes through a null pointer in its listener at message 2
//   ThrowAtMessage2  throws a C++ exception out of its listener at message 2
//   ExitAtMessage2   ends the process through ExitProcess(7) in its listener at
//                    message 2
//   ExitZeroAtMessage2  the same, with exit code 0
//   CrtExitAtMessage2  ends the process through its C runtime's exit(6) at
//                    message 2
//   DieAtOnce        ends the process at message 2 past every hook, through
//                    ntdll's NtTerminateProcess(9), as Windows ends one at once
//   TerminateAtMessage2  ends the process through TerminateProcess(8) at message 2
//   WriteDocuments   writes a file in the Documents folder the shell names
//   Loud             writes 5,000 lines on its standard output and one of
//                    10,000 characters on its standard error, in its load
//   MenuTwice        registers one menu callback twice
//   MenuSlotZero     registers a menu callback that calls slot 0 of the menu's
//                    table, not its name's getter at slot 3
//   MenuInMenu       registers a menu callback that registers another inside
//                    its first menu event
//   CallFromThread   starts a thread that asks GetPluginInfo once the other
//                    probe's HoldInMenu lets it
//   HoldInMenu       its menu callback, at its first event, lets the other
//                    probe's thread ask and waits until it has
//   EngineStrings    creates an engine string on a handle that is not null,
//                    one with flags, and releases a null handle
//   StaleCollection  looks a setting up at message 2 in the collection it
//                    read from the game's slot at load
//   Preload          in its preload: asks for its handle, registers a menu
//                    and a scaleform callback, keeps a mark for its load
//   PreloadFalse     returns false from its preload
//   FaultInPreload   writes through a null pointer inside its preload
//   SayAtTheEnd      says so in its DllMain at DLL_PROCESS_DETACH and in a
//                    static object's destructor, at the game's normal end
//   HangAtTheEnd     never returns from its DllMain at DLL_PROCESS_DETACH, as
//                    one that waits there for a thread of its own does
//   BufferedLines    writes three lines first thing in its preload to a
//                    stream of its own, fully buffered and never flushed: the
//                    C runtime writes them out only as the game ends normally
//   ThrowInPreload   says three lines, then throws a C++ exception out of its
//                    preload (ThrowInLoad: out of its load); MsvcThrowInPreload
//                    and MsvcThrowInLoad raise what a Microsoft-built throw
//                    raises; CatchInLoad throws and catches it itself
//   Info             asks GetPluginInfo in its load and at message 0
//   Messages         dispatches to each kind of receiver at message 1
//   DataHandler      compares the data of messages 2 and 3 with the game's
//                    data handler in its slot
//   Pools            takes blocks of both trampoline pools, runs code there
//   PoolsExact       takes blocks of 3 and 5 bytes of each pool, then the
//                    rest of each but what the host's own hooks take after
//                    the loads (PoolsFull: all the rest)
//   PoolsAfterLoads  takes a branch block at message 2, after the host's
//                    own hooks took theirs
//   PoolOverflow     asks the branch pool for more than it holds
//   LocalPoolOverflow  asks the local pool for 2^40 bytes
//   Tasks            queues one-shot and permanent tasks, one adding more
//   PermanentTask    queues one permanent task alone
//   TaskFromThread   queues a task that starts a thread, which adds a task
//                    while the frame's tasks run
//   PermanentWaitsForThread  queues a permanent task that waits for a thread
//                    which adds a task: a deadlock under the host's task lock
//   PermanentAddsPermanent  with Tasks: the permanent task adds another
//   Scaleform        registers a scaleform callback in its load as well
//   Interfaces       asks for interfaces 0 and 5, and each record's version
//   Mismatch         listens for Tessaryn's name and dispatches at message 1
//   WalkSkip         listens for Tessaryn's name, then with a null sender, and
//                    dispatches at message 1
//   ListenToTessaryn listens for Tessaryn's name in its load
//   OwnName          listens for its own record name, asks GetPluginInfo of it
//                    at message 0, dispatches to all and to its own name at
//                    message 1
//   ListenInMessage  listens for "SFSE" inside message 0, and for its own name
//                    inside its own dispatch to all at message 1
//   WalkSkipLate     listens for Tessaryn's name in its load, and with a null
//                    sender at message 1, when another plugin has listened
//                    for Tessaryn after it
#include "plugins/TestPluginRecord.h"
#include "plugins/probe/ProbeState.h"

#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace probe
{
    const Host* g_host = nullptr;
    const Messaging* g_messaging = nullptr;
    std::uint32_t g_handle = 0;
    DWORD g_loadThread = 0;

    namespace
    {
        int g_preloadMark = 0;
        int g_attached = 0;
        bool g_sayAtTheEnd = false;
        bool g_hangAtTheEnd = false;

        // Its destructor runs as the game ends normally, after DllMain's
        // DLL_PROCESS_DETACH, as the C runtime's own detach runs it.
        struct SaysAtTheEnd
        {
            ~SaysAtTheEnd()
            {
                if (g_sayAtTheEnd)
                    Say("a static object's destructor runs");
            }
        } g_saysAtTheEnd;
    }
}

using namespace probe;

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
#if defined(TESSARYN_PROBE_REFUSED)
// Runtime 1.14.74 only: the scan refuses it as incompatible with the game.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01020030, PROBE_NAME, "Tessaryn tests", {0, 0}, {0x010E04A0}, {},
};
#else
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, PROBE_VERSION, PROBE_NAME, "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};
#endif

namespace
{
    // Three lines, then an exception out of the entry point: MinGW's own C++
    // throw, or the exception a throw of Microsoft's compiler raises.
    void SayThreeLinesAndThrow(const char* entry, bool microsoft)
    {
        Say("about to throw out of its %s: line 1 of 3", entry);
        Say("about to throw out of its %s: line 2 of 3", entry);
        Say("about to throw out of its %s: line 3 of 3", entry);
        if (microsoft)
            RaiseException(0xE06D7363, EXCEPTION_NONCONTINUABLE, 0, nullptr);
        throw std::runtime_error("thrown out of the probe");
    }

    // A plugin that talks a lot, as its own runtime writes.
    void BeLoud()
    {
        for (int i = 1; i <= 5000; ++i)
            std::printf("loud plugin line %d of 5000\n", i);
        std::fflush(stdout);
        std::string longLine(10000, 'x');
        std::fprintf(stderr, "loud plugin error line: %s|end\n", longLine.c_str());
        std::fflush(stderr);
    }
}

extern "C" __declspec(dllexport) bool SFSEPlugin_Preload(const Host* host)
{
    g_sayAtTheEnd = Asked("SayAtTheEnd");
    g_hangAtTheEnd = Asked("HangAtTheEnd");
    if (Asked("BufferedLines"))
    {
        // On the runtime's heap, which outlives the probe's image when the
        // host unloads it.
        char* buffer = static_cast<char*>(std::malloc(4096));
        FILE* own = _fdopen(_dup(_fileno(stdout)), "wb");
        if (own != nullptr && buffer != nullptr && setvbuf(own, buffer, _IOFBF, 4096) == 0)
        {
            std::fputs(PROBE_WHO ": line 1 of 3 in a buffered stream of its own\n", own);
            std::fputs(PROBE_WHO ": line 2 of 3 in a buffered stream of its own\n", own);
            std::fputs(PROBE_WHO ": line 3 of 3 in a buffered stream of its own\n", own);
        }
    }
    if (Asked("PreloadFalse"))
    {
        Say("returning false from its preload");
        return false;
    }
    if (Asked("FaultInPreload"))
    {
        Say("writing through a null pointer in its preload");
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    if (Asked("ThrowInPreload") || Asked("MsvcThrowInPreload"))
        SayThreeLinesAndThrow("preload", Asked("MsvcThrowInPreload"));
    if (!Asked("Preload"))
        return true;
    Say("preloading with handle %u", host->GetPluginHandle());
    RegisterMenusInPreload(host);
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
    if (Asked("HangInLoad"))
    {
        Say("waiting for ever in its load");
        for (;;)
            Sleep(50);
    }
    if (Asked("ThrowInLoad") || Asked("MsvcThrowInLoad"))
        SayThreeLinesAndThrow("load", Asked("MsvcThrowInLoad"));
    if (Asked("CatchInLoad"))
    {
        try
        {
            throw std::runtime_error("caught by the probe");
        }
        catch (const std::exception& caught)
        {
            Say("threw and caught in its load: %s", caught.what());
        }
    }
    if (Asked("FaultInLoad"))
    {
        Say("writing through a null pointer");
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    g_messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    KeepWhatTheLoadSees();
    if (Asked("EngineStrings"))
        MisuseEngineStrings();
    if (Asked("Preload"))
        Say("the load sees the preload's mark: %s; attached %d time(s)", YesNo(g_preloadMark == 1), g_attached);

    // Before it registers anything: the host's guard takes it out, and
    // nothing of it is left for a message to call.
    if (Asked("PoolOverflow"))
        OverflowThePool(true);
    if (Asked("LocalPoolOverflow"))
        OverflowThePool(false);
    if (Asked("Loud"))
        BeLoud();
    if (Asked("WriteDocuments"))
        WriteThroughDocuments();
    RegisterListenersInLoad();
    if (Asked("OwnName"))
        ListenForItsOwnName();
    if (Asked("Info"))
        AskInfo(kTessarynName);
    if (Asked("Interfaces"))
        AskForInterfacesZeroAndFive();
    RegisterMenusInLoad(host);
    if (Asked("Pools"))
        UseThePools();
    if (Asked("PoolsExact"))
        FillThePoolsExactly(true);
    if (Asked("PoolsFull"))
        FillThePoolsExactly(false);
    if (Asked("Tasks"))
        QueueTheTasks();
    if (Asked("PermanentTask"))
        QueueOnePermanentTask();
    if (Asked("HangInTask"))
        QueueTheHangingTask();
    if (Asked("TaskFromThread"))
        QueueATaskThatStartsAThread();
    if (Asked("CallFromThread"))
        StartTheAskingThread();
    if (Asked("PermanentWaitsForThread"))
        QueueAPermanentTaskThatWaitsForAThread();
    DispatchAtTheLoadsEnd();
    if (Asked("ReturnFalse"))
    {
        // Its listener's place, where a message to it now jumps.
        Say("returning false; its listener is at %p, +0x%llX of its image", FirstListener(),
            OffsetInProbe(FirstListener()));
        return false;
    }
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        ++g_attached;
    if (reason == DLL_PROCESS_DETACH && g_sayAtTheEnd)
        Say("DllMain: DLL_PROCESS_DETACH, the process ending: %s", YesNo(reserved != nullptr));
    if (reason == DLL_PROCESS_DETACH && g_hangAtTheEnd)
    {
        Say("DllMain: DLL_PROCESS_DETACH, waiting for ever");
        Sleep(INFINITE);
    }
    return TRUE;
}

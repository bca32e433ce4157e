#pragma once

// What the probe's files share: its keys, its voice in the report, the host's
// records it keeps from its load, and each interface's probe, a file each.

#include "plugins/ProbeKeys.h"
#include "plugins/TestPluginHost.h"

#include <windows.h>

#include <cstdint>
#include <string>

#if defined(TESSARYN_PROBE_TWO)
#  define PROBE_SECTION "ProbeTwo"
#  define PROBE_WHO "probe two"
#  define PROBE_NAME "Second probe"
#  define PROBE_WIDE_NAME L"probe-two"
#elif defined(TESSARYN_PROBE_TWIN)
// The first probe's record name under another version: two plugins of one name.
#  define PROBE_SECTION "ProbeTwin"
#  define PROBE_WHO "probe twin"
#  define PROBE_NAME "Registration probe"
#  define PROBE_WIDE_NAME L"probe-twin"
#  define PROBE_VERSION 0x01020040
#else
#  define PROBE_SECTION "Probe"
#  define PROBE_WHO "probe"
#  define PROBE_NAME "Registration probe"
#  define PROBE_WIDE_NAME L"probe"
#endif
#if !defined(PROBE_VERSION)
#  define PROBE_VERSION 0x01020030
#endif

// The linker's name for the start of the DLL's own image.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace probe
{
    using namespace sim::test_plugin;

    inline constexpr const char* kTessarynName = "Tessaryn - SFSE Plugin by Dovrenhal";

    // Kept from its load.
    extern const Host* g_host;
    extern const Messaging* g_messaging;
    extern std::uint32_t g_handle;
    extern DWORD g_loadThread;

    inline bool Asked(const char* key)
    {
        return ProbeAsked(key, PROBE_SECTION);
    }

    // Where ADDRESS lies in the probe's own image, from its base: what a
    // report of a crash there must say.
    inline unsigned long long OffsetInProbe(const void* address)
    {
        return reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(&__ImageBase);
    }

    // The listener every probe registers for "SFSE" (ProbeMessages.cpp).
    const void* FirstListener();

    inline void Say(const char* format, auto... args)
    {
        ProbeSay(PROBE_WHO, format, args...);
    }

    inline std::uintptr_t GameBase()
    {
        return reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
    }

    inline const char* YesNo(bool yes)
    {
        return yes ? "yes" : "no";
    }

    // Messaging (ProbeMessages.cpp): the listeners of its load, and what it
    // does at each message.
    void RegisterListenersInLoad();
    void DispatchAtTheLoadsEnd();

    // Writes a file through the shell's Documents folder (ProbeDocuments.cpp).
    void WriteThroughDocuments();

    // GetPluginInfo and QueryInterface (ProbeInfo.cpp).
    void AskInfo(const char* name);
    void AskInfoAtMessage0();
    // Its own record name, which another plugin may have too: a listener for
    // it, GetPluginInfo of it at message 0, dispatches to all and to it at
    // message 1 (ProbeMessages.cpp).
    void ListenForItsOwnName();
    void UseItsOwnNameAt(const Message* message);
    void AskForInterfacesZeroAndFive();

    // The game, through the probe (ProbeGame.cpp): its handle asked after
    // its load, a setting looked up in a collection the game replaced.
    void KeepWhatTheLoadSees();
    void MisuseEngineStrings();
    void AtMessage(const Message* message);

    // Menus and scaleform (ProbeMenus.cpp).
    void RegisterMenusInPreload(const Host* host);
    void RegisterMenusInLoad(const Host* host);

    // Trampolines (ProbePools.cpp).
    void UseThePools();
    void UseThePoolsAfterTheLoads();
    // `leaveTheHostsOwn`: leave what the host's own hooks take after the loads.
    void FillThePoolsExactly(bool leaveTheHostsOwn);
    // More than the pool holds: 65537 bytes of the branch pool, 2^40 of the local one.
    void OverflowThePool(bool branch);

    // A thread of its own (ProbeThread.cpp): started in its load, it asks
    // GetPluginInfo once the other probe's menu callback, which waits for it,
    // lets it.
    void StartTheAskingThread();
    void HoldWhileTheOtherThreadAsks();

    // Tasks (ProbeTasks.cpp).
    void QueueTheTasks();
    void QueueOnePermanentTask();
    void QueueTheHangingTask();
    // A task that starts a thread which adds a task while the frame runs.
    void QueueATaskThatStartsAThread();
    // A permanent task that waits for a thread which adds a task.
    void QueueAPermanentTaskThatWaitsForAThread();
}

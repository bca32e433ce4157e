// The probe's faults that the game and the host answer after its load: its
// handle asked outside the load, a setting looked up in a collection the
// game has since replaced.
#include "plugins/probe/ProbeState.h"

#include <cstdlib>
#include <stdexcept>

#include "game/GameContract.h"

#include <cstdint>

// The instruction of the probe's write through a null pointer (AtMessage).
extern "C" const char probe_null_write[];

namespace probe
{
    namespace
    {
        // Set from the request at load and cleared at the first message that reaches its check, so
        // the handle is asked for once.
        bool g_handleAfterLoad = false;
        bool g_staleCollection = false;
        void* g_collectionAtLoad = nullptr;
    }

    void KeepWhatTheLoadSees()
    {
        g_handleAfterLoad = Asked("HandleAfterLoad");
        g_staleCollection = Asked("StaleCollection");
        // Keeps the pointer found in the slot, not the slot's address. Reading the slot again
        // later would follow a replacement and lose the stale pointer that AtMessage needs.
        g_collectionAtLoad = *reinterpret_cast<void**>(GameBase() + sim::kSettingCollectionSlotOffset);
    }

    void MisuseEngineStrings()
    {
        using Create = void* (*)(void** handle, const char* text, std::int32_t flags);
        using Release = void (*)(void** handle);
        const auto create = reinterpret_cast<Create>(GameBase() + sim::kCreateEngineStringOffset);
        const auto release = reinterpret_cast<Release>(GameBase() + sim::kReleaseEngineStringOffset);
        // The address of a local serves as a handle value that is not null and that no engine call
        // produced.
        int mine = 0;
        void* notNull = &mine;
        Say("creating an engine string on a handle that is not null");
        create(&notNull, "fPaperDollFOV:Camera", 0);
        void* flagged = nullptr;
        Say("creating an engine string with flags 1");
        create(&flagged, "fChargenFOV:Camera", 1);
        void* never = nullptr;
        Say("releasing a null handle");
        release(&never);
        release(&notNull);
        release(&flagged);
    }

    // The checks run in order and are not exclusive: at message 2 the first requested fault that
    // ends the process or throws hides those below it. The later checks run only when control gets
    // past these.
    void AtMessage(const Message* message)
    {
        const std::uint32_t type = message->type;
        if (type == 2 && Asked("FaultAtMessage2"))
        {
            // The faulting instruction is labelled, so that the probe can say
            // where in its image the crash is.
            Say("writing through a null pointer at message 2");
            // Logged before the write, because nothing after it would run. The label sits on the
            // movl, not on the xorl that zeroes rax, so the offset names the instruction that
            // faults. The label is a global symbol, so this assembly may be emitted only once in
            // the image.
            Say("its faulting write is at +0x%llX of its image", OffsetInProbe(probe_null_write));
            __asm__ volatile("xorl %%eax, %%eax\n\t"
                             ".globl probe_null_write\n"
                             "probe_null_write:\n\t"
                             "movl $1, (%%rax)"
                             :
                             :
                             : "rax", "memory");
        }
        // Nothing here catches it, so it unwinds into whoever called the listener.
        if (type == 2 && Asked("ThrowAtMessage2"))
        {
            Say("throwing a C++ exception out of its listener at message 2");
            throw std::runtime_error("thrown out of a listener");
        }
        // Unlike the direct ExitProcess calls below, std::exit first runs the handlers registered
        // with the C runtime.
        if (type == 2 && Asked("CrtExitAtMessage2"))
        {
            Say("ending the process through its C runtime's exit(6) at message 2");
            std::exit(6);
        }
        if (type == 2 && Asked("ExitAtMessage2"))
        {
            Say("ending the process through ExitProcess(7) at message 2");
            ExitProcess(7);
        }
        // With code 0, the exit code alone looks like a normal end.
        if (type == 2 && Asked("ExitZeroAtMessage2"))
        {
            Say("ending the process through ExitProcess(0) at message 2");
            ExitProcess(0);
        }
        if (type == 2 && Asked("DieAtOnce"))
        {
            // Past every hook: as a process Windows ends at once.
            Say("ending the process through ntdll's NtTerminateProcess(9) at message 2");
            using Terminate = LONG(WINAPI*)(HANDLE, LONG);
            // ntdll is mapped in every Windows process, so looking up its handle is enough and
            // nothing is loaded. The step through void* avoids a compiler warning about casting
            // between unlike function types.
            const auto terminate = reinterpret_cast<Terminate>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtTerminateProcess")));
            terminate(GetCurrentProcess(), 9);
        }
        if (type == 2 && Asked("TerminateAtMessage2"))
        {
            Say("ending the process through TerminateProcess(8) at message 2");
            TerminateProcess(GetCurrentProcess(), 8);
        }
        // Null is ruled out first; otherwise null data and an empty slot would compare equal and
        // be reported as a match.
        if ((type == 2 || type == 3) && Asked("DataHandler"))
            Say("message %u's data is the game's data handler in its slot: %s", type,
                YesNo(message->data != nullptr
                      && message->data == *reinterpret_cast<void**>(GameBase() + sim::kDataHandlerSlotOffset)));
        if (g_handleAfterLoad)
        {
            // Cleared before the call, so a message arriving during it cannot ask again.
            g_handleAfterLoad = false;
            Say("asking for its handle after its load");
            (void)g_host->GetPluginHandle();
        }
        // Uses the pointer KeepWhatTheLoadSees stored, without reading the slot again. The closing
        // line is logged only if the lookup returns, so its absence from the report shows that the
        // call did not come back.
        if (g_staleCollection && type == 2)
        {
            using Lookup = void* (*)(void* collection, const char* name);
            const auto lookup = reinterpret_cast<Lookup>(GameBase() + sim::kLookupSettingOffset);
            Say("looking a setting up in the collection read at load");
            (void)lookup(g_collectionAtLoad, "fPaperDollFOV:Camera");
            Say("the game answered");
        }
    }
}

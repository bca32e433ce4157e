// The probe's messaging: listeners registered in each way a plugin may get
// wrong, and dispatches to each kind of receiver.
#include "plugins/probe/ProbeState.h"

namespace probe
{
    namespace
    {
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
            Say("the every-plugin listener registered after a skip got message %u from %s", message->type,
                message->sender);
        }

        void OnRegisteredInsideMessage0(Message* message)
        {
            Say("the listener registered inside message 0 got message %u from %s", message->type, message->sender);
        }

        void OnRegisteredInsideItsDispatch(Message* message)
        {
            Say("the listener registered inside its own dispatch got message %u from %s", message->type,
                message->sender);
        }

        void Register(std::uint32_t handle, const char* sender, Listener listener, const char* what);

        // Registers another listener for its own name while its own dispatch
        // walks that list.
        void OnOwnAddingAnother(Message* message)
        {
            Say("own listener C got message %u from %s", message->type, message->sender);
            if (message->type == 87)
                Register(0, PROBE_NAME, OnRegisteredInsideItsDispatch,
                         "the host's handle, its own name, inside its "
                         "dispatch");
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
            // Inside the host's listener table, which has room past the
            // plugins, but no plugin's handle: false, and no log line.
            Dispatched(5, 84, nullptr, "from handle 5, in the table's room");
            // The table's first registration, at a count of 4, made it nine
            // lists long: handle 8 is its last, handle 9 the first past it.
            Dispatched(8, 85, nullptr, "from handle 8, the table's last");
            Dispatched(9, 86, nullptr, "from handle 9, just past the table");
        }

        void Register(std::uint32_t handle, const char* sender, Listener listener, const char* what)
        {
            const bool result = g_messaging->RegisterListener(handle, sender, listener);
            Say("RegisterListener %s: %s", what, result ? "true" : "false");
        }

        void OnFirstListener(Message* message)
        {
            Say("the first listener got message %u from %s, %u bytes of data%s", message->type, message->sender,
                message->length, message->data ? " at a pointer" : ", none");
            if (message->type == 0 && Asked("Info"))
                AskInfoAtMessage0();
            if (message->type == 2 && Asked("PoolsAfterLoads"))
                UseThePoolsAfterTheLoads();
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
            if (message->type == 1 && Asked("WalkSkipLate"))
                Register(g_handle, nullptr, OnEveryPluginAfterASkip,
                         "null sender at message 1, after listening to Tessaryn before another plugin");
            if (Asked("OwnName"))
                UseItsOwnNameAt(message);
            // The host walks the list it is sending to: a listener added to it
            // now gets this same message, after the ones before it. Handle 0:
            // the probe's own listens there already.
            if (message->type == 0 && Asked("ListenInMessage"))
                Register(0, "SFSE", OnRegisteredInsideMessage0, "the host's handle, \"SFSE\", inside message 0");
            if (message->type == 1 && Asked("ListenInMessage"))
                Dispatched(g_handle, 87, nullptr, "to all");
            AtMessage(message);
        }

        void OnSecondListener(Message* message)
        {
            Say("the second listener got message %u from %s", message->type, message->sender);
        }

        void OnEveryPlugin(Message* message)
        {
            Say("the every-plugin listener got message %u from %s", message->type, message->sender);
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
    }

    const void* FirstListener()
    {
        // The image's edges, as a listener only a plugin the host unloaded
        // can have: a jump there is placed in it, or past it.
        const auto base = reinterpret_cast<const unsigned char*>(&__ImageBase);
        const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + __ImageBase.e_lfanew);
        if (Asked("ListenerAtImageStart"))
            return base;
        if (Asked("ListenerAtImageEnd"))
            return base + headers->OptionalHeader.SizeOfImage;
        return reinterpret_cast<const void*>(&OnFirstListener);
    }

    void RegisterListenersInLoad()
    {
        if (Asked("Rules"))
            TryTheRules();
        else
            Register(g_handle, "SFSE", reinterpret_cast<Listener>(const_cast<void*>(FirstListener())),
                     "own handle, \"SFSE\"");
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
        if (Asked("ListenInMessage"))
            Register(g_handle, PROBE_NAME, OnOwnAddingAnother, "own handle, its own name");
        if (Asked("ListenToTessaryn") || Asked("WalkSkipLate"))
            Register(g_handle, kTessarynName, OnTessarynsName, "own handle, Tessaryn's name");
        if (Asked("Mismatch"))
        {
            Register(g_handle, PROBE_NAME, OnOwnFirst, "own handle, its own name");
            Register(g_handle, kTessarynName, OnTessarynsName, "own handle, Tessaryn's name");
            // Nor one taken out of the list after its load failed.
            Register(g_handle, "Registration probe", OnOwnFirst, "the name of a plugin taken out");
        }
    }

    void ListenForItsOwnName()
    {
        Register(g_handle, PROBE_NAME, OnOwnFirst, "own handle, its own name");
    }

    void UseItsOwnNameAt(const Message* message)
    {
        if (message->type == 0)
        {
            const PluginInfo* info = g_host->GetPluginInfo(PROBE_NAME);
            Say("GetPluginInfo of its own name: %s, plugin version 0x%08X", info ? "found" : "null",
                info ? info->version : 0);
        }
        if (message->type == 1)
        {
            Dispatched(g_handle, 85, nullptr, "to all");
            Dispatched(g_handle, 86, PROBE_NAME, "to its own name");
        }
    }

    void DispatchAtTheLoadsEnd()
    {
        if (Asked("Rules"))
            Say("Dispatch to every plugin: %s",
                g_messaging->Dispatch(g_handle, 77, nullptr, 0, nullptr) ? "true" : "false");
    }
}

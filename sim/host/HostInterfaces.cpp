// The records the host hands a plugin: the host record of SFSEPlugin_Load,
// and the interfaces QueryInterface answers with.

#include "game/GameContract.h"
#include "host/Host.h"
#include "report/Report.h"

namespace sim
{
    namespace
    {
        // The trampoline and task interfaces: Tessaryn has no use for them, so
        // its call is a failed expectation; another plugin's is answered with
        // nothing, and said so.
        __attribute__((noinline)) void* Unexpected(void*, void*, void*)
        {
            if (Host::Instance().IsInPlugin(kPluginFile, __builtin_return_address(0)))
                ExpectationFailed("Tessaryn.dll called the trampoline or task interface, which it has no use for");
            else
                Report("host: a plugin called the trampoline or task interface, which the simulator does not "
                       "provide: it gets null");
            return nullptr;
        }

        // Tessaryn sends no message of its own; other plugins may. Called by
        // the plugin itself, so that the caller's address is the plugin's.
        __attribute__((noinline)) bool DispatchFromPlugin(std::uint32_t handle, std::uint32_t type, void* data,
                                                          std::uint32_t length, const char* receiver)
        {
            if (Host::Instance().IsInPlugin(kPluginFile, __builtin_return_address(0)))
                ExpectationFailed("Tessaryn.dll dispatched a message of its own");
            return Host::Instance().Dispatch(handle, type, data, length, receiver);
        }

        bool RegisterListenerFromPlugin(std::uint32_t handle, const char* sender, MessageCallback callback)
        {
            return Host::Instance().RegisterListener(handle, sender, callback);
        }

        void RegisterMenuCallbackFromPlugin(MenuCallback callback)
        {
            Host::Instance().RegisterMenuCallback(callback);
        }

        void RegisterForScaleform(void*)
        {
            Report("host: RegisterForScaleform()");
        }

        void* QueryInterfaceFromPlugin(std::uint32_t id)
        {
            return Host::Instance().QueryInterface(id);
        }

        std::uint32_t GetPluginHandleFromPlugin()
        {
            return Host::Instance().CurrentHandle();
        }

        const void* GetPluginInfo(const char* name)
        {
            Report("host: GetPluginInfo(\"%s\") -> null", name ? name : "(null)");
            return nullptr;
        }

        MessagingRecord g_messaging{1, RegisterListenerFromPlugin, DispatchFromPlugin};
        MenuRecord g_menus{2, RegisterMenuCallbackFromPlugin, RegisterForScaleform};
        OtherRecord g_trampoline{1, Unexpected, Unexpected};
        OtherRecord g_tasks{1, Unexpected, Unexpected};

        HostRecord g_hostRecord{
            kHostVersion,  kHostRuntime, kHostInterfaceVersion, QueryInterfaceFromPlugin, GetPluginHandleFromPlugin,
            GetPluginInfo,
        };
    }

    const HostRecord* Host::Record()
    {
        return &g_hostRecord;
    }

    std::uint32_t Host::CurrentHandle()
    {
        if (current_ == kNoPluginLoading)
        {
            // The real host asserts here, and the assertion ends the game.
            Report("host: ASSERTION FAILED: GetPluginHandle() called outside a plugin's SFSEPlugin_Load");
            EndGame("the host's assertion ends the game", kHostAssertionStatus);
        }
        if (echo_)
            Report("host: GetPluginHandle() -> %u", current_);
        return current_;
    }

    void* Host::QueryInterface(std::uint32_t id)
    {
        void* record = nullptr;
        switch (id)
        {
        case kMessagingInterface: record = &g_messaging; break;
        case kTrampolineInterface: record = &g_trampoline; break;
        case kMenuInterface: record = &g_menus; break;
        case kTaskInterface: record = &g_tasks; break;
        default: break;
        }
        if (withheld_.count(id) != 0)
            record = nullptr;
        if (echo_ || record == nullptr)
            Report("host: QueryInterface(%u) -> %s", id, record ? "record" : "null");
        if (record == nullptr && id > kTaskInterface)
            Report("host: unknown QueryInterface %u", id);
        return record;
    }
}

// Messaging: listeners registered by the host's rules, messages from the
// host and dispatches between plugins.

#include "host/Host.h"
#include "host/HostText.h"
#include "report/Report.h"

namespace sim
{
    namespace
    {
        // What messages 2 and 3 point at.
        struct DataHandler
        {
            std::uint64_t tag = 0x44415441;
        } g_dataHandler;
    }

    bool Host::KnownSender(const char* sender) const
    {
        if (SameText(sender, kHostSender))
            return true;
        for (const Plugin& plugin : plugins_)
        {
            if (plugin.handle != 0 && SameText(sender, RecordText(plugin.record, RecordField::kName).c_str()))
                return true;
        }
        return false;
    }

    bool Host::RegisterListener(std::uint32_t handle, const char* sender, MessageCallback callback)
    {
        const std::string shown = sender ? "\"" + std::string(sender) + "\"" : std::string("null");
        const char* refusal = callback == nullptr                         ? "no callback"
                              : handle > AcceptedCount()                  ? "handle above the accepted plugins"
                              : sender != nullptr && !KnownSender(sender) ? "unknown sender"
                                                                          : nullptr;
        if (refusal != nullptr)
        {
            Report("host: RegisterListener(handle %u, sender %s) -> false: %s", handle, shown.c_str(), refusal);
            return false;
        }
        for (const Listener& listener : listeners_)
        {
            const bool sameSender = sender == nullptr
                                        ? listener.everyPlugin
                                        : !listener.everyPlugin && SameText(listener.sender.c_str(), sender);
            if (listener.handle == handle && sameSender)
            {
                Report("host: RegisterListener(handle %u, sender %s) -> true: already registered, %s", handle,
                       shown.c_str(), listener.callback == callback ? "same callback" : "the first callback stays");
                return true;
            }
        }
        listeners_.push_back({handle, sender == nullptr, sender ? sender : "", callback});
        if (echo_)
            Report("host: RegisterListener(handle %u, sender %s) -> true%s", handle, shown.c_str(),
                   sender == nullptr ? ": every plugin's messages" : "");
        return true;
    }

    void Host::Deliver(const char* sender, Message& message, const char* receiver)
    {
        const bool fromHost = SameText(sender, kHostSender);
        // A copy: a listener may register more while it is called.
        const std::vector<Listener> listeners = listeners_;
        std::string reached;
        for (const Listener& listener : listeners)
        {
            const bool fromItsSender = listener.everyPlugin ? !fromHost : SameText(listener.sender.c_str(), sender);
            if (!fromItsSender)
                continue;
            if (receiver != nullptr)
            {
                const Plugin* owner = ByHandle(listener.handle);
                if (owner == nullptr || !SameText(RecordText(owner->record, RecordField::kName).c_str(), receiver))
                    continue;
            }
            reached += (reached.empty() ? "" : ", ") + PluginAt(reinterpret_cast<const void*>(listener.callback));
            listener.callback(&message);
        }
        Report("host: message type %u went to %s", message.type,
               reached.empty() ? "no listener" : ("the listeners of " + reached).c_str());
    }

    bool Host::Dispatch(std::uint32_t handle, std::uint32_t type, void* data, std::uint32_t length,
                        const char* receiver)
    {
        const Plugin* from = ByHandle(handle);
        Report("host: Dispatch(handle %u, type %u, length %u, receiver %s) -> %s", handle, type, length,
               receiver ? receiver : "all", from ? "true" : "false");
        if (from == nullptr)
            return false;
        const std::string sender = RecordText(from->record, RecordField::kName);
        Message message{sender.c_str(), type, length, data};
        Deliver(sender.c_str(), message, receiver);
        return true;
    }

    void Host::SendMessage(std::uint32_t type)
    {
        Message message{kHostSender, type, 0, nullptr};
        if (type == kPostDataLoad || type == kPostPostDataLoad)
        {
            message.data = &g_dataHandler;
            message.dataLength = sizeof(void*);
        }
        Deliver(kHostSender, message, nullptr);
    }
}

// Messaging: listeners registered by the host's rules, into a list per
// sender; messages from the host and dispatches between plugins, with the
// host's own log lines and its faults (lookups by position in a list that
// shortens, a walk that loses count).

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "host/Host.h"
#include "host/HostLog.h"
#include "host/HostText.h"
#include "report/Report.h"

namespace sim
{
    void Host::Receive(PluginUse& use, const std::string& sender, std::uint32_t type)
    {
        for (PluginUse::Received& received : use.received)
        {
            if (received.sender == sender && received.type == type)
            {
                ++received.count;
                return;
            }
        }
        use.received.push_back({sender, type, 1});
    }

    bool Host::RegisterListener(std::uint32_t handle, const char* sender, MessageCallback callback, const void* caller)
    {
        const std::uint32_t limit = ListenerLimit();
        // Written before the registration is judged: refused ones are logged too.
        HostLog::Line("registering plugin listener for " + std::string(sender ? sender : "(null)") + " at "
                      + std::to_string(handle) + " of " + std::to_string(limit));
        const std::string shown = sender ? "\"" + std::string(sender) + "\"" : std::string("null");
        std::uint32_t from = 0;
        const std::string plugins = std::to_string(List().size()) + " plugin(s)";
        const std::string refusal =
            callback == nullptr ? "no callback"
            : handle >= limit   ? "handle " + std::to_string(handle) + " past the host's list of " + plugins
                                    + (current_ != kNoPluginLoading ? " and the one loading" : "")
            : sender != nullptr && !HandleOf(sender, from) ? "unknown sender: no plugin in the host's list has that "
                                                             "record name"
                                                           : std::string();
        if (!refusal.empty())
        {
            Report("host: RegisterListener(handle %u, sender %s) -> false: %s", handle, shown.c_str(), refusal.c_str());
            Refused(caller, "RegisterListener(handle " + std::to_string(handle) + ", sender " + shown + ")",
                    "false: " + refusal);
            return false;
        }
        anyListener_ = true;
        const std::string owner = CallbackRegistrant(caller, reinterpret_cast<const void*>(callback));
        std::vector<PluginUse::Listening>& registered = UseOfPlugin(owner).listeners;
        // Room for handles no plugin has yet, or has no longer.
        if (listeners_.size() < limit)
            listeners_.resize(limit + 5);
        if (sender == nullptr)
        {
            // Every list the table holds, its room included, but the host's
            // and, by the walk's count, the registering plugin's own; a list
            // where the handle listens already is skipped without counting
            // it, so after such a skip the walk takes the wrong list for the
            // plugin's own.
            std::uint32_t index = kFirstPluginHandle;
            std::string into;
            for (std::uint32_t list = kFirstPluginHandle; list < listeners_.size(); ++list)
            {
                if (index == handle)
                {
                    ++index;
                    continue;
                }
                bool listening = false;
                for (const Listener& listener : listeners_[list])
                    listening = listening || listener.handle == handle;
                if (listening)
                    continue;
                ++index;
                listeners_[list].push_back({handle, callback, owner});
                into += (into.empty() ? "" : ", ") + std::to_string(list);
            }
            registered.push_back({std::string(), true, handle});
            if (echo_)
                Report("host: RegisterListener(handle %u, sender null) -> true: into the lists of %s", handle,
                       into.empty() ? "no plugin" : ("handles " + into).c_str());
            return true;
        }
        for (const Listener& listener : listeners_[from])
        {
            if (listener.handle == handle)
            {
                Report("host: RegisterListener(handle %u, sender %s) -> true: already registered, %s", handle,
                       shown.c_str(), listener.callback == callback ? "same callback" : "the first callback stays");
                return true;
            }
        }
        listeners_[from].push_back({handle, callback, owner});
        registered.push_back({sender, false, handle});
        if (echo_)
            Report("host: RegisterListener(handle %u, sender %s) -> true", handle, shown.c_str());
        return true;
    }

    bool Host::Dispatch(std::uint32_t handle, std::uint32_t type, void* data, std::uint32_t length,
                        const char* receiver, const void* caller)
    {
        const std::string to = receiver ? "\"" + std::string(receiver) + "\"" : std::string("all");
        // Whose call it is, before any listener runs.
        const std::string owner = caller != nullptr ? Owner(caller) : std::string();
        std::string reached, reachedPlugins;
        const auto answer = [&](bool result, const char* why, bool refused = false) {
            if (caller == nullptr)
            {
                Report("host: message type %u went to %s", type,
                       reached.empty() ? "no listener" : ("the listeners of " + reachedPlugins).c_str());
                return result;
            }
            Report("host: Dispatch(handle %u, type %u, length %u, receiver %s) -> %s%s%s", handle, type, length,
                   receiver ? receiver : "all", result ? "true" : "false", why ? ": " : "", why ? why : "");
            if (refused)
                Refused(caller,
                        "Dispatch(handle " + std::to_string(handle) + ", type " + std::to_string(type) + ", receiver "
                            + (receiver ? "\"" + std::string(receiver) + "\"" : std::string("all")) + ")",
                        std::string("false: ") + why);
            uses_[owner].dispatches.push_back("type " + std::to_string(type) + " to " + to + ": "
                                              + (result ? "true" : "false") + ", reached "
                                              + (reached.empty() ? std::string("nobody") : reached));
            return result;
        };
        HostLog::Line("dispatch message (" + std::to_string(type) + ") to plugin listeners");
        if (!anyListener_)
        {
            HostLog::Line("no listeners registered");
            return answer(false, "no listeners registered", true);
        }
        if (handle >= listeners_.size())
        {
            HostLog::Line("sender is not in the list");
            return answer(false, "the sender's handle is past the host's listener table", true);
        }
        std::uint32_t target = 0;
        if (receiver != nullptr && !HandleOf(receiver, target))
            return answer(false, "unknown receiver", true);
        // Inside the table's room but past the plugins: false, and no log line.
        if (handle > List().size())
            return answer(false, "the sender's handle names no plugin in the host's list", true);
        const std::string sender = NameAt(handle);
        // By position in the list: after a plugin was taken out, a message
        // goes out under another plugin's name.
        const Plugin* from = caller != nullptr ? Find(owner) : nullptr;
        const std::string ownName = from != nullptr ? RecordText(from->record, RecordField::kName) : std::string();
        Message message{sender.c_str(), type, length, data};
        // The host walks the sender's list itself, by position: a listener
        // registered into it while the walk goes on (from inside a listener,
        // the host's own messages included) gets this same message, after the
        // ones before it. Each is taken out by value before it is called, as
        // the list may grow under it.
        const auto listenerAt = [&](std::size_t i, Listener& listener) {
            if (i >= listeners_[handle].size())
                return false;
            listener = listeners_[handle][i];
            return true;
        };
        const auto deliver = [&](const Listener& listener) {
            const std::string plugin = PluginAt(reinterpret_cast<const void*>(listener.callback));
            reached += (reached.empty() ? "" : ", ") + plugin + " at handle " + std::to_string(listener.handle);
            reachedPlugins += (reachedPlugins.empty() ? "" : ", ") + plugin;
            PluginUse& use = UseOfPlugin(listener.owner);
            if (from != nullptr && sender != ownName)
                use.senderNames.push_back("message " + std::to_string(type) + " from " + from->file + " (\"" + ownName
                                          + "\") came named \"" + sender + "\", the name at handle "
                                          + std::to_string(handle) + " of the host's list");
            Receive(use, sender, type);
            CallingScope scope(*this,
                               "a listener for message " + std::to_string(type) + " in "
                                   + CallbackOwner(reinterpret_cast<const void*>(listener.callback)),
                               listener.owner);
            listener.callback(&message);
        };
        Listener listener{};
        if (receiver != nullptr)
        {
            for (std::size_t i = 0; listenerAt(i, listener); ++i)
            {
                if (listener.handle == target)
                {
                    deliver(listener);
                    return answer(true, nullptr);
                }
            }
            HostLog::Line("dispatched message.");
            return answer(false, "the receiver does not listen to this sender");
        }
        for (std::size_t i = 0; listenerAt(i, listener); ++i)
        {
            HostLog::Line("sending message type " + std::to_string(type) + " to plugin "
                          + std::to_string(listener.handle));
            deliver(listener);
        }
        HostLog::Line("dispatched message.");
        return answer(!reached.empty(), reached.empty() ? "nobody reached" : nullptr);
    }

    void Host::SendMessage(std::uint32_t type)
    {
        void* data = nullptr;
        std::uint32_t length = 0;
        if (type == kPostDataLoad || type == kPostPostDataLoad)
        {
            // The game's data handler, as the game keeps it in its slot.
            data = *reinterpret_cast<void**>(GameImage::Base() + kDataHandlerSlotOffset);
            length = sizeof(void*);
        }
        Dispatch(kHostHandle, type, data, length, nullptr, nullptr);
    }
}

// The records the host hands a plugin: the host record of SFSEPlugin_Preload
// and SFSEPlugin_Load, and the interfaces QueryInterface answers with. Each
// entry a plugin calls passes on the address it was called from, so that
// the host can record whose call it was.

#include "host/Host.h"
#include "host/HostLog.h"
#include "host/HostText.h"
#include "report/Report.h"

#include <cstdio>

namespace sim
{
    namespace
    {
        // Level 0 of __builtin_return_address is the return address of the very function it stands
        // in, here a spot in the plugin's code. Merged into another function, it would yield that
        // function's caller instead, so noinline must stay on each entry that passes the address
        // on.
        __attribute__((noinline)) bool DispatchFromPlugin(std::uint32_t handle, std::uint32_t type, void* data,
                                                          std::uint32_t length, const char* receiver)
        {
            return Host::Instance().Dispatch(handle, type, data, length, receiver, __builtin_return_address(0));
        }

        __attribute__((noinline)) bool RegisterListenerFromPlugin(std::uint32_t handle, const char* sender,
                                                                  MessageCallback callback)
        {
            return Host::Instance().RegisterListener(handle, sender, callback, __builtin_return_address(0));
        }

        __attribute__((noinline)) void RegisterMenuCallbackFromPlugin(MenuCallback callback)
        {
            Host::Instance().RegisterMenuCallback(callback, __builtin_return_address(0));
        }

        __attribute__((noinline)) void RegisterScaleformFromPlugin(ScaleformCallback callback)
        {
            Host::Instance().RegisterScaleformCallback(callback, __builtin_return_address(0));
        }

        __attribute__((noinline)) void* AllocateFromBranchPool(std::uint32_t handle, std::size_t size)
        {
            // The flag picks the pool: true here for the branch pool, false in the entry below for
            // the local one.
            return Host::Instance().AllocateFromPool(true, handle, size, __builtin_return_address(0));
        }

        __attribute__((noinline)) void* AllocateFromLocalPool(std::uint32_t handle, std::size_t size)
        {
            return Host::Instance().AllocateFromPool(false, handle, size, __builtin_return_address(0));
        }

        __attribute__((noinline)) void AddTaskFromPlugin(TaskDelegate* task)
        {
            Host::Instance().AddTask(task, false, __builtin_return_address(0));
        }

        __attribute__((noinline)) void AddPermanentTaskFromPlugin(TaskDelegate* task)
        {
            Host::Instance().AddTask(task, true, __builtin_return_address(0));
        }

        __attribute__((noinline)) void* QueryInterfaceFromPlugin(std::uint32_t id)
        {
            return Host::Instance().QueryInterface(id, __builtin_return_address(0));
        }

        // Passes no caller: the answer comes from current_, which CallEntry sets around each
        // entry, and not from where the call was made.
        std::uint32_t GetPluginHandleFromPlugin()
        {
            return Host::Instance().CurrentHandle();
        }

        __attribute__((noinline)) const void* GetPluginInfoFromPlugin(const char* name)
        {
            return Host::Instance().GetPluginInfo(name, __builtin_return_address(0));
        }

        // The braces fill each record by position, so the order must follow the record's
        // declaration. The two pool entries share one signature, as do the two task entries:
        // swapped, they would still compile and answer for each other.
        MessagingRecord g_messaging{1, RegisterListenerFromPlugin, DispatchFromPlugin};
        MenuRecord g_menus{2, RegisterMenuCallbackFromPlugin, RegisterScaleformFromPlugin};
        TrampolineRecord g_trampoline{1, AllocateFromBranchPool, AllocateFromLocalPool};
        TaskRecord g_tasks{1, AddTaskFromPlugin, AddPermanentTaskFromPlugin};

        HostRecord g_hostRecord{
            kHostVersion,
            kHostRuntime,
            kHostInterfaceVersion,
            QueryInterfaceFromPlugin,
            GetPluginHandleFromPlugin,
            GetPluginInfoFromPlugin,
        };

        // What GetPluginInfo answers: one per plugin, made when first asked, kept.
        std::map<std::string, PluginInfo> g_infos;
        // Holds the characters that the name pointers in g_infos point at, under the same file
        // key. A map never moves its elements, so adding another plugin leaves the strings and
        // records already handed out where they are.
        std::map<std::string, std::string> g_infoNames;
    }

    // Preload and load of every plugin get this one static record, so a pointer kept from preload
    // still points at the same record during load.
    const HostRecord* Host::Record()
    {
        return &g_hostRecord;
    }

    // Answers during preload as well as load, since CallEntry sets current_ for both and resets it
    // to kNoPluginLoading when the entry is over.
    std::uint32_t Host::CurrentHandle()
    {
        // The real host asserts here, and the assertion ends the game.
        if (current_ == kNoPluginLoading)
            HostAssertion("GetPluginHandle() called outside a plugin's SFSEPlugin_Load",
                          "PluginManager.cpp: GetPluginHandle outside a load");
        if (echo_)
            Report("host: GetPluginHandle() -> %u", current_);
        return current_;
    }

    // Null reaches the plugin in two cases: an id the switch does not know, and an id the scenario
    // withholds. Both are passed to Refused with the caller's address, each with its own reason.
    void* Host::QueryInterface(std::uint32_t id, const void* caller)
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
        // Tested before the withheld check, so that only an id the host does not know puts this
        // line in its log. Id 10, for one, reads "unknown QueryInterface 0000000A"; a withheld
        // messaging interface leaves no such line.
        if (record == nullptr)
        {
            char line[48];
            std::snprintf(line, sizeof line, "unknown QueryInterface %08X", id);
            HostLog::Line(line);
        }
        if (withheld_.count(id) != 0)
            record = nullptr;
        if (record == nullptr)
            Refused(caller, "QueryInterface(" + std::to_string(id) + ")",
                    withheld_.count(id) != 0 ? "null: withheld by the scenario"
                                             : "null: the host has no such interface");
        // A null answer is reported even with echo_ off; a record that was found is reported only
        // with it on.
        if (echo_ || record == nullptr)
            Report("host: QueryInterface(%u) -> %s", id, record ? "record" : "null");
        return record;
    }

    // Searches the host's list by record name, not by file name. StartGame sets loadsDone_ after
    // the last load, so a call from inside a preload or load gets null even for a plugin that is
    // already loaded.
    const void* Host::GetPluginInfo(const char* name, const void* caller)
    {
        const Plugin* found = nullptr;
        if (loadsDone_ && name != nullptr)
        {
            // Two plugins of one record name: the first in the list, for every caller.
            for (const Plugin* plugin : List())
            {
                if (SameText(name, RecordText(plugin->record, RecordField::kName).c_str()))
                {
                    found = plugin;
                    break;
                }
            }
        }
        if (found == nullptr)
        {
            Refused(caller, "GetPluginInfo(" + (name ? "\"" + std::string(name) + "\"" : std::string("null")) + ")",
                    !loadsDone_ ? "null: the host answers only after the loads"
                                : "null: no plugin in the host's list has that record name");
            Report("host: GetPluginInfo(\"%s\") -> null", name ? name : "(null)");
            return nullptr;
        }
        // The name is stored before its c_str() goes into the record below. The assignment may
        // replace the string's characters, so a pointer taken earlier could be left pointing at
        // the old ones.
        std::string& kept = g_infoNames[found->file];
        kept = RecordText(found->record, RecordField::kName);
        // The file name is the key, so a second query for the same plugin fills and returns the
        // same record at the same address.
        PluginInfo& info = g_infos[found->file];
        info = {1, kept.c_str(), RecordWord(found->record, RecordField::kPluginVersion)};
        Report("host: GetPluginInfo(\"%s\") -> %s's", name, found->file.c_str());
        return &info;
    }
}

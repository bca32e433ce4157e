// Three small plugins that talk to each other, for the host's lookups by
// position once a plugin before them was taken out of its list: built as
// "Else" (TESSARYN_TALKER_ELSE: listens for "SFSE", for "Talker A" and for
// everyone), "Talker A" (TESSARYN_TALKER_A: dispatches to everyone and to
// "Talker A" in its load) and "Talker B" (does nothing). Each says what it
// gets and what its calls return, as `NAME: ...` lines in the report.
#include "plugins/ProbeKeys.h"
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <windows.h>

#if defined(TESSARYN_TALKER_ELSE)
#  define TALKER_NAME "Else"
#elif defined(TESSARYN_TALKER_A)
#  define TALKER_NAME "Talker A"
#else
#  define TALKER_NAME "Talker B"
#endif

using namespace sim::test_plugin;

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, TALKER_NAME, "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

namespace
{
    void Say(const char* heard, Message* message)
    {
        ProbeSay(TALKER_NAME, "the %s listener got message %u from %s", heard, message->type,
                 message->sender ? message->sender : "(null)");
    }
}

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const Host* host)
{
    const auto* messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    const std::uint32_t handle = host->GetPluginHandle();
    ProbeSay(TALKER_NAME, "loading with handle %u", handle);
#if defined(TESSARYN_TALKER_ELSE)
    ProbeSay(TALKER_NAME, "RegisterListener \"SFSE\": %s",
             messaging->RegisterListener(handle, "SFSE", [](Message* m) { Say("SFSE", m); }) ? "true" : "false");
    ProbeSay(TALKER_NAME, "RegisterListener \"Talker A\": %s",
             messaging->RegisterListener(handle, "Talker A", [](Message* m) { Say("Talker A", m); }) ? "true"
                                                                                                     : "false");
    ProbeSay(TALKER_NAME, "RegisterListener everyone: %s",
             messaging->RegisterListener(handle, nullptr, [](Message* m) { Say("everyone", m); }) ? "true" : "false");
#elif defined(TESSARYN_TALKER_A)
    ProbeSay(TALKER_NAME, "Dispatch 92 to everyone: %s",
             messaging->Dispatch(handle, 92, nullptr, 0, nullptr) ? "true" : "false");
    ProbeSay(TALKER_NAME, "Dispatch 93 to \"Talker A\": %s",
             messaging->Dispatch(handle, 93, nullptr, 0, "Talker A") ? "true" : "false");
#else
    (void)messaging;
#endif
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

/*
 * Drives the plugin through its entry points as a host would: the load, the messages and menu
 * events that follow, and the library entry point. FakeHost hands the plugin its interface
 * records, keeps the callbacks it registers, and logs each request in the same list as the
 * operating-system calls, so one list shows the order of both. PluginLoad sets up the fakes
 * without loading; HostMessages loads first and clears the logs, so its tests see only what a
 * message or menu event causes. The game base, plugin handle and site list are globals shared by
 * all of these tests.
 */
#include "aspect/AspectConstantSites.h"
#include "camera/SaveLoadEventSink.h"
#include "game/GameBase.h"
#include "doubles/StandInControl.h"
#include "identity/FatalError.h"
#include "plugin/PluginEntry.h"
#include "doubles/FakeGame.h"
#include "doubles/FakeMenu.h"
#include "doubles/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

// Declared here by hand; the C linkage has to match the definition or the test will not link.
extern "C" Tessaryn::os::BOOL DllMain(void* instance, Tessaryn::os::DWORD reason, void* reserved);

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::FakeGame;
    using Tessaryn::testing::GameFolder;
    using ::testing::ElementsAre;
    using ::testing::HasSubstr;

    constexpr std::uint32_t kHandle = 0xC0FFEE17;

    // The host's side of a load: its records, and what the plugin asked of it,
    // in the stand-ins' call log so its order against the OS calls shows.
    struct FakeHost
    {
        // The lambdas below capture nothing, so that they can serve as plain function pointers,
        // and reach the host through this pointer. It holds one host, so two must not be alive at
        // once.
        static inline FakeHost* current = nullptr;

        HostInterface host{};
        HostMessagingInterface messaging{};
        HostMenuInterface menus{};
        bool messagingMissing = false;
        bool menusMissing = false;
        HostListener listener = nullptr;
        MenuCallback menuCallback = nullptr;
        std::string sender;
        std::uint32_t listenerHandle = 0;
        // The size of the site list at the latest interface lookup, which shows whether the site
        // check had run by then.
        std::size_t sitesWhenRegistering = 0;

        FakeHost()
        {
            current = this;
            host.GetHostPluginHandle = [] {
                standin::RecordCall("host:GetHostPluginHandle", {});
                return kHandle;
            };
            host.LookupHostInterface = [](std::uint32_t id) -> void* {
                standin::RecordCall("host:LookupHostInterface", {id});
                current->sitesWhenRegistering = g_aspectConstantSites.size();
                // Id 1 stands for the messaging record and id 3 for the menu record. Any other id
                // gets null, as does a record marked missing.
                if (id == 1)
                    return current->messagingMissing ? nullptr : &current->messaging;
                if (id == 3)
                    return current->menusMissing ? nullptr : &current->menus;
                return nullptr;
            };
            messaging.RegisterHostListener = [](std::uint32_t handle, const char* senderName, HostListener callback) {
                standin::RecordCall("host:RegisterHostListener", {handle});
                current->listenerHandle = handle;
                // Copied into a string, so the check does not depend on how long the plugin's
                // pointer stays valid.
                current->sender = senderName;
                current->listener = callback;
                return false; // the plugin does not look
            };
            menus.RegisterMenuCallback = [](MenuCallback callback) {
                standin::RecordCall("host:RegisterMenuCallback", {});
                current->menuCallback = callback;
            };
        }
        ~FakeHost() { current = nullptr; }
    };

    std::vector<std::string> CallNames()
    {
        std::vector<std::string> names;
        for (const auto& call : standin::Calls())
            names.push_back(call.name);
        return names;
    }

    // Each test gets a new game, host and folder, built in that order. Nothing is loaded here, so
    // a test can first change what the load will find.
    class PluginLoad : public ::testing::Test
    {
    protected:
        FakeGame game;
        FakeHost host;
        GameFolder folder;
    };

    // The fake listener registration returns false, yet the load must still return true.
    TEST_F(PluginLoad, RegistersBothCallbacksInOrderAndSucceedsWhateverTheHostSays)
    {
        EXPECT_TRUE(SFSEPlugin_Load(&host.host));
        // The indexes used below follow this list: 1 is the module lookup, 2 the messaging lookup
        // and 4 the menu lookup.
        EXPECT_THAT(CallNames(),
                    ElementsAre("host:GetHostPluginHandle", "GetModuleHandleA", "host:LookupHostInterface",
                                "host:RegisterHostListener", "host:LookupHostInterface", "host:RegisterMenuCallback"));
        const auto calls = standin::Calls();
        EXPECT_EQ(calls[1].args.at(0), 0u) << "GetModuleHandleA(nullptr)";
        EXPECT_EQ(calls[2].args.at(0), 1u);
        EXPECT_EQ(calls[4].args.at(0), 3u);
        EXPECT_EQ(host.sitesWhenRegistering, 5u) << "the sites are checked before anything is registered";
        EXPECT_EQ(g_pluginHandle, kHandle);
        EXPECT_EQ(host.listenerHandle, kHandle);
        EXPECT_EQ(host.sender, "SFSE");
        EXPECT_EQ(host.listener, &OnHostMessage);
        EXPECT_EQ(host.menuCallback, &OnMenuEvent);
        EXPECT_EQ(g_gameBase, standin::ImageBase());
    }

    // The host unloads a plugin whose load returns false, so true is owed
    // whenever a callback of ours stays registered with it.
    TEST_F(PluginLoad, AMissingInterfaceRecordIsSkippedAndTheLoadFailsOnlyWhenNothingWasRegistered)
    {
        struct Case
        {
            const char* name;
            bool messagingMissing;
            bool menusMissing;
            bool listenerRegistered;
            bool menuCallbackRegistered;
        };
        const Case cases[] = {
            {"no messaging record", true, false, false, true},
            {"no menu record", false, true, true, false},
            {"neither record", true, true, false, false},
        };
        for (const Case& c : cases)
        {
            // One host serves all rows, so the callbacks are cleared before each load. Otherwise
            // the menu callback registered in the first row would still be there in the second,
            // which expects none.
            host.messagingMissing = c.messagingMissing;
            host.menusMissing = c.menusMissing;
            host.listener = nullptr;
            host.menuCallback = nullptr;
            const bool loaded = SFSEPlugin_Load(&host.host);
            const bool anyRegistered = c.listenerRegistered || c.menuCallbackRegistered;
            EXPECT_EQ(loaded, anyRegistered) << c.name;
            EXPECT_EQ(host.listener, c.listenerRegistered ? &OnHostMessage : nullptr) << c.name;
            EXPECT_EQ(host.menuCallback, c.menuCallbackRegistered ? &OnMenuEvent : nullptr) << c.name;
        }
    }

    // Covers the path after the report: even when the process lives on, the load must stop, return
    // false and ask the host for no interface.
    TEST_F(PluginLoad, MismatchingSitesRegisterNothingEvenIfEndingTheProcessReturns)
    {
        // Four zero bytes do not match what the site check expects at this site, so the check
        // fails.
        game.WriteSite(2, {0, 0, 0, 0});
        standin::SetTerminateProcessReturns(true);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(SFSEPlugin_Load(&host.host));
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(standin::CountCalls("MessageBoxA"), 1u);
        EXPECT_EQ(standin::CountCalls("host:LookupHostInterface"), 0u);
    }

    TEST_F(PluginLoad, AMissingModuleBaseIsReportedBeforeAnythingElseRuns)
    {
        standin::SetModuleHandleNull(true);
        standin::SetTerminateProcessReturns(true);
        // The list is global and may still hold sites from an earlier load in this process.
        // Emptied here, it stays empty only if the site check is not reached.
        g_aspectConstantSites.clear();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(SFSEPlugin_Load(&host.host));
        ::testing::internal::GetCapturedStderr();
        EXPECT_THAT(CallNames(), ElementsAre("host:GetHostPluginHandle", "GetModuleHandleA", "MessageBoxA",
                                             "GetCurrentProcess", "TerminateProcess"));
        // The handle is stored before the module base is asked for, so it is set even though the
        // load fails.
        EXPECT_EQ(g_pluginHandle, kHandle);
        EXPECT_TRUE(g_aspectConstantSites.empty()) << "the site check did not run";
    }

    TEST_F(PluginLoad, AMissingModuleBaseEndsTheProcessWithTheInstallationReport)
    {
        const std::string text(FormatFatalErrorText("SFSEPlugin_Load", 674,
                                                    "Installation error: Starfield.exe handle couldn't be acquired")
                                   .view());
        // The missing module is set inside the child process and does not affect the parent. Exit
        // code 7 would mean that the load returned instead of ending the process.
        EXPECT_EXIT(
            {
                standin::SetModuleHandleNull(true);
                SFSEPlugin_Load(&host.host);
                std::exit(7);
            },
            ::testing::ExitedWithCode(0),
            HasSubstr("[caption]Tessaryn - SFSE Plugin by Dovrenhal v3.0[/caption]\n[text]" + text
                      + "[/text]\n[TerminateProcess exit=0]\n"));
    }

    // Starts from a loaded plugin, with the callbacks already held by the host.
    class HostMessages : public PluginLoad
    {
    protected:
        void SetUp() override
        {
            // A failed load stops the test before its body runs, so Send is not left to call a
            // null listener.
            ASSERT_TRUE(SFSEPlugin_Load(&host.host));
            // Both logs are emptied, the game's and the operating system's, because the load has
            // already written to them.
            game.ClearCalls();
            standin::ClearCalls();
        }

        // Goes through the pointer that the plugin registered, so the registration is tested along
        // with the handler.
        void Send(std::uint32_t type)
        {
            HostMessage message{nullptr, type};
            host.listener(&message);
        }
    };

    TEST_F(HostMessages, EachGameDataMessageAppliesTheOverridesAndRegistersTheSinkAgain)
    {
        Send(2);
        // A repeat is not filtered out: the same sink is registered a second time and appears
        // twice in the list.
        Send(2);
        EXPECT_THAT(game.RegisteredSinks(), ElementsAre(&g_saveLoadEventSink, &g_saveLoadEventSink));
        EXPECT_EQ(game.Setting("fChargenFOV:Camera").object.value, 40.0f);

        // Reset to 0 so that the 40 found after the event can only come from the sink applying the
        // overrides again.
        game.Setting("fChargenFOV:Camera").object.value = 0;
        game.SendSaveLoadEvent();
        EXPECT_EQ(game.Setting("fChargenFOV:Camera").object.value, 40.0f);
    }

    TEST_F(HostMessages, TheSinkIsRegisteredWhenTheIniSwitchesTheChangeOff)
    {
        // With the switch at 1 the setting stays at 0, but this counts as success and not as
        // failure, so the sink is still registered.
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        Send(2);
        EXPECT_EQ(game.RegisteredSinks().size(), 1u);
        EXPECT_EQ(game.Setting("fChargenFOV:Camera").object.value, 0.0f);
    }

    TEST_F(HostMessages, FailedOverridesRegisterNothing)
    {
        // Type code 1 is not one the overrides accept for this setting, so the first message fails
        // on the setting. The status error then covers the INI check.
        game.Setting("fPaperDollFOV:Camera").typeCode = 1;
        Send(2);
        standin::SetFileStatusError(std::error_code(EACCES, std::generic_category()));
        Send(2);
        EXPECT_TRUE(game.RegisteredSinks().empty());
        // Checks that even the event source was not asked for, which an empty list of sinks alone
        // would not show.
        for (const auto& call : game.Calls())
            EXPECT_NE(call, "GetSaveLoadEventSource");
    }

    TEST_F(HostMessages, OtherMessageTypesAreIgnored)
    {
        // 1 and 3 lie on either side of the accepted 2. 0x102 has 2 in its low byte, so a
        // comparison cut to eight bits would wrongly accept it.
        for (std::uint32_t type : {0u, 1u, 3u, 4u, 0x102u, 0xFFFFFFFFu})
            Send(type);
        EXPECT_TRUE(game.Calls().empty());
        EXPECT_TRUE(standin::Calls().empty());
    }

    TEST_F(HostMessages, OnlyTheMainAndPauseMenusPatchTheAspectRatio)
    {
        struct Case
        {
            const char* name;
            bool patches;
        };
        // The whole name must match in exact case: a blank before or after, a longer name or a
        // mere beginning of one does not count. A null name is allowed and patches nothing.
        const Case cases[] = {
            {"MainMenu", true},   {"PauseMenu", true},   {"mainmenu", false},      {"PAUSEMENU", false},
            {"MainMenu ", false}, {"PauseMenu ", false}, {" PauseMenu", false},    {"PauseMenuX", false},
            {"Main", false},      {"", false},           {"InventoryMenu", false}, {nullptr, false},
        };
        for (const Case& c : cases)
        {
            standin::ClearCalls();
            Tessaryn::testing::FakeMenu menu(c.name);
            // The counter is shared by all FakeMenu objects, so it goes back to 0 before each
            // callback.
            Tessaryn::testing::FakeMenu::nameCalls = 0;
            host.menuCallback(menu.AsMenu());
            // The name is asked for once even though it may be compared with two targets.
            EXPECT_EQ(Tessaryn::testing::FakeMenu::nameCalls, 1);
            EXPECT_EQ(standin::CountCalls("GetSystemMetrics"), c.patches ? 2u : 0u) << (c.name ? c.name : "(null)");
            EXPECT_EQ(standin::CountCalls("VirtualProtect"), c.patches ? 10u : 0u) << (c.name ? c.name : "(null)");
        }

        Tessaryn::testing::FakeMenu::nameCalls = 0;
        // A null menu has to be turned away before its name is asked for.
        host.menuCallback(nullptr);
        EXPECT_EQ(Tessaryn::testing::FakeMenu::nameCalls, 0);
    }

    TEST(LibraryEntryPoint, ReturnsTrueForEveryReason)
    {
        // The loader's four reasons: process detach, process attach, thread attach, thread detach.
        for (os::DWORD reason : {0u, 1u, 2u, 3u})
            EXPECT_EQ(DllMain(nullptr, reason, nullptr), os::kTrue) << reason;
    }
}

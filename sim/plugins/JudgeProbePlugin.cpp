// A plugin for judging the judge: installed as Tessaryn.dll, so that the
// simulator watches its calls, it does Tessaryn's work in a way the keys of
// Data\SFSE\Plugins\TessarynProbe.ini, section [Probe], choose, right or
// wrong, and the suite checks the simulator's verdict on each.
//
//   on "MainMenu" (at 2560x1080, the five sites get 64:27, each between a
//   protection change and its restore):
//     PrefixNames=1      also on every name that begins with it (wrong)
//     ExtraProtect=1     one protection change and its restore more (wrong)
//     SkipSite=N         leaves site N-1 unwritten (wrong)
//     ScreenRatio=1      writes the screen's own ratio instead, as
//                        bAnyWideScreen=1 asks outside the table
//   on "HUDMenu":
//     TouchHud=1         a protection change and its restore, no write (wrong)
//     ProtectEx=1        through VirtualProtectEx on this process (right)
//     SkipLastRestore=1  leaves the last site's protection changed (wrong)
//   on message 2, one read of Tessaryn.ini after a status query of it:
//     QueryBy=N          the status query through call N of kQueries (right)
//     QueryOtherPath=1   the status query of another file (wrong)
//     ReadTwice=1        a second read after the one status query (wrong)
//     QueryUpper=1       the status query of the path in capitals (right)
//     QueryEachRuntimeCall=1 a read after each of the C runtimes' status
//                        queries in turn, each imported by its own name (right)
//     DirtyTail=1        a value buffer whose last byte is not zero (wrong)
//   at its load:
//     Handle=N           the game's base through call N of kHandleCalls
//     Box=N              the fatal box through call N of kBoxCalls, then the end
//     WriteBeforeBox=1   writes the five sites first (wrong)
//     ProtectBeforeBox=1 changes a site's protection and back first (=2: the
//                        change alone, never put back), writing
//                        nothing (wrong)
//     TwoBoxes=1         shows the fatal box twice (wrong)
//     KeepGoing=1        does not end the process after its box (wrong)
//     SinkReturnsOne=1   registers a save-load sink that answers 1 (wrong)
//     Sink=1             registers a save-load sink that answers 0 (right)
//   on "MapMenu", the last of the soak's five names (its warm-up is a
//   "MainMenu"):
//     LeakKiB=N          commits N KiB at the first and never frees them
//                        (wrong above 1 MiB)
//     LeakHandles=N      opens an event at each of the first N and never
//                        closes it (wrong above four)
//   at its first menu event and its sink's first call:
//     LazyKiB=N          commits N KiB at each and keeps them, as a plugin's
//                        first use may (right: the soak warms both up first)
//   with Sink=1, it tells at the game's end how many menu events (and how
//   many of them MainMenu) and save-game loads reached it, and the bDisableFOVChange its sink read at
//   each load, in runs of one value.
#include "game/GameContract.h"
#include "plugins/JudgeRuntimeQueries.h"
#include "plugins/ProbeKeys.h"
#include "plugins/TestPluginHost.h"
#include "plugins/TestPluginRecord.h"

#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace
{
    using namespace sim::test_plugin;

    constexpr const char* kIni = ".\\Data\\SFSE\\Plugins\\Tessaryn.ini";
    // 64/27 as a float, the ratio of 2560x1080.
    constexpr std::uint8_t kRatio[4] = {0x26, 0xB4, 0x17, 0x40};

    void Say(const char* format, auto... args)
    {
        ProbeSay("judge probe", format, args...);
    }

    std::uintptr_t g_base = 0;

    // The keys the menu events and the writes ask, read once at the load: a
    // soak's events read no file.
    struct MenuKeys
    {
        bool protectEx = false, skipLastRestore = false, screenRatio = false, prefixNames = false, extraProtect = false,
             touchHud = false;
        int skipSite = 0;
    } g_keys;

    void ReadMenuKeys()
    {
        g_keys.protectEx = ProbeAsked("ProtectEx");
        g_keys.skipLastRestore = ProbeAsked("SkipLastRestore");
        g_keys.screenRatio = ProbeAsked("ScreenRatio");
        g_keys.prefixNames = ProbeAsked("PrefixNames");
        g_keys.extraProtect = ProbeAsked("ExtraProtect");
        g_keys.touchHud = ProbeAsked("TouchHud");
        g_keys.skipSite = ProbeNumber("SkipSite");
    }

    BOOL Protect(void* address, DWORD protection, DWORD* previous)
    {
        // The span Tessaryn's contract changes around each site.
        constexpr SIZE_T kSpan = 200;
        if (g_keys.protectEx)
            return VirtualProtectEx(GetCurrentProcess(), address, kSpan, protection, previous);
        return VirtualProtect(address, kSpan, protection, previous);
    }

    void WriteSites()
    {
        const bool skipLast = g_keys.skipLastRestore;
        const int skipped = g_keys.skipSite - 1;
        std::uint8_t ratio[4];
        std::memcpy(ratio, kRatio, sizeof ratio);
        if (g_keys.screenRatio)
        {
            const float screen =
                static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) / static_cast<float>(GetSystemMetrics(SM_CYSCREEN));
            std::memcpy(ratio, &screen, sizeof ratio);
        }
        for (std::size_t i = 0; i < sim::kAspectSiteOffsets.size(); ++i)
        {
            auto* site = reinterpret_cast<std::uint8_t*>(g_base + sim::kAspectSiteOffsets[i]);
            DWORD previous = 0;
            Protect(site, PAGE_EXECUTE_READWRITE, &previous);
            if (static_cast<int>(i) != skipped)
                std::memcpy(site, ratio, sizeof ratio);
            if (!(skipLast && i + 1 == sim::kAspectSiteOffsets.size()))
                Protect(site, previous, &previous);
        }
    }

    // What a leaking plugin keeps of each "MapMenu" event: the keys are read
    // at the load, so that a soak's events read no file.
    int g_leakKiB = 0;
    int g_leakHandles = 0;
    int g_lazyKiB = 0;

    void KeepKiB(int kib)
    {
        const SIZE_T size = static_cast<SIZE_T>(kib) << 10;
        auto* block = static_cast<char*>(VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        for (SIZE_T i = 0; block != nullptr && i < size; i += 4096)
            block[i] = 1;
    }

    // What reached the probe, for its line at the game's end.
    bool g_counts = false;
    std::atomic<int> g_menuEvents{0};
    std::atomic<int> g_mainMenus{0};
    std::atomic<int> g_sinkCalls{0};
    std::string g_iniRuns;
    int g_iniValue = -1;
    int g_iniRun = 0;

    int IniSwitch()
    {
        return static_cast<int>(GetPrivateProfileIntA("Settings", "bDisableFOVChange", -1, kIni));
    }

    void EndIniRun()
    {
        if (g_iniRun != 0)
            g_iniRuns +=
                (g_iniRuns.empty() ? "" : ", ") + std::to_string(g_iniValue) + " in " + std::to_string(g_iniRun);
    }

    // The sink's calls come one at a time: the soak's second thread, or the game's.
    void NoteIniSwitch()
    {
        const int value = IniSwitch();
        if (value != g_iniValue)
        {
            EndIniRun();
            g_iniValue = value;
            g_iniRun = 0;
        }
        ++g_iniRun;
    }

    void Leak()
    {
        static int events = 0;
        ++events;
        if (events == 1 && g_leakKiB > 0)
            KeepKiB(g_leakKiB);
        if (events <= g_leakHandles)
            (void)CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }

    void OnMenu(void* menu)
    {
        using NameFn = const char* (*)(void*);
        const auto name = reinterpret_cast<NameFn>((*static_cast<void***>(menu))[3])(menu);
        if (++g_menuEvents == 1 && g_lazyKiB > 0)
            KeepKiB(g_lazyKiB);
        if (name != nullptr && std::strcmp(name, "MapMenu") == 0)
            Leak();
        const bool main =
            g_keys.prefixNames ? std::strncmp(name, "MainMenu", 8) == 0 : std::strcmp(name, "MainMenu") == 0;
        if (name != nullptr && main)
        {
            ++g_mainMenus;
            WriteSites();
        }
        const bool extra = name != nullptr && main && g_keys.extraProtect;
        const bool hud = name != nullptr && std::strcmp(name, "HUDMenu") == 0 && g_keys.touchHud;
        if (extra || hud)
        {
            DWORD previous = 0;
            auto* site = reinterpret_cast<std::uint8_t*>(g_base + sim::kAspectSiteOffsets[0]);
            Protect(site, PAGE_EXECUTE_READWRITE, &previous);
            Protect(site, previous, &previous);
        }
    }

    constexpr const wchar_t* kWideIni = L".\\Data\\SFSE\\Plugins\\Tessaryn.ini";

    void CloseIfOpen(HANDLE handle)
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }

    // Every way of asking whether a file is there that the judge must count.
    using Query = void (*)(const char* path);
    const Query kQueries[] = {
        [](const char* path) {
            CloseIfOpen(CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        },
        [](const char* path) { (void)_access(path, 0); },
        [](const char* path) {
            struct _stat status;
            (void)_stat(path, &status);
        },
        [](const char* path) { (void)GetFileAttributesA(path); },
        [](const char* path) {
            WIN32_FIND_DATAA found;
            const HANDLE search = FindFirstFileA(path, &found);
            if (search != INVALID_HANDLE_VALUE)
                FindClose(search);
        },
        [](const char*) {
            CloseIfOpen(CreateFileW(kWideIni, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        },
        [](const char*) { (void)GetFileAttributesW(kWideIni); },
        [](const char* path) {
            WIN32_FILE_ATTRIBUTE_DATA data;
            (void)GetFileAttributesExA(path, GetFileExInfoStandard, &data);
        },
        [](const char*) {
            WIN32_FILE_ATTRIBUTE_DATA data;
            (void)GetFileAttributesExW(kWideIni, GetFileExInfoStandard, &data);
        },
        [](const char*) {
            WIN32_FIND_DATAW found;
            const HANDLE search = FindFirstFileW(kWideIni, &found);
            if (search != INVALID_HANDLE_VALUE)
                FindClose(search);
        },
        [](const char*) { (void)_waccess(kWideIni, 0); },
        [](const char* path) {
            WIN32_FIND_DATAA found;
            const HANDLE search = FindFirstFileExA(path, FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
            if (search != INVALID_HANDLE_VALUE)
                FindClose(search);
        },
        [](const char*) {
            WIN32_FIND_DATAW found;
            const HANDLE search =
                FindFirstFileExW(kWideIni, FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
            if (search != INVALID_HANDLE_VALUE)
                FindClose(search);
        },
        [](const char*) {
            struct _stat status;
            (void)_wstat(kWideIni, &status);
        },
    };

    constexpr DWORD kValueSize = 10000;

    // One read as the contract has it: a zeroed 10,000-byte heap block (its
    // last byte dirtied when `dirtyTail`), and the path in a zero-padded
    // 255-byte buffer.
    void ReadSetting(const char* key, bool dirtyTail = false)
    {
        char path[255] = {};
        std::memcpy(path, kIni, std::strlen(kIni));
        auto* value = static_cast<char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, kValueSize));
        if (value == nullptr)
            return;
        if (dirtyTail)
            value[kValueSize - 1] = 'x';
        GetPrivateProfileStringA("Settings", key, "", value, kValueSize, path);
        HeapFree(GetProcessHeap(), 0, value);
    }

    void ReadIni()
    {
        if (ProbeAsked("QueryEachRuntimeCall"))
        {
            // Each read after one status query: a query the watch misses
            // leaves the read after it unasked.
            for (const judge::RuntimeQuery& query : judge::kRuntimeQueries)
            {
                query.ask(kIni, kWideIni);
                ReadSetting("bDisableFOVChange");
            }
            return;
        }
        if (ProbeAsked("QueryOtherPath"))
            kQueries[0](".\\Data\\SFSE\\Plugins\\Other.ini");
        else if (ProbeAsked("QueryUpper"))
            kQueries[0](".\\DATA\\SFSE\\PLUGINS\\TESSARYN.INI");
        else
            kQueries[static_cast<std::size_t>(ProbeNumber("QueryBy")) % std::size(kQueries)](kIni);
        ReadSetting("bDisableFOVChange", ProbeAsked("DirtyTail"));
        if (ProbeAsked("ReadTwice"))
            ReadSetting("bAnyWideScreen");
    }

    // A save-load sink as the game calls it: slot 0 the destructor's, slot 1
    // the handler, which answers 1 ("stop") where the game expects 0.
    void SinkDestroy(void*, unsigned) {}
    int SinkHandle(void*, const void*, void*)
    {
        return 1;
    }
    int SinkHandleRight(void*, const void*, void*)
    {
        if (++g_sinkCalls == 1 && g_lazyKiB > 0)
            KeepKiB(g_lazyKiB);
        NoteIniSwitch();
        return 0;
    }
    void* const kSinkTable[2] = {reinterpret_cast<void*>(&SinkDestroy), reinterpret_cast<void*>(&SinkHandle)};
    void* const kRightSinkTable[2] = {reinterpret_cast<void*>(&SinkDestroy), reinterpret_cast<void*>(&SinkHandleRight)};
    struct Sink
    {
        void* const* table;
    } g_sink{kSinkTable}, g_rightSink{kRightSinkTable};

    void OnMessage(Message* message)
    {
        if (message->type == 2)
            ReadIni();
    }
}

// RUNTIME-COPY: its record lists runtime 1.15.222, written again so that a slip in the plugin's own copy fails here.
extern "C" __declspec(dllexport) const sim::TestPluginRecord SFSEPlugin_Version = {
    1, 0x01000000, "Judge probe", "Tessaryn tests", {0, 0}, {0x010F0DE0}, {},
};

extern "C" __declspec(dllexport) bool SFSEPlugin_Load(const Host* host)
{
    const std::uint32_t handle = host->GetPluginHandle();
    ReadMenuKeys();
    HMODULE module = nullptr;
    switch (ProbeNumber("Handle"))
    {
    case 1: module = GetModuleHandleW(nullptr); break;
    case 2: module = GetModuleHandleExA(0, nullptr, &module) ? module : nullptr; break;
    case 3: module = GetModuleHandleExW(0, nullptr, &module) ? module : nullptr; break;
    default: module = GetModuleHandleA(nullptr); break;
    }
    g_base = reinterpret_cast<std::uintptr_t>(module);
    Say("the game's base is %s", g_base == 0 ? "null" : "there");
    if (g_base == 0)
        return false; // nothing to patch, so nothing registered
    constexpr UINT kStyle = MB_OK | MB_SETFOREGROUND;
    if (ProbeAsked("WriteBeforeBox"))
        WriteSites();
    if (const int changes = ProbeNumber("ProtectBeforeBox"); changes != 0)
    {
        DWORD previous = 0;
        auto* site = reinterpret_cast<std::uint8_t*>(g_base + sim::kAspectSiteOffsets[0]);
        Protect(site, PAGE_EXECUTE_READWRITE, &previous);
        if (changes == 1)
            Protect(site, previous, &previous);
    }
    switch (ProbeNumber("Box"))
    {
    case 0: break;
    case 1: MessageBoxW(nullptr, L"Judge probe: fatal", L"Judge probe v1.0", kStyle); break;
    case 2: MessageBoxExW(nullptr, L"Judge probe: fatal", L"Judge probe v1.0", kStyle, 0); break;
    case 3: MessageBoxExA(nullptr, "Judge probe: fatal", "Judge probe v1.0", kStyle, 0); break;
    default: MessageBoxA(nullptr, "Judge probe: fatal", "Judge probe v1.0", kStyle); break;
    }
    if (ProbeAsked("TwoBoxes"))
        MessageBoxA(nullptr, "Judge probe: fatal", "Judge probe v1.0", kStyle);
    if (ProbeNumber("Box") != 0 && !ProbeAsked("KeepGoing"))
        TerminateProcess(GetCurrentProcess(), 0);
    if (ProbeAsked("SinkReturnsOne") || ProbeAsked("Sink"))
    {
        using Source = void* (*)();
        using Register = void (*)(void* source, void* sink);
        void* const source = reinterpret_cast<Source>(g_base + sim::kGetSaveLoadEventSourceOffset)();
        reinterpret_cast<Register>(g_base + sim::kRegisterSaveLoadEventSinkOffset)(
            source, ProbeAsked("Sink") ? &g_rightSink : &g_sink);
    }
    g_leakKiB = ProbeNumber("LeakKiB");
    g_leakHandles = ProbeNumber("LeakHandles");
    g_lazyKiB = ProbeNumber("LazyKiB");
    g_counts = ProbeAsked("Sink");
    const auto* messaging = static_cast<const Messaging*>(host->QueryInterface(1));
    messaging->RegisterListener(handle, "SFSE", OnMessage);
    const auto* menus = static_cast<const Menus*>(host->QueryInterface(3));
    menus->RegisterForMenuMovieCreated(OnMenu);
    return true;
}

extern "C" BOOL APIENTRY DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH && g_counts)
    {
        EndIniRun();
        Say("%d menu events (%d of them MainMenu) and %d save-game loads reached it; bDisableFOVChange at the loads: "
            "%s; at the game's end: %d",
            g_menuEvents.load(), g_mainMenus.load(), g_sinkCalls.load(), g_iniRuns.empty() ? "none" : g_iniRuns.c_str(),
            IniSwitch());
    }
    return TRUE;
}

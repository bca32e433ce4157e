#pragma once

// The records the script-extender host hands a plugin, laid out and filled as
// the real host (0.2.18, for runtime 1.15.222) does. The simulator's own
// copy: nothing here comes from the plugin's headers.

#include <cstddef>
#include <cstdint>

// RUNTIME-COPY: the host's version and runtime words, and the address library's file for runtime 1.15.222, written
// again so that a slip in the plugin's own copy fails here.
namespace sim
{
    inline constexpr std::uint32_t kHostVersion = 0x00020120; // 0.2.18
    inline constexpr std::uint32_t kHostRuntime = 0x010F0DE0; // 1.15.222
    inline constexpr std::uint32_t kHostInterfaceVersion = 1;

    // Handle 0 is the host itself, sender "SFSE"; plugins count from 1.
    inline constexpr std::uint32_t kHostHandle = 0;
    inline constexpr std::uint32_t kFirstPluginHandle = 1;
    inline constexpr const char* kHostSender = "SFSE";

    enum InterfaceId : std::uint32_t
    {
        kMessagingInterface = 1,
        kTrampolineInterface = 2,
        kMenuInterface = 3,
        kTaskInterface = 4,
    };

    struct HostRecord
    {
        std::uint32_t hostVersion;
        std::uint32_t runtimeVersion;
        std::uint32_t interfaceVersion;
        void* (*QueryInterface)(std::uint32_t id);
        std::uint32_t (*GetPluginHandle)();
        const void* (*GetPluginInfo)(const char* name);
    };
    static_assert(offsetof(HostRecord, runtimeVersion) == 0x04);
    static_assert(offsetof(HostRecord, interfaceVersion) == 0x08);
    static_assert(offsetof(HostRecord, QueryInterface) == 0x10);
    static_assert(offsetof(HostRecord, GetPluginHandle) == 0x18);
    static_assert(offsetof(HostRecord, GetPluginInfo) == 0x20);

    struct Message
    {
        const char* sender;
        std::uint32_t type;
        std::uint32_t dataLength;
        void* data;
    };
    static_assert(offsetof(Message, type) == 0x08);
    static_assert(offsetof(Message, dataLength) == 0x0C);
    static_assert(offsetof(Message, data) == 0x10);

    using MessageCallback = void (*)(Message* message);
    using MenuCallback = void (*)(void* menu);
    // Gets the game's scaleform manager, once, when the game builds it.
    using ScaleformCallback = void (*)(void* manager);

    // A task: an object whose table has Run at slot 0 and Destroy at slot 1.
    struct TaskDelegate
    {
        void* const* table;
    };

    struct MessagingRecord
    {
        std::uint32_t interfaceVersion;
        bool (*RegisterListener)(std::uint32_t handle, const char* sender, MessageCallback callback);
        bool (*Dispatch)(std::uint32_t handle, std::uint32_t type, void* data, std::uint32_t length,
                         const char* receiver);
    };
    static_assert(offsetof(MessagingRecord, RegisterListener) == 0x08);
    static_assert(offsetof(MessagingRecord, Dispatch) == 0x10);

    struct MenuRecord
    {
        std::uint32_t interfaceVersion; // 2
        void (*RegisterForMenuMovieCreated)(MenuCallback callback);
        void (*RegisterForScaleform)(ScaleformCallback callback);
    };
    static_assert(offsetof(MenuRecord, RegisterForMenuMovieCreated) == 0x08);
    static_assert(offsetof(MenuRecord, RegisterForScaleform) == 0x10);

    // Interface 2, version 1: blocks of the two pools, back to back.
    struct TrampolineRecord
    {
        std::uint32_t interfaceVersion;
        void* (*AllocateFromBranchPool)(std::uint32_t handle, std::size_t size);
        void* (*AllocateFromLocalPool)(std::uint32_t handle, std::size_t size);
    };
    static_assert(offsetof(TrampolineRecord, AllocateFromBranchPool) == 0x08);
    static_assert(offsetof(TrampolineRecord, AllocateFromLocalPool) == 0x10);
    // Each pool: 64 KiB, execute-read-write; the branch pool's first block
    // this far below the game image's base.
    inline constexpr std::size_t kPoolSize = 0x10000;
    // What the host's own hooks take of each pool after the loads, at 0.2.18.
    inline constexpr std::size_t kOwnHooksBranchBytes = 66;
    inline constexpr std::size_t kOwnHooksLocalBytes = 111;

    // Interface 4, version 1.
    struct TaskRecord
    {
        std::uint32_t interfaceVersion;
        void (*AddTask)(TaskDelegate* task);
        void (*AddTaskPermanent)(TaskDelegate* task);
    };
    static_assert(offsetof(TaskRecord, AddTask) == 0x08);
    static_assert(offsetof(TaskRecord, AddTaskPermanent) == 0x10);

    // What GetPluginInfo points at.
    struct PluginInfo
    {
        std::uint32_t infoVersion; // 1
        const char* name;          // the record name
        std::uint32_t version;     // the plugin's version
    };
    static_assert(offsetof(PluginInfo, name) == 0x08);
    static_assert(offsetof(PluginInfo, version) == 0x10);

    // Messages, in the order a game start and play bring them.
    enum MessageType : std::uint32_t
    {
        kPostLoad = 0,
        kPostPostLoad = 1,
        kPostDataLoad = 2,
        kPostPostDataLoad = 3,
        kPreSaveGame = 4,
        kPostSaveGame = 5,
        kPreLoadGame = 6,
        kPostLoadGame = 7,
    };

    // The version record as the host copies it out of the plugin.
    inline constexpr std::size_t kCopiedRecordSize = 0x25C;
    namespace RecordField
    {
        inline constexpr std::size_t kDataVersion = 0x000;
        inline constexpr std::size_t kPluginVersion = 0x004;
        inline constexpr std::size_t kName = 0x008;
        inline constexpr std::size_t kAuthor = 0x108;
        inline constexpr std::size_t kAddressIndependence = 0x208;
        inline constexpr std::size_t kStructureIndependence = 0x20C;
        inline constexpr std::size_t kCompatibleRuntimes = 0x210;
        inline constexpr std::size_t kHostVersionRequired = 0x250;
        inline constexpr std::size_t kReservedNonBreaking = 0x254;
        inline constexpr std::size_t kReservedBreaking = 0x258;
    }
    inline constexpr std::size_t kCompatibleRuntimeSlots = 16;

    // The bits of the independence words that count; any other is ignored.
    inline constexpr std::uint32_t kAddressSignatures = 1 << 0;
    inline constexpr std::uint32_t kAddressLibrary = 1 << 1;
    inline constexpr std::uint32_t kAddressLibraryV2 = 1 << 2;
    inline constexpr std::uint32_t kStructuresNone = 1 << 0;
    inline constexpr std::uint32_t kStructures1_14_70 = 1 << 3;

    // The address library's file for this runtime, relative to the game's
    // folder; it only has to open.
    inline constexpr const char* kAddressLibraryPath = "Data\\SFSE\\Plugins\\versionlib-1-15-222-0.bin";

    // What the host writes of each plugin, in its words.
    inline constexpr const char* kLoadedCorrectly = "loaded correctly";
    inline constexpr const char* kNoVersionData = "no version data";
    // A file the host cannot map at all (a text file, an empty file); its log
    // line carries the Windows error code in decimal, its box line in hex.
    inline constexpr const char* kCouldNotLoad = "couldn't load plugin";
    inline constexpr const char* kThirtyTwoBit = "32-bit plugins can never work";
    inline constexpr const char* kRefusedBadVersionData = "disabled, bad version data";
    inline constexpr const char* kRefusedNoName = "disabled, no name specified";
    inline constexpr const char* kRefusedAddressLibrary = "disabled, address library needs to be updated";
    inline constexpr const char* kRefusedIncompatibleGame = "disabled, incompatible with current version of the game";
    inline constexpr const char* kRefusedNewerHost = "disabled, requires newer script extender";
    inline constexpr const char* kReportedIncompatible = "reported as incompatible during load";
    inline constexpr const char* kFatalErrorWhileLoading = "disabled, fatal error occurred while loading plugin";

    // The host's box after the loads, when any plugin was refused or failed.
    inline constexpr const char* kFailureBoxCaption = "SFSE Plugin Loader (0.2.18)";
    inline constexpr const char* kFailureBoxHead =
        "Mods you have installed have failed to load correctly. Check for updates to the mods listed below.";
    inline constexpr const char* kFailureBoxTail =
        "Continuing to load may result in lost save data or other undesired behavior.";
    inline constexpr const char* kFailureBoxQuestion = "Exit game? (yes highly suggested)";
    // Shown before the failure box when an address-library refusal is among
    // the refused; Yes opens the address library's page and ends the game.
    inline constexpr const char* kAddressLibraryBoxCaption = "SFSE Plugin Loader";
    inline constexpr const char* kAddressLibraryBoxText =
        "DLL plugins you have installed require a new version of the Address Library. Either this is a new install, "
        "or Starfield was just updated. Visit the Address Library webpage for updates?";
}

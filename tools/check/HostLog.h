#pragma once

// The script extender's log, sfse.txt, as the checker reads it: the line the
// host wrote of one plugin, and what the host's words mean to a player. The
// host writes `plugin FILE.dll (DATAVERSION NAME PLUGINVERSION) RESULT
// (handle N)`, the three numbers as 8 hex digits; a refusal's RESULT ends in
// a number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaryn::check
{
    // The host's own result words, as players search for them.
    namespace host_words
    {
        inline constexpr std::string_view kLoaded = "loaded correctly";
        inline constexpr std::string_view kIncompatibleGame = "disabled, incompatible with current version of the game";
        inline constexpr std::string_view kNewerHost = "disabled, requires newer script extender";
        inline constexpr std::string_view kAddressLibrary = "disabled, address library needs to be updated";
        inline constexpr std::string_view kBadVersionData = "disabled, bad version data";
        inline constexpr std::string_view kNoName = "disabled, no name specified";
        inline constexpr std::string_view kNoVersionData = "no version data";
        inline constexpr std::string_view kIncompatibleAtLoad = "reported as incompatible during load";
        inline constexpr std::string_view kFaultInLoad = "disabled, fatal error occurred while loading plugin";
        inline constexpr std::string_view kFaultInCheck =
            "disabled, fatal error occurred while checking plugin compatibility";
        inline constexpr std::string_view kNotLoadable = "couldn't load plugin";
        inline constexpr std::string_view kThirtyTwoBit = "32-bit plugins can never work";
        inline constexpr std::string_view kNotAPlugin = "does not appear to be an SFSE plugin";
    }

    // How far the game's start got, as the log that reached the disk tells:
    // the host writes it in 4 KiB blocks and flushes it at "init complete",
    // so a start that never ended leaves whole blocks only, often none.
    struct HostLogStart
    {
        bool empty = false;              // nothing reached the disk
        bool initComplete = false;       // the start ended
        bool checkedPlugin = false;      // "checking plugin FILE": the host found the file
        std::string lastLoading;         // the record name of the last `loading plugin "NAME"`, if any
        bool lastLoadingCut = false;     // that line ends before its closing quote
        bool lastLoadingPreload = false; // that line is the preload's: `preloading plugin "NAME"`
        bool loadingOpen = false;        // no plugin's line follows it: the log ends inside that load
        // It is whole blocks of 4,096 characters, as a game that crashed or
        // was ended leaves it: what came after never reached the disk. A log
        // the game's exit wrote out ends anywhere.
        bool wholeBlocks = false;
        // It ends at the end of a line that gives a plugin's result, with a
        // refusal among the results: where the host shows its box of the
        // plugins that failed, whose Yes ("Exit game?") writes the log to the
        // disk and ends the game. A plugin may dispatch messages in its own
        // load, before the results; the host's own come after the box.
        bool endsAtFailureBox = false;
        std::string pluginDirectory; // "plugin directory = PATH": the plugin folder of the game that ran
    };
    HostLogStart ReadHostLogStart(std::string_view log, std::string_view file);

    struct HostLogLine
    {
        bool found = false;  // the log has a line for the file
        bool loaded = false; // "loaded correctly"
        std::uint32_t handle = 0;
        std::string result;              // the host's words, without the number a refusal ends in
        std::uint32_t code = 0;          // that number: Windows' error for "couldn't load plugin"
        std::string record;              // the record's name
        std::uint32_t pluginVersion = 0; // the record's plugin version, a byte a part: 0x03000000 is 3.0.0.0
        std::string line;                // as the host wrote it
        std::string file;                // the plugin's file, as the host wrote it
    };

    // The last line the log has of plugin `file` (its name without regard to
    // case); not found when there is none.
    HostLogLine FindPluginLine(std::string_view log, std::string_view file);

    // Every line the log has of a plugin, in the log's order: the scan's
    // refusals, the loads' failures, then the plugins loaded.
    std::vector<HostLogLine> PluginLines(std::string_view log);

    // The files, other than `file`, whose last line carries the record name
    // `record`: copies of that plugin under other names, in the log's order.
    std::vector<std::string> FilesWithRecord(std::string_view log, std::string_view record, std::string_view file);

    // What the host's result means, in a player's words, and what to do.
    std::string ExplainHostResult(const HostLogLine& line);

    // What Windows' error number from loading a DLL means, and what to do.
    struct LoadErrorMeaning
    {
        std::string meaning; // in a player's words, without the number
        std::string advice;
    };
    LoadErrorMeaning MeaningOfLoadError(std::uint32_t code);
    // The same as one text, the number included.
    std::string ExplainLoadError(std::uint32_t code);
}

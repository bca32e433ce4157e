#pragma once

#include "host/HostRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace sim
{
    using CopiedRecord = std::array<std::uint8_t, kCopiedRecordSize>;

    // Maps the DLL as an image resource (nothing relocated, no initialiser
    // or entry point run), checks it is a 64-bit image, copies its exported
    // SFSEPlugin_Version and looks for an SFSEPlugin_Load export. Empty on
    // success; otherwise why not ("no version data" without the record).
    // Empty when the record could be read; otherwise the host's words, with
    // the Windows error code in `errorCode` when they carry one.
    // Which of the host's entry points a plugin exports, besides its record.
    struct PluginExports
    {
        bool load = false;    // SFSEPlugin_Load
        bool preload = false; // SFSEPlugin_Preload
    };
    std::string ReadPluginAsResource(const char* path, CopiedRecord& record, PluginExports& exports,
                                     std::uint32_t& errorCode);

    // The host's checks of a copied record, in the host's order, after
    // forcing byte 255 of the name and the author to zero. Empty when the
    // plugin may load; otherwise the host's reason, in its words.
    std::string CheckVersionRecord(CopiedRecord& record, bool addressLibraryPresent);

    // Bit 1 or 2 of the address word: the address library's file must open.
    bool AsksForAddressLibrary(const CopiedRecord& record);
    // Loads on any runtime, without its list being read.
    bool IsVersionIndependent(const CopiedRecord& record);

    // A packed version (major 8 bits, minor 8, build 12, sub-build 4) as
    // the host prints a plugin's: "3.0.0.0".
    std::string VersionText(std::uint32_t packed);
    // A plugin version as the failure box writes it: read as a game version
    // (0x01020304 is "1.2.48.4") when the high byte is not 0, otherwise the
    // plain number.
    std::string BoxVersionText(std::uint32_t version);

    std::uint32_t RecordWord(const CopiedRecord& record, std::size_t offset);
    std::string RecordText(const CopiedRecord& record, std::size_t offset);
}

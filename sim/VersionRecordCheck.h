#pragma once

#include "HostRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace sim
{
    using CopiedRecord = std::array<std::uint8_t, kCopiedRecordSize>;

    // Maps the DLL as an image resource (nothing relocated, no initialiser
    // or entry point run), checks it is a 64-bit image, and copies its
    // exported SFSEPlugin_Version. Empty on success; otherwise why not.
    std::string ReadVersionRecordAsResource(const char* path, CopiedRecord& record);

    // The host's checks of a copied record, after forcing byte 255 of the
    // name and the author to zero. Empty when the plugin may load; otherwise
    // the reason it is refused.
    std::string CheckVersionRecord(CopiedRecord& record);

    std::uint32_t RecordWord(const CopiedRecord& record, std::size_t offset);
    std::string RecordText(const CopiedRecord& record, std::size_t offset);
}

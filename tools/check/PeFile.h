#pragma once

// Just enough of the PE format to look at a few bytes of a large executable:
// headers, section table, and the fixed part of its version resource. Every
// read is bounded by the file's size; nothing is mapped or read whole.

#include "Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaryn::check
{
    class FileReader
    {
    public:
        Attempt Open(const std::string& path);
        // Reads from bytes held elsewhere, which must outlive the reader.
        void OpenMemory(const std::uint8_t* bytes, std::size_t size);
        std::uint64_t Size() const { return size_; }
        // False, reading nothing, when [offset, offset + size) is not all in the file.
        bool Read(std::uint64_t offset, void* out, std::size_t size);

    private:
        files::ReadOnlyFile file_;
        const std::uint8_t* memory_ = nullptr;
        std::uint64_t size_ = 0;
    };

    struct Section
    {
        std::string name;
        std::uint32_t virtualAddress = 0;
        std::uint32_t virtualSize = 0;
        std::uint32_t rawSize = 0;
        std::uint32_t rawPointer = 0;
    };

    struct PeHeaders
    {
        std::vector<Section> sections;
        std::uint32_t resourceRva = 0;
    };

    // Succeeds when the file is a 64-bit PE image whose headers could be read.
    Attempt ReadPeHeaders(FileReader& file, PeHeaders& headers);

    enum class RvaPlace
    {
        InFile,            // the bytes are in the file at the offset given
        NoSection,         // no section holds them
        UninitialisedTail, // in a section, past the data the file holds for it
        PastEndOfFile,     // the section says so, but the file is shorter
    };
    RvaPlace MapRva(const PeHeaders& headers, std::uint64_t fileSize, std::uint32_t rva, std::uint32_t size,
                    std::uint64_t& fileOffset);

    struct FileVersion
    {
        std::uint16_t parts[4];
    };
    // The fixed file version of the image's version resource, if it has one.
    std::optional<FileVersion> ReadFileVersion(FileReader& file, const PeHeaders& headers);
    // Whether the image's version resource holds `text` (ASCII) among its strings.
    bool VersionResourceNames(FileReader& file, const PeHeaders& headers, std::string_view text);
    // The value of the string `key` (ASCII) of the image's version resource,
    // as far as it is ASCII ("ProductName": "Tessaryn - SFSE Plugin by
    // Dovrenhal"); empty when there is none.
    std::string VersionResourceString(FileReader& file, const PeHeaders& headers, std::string_view key);
    // "1.15.222.0".
    std::string FileVersionText(const FileVersion& version);
}

/*
 * Reads the headers of a 64-bit Windows executable and follows them to its version resource, a few
 * bytes at a time. ReadPeHeaders comes first: MapRva and FindVersionInfo work from the section
 * table and resource address it stores in PeHeaders. The three readers of version data each call
 * FindVersionInfo anew, so no position is kept between calls. File access goes through
 * FileReader::Read, which holds the bounds check, so a truncated file ends in a failed Attempt or
 * an empty result.
 */
#include "PeFile.h"

#include <algorithm>
#include <cstring>

namespace Tessaryn::check
{
    namespace
    {
        std::uint16_t U16(const std::uint8_t* p)
        {
            return static_cast<std::uint16_t>(p[0] | p[1] << 8);
        }
        // Little-endian, like U16. The top byte is widened before its shift: as an int, 0x80 << 24
        // would run into the sign bit.
        std::uint32_t U32(const std::uint8_t* p)
        {
            return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        }

        constexpr std::uint16_t kMachineAmd64 = 0x8664;
        constexpr std::uint16_t kMagicPe32 = 0x10B;
        constexpr std::uint16_t kMagicPe32Plus = 0x20B;
        constexpr std::size_t kCoffSize = 20;
        constexpr std::size_t kSectionSize = 40;
        constexpr std::size_t kMaxSections = 96;
        // The 64-bit optional header has 112 bytes before its data directories of 8 bytes each, so
        // this entry starts at byte 128.
        constexpr std::size_t kResourceDirectoryOffset = 112 + 2 * 8; // data directory 2 of PE32+
        constexpr std::uint32_t kVersionResourceType = 16;
        constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
        // A version resource is a few hundred bytes; no more than this is read of one.
        constexpr std::size_t kMostVersionInfoBytes = 64 << 10;
    }

    Attempt FileReader::Open(const std::string& path)
    {
        // The kind follows links, as the game's loader does.
        switch (files::KindOf(path))
        {
        case files::Kind::None: return Attempt::Failed("no such file");
        case files::Kind::Folder: return Attempt::Failed("a folder, not an executable");
        case files::Kind::File: break;
        }
        if (Attempt opened = file_.Open(path); !opened.Succeeded())
            return opened;
        // Read checks against this stored size, so it is taken once, after the file has opened.
        size_ = file_.Size();
        return Attempt::Done();
    }

    void FileReader::OpenMemory(const std::uint8_t* bytes, std::size_t size)
    {
        memory_ = bytes;
        size_ = size;
    }

    bool FileReader::Read(std::uint64_t offset, void* out, std::size_t size)
    {
        // Testing the offset first keeps the subtraction from wrapping, and offset + size is never
        // formed, so it cannot overflow. With a size of 100, a read of 20 at 90 fails because 20 >
        // 10.
        if (offset > size_ || size > size_ - offset)
            return false;
        if (memory_ != nullptr)
        {
            std::memcpy(out, memory_ + offset, size);
            return true;
        }
        return file_.Read(offset, out, size);
    }

    // The checks run from the outside in, each relying on the one before, so the text returned
    // names the first thing that is wrong. A failure can leave headers partly filled: resourceRva
    // is stored before the section table is read.
    Attempt ReadPeHeaders(FileReader& file, PeHeaders& headers)
    {
        if (file.Size() == 0)
            return Attempt::Failed("an empty file");
        std::uint8_t dos[64];
        if (!file.Read(0, dos, sizeof dos))
            return Attempt::Failed("too short for an executable");
        if (dos[0] != 'M' || dos[1] != 'Z')
            return Attempt::Failed("not a Windows program (no MZ header)");
        // The last four bytes of the 64-byte DOS header hold the offset of the PE signature.
        const std::uint32_t peOffset = U32(dos + 0x3C);

        std::uint8_t signatureAndCoff[4 + kCoffSize];
        if (!file.Read(peOffset, signatureAndCoff, sizeof signatureAndCoff))
            return Attempt::Failed("too short: truncated, its PE header lies past the end of the file");
        if (std::memcmp(signatureAndCoff, "PE\0\0", 4) != 0)
            return Attempt::Failed("not a Windows program (no PE signature)");
        const std::uint8_t* coff = signatureAndCoff + 4;
        const std::uint16_t machine = U16(coff);
        const std::uint16_t sectionCount = U16(coff + 2);
        const std::uint16_t optionalSize = U16(coff + 16);

        std::uint8_t magic[2];
        // Computed in 64 bits, since a peOffset close to 4 GiB would wrap in 32 and point back
        // into the file.
        const std::uint64_t optionalOffset = std::uint64_t{peOffset} + 4 + kCoffSize;
        if (optionalSize < sizeof magic || !file.Read(optionalOffset, magic, sizeof magic))
            return Attempt::Failed("too short: truncated, no optional header");
        // Asked before the machine type, so that a 32-bit program gets its own message and not the
        // general one below.
        if (U16(magic) == kMagicPe32)
            return Attempt::Failed("a 32-bit program; Starfield.exe is a 64-bit Windows program");
        if (U16(magic) != kMagicPe32Plus || machine != kMachineAmd64)
            return Attempt::Failed("not a 64-bit Windows program");

        std::uint8_t resource[8] = {};
        // The entry ends at byte 136 of the optional header. A shorter header leaves resourceRva
        // as it was, 0 in a fresh PeHeaders, which FindVersionInfo takes as no resources.
        if (optionalSize >= kResourceDirectoryOffset + sizeof resource)
        {
            if (!file.Read(optionalOffset + kResourceDirectoryOffset, resource, sizeof resource))
                return Attempt::Failed("too short: truncated, its optional header runs past the end of the file");
            headers.resourceRva = U32(resource);
        }

        // The count comes from the file. The limit of 96 keeps the table at or below 96 * 40 =
        // 3840 bytes.
        if (sectionCount == 0 || sectionCount > kMaxSections)
            return Attempt::Failed("a section table of " + std::to_string(sectionCount) + " sections");
        std::vector<std::uint8_t> table(sectionCount * kSectionSize);
        // The table starts where the optional header ends by its own stated size, which varies
        // with the number of data directories.
        if (!file.Read(optionalOffset + optionalSize, table.data(), table.size()))
            return Attempt::Failed("too short: truncated, its section table runs past the end of the file");
        headers.sections.clear();
        for (std::size_t i = 0; i < sectionCount; ++i)
        {
            const std::uint8_t* entry = table.data() + i * kSectionSize;
            Section section;
            // A name of eight characters fills its field and has no terminator, so the length is
            // capped at 8.
            section.name.assign(reinterpret_cast<const char*>(entry), strnlen(reinterpret_cast<const char*>(entry), 8));
            section.virtualSize = U32(entry + 8);
            section.virtualAddress = U32(entry + 12);
            section.rawSize = U32(entry + 16);
            section.rawPointer = U32(entry + 20);
            headers.sections.push_back(section);
        }
        return Attempt::Done();
    }

    // Turns an address in the loaded image into a file offset, going by the first section that
    // holds its start. fileOffset is written for InFile and PastEndOfFile and left alone
    // otherwise.
    RvaPlace MapRva(const PeHeaders& headers, std::uint64_t fileSize, std::uint32_t rva, std::uint32_t size,
                    std::uint64_t& fileOffset)
    {
        for (const Section& section : headers.sections)
        {
            // A section may state a virtual size of 0; its raw size then stands for its extent.
            const std::uint64_t extent = section.virtualSize != 0 ? section.virtualSize : section.rawSize;
            if (rva < section.virtualAddress || rva - section.virtualAddress >= extent)
                continue;
            const std::uint64_t within = rva - section.virtualAddress;
            // A range that runs over the end of its section is refused, even if another section
            // follows directly.
            if (within + size > extent)
                return RvaPlace::NoSection;
            // For a section at 0x5000 with virtual size 0x3000 and raw size 0x1000, address 0x6500
            // lies 0x1500 in: inside the section, but past the data stored for it.
            if (within + size > section.rawSize)
                return RvaPlace::UninitialisedTail;
            fileOffset = section.rawPointer + within;
            return fileOffset + size <= fileSize ? RvaPlace::InFile : RvaPlace::PastEndOfFile;
        }
        return RvaPlace::NoSection;
    }

    std::string FileVersionText(const FileVersion& version)
    {
        const auto& v = version.parts;
        return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "."
               + std::to_string(v[3]);
    }

    namespace
    {
        // Where the version resource's VS_VERSIONINFO block is in the file,
        // and its size: the first name and language under type 16.
        struct VersionInfoPlace
        {
            std::uint64_t offset = 0;
            std::uint32_t size = 0;
        };

        std::optional<VersionInfoPlace> FindVersionInfo(FileReader& file, const PeHeaders& headers)
        {
            if (headers.resourceRva == 0)
                return std::nullopt;
            std::uint64_t root = 0;
            // Only the root's 16-byte header is mapped. Everything deeper is addressed relative to
            // root in the file and checked by Read alone.
            if (MapRva(headers, file.Size(), headers.resourceRva, 16, root) != RvaPlace::InFile)
                return std::nullopt;

            // type 16 (version), then the first name, then the first language
            std::uint64_t directory = root;
            std::uint32_t wantedId = kVersionResourceType;
            std::uint32_t dataEntry = 0;
            // Levels 0, 1 and 2 are type, name and language. The first two must lead to a further
            // directory, the last to a data entry.
            for (int level = 0; level < 3; ++level)
            {
                std::uint8_t header[16];
                if (!file.Read(directory, header, sizeof header))
                    return std::nullopt;
                // Entries with names and entries with numbers are counted separately but stand in
                // one run after the header.
                const std::size_t entries = std::size_t{U16(header + 12)} + U16(header + 14);
                bool found = false;
                // The cap bounds the work when a damaged header states up to 131070 entries.
                for (std::size_t i = 0; i < entries && i < 4096; ++i)
                {
                    std::uint8_t entry[8];
                    if (!file.Read(directory + 16 + 8 * i, entry, sizeof entry))
                        return std::nullopt;
                    const std::uint32_t id = U32(entry);
                    // The top bit marks an entry known by name, which cannot be type 16. Below the
                    // type level the first entry is taken, whatever its id.
                    if (level == 0 && ((id & 0x80000000u) != 0 || id != wantedId))
                        continue;
                    const std::uint32_t target = U32(entry + 4);
                    if (level < 2)
                    {
                        // The top bit of the target says that it is another directory. Its absence
                        // here, or its presence at the last level, means a malformed tree.
                        if ((target & 0x80000000u) == 0)
                            return std::nullopt;
                        directory = root + (target & 0x7FFFFFFFu);
                    }
                    else
                    {
                        if ((target & 0x80000000u) != 0)
                            return std::nullopt;
                        dataEntry = target;
                    }
                    found = true;
                    break;
                }
                if (!found)
                    return std::nullopt;
            }

            std::uint8_t data[8];
            // The data entry is found by an offset from root, but the address it holds is relative
            // to the image and needs MapRva again.
            if (!file.Read(root + dataEntry, data, sizeof data))
                return std::nullopt;
            VersionInfoPlace place;
            place.size = U32(data + 4);
            // 40 + 52 bytes cover the block's head and the fixed part. Just these are mapped; the
            // stated size may still exceed the file, and the later reads then fail.
            if (place.size < 40 + 52
                || MapRva(headers, file.Size(), U32(data), 40 + 52, place.offset) != RvaPlace::InFile)
                return std::nullopt;
            return place;
        }
    }

    std::optional<FileVersion> ReadFileVersion(FileReader& file, const PeHeaders& headers)
    {
        const auto place = FindVersionInfo(file, headers);
        if (!place)
            return std::nullopt;
        // VS_VERSIONINFO: three words, L"VS_VERSION_INFO\0", padding, then the fixed part.
        std::uint8_t fixed[52];
        // Three words take 6 bytes and the 16 wide characters 32, which makes 38, padded to 40.
        if (!file.Read(place->offset + 40, fixed, sizeof fixed) || U32(fixed) != kFixedFileInfoSignature)
            return std::nullopt;
        // Each half packs two parts, the higher first: 0x0001000F and 0x00DE0000 give 1.15.222.0.
        const std::uint32_t ms = U32(fixed + 8);
        const std::uint32_t ls = U32(fixed + 12);
        return FileVersion{{static_cast<std::uint16_t>(ms >> 16), static_cast<std::uint16_t>(ms),
                            static_cast<std::uint16_t>(ls >> 16), static_cast<std::uint16_t>(ls)}};
    }

    std::string VersionResourceString(FileReader& file, const PeHeaders& headers, std::string_view key)
    {
        const auto place = FindVersionInfo(file, headers);
        if (!place || key.empty())
            return {};
        const std::size_t size = std::min<std::size_t>(place->size, kMostVersionInfoBytes);
        std::string block(size, '\0');
        if (!file.Read(place->offset, block.data(), block.size()))
            return {};
        std::string wide;
        for (const char c : key)
            wide += {c, '\0'};
        // The terminator makes the match end where the key ends, so "Product" does not match
        // "ProductName".
        wide += {'\0', '\0'};
        std::size_t at = block.find(wide);
        if (at == std::string::npos)
            return {};
        // The value follows the key's terminator, padded to a 4-byte boundary
        // of the block.
        at += wide.size();
        // Skips the padding two bytes at a time, in step with the UTF-16 units.
        while (at + 1 < block.size() && block[at] == '\0' && block[at + 1] == '\0')
            at += 2;
        std::string value;
        // Stops at a zero unit or the end of the block. A unit outside printable ASCII becomes one
        // '?', so the length in units is kept.
        for (; at + 1 < block.size() && (block[at] != '\0' || block[at + 1] != '\0'); at += 2)
            value += block[at + 1] == '\0' && block[at] > 0x1F && block[at] < 0x7F ? block[at] : '?';
        return value;
    }

    bool VersionResourceNames(FileReader& file, const PeHeaders& headers, std::string_view text)
    {
        const auto place = FindVersionInfo(file, headers);
        if (!place || text.empty())
            return false;
        // The strings of a version resource are UTF-16; what is looked for is ASCII.
        const std::size_t size = std::min<std::size_t>(place->size, kMostVersionInfoBytes);
        std::string block(size, '\0');
        if (!file.Read(place->offset, block.data(), block.size()))
            return false;
        std::string wide;
        for (const char c : text)
            wide += {c, '\0'};
        // No terminator is added here, so text also matches inside a longer string, a key as well
        // as a value. Letter case counts.
        return block.find(wide) != std::string::npos;
    }
}

// RUNTIME-COPY: the 16/9 bytes of runtime 1.15.222, at the plugin's own offsets, written again so that a slip in the
// plugin's own copy fails here.
#include "check/PeBuilder.h"

#include "game/GameAddressTable.h"

#include <cstring>
#include <stdexcept>

namespace Tessaryn::testing
{
    namespace
    {
        // Sits below the default sections' addresses, though BuildPe puts this section last in the
        // table. BuildPe also recognises the version section by this address, so no other section
        // may use it while versionResource is set.
        constexpr std::uint32_t kResourceRva = 0x100000;

        // Writes the low byte first, as PE fields are stored. The string must already reach past
        // the last byte written, since indexing does not grow it.
        void Put16(std::string& out, std::size_t at, std::uint16_t v)
        {
            out[at] = static_cast<char>(v);
            out[at + 1] = static_cast<char>(v >> 8);
        }
        void Put32(std::string& out, std::size_t at, std::uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                out[at + i] = static_cast<char>(v >> (8 * i));
        }

        // A resource tree: type 16 -> id 1 -> language 0x409 -> VS_VERSIONINFO;
        // with `iconsFirst`, type 3 (icons) listed before it, its own tree
        // and bytes at the section's end.
        std::string VersionResource(const std::array<std::uint16_t, 4>& v, const std::string& productName,
                                    bool iconsFirst)
        {
            std::string r(0x200, '\0');
            // Fills a one-entry directory of 24 bytes: a 16-byte header with the count of ID
            // entries at +14, then the ID and its target. The top bit of a target marks another
            // directory; without it the target is a data entry. Both are offsets from the
            // section's start.
            const auto directory = [&](std::size_t at, std::uint32_t id, std::uint32_t target) {
                Put16(r, at + 14, 1);
                Put32(r, at + 16, id);
                Put32(r, at + 20, target);
            };
            std::size_t dataEntry = 0x48;
            if (iconsFirst)
            {
                // Two root entries make the root 32 bytes, so the next directory starts at 0x20
                // instead of 0x18. The chain then ends with its data entry at 0x50 to 0x5F, right
                // before the version data at 0x60.
                Put16(r, 0x0E, 2);
                Put32(r, 0x10, 3);
                Put32(r, 0x14, 0x80000000u | 0x1A0);
                Put32(r, 0x18, 16);
                Put32(r, 0x1C, 0x80000000u | 0x20);
                directory(0x20, 1, 0x80000000u | 0x38);
                directory(0x38, 0x409, 0x50);
                dataEntry = 0x50;
                directory(0x1A0, 1, 0x80000000u | 0x1B8);
                directory(0x1B8, 0x409, 0x1D0);
                // A data entry holds an RVA, unlike the directory targets above, so the section's
                // address is added.
                Put32(r, 0x1D0, kResourceRva + 0x1E0);
                Put32(r, 0x1D4, 16);
                for (std::size_t i = 0x1E0; i < 0x1F0; ++i)
                    r[i] = static_cast<char>(0xFF);
            }
            else
            {
                directory(0x00, 16, 0x80000000u | 0x18);
                directory(0x18, 1, 0x80000000u | 0x30);
                directory(0x30, 0x409, 0x48);
            }
            // The fixed part, then the product's name as a string of its own.
            const std::string name = productName.empty() ? "" : "ProductName" + std::string(1, '\0') + productName;
            // 92 is 6 bytes of lengths and type, 32 of key, 2 of padding and 52 of fixed data. The
            // name adds two bytes per character and a terminator: "Starfield" gives 11 + 1 + 9 =
            // 21 characters, so 44 bytes and 136 in all. With iconsFirst a product name may have
            // at most 101 characters before it reaches the icon tree at 0x1A0.
            const auto size = static_cast<std::uint16_t>(92 + (name.empty() ? 0 : 2 * (name.size() + 1)));
            Put32(r, dataEntry, kResourceRva + 0x60); // data RVA
            Put32(r, dataEntry + 4, size);
            const std::size_t info = 0x60;
            Put16(r, info, size);
            // Only the low byte of each UTF-16 unit is written; the high one stays zero from the
            // fill, which is right for ASCII alone.
            for (std::size_t i = 0; i < name.size(); ++i)
                r[info + 92 + 2 * i] = name[i];
            Put16(r, info + 2, 52);
            const char16_t key[] = u"VS_VERSION_INFO";
            std::memcpy(r.data() + info + 6, key, sizeof key);
            Put32(r, info + 40, 0xFEEF04BD);
            Put32(r, info + 44, 0x00010000);
            Put32(r, info + 48, static_cast<std::uint32_t>(v[0]) << 16 | v[1]);
            Put32(r, info + 52, static_cast<std::uint32_t>(v[2]) << 16 | v[3]);
            return r;
        }
    }

    PeLayout MatchingGame()
    {
        PeLayout layout;
        // The offsets come from the plugin's table but the default sections are fixed, so a site
        // that moves off those pages needs a new section in PeLayout, or BuildPe leaves its bytes
        // out.
        for (const std::uintptr_t site : GameAddressTable::AspectConstantSiteOffsets)
            layout.bytes[static_cast<std::uint32_t>(site)] = {0x39, 0x8E, 0xE3, 0x3F};
        return layout;
    }

    std::string BuildPe(const PeLayout& layout)
    {
        std::vector<PeSection> sections = layout.sections;
        if (layout.versionResource)
            sections.push_back({".rsrc", kResourceRva, 0x200, 0x200});

        const std::size_t peOffset = 0x80;
        const std::size_t optionalSize = layout.is64 ? 240 : 224;
        const std::size_t tableOffset = peOffset + 24 + optionalSize;
        // Rounds the headers up to the next 512 bytes: with four sections in a 64-bit file, 392 +
        // 160 = 552 becomes 1024.
        std::size_t rawPointer = (tableOffset + 40 * sections.size() + 0x1FF) & ~std::size_t{0x1FF};

        std::string out(rawPointer, '\0');
        out[0] = 'M';
        out[1] = 'Z';
        Put32(out, 0x3C, peOffset);
        std::memcpy(out.data() + peOffset, "PE\0\0", 4);
        Put16(out, peOffset + 4, layout.is64 ? 0x8664 : 0x014C);
        Put16(out, peOffset + 6, static_cast<std::uint16_t>(sections.size()));
        Put16(out, peOffset + 20, static_cast<std::uint16_t>(optionalSize));
        Put16(out, peOffset + 22, 0x0022);
        const std::size_t optional = peOffset + 24;
        Put16(out, optional, layout.is64 ? 0x20B : 0x10B);
        // These offsets hold for the 64-bit optional header only. A 32-bit file still gets the
        // .rsrc section, but no directory entry pointing to it.
        if (layout.is64)
        {
            Put32(out, optional + 108, 16);
            if (layout.versionResource)
            {
                Put32(out, optional + 128, kResourceRva);
                Put32(out, optional + 132, 0x200);
            }
        }

        for (std::size_t i = 0; i < sections.size(); ++i)
        {
            PeSection s = sections[i];
            std::string data(s.rawSize, '\0');
            if (s.virtualAddress == kResourceRva && layout.versionResource)
            {
                // The section is as long as its data, so the file ends exactly
                // where its last section does, as a linker leaves it.
                data = VersionResource(layout.fileVersion, layout.productName, layout.iconsFirst);
                s.rawSize = s.virtualSize = static_cast<std::uint32_t>(data.size());
            }
            const std::size_t entry = tableOffset + 40 * i;
            std::memcpy(out.data() + entry, s.name.data(), std::min<std::size_t>(s.name.size(), 8));
            Put32(out, entry + 8, s.virtualSize);
            Put32(out, entry + 12, s.virtualAddress);
            Put32(out, entry + 16, s.rawSize);
            Put32(out, entry + 20, static_cast<std::uint32_t>(rawPointer));
            for (const auto& [rva, bytes] : layout.bytes)
            {
                // All four bytes must lie in the section's raw data. A site in the part that
                // exists only in memory, or across its end, is skipped without an error.
                if (rva >= s.virtualAddress && rva + 4 <= s.virtualAddress + s.rawSize)
                    std::memcpy(data.data() + (rva - s.virtualAddress), bytes.data(), 4);
            }
            // The file's length and rawPointer must grow by the same amount, or the next section's
            // header would point at the wrong bytes.
            out += data;
            rawPointer += s.rawSize;
        }
        return out;
    }
}

/*
 * Reads a plugin's exported version record out of its DLL without running it, and decides whether
 * the host would accept it. ReadPluginAsResource maps the file, finds the record through
 * FindExport and copies it out before unmapping, so later checks need only the copy.
 * CheckVersionRecord then applies its tests in a fixed order and returns the first reason that
 * holds, or an empty string. The table of known plugins takes part twice: it can refuse an old
 * version, and it can deny version independence.
 */
#include "host/VersionRecordCheck.h"

#include "base/OwnWork.h"

#include <windows.h>

#include <cstring>

namespace sim
{
    namespace
    {
        // The width in bytes of the name and author fields, terminator included.
        constexpr std::size_t kTextField = 256;

        // The host's own list of plugins it knows: a record of that name
        // (matched exactly, letter case included) below the entry's version
        // is refused with the entry's words; a plugin marked here is never
        // version-independent, whatever its words say.
        struct KnownPlugin
        {
            const char* name;
            // Versions strictly below this are refused; 0 refuses none, as the comparison is
            // unsigned.
            std::uint32_t lowestVersion;
            const char* reason;
            bool versionIndependent;
        };
        constexpr const char* kBrokenBefore2 = "broken before plugin version 2.0.0";
        // Versions are compared as raw numbers, so each entry uses its plugin's own scheme:
        // 0x02000000 is a packed 2.0.0, while 10001 is a plain count.
        constexpr KnownPlugin kKnownPlugins[] = {
            {"BakaAchievementEnabler", 0x02000000, kBrokenBefore2, true},
            {"BakaKillMyGames", 0x02000000, kBrokenBefore2, true},
            {"BakaQuitGameFix", 0x02000000, kBrokenBefore2, true},
            {"BakaQuickFullSaves", 0x02000000, kBrokenBefore2, true},
            {"StarfieldRadio", 10001, "crashes due to bad version data (update past version 1.0.3)", true},
            {"SaveTweaks", 4, "crashes due to bad version data (update past version 3)", true},
            {"Starfield-NoAffinityLoss", 10301, "crashes due to bad version data (update past version 1.3.0)", true},
            {"Starfield Engine Fixes - SFSE Plugin by LarannKiar", 0, "", false},
        };

        // The first entry of the record's name decides; null when none has it.
        const KnownPlugin* KnownEntry(const CopiedRecord& record)
        {
            const char* name = reinterpret_cast<const char*>(record.data() + RecordField::kName);
            for (const KnownPlugin& known : kKnownPlugins)
            {
                // The comparison stops at the terminator or after 256 bytes, so a name that fills
                // its field without a terminator is not read past it.
                if (strncmp(name, known.name, kTextField) == 0)
                    return &known;
            }
            return nullptr;
        }

        // The mapped image's export of `name`, as an address in the mapping,
        // with `size` bytes of it inside the image.
        const std::uint8_t* FindExport(const std::uint8_t* base, std::size_t imageSize, const char* name,
                                       std::size_t size)
        {
            // The caller must have checked the headers as 64-bit first; nothing here tests them
            // again.
            const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
            const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
            const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
            // An address of 0 means the image exports nothing.
            if (directory.VirtualAddress == 0 || directory.VirtualAddress + sizeof(IMAGE_EXPORT_DIRECTORY) > imageSize)
                return nullptr;
            const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
            // Names and ordinals run in parallel: the entry at i in the first has its index into
            // the functions table at i in the second. That index already counts from 0, so the
            // directory's ordinal base is not applied.
            const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
            const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
            const auto* functions = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
            for (DWORD i = 0; i < exports->NumberOfNames; ++i)
            {
                if (std::strcmp(reinterpret_cast<const char*>(base + names[i]), name) != 0)
                    continue;
                const DWORD rva = functions[ordinals[i]];
                // An export whose wanted bytes would run past the image's end is treated as
                // absent, so the caller can copy the full size.
                return rva + size <= imageSize ? base + rva : nullptr;
            }
            return nullptr;
        }
    }

    std::uint32_t RecordWord(const CopiedRecord& record, std::size_t offset)
    {
        // Copied rather than read through a cast pointer, since a byte array promises no alignment
        // for a 32-bit word. The caller keeps offset + 4 within the record.
        std::uint32_t value;
        std::memcpy(&value, record.data() + offset, sizeof value);
        return value;
    }

    std::string RecordText(const CopiedRecord& record, std::size_t offset)
    {
        // Bounded by the field's width, so it also works on a record whose terminators
        // CheckVersionRecord has not forced yet, as in the scan's report.
        const char* text = reinterpret_cast<const char*>(record.data() + offset);
        return std::string(text, strnlen(text, kTextField));
    }

    std::string BoxVersionText(std::uint32_t version)
    {
        // Read as the host reads a game version: the build in 12 bits.
        if ((version >> 24) == 0)
            return std::to_string(version);
        // A plain count such as 10001 has a zero high byte and has been returned as "10001" above;
        // what gets here is split into four parts.
        return VersionText(version);
    }

    std::string ReadPluginAsResource(const char* path, CopiedRecord& record, PluginExports& exports,
                                     std::uint32_t& errorCode)
    {
        CountOwnWork();
        // Cleared first, so a failure leaves no exports or error code from an earlier call; the
        // record is written only when it is found.
        exports = {};
        errorCode = 0;
        HMODULE mapping = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (mapping == nullptr)
        {
            // Only this failure sets an error code; the problems found in the headers below come
            // back as words with a code of 0.
            errorCode = GetLastError();
            return kCouldNotLoad;
        }
        // The handle of a resource mapping carries a tag in its low bits.
        const auto* base =
            reinterpret_cast<const std::uint8_t*>(reinterpret_cast<std::uintptr_t>(mapping) & ~std::uintptr_t{3});
        std::string problem;
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
        // The order decides the words. Magic lies at the same offset in both header layouts, so a
        // 32-bit DLL is recognised before the machine test and gets its own reason, while an ARM64
        // DLL falls through to "not a 64-bit image".
        if (dos->e_magic != IMAGE_DOS_SIGNATURE || nt->Signature != IMAGE_NT_SIGNATURE)
            problem = "not a Windows image";
        else if (nt->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC)
            problem = kThirtyTwoBit;
        else if (nt->FileHeader.Machine != IMAGE_FILE_MACHINE_AMD64
                 || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
            problem = "not a 64-bit image";
        else if (const std::uint8_t* found =
                     FindExport(base, nt->OptionalHeader.SizeOfImage, "SFSEPlugin_Version", record.size()))
        {
            std::memcpy(record.data(), found, record.size());
            // One byte is enough here, as only the presence of the entry point is asked, not its
            // content.
            exports.load = FindExport(base, nt->OptionalHeader.SizeOfImage, "SFSEPlugin_Load", 1) != nullptr;
            exports.preload = FindExport(base, nt->OptionalHeader.SizeOfImage, "SFSEPlugin_Preload", 1) != nullptr;
        }
        else
            problem = kNoVersionData;
        // Reached by every path that got a mapping; the record was copied out above because the
        // found pointer ends here.
        FreeLibrary(mapping);
        return problem;
    }

    // Separate from version independence: a record with only kAddressLibrary set needs the file
    // and must still list the game's runtime.
    bool AsksForAddressLibrary(const CopiedRecord& record)
    {
        return (RecordWord(record, RecordField::kAddressIndependence) & (kAddressLibrary | kAddressLibraryV2)) != 0;
    }

    bool IsVersionIndependent(const CopiedRecord& record)
    {
        // The table can only take independence away; an entry marked true leaves the decision to
        // the record's words.
        if (const KnownPlugin* known = KnownEntry(record); known != nullptr && !known->versionIndependent)
            return false;
        const std::uint32_t address = RecordWord(record, RecordField::kAddressIndependence);
        const std::uint32_t structure = RecordWord(record, RecordField::kStructureIndependence);
        // All three must hold: an accepted address bit, an accepted structure bit and a breaking
        // word of 0. With any of them failing, the runtime list decides.
        return (address & (kAddressSignatures | kAddressLibraryV2)) != 0
               && (structure & (kStructuresNone | kStructures1_14_70)) != 0
               && RecordWord(record, RecordField::kReservedBreaking) == 0;
    }

    // The first failing test gives the reason, so moving one changes what a plugin with several
    // problems is told. The record is changed in place.
    std::string CheckVersionRecord(CopiedRecord& record, bool addressLibraryPresent)
    {
        // Done before any test, so that later uses of the caller's record find both texts
        // terminated.
        record[RecordField::kName + kTextField - 1] = 0;
        record[RecordField::kAuthor + kTextField - 1] = 0;

        if (RecordWord(record, RecordField::kDataVersion) == 0)
            return kRefusedBadVersionData;
        if (record[RecordField::kName] == 0)
            return kRefusedNoName;
        // Comes before the library and runtime tests, so a known broken version gets the table's
        // words even if those would refuse it too.
        if (const KnownPlugin* known = KnownEntry(record);
            known != nullptr && RecordWord(record, RecordField::kPluginVersion) < known->lowestVersion)
            return known->reason;

        // Asked for whether or not the record is version-independent, and
        // even when the breaking word forces the runtime list.
        if (AsksForAddressLibrary(record) && !addressLibraryPresent)
            return kRefusedAddressLibrary;
        if (!IsVersionIndependent(record))
        {
            bool listed = false;
            for (std::size_t i = 0; i < kCompatibleRuntimeSlots; ++i)
            {
                const std::uint32_t runtime = RecordWord(record, RecordField::kCompatibleRuntimes + 4 * i);
                // A zero ends the list, so a runtime placed after an empty slot does not count.
                if (runtime == 0)
                    break;
                // Only an exact match counts, down to the sub-build; a neighbouring build is not
                // enough.
                listed = listed || runtime == kHostRuntime;
            }
            if (!listed)
                return kRefusedIncompatibleGame;
        }
        // Applies to version-independent records as well; a requirement equal to the host's
        // version passes, and so does 0.
        if (RecordWord(record, RecordField::kHostVersionRequired) > kHostVersion)
            return kRefusedNewerHost;
        return {};
    }

    std::string VersionText(std::uint32_t packed)
    {
        return std::to_string(packed >> 24) + "." + std::to_string((packed >> 16) & 0xFF) + "."
               + std::to_string((packed >> 4) & 0xFFF) + "." + std::to_string(packed & 0xF);
    }
}

/*
 * Gives the process memory at the game's offsets, using one large array in the executable's own
 * image, addressed as module base plus offset. Prepare has to succeed before anything is written,
 * because the writing methods do not check their offsets against the array. LayOutSites then fills
 * the sites and records their bytes, while InstallStub and SetPointer put functions and pointers
 * in place. SiteBytes and SiteProtection read what the memory holds now, to be compared with the
 * recorded bytes.
 */
#include "game/GameImage.h"

#include "game/GameContract.h"
#include "report/Report.h"

#include <cstdio>
#include <cstring>

namespace sim
{
    namespace
    {
        // Large enough that, wherever the linker puts it after our own code,
        // it spans the lowest function offset to the setting slot. Named
        // into .bss: -fdata-sections would give it a .data section of its
        // own, and the program's file 100 MiB of zeros.
        alignas(4096) unsigned char g_image[0x6400000] __attribute__((section(".bss")));

        constexpr std::array<std::uint8_t, 4> kSixteenByTenBytes = {0xCD, 0xCC, 0xCC, 0x3F};

        // Protection changes for each whole page the range touches, not just the bytes asked for.
        // A failure is reported and the caller carries on.
        void Protect(std::uintptr_t offset, std::size_t size, DWORD protection)
        {
            DWORD previous = 0;
            if (!VirtualProtect(GameImage::At(offset), size, protection, &previous))
                Report("setup: VirtualProtect(+0x%llx) failed: %lu", static_cast<unsigned long long>(offset),
                       GetLastError());
        }
    }

    // Names match exactly, case included; an unknown one leaves variant untouched.
    bool ParseImageVariant(const std::string& name, ImageVariant& variant)
    {
        if (name == "matching")
            variant = ImageVariant::Matching;
        else if (name == "sites-0-3")
            variant = ImageVariant::Sites0And3;
        else if (name == "all-sites")
            variant = ImageVariant::AllSites;
        else if (name == "site-4-no-access")
            variant = ImageVariant::Site4NoAccess;
        else
            return false;
        return true;
    }

    std::uintptr_t GameImage::Base()
    {
        return reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
    }

    std::uint8_t* GameImage::At(std::uintptr_t offset)
    {
        return reinterpret_cast<std::uint8_t*>(Base() + offset);
    }

    bool GameImage::Prepare()
    {
        const auto first = reinterpret_cast<std::uintptr_t>(g_image);
        const auto end = first + sizeof g_image;
        // These are the lowest and highest offsets in GameContract.h, so covering both covers the
        // rest; an offset added beyond either must take its place here. An array starting at
        // +0x700000 would fail, being above 0x677F70.
        const std::uintptr_t lowest = Base() + kLookupSettingOffset;
        const std::uintptr_t highest = Base() + kSettingCollectionSlotOffset + sizeof(void*);
        Report("image: base 0x%llx, stand-in array at +0x%llx to +0x%llx", static_cast<unsigned long long>(Base()),
               static_cast<unsigned long long>(first - Base()), static_cast<unsigned long long>(end - Base()));
        if (first > lowest || end < highest)
        {
            Report("setup: the stand-in array does not cover the game offsets");
            return false;
        }
        return true;
    }

    namespace
    {
        std::array<std::array<std::uint8_t, 4>, kAspectSiteOffsets.size()> g_laidOut{};
    }

    // All zeros until LayOutSites has run; an index past the last site throws.
    std::array<std::uint8_t, 4> GameImage::LaidOutBytes(std::size_t index)
    {
        return g_laidOut.at(index);
    }

    void GameImage::LayOutSites(ImageVariant variant)
    {
        for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
        {
            // With Sites0And3, sites 0 and 3 get the other bytes and sites 1, 2 and 4 keep 16/9.
            const bool differs =
                variant == ImageVariant::AllSites || (variant == ImageVariant::Sites0And3 && (i == 0 || i == 3));
            const auto& bytes = differs ? kSixteenByTenBytes : kSixteenByNineBytes;
            g_laidOut[i] = bytes;
            // An earlier layout may have left the page read-only or without access, so it is made
            // writable before the copy.
            Protect(kAspectSiteOffsets[i], bytes.size(), PAGE_READWRITE);
            std::memcpy(At(kAspectSiteOffsets[i]), bytes.data(), bytes.size());
        }
        // Sites 1, 2 and 3 (0x24D7138, 0x24D745B, 0x24D75BF) share the page at 0x24D7000, so
        // protection set for one holds for all three.
        for (const std::uintptr_t offset : kAspectSiteOffsets)
            Protect(offset, 4, PAGE_READONLY);
        // Done last, since the loop above would make the page readable again.
        if (variant == ImageVariant::Site4NoAccess)
            Protect(kAspectSiteOffsets[4], 4, PAGE_NOACCESS);
    }

    std::array<std::uint8_t, 4> GameImage::SiteBytes(std::size_t index)
    {
        std::array<std::uint8_t, 4> bytes{};
        // A site the scenario made unreadable is read through a moment's
        // access of the simulator's own, which the plugin never sees.
        const DWORD protection = SiteProtection(index);
        if (protection == PAGE_NOACCESS)
            Protect(kAspectSiteOffsets.at(index), bytes.size(), PAGE_READONLY);
        std::memcpy(bytes.data(), At(kAspectSiteOffsets.at(index)), bytes.size());
        // Put back so that a later read by the plugin still faults.
        if (protection == PAGE_NOACCESS)
            Protect(kAspectSiteOffsets.at(index), bytes.size(), PAGE_NOACCESS);
        return bytes;
    }

    // Returns 0 when the query fails, which ProtectionName prints as 0x0.
    DWORD GameImage::SiteProtection(std::size_t index)
    {
        MEMORY_BASIC_INFORMATION info{};
        if (VirtualQuery(At(kAspectSiteOffsets.at(index)), &info, sizeof info) == 0)
            return 0;
        return info.Protect;
    }

    void GameImage::InstallStub(std::uintptr_t offset, const void* target)
    {
        // Bytes 0-1 are the mov opcode, 2-9 the 64-bit target and 10-11 the jump. A full address
        // reaches a target anywhere in memory, and only rax is overwritten, so the arguments
        // arrive unchanged.
        std::uint8_t stub[12] = {0x48, 0xB8};
        const auto address = reinterpret_cast<std::uint64_t>(target);
        std::memcpy(stub + 2, &address, sizeof address);
        stub[10] = 0xFF;
        stub[11] = 0xE0;
        Protect(offset, sizeof stub, PAGE_EXECUTE_READWRITE);
        std::memcpy(At(offset), stub, sizeof stub);
        // Makes the processor drop instructions it may have fetched from here before the write.
        FlushInstructionCache(GetCurrentProcess(), At(offset), sizeof stub);
        Protect(offset, sizeof stub, PAGE_EXECUTE_READ);
    }

    // Changes no protection, unlike InstallStub, so the slot's page must still be writable.
    void GameImage::SetPointer(std::uintptr_t offset, void* value)
    {
        std::memcpy(At(offset), &value, sizeof value);
    }

    std::string ProtectionName(DWORD protection)
    {
        switch (protection)
        {
        case PAGE_NOACCESS: return "no-access";
        case PAGE_READONLY: return "read-only";
        case PAGE_READWRITE: return "read-write";
        case PAGE_WRITECOPY: return "write-copy";
        case PAGE_EXECUTE: return "execute";
        case PAGE_EXECUTE_READ: return "execute-read";
        case PAGE_EXECUTE_READWRITE: return "execute-read-write";
        case PAGE_EXECUTE_WRITECOPY: return "execute-write-copy";
        // A protection combined with a modifier matches no case above: PAGE_GUARD with
        // PAGE_READWRITE prints as 0x104.
        default: {
            char text[16];
            std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(protection));
            return text;
        }
        }
    }
}

#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace sim
{
    enum class ImageVariant
    {
        Matching,      // the five sites hold 16/9, as in 1.15.222
        Sites0And3,    // another build: sites 0 and 3 hold something else
        AllSites,      // no site holds 16/9
        Site4NoAccess, // the five hold 16/9, but site 4's page cannot be read: a read of it faults
    };
    bool ParseImageVariant(const std::string& name, ImageVariant& variant);

    // The simulator's own executable image stands in for the game's: a large
    // zero-initialised array inside it covers every game offset, so the
    // plugin's GetModuleHandleA(nullptr) + offset lands in memory we lay out.
    class GameImage
    {
    public:
        // Checks the array covers every offset; false (with a report) if not.
        static bool Prepare();
        static std::uintptr_t Base();
        static std::uint8_t* At(std::uintptr_t offset);

        // Writes the sites' bytes on read-only pages, like the game's constants.
        static void LayOutSites(ImageVariant variant);
        static std::array<std::uint8_t, 4> SiteBytes(std::size_t index);
        // What the game had at a site: the bytes its image was laid out with.
        static std::array<std::uint8_t, 4> LaidOutBytes(std::size_t index);
        static DWORD SiteProtection(std::size_t index);

        // mov rax, target; jmp rax, at base + offset, on an executable page.
        static void InstallStub(std::uintptr_t offset, const void* target);

        static void SetPointer(std::uintptr_t offset, void* value);
    };

    std::string ProtectionName(DWORD protection);
}

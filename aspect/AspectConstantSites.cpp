#include "aspect/AspectConstantSites.h"

#include "aspect/SiteFailureCodes.h"
#include "game/GameAddressTable.h"
#include "game/GameBase.h"
#include "identity/FatalError.h"

#include <string>

namespace Tessaryn
{
    namespace
    {
        // The line the fatal box names: a fixed part of its text, which
        // players and their bug reports know, not a line of this file.
        constexpr std::int32_t kReportedLine = 609;
    }

    std::vector<std::uint64_t> g_aspectConstantSites;

    bool BytesMatch(std::span<const std::uint8_t> expected, std::uint64_t address) noexcept
    {
        if (address == 0 || expected.empty())
            return false;
        // Byte by byte: two of the sites are at odd addresses.
        const auto* actual = reinterpret_cast<const volatile std::uint8_t*>(static_cast<std::uintptr_t>(address));
        bool match = true;
        for (std::size_t k = 0; k < expected.size(); ++k)
        {
            if (actual[k] != expected[k])
                match = false; // and go on to the last byte
        }
        return match;
    }

    bool HandleOnPluginLoad()
    {
        g_aspectConstantSites.clear();
        for (const std::uintptr_t offset : GameAddressTable::AspectConstantSiteOffsets)
            g_aspectConstantSites.push_back(GameAddress(offset));

        std::vector<std::int32_t> failures;
        for (std::size_t i = 0; i < g_aspectConstantSites.size(); ++i)
        {
            if (!BytesMatch(GameAddressTable::AspectConstantBytes, g_aspectConstantSites.at(i)))
                failures.push_back(static_cast<std::int32_t>(i));
        }
        if (failures.empty())
            return true;

        ShowFatalErrorAndTerminate(
            FormatFatalErrorText("Tessaryn::HandleOnPluginLoad", kReportedLine,
                                 "couldn't install, error code: " + FormatSiteFailureCodes(failures)));
        return false;
    }
}

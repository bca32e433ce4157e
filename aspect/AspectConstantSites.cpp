#include "aspect/AspectConstantSites.h"

#include "aspect/SiteFailureCodes.h"
#include "game/GameAddressTable.h"
#include "game/GameBase.h"
#include "identity/FatalError.h"

#include <cstring>

namespace Tessaryn
{
    namespace
    {
        // The line the fatal box names: a fixed part of its text, which
        // players and their bug reports know, not a line of this file.
        constexpr std::int32_t kReportedLine = 609;
        constexpr const char* kReportedFunction = "Tessaryn::HandleOnPluginLoad";

        // Out of the load's way: the report and its kilobyte of text happen
        // only on a game build the plugin is not for.
        [[gnu::cold, gnu::noinline]] void ReportFailingSites(std::span<const std::int32_t> failures) noexcept
        {
            FixedText<64> errorText("couldn't install, error code: ");
            errorText.Append(FormatSiteFailureCodes(failures).view());
            ShowFatalErrorAndTerminate(
                FormatFatalErrorText(kReportedFunction, kReportedLine, errorText.view()).c_str());
        }
    }

    FixedList<std::uint64_t, kAspectConstantSiteCount> g_aspectConstantSites;

    bool BytesMatch(std::span<const std::uint8_t> expected, std::uint64_t address) noexcept
    {
        if (address == 0 || expected.empty())
            return false;
        const auto* actual = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(address));
        // A site's four bytes in one load each side, which x64 makes at any
        // alignment: two of the sites are at odd addresses.
        if (expected.size() == sizeof(std::uint32_t))
        {
            std::uint32_t have = 0;
            std::uint32_t want = 0;
            std::memcpy(&have, actual, sizeof have);
            std::memcpy(&want, expected.data(), sizeof want);
            return have == want;
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            if (actual[i] != expected[i])
                return false;
        }
        return true;
    }

    bool HandleOnPluginLoad() noexcept
    {
        g_aspectConstantSites.clear();
        FixedList<std::int32_t, kAspectConstantSiteCount> failures;
        for (const std::uintptr_t offset : GameAddressTable::AspectConstantSiteOffsets)
        {
            const std::uint64_t site = GameAddress(offset);
            // Every site is checked, so that the report names all that differ.
            if (!BytesMatch(GameAddressTable::AspectConstantBytes, site))
                failures.push_back(static_cast<std::int32_t>(g_aspectConstantSites.size()));
            g_aspectConstantSites.push_back(site);
        }
        if (failures.empty())
            return true;

        ReportFailingSites(failures);
        return false;
    }
}

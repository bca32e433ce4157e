#include "aspect/AspectConstantSites.h"

#include "aspect/SiteFailureCodes.h"
#include "identity/FatalError.h"

namespace Tessaryn
{
    namespace
    {
        // The line the fatal box names: a fixed part of its text, which
        // players and their bug reports know, not a line of this file.
        constexpr std::int32_t kReportedLine = 609;
        constexpr const char* kReportedFunction = "Tessaryn::HandleOnPluginLoad";
    }

    FixedList<std::uint64_t, kAspectConstantSiteCount> g_aspectConstantSites;

    bool BytesMatch(std::span<const std::uint8_t> expected, std::uint64_t address) noexcept
    {
        if (address == 0 || expected.empty())
            return false;
        const auto* actual = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(address));
        if (expected.size() == sizeof(std::uint32_t))
            return ReadFourBytes(actual) == ReadFourBytes(expected.data());
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            if (actual[i] != expected[i])
                return false;
        }
        return true;
    }

    // Out of the load's way: the report and its kilobyte of text happen only
    // on a game build the plugin is not for.
    [[gnu::noinline]] void ReportFailingAspectConstantSites(std::uint32_t failedSites) noexcept
    {
        FixedList<std::int32_t, kAspectConstantSiteCount> failures;
        for (std::size_t site = 0; site < kAspectConstantSiteCount; ++site)
        {
            if (failedSites & (1u << site))
                failures.push_back(static_cast<std::int32_t>(site));
        }
        FixedText<64> errorText;
        errorText.Append("couldn't install, error code: ");
        errorText.Append(FormatSiteFailureCodes(failures).view());
        ShowFatalErrorAndTerminate(FormatFatalErrorText(kReportedFunction, kReportedLine, errorText.view()).c_str());
    }
}

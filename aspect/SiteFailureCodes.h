#pragma once

// The failure codes of the load-time site check, as the fatal report and the
// pre-flight checker both write them: "0x" and the site's index in decimal,
// one after another, so sites 0 and 3 give "0x00x3".

#include "fixed/FixedText.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Tessaryn
{
    // The most sites the load's check can name: it keeps one bit a site in a
    // 32-bit mask.
    inline constexpr std::size_t kMostAspectConstantSites = 32;

    // Room for the codes of that many sites, "0x" and up to 4 digits each.
    using SiteFailureCodesText = FixedText<kMostAspectConstantSites * 6>;

    constexpr SiteFailureCodesText FormatSiteFailureCodes(std::span<const std::int32_t> failingSites) noexcept
    {
        SiteFailureCodesText codes;
        for (const std::int32_t site : failingSites)
            codes.Append("0x").AppendDecimal(site);
        return codes;
    }
}

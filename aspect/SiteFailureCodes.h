#pragma once

// The failure codes of the load-time site check, as the fatal report and the
// pre-flight checker both write them: "0x" and the site's index in decimal,
// one after another, so sites 0 and 3 give "0x00x3".

#include <cstdint>
#include <span>
#include <string>

namespace Tessaryn
{
    inline std::string FormatSiteFailureCodes(std::span<const std::int32_t> failingSites)
    {
        std::string codes;
        for (const std::int32_t site : failingSites)
            codes += "0x" + std::to_string(site);
        return codes;
    }
}

#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace Tessaryn
{
    struct SupportedResolution
    {
        int width;
        int height;
        std::uint32_t ratioBits; // the float nearest width / height
    };

    inline constexpr std::array<SupportedResolution, 4> kSupportedResolutions = {{
        {2560, 1080, 0x4017B426}, // 64/27
        {3440, 1440, 0x4018E38E}, // 43/18
        {3840, 1600, 0x4019999A}, // 12/5
        {5120, 1440, 0x40638E39}, // 32/9
    }};

    // The float nearest width / height (both convert exactly, and the
    // division rounds to nearest): the rule the table's rows follow, and the
    // one for any other wide screen.
    constexpr std::uint32_t RatioBits(int width, int height) noexcept
    {
        return std::bit_cast<std::uint32_t>(static_cast<float>(width) / static_cast<float>(height));
    }

    constexpr const SupportedResolution* FindSupportedResolution(int width, int height) noexcept
    {
        for (const SupportedResolution& row : kSupportedResolutions)
        {
            if (row.width == width && row.height == height)
                return &row;
        }
        return nullptr;
    }

    // Wider than 16:9, in whole pixels.
    constexpr bool IsWiderThanSixteenByNine(int width, int height) noexcept
    {
        return static_cast<long long>(width) * 9 > static_cast<long long>(height) * 16;
    }

    // Wider than 16:9 and at most 32:9, in whole pixels: the screens that
    // bAnyWideScreen=1 lets in beside the table's.
    constexpr bool IsWideScreen(int width, int height) noexcept
    {
        return IsWiderThanSixteenByNine(width, height)
               && static_cast<long long>(width) * 9 <= static_cast<long long>(height) * 32;
    }

    // What the patch makes of a screen, by its size alone.
    enum class ScreenKind
    {
        Unusable,                // no width or height above zero
        InTable,                 // one of kSupportedResolutions
        Wide,                    // wider than 16:9 and at most 32:9, not in the table
        SixteenByNineOrNarrower, // portrait included
        WiderThanThirtyTwoByNine,
    };
    struct ScreenClass
    {
        ScreenKind kind;
        // The bits the sites would get: the table's row, or for a wide screen
        // the nearest float to its ratio; 0 for the others.
        std::uint32_t ratioBits;
    };

    constexpr ScreenClass ClassifyScreen(int width, int height) noexcept
    {
        if (width <= 0 || height <= 0)
            return {ScreenKind::Unusable, 0};
        if (const SupportedResolution* row = FindSupportedResolution(width, height))
            return {ScreenKind::InTable, row->ratioBits};
        if (IsWideScreen(width, height))
            return {ScreenKind::Wide, RatioBits(width, height)};
        if (!IsWiderThanSixteenByNine(width, height))
            return {ScreenKind::SixteenByNineOrNarrower, 0};
        return {ScreenKind::WiderThanThirtyTwoByNine, 0};
    }

    // Whether the sites get the screen's ratio: always for the table's rows,
    // for another wide screen only with bAnyWideScreen=1, never otherwise.
    constexpr bool WritesRatio(ScreenClass screen, bool anyWideScreen) noexcept
    {
        return screen.kind == ScreenKind::InTable || (screen.kind == ScreenKind::Wide && anyWideScreen);
    }

    // Size of the span whose protection is changed around each site write.
    inline constexpr std::size_t kSiteProtectionSpan = 200;

    // Writes the primary screen's ratio over every recorded 16/9 site when
    // the screen is one of the supported resolutions, or, with
    // bAnyWideScreen=1 in the INI file, any screen wider than 16:9 and at
    // most 32:9 (read only for such a screen). True when every site was
    // written and its protection put back (or there are no sites).
    bool ApplyScreenAspectRatio() noexcept;
}

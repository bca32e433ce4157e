#include "aspect/ScreenAspectRatio.h"

#include "aspect/AspectConstantSites.h"
#include "aspect/ScopedPageProtection.h"
#include "os/Win32Api.h"

#include <bit>
#include <cstring>

namespace Tessaryn
{
    namespace
    {
        constexpr bool RatioBitsAreNearestFloats()
        {
            for (const SupportedResolution& row : kSupportedResolutions)
            {
                if (std::bit_cast<std::uint32_t>(static_cast<float>(row.width) / static_cast<float>(row.height))
                    != row.ratioBits)
                    return false;
            }
            return true;
        }
        static_assert(RatioBitsAreNearestFloats());

        const SupportedResolution* FindSupportedResolution(int width, int height) noexcept
        {
            for (const SupportedResolution& row : kSupportedResolutions)
            {
                if (row.width == width && row.height == height)
                    return &row;
            }
            return nullptr;
        }

        bool WriteSite(std::uint64_t site, const std::uint8_t (&bytes)[4]) noexcept
        {
            if (site == 0)
                return false;
            void* address = reinterpret_cast<void*>(static_cast<std::uintptr_t>(site));
            ScopedPageProtection writable(address, kSiteProtectionSpan, PAGE_EXECUTE_READWRITE);
            if (!writable.Changed())
                return false;
            std::memcpy(address, bytes, sizeof bytes);
            return writable.Restore();
        }
    }

    bool ApplyScreenAspectRatio() noexcept
    {
        const int width = GetSystemMetrics(SM_CXSCREEN);
        if (width <= 0)
            return false;
        const int height = GetSystemMetrics(SM_CYSCREEN);
        if (height <= 0)
            return false;

        const SupportedResolution* row = FindSupportedResolution(width, height);
        if (row == nullptr)
            return false;

        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(row->ratioBits),
            static_cast<std::uint8_t>(row->ratioBits >> 8),
            static_cast<std::uint8_t>(row->ratioBits >> 16),
            static_cast<std::uint8_t>(row->ratioBits >> 24),
        };

        bool allWritten = true;
        for (const std::uint64_t site : g_aspectConstantSites)
            allWritten = WriteSite(site, bytes) && allWritten;
        return allWritten;
    }
}

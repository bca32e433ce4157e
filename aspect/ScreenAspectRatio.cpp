/*
 * Writes the primary screen's aspect ratio over the 16/9 constants in the running game's memory.
 * ApplyScreenAspectRatio measures the screen, has ClassifyScreen choose the ratio, splits its bits
 * into bytes and passes them to WriteSite for each address in g_aspectConstantSites.
 * HandleOnPluginLoad must have filled that list before, as an empty one counts as success with
 * nothing written.
 */
#include "aspect/ScreenAspectRatio.h"

#include "aspect/AspectConstantSites.h"
#include "aspect/ScopedPageProtection.h"
#include "os/Win32Api.h"
#include "settings/PluginSettings.h"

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
                if (RatioBits(row.width, row.height) != row.ratioBits)
                    return false;
            }
            return true;
        }
        static_assert(RatioBitsAreNearestFloats());

        // Both bounds in numbers: 3840x1080 gives 34560 on each side of the 32:9 test and is let
        // in, while 1920x1080 gives 17280 on each side of the 16:9 test and is not.
        static_assert(IsWideScreen(3840, 1080) && IsWideScreen(2560, 1080) && !IsWideScreen(1920, 1080)
                      && !IsWideScreen(1920, 1200) && !IsWideScreen(7680, 1440) && !IsWideScreen(1440, 3440));

        // The opt-in for screens outside the table. An INI file that cannot
        // be read leaves them untouched, as without the key.
        bool IsAnyWideScreenOn() noexcept
        {
            return ReadSwitch(kAnyWideScreenKey) == SwitchState::On;
        }

        bool WriteSite(std::uint64_t site, const std::uint8_t (&bytes)[4]) noexcept
        {
            if (site == 0)
                return false;
            void* address = reinterpret_cast<void*>(static_cast<std::uintptr_t>(site));
            ScopedPageProtection writable(address, kSiteProtectionSpan, os::kPageExecuteReadWrite);
            if (!writable.Changed())
                return false;
            std::memcpy(address, bytes, sizeof bytes);
            // Restored by hand because the destructor drops the result: a site whose bytes were
            // written but whose protection stayed changed counts as failed.
            return writable.Restore();
        }
    }

    bool ApplyScreenAspectRatio() noexcept
    {
        const int width = os::GetSystemMetrics(os::kScreenWidth);
        if (width <= 0)
            return false;
        const int height = os::GetSystemMetrics(os::kScreenHeight);
        if (height <= 0)
            return false;

        const ScreenClass screen = ClassifyScreen(width, height);
        // The INI file is read only for a screen whose answer depends on it.
        if (!WritesRatio(screen, screen.kind == ScreenKind::Wide && IsAnyWideScreenOn()))
            return false;
        const std::uint32_t ratioBits = screen.ratioBits;

        // Lowest byte first, the order x64 keeps a float in: 0x4017B426 for 2560x1080 becomes 26
        // B4 17 40.
        const std::uint8_t bytes[4] = {
            static_cast<std::uint8_t>(ratioBits),
            static_cast<std::uint8_t>(ratioBits >> 8),
            static_cast<std::uint8_t>(ratioBits >> 16),
            static_cast<std::uint8_t>(ratioBits >> 24),
        };

        bool allWritten = true;
        for (const std::uint64_t site : g_aspectConstantSites)
        {
            // Every site is written, whatever became of the ones before.
            const bool written = WriteSite(site, bytes);
            if (!written)
                allWritten = false;
        }
        return allWritten;
    }
}

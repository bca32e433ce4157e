/*
 * Works out what the plugin should write for the present screen and INI file, then holds the game
 * image to it. JudgeMenuEvent takes JudgeScreen's verdict, the sites' bytes and the count of
 * protection changes before it sends the event, and reads the sites and the count again after it.
 * Where nothing should be written, any difference fails; elsewhere the sites must hold the
 * expected bytes and the count must have risen by a fixed number. Each event gives one summary
 * line, and failed expectations come on top.
 */
#include "judge/Verdicts.h"

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "game/GameWorld.h"
#include "host/Host.h"
#include "watch/PluginImports.h"
#include "report/Report.h"

#include <windows.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace sim
{
    namespace
    {
        constexpr std::size_t kChangesPerSite = 2; // the change, and its restore

        bool AnyWideScreenOn()
        {
            // Read as the plugin reads it: the profile reader's value, "1" exactly.
            char value[16] = {};
            const std::string path = std::string(".\\") + kIniPath;
            GetPrivateProfileStringA(kIniSection, kAnyWideScreenKey, "", value, sizeof value, path.c_str());
            return std::strcmp(value, "1") == 0;
        }

        // Returns copies, so the set taken before an event stays as it was when the sites change.
        std::vector<std::array<std::uint8_t, 4>> AllSites()
        {
            std::vector<std::array<std::uint8_t, 4>> sites;
            for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
                sites.push_back(GameImage::SiteBytes(i));
            return sites;
        }

        bool IsRatioMenu(const std::string& menu)
        {
            for (const char* name : kRatioMenus)
            {
                if (menu == name)
                    return true;
            }
            return false;
        }

        // Divides as float, as JudgeScreen does, so the text shows the value the sites hold:
        // 3440x1440 has divisor 80 and gives "2.388889 (43:18)". The sizes must not be zero;
        // JudgeMenuEvent calls it only when the verdict writes.
        std::string RatioText(int width, int height)
        {
            const int divisor = std::gcd(width, height);
            char text[64];
            std::snprintf(text, sizeof text, "%.6f (%d:%d)",
                          static_cast<double>(static_cast<float>(width) / static_cast<float>(height)), width / divisor,
                          height / divisor);
            return text;
        }
    }

    ScreenVerdict JudgeScreen()
    {
        ScreenVerdict verdict;
        verdict.width = GetSystemMetrics(SM_CXSCREEN);
        verdict.height = GetSystemMetrics(SM_CYSCREEN);
        verdict.bytes = kSixteenByNineBytes;
        for (const ScreenRatio& row : kUltrawideRatios)
        {
            // Only an exact size matches, and a match returns before the INI file is read, so the
            // any-wide-screen key has no say over the table's rows.
            if (row.width == verdict.width && row.height == verdict.height)
            {
                verdict.writes = verdict.fromTable = true;
                verdict.bytes = row.bytes;
                return verdict;
            }
        }
        // The size tests come first to keep zero out of the division below, and the INI file is
        // read only for a screen that is wide.
        if (verdict.width > 0 && verdict.height > 0 && IsWideScreen(verdict.width, verdict.height) && AnyWideScreenOn())
        {
            const float ratio = static_cast<float>(verdict.width) / static_cast<float>(verdict.height);
            verdict.writes = true;
            // The sites hold the float's raw bytes in memory order: a ratio of 2.0 is 00 00 00 40.
            std::memcpy(verdict.bytes.data(), &ratio, sizeof ratio);
        }
        return verdict;
    }

    void JudgeMenuEvent(const std::string& menu, const std::function<void()>& send)
    {
        const ScreenVerdict verdict = JudgeScreen();
        const auto before = AllSites();
        const PluginCallCounts counts = CallCounts();
        send();
        const auto after = AllSites();
        // The counter is running, so only its rise across send() belongs to this event.
        const std::size_t changes = CallCounts().protectionChanges - counts.protectionChanges;

        // As long as the menu's name is: a line is never cut.
        const std::string shown =
            ShownName(menu) + " at " + std::to_string(verdict.width) + "x" + std::to_string(verdict.height);
        const char* const where = shown.c_str();
        const bool reached = Host::Instance().HasMenuCallbackIn(kPluginFile);
        // A missing callback is named first, since it explains silence on any menu; a ratio menu
        // that gets here with a callback was held back by the screen.
        if (!IsRatioMenu(menu) || !verdict.writes || !reached)
        {
            const char* why = !reached            ? "Tessaryn.dll has no menu callback"
                              : IsRatioMenu(menu) ? "not a screen the plugin changes"
                                                  : "not a menu the plugin changes";
            // Counts sites whose bytes differ. A site rewritten with the same bytes does not show
            // here, which is why the protection changes are tested as well.
            std::size_t written = 0;
            for (std::size_t i = 0; i < after.size(); ++i)
                written += after[i] != before[i] ? 1 : 0;
            if (written == 0 && changes == 0)
            {
                Summary("%s: %s, nothing written", where, why);
                return;
            }
            Summary("%s: %s, yet %zu site(s) changed and %zu protection change(s)", where, why, written, changes);
            ExpectationFailed("%s: %s, yet the plugin changed %zu site(s) and page protection %zu time(s)", where, why,
                              written, changes);
            return;
        }

        std::size_t written = 0;
        // Compared with the expected bytes, not with the earlier ones: a second event on the same
        // screen leaves the sites unchanged and must still pass.
        for (const auto& site : after)
            written += site == verdict.bytes ? 1 : 0;
        const std::string ratio = RatioText(verdict.width, verdict.height);
        if (written == after.size())
            Summary("%s: five sites written, %s", where, ratio.c_str());
        else
            Summary("%s: %zu of five sites written, %s", where, written, ratio.c_str());
        if (written != after.size())
            ExpectationFailed("%s: %zu of the five sites hold %s, expected all", where, written,
                              Hex(verdict.bytes.data(), verdict.bytes.size()).c_str());
        // Two changes for each of five sites make ten. This catches what the bytes cannot: a site
        // already right that was not written again, or a protection change without its restore.
        const std::size_t expected = kChangesPerSite * after.size();
        if (changes != expected)
            ExpectationFailed("%s: the simulator saw %zu protection changes, expected %zu: a change and its restore "
                              "around each of the five sites",
                              where, changes, expected);
    }
}

/*
 * Keeps what the import hooks share: the counts, the boxes shown, whether calls are still
 * reported, and the scenario's answer for the main module's handle. The hooks write through the
 * functions in watch, and the rest of the simulator reads or sets the same state through those in
 * sim. The counts sit behind a lock because several threads may call at once. The queried paths
 * are kept per thread instead, so a status query on one thread never counts for a read on another.
 */
#include "watch/CallWatch.h"

#include "game/GameContract.h"
#include "game/GameImage.h"
#include "base/Lock.h"

#include <algorithm>
#include <set>

namespace sim
{
    namespace
    {
        std::vector<BoxShown> g_boxes;
        bool g_moduleHandleNull = false;
        bool g_reporting = true;
        Lock g_countsLock;
        PluginCallCounts g_counts;
        thread_local std::set<std::string> t_queriedSinceRead;
    }

    namespace watch
    {
        bool Reporting()
        {
            return g_reporting;
        }

        std::string Folded(std::string path)
        {
            // The lambda takes unsigned char because tolower is undefined for the negative values
            // a plain char can hold. "Data/SFSE\A.ini" becomes "data\sfse\a.ini".
            std::transform(path.begin(), path.end(), path.begin(),
                           [](unsigned char c) { return c == '/' ? '\\' : static_cast<char>(std::tolower(c)); });
            return path;
        }

        std::string Address(const void* address)
        {
            const auto value = reinterpret_cast<std::uintptr_t>(address);
            const std::uintptr_t base = GameImage::Base();
            char text[40];
            // The lower bound is tested first, since the unsigned subtraction would wrap for an
            // address below the base. With the base at 0x140000000, 0x140001234 gives +0x0001234.
            if (value >= base && value - base < 0x7000000)
                std::snprintf(text, sizeof text, "+0x%07llX", static_cast<unsigned long long>(value - base));
            else
                std::snprintf(text, sizeof text, "%p", address);
            return text;
        }

        void CountProtectionChange()
        {
            Locked lock(g_countsLock);
            ++g_counts.protectionChanges;
        }

        void CountStatusQuery(const std::string& path)
        {
            Locked lock(g_countsLock);
            ++g_counts.statusQueries;
            t_queriedSinceRead.insert(path);
        }

        bool CountProfileRead(const char* path)
        {
            Locked lock(g_countsLock);
            const bool asked = path != nullptr && t_queriedSinceRead.count(Folded(path)) != 0;
            // A read uses up all of this thread's queries, not just the one for its own path, so
            // the next read needs a fresh query.
            t_queriedSinceRead.clear();
            ++g_counts.profileReads;
            return asked;
        }

        bool ModuleHandleIsNull()
        {
            return g_moduleHandleNull;
        }

        void RecordBox(const BoxShown& box)
        {
            BoxShown kept = box;
            // Taken now, because the plugin may change more protections and bytes after the box.
            kept.protectionChangesBefore = CallCounts().protectionChanges;
            for (std::size_t i = 0; i < kAspectSiteOffsets.size(); ++i)
                kept.sitesBefore.push_back(GameImage::SiteBytes(i));
            g_boxes.push_back(kept);
        }
    }

    const std::vector<BoxShown>& BoxesShown()
    {
        return g_boxes;
    }

    PluginCallCounts CallCounts()
    {
        Locked lock(g_countsLock);
        return g_counts;
    }

    void SetModuleHandleNull(bool null)
    {
        g_moduleHandleNull = null;
    }

    void StopReportingCalls()
    {
        g_reporting = false;
    }
}

// The soak: menu events on the scenario's thread while a second thread
// sends save-game loads and now and then rewrites the INI file, judged by
// what the process's memory and handles do.

#include "judge/Soak.h"

#include <cstdio>

#include "base/Lock.h"
#include "base/ProcessFigures.h"
#include "game/GameContract.h"
#include "game/GameWorld.h"
#include "host/Host.h"
#include "report/ProcessOutput.h"
#include "report/Report.h"

#include <atomic>
#include <fstream>

namespace sim
{
    namespace
    {
        // Whether the process figures Wine gives move when they should.
        void CheckFiguresAreReal()
        {
            const std::size_t memoryBefore = PrivateBytes();
            constexpr std::size_t kBlock = 16 << 20;
            auto* block = static_cast<char*>(VirtualAlloc(nullptr, kBlock, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
            // One write in each 4 KiB page, 4096 writes in all, so the block is really used and
            // not merely reserved while memoryDuring is read.
            for (std::size_t i = 0; i < kBlock; i += 4096)
                block[i] = 1;
            const std::size_t memoryDuring = PrivateBytes();
            VirtualFree(block, 0, MEM_RELEASE);

            const DWORD handlesBefore = OpenHandles();
            HANDLE events[16];
            for (HANDLE& event : events)
                event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            const DWORD handlesDuring = OpenHandles();
            for (HANDLE event : events)
                CloseHandle(event);

            // Memory may move by more than the block, since other allocations can fall in between,
            // but the handle count must move by exactly 16.
            const bool memoryMoves = memoryDuring >= memoryBefore + kBlock;
            const bool handlesMove = handlesDuring == handlesBefore + 16;
            Report("soak: figures are real: 16 MiB committed moved private bytes by %lld (%s); 16 events moved "
                   "handles by %ld (%s)",
                   static_cast<long long>(memoryDuring) - static_cast<long long>(memoryBefore),
                   memoryMoves ? "yes" : "NO", static_cast<long>(handlesDuring) - static_cast<long>(handlesBefore),
                   handlesMove ? "yes" : "NO");
            // Figures that stood still would show no growth however much leaked, and the bounds at
            // the end of Soak would then prove nothing.
            if (!memoryMoves || !handlesMove)
                ExpectationFailed("the process's memory or handle figures do not follow what the process does");
        }

        void WriteIniSwitch(bool off)
        {
            // The whole file is replaced, so other settings in it are gone after a soak. Binary
            // mode keeps the written \r\n from becoming \r\r\n.
            std::ofstream out(kIniPath, std::ios::binary | std::ios::trunc);
            out << "[Settings]\r\nbDisableFOVChange=" << (off ? "1" : "0") << "\r\n";
        }
    }

    namespace
    {
        // A soak this long or longer shows its progress.
        constexpr std::size_t kProgressFrom = 10000;

        std::string Seconds(double seconds)
        {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f s", seconds);
            return text;
        }
    }

    void Soak(std::size_t menuEvents, std::size_t saveLoads)
    {
        CheckFiguresAreReal();
        const auto callbacks = Host::Instance().MenuCallbacks();
        // Checked before the thread starts, so this return leaves nothing to join;
        // callbacks.front() below also relies on it.
        if (callbacks.empty() || GameWorld::Instance().Sinks().empty())
        {
            ExpectationFailed("the soak needs a loaded plugin and a registered sink");
            return;
        }
        // Warm up both paths once, so first-use costs are not counted as growth.
        Host::SendMenuEventTo(callbacks.front(), "MainMenu");
        GameWorld::Instance().SendSaveLoadEvent();

        // The second thread exists before the first figures are taken and
        // until the last ones are, so its own stack and handle do not count.
        std::atomic<int> phase{0}; // 0 wait, 1 run, 2 done, 3 leave
        // Set by the second thread and reported by this one after the join, so the failure is told
        // once however many loads missed.
        std::atomic<bool> failed{false};
        // The lambda holds phase, failed and saveLoads by reference, so the thread must be joined
        // before this function returns.
        Thread loads([&] {
            while (phase.load() == 0)
                Sleep(1);
            for (std::size_t i = 0; i < saveLoads; ++i)
            {
                // The switch flips every 50 loads, before the load is sent: loads 0 to 49 run with
                // 0, 50 to 99 with 1, 100 to 149 with 0 again.
                if (i % 50 == 0)
                    WriteIniSwitch((i / 50) % 2 == 1);
                if (GameWorld::Instance().SendSaveLoadEvent() == 0)
                    failed = true;
            }
            phase = 2;
            while (phase.load() != 3)
                Sleep(1);
        });
        // Gives the new thread time to start and settle into its wait loop, so its start-up falls
        // before the first figures.
        Sleep(20);

        const std::size_t memoryBefore = PrivateBytes();
        const DWORD handlesBefore = OpenHandles();
        const double start = SecondsNow();
        // Releases the second thread only once the figures and the start time are taken; from here
        // both kinds of event overlap.
        phase = 1;
        const char* const names[] = {"InventoryMenu", "MainMenu", "HUDMenu", "PauseMenu", "MapMenu"};
        // A long soak says how far it is, as it goes, beside the report.
        const std::size_t tenth = menuEvents >= kProgressFrom ? menuEvents / 10 : 0;
        for (std::size_t i = 0; i < menuEvents; ++i)
        {
            Host::SendMenuEventTo(callbacks.front(), names[i % 5]);
            // Zero means a short soak, and testing it first also keeps the remainder from dividing
            // by zero. With 10000 events tenth is 1000, so lines come at 10% to 90%; the last
            // event prints none.
            if (tenth != 0 && (i + 1) % tenth == 0 && i + 1 < menuEvents)
                WriteProgress("tessaryn-sim: soak: " + std::to_string((i + 1) / tenth * 10) + "% of "
                              + std::to_string(menuEvents) + " menu events, " + Seconds(SecondsNow() - start) + "\n");
        }
        while (phase.load() != 2)
            Sleep(1);
        // Safe from a clash of writers only after phase 2, when the second thread has sent its
        // last load and no longer touches the file. It leaves the switch at 0, whichever half of
        // the cycle the loads ended in.
        WriteIniSwitch(false);
        const std::size_t memoryAfter = PrivateBytes();
        const DWORD handlesAfter = OpenHandles();
        // Must follow the last figures: it lets the second thread end, and its stack and handle
        // would otherwise drop out of the second count but not the first.
        phase = 3;
        loads.Join();

        const double seconds = SecondsNow() - start;
        // Converted to signed before subtracting, because a process that shrank would otherwise
        // wrap round to a huge growth.
        const long long memoryGrowth = static_cast<long long>(memoryAfter) - static_cast<long long>(memoryBefore);
        const long handleGrowth = static_cast<long>(handlesAfter) - static_cast<long>(handlesBefore);
        char line[200];
        std::snprintf(line, sizeof line, "%zu menu events and %zu save-game loads in %.2f s", menuEvents, saveLoads,
                      seconds);
        SoakFigure(line);
        std::snprintf(line, sizeof line, "private bytes %zu -> %zu (%+lld), handles %lu -> %lu (%+ld)", memoryBefore,
                      memoryAfter, memoryGrowth, static_cast<unsigned long>(handlesBefore),
                      static_cast<unsigned long>(handlesAfter), handleGrowth);
        SoakFigure(line);
        if (failed)
            ExpectationFailed("a save-game load reached no sink");
        // Both bounds are inclusive: growth of exactly 1048576 bytes or 4 handles passes, and so
        // does any shrinking.
        if (memoryGrowth > 1 << 20)
            ExpectationFailed("private memory grew by %lld bytes, more than 1 MiB", memoryGrowth);
        if (handleGrowth > 4)
            ExpectationFailed("the handle count grew by %ld", handleGrowth);
    }
}

// The scan, before the game's own start: every DLL of the plugin folder read
// as an image resource, its record checked, handles given to the accepted.

#include "base/GameFolder.h"
#include "game/GameContract.h"
#include "host/Host.h"
#include "host/HostLog.h"
#include "host/HostText.h"
#include "report/Report.h"

#include <algorithm>

namespace sim
{
    namespace
    {
        // Relative to the game's folder and ending in a backslash, so a file name or a pattern can
        // be appended as it stands.
        constexpr const char* kPluginFolder = "Data\\SFSE\\Plugins\\";

        // Only a file that can be opened for reading counts as present: OPEN_EXISTING makes the
        // call fail on a missing file instead of creating one.
        bool AddressLibraryOpens()
        {
            const HANDLE file =
                CreateFileA(kAddressLibraryPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                return false;
            CloseHandle(file);
            return true;
        }
    }

    // Each DLL ends as one entry in plugins_, refused ones included, with its reason in result; an
    // empty result marks an accepted plugin.
    void Host::Scan()
    {
        WIN32_FIND_DATAA found{};
        const HANDLE search = FindFirstFileA((std::string(kPluginFolder) + "*.dll").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return;
        // Asked once, before the loop, since the answer is the same for every record checked in
        // this scan.
        const bool addressLibrary = AddressLibraryOpens();
        do
        {
            // In a do-while loop, continue jumps to the condition, so FindNextFileA still moves on
            // past a folder named like a DLL.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                continue;
            Plugin plugin;
            plugin.file = found.cFileName;
            plugin.path = kPluginFolder + plugin.file;
            plugin.fullPath = InGameFolder(plugin.path);
            HostLog::Line("checking plugin " + plugin.file);
            PluginExports exports;
            const std::string problem =
                ReadPluginAsResource(plugin.fullPath.c_str(), plugin.record, exports, plugin.errorCode);
            plugin.hasLoad = exports.load;
            plugin.hasPreload = exports.preload;
            // Only these two problems set the outcome here; with any other, such as a missing
            // record, the entry keeps the outcome it was created with.
            if (!problem.empty())
            {
                plugin.result = problem;
                if (problem == kCouldNotLoad || problem == kThirtyTwoBit)
                    plugin.outcome = Outcome::CannotLoad;
            }
            else
            {
                // The record is reported before it is judged, so a plugin that is then refused
                // still shows what it declared.
                Report("record of %s: data version %u, plugin version 0x%08X, name \"%s\", author \"%s\"",
                       plugin.file.c_str(), RecordWord(plugin.record, RecordField::kDataVersion),
                       RecordWord(plugin.record, RecordField::kPluginVersion),
                       RecordText(plugin.record, RecordField::kName).c_str(),
                       RecordText(plugin.record, RecordField::kAuthor).c_str());
                if (SameText(plugin.file.c_str(), kPluginFile))
                {
                    // Rows of 32 bytes, the last cut to what is left: 80 bytes would give rows of
                    // 32, 32 and 16. This runs before CheckVersionRecord, which writes zeros into
                    // the name and author, so the dump shows the bytes as the DLL holds them.
                    for (std::size_t offset = 0; offset < plugin.record.size(); offset += 32)
                        Report(
                            "record bytes +0x%03zX: %s", offset,
                            Hex(plugin.record.data() + offset, std::min<std::size_t>(32, plugin.record.size() - offset))
                                .c_str());
                }
                plugin.result = CheckVersionRecord(plugin.record, addressLibrary);
                plugin.outcome = plugin.result.empty() ? Outcome::NeverLoaded : Outcome::Refused;
                if (plugin.result.empty())
                {
                    // Only accepted plugins use up a handle, so a refused one between two accepted
                    // ones leaves no gap in the numbers.
                    plugin.handle = nextHandle_++;
                    plugin.inList = true;
                }
            }
            // A refusal's line comes right at its check.
            if (!plugin.inList)
                Log(plugin);
            // Stored last, when result, outcome and handle are settled; the list gets a copy, so a
            // later change to the local would not reach it.
            plugins_.push_back(plugin);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
}

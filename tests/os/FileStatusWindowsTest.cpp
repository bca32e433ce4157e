// The existence test as the DLL runs it: Windows' own status query and the
// classification of its error codes, run under Wine in a folder that
// run_file_status_test.py lays out.

#include "settings/PluginIni.h"
#include "os/FileStatus.h"
#include <windows.h>
#include "windows/TableCheck.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace
{
    using namespace Tessaryn;

    using tests::Check;

    // What the existence test makes of a path: present, absent, or the code
    // its error carries.
    struct Outcome
    {
        std::optional<bool> present;
        int errorCode = 0;
    };

    Outcome Exists(const std::string& path)
    {
        const IniFileStatus status = PluginIniFileExists(path.c_str());
        if (status.error != 0)
            return {std::nullopt, status.error};
        return {status.present, 0};
    }

    void ClassifiesWindowsCodes()
    {
        struct Row
        {
            int code;
            bool absent;
        };
        const Row rows[] = {
            {2, true},  {3, true},   {53, true},  {123, true},  // the not-found codes
            {5, false}, {15, false}, {32, false}, {206, false}, // denied, bad drive, in use, too long
            {1, false}, {18, false}, {67, false}, {87, false},  {161, false}, {1920, false},
        };
        for (const Row& row : rows)
        {
            Check(os::IsNotFoundError(row.code) == row.absent,
                  "Windows code " + std::to_string(row.code) + (row.absent ? " means absent" : " is an error"));
        }
    }

    void QueriesRealEntries()
    {
        struct Row
        {
            const char* what;
            const char* path;
            std::optional<bool> present;
            int errorCode;
        };
        const Row rows[] = {
            {"a file", "present.ini", true, 0},
            {"a folder", "folder", true, 0},
            {"a folder named like the INI file", "folder.ini", true, 0},
            {"a link to a file", "link-to-file.ini", true, 0},
            {"a missing file", "missing.ini", false, 0},
            {"a file in a missing folder", "no-such-folder\\missing.ini", false, 0},
            {"an invalid name", "a<b>.ini", false, 0},
            {"a dangling link", "dangling-link.ini", false, 0},
            {"the plugin's own path, missing", ".\\Data\\SFSE\\Plugins\\Tessaryn.ini", false, 0},
        };
        for (const Row& row : rows)
        {
            const Outcome outcome = Exists(row.path);
            const bool ok = outcome.present == row.present && outcome.errorCode == row.errorCode;
            Check(ok, std::string(row.what) + " (\"" + row.path + "\"): "
                          + (outcome.present ? (*outcome.present ? "present" : "absent")
                                             : "error " + std::to_string(outcome.errorCode)));
        }
    }
}

int main()
{
    ClassifiesWindowsCodes();
    QueriesRealEntries();
    return tests::Summary();
}

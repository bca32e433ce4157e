// The existence test as the DLL runs it: Windows' own status query and the
// classification of its error codes, run under Wine in a folder that
// run_under_wine.py lays out.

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
        try
        {
            return {PluginIniFileExists(path), 0};
        }
        catch (const PluginIniStatusError& error)
        {
            const bool carriesIt = error.path() == path && std::string(error.operation()) == "exists"
                                   && error.code().category() == std::system_category();
            Check(carriesIt, "the error for \"" + path + "\" carries \"exists\", the path and a Windows code");
            return {std::nullopt, error.code().value()};
        }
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
            const std::error_code code(row.code, std::system_category());
            Check(os::IsNotFoundError(code) == row.absent,
                  "Windows code " + std::to_string(row.code) + (row.absent ? " means absent" : " is an error"));
        }
        // The C runtime's folded codes are not Windows codes.
        Check(!os::IsNotFoundError(std::error_code(2, std::generic_category())), "errno ENOENT is not a Windows code");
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

    // The one-time resolution of the sink registration relies on the
    // runtime's guard for function-local statics: two threads racing into
    // one must see a single initialisation.
    LONG g_initialisations = 0;

    int SlowlyInitialisedOnce()
    {
        static const int value = [] {
            InterlockedIncrement(&g_initialisations);
            Sleep(50);
            return 42;
        }();
        return value;
    }

    DWORD WINAPI RaceIntoStatic(void* result)
    {
        *static_cast<int*>(result) = SlowlyInitialisedOnce();
        return 0;
    }

    void FunctionLocalStaticsAreInitialisedOnce()
    {
        int results[4] = {};
        HANDLE threads[4];
        for (int i = 0; i < 4; ++i)
            threads[i] = CreateThread(nullptr, 0, RaceIntoStatic, &results[i], 0, nullptr);
        WaitForMultipleObjects(4, threads, TRUE, INFINITE);
        for (HANDLE thread : threads)
            CloseHandle(thread);
        Check(g_initialisations == 1, "four threads racing into a function-local static initialise it "
                                          + std::to_string(g_initialisations) + " time(s)");
        bool allSeeIt = true;
        for (int result : results)
            allSeeIt = allSeeIt && result == 42;
        Check(allSeeIt, "every thread sees the initialised value");
    }
}

int main()
{
    ClassifiesWindowsCodes();
    QueriesRealEntries();
    FunctionLocalStaticsAreInitialisedOnce();
    return tests::Summary();
}

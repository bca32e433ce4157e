#pragma once

// What the hooks on the plugin's imports share: the report of each call, the
// counts by what a call does, and the scenario's answers. Each family of
// hooks lives in a file of its own and hands its table to the import
// patcher (ImportTable.cpp).

#include "report/Report.h"
#include "watch/PluginImports.h"

#include <windows.h>

#include <string>
#include <vector>

namespace sim::watch
{
    // One import the simulator puts its own function in place of.
    struct Hook
    {
        const char* name;
        void* function;
    };

    std::vector<Hook> ModuleHooks();
    std::vector<Hook> ProtectionHooks();
    std::vector<Hook> ScreenHooks();
    std::vector<Hook> StatusQueryHooks();
    std::vector<Hook> RuntimeStatusHooks();
    std::vector<Hook> ProfileHooks();
    std::vector<Hook> FatalReportHooks();
    // The end of the process, for every plugin: ExitProcess, and for the
    // other plugins TerminateProcess too (Tessaryn's is a fatal-report hook).
    std::vector<Hook> ProcessEndHooks(bool otherPlugin);
    // The shell's Documents folder, for every plugin: the run's own.
    std::vector<Hook> DocumentsHooks();

    // The C runtime's hooks call the import they replaced, from whichever
    // runtime DLL the plugin took it: the patcher hands each one over here.
    void KeepRuntimeOriginal(const char* name, ULONGLONG function);

    // Whether the run is still on: after its summary, what the plugin's
    // runtime does while the process exits is not reported.
    bool Reporting();

    // Reports one call of the plugin's, while the run is on.
    template <class... Args>
    void ReportCall(const char* format, Args... args)
    {
        if (Reporting())
            Report(format, args...);
    }

    inline std::string Narrow(const char* text)
    {
        return text ? text : "";
    }

    inline std::string Narrow(const wchar_t* text)
    {
        return Utf8(text);
    }

    // A path as Windows compares it: without regard to case, either slash.
    std::string Folded(std::string path);

    // An address in the game's image as +0xOFFSET, any other as a pointer.
    std::string Address(const void* address);

    template <class Char>
    std::string Quoted(const Char* text)
    {
        return text ? "\"" + Escape(Narrow(text)) + "\"" : std::string("null");
    }

    // Counts, and the paths asked about on this thread since it last read a
    // profile (the game's threads call the plugin side by side).
    void CountProtectionChange();
    void CountStatusQuery(const std::string& path);
    // Counts a profile read; true when a status query of `path` came before
    // it on this thread, since the last read.
    bool CountProfileRead(const char* path);

    // One status query, by whichever call the plugin made it.
    template <class Char>
    void StatusQuery(const char* call, const Char* path, const std::string& outcome)
    {
        CountStatusQuery(Folded(Narrow(path)));
        ReportCall("dll: status query %s(%s) -> %s", call, Quoted(path).c_str(), outcome.c_str());
    }

    inline std::string WindowsOutcome(bool found, DWORD error)
    {
        return found ? "there" : "error " + std::to_string(error);
    }

    // Whether the scenario has the plugin's GetModuleHandle(null) answer null.
    bool ModuleHandleIsNull();

    // Records a message box the plugin showed.
    void RecordBox(const BoxShown& box);
}

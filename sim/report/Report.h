#pragma once

#include "report/RunRecord.h"

#include <cstdarg>
#include <string>

namespace sim
{
    // The report's details: one line each, kept in order with whatever the
    // plugins wrote on their own streams meanwhile, and written to the run's
    // details file at once, so that a process that dies leaves them. The
    // report itself (its first screen, then these) is printed when the run
    // ends, however it ends.
    void Report(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

    // One plain line of what happened, for the first screen ("summary: " in the details).
    void Summary(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

    // A failed expectation: reported at once, and the run's exit status.
    // While a step runs, every one is a detail of that step's one failure.
    void ExpectationFailed(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
    int FailedExpectations();
    // The step a failed expectation belongs to, from its beginning to its
    // end: the scenario's file as the modder named it, its line, its text.
    void StepJudged(const std::string& file, int line, const std::string& step);
    void StepJudgedEnds();

    // The crash's lines and the hang's, for the first screen as well.
    void CrashLine(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
    void HangLine(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
    // The plugin in whose code the game crashed or hung.
    void CrashedIn(const std::string& plugin);

    // What the real game would do with this call is crash: reported as a
    // crash, in the code of the plugin the finder names (set by its owner:
    // the plugin whose code made the call), and the run ends with the crash
    // status.
    [[noreturn]] void GameFault(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
    void SetFaultingPluginFinder(std::string (*finder)());
    inline constexpr int kCrashStatus = 99;
    // A plugin beside Tessaryn.dll failed as the player's game meets it,
    // and nothing else ended the run with a status of its own.
    inline constexpr int kPluginFailedStatus = 4;

    // A box as it is shown, then the answer it got; the index is the box's.
    std::size_t RecordBoxShown(BoxRecord box);
    void RecordBoxAnswer(std::size_t index, const std::string& answer);
    void SoakFigure(const std::string& line);
    // What the simulator itself could not do: a step it cannot run.
    void StepNotRun();

    // How a run ends before its scenario does: the plugin ends the process,
    // the host's assertion or the player's Yes ends the game. The handler
    // (the scenario's) reports what was left and the summary.
    // RunGameEndHandler answers the run's exit status: 1 when an
    // expectation failed (one the end judged, or one it left unjudged), as
    // in a run to the scenario's end; else the exit code the game ends with.
    void SetGameEndHandler(void (*handler)(const char* how, unsigned exitCode));
    int RunGameEndHandler(const char* how, unsigned exitCode);
    // The game's normal end (its main function returns, a plugin calls
    // ExitProcess), set by its owner: the plugins' DllMain at
    // DLL_PROCESS_DETACH, the C runtimes' flush, the host's log. Run before
    // the report, so that what the plugins write then is in it; the process
    // then ends through TerminateProcess.
    void SetNormalEnd(void (*end)());
    void RunNormalEnd();
    // The handler, then the report and the end of the process with the run's exit status.
    [[noreturn]] void EndGame(const char* how, unsigned exitCode);

    // The report's first screen and its JSON document, made by the judge
    // from the record when the run ends.
    // The maker also gives the run's exit status, which a plugin's failure
    // may change from the one the run ended with.
    struct FinalReport
    {
        std::vector<std::string> firstScreen;
        std::string json;
        int exitStatus = 0;
    };
    using FinalReportMaker = FinalReport (*)(const RunRecord& run, int exitStatus);
    void SetFinalReportMaker(FinalReportMaker maker);
    // Where the JSON document goes (none by default).
    void SetJsonPath(const std::wstring& path);
    // Prints the report: first screen, details, exit status; once, however
    // often it is asked. Writes the JSON document. Answers the run's exit
    // status, as the report gives it.
    int FinishReport(int exitStatus);
    bool ReportFinished();
    // The report, then the end of the process.
    [[noreturn]] void EndRun(int exitStatus);

    std::string Hex(const void* bytes, std::size_t size);
    // A wide text (a Windows path, a box's text) as UTF-8; empty for null.
    std::string Utf8(const wchar_t* text);
    // Shows line feeds and control bytes as escapes, so a text reads on one line.
    std::string Escape(const std::string& text);
    // A name as a report prints it: in double quotes when it is empty or has
    // a blank at either end (`"PauseMenu "`), which would otherwise not show.
    std::string ShownName(const std::string& name);
}

#pragma once

#include <cstdarg>
#include <string>

namespace sim
{
    // The run report, on stdout, unbuffered: the plugin may end the process
    // without any flush.
    void Report(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

    // A failed expectation: reported at once, and the run's exit status.
    void ExpectationFailed(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
    int FailedExpectations();

    // What the real game would do with this call is crash: reported as a
    // crash, and the run ends with the crash status.
    [[noreturn]] void GameFault(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
    inline constexpr int kCrashStatus = 99;

    // How a run ends before its scenario does: the plugin ends the process,
    // the host's assertion or the player's Yes ends the game. The handler
    // (the scenario's) reports what was left and the summary.
    void SetGameEndHandler(void (*handler)(const char* how, unsigned exitCode));
    void RunGameEndHandler(const char* how, unsigned exitCode);
    // The handler, then the end of the process with that exit code.
    [[noreturn]] void EndGame(const char* how, unsigned exitCode);

    std::string Hex(const void* bytes, std::size_t size);
    // A wide text (a Windows path, a box's text) as UTF-8; empty for null.
    std::string Utf8(const wchar_t* text);
    // Shows line feeds and control bytes as escapes, so a text reads on one line.
    std::string Escape(const std::string& text);
}

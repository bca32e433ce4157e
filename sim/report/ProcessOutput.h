#pragma once

// The process's own output: the report goes to the standard output the
// simulator was started with, and nothing else does. What the plugins write
// on their standard output and error (any C runtime's, or Windows' handles)
// goes to a file of the run's folder, read back into the report's details
// line by line, where it was written; the report's details go to a file of
// their own as they come, so a process that dies without its report still
// leaves them.

#include <string>
#include <vector>

namespace sim
{
    inline constexpr const wchar_t* kPluginOutputFile = L"plugin-output.txt";
    inline constexpr const wchar_t* kDetailsFile = L"report-details.txt";

    // Takes the standard streams over; before the first plugin loads.
    void CaptureProcessOutput();
    // The whole lines the plugins wrote since the last call; with `all`,
    // the last line too, ended or not.
    std::vector<std::string> PluginOutputLines(bool all);
    // A line of the details, to the details file.
    void KeepDetail(const std::string& line);
    // The details file as it stands, to the report's own output.
    void CopyDetailsToReport();
    // Text to the report's own output (the simulator's standard output).
    void WriteReport(const std::string& text);
    // A line of progress, on the simulator's own standard error, as it comes.
    void WriteProgress(const std::string& text);
}

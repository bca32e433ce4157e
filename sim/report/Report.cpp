/*
 * Gathers what happens in a run and turns it into the final report. The reporting calls format
 * their text first, then under g_reportMutex add to g_run, the details file or both. The run ends
 * through EndRun, reached directly or by way of GameFault or EndGame; it has FinishReport write
 * the report once and then terminates the process. Functions set from outside find the faulting
 * plugin, handle the game's end and compose the report.
 */
#include "report/Report.h"

#include "report/ProcessOutput.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <windows.h>
#include "base/Lock.h"
#include "base/OwnWork.h"

namespace sim
{
    namespace
    {
        // Guards g_run, g_judged, g_finished and g_finalStatus. Keep and TakePluginOutput do not
        // take it themselves and rely on their caller holding it, which also protects the
        // unfinished line kept in ProcessOutput.cpp.
        Lock g_reportMutex;
        RunRecord g_run;
        // The step being judged now, and whether it has failed yet.
        struct JudgedStep
        {
            bool on = false;
            FailedExpectation step;
            // An index and not a pointer, since a later push_back may move the records; they are
            // only ever appended, so it stays right.
            std::size_t failure = 0; // its failure's place in the record, once it failed
            bool failed = false;
        } g_judged;
        int g_finalStatus = 0;
        FinalReportMaker g_maker = nullptr;
        std::wstring g_jsonPath;
        bool g_finished = false;

        std::string Format(const char* format, va_list args)
        {
            // As long as it takes: a line is never cut.
            va_list measure;
            // Measuring uses up a va_list, and args is needed again for the real formatting.
            va_copy(measure, args);
            const int length = std::vsnprintf(nullptr, 0, format, measure);
            va_end(measure);
            // One more for the terminator. If formatting fails, length is negative and the result
            // is an empty line.
            std::vector<char> line(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
            std::vsnprintf(line.data(), line.size(), format, args);
            return line.data();
        }

        // Under the lock: the plugins' own lines written so far come first.
        void TakePluginOutput(bool all)
        {
            for (std::string& line : PluginOutputLines(all))
            {
                KeepDetail(line);
                ++g_run.pluginOutputLines;
            }
        }

        void Keep(const std::string& line)
        {
            CountOwnWork();
            // Plugin lines already written must reach the details file before this one, or the
            // order of events would be lost.
            TakePluginOutput(false);
            KeepDetail(line);
        }

        void Write(const char* prefix, const std::string& text)
        {
            Locked lock(g_reportMutex);
            Keep(prefix + text);
        }
    }

    void Report(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        Write("", Format(format, args));
        va_end(args);
    }

    void Summary(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        const std::string line = Format(format, args);
        va_end(args);
        Locked lock(g_reportMutex);
        g_run.whatHappened.push_back(line);
        Keep("summary: " + line);
    }

    void ExpectationFailed(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        const std::string line = Format(format, args);
        va_end(args);
        Locked lock(g_reportMutex);
        if (!g_judged.on)
            g_run.failedExpectations.push_back({{}, 0, {}, {line}});
        else
        {
            // The first failure in a step opens its record and later ones only add details, so
            // three failures in one step count as one in FailedExpectations, while three outside
            // any step count as three.
            if (!g_judged.failed)
            {
                g_judged.failed = true;
                g_judged.failure = g_run.failedExpectations.size();
                g_run.failedExpectations.push_back(g_judged.step);
            }
            g_run.failedExpectations[g_judged.failure].details.push_back(line);
        }
        Keep("EXPECTATION FAILED: " + line);
    }

    int FailedExpectations()
    {
        Locked lock(g_reportMutex);
        return static_cast<int>(g_run.failedExpectations.size());
    }

    void StepJudged(const std::string& file, int line, const std::string& step)
    {
        Locked lock(g_reportMutex);
        // Replaces any step still being judged and starts it as not failed, so its first failure
        // opens a new record.
        g_judged = {true, {file, line, step, {}}, 0, false};
    }

    void StepJudgedEnds()
    {
        Locked lock(g_reportMutex);
        g_judged = {};
    }

    void CrashLine(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        const std::string line = Format(format, args);
        va_end(args);
        Locked lock(g_reportMutex);
        g_run.crash.push_back("CRASH: " + line);
        Keep("game: CRASH: " + line);
    }

    void HangLine(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        const std::string line = Format(format, args);
        va_end(args);
        Locked lock(g_reportMutex);
        // The flag tells a hang from a crash, as both put their lines in the same list.
        g_run.hung = true;
        g_run.crash.push_back("HANG: " + line);
        Keep("game: HANG: " + line);
    }

    void CrashedIn(const std::string& plugin)
    {
        Locked lock(g_reportMutex);
        // The first plugin named stays: a later fault, or a finder that returns an empty name,
        // does not replace it.
        if (g_run.crashedIn.empty() && !plugin.empty())
            g_run.crashedIn = plugin;
    }

    namespace
    {
        std::string (*g_faultingPlugin)() = nullptr;
    }

    void SetFaultingPluginFinder(std::string (*finder)())
    {
        g_faultingPlugin = finder;
    }

    // Records a fault and ends the run; it does not return. The plugin is looked up first, without
    // the lock held, so that its name is in the record when EndRun copies it.
    void GameFault(const char* format, ...)
    {
        if (g_faultingPlugin != nullptr)
            CrashedIn(g_faultingPlugin());
        va_list args;
        va_start(args, format);
        const std::string line = Format(format, args);
        va_end(args);
        // Passed through "%s", because a '%' in the finished text would otherwise be read as a
        // format.
        CrashLine("%s", line.c_str());
        EndRun(kCrashStatus);
    }

    // Records the box when it is shown, so one that never gets an answer still appears, as "not
    // answered". The returned index is what RecordBoxAnswer needs, and it stays valid because
    // boxes are only appended.
    std::size_t RecordBoxShown(BoxRecord box)
    {
        Locked lock(g_reportMutex);
        if (box.answer.empty())
            box.answer = "not answered";
        g_run.boxes.push_back(std::move(box));
        return g_run.boxes.size() - 1;
    }

    void RecordBoxAnswer(std::size_t index, const std::string& answer)
    {
        Locked lock(g_reportMutex);
        if (index < g_run.boxes.size())
            g_run.boxes[index].answer = answer;
    }

    void SoakFigure(const std::string& line)
    {
        Locked lock(g_reportMutex);
        g_run.soak.push_back(line);
        Keep("soak: " + line);
    }

    void StepNotRun()
    {
        Locked lock(g_reportMutex);
        g_run.stepNotRun = true;
    }

    namespace
    {
        void (*g_gameEnd)(const char*, unsigned) = nullptr;
    }

    void SetGameEndHandler(void (*handler)(const char* how, unsigned exitCode))
    {
        g_gameEnd = handler;
    }

    // Records how the game ended, runs the handler and returns the status to exit with. Only the
    // first end is kept, even if the handler causes another.
    int RunGameEndHandler(const char* how, unsigned exitCode)
    {
        {
            // The lock is released before the handler runs, since the handler may report and so
            // take the lock itself.
            Locked lock(g_reportMutex);
            if (!g_run.gameEnd.ended)
                g_run.gameEnd = {true, how, exitCode};
        }
        // Once: what the handler reports may itself end the game.
        if (auto* handler = g_gameEnd)
        {
            g_gameEnd = nullptr;
            handler(how, exitCode);
        }
        // Counted after the handler, so failures it reports matter too. Any failure gives 1
        // whatever the exit code: code 0 with one failure returns 1, code 3 with none returns 3.
        return FailedExpectations() != 0 ? 1 : static_cast<int>(exitCode);
    }

    namespace
    {
        void (*g_normalEnd)() = nullptr;
    }

    void SetNormalEnd(void (*end)())
    {
        g_normalEnd = end;
    }

    void RunNormalEnd()
    {
        if (g_normalEnd != nullptr)
            g_normalEnd();
    }

    void EndGame(const char* how, unsigned exitCode)
    {
        EndRun(RunGameEndHandler(how, exitCode));
    }

    void SetFinalReportMaker(FinalReportMaker maker)
    {
        g_maker = maker;
    }

    void SetJsonPath(const std::wstring& path)
    {
        g_jsonPath = path;
    }

    // Writes the report on the first call only; once it is done, a further call just returns the
    // stored status.
    int FinishReport(int exitStatus)
    {
        RunRecord run;
        {
            Locked lock(g_reportMutex);
            if (g_finished)
                return g_finalStatus;
            g_finished = true;
            // The last chance to read plugin output, so a line without its newline is taken as
            // well.
            TakePluginOutput(true);
            // A copy, so the maker can work on a record that no longer changes, and without the
            // lock held.
            run = g_run;
        }
        // The maker may change the exit status; without one, the report has no first screen, an
        // empty JSON document and the status passed in.
        const FinalReport final = g_maker ? g_maker(run, exitStatus) : FinalReport{{}, {}, exitStatus};
        exitStatus = final.exitStatus;
        {
            Locked lock(g_reportMutex);
            g_finalStatus = exitStatus;
        }
        std::string text;
        for (const std::string& line : final.firstScreen)
            text += line + "\n";
        text += "== details: the record, every call and the simulator's steps, with the plugins' own output where "
                "they wrote it\n";
        // Three writes in this order: the first screen and the heading, then the details straight
        // from their file, then the status as the closing line.
        WriteReport(text);
        CopyDetailsToReport();
        WriteReport("== simulator exit status " + std::to_string(exitStatus) + "\n");
        if (!g_jsonPath.empty())
        {
            HANDLE file = CreateFileW(g_jsonPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            // A file that cannot be opened or is only partly written adds a line to the report but
            // leaves the exit status as it was.
            if (file == INVALID_HANDLE_VALUE
                || !WriteFile(file, final.json.data(), static_cast<DWORD>(final.json.size()), &written, nullptr)
                || written != final.json.size())
                WriteReport("== the JSON document could not be written: Windows error " + std::to_string(GetLastError())
                            + "\n");
            if (file != INVALID_HANDLE_VALUE)
                CloseHandle(file);
        }
        return exitStatus;
    }

    bool ReportFinished()
    {
        Locked lock(g_reportMutex);
        return g_finished;
    }

    void EndRun(int exitStatus)
    {
        exitStatus = FinishReport(exitStatus);
        // Ends the process at once, without static destructors or the DLLs' detach code. The abort
        // behind it makes sure control never goes back to the caller.
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitStatus));
        std::abort();
    }

    std::string Utf8(const wchar_t* text)
    {
        if (text == nullptr)
            return {};
        // A length of -1 makes the size include the terminator: L"ab" gives 3, and the resize
        // below cuts it to 2. A failed conversion gives 0, and the single '\0' is cut to an empty
        // string.
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
        std::string narrow(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
        narrow.resize(narrow.size() - 1);
        return narrow;
    }

    std::string Hex(const void* bytes, std::size_t size)
    {
        std::string text;
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i)
        {
            // A space, two digits and the terminator fill it exactly. The bytes 0A FF become "0A
            // FF", with no space before the first.
            char digits[4];
            std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", p[i]);
            text += digits;
        }
        return text;
    }

    std::string Escape(const std::string& text)
    {
        std::string out;
        // Unsigned, so bytes from 0x80 up compare as large values and print as two digits, not as
        // sign-extended ones.
        for (unsigned char c : text)
        {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\\')
                out += "\\\\";
            else if (c < 0x20 || c >= 0x7F)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
                out += escaped;
            }
            else
                out += static_cast<char>(c);
        }
        return out;
    }

    std::string ShownName(const std::string& name)
    {
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        // Quotes make an empty name, or a blank at either end, visible in the report. The empty
        // test comes first because front and back need at least one character.
        if (name.empty() || blank(name.front()) || blank(name.back()))
            return "\"" + name + "\"";
        return name;
    }
}

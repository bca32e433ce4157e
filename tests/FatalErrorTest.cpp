/*
 * Checks the wording of the plugin's fatal-error report and the steps that show it and end the
 * process. FormatFatalErrorText makes one text from a function name, a line and an error, and
 * ShowFatalErrorAndTerminate puts a text in a message box before ending the process with code 0.
 * The death test lets a child process really end, while the last test makes the ending return so
 * that the call log can be read.
 */
#include "doubles/StandInControl.h"
#include "identity/FatalError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
    using namespace Tessaryn;
    using ::testing::HasSubstr;

    TEST(FatalErrorText, IsByteExactForEachReport)
    {
        struct Case
        {
            const char* function;
            std::int32_t line;
            const char* error;
            const char* text;
        };
        // The error goes in unchanged, odd codes such as 0x00x3 included. An empty error still
        // leaves the arrow and its line end, and a negative line keeps its sign.
        const Case cases[] = {
            {"SFSEPlugin_Load", 674, "Installation error: Starfield.exe handle couldn't be acquired",
             "Fatal error has occured in function SFSEPlugin_Load at line 674\n\n\nError text: \n"
             " -> Installation error: Starfield.exe handle couldn't be acquired\n"},
            {"Tessaryn::HandleOnPluginLoad", 609, "couldn't install, error code: 0x00x3",
             "Fatal error has occured in function Tessaryn::HandleOnPluginLoad at line 609\n\n\nError text: \n"
             " -> couldn't install, error code: 0x00x3\n"},
            {"F", 0, "", "Fatal error has occured in function F at line 0\n\n\nError text: \n -> \n"},
            {"F", -12, "e", "Fatal error has occured in function F at line -12\n\n\nError text: \n -> e\n"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(FormatFatalErrorText(c.function, c.line, c.error), c.text) << c.function << " " << c.line;
    }

    std::string BoxThenEnd(const std::string& text)
    {
        return "[MessageBoxA owner=(nil) style=0x00010000]\n"
               "[caption]Tessaryn - SFSE Plugin by Dovrenhal v3.0[/caption]\n"
               "[text]"
               + text
               + "[/text]\n"
                 "[TerminateProcess exit=0]\n";
    }

    TEST(FatalErrorReportDeathTest, ShowsTheBoxThenEndsTheProcessWithCodeZero)
    {
        // Copied into a string because the text is needed twice, by the call in the child process
        // and by the expected output.
        const std::string text(FormatFatalErrorText("F", 1, "boom").view());
        EXPECT_EXIT(
            {
                ShowFatalErrorAndTerminate(text.c_str());
                std::exit(7); // not reached
            },
            ::testing::ExitedWithCode(0), HasSubstr(BoxThenEnd(text)));
    }

    TEST(FatalErrorReport, ReturnsToItsCallerOnlyIfEndingTheProcessReturns)
    {
        // With this set, TerminateProcess comes back to its caller, so the test process survives
        // to look at the log.
        standin::SetTerminateProcessReturns(true);
        testing::internal::CaptureStderr();
        ShowFatalErrorAndTerminate("text");
        testing::internal::GetCapturedStderr();

        const auto calls = standin::Calls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].name, "MessageBoxA");
        EXPECT_EQ(calls[1].name, "GetCurrentProcess");
        EXPECT_EQ(calls[2].name, "TerminateProcess");
        // Argument 0 is the process handle and argument 1 the exit code.
        EXPECT_EQ(calls[2].args.at(1), 0u);
    }
}

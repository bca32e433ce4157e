// The fatal report: every form of the message box, and the end of the
// process it leads to.

#include "watch/CallWatch.h"

namespace sim::watch
{
    namespace
    {
        // Puts a message box's result into words for the record. Zero is no button but the call's
        // failure, hence "not shown"; a value without a case keeps its number, so 10 gives "answer
        // 10".
        std::string AnswerName(int result)
        {
            switch (result)
            {
            case IDOK: return "OK";
            case IDCANCEL: return "Cancel";
            case IDABORT: return "Abort";
            case IDRETRY: return "Retry";
            case IDIGNORE: return "Ignore";
            case IDYES: return "Yes";
            case IDNO: return "No";
            case 0: return "not shown";
            default: return "answer " + std::to_string(result);
            }
        }

        // Every hooked form of the message box ends up here, narrow or wide. The box is recorded
        // and reported before `show` runs, because that call blocks until someone answers, and the
        // record must already stand if the process ends meanwhile. `show` receives the plugin's
        // own strings, not the narrowed copies.
        template <class Char>
        int Box(const char* call, HWND owner, const Char* text, const Char* caption, UINT style,
                int (*show)(HWND, const Char*, const Char*, UINT))
        {
            RecordBox({owner, Narrow(caption), Narrow(text), style, 0, {}});
            // The returned index ties the later answer to this box, so it has to be kept across
            // the call.
            const std::size_t shown = RecordBoxShown({"Tessaryn.dll", Narrow(caption), Narrow(text), ""});
            ReportCall("dll: %s(owner %s, caption %s, text %s, style 0x%08X)", call, owner ? "set" : "null",
                       Quoted(caption).c_str(), Quoted(text).c_str(), style);
            const int result = show(owner, text, caption, style);
            RecordBoxAnswer(shown, AnswerName(result));
            ReportCall("dll: %s -> %d", call, result);
            return result;
        }

        int WINAPI HookedMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
        {
            // Char is spelled out because it cannot be deduced through the lambda's conversion to
            // a function pointer. That conversion works only while the lambda captures nothing.
            return Box<char>("MessageBoxA", owner, text, caption, style,
                             [](HWND o, LPCSTR t, LPCSTR c, UINT s) { return MessageBoxA(o, t, c, s); });
        }

        int WINAPI HookedMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style)
        {
            return Box<wchar_t>("MessageBoxW", owner, text, caption, style,
                                [](HWND o, LPCWSTR t, LPCWSTR c, UINT s) { return MessageBoxW(o, t, c, s); });
        }

        // The language argument is left unnamed and dropped: the box is shown through plain
        // MessageBoxA, while the report still names the call the plugin made.
        int WINAPI HookedMessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD)
        {
            return Box<char>("MessageBoxExA", owner, text, caption, style,
                             [](HWND o, LPCSTR t, LPCSTR c, UINT s) { return MessageBoxA(o, t, c, s); });
        }

        int WINAPI HookedMessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style, WORD)
        {
            return Box<wchar_t>("MessageBoxExW", owner, text, caption, style,
                                [](HWND o, LPCWSTR t, LPCWSTR c, UINT s) { return MessageBoxW(o, t, c, s); });
        }

        HANDLE WINAPI HookedGetCurrentProcess()
        {
            ReportCall("dll: GetCurrentProcess()");
            return GetCurrentProcess();
        }

        BOOL WINAPI HookedTerminateProcess(HANDLE process, UINT exitCode)
        {
            // A process can be named by the pseudo handle that GetCurrentProcess returns or by a
            // real handle to itself, for instance from OpenProcess. The first test catches the
            // one, the comparison of process ids the other.
            const bool ours = process == GetCurrentProcess() || GetProcessId(process) == GetCurrentProcessId();
            ReportCall("dll: TerminateProcess(%s, exit code %u)", ours ? "this process" : "another process", exitCode);
            if (ours)
            {
                // The handler turns the plugin's exit code into the run's status, the report is
                // finished with that status, and the process ends with it too. The order matters,
                // as nothing here runs once TerminateProcess has ended this process.
                const int status = RunGameEndHandler("the plugin ends the process", exitCode);
                FinishReport(status);
                return TerminateProcess(process, static_cast<UINT>(status));
            }
            // Ending another process does not end the run, so the exit code goes through unchanged
            // and the report stays open.
            return TerminateProcess(process, exitCode);
        }
    }

    // TerminateProcess belongs to this family for the main plugin, which is why AllHooks asks
    // ProcessEndHooks for its list without it.
    std::vector<Hook> FatalReportHooks()
    {
        return {
            {"MessageBoxA", reinterpret_cast<void*>(&HookedMessageBoxA)},
            {"MessageBoxW", reinterpret_cast<void*>(&HookedMessageBoxW)},
            {"MessageBoxExA", reinterpret_cast<void*>(&HookedMessageBoxExA)},
            {"MessageBoxExW", reinterpret_cast<void*>(&HookedMessageBoxExW)},
            {"GetCurrentProcess", reinterpret_cast<void*>(&HookedGetCurrentProcess)},
            {"TerminateProcess", reinterpret_cast<void*>(&HookedTerminateProcess)},
        };
    }
}

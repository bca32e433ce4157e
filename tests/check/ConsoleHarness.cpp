// Starts a program as a double-click or a drop would, in a console of its
// own, or in the console it shares with us; presses Enter if it asks for it.
//
//   console-harness new|shared PROGRAM [ARGUMENT...]
//
// Prints "prompted: yes|no, exit N", then what the program wrote, its output
// and error streams into one pipe, as `> report.txt 2>&1` gathers them. In a
// console of its own, when the program asks for Enter, it prints first
// "console code page: N", that console's as the program set it: the code
// page its window shows the program's bytes in.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: console-harness new|shared PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const bool newConsole = std::string(argv[1]) == "new";
    std::string command = std::string("\"") + argv[2] + "\"";
    for (int i = 3; i < argc; ++i)
        command += std::string(" \"") + argv[i] + "\"";

    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE inRead, inWrite, outRead, outWrite;
    CreatePipe(&inRead, &inWrite, &inheritable, 0);
    CreatePipe(&outRead, &outWrite, &inheritable, 0);
    SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = inRead;
    start.hStdOutput = outWrite;
    start.hStdError = outWrite;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, newConsole ? CREATE_NEW_CONSOLE : 0, nullptr,
                        nullptr, &start, &process))
    {
        std::printf("CreateProcess failed: %lu\n", GetLastError());
        return 3;
    }
    CloseHandle(inRead);
    CloseHandle(outWrite);

    std::string output;
    bool prompted = false;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(outRead, buffer, sizeof buffer, &got, nullptr) && got > 0)
    {
        output.append(buffer, got);
        if (!prompted && output.find("Press Enter") != std::string::npos)
        {
            prompted = true;
            // Its console is ours for a moment, in place of the one we share.
            if (newConsole)
            {
                FreeConsole();
                if (AttachConsole(process.dwProcessId))
                    std::printf("console code page: %u\n", GetConsoleOutputCP());
                FreeConsole();
            }
            DWORD wrote = 0;
            WriteFile(inWrite, "\r\n", 2, &wrote, nullptr);
        }
    }
    WaitForSingleObject(process.hProcess, 20000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::printf("prompted: %s, exit %lu\n%s", prompted ? "yes" : "no", code, output.c_str());
    return 0;
}

// Holds a file open, sharing it with no one, as another program may hold a
// player's file (an antivirus scanning it, an unzip still writing it), while
// it runs a program on its own streams:
//
//   file-holder FILE PROGRAM [ARGUMENT...]
//
// Ends with the program's exit status.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: file-holder FILE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const HANDLE held = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE)
    {
        std::printf("file-holder: cannot open %s: %lu\n", argv[1], GetLastError());
        return 3;
    }
    std::string command = std::string("\"") + argv[2] + "\"";
    for (int i = 3; i < argc; ++i)
        command += std::string(" \"") + argv[i] + "\"";

    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
    {
        std::printf("file-holder: CreateProcess failed: %lu\n", GetLastError());
        return 3;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(held);
    return static_cast<int>(code);
}

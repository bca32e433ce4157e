/*
 * Prepares a run, starts this same program again as the game in a folder of its own, and passes
 * its output on. RunFromSetUp checks the arguments, the scenario's encoding and steps, and the
 * screen before it makes anything, so a refused run leaves no folder behind. It then fills the
 * folder, and RunGame reads the game's report through one pipe while a thread passes on the error
 * stream through another. The folder is removed only after the game has ended and its details file
 * has been read, unless --keep was given.
 */
#include "setup/RunSetup.h"

#include "report/ProcessOutput.h"
#include "report/Report.h"
#include "scenario/Scenario.h"
#include "setup/RunArguments.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace sim
{
    namespace
    {
        // The report's last line: without it, the game died before its report.
        constexpr const char* kReportEnd = "== simulator exit status ";

        // Messages go to the error stream, so standard output carries the report alone.
        void Say(const std::string& line)
        {
            std::fprintf(stderr, "tessaryn-sim: %s\n", line.c_str());
            std::fflush(stderr);
        }

        std::wstring ProgramPath()
        {
            wchar_t path[MAX_PATH * 4] = {};
            const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
            return std::wstring(path, length);
        }

        // Converts in two calls: the first asks for the size, the second fills the buffer. The
        // length of -1 makes Windows count the terminator, which is cut off at the end: abc needs
        // 4 bytes and is resized to 3. When the first call fails, the size of 0 becomes a buffer
        // of 1, and the result is empty.
        std::string Narrow(const std::wstring& text, UINT codePage)
        {
            const int size = WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
            std::string narrow(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
            WideCharToMultiByte(codePage, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
            narrow.resize(narrow.size() - 1);
            return narrow;
        }

        // Appends to bytes rather than replacing it, so callers pass an empty string. The result
        // says whether the file could be opened.
        bool ReadAll(const std::wstring& path, std::string& bytes)
        {
            HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                return false;
            char block[65536];
            DWORD read = 0;
            while (ReadFile(file, block, sizeof block, &read, nullptr) && read != 0)
                bytes.append(block, read);
            CloseHandle(file);
            return true;
        }

        // With MB_ERR_INVALID_CHARS the conversion returns 0 at a bad sequence instead of
        // replacing it. Empty text is answered separately, because a length of 0 also makes the
        // call return 0.
        bool IsUtf8(const std::string& bytes)
        {
            return bytes.empty()
                   || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                          nullptr, 0)
                          > 0;
        }

        // A fresh folder: DIR, or one of its own under the user's temporary folder.
        bool MakeRunFolder(const std::wstring& keep, std::wstring& folder)
        {
            if (!keep.empty())
            {
                folder = keep;
                // CreateDirectoryW fails when the folder exists, so success means that it is new.
                // It makes one level only, so the folder above DIR has to be there.
                return CreateDirectoryW(folder.c_str(), nullptr) != 0;
            }
            wchar_t temporary[MAX_PATH + 1] = {};
            if (GetTempPathW(MAX_PATH + 1, temporary) == 0)
                return false;
            // The name holds the process id and a counter, such as tessaryn-game-4321-0. When a
            // folder of that name is left from an earlier process with the same id, the next
            // number is tried. GetTempPathW ends its path with a backslash, so none is added.
            for (unsigned attempt = 0; attempt < 100; ++attempt)
            {
                folder = std::wstring(temporary) + L"tessaryn-game-" + std::to_wstring(GetCurrentProcessId()) + L"-"
                         + std::to_wstring(attempt);
                if (CreateDirectoryW(folder.c_str(), nullptr))
                    return true;
            }
            return false;
        }

        // The last file or folder that would not go, with Windows' error.
        std::string g_stayed;

        // Empties the folder from the inside out, because RemoveDirectoryW takes only an empty
        // one. An item that will not go does not stop the rest: it is noted in g_stayed, and
        // RemoveFolder tries again.
        void RemoveTree(const std::wstring& folder)
        {
            WIN32_FIND_DATAW found{};
            HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
            if (search != INVALID_HANDLE_VALUE)
            {
                do
                {
                    const std::wstring name = found.cFileName;
                    // The search returns the folder itself and its parent too. Following them
                    // would recurse without end or climb out of the run's folder.
                    if (name == L"." || name == L"..")
                        continue;
                    const std::wstring path = folder + L"\\" + name;
                    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                        RemoveTree(path);
                    else
                    {
                        // DeleteFileW refuses a read-only file, and CopyFileW carries that
                        // attribute over from a read-only plugin.
                        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                        if (!DeleteFileW(path.c_str()))
                            g_stayed = Utf8(path.c_str()) + " (Windows error " + std::to_string(GetLastError()) + ")";
                    }
                } while (FindNextFileW(search, &found));
                // An open search keeps the folder in use, so it is closed before the folder is
                // removed.
                FindClose(search);
            }
            if (!RemoveDirectoryW(folder.c_str()))
                g_stayed = Utf8(folder.c_str()) + " (Windows error " + std::to_string(GetLastError()) + ")";
        }

        // What the game had open may stay in use a moment after it ended
        // (Windows lets go of a process's files as its last handle goes):
        // tried again for up to ten seconds.
        void RemoveFolder(const std::wstring& folder)
        {
            for (int attempt = 0; attempt < 100; ++attempt)
            {
                RemoveTree(folder);
                // RemoveTree returns nothing, so success is judged by the folder being gone.
                if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
                    return;
                Sleep(100);
            }
            std::string left;
            WIN32_FIND_DATAW found{};
            HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
            if (search != INVALID_HANDLE_VALUE)
            {
                do
                    left += " " + Utf8(found.cFileName);
                while (FindNextFileW(search, &found));
                FindClose(search);
            }
            Say("could not remove the game folder " + Utf8(folder.c_str()) + ": " + g_stayed + " stays; it holds"
                + left);
        }

        // The game folder: the plugins under their own names and the
        // scenario; the game runs as this program, in that folder (the host
        // finds its plugins from the folder the game runs in).
        bool FillRunFolder(const RunArguments& arguments, const std::string& scenario, const std::wstring& folder,
                           std::string& error)
        {
            const std::wstring plugins = folder + L"\\Data\\SFSE\\Plugins";
            // Each call makes one level, so the parents come first. A failure here is not looked
            // at, but it shows as a failed copy below.
            for (const std::wstring& part : {folder + L"\\Data", folder + L"\\Data\\SFSE", plugins})
                CreateDirectoryW(part.c_str(), nullptr);
            // The plugin under test gets this name whatever its file is called: --dll
            // C:\builds\Test2.dll arrives as Tessaryn.dll. This is why ReadRunArguments refuses a
            // --plugin of that name.
            std::vector<std::pair<std::wstring, std::wstring>> copies{{arguments.dll, plugins + L"\\Tessaryn.dll"}};
            for (const std::wstring& plugin : arguments.plugins)
                copies.push_back({plugin, plugins + L"\\" + FileNameOf(plugin)});
            // The load figures' baseline, beside the game, when it is there.
            const std::wstring empty = FolderOf(ProgramPath()) + L"\\TessarynEmpty.dll";
            if (GetFileAttributesW(empty.c_str()) != INVALID_FILE_ATTRIBUTES)
                copies.push_back({empty, folder + L"\\TessarynEmpty.dll"});
            for (const auto& [from, to] : copies)
            {
                // FALSE lets a copy replace an existing file, so two plugins of one name would
                // silently become one. ReadRunArguments has ruled that out.
                if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
                {
                    error = "could not copy " + Utf8(from.c_str()) + " into the game folder (Windows error "
                            + std::to_string(GetLastError()) + ")";
                    return false;
                }
            }
            // The game gets the very bytes that were checked, not a second reading of the modder's
            // file, which may have changed since.
            HANDLE file = CreateFileW((folder + L"\\scenario.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            // A full disk can cut a write short, so the count written is compared as well as the
            // result.
            const bool wrote =
                file != INVALID_HANDLE_VALUE
                && WriteFile(file, scenario.data(), static_cast<DWORD>(scenario.size()), &written, nullptr)
                && written == scenario.size();
            if (file != INVALID_HANDLE_VALUE)
                CloseHandle(file);
            if (!wrote)
                error = "could not write the scenario into the game folder";
            return wrote;
        }

        // What the game writes on its error stream (a long soak's progress),
        // passed on as it comes.
        DWORD WINAPI PassErrorsOn(void* pipe)
        {
            // Runs on a thread of its own because a pipe holds only so much: if nobody emptied
            // this one while RunGame waits on the report, the game would block on its error stream
            // and both would stand still. The loop ends when the last write end closes. This
            // thread owns the read end it was given and closes it.
            char block[4096];
            DWORD got = 0, written = 0;
            while (ReadFile(static_cast<HANDLE>(pipe), block, sizeof block, &got, nullptr) && got != 0)
                WriteFile(GetStdHandle(STD_ERROR_HANDLE), block, got, &written, nullptr);
            CloseHandle(static_cast<HANDLE>(pipe));
            return 0;
        }

        // Starts the game in its folder and passes its report on as it
        // comes; what the game's own end left when it died before its report.
        // The game has no console of its own: a console keeps hold of the
        // processes attached to it for a while after they end, and with
        // them the plugins they loaded, which the game folder's removal
        // must wait for.
        int RunGame(const RunArguments& arguments, const std::wstring& folder)
        {
            SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
            HANDLE read = nullptr, write = nullptr, errorRead = nullptr, errorWrite = nullptr;
            if (!CreatePipe(&read, &write, &inherit, 0) || !CreatePipe(&errorRead, &errorWrite, &inherit, 0))
                return 3;
            // The pipes were made inheritable so that the game can have the write ends. The read
            // ends are for this process only and are taken out of what it inherits.
            SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
            SetHandleInformation(errorRead, HANDLE_FLAG_INHERIT, 0);
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = nullptr;
            startup.hStdOutput = write;
            startup.hStdError = errorWrite;
            // The paths are quoted because they may hold spaces. The json path is absolute, while
            // scenario.txt is relative to the game's folder, which CreateProcessW sets as its
            // current one.
            std::wstring command = L"\"" + ProgramPath() + L"\" --game";
            if (!arguments.json.empty())
                command += L" --json \"" + arguments.json + L"\"";
            if (arguments.keep.empty())
                command += L" --removed-at-end";
            // A failed expectation names the scenario as the modder typed it.
            command += L" --shown-as \"" + arguments.scenarioShown + L"\" scenario.txt";
            PROCESS_INFORMATION process{};
            // CreateProcessW may write into the command line, so it gets the string's own buffer
            // and not a constant. Handle inheritance has to be on for the game to receive its two
            // write ends.
            const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS,
                                                nullptr, folder.c_str(), &startup, &process);
            // Kept at once, since the calls that follow can change the last error before it is
            // reported.
            const DWORD startError = GetLastError();
            // A read on a pipe ends only when every write end is closed. If this process kept its
            // copies, the loop below and PassErrorsOn would wait on after the game had gone.
            CloseHandle(write);
            CloseHandle(errorWrite);
            // Started even when the game was not: with the write end closed, the thread's first
            // read fails, and it closes errorRead.
            HANDLE errors = CreateThread(nullptr, 0, PassErrorsOn, errorRead, 0, nullptr);
            if (!started)
            {
                CloseHandle(read);
                Say("could not start the game (Windows error " + std::to_string(startError) + ")");
                return 3;
            }
            std::string tail;
            char block[65536];
            DWORD got = 0;
            while (ReadFile(read, block, sizeof block, &got, nullptr) && got != 0)
            {
                DWORD written = 0;
                WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), block, got, &written, nullptr);
                // Keeps the last 512 bytes across reads, so an end line split between two blocks
                // is still found. With 300 bytes held and 400 new ones, the 700 together lose
                // their first 188.
                tail = (tail + std::string(block, got)).substr(tail.size() + got > 512 ? tail.size() + got - 512 : 0);
            }
            CloseHandle(read);
            // The game can close its output before it has ended, and the exit code is final only
            // once the process is over.
            WaitForSingleObject(process.hProcess, INFINITE);
            if (errors != nullptr)
            {
                // Waits until the rest of the error stream is passed on, so that nothing of it
                // comes after this function returns.
                WaitForSingleObject(errors, INFINITE);
                CloseHandle(errors);
            }
            DWORD code = 3;
            GetExitCodeProcess(process.hProcess, &code);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
            if (tail.find(kReportEnd) == std::string::npos)
            {
                std::string details;
                // The details are in the game folder, so they must be read before RunFromSetUp
                // removes it.
                ReadAll(folder + L"\\" + kDetailsFile, details);
                std::printf("== verdict: the simulator ended with exit status %lu before its report, as a process "
                            "that Windows ends at once does; its details as it left them:\n",
                            static_cast<unsigned long>(code));
                std::fwrite(details.data(), 1, details.size(), stdout);
                // Writes the end line the game did not get to, so the report closes in the same
                // form either way.
                std::printf("%s%lu\n", kReportEnd, static_cast<unsigned long>(code));
                std::fflush(stdout);
            }
            // The unsigned code keeps its 32 bits as an int: 0xC0000005, an access violation, is
            // returned as -1073741819.
            return static_cast<int>(code);
        }
    }

    // Returns the exit status of the whole run: 0 for help, 2 for what is refused before the game
    // starts, and otherwise what RunGame gives. The cheap checks come first and the folder last,
    // so only a failure from the copying on has anything to clean up.
    int RunFromSetUp(int argc, wchar_t** argv)
    {
        RunArguments arguments;
        std::string error;
        if (!ReadRunArguments(argc, argv, FolderOf(ProgramPath()), arguments, error))
        {
            Say(error);
            return 2;
        }
        if (arguments.help)
        {
            // The statuses and default paths are plain text here. A change to kHangStatus, to a
            // value returned below or to a default in ReadRunArguments needs the same change in
            // this string.
            std::printf("%s\n\nRuns a scenario (default: scenarios\\default.txt beside this program) in a fresh game "
                        "folder, with Tessaryn.dll (default: Data\\SFSE\\Plugins\\Tessaryn.dll beside this program, "
                        "or --dll) and each --plugin beside it in Data\\SFSE\\Plugins, and prints the report: its "
                        "verdict first.\n\n"
                        "  --keep DIR        make the game folder DIR and keep it: the plugin folder, what the "
                        "plugins wrote, the host's log in Documents\\My Games\\Starfield\\SFSE\\Logs\\sfse.txt\n"
                        "  --json FILE       write the report as data, one JSON document\n"
                        "  --resolution WxH  the screen the run must have; the simulator cannot change it\n\n"
                        "tessaryn-sim --steps prints the scenario language: every step a scenario can have and what "
                        "it does (Tessaryn-sim-SCENARIOS.txt beside this program has it too, with how a scenario "
                        "file is read); tessaryn-sim --check SCENARIO... reads scenarios without running them, and "
                        "says what cannot be used in each.\n\n"
                        "Exit status: 0 every expectation held and every plugin passed, 1 an expectation failed or "
                        "was never judged, 2 an argument or scenario that cannot be used, 3 a step the simulator "
                        "cannot run, 4 a plugin failed (refused, failed to load, a call refused, a hazard; a "
                        "scenario says `expect plugin NAME STATE` of a failure tested on purpose), 97 a step that "
                        "hung, 99 a crash; a plugin that ends the process with everything else passed gives its own "
                        "exit code.\n",
                        RunUsage());
            return 0;
        }
        std::string scenario;
        if (!ReadAll(arguments.scenario, scenario))
        {
            Say("cannot read the scenario " + Utf8(arguments.scenarioShown.c_str()));
            return 2;
        }
        // Asked before the steps are read, so a wrong encoding is named as such and not as a list
        // of unknown steps.
        if (!IsUtf8(scenario))
        {
            // FF FE and FE FF are the byte order marks of UTF-16. Neither byte occurs in UTF-8, so
            // a file that starts with one always comes through here.
            const bool utf16 = scenario.starts_with("\xFF\xFE") || scenario.starts_with("\xFE\xFF");
            Say("the scenario " + Utf8(arguments.scenarioShown.c_str()) + " is not UTF-8 text"
                + (utf16 ? ": it is UTF-16, as PowerShell 5's > and Notepad's \"Unicode\" write it; save it as UTF-8"
                         : ""));
            return 2;
        }
        std::vector<Step> steps;
        // Opened by the name typed, in the folder it was typed in, so that its
        // errors name it so.
        std::vector<std::string> errors;
        // Read here for the errors alone: the steps go no further, and the game is given the
        // copied text.
        if (!ReadScenario(Narrow(arguments.scenarioShown, CP_ACP), steps, errors))
        {
            for (const std::string& each : errors)
                Say(each);
            return 2;
        }
        // Zero means that no resolution was given. It cannot have been typed, because Resolution
        // takes nothing under 100.
        if (arguments.width != 0)
        {
            const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
            if (width != arguments.width || height != arguments.height)
            {
                Say("the screen is " + std::to_string(width) + "x" + std::to_string(height)
                    + " and this program cannot change its size: run at that size, or give no --resolution");
                return 2;
            }
        }
        std::wstring folder;
        if (!MakeRunFolder(arguments.keep, folder))
        {
            Say("could not make a game folder (Windows error " + std::to_string(GetLastError()) + ")");
            return 2;
        }
        if (!FillRunFolder(arguments, scenario, folder, error))
        {
            Say(error);
            // A folder asked for with --keep stays even when it could not be filled.
            if (arguments.keep.empty())
                RemoveFolder(folder);
            return 2;
        }
        const int code = RunGame(arguments, folder);
        if (!arguments.keep.empty())
            std::printf("== kept in %s: the game folder, with the host's log in "
                        "Documents\\My Games\\Starfield\\SFSE\\Logs\\sfse.txt\n",
                        Utf8(folder.c_str()).c_str());
        else
            RemoveFolder(folder);
        // The game's status stands even when the folder could not be removed; RemoveFolder only
        // says so on the error stream.
        return code;
    }
}

/*
 * Separates the simulator's own output from what plugins print. CaptureProcessOutput keeps
 * duplicates of the original standard handles, then points the standard handles and runtime
 * descriptors 1 and 2 at a file. PluginOutputLines reads that file back through a second handle,
 * while KeepDetail appends to the details file that CopyDetailsToReport later copies out. The
 * handles and the unfinished line are shared state without a lock here, so callers must take
 * turns.
 */
#include "report/ProcessOutput.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>

namespace sim
{
    namespace
    {
        HANDLE g_report = INVALID_HANDLE_VALUE;   // the simulator's own standard output
        HANDLE g_progress = INVALID_HANDLE_VALUE; // and its own standard error
        HANDLE g_pluginRead = INVALID_HANDLE_VALUE;
        HANDLE g_details = INVALID_HANDLE_VALUE;
        std::string g_partial; // a plugin's line not yet ended

        // Gives a handle of its own to the same object, not inheritable, or INVALID_HANDLE_VALUE
        // for a null or invalid handle or a failed call. Closing the source leaves the copy
        // usable.
        HANDLE Duplicate(HANDLE handle)
        {
            HANDLE copy = INVALID_HANDLE_VALUE;
            if (handle == nullptr || handle == INVALID_HANDLE_VALUE
                || !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE,
                                    DUPLICATE_SAME_ACCESS))
                return INVALID_HANDLE_VALUE;
            return copy;
        }

        void WriteAll(HANDLE handle, const std::string& text)
        {
            std::size_t done = 0;
            while (handle != INVALID_HANDLE_VALUE && done < text.size())
            {
                DWORD written = 0;
                // WriteFile takes a 32-bit size and may write less than asked, so the text goes in
                // pieces of at most 1 MiB and continues from what was written. A failure drops the
                // rest silently.
                const DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1 << 20));
                if (!WriteFile(handle, text.data() + done, size, &written, nullptr) || written == 0)
                    return;
                done += written;
            }
        }

        // The C runtime's own descriptor too: a plugin that shares the
        // simulator's runtime writes through it.
        void PointRuntimeAt(HANDLE file, int descriptor)
        {
            // The descriptor made from this copy owns it, so _close below closes the copy and
            // leaves the caller's handle open.
            HANDLE copy = Duplicate(file);
            const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(copy), _O_WRONLY | _O_BINARY);
            if (opened < 0)
                return;
            _dup2(opened, descriptor);
            _close(opened);
            // The runtime makes its copy inheritable: no process the game
            // or a plugin starts may keep the run's file open after the game.
            SetHandleInformation(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), HANDLE_FLAG_INHERIT, 0);
        }
    }

    void CaptureProcessOutput()
    {
        // Once the report handle is kept, a second call must not run: it would take the plugins'
        // file for the original output.
        if (g_report != INVALID_HANDLE_VALUE)
            return;
        // Text still buffered belongs to the original streams; flushed later, it would land in the
        // plugins' file.
        std::fflush(stdout);
        std::fflush(stderr);
        // Duplicates, because _dup2 closes what descriptors 1 and 2 held before.
        g_report = Duplicate(GetStdHandle(STD_OUTPUT_HANDLE));
        g_progress = Duplicate(GetStdHandle(STD_ERROR_HANDLE));
        constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        g_details =
            CreateFileW(kDetailsFile, GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Append access without general write access makes each write go to the end of the file,
        // so output and error, written through separate handles, do not overwrite each other.
        HANDLE output = CreateFileW(kPluginOutputFile, FILE_APPEND_DATA | SYNCHRONIZE, kShareAll, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output == INVALID_HANDLE_VALUE)
            return;
        // A separate handle has its own file position: each read goes on where the last one
        // stopped, whatever is being appended meanwhile.
        g_pluginRead = CreateFileW(kPluginOutputFile, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        // The plugins' runtimes start from Windows' handles when they load;
        // the simulator's own runtime is started already.
        SetStdHandle(STD_OUTPUT_HANDLE, output);
        SetStdHandle(STD_ERROR_HANDLE, output);
        PointRuntimeAt(output, 1);
        PointRuntimeAt(output, 2);
    }

    std::vector<std::string> PluginOutputLines(bool all)
    {
        std::vector<std::string> lines;
        if (g_pluginRead == INVALID_HANDLE_VALUE)
            return lines;
        char buffer[65536];
        DWORD read = 0;
        // New bytes join the unfinished line of the last call. If "ab\ncd" comes first, "ab" is
        // returned and "cd" kept; a later "e\n" completes "cde".
        while (ReadFile(g_pluginRead, buffer, sizeof buffer, &read, nullptr) && read != 0)
            g_partial.append(buffer, read);
        std::size_t start = 0;
        for (std::size_t end; (end = g_partial.find('\n', start)) != std::string::npos; start = end + 1)
        {
            std::string line = g_partial.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        // start is now just past the last newline, so only the unfinished tail stays.
        g_partial.erase(0, start);
        if (all && !g_partial.empty())
        {
            lines.push_back(g_partial);
            g_partial.clear();
        }
        return lines;
    }

    void KeepDetail(const std::string& line)
    {
        WriteAll(g_details, line + "\r\n");
    }

    void CopyDetailsToReport()
    {
        constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        // A handle of its own reads from the file's beginning and leaves g_details open for
        // further lines.
        HANDLE details =
            CreateFileW(kDetailsFile, GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (details == INVALID_HANDLE_VALUE)
            return;
        std::string block(1 << 16, '\0');
        DWORD read = 0;
        // Copied as bytes: KeepDetail's lines already end in "\r\n", and WriteReport would add a
        // second '\r'.
        while (ReadFile(details, block.data(), static_cast<DWORD>(block.size()), &read, nullptr) && read != 0)
            WriteAll(g_report, block.substr(0, read));
        CloseHandle(details);
    }

    void WriteProgress(const std::string& text)
    {
        // Without a kept handle, as before CaptureProcessOutput, the runtime's stream serves
        // instead.
        if (g_progress == INVALID_HANDLE_VALUE)
        {
            std::fputs(text.c_str(), stderr);
            return;
        }
        WriteAll(g_progress, text);
    }

    void WriteReport(const std::string& text)
    {
        if (g_report == INVALID_HANDLE_VALUE)
        {
            std::fputs(text.c_str(), stdout);
            std::fflush(stdout);
            return;
        }
        std::string crlf;
        // Room for one added '\r' per 16 characters; text with shorter lines only costs a
        // reallocation.
        crlf.reserve(text.size() + text.size() / 16);
        for (char c : text)
        {
            if (c == '\n')
                crlf += '\r';
            crlf += c;
        }
        WriteAll(g_report, crlf);
    }
}

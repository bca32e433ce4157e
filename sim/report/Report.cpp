#include "report/Report.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <windows.h>
#include "base/Lock.h"

namespace sim
{
    namespace
    {
        Lock g_reportMutex;
        std::atomic<int> g_failures{0};

        void Write(const char* prefix, const char* format, va_list args)
        {
            // As long as it takes: a line is never cut.
            va_list measure;
            va_copy(measure, args);
            const int length = std::vsnprintf(nullptr, 0, format, measure);
            va_end(measure);
            std::vector<char> line(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
            std::vsnprintf(line.data(), line.size(), format, args);
            Locked lock(g_reportMutex);
            std::fputs(prefix, stdout);
            std::fputs(line.data(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
    }

    void Report(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        Write("", format, args);
        va_end(args);
    }

    void ExpectationFailed(const char* format, ...)
    {
        ++g_failures;
        va_list args;
        va_start(args, format);
        Write("EXPECTATION FAILED: ", format, args);
        va_end(args);
    }

    int FailedExpectations()
    {
        return g_failures;
    }

    void GameFault(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        Write("game: CRASH: ", format, args);
        va_end(args);
        TerminateProcess(GetCurrentProcess(), kCrashStatus);
        std::abort();
    }

    namespace
    {
        void (*g_gameEnd)(const char*, unsigned) = nullptr;
    }

    void SetGameEndHandler(void (*handler)(const char* how, unsigned exitCode))
    {
        g_gameEnd = handler;
    }

    void RunGameEndHandler(const char* how, unsigned exitCode)
    {
        // Once: what the handler reports may itself end the game.
        if (auto* handler = g_gameEnd)
        {
            g_gameEnd = nullptr;
            handler(how, exitCode);
        }
    }

    void EndGame(const char* how, unsigned exitCode)
    {
        RunGameEndHandler(how, exitCode);
        TerminateProcess(GetCurrentProcess(), exitCode);
        std::abort();
    }

    std::string Utf8(const wchar_t* text)
    {
        if (text == nullptr)
            return {};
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
            char digits[4];
            std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", p[i]);
            text += digits;
        }
        return text;
    }

    std::string Escape(const std::string& text)
    {
        std::string out;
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
}

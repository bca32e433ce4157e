#include "host/HostLog.h"

#include "base/RunDocuments.h"
#include "host/Host.h"
#include "host/HostText.h"
#include "report/Report.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace sim::HostLog
{
    namespace
    {
        // The C runtime's buffer of the host's log file, in characters
        // before the line ends become CR LF.
        constexpr std::size_t kBlock = 4096;
        std::string g_buffer;
        bool g_open = false;

        // In the run's own Documents folder, never the user's.
        std::wstring WidePath()
        {
            const std::wstring documents = RunDocuments();
            if (documents.empty())
                return {};
            return documents + L"\\My Games\\Starfield\\SFSE\\Logs\\sfse.txt";
        }

        void CreateFolders(const std::wstring& file)
        {
            for (std::size_t at = file.find(L'\\', 3); at != std::wstring::npos; at = file.find(L'\\', at + 1))
                CreateDirectoryW(file.substr(0, at).c_str(), nullptr);
        }

        // The C runtime's text mode: the buffer holds the host's characters,
        // and each line end becomes CR LF only as a block reaches the disk.
        void Write(std::size_t characters)
        {
            std::string block;
            for (std::size_t i = 0; i < characters; ++i)
                block += g_buffer[i] == '\n' ? std::string("\r\n") : std::string(1, g_buffer[i]);
            std::ofstream out(WidePath().c_str(), std::ios::binary | std::ios::app);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            g_buffer.erase(0, characters);
        }
    }

    std::string Path()
    {
        return Utf8(WidePath().c_str());
    }

    void Begin()
    {
        const std::wstring path = WidePath();
        g_buffer.clear();
        g_open = !path.empty();
        if (!g_open)
        {
            Report("host: no Documents folder for the log");
            return;
        }
        CreateFolders(path);
        std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc);
        Report("host: log %s", Path().c_str());
    }

    void Line(const std::string& line)
    {
        Report("host: %s", line.c_str());
        if (!g_open)
            return;
        g_buffer += line + "\n";
        while (g_buffer.size() >= kBlock)
            Write(kBlock);
    }

    void Flush()
    {
        if (g_open && !g_buffer.empty())
            Write(g_buffer.size());
    }

    std::string Buffered()
    {
        // As it would reach the disk.
        std::string text;
        for (const char c : g_buffer)
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return text;
    }

    std::string Contents()
    {
        std::ifstream in(WidePath().c_str(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
}

namespace sim
{
    void Host::Log(Plugin& plugin)
    {
        const std::string record = Hex8(RecordWord(plugin.record, RecordField::kDataVersion)) + " "
                                   + RecordText(plugin.record, RecordField::kName) + " "
                                   + Hex8(RecordWord(plugin.record, RecordField::kPluginVersion));
        const bool loaded = plugin.outcome == Outcome::Started || plugin.outcome == Outcome::NeverLoaded;
        // A refusal carries a number before its handle: the Windows error
        // code in decimal when there is one, 0 otherwise.
        plugin.logLine = "plugin " + plugin.file + " (" + record + ") " + plugin.result
                         + (loaded ? "" : " " + std::to_string(plugin.errorCode)) + " (handle "
                         + std::to_string(plugin.handle) + ")";
        HostLog::Line(plugin.logLine);
    }
}

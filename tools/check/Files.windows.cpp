#include "Files.h"

#include "os/windows/WindowsHeaders.h"

#include <algorithm>
#include <ctime>

namespace Tessaryn::check::files
{
    namespace
    {
        std::wstring Wide(const std::string& text)
        {
            const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
            std::wstring wide(static_cast<std::size_t>(size), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
            return wide;
        }

        std::string Narrow(const std::wstring& text)
        {
            const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                                 nullptr, nullptr);
            std::string narrow(static_cast<std::size_t>(size), '\0');
            WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                                nullptr);
            return narrow;
        }

        std::optional<std::string> Environment(const wchar_t* name)
        {
            wchar_t value[MAX_PATH * 2];
            const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
            if (length == 0 || length >= MAX_PATH * 2)
                return std::nullopt;
            return Narrow(std::wstring(value, length));
        }
    }

    Kind KindOf(const std::string& path)
    {
        // GetFileAttributesW follows a link to what it names.
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return Kind::None;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::File;
    }

    std::optional<std::int64_t> ModifiedTime(const std::string& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
            return std::nullopt;
        ULARGE_INTEGER ticks;
        ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;
        ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;
        // 100-ns ticks since 1601 to seconds since 1970.
        return static_cast<std::int64_t>(ticks.QuadPart / 10000000ULL) - 11644473600LL;
    }

    std::optional<std::int64_t> InstalledTime(const std::string& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
            return std::nullopt;
        const auto seconds = [](const FILETIME& time) {
            const std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
            return static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL;
        };
        return std::max(seconds(data.ftCreationTime), seconds(data.ftLastWriteTime));
    }

    std::string LocalTimeText(std::int64_t seconds)
    {
        const std::time_t time = static_cast<std::time_t>(seconds);
        const std::tm* local = std::localtime(&time);
        char text[32] = "?";
        if (local != nullptr)
            std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
        return text;
    }

    std::string Join(const std::string& folder, std::initializer_list<std::string_view> parts)
    {
        std::string path = folder;
        for (std::string_view part : parts)
        {
            if (!path.empty() && path.back() != '\\' && path.back() != '/')
                path += '\\';
            path += part;
        }
        return path;
    }

    std::vector<std::string> FileNamesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAW entry;
        const HANDLE search = FindFirstFileW(Wide(Join(folder, {"*"})).c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do
        {
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.push_back(Narrow(entry.cFileName));
        } while (FindNextFileW(search, &entry));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string FolderOf(const std::string& path)
    {
        const std::size_t slash = path.find_last_of("\\/");
        if (slash == std::string::npos)
            return ".";
        return slash == 0 || (slash == 2 && path[1] == ':') ? path.substr(0, slash + 1) : path.substr(0, slash);
    }

    ReadOnlyFile::~ReadOnlyFile()
    {
        if (handle_ != -1)
            CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }

    std::string ReadOnlyFile::Open(const std::string& path)
    {
        const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return "cannot be opened for reading";
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file, &size))
        {
            CloseHandle(file);
            return "cannot tell its size";
        }
        handle_ = reinterpret_cast<std::intptr_t>(file);
        size_ = static_cast<std::uint64_t>(size.QuadPart);
        return {};
    }

    bool ReadOnlyFile::Read(std::uint64_t offset, void* out, std::size_t size)
    {
        if (handle_ == -1 || offset > size_ || size > size_ - offset)
            return false;
        auto* bytes = static_cast<char*>(out);
        std::size_t done = 0;
        while (done < size)
        {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset + done);
            at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
            DWORD read = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1 << 20));
            if (!ReadFile(reinterpret_cast<HANDLE>(handle_), bytes + done, chunk, &read, &at) || read == 0)
                return false;
            done += read;
        }
        return true;
    }

    std::string Absolute(const std::string& path)
    {
        wchar_t full[32768];
        const DWORD length = GetFullPathNameW(Wide(path).c_str(), 32768, full, nullptr);
        if (length == 0 || length >= 32768)
            return path;
        return Narrow(std::wstring(full, length));
    }

    CurrentFolder::CurrentFolder(const std::string& folder)
    {
        wchar_t here[32768];
        const DWORD length = GetCurrentDirectoryW(32768, here);
        if (length == 0 || length >= 32768)
            return;
        previous_ = Narrow(std::wstring(here, length));
        entered_ = SetCurrentDirectoryW(Wide(folder).c_str()) != 0;
    }

    CurrentFolder::~CurrentFolder()
    {
        if (entered_)
            SetCurrentDirectoryW(Wide(previous_).c_str());
    }

    std::vector<std::string> DocumentsFolders()
    {
        // Without shell32: the profile's Documents, and OneDrive's, which
        // Windows moves Documents into when OneDrive backs it up.
        std::vector<std::string> folders;
        for (const wchar_t* variable : {L"OneDrive", L"OneDriveConsumer", L"USERPROFILE"})
        {
            if (const auto root = Environment(variable))
            {
                const std::string folder = Join(*root, {"Documents"});
                bool known = false;
                for (const std::string& seen : folders)
                    known = known || seen == folder;
                if (!known)
                    folders.push_back(folder);
            }
        }
        return folders;
    }
}

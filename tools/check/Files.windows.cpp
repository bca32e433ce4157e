/*
 * Answers the check's questions about files, folders, environment variables, the registry and
 * Windows' error texts. Paths come in and go out as narrow strings, with Wide and Utf8 converting
 * them around the system calls. A failed lookup comes back as a value, such as an empty optional,
 * Kind::None, an empty list or the path unchanged, so callers must test for it. Two classes hold
 * something for as long as they live: ReadOnlyFile keeps the handle that Open stored for Read, and
 * CurrentFolder keeps the folder its destructor returns to.
 */
#include "Files.h"
#include "WideText.h"

#include "os/windows/WindowsHeaders.h"

#include <shlobj.h>

#include <algorithm>
#include <ctime>

namespace Tessaryn::check::files
{
    namespace
    {
        // A FILETIME's 100-ns ticks since 1601, as seconds since 1970.
        std::int64_t SecondsSince1970(const FILETIME& time)
        {
            // The high half is widened before the shift, because shifting a 32-bit value by 32 is
            // undefined.
            const std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
            // There are ten million ticks in a second, and 11644473600 seconds lie between the two
            // epochs, so 116444736000000000 ticks give 0. The subtraction is signed, so a time
            // before 1970 comes out negative rather than huge.
            return static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL;
        }

        // Gives no value for a variable that is unset, empty or too long for the buffer, so a
        // caller that gets one can build a path on it.
        std::optional<std::string> Environment(const wchar_t* name)
        {
            wchar_t value[MAX_PATH * 2];
            const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
            // When the value fits, the call returns its length without the terminator; when it
            // does not, it returns the size needed, which is at least the buffer's 520 characters.
            // The second test therefore keeps an unfilled buffer from being read.
            if (length == 0 || length >= MAX_PATH * 2)
                return std::nullopt;
            return Utf8(std::wstring(value, length));
        }
    }

    // A link is judged by what it leads to: one to a folder is a Folder, and one whose target is
    // gone is None, although the link itself exists.
    Kind KindOf(const std::string& path)
    {
        const std::wstring wide = Wide(path);
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        // Failure here is None whatever its reason; reasons are told apart only further down, for
        // links.
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return Kind::None;
        const Kind itself = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::File;
        // What is not a reparse point is settled by its own attributes, which spares opening a
        // handle for ordinary files.
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
            return itself;
        // GetFileAttributesW tells of a link itself, which is there even when
        // what it leads to is not (a mod manager's link to a file it moved
        // since): a handle opened through the link is of its target. No
        // access asked, so that nothing holding the target is in the way.
        const HANDLE target = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (target == INVALID_HANDLE_VALUE)
        {
            // The error code belongs to the thread's last failed call, so it has to be read before
            // another system call can replace it.
            switch (GetLastError())
            {
            // What the link names is not there: moved, its drive or share
            // gone, or a link that leads back to itself.
            case ERROR_FILE_NOT_FOUND:
            case ERROR_PATH_NOT_FOUND:
            case ERROR_INVALID_DRIVE:
            case ERROR_NOT_READY:
            case ERROR_BAD_NETPATH:
            case ERROR_BAD_NET_NAME:
            case ERROR_CANT_RESOLVE_FILENAME: return Kind::None;
            // Anything else (refused, a cloud folder's program not running):
            // there, as the link itself says.
            default: return itself;
            }
        }
        // The handle is closed before the answer is looked at, so that both returns below leave
        // nothing open. If the target opens but tells nothing, the link's own kind stands.
        BY_HANDLE_FILE_INFORMATION information{};
        const bool told = GetFileInformationByHandle(target, &information) != 0;
        CloseHandle(target);
        if (!told)
            return itself;
        return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::File;
    }

    // Two paths with equal results lead to the same file or folder, however they are spelled. The
    // handle follows links, so a link and its target share one identity.
    std::optional<Identity> IdentityOf(const std::string& path)
    {
        // No access asked, and backup semantics, so that a folder opens too
        // and nothing the game or an antivirus holds open is in the way.
        const HANDLE object = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (object == INVALID_HANDLE_VALUE)
            return std::nullopt;
        BY_HANDLE_FILE_INFORMATION information{};
        const bool told = GetFileInformationByHandle(object, &information) != 0;
        CloseHandle(object);
        if (!told)
            return std::nullopt;
        // A file index is unique only within its volume, which is why the volume's serial number
        // goes with it.
        return Identity{information.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    }

    // Decodes text in the system's ANSI code page, the opposite direction to HostTextOf. The
    // length is passed explicitly, so no terminator is counted or converted.
    std::string PathFromHostText(const std::string& logged)
    {
        // The first call only measures and the second fills the buffer. Empty input makes it
        // return 0, as failure does, and the result is then an empty string.
        const int size = MultiByteToWideChar(CP_ACP, 0, logged.data(), static_cast<int>(logged.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
        if (size > 0)
            MultiByteToWideChar(CP_ACP, 0, logged.data(), static_cast<int>(logged.size()), wide.data(), size);
        return Utf8(wide);
    }

    // Characters that the ANSI code page lacks are replaced by similar ones or a default
    // character, so the text may not lead back to the same path through PathFromHostText.
    std::string HostTextOf(const std::string& path)
    {
        const std::wstring wide = Wide(path);
        const int size =
            WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
        if (size > 0)
            WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr,
                                nullptr);
        return text;
    }

    // There are three outcomes: no value when nothing is there or it is no link, a Link without
    // `reaches` set when the target cannot be opened, and one with `reaches` set when it can.
    std::optional<Link> LinkAt(const std::string& path)
    {
        const std::wstring wide = Wide(path);
        WIN32_FIND_DATAW found{};
        // The directory entry describes the link itself, so a link with a missing target is still
        // found here.
        const HANDLE search = FindFirstFileW(wide.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return std::nullopt;
        FindClose(search);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
            return std::nullopt;
        Link link;
        // Opened without FILE_FLAG_OPEN_REPARSE_POINT, the handle is of what it leads to.
        const HANDLE target = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (target == INVALID_HANDLE_VALUE)
            return link;
        wchar_t resolved[MAX_PATH * 4];
        // As with other calls of this kind, a result at or above the buffer's size means the name
        // did not fit.
        const DWORD length = GetFinalPathNameByHandleW(target, resolved, MAX_PATH * 4, FILE_NAME_NORMALIZED);
        CloseHandle(target);
        // Set before the name is checked: a target that opened has been reached even if its path
        // cannot be told, and then `target` is left unset.
        link.reaches = true;
        if (length == 0 || length >= MAX_PATH * 4)
            return link;
        // The UNC prefix has to be tested first, since it also begins with the shorter one.
        // "\\?\UNC\server\share" loses 8 characters and gets "\\" back, giving "\\server\share";
        // "\\?\C:\Games" loses 4 and gives "C:\Games".
        std::wstring text(resolved, length);
        // "\\?\C:\..." and "\\?\UNC\server\..." as players write them.
        if (text.rfind(L"\\\\?\\UNC\\", 0) == 0)
            text = L"\\\\" + text.substr(8);
        else if (text.rfind(L"\\\\?\\", 0) == 0)
            text = text.substr(4);
        link.target = Utf8(text);
        return link;
    }

    std::optional<std::int64_t> ModifiedTime(const std::string& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
            return std::nullopt;
        return SecondsSince1970(data.ftLastWriteTime);
    }

    // Takes the later of two times because neither is enough alone: copying a file gives the copy
    // a new creation time but keeps the old write time, while writing over a file in place renews
    // only the write time. A file written in 2022 and copied in 2024 gives 2024.
    std::optional<std::int64_t> InstalledTime(const std::string& path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
            return std::nullopt;
        return std::max(SecondsSince1970(data.ftCreationTime), SecondsSince1970(data.ftLastWriteTime));
    }

    std::string LocalTimeText(std::int64_t seconds)
    {
        const std::time_t time = static_cast<std::time_t>(seconds);
        // The result points to storage the C library shares between calls, so it is used at once
        // and not kept.
        const std::tm* local = std::localtime(&time);
        // The question mark is what the caller gets when the time cannot be converted.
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
            // A separator is added only where one is missing: "C:\" and "a" give "C:\a", not a
            // doubled backslash. An empty folder gets none either, so the result stays a relative
            // path instead of starting at the drive's root.
            if (!path.empty() && path.back() != '\\' && path.back() != '/')
                path += '\\';
            path += part;
        }
        return path;
    }

    namespace
    {
        // The names of the folder's files, or of its folders, sorted.
        std::vector<std::string> NamesIn(const std::string& folder, bool folders)
        {
            // A folder that is missing or cannot be listed gives the same empty list as one
            // without matching entries.
            std::vector<std::string> names;
            WIN32_FIND_DATAW entry;
            const HANDLE search = FindFirstFileW(Wide(Join(folder, {"*"})).c_str(), &entry);
            if (search == INVALID_HANDLE_VALUE)
                return names;
            // FindFirstFileW has already filled in the first entry, so it is handled before the
            // next one is asked for.
            do
            {
                const std::wstring_view name = entry.cFileName;
                const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
                if (isFolder == folders && name != L"." && name != L"..")
                    names.push_back(Utf8(name));
            } while (FindNextFileW(search, &entry));
            FindClose(search);
            // The file system promises no order, so sorting keeps the result the same from run to
            // run. It compares bytes, which puts "Z" before "a".
            std::sort(names.begin(), names.end());
            return names;
        }
    }

    std::vector<std::string> FileNamesIn(const std::string& folder)
    {
        return NamesIn(folder, false);
    }

    std::vector<std::string> FolderNamesIn(const std::string& folder)
    {
        return NamesIn(folder, true);
    }

    std::optional<std::string> EnvironmentValue(const char* name)
    {
        return Environment(Wide(name).c_str());
    }

    std::string ProgramFolder()
    {
        wchar_t path[32768];
        const DWORD length = GetModuleFileNameW(nullptr, path, 32768);
        // A path that does not fit is cut and the buffer's size returned, so a length of 32768
        // means a cut path, which is refused.
        if (length == 0 || length >= 32768)
            return {};
        return FolderOf(Utf8(std::wstring_view(path, length)));
    }

    // Works on the text alone, without asking whether the path exists; a bare file name gives ".",
    // the current folder.
    std::string FolderOf(const std::string& path)
    {
        const std::size_t slash = path.find_last_of("\\/");
        if (slash == std::string::npos)
            return ".";
        // A root keeps its slash: "C:\a.txt" gives "C:\", since "C:" alone would mean the current
        // folder of that drive, and "\a.txt" gives "\". Elsewhere the slash goes: "C:\x\a.txt"
        // gives "C:\x".
        return slash == 0 || (slash == 2 && path[1] == ':') ? path.substr(0, slash + 1) : path.substr(0, slash);
    }

    ReadOnlyFile::~ReadOnlyFile()
    {
        // -1 is INVALID_HANDLE_VALUE as an integer, and here means that no file is open.
        if (handle_ != -1)
            CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }

    // Other programs may go on writing the file while it is open, but not delete or rename it, as
    // delete sharing is not granted. The members are set only after both system calls succeed.
    Attempt ReadOnlyFile::Open(const std::string& path)
    {
        const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
        {
            // Windows' own reason tells a file another program holds from one
            // an antivirus blocks or this account may not read.
            const std::string reason = SystemErrorText(GetLastError());
            return Attempt::Failed(reason.empty() ? std::string("cannot be opened for reading")
                                                  : "cannot be opened for reading: Windows says \"" + reason + "\"");
        }
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file, &size))
        {
            CloseHandle(file);
            return Attempt::Failed("cannot tell its size");
        }
        // The handle is owned by the object from here on. The size is the one at opening, and Read
        // keeps to it even if the file grows later.
        handle_ = reinterpret_cast<std::intptr_t>(file);
        size_ = static_cast<std::uint64_t>(size.QuadPart);
        return Attempt::Done();
    }

    // Succeeds only when all the bytes asked for were read; after a failure the buffer may be
    // partly filled and must not be used.
    bool ReadOnlyFile::Read(std::uint64_t offset, void* out, std::size_t size)
    {
        // Subtracting avoids the overflow that offset + size could have, and is sound because
        // offset > size_ is ruled out first. With 100 bytes, an offset of 90 and a size of 20, 20
        // is more than the 10 left, so the read is refused.
        if (handle_ == -1 || offset > size_ || size > size_ - offset)
            return false;
        auto* bytes = static_cast<char*>(out);
        std::size_t done = 0;
        while (done < size)
        {
            // The position travels with each request, split into two 32-bit halves, so no separate
            // seek is needed and the order of reads does not matter.
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset + done);
            at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
            DWORD read = 0;
            // At most 1 MiB is asked for at a time, which keeps the count within the DWORD that
            // ReadFile takes.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1 << 20));
            // Reading nothing counts as failure: if the file has shrunk since it was opened, the
            // loop would otherwise never end.
            if (!ReadFile(reinterpret_cast<HANDLE>(handle_), bytes + done, chunk, &read, &at) || read == 0)
                return false;
            done += read;
        }
        return true;
    }

    // Resolves a relative path against the process's current folder, so the answer changes while a
    // CurrentFolder is in force. The path need not exist, and comes back as given if Windows
    // cannot resolve it.
    std::string Absolute(const std::string& path)
    {
        wchar_t full[32768];
        const DWORD length = GetFullPathNameW(Wide(path).c_str(), 32768, full, nullptr);
        if (length == 0 || length >= 32768)
            return path;
        return Utf8(std::wstring(full, length));
    }

    // The current folder belongs to the whole process, so other relative paths shift too while
    // this object lives. If the present folder cannot be read, nothing is changed, since there
    // would be no way back.
    CurrentFolder::CurrentFolder(const std::string& folder)
    {
        wchar_t here[32768];
        const DWORD length = GetCurrentDirectoryW(32768, here);
        if (length == 0 || length >= 32768)
            return;
        previous_ = Utf8(std::wstring(here, length));
        entered_ = SetCurrentDirectoryW(Wide(folder).c_str()) != 0;
    }

    CurrentFolder::~CurrentFolder()
    {
        // Where the constructor did not get into its folder, there is nothing to undo.
        if (entered_)
            SetCurrentDirectoryW(Wide(previous_).c_str());
    }

    std::vector<std::string> DocumentsFolders()
    {
        // The folder the shell names Documents, as the script extender's own
        // log asks for it, wherever the player moved it (another drive,
        // OneDrive); then the profile's Documents and OneDrive's, for a log
        // an earlier setting left there.
        // The same folder may come more than once: the checker keeps each
        // place once, as the file system tells them apart.
        std::vector<std::string> folders;
        const auto add = [&](const std::string& folder) { folders.push_back(folder); };
        // SHGetFolderPathW is not told the buffer's size; it requires room for MAX_PATH
        // characters.
        wchar_t shell[MAX_PATH];
        if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_MYDOCUMENTS, nullptr, SHGFP_TYPE_CURRENT, shell)))
            add(Utf8(std::wstring_view(shell)));
        for (const wchar_t* variable : {L"OneDrive", L"OneDriveConsumer", L"USERPROFILE"})
        {
            // A variable that is not set adds nothing, and whether the folder exists is not tested
            // here.
            if (const auto root = Environment(variable))
                add(Join(*root, {"Documents"}));
        }
        return folders;
    }

    std::string SystemErrorText(std::uint32_t code)
    {
        wchar_t text[512];
        // Inserts are ignored because some system messages hold placeholders such as %1, and there
        // are no arguments to fill them.
        DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      text, 512, nullptr);
        // Trims the end so that the message can be quoted inside a sentence: "Access is denied."
        // and its line break become "Access is denied". For an unknown code the length is 0 and
        // the text empty, which callers must allow for.
        while (length > 0
               && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L'.'
                   || text[length - 1] == L' '))
            --length;
        return Utf8(std::wstring(text, length));
    }

    std::optional<bool> ControlledFolderAccessOn()
    {
        // Windows Security's own switch, and the one a policy sets, which wins;
        // 1 blocks, 2 and higher only audit or block disks.
        const wchar_t* keys[] = {
            L"SOFTWARE\\Policies\\Microsoft\\Windows Defender\\Windows Defender Exploit Guard\\Controlled Folder "
            L"Access",
            L"SOFTWARE\\Microsoft\\Windows Defender\\Windows Defender Exploit Guard\\Controlled Folder Access",
        };
        // The first key that holds the value decides, even when it says off: a policy of 0 gives
        // false although the second key holds 1. Swapping the keys would undo that.
        for (const wchar_t* key : keys)
        {
            // The size is both input and output of the call, so it is set afresh for each key.
            DWORD value = 0, size = sizeof value;
            if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"EnableControlledFolderAccess", RRF_RT_REG_DWORD, nullptr,
                             &value, &size)
                == ERROR_SUCCESS)
                return value == 1;
        }
        // Neither key could be read as a DWORD, which is "unknown" and not the same as off.
        return std::nullopt;
    }
}

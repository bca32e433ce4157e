/*
 * Puts files into the game's folder or takes them away, for the steps that set a scene before the
 * plugin reads it. The INI writers all end in WriteGameFile, which clears the path first, so a
 * folder left by MakeIniFolder gives way to a file. Lasting state is held in one place, the handle
 * inside LockIni, and it stays open from one step to the next until LockIni is called again.
 */
#include "scenario/GameFolderFiles.h"

#include "game/GameContract.h"
#include "host/HostRecords.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

namespace sim
{
    bool WriteGameFile(const std::string& path, const std::string& content)
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
        return static_cast<bool>(out);
    }

    bool WriteIni(const std::string& content)
    {
        return WriteGameFile(kIniPath, content);
    }

    bool WriteUtf16Ini(const std::string& ascii)
    {
        // FF FE is the mark of little-endian UTF-16. Each character then gets a zero high byte, so
        // `A` becomes 41 00; this holds for ASCII input, not for UTF-8 sequences.
        std::string bytes = "\xFF\xFE";
        for (char c : ascii)
        {
            bytes += c;
            bytes += '\0';
        }
        return WriteIni(bytes);
    }

    bool LockIni(bool lock)
    {
        static HANDLE held = INVALID_HANDLE_VALUE;
        // The old handle goes first even when locking again: it shares nothing, so a second open
        // would fail against our own lock.
        if (held != INVALID_HANDLE_VALUE)
        {
            CloseHandle(held);
            held = INVALID_HANDLE_VALUE;
        }
        if (lock)
            held = CreateFileA(kIniPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // Unlocking succeeds even when nothing was held. Locking fails when there is no INI file,
        // as OPEN_EXISTING creates none.
        return !lock || held != INVALID_HANDLE_VALUE;
    }

    bool RemoveIni()
    {
        std::error_code error;
        std::filesystem::remove_all(kIniPath, error);
        return true;
    }

    bool MakeIniFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(kIniPath, error);
        return std::filesystem::create_directories(kIniPath, error);
    }

    bool InsideGameFolder(const std::string& path)
    {
        const std::filesystem::path p(path);
        // On Windows `C:x` and `\x` are not absolute, so the root name and root directory are
        // asked for separately.
        if (path.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
            return false;
        for (const auto& part : p)
        {
            // Whole parts are compared: `a..b` passes, while `Data/../x` is refused although it
            // would end up inside.
            if (part == "..")
                return false;
        }
        return true;
    }

    bool PlaceAddressLibrary(bool present)
    {
        // Taking away a file that is not there counts as done, so `absent` can be asked for twice.
        if (!present)
            return DeleteFileA(kAddressLibraryPath) || GetLastError() == ERROR_FILE_NOT_FOUND;
        std::ofstream out(kAddressLibraryPath, std::ios::binary | std::ios::trunc);
        out << "address library stand-in";
        return static_cast<bool>(out);
    }
}

/*
 * Answers the checker's file questions with POSIX calls, reporting failure through return values:
 * an empty optional or list, Kind::None, false, or the path as given. Most lookups use stat and so
 * see what a link leads to; LinkAt alone uses lstat to see the link itself. Paths are built with
 * Join and cut with FolderOf, which know only the forward slash. ReadOnlyFile and CurrentFolder
 * hold state, a descriptor and the previous working folder, and release or restore it in their
 * destructors.
 */
#include "Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <ctime>

namespace Tessaryn::check::files
{
    Kind KindOf(const std::string& path)
    {
        struct stat status
        {};
        if (stat(path.c_str(), &status) != 0)
            return Kind::None;
        // Whatever exists and is no folder counts as a file, devices and pipes included. A
        // dangling link fails the stat above and is None.
        return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::File;
    }

    std::optional<Identity> IdentityOf(const std::string& path)
    {
        struct stat status
        {};
        if (stat(path.c_str(), &status) != 0)
            return std::nullopt;
        return Identity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    }

    std::string PathFromHostText(const std::string& logged)
    {
        // Only drive Z: maps onto the Linux root, so a path on another drive comes back unchanged.
        // Z:\home\me becomes /home/me, and a bare Z: becomes the root itself.
        if (logged.size() < 2 || (logged[0] != 'Z' && logged[0] != 'z') || logged[1] != ':')
            return logged;
        std::string path = logged.substr(2);
        std::replace(path.begin(), path.end(), '\\', '/');
        return path.empty() ? "/" : path;
    }

    std::string HostTextOf(const std::string& path)
    {
        // Only an absolute path has a place under Z:, so a relative one is returned as it is.
        if (path.empty() || path.front() != '/')
            return path;
        std::string text = "Z:" + path;
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }

    std::optional<Link> LinkAt(const std::string& path)
    {
        struct stat status
        {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return std::nullopt;
        Link link;
        // realpath follows the whole chain of links and fails if its end is missing, so success
        // alone proves that the link reaches something. It allocates the result, which must be
        // freed here.
        if (char* resolved = realpath(path.c_str(), nullptr))
        {
            link.target = resolved;
            link.reaches = true;
            std::free(resolved);
            return link;
        }
        // Dangling: what the link names, made absolute from its own folder.
        std::string named(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), named.data(), named.size());
        if (length < 0)
            return link;
        // readlink writes no terminating null, so its returned length is what ends the text.
        named.resize(static_cast<std::size_t>(length));
        // A relative target counts from the link's folder, not the working folder: ../mods/a.dll
        // in /game/Data becomes /game/Data/../mods/a.dll, with the dots left in.
        link.target = !named.empty() && named.front() == '/' ? named : Join(FolderOf(path), {named});
        return link;
    }

    std::optional<std::int64_t> ModifiedTime(const std::string& path)
    {
        struct stat status
        {};
        if (stat(path.c_str(), &status) != 0)
            return std::nullopt;
        return static_cast<std::int64_t>(status.st_mtime);
    }

    std::optional<std::int64_t> InstalledTime(const std::string& path)
    {
        // POSIX keeps no creation time, and the status-change time moves
        // with any change of the file's metadata: the last write stands in.
        return ModifiedTime(path);
    }

    std::string LocalTimeText(std::int64_t seconds)
    {
        const std::time_t time = static_cast<std::time_t>(seconds);
        std::tm local{};
        localtime_r(&time, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
        return text;
    }

    std::string Join(const std::string& folder, std::initializer_list<std::string_view> parts)
    {
        std::string path = folder;
        for (std::string_view part : parts)
        {
            // The check keeps the root from gaining a second slash, and an empty folder from
            // turning a relative path into an absolute one.
            if (!path.empty() && path.back() != '/')
                path += '/';
            path += part;
        }
        return path;
    }

    namespace
    {
        std::vector<std::string> NamesIn(const std::string& folder, Kind kind)
        {
            std::vector<std::string> names;
            DIR* dir = opendir(folder.c_str());
            if (dir == nullptr)
                return names;
            while (const dirent* entry = readdir(dir))
            {
                const std::string name = entry->d_name;
                // KindOf follows links, so a linked file is listed among the files, as mod
                // managers need, and a dangling link appears in neither list.
                if (name != "." && name != ".." && KindOf(Join(folder, {name})) == kind)
                    names.push_back(name);
            }
            closedir(dir);
            // readdir promises no order; sorting keeps the result the same from run to run.
            std::sort(names.begin(), names.end());
            return names;
        }
    }

    std::vector<std::string> FileNamesIn(const std::string& folder)
    {
        return NamesIn(folder, Kind::File);
    }

    std::vector<std::string> FolderNamesIn(const std::string& folder)
    {
        return NamesIn(folder, Kind::Folder);
    }

    std::optional<std::string> EnvironmentValue(const char* name)
    {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0' ? std::optional<std::string>(value) : std::nullopt;
    }

    std::string ProgramFolder()
    {
        char path[4096];
        // The link /proc/self/exe names the running program whatever the working folder or the way
        // it was started.
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        if (length <= 0)
            return {};
        return FolderOf(std::string(path, static_cast<std::size_t>(length)));
    }

    std::string FolderOf(const std::string& path)
    {
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos)
            return ".";
        // The root keeps its slash: /a gives /, while /a/b gives /a.
        return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
    }

    ReadOnlyFile::~ReadOnlyFile()
    {
        if (handle_ >= 0)
            close(static_cast<int>(handle_));
    }

    Attempt ReadOnlyFile::Open(const std::string& path)
    {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Attempt::Failed("cannot be opened for reading");
        struct stat status
        {};
        // Asking the descriptor, not the path, ties the size to the file actually opened, even if
        // the path is replaced meanwhile.
        if (fstat(fd, &status) != 0)
        {
            close(fd);
            return Attempt::Failed("cannot tell its size");
        }
        // Set only once everything has succeeded, so after a failed first Open the handle stays
        // -1, Read refuses and the destructor closes nothing.
        handle_ = fd;
        size_ = static_cast<std::uint64_t>(status.st_size);
        return Attempt::Done();
    }

    bool ReadOnlyFile::Read(std::uint64_t offset, void* out, std::size_t size)
    {
        // Subtracting after the offset check avoids the overflow that offset + size could have.
        // With 100 bytes, reading 20 at 90 fails because 20 is more than the 10 left.
        if (handle_ < 0 || offset > size_ || size > size_ - offset)
            return false;
        auto* bytes = static_cast<char*>(out);
        std::size_t done = 0;
        while (done < size)
        {
            // pread may return fewer bytes than asked, so the loop continues from where it
            // stopped. Zero means the file has shrunk since Open; `out` may then be partly filled
            // although the result is false.
            const ssize_t n =
                pread(static_cast<int>(handle_), bytes + done, size - done, static_cast<off_t>(offset + done));
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::string Absolute(const std::string& path)
    {
        // realpath also resolves links and needs the path to exist, so a missing file is shown
        // just as it was given.
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr)
            return path;
        std::string absolute = resolved;
        std::free(resolved);
        return absolute;
    }

    CurrentFolder::CurrentFolder(const std::string& folder)
    {
        // glibc sizes the buffer, so no working folder is too long to go back
        // to. One removed since it was entered cannot be told, nor gone back
        // to: the game's folder is entered all the same.
        if (char* here = getcwd(nullptr, 0))
        {
            previous_ = here;
            std::free(here);
        }
        // The working folder belongs to the whole process, so relative paths used anywhere resolve
        // against `folder` until destruction. It must be changed after getcwd, or the way back
        // would be lost.
        entered_ = chdir(folder.c_str()) == 0;
    }

    CurrentFolder::~CurrentFolder()
    {
        // When entering failed the folder never changed, so there is nothing to undo.
        if (entered_ && !previous_.empty())
            (void)chdir(previous_.c_str());
    }

    std::vector<std::string> DocumentsFolders()
    {
        const char* home = std::getenv("HOME");
        return home ? std::vector<std::string>{Join(home, {"Documents"})} : std::vector<std::string>{};
    }

    std::string SystemErrorText(std::uint32_t)
    {
        return {};
    }

    std::optional<bool> ControlledFolderAccessOn()
    {
        return std::nullopt;
    }
}

#pragma once

// What the checker asks of the file system, behind one small interface over
// each system's own calls: Files.windows.cpp uses the wide-character calls,
// so that a path with any letters works, Files.native.cpp POSIX. Paths are
// UTF-8 text throughout.

#include "Attempt.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaryn::check::files
{
    enum class Kind
    {
        None,
        File,
        Folder,
    };
    // What the path names, following links.
    Kind KindOf(const std::string& path);

    // What a path names, as the file system tells one object from another:
    // on Windows the volume's serial number and the file ID, elsewhere the
    // device and the inode. Two paths name the same file or folder exactly
    // when these are equal, however they reach it (a link, a junction, a
    // mapped drive, a share's name). Follows links; nullopt when nothing is
    // there or the system will not say.
    struct Identity
    {
        std::uint64_t volume = 0;
        std::uint64_t object = 0;
        bool operator==(const Identity&) const = default;
    };
    std::optional<Identity> IdentityOf(const std::string& path);

    // A path as the script extender wrote it into its log (its bytes in
    // Windows' ANSI code page), as this system names it: on Windows in
    // UTF-8; in the native build with Linux's root for the drive Z: that
    // Wine gives it.
    std::string PathFromHostText(const std::string& logged);
    // One of our paths as the script extender would write it: on Windows in
    // the ANSI code page, each letter it lacks written as '?' as Windows
    // writes it; in the native build as Wine names it, under drive Z:.
    std::string HostTextOf(const std::string& path);

    // A symbolic link (or, on Windows, any reparse point: a junction too) at
    // a path: where it leads, as the system resolves it, and whether that is
    // there. Mod managers deploy files as links.
    struct Link
    {
        std::string target; // the resolved path; empty when Windows cannot resolve it
        bool reaches = false;
    };
    // Nullopt when `path` is no link, or nothing is there.
    std::optional<Link> LinkAt(const std::string& path);

    // When the file was last written, in seconds since 1970 (UTC).
    std::optional<std::int64_t> ModifiedTime(const std::string& path);
    // When the file came to be where it is: on Windows the later of its
    // creation time, which an unzip sets to the moment of unpacking, and its
    // last write, which keeps the zip entry's time (under Wine the two are
    // the same); elsewhere its last write.
    std::optional<std::int64_t> InstalledTime(const std::string& path);
    // That time as players read it: "2026-12-29 21:14", local time.
    std::string LocalTimeText(std::int64_t seconds);

    // The folder, then each part, with this system's separator between.
    std::string Join(const std::string& folder, std::initializer_list<std::string_view> parts);
    // The game's plugin folder under `folder`, from the plugin's own name for it.
    std::string PluginFolderUnder(const std::string& folder);
    // The names of the files (not folders) directly in `folder`, sorted;
    // none when it cannot be read.
    std::vector<std::string> FileNamesIn(const std::string& folder);
    // The same, of the folders directly in `folder`.
    std::vector<std::string> FolderNamesIn(const std::string& folder);
    // The last part of `path`: "Starfield.exe".
    std::string NameOf(const std::string& path);
    // Every part of `path` between its separators (either slash), in order.
    std::vector<std::string> PartsOf(const std::string& path);
    // The folder that holds `path` ("." for a bare name).
    std::string FolderOf(const std::string& path);

    // A file opened for reading, read at offsets; closed with the object.
    class ReadOnlyFile
    {
    public:
        ReadOnlyFile() = default;
        ~ReadOnlyFile();
        ReadOnlyFile(const ReadOnlyFile&) = delete;
        ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

        Attempt Open(const std::string& path);
        std::uint64_t Size() const { return size_; }
        // False, reading nothing, when [offset, offset + size) is not all in the file.
        bool Read(std::uint64_t offset, void* out, std::size_t size);

    private:
        std::intptr_t handle_ = -1;
        std::uint64_t size_ = 0;
    };

    // The first `limit` bytes of a file; nullopt when it cannot be read.
    std::optional<std::string> ReadHead(const std::string& path, std::size_t limit);

    // The path made absolute, for the player to read; as given if it cannot be.
    std::string Absolute(const std::string& path);

    // While alive, the process's current folder is `folder` (the plugin reads
    // its INI file relative to the game's folder); then it is put back.
    class CurrentFolder
    {
    public:
        explicit CurrentFolder(const std::string& folder);
        ~CurrentFolder();
        CurrentFolder(const CurrentFolder&) = delete;
        CurrentFolder& operator=(const CurrentFolder&) = delete;
        bool Entered() const { return entered_; }

    private:
        std::string previous_;
        bool entered_ = false;
    };

    // The folders that may hold this user's "My Games", the likeliest first:
    // on Windows the one the shell names Documents, then the profile's and
    // OneDrive's; one folder may come under more than one name.
    std::vector<std::string> DocumentsFolders();

    // An environment variable's value; nullopt when it is not set or empty.
    std::optional<std::string> EnvironmentValue(const char* name);
    // The folder that holds the running checker; empty when it cannot be told.
    std::string ProgramFolder();
    // Windows' own text for one of its error numbers; empty where there is
    // none to ask (the native build).
    std::string SystemErrorText(std::uint32_t code);
    // Seconds since 1970 (UTC), now.
    std::int64_t Now();

    // Whether Windows' Controlled Folder Access is on: it lets only the
    // programs it trusts write into Documents, and blocks the others' writes.
    // Off when it only audits; nullopt where it cannot be told (the native
    // build).
    std::optional<bool> ControlledFolderAccessOn();
}

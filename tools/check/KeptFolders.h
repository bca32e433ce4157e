#pragma once

// Which folders the checker may ever tell a player to remove. Only one it
// has listed itself and found to hold nothing but what Tessaryn's zip puts
// there (or nothing at all); never the game folder, its Data, Data\SFSE or
// Data\SFSE\Plugins, a Documents folder or the game's folders in it, nor any
// folder above one of those.

#include <optional>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    class KeptFolders
    {
    public:
        KeptFolders(const std::string& gameFolder, const std::vector<std::string>& documents);
        // `folder` is one of them, or above one: by its name, compared as
        // Windows does (without regard to letter case or to which slash
        // separates), or as the same place reached by another path.
        bool Keeps(const std::string& folder) const;

    private:
        void Add(const std::string& folder);
        std::vector<std::vector<std::string>> kept_; // each as its lowercased parts
        std::vector<std::string> paths_;             // each as it was given
    };

    // What a folder holds when it is nothing but Tessaryn's files: their
    // paths relative to it, sorted. Nullopt when it holds anything else, or
    // more than a zip's worth.
    std::optional<std::vector<std::string>> TessarynFilesAlone(const std::string& folder);

    struct RemovableFolder
    {
        std::string folder;
        std::vector<std::string> files; // what it holds, relative to it
    };
    // The highest folder that holds `file` and Tessaryn's files alone, below
    // the first kept folder above `file`; nullopt when even the file's own
    // folder holds something else or is kept.
    std::optional<RemovableFolder> RemovableFolderOf(const std::string& file, const KeptFolders& kept);

    // "it holds nothing but Tessaryn's files (Data\SFSE\Plugins\Tessaryn.dll, ...)":
    // the fact a removal advice rests on, as the details show it.
    std::string HoldsTessarynAloneText(const RemovableFolder& removable);
}

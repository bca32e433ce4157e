#include "KeptFolders.h"

#include "Caseless.h"
#include "Files.h"
#include "Places.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

#include <algorithm>

namespace Tessaryn::check
{
    namespace
    {
        // A zip of the plugin holds four files; a folder of many more was
        // never only its.
        constexpr std::size_t kMostEntriesListed = 64;

        std::vector<std::string> LowerParts(const std::string& path)
        {
            std::vector<std::string> parts = files::PartsOf(path);
            for (std::string& part : parts)
                part = Lowercase(part);
            return parts;
        }

        // What the plugin's zip puts anywhere below its root: the DLL and the
        // INI file in Data\SFSE\Plugins, the readme and the licence at the root.
        bool IsTessarynFile(const std::string& name)
        {
            for (const std::string& own : {std::string(TESSARYN_DLL_FILE), SettingsFileName(),
                                           std::string(TESSARYN_README_FILE), std::string(TESSARYN_LICENSE_FILE)})
            {
                if (SameIgnoringCase(name, own))
                    return true;
            }
            return false;
        }

        bool IsZipFolder(const std::string& name)
        {
            return SameIgnoringCase(name, "Data") || SameIgnoringCase(name, "SFSE")
                   || SameIgnoringCase(name, "Plugins");
        }

        // False as soon as anything but Tessaryn's files turns up.
        bool ListTessarynFiles(const std::string& folder, const std::string& relative, std::vector<std::string>& found)
        {
            for (const std::string& name : files::FileNamesIn(folder))
            {
                if (!IsTessarynFile(name) || found.size() >= kMostEntriesListed)
                    return false;
                found.push_back(relative.empty() ? name : files::Join(relative, {name}));
            }
            for (const std::string& name : files::FolderNamesIn(folder))
            {
                if (!IsZipFolder(name) || found.size() >= kMostEntriesListed)
                    return false;
                if (!ListTessarynFiles(files::Join(folder, {name}),
                                       relative.empty() ? name : files::Join(relative, {name}), found))
                    return false;
            }
            return true;
        }
    }

    KeptFolders::KeptFolders(const std::string& game, const std::vector<std::string>& documents)
    {
        // Each is kept with every folder above it (Keeps): the plugin folder
        // keeps Data\SFSE, Data and the game folder.
        Add(files::PluginFolderUnder(game));
        for (const std::string& document : documents)
        {
            // The game keeps its saves, its INI files and loose files there;
            // the host, its log.
            const std::string mine = files::Join(document, {"My Games", "Starfield"});
            for (const std::string& folder : {files::Join(mine, {"SFSE", "Logs"}), files::PluginFolderUnder(mine)})
                Add(folder);
        }
    }

    void KeptFolders::Add(const std::string& folder)
    {
        kept_.push_back(LowerParts(folder));
        paths_.push_back(folder);
    }

    bool KeptFolders::Keeps(const std::string& folder) const
    {
        const std::vector<std::string> parts = LowerParts(folder);
        const bool byName = std::any_of(kept_.begin(), kept_.end(), [&](const std::vector<std::string>& kept) {
            return parts.size() <= kept.size() && std::equal(parts.begin(), parts.end(), kept.begin());
        });
        // The same folder reached by another path (a link, a junction) is
        // kept as well: the file system says so, whatever the names.
        return byName || std::any_of(paths_.begin(), paths_.end(), [&](const std::string& kept) {
                   for (std::string above = kept;; above = files::FolderOf(above))
                   {
                       if (SamePlace(above, folder))
                           return true;
                       if (files::FolderOf(above) == above || files::FolderOf(above) == ".")
                           return false;
                   }
               });
    }

    std::optional<std::vector<std::string>> TessarynFilesAlone(const std::string& folder)
    {
        if (files::KindOf(folder) != files::Kind::Folder)
            return std::nullopt;
        std::vector<std::string> found;
        if (!ListTessarynFiles(folder, std::string(), found))
            return std::nullopt;
        std::sort(found.begin(), found.end());
        return found;
    }

    std::optional<RemovableFolder> RemovableFolderOf(const std::string& file, const KeptFolders& kept)
    {
        std::optional<RemovableFolder> highest;
        for (std::string folder = files::FolderOf(file); !kept.Keeps(folder);)
        {
            auto alone = TessarynFilesAlone(folder);
            if (!alone)
                break;
            highest = RemovableFolder{folder, std::move(*alone)};
            const std::string above = files::FolderOf(folder);
            if (above == folder || above == ".")
                break;
            folder = above;
        }
        return highest;
    }

    std::string HoldsTessarynAloneText(const RemovableFolder& removable)
    {
        if (removable.files.empty())
            return "it holds nothing";
        std::string list;
        for (const std::string& file : removable.files)
            list += (list.empty() ? "" : ", ") + file;
        return "it holds nothing but Tessaryn's files (" + list + ")";
    }
}

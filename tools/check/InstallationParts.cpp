/*
 * Gives the checks their shared tools: comparing four-part file versions, telling how much of a
 * binary can be read, and finding a file that is not where it belongs. A reading goes from
 * opening, through the headers, to the version resource, and stops early when the file does not
 * open or its headers cannot be parsed. A search tries a fixed list of likely paths before it
 * walks the game folder. No results are kept between calls, so each search or reading asks the
 * disk anew.
 */
#include "InstallationParts.h"

#include "Caseless.h"
#include "Files.h"
#include "PluginInfo.h"
#include "game/GameRuntime.h"

#include <algorithm>
#include <deque>
#include <iterator>

namespace Tessaryn::check
{
    namespace
    {
        // Its version resource's strings name it so: the product name of every build.
        constexpr const char* kPluginNameInResources = "Tessaryn";
        // "Extract all" makes a folder named for the zip, and a player may
        // extract into the game folder or into Data: a few folders at most.
        constexpr int kDeepestUnpacking = 6;
        // A game folder's tree is small; this keeps a strange one quick.
        constexpr std::size_t kMostFoldersSearched = 20000;
    }

    FileVersion PluginBuild()
    {
        return {{TESSARYN_VERSION_MAJOR, TESSARYN_VERSION_MINOR, TESSARYN_VERSION_PATCH, TESSARYN_VERSION_TWEAK}};
    }

    bool OlderVersion(const FileVersion& a, const FileVersion& b)
    {
        return std::lexicographical_compare(std::begin(a.parts), std::end(a.parts), std::begin(b.parts),
                                            std::end(b.parts));
    }

    bool SameVersion(const FileVersion& a, const FileVersion& b)
    {
        return std::equal(std::begin(a.parts), std::end(a.parts), std::begin(b.parts));
    }

    bool IsThisRuntime(const FileVersion& game)
    {
        return game.parts[0] == kGameRuntime.major && game.parts[1] == kGameRuntime.minor
               && game.parts[2] == kGameRuntime.build && game.parts[3] == kGameRuntime.subBuild;
    }

    std::string GameVersionText(const FileVersion& game)
    {
        return std::to_string(game.parts[0]) + "." + std::to_string(game.parts[1]) + "."
               + std::to_string(game.parts[2]);
    }

    BinaryReading ReadBinary(const std::string& path)
    {
        BinaryReading reading;
        FileReader file;
        if (const Attempt opened = file.Open(path); !opened.Succeeded())
        {
            reading.unopened = true;
            reading.whyNoVersion = opened.Why();
            return reading;
        }
        // Set before the headers are parsed: an empty file gets no further than that, and the
        // early return would lose the fact.
        reading.empty = file.Size() == 0;
        PeHeaders headers;
        if (const Attempt read = ReadPeHeaders(file, headers); !read.Succeeded())
        {
            reading.whyNoVersion = read.Why();
            // This rests on the opening words of the reason, so rewording "too short" where
            // ReadPeHeaders gives it would silently end this case. An empty file is left out,
            // having its own flag.
            reading.cutShort = !reading.empty && read.Why().rfind("too short", 0) == 0;
            return reading;
        }
        // Added in 64 bits, because 0xFFFFFE00 + 0x400 would wrap to 0x200 in 32 bits and pass as
        // whole. A section ending exactly at the file's end is whole. A cut file is still read on
        // for its version.
        for (const Section& section : headers.sections)
            reading.cutShort = reading.cutShort || std::uint64_t{section.rawPointer} + section.rawSize > file.Size();
        reading.version = ReadFileVersion(file, headers);
        if (!reading.version)
            reading.whyNoVersion = "it has no version resource";
        reading.namesPlugin = VersionResourceNames(file, headers, kPluginNameInResources);
        reading.product = VersionResourceString(file, headers, "ProductName");
        return reading;
    }

    std::vector<std::string> UsualMistakesFor(const std::string& game, const std::vector<std::string>& documents,
                                              const std::string& file)
    {
        // The order is the ranking, since FirstFileOf takes the first that exists. The first entry
        // is GAME\Data\Data\SFSE\Plugins, a zip unpacked inside Data. The proper place must stay
        // out of this list: FindMisplaced does not compare these paths with `belongs`.
        std::vector<std::string> places = {
            files::Join(files::PluginFolderUnder(files::Join(game, {"Data"})), {file}),
            files::Join(files::PluginFolderUnder(files::PluginFolderUnder(game)), {file}),
            files::Join(game, {"Data", "Plugins", file}),
            files::Join(game, {"Data", "SFSE", file}),
            files::Join(game, {"Data", file}),
            files::Join(game, {"SFSE", "Plugins", file}),
            files::Join(game, {file}),
        };
        for (const std::string& folder : documents)
            places.push_back(
                files::Join(files::PluginFolderUnder(files::Join(folder, {"My Games", "Starfield"})), {file}));
        return places;
    }

    std::optional<std::string> FindBelow(const std::string& game, const std::string& name, const std::string& belongs)
    {
        std::deque<std::pair<std::string, int>> folders = {{game, 0}};
        std::size_t searched = 0;
        while (!folders.empty() && searched++ < kMostFoldersSearched)
        {
            // A copy, not a reference: pop_front destroys the front element, and both values are
            // used after it.
            const auto [folder, depth] = folders.front();
            folders.pop_front();
            for (const std::string& file : files::FileNamesIn(folder))
            {
                const std::string path = files::Join(folder, {file});
                if (SameIgnoringCase(file, name) && path != belongs)
                    return path;
            }
            // The game folder is depth 0, so files in a folder at depth 6 are still looked at, but
            // its subfolders are not queued.
            if (depth < kDeepestUnpacking)
            {
                for (const std::string& sub : files::FolderNamesIn(folder))
                    folders.emplace_back(files::Join(folder, {sub}), depth + 1);
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> FindMisplaced(const std::string& game, const std::vector<std::string>& documents,
                                             const std::string& name, const std::string& belongs)
    {
        if (const auto usual = FirstFileOf(UsualMistakesFor(game, documents, name)))
            return usual;
        return FindBelow(game, name, belongs);
    }

    std::vector<std::string> ModPluginFolders(const std::vector<std::string>& modFolders)
    {
        std::vector<std::string> folders;
        for (const std::string& mods : modFolders)
        {
            folders.push_back(files::PluginFolderUnder(mods));
            folders.push_back(files::Join(mods, {"SFSE", "Plugins"}));
            for (const std::string& mod : files::FolderNamesIn(mods))
            {
                // These paths are only built, not looked up, so a caller must expect that many of
                // them do not exist.
                folders.push_back(files::Join(mods, {mod, "SFSE", "Plugins"}));
                folders.push_back(files::PluginFolderUnder(files::Join(mods, {mod})));
            }
        }
        return folders;
    }

    std::optional<std::string> FirstFileOf(const std::vector<std::string>& places)
    {
        for (const std::string& place : places)
        {
            // A folder that happens to bear the file's name is passed over.
            if (files::KindOf(place) == files::Kind::File)
                return place;
        }
        return std::nullopt;
    }
}

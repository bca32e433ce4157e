/*
 * Holds the file helpers that need no system-specific code of their own: they work on path text
 * alone, or build on Join and ReadOnlyFile, which each system implements separately.
 */
#include "Files.h"

#include "settings/PluginIni.h"

#include <algorithm>
#include <ctime>

namespace Tessaryn::check::files
{
    std::string NameOf(const std::string& path)
    {
        const std::size_t cut = path.find_last_of("/\\");
        return cut == std::string::npos ? path : path.substr(cut + 1);
    }

    std::vector<std::string> PartsOf(const std::string& path)
    {
        std::vector<std::string> parts;
        std::string part;
        for (const char c : path)
        {
            if (c != '/' && c != '\\')
            {
                part += c;
                continue;
            }
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        }
        if (!part.empty())
            parts.push_back(part);
        return parts;
    }

    std::string PluginFolderUnder(const std::string& folder)
    {
        std::string path = folder;
        std::string_view rest = kPluginFolder;
        while (!rest.empty())
        {
            // The last part has no backslash, so both minimums clamp: A\B yields A and drops 2
            // characters, then yields B and drops 1, where 2 would overrun the view.
            const std::size_t cut = std::min(rest.find('\\'), rest.size());
            path = Join(path, {rest.substr(0, cut)});
            rest.remove_prefix(std::min(cut + 1, rest.size()));
        }
        return path;
    }

    std::int64_t Now()
    {
        return static_cast<std::int64_t>(std::time(nullptr));
    }

    std::optional<std::string> ReadHead(const std::string& path, std::size_t limit)
    {
        ReadOnlyFile file;
        if (!file.Open(path).Succeeded())
            return std::nullopt;
        // A file shorter than `limit` gives just its own bytes; an empty one gives empty text, not
        // nullopt.
        std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), limit)), '\0');
        if (!file.Read(0, text.data(), text.size()))
            return std::nullopt;
        return text;
    }
}

#include "Files.h"

#include <algorithm>

namespace Tessaryn::check::files
{
    std::optional<std::string> ReadHead(const std::string& path, std::size_t limit)
    {
        ReadOnlyFile file;
        if (!file.Open(path).empty())
            return std::nullopt;
        std::string text(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), limit)), '\0');
        if (!file.Read(0, text.data(), text.size()))
            return std::nullopt;
        return text;
    }
}

// Native stand-in of the Windows profile reader, following the rules the
// system's reader applies, so that a file reads the same on both:
// blanks around names and values are trimmed, one pair of matching quotes
// around a value is stripped, names match without regard to case, the first
// matching section and key win, and nothing after a value is a comment.

#include "doubles/StandInControl.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace
{
    std::string_view Trim(std::string_view text)
    {
        // '\n' is left out because FindValue already splits on it, while '\r' is in, so files with
        // CRLF line ends read the same.
        constexpr std::string_view blanks = " \t\r\v\f";
        const auto first = text.find_first_not_of(blanks);
        if (first == std::string_view::npos)
            return {};
        const auto last = text.find_last_not_of(blanks);
        return text.substr(first, last - first + 1);
    }

    bool SameName(std::string_view a, std::string_view b)
    {
        // The size check comes first because this form of std::equal takes no end for b. Only
        // ASCII letters are folded: 'A' is 65 and becomes 97, 'a'.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                   return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
               });
    }

    std::string_view StripMatchingQuotes(std::string_view value)
    {
        // At least two characters are needed, or a lone quote would count as both ends. A value of
        // just two quotes becomes empty.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            return value.substr(1, value.size() - 2);
        return value;
    }

    std::optional<std::string> ReadWholeFile(const char* fileName)
    {
        struct stat info
        {};
        // Only a regular file is read, so a folder in the INI file's place counts as no file and
        // the caller keeps its default.
        if (::stat(fileName, &info) != 0 || !S_ISREG(info.st_mode))
            return std::nullopt;
        std::ifstream in(fileName, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Scans line by line. No value means the section or key is absent, an empty string means the
    // key is there without a value, and only the first leads to the caller's default.
    std::optional<std::string> FindValue(const std::string& content, std::string_view section, std::string_view key)
    {
        bool inSection = false;
        bool sectionSeen = false;
        std::size_t lineStart = 0;
        // The last line needs no '\n': for "a=1" lineEnd becomes 3 and lineStart 4, which ends the
        // loop. A lineStart equal to the size just gives an empty line.
        while (lineStart <= content.size())
        {
            std::size_t lineEnd = content.find('\n', lineStart);
            if (lineEnd == std::string::npos)
                lineEnd = content.size();
            const std::string_view line = Trim(std::string_view(content).substr(lineStart, lineEnd - lineStart));
            lineStart = lineEnd + 1;

            if (!line.empty() && line.front() == '[')
            {
                if (inSection)
                    return std::nullopt; // only the first section of that name is searched
                const auto close = line.find(']');
                // The name starts at index 1, so close - 1 is its length: in "[Main]" the bracket
                // is at 5 and the name has 4 characters. Without a bracket the rest of the line is
                // the name.
                const std::string_view name =
                    Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
                inSection = !sectionSeen && SameName(name, section);
                sectionSeen = sectionSeen || inSection;
                continue;
            }
            if (!inSection || line.empty())
                continue;
            // The first '=' splits the line, so "a=b=c" gives the value "b=c". Without one, the
            // whole line is the name.
            const auto equals = line.find('=');
            const std::string_view name = Trim(line.substr(0, equals));
            if (!SameName(name, key))
                continue;
            if (equals == std::string_view::npos)
                return std::string();
            return std::string(StripMatchingQuotes(Trim(line.substr(equals + 1))));
        }
        return std::nullopt;
    }
}

Tessaryn::os::DWORD Tessaryn::os::GetPrivateProfileStringA(const char* section, const char* key,
                                                           const char* defaultValue, char* buffer, DWORD size,
                                                           const char* fileName) noexcept
{
    Tessaryn::standin::RecordCall("GetPrivateProfileStringA", {size}, fileName ? fileName : "");
    if (buffer == nullptr || size == 0)
        return 0;

    // The default is passed on as given; trimming and quote stripping apply only to values from
    // the file.
    std::string value = defaultValue ? defaultValue : "";
    if (section != nullptr && key != nullptr && fileName != nullptr)
    {
        if (auto content = ReadWholeFile(Tessaryn::standin::NativePath(fileName).c_str()))
        {
            if (auto found = FindValue(*content, section, key))
                value = std::move(*found);
        }
    }

    // One byte is kept for the terminator, and size - 1 cannot wrap because zero has returned
    // above. With size 4, "2560" is cut to "256" and the result is 3.
    const std::size_t copied = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), copied);
    buffer[copied] = '\0';
    return static_cast<os::DWORD>(copied);
}

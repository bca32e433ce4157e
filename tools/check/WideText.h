#pragma once

// The Windows build's text conversions: the system's wide characters
// (UTF-16) to and from the UTF-8 the checker works in.

#include <string>
#include <string_view>

namespace Tessaryn::check
{
    std::wstring Wide(std::string_view utf8);
    std::string Utf8(std::wstring_view wide);
}

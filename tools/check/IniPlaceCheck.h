#pragma once

// Is Tessaryn.ini where the plugin reads it, under its own name, and what of
// it would the plugin not understand?

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    // Returns what the verdict must say of the file: a value that does not do
    // what it seems to; empty when there is none.
    std::string CheckIniPlace(const std::string& gameFolder, const std::vector<std::string>& documents,
                              std::ostream& out);
}

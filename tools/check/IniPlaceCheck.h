#pragma once

// Is Tessaryn.ini where the plugin reads it, under its own name, and what of
// it would the plugin not understand?

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    void CheckIniPlace(const std::string& gameFolder, const std::vector<std::string>& documents, std::ostream& out);
}

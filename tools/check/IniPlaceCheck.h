#pragma once

// Is Tessaryn.ini where the plugin reads it, under its own name, and what of
// it would the plugin not understand?

#include "Findings.h"

#include <ostream>
#include <string>
#include <vector>

namespace Tessaryn::check
{
    // Returns what the verdict must say of the file: each advice the details
    // give, none when the plugin reads the file as it was meant.
    Findings CheckIniPlace(const std::string& gameFolder, const std::vector<std::string>& documents, std::ostream& out);
}

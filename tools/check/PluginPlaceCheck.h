#pragma once

// Is Tessaryn.dll where the script extender looks, whole, this build, and
// alone? Where it is not: where did it go (a place players often put it, a
// folder the zip was unpacked into, a mod manager's mods)?

#include "InstallationParts.h"

#include <ostream>
#include <string>

namespace Tessaryn::check
{
    PluginAnswer CheckPluginPlace(const std::string& gameFolder, const LookPlaces& places, std::ostream& out);
}

#include "identity/PluginVersion.h"

#include "PluginInfo.h"
#include "game/GameRuntime.h"

extern "C" constinit const Tessaryn::PluginVersionData SFSEPlugin_Version = {
    .dataVersion = 1,
    .pluginVersion = (TESSARYN_VERSION_MAJOR << 24) | (TESSARYN_VERSION_MINOR << 16),
    .pluginName = TESSARYN_PLUGIN_NAME,
    .author = TESSARYN_PLUGIN_AUTHOR,
    .addressIndependence = 0,
    .structureIndependence = 0,
    .compatibleVersions = {Tessaryn::kPackedGameRuntime},
    .hostVersionRequired = 0,
    .reservedNonBreaking = 0,
    .reservedBreaking = 0,
    .padding = 0,
};

namespace Tessaryn
{
    std::string FormatPluginVersion(std::uint32_t versionWord)
    {
        const unsigned major = (versionWord >> 24) & 0xFF;
        const unsigned minor = (versionWord >> 16) & 0xFF;
        return std::to_string(major) + "." + std::to_string(minor);
    }

    std::string GetPluginVersionString()
    {
        return FormatPluginVersion(SFSEPlugin_Version.pluginVersion);
    }
}

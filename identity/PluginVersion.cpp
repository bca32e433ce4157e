/*
 * Holds the version record the host reads and makes the readable version from that record's own
 * packed word, so the two agree.
 */
#include "identity/PluginVersion.h"

#include "PluginInfo.h"
#include "game/GameRuntime.h"

// constinit rejects an initialiser that would have to run: the host reads these bytes before
// plugin code does.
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
    PluginVersionText FormatPluginVersion(std::uint32_t versionWord) noexcept
    {
        PluginVersionText text;
        // 0x01020000 gives "1.2"; the masks cap each number at 255, so seven characters suffice.
        text.AppendDecimal((versionWord >> 24) & 0xFF).Append(".").AppendDecimal((versionWord >> 16) & 0xFF);
        return text;
    }

    PluginVersionText GetPluginVersionString() noexcept
    {
        return FormatPluginVersion(SFSEPlugin_Version.pluginVersion);
    }
}

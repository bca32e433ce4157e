#pragma once

// The plugin's own texts, which it keeps in buffers of fixed size, as the
// checker's strings.

#include "PluginInfo.h"
#include "aspect/SiteFailureCodes.h"
#include "game/GameRuntime.h"
#include "settings/PluginIni.h"
#include "settings/PluginSettings.h"

#include <cstdint>
#include <span>
#include <string>

namespace Tessaryn::check
{
    // "Tessaryn 3.0": the plugin this check is for, as players name it.
    inline std::string PluginTitle()
    {
        return "Tessaryn " TESSARYN_SHORT_VERSION_TEXT;
    }

    // "Data\SFSE\Plugins": where the script extender looks for plugins,
    // under the game folder.
    inline std::string PluginFolderText()
    {
        std::string folder = kPluginFolder;
        folder.pop_back();
        return folder;
    }

    // "1.15.222".
    inline std::string RuntimeText()
    {
        return std::string(GameRuntimeText().view());
    }

    // "Tessaryn.ini".
    inline std::string SettingsFileName()
    {
        return std::string(kSettingsFileName.view());
    }

    // "0x00x3" for sites 0 and 3, as the fatal report writes them.
    inline std::string SiteCodesText(std::span<const std::int32_t> sites)
    {
        return std::string(FormatSiteFailureCodes(sites).view());
    }
}

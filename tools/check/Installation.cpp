#include "Installation.h"

#include "HostLogCheck.h"
#include "IniPlaceCheck.h"
#include "PluginPlaceCheck.h"
#include "ScriptExtenderCheck.h"

namespace Tessaryn::check
{
    InstallationAnswer CheckInstallation(const std::string& gameFolder, const LookPlaces& places, bool gameIsThisBuild,
                                         const std::optional<FileVersion>& gameVersion,
                                         const std::optional<UnsupportedStore>& store, std::ostream& out)
    {
        const PluginAnswer plugin = CheckPluginPlace(gameFolder, places, out);
        const std::string ini = CheckIniPlace(gameFolder, places.documents, out);
        if (store)
        {
            // Nothing to install here: the script extender cannot run from this folder.
            out << "\n== the script extender (SFSE), in " << gameFolder << "\n"
                << "  not checked: it supports only the Steam build of Starfield, and this is " << store->store << "\n";
            return {false, plugin.summary + "; SFSE not checked, " + store->store, std::string()};
        }
        const ScriptExtenderAnswer host = CheckScriptExtender(gameFolder, gameVersion, out);
        const HostLogAnswer log = CheckHostLog(gameFolder, places.documents, plugin, gameIsThisBuild, out);
        const bool pluginWorks = (plugin.inPlace || log.loadedFromMods) && !plugin.copies;
        // Every fact the verdict rests on, in the order of the details; a
        // plugin that loaded through a mod manager is not missing.
        std::string headline;
        for (const std::string* part :
             {log.loadedFromMods ? nullptr : &plugin.headline, &host.headline, &log.headline, &ini})
        {
            if (part && !part->empty())
                headline += (headline.empty() ? "" : "; ") + *part;
        }
        const std::string pluginSummary =
            log.loadedFromMods && plugin.nowhere ? "plugin through a mod manager's virtual Data" : plugin.summary;
        return {pluginWorks && host.inPlace && log.holds, pluginSummary + "; " + host.summary + "; " + log.summary,
                headline};
    }
}

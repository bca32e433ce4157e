#include "Installation.h"

#include "HostLogCheck.h"
#include "IniPlaceCheck.h"
#include "PluginPlaceCheck.h"
#include "ScriptExtenderCheck.h"

namespace Tessaryn::check
{
    InstallationAnswer CheckInstallation(const std::string& gameFolder, const LookPlaces& places, bool gameIsThisBuild,
                                         const std::optional<UnsupportedStore>& store, std::ostream& out)
    {
        const PluginAnswer plugin = CheckPluginPlace(gameFolder, places, out);
        CheckIniPlace(gameFolder, places.documents, out);
        if (store)
        {
            // Nothing to install here: the script extender cannot run from this folder.
            out << "\n== the script extender (SFSE), in " << gameFolder << "\n"
                << "  not checked: it supports only the Steam build of Starfield, and this is " << store->store << "\n";
            return {false, plugin.summary + "; SFSE not checked, " + store->store};
        }
        const ScriptExtenderAnswer host = CheckScriptExtender(gameFolder, out);
        const HostLogAnswer log = CheckHostLog(places.documents, plugin, gameIsThisBuild, out);
        const bool pluginWorks = (plugin.inPlace || log.loadedFromMods) && !plugin.copies;
        return {pluginWorks && host.inPlace && log.holds, plugin.summary + "; " + host.summary + "; " + log.summary};
    }
}

#include "Installation.h"

#include "HostLogCheck.h"
#include "IniPlaceCheck.h"
#include "LookalikesElsewhere.h"
#include "PluginPlaceCheck.h"
#include "ScriptExtenderCheck.h"

namespace Tessaryn::check
{
    InstallationAnswer CheckInstallation(const std::string& gameFolder, const LookPlaces& places, bool gameIsThisBuild,
                                         const std::optional<FileVersion>& gameVersion,
                                         const std::optional<UnsupportedStore>& store, std::ostream& out)
    {
        const PluginAnswer plugin = CheckPluginPlace(gameFolder, places, out);
        const Findings ini = CheckIniPlace(gameFolder, places.documents, out);
        const Findings elsewhere = ReportLookalikesElsewhere(gameFolder, places, plugin.nowhere, out);
        if (store)
        {
            // Nothing to install here: the script extender cannot run from this folder.
            out << "\n== the script extender (SFSE), in " << gameFolder << "\n"
                << "  not checked: it supports only the Steam build of Starfield, and this is " << store->store << "\n";
            return {false, plugin.summary + "; SFSE not checked, " + store->store, {}};
        }
        const ScriptExtenderAnswer host = CheckScriptExtender(gameFolder, gameVersion, out);
        const HostLogAnswer log = CheckHostLog(gameFolder, places.documents, plugin, gameIsThisBuild, out);
        const bool pluginWorks = (plugin.inPlace || log.loadedFromMods) && !plugin.copies;
        // Every fact the verdict rests on, in the order of the details; a
        // plugin that loaded through a mod manager is not missing, nor is one
        // the host loads under another name, nor one in Mod Organizer 2's
        // mods, which it shows the game at its start (Vortex's staging folder
        // is not: Vortex must deploy it into the game's Data).
        Findings findings;
        const bool atManagersStart = !plugin.managedAt.empty() && plugin.manager != "Vortex";
        if (!log.loadedFromMods)
            findings.Add(plugin.inPlace || plugin.copies || atManagersStart ? FindingKind::Advice
                                                                            : FindingKind::Missing,
                         plugin.headline);
        findings.Add(FindingKind::Warning, plugin.warning);
        findings.Add(host.inPlace ? FindingKind::Advice : FindingKind::Missing, host.headline);
        const bool vortexUndeployed = plugin.manager == "Vortex" && !log.loadedFromMods;
        findings.Add(log.holds && !(log.loadedFromMods && plugin.nowhere)
                         ? FindingKind::Note
                         : (vortexUndeployed ? FindingKind::Missing : FindingKind::Warning),
                     log.headline);
        findings.Add(log.others);
        findings.Add(FindingKind::Advice, log.advice);
        findings.Add(ini);
        findings.Add(elsewhere);
        const std::string pluginSummary =
            log.loadedFromMods && plugin.nowhere ? "plugin through a mod manager's virtual Data" : plugin.summary;
        return {pluginWorks && host.inPlace && log.holds, pluginSummary + "; " + host.summary + "; " + log.summary,
                findings};
    }
}

/*
 * Searches the folders outside the game's plugin folder for lookalikes, prints those that matter
 * and turns at most one for the DLL and one for the INI file into a finding. The folders are
 * gathered first and then searched in that order, so the earliest match is the one the findings
 * carry: the game's own folders, then Documents, then the mods.
 */
#include "LookalikesElsewhere.h"

#include "Files.h"
#include "Lookalikes.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

namespace Tessaryn::check
{
    Findings ReportLookalikesElsewhere(const std::string& game, const LookPlaces& places, bool pluginNowhere,
                                       std::ostream& out)
    {
        // Each folder, and whether the files belong there: a mod's plugin
        // folder is the game's, through the mod manager.
        std::vector<std::pair<std::string, bool>> folders;
        const std::string data = files::Join(game, {"Data"});
        for (const std::string& folder : {game, data, files::Join(data, {"SFSE"})})
            folders.emplace_back(folder, false);
        for (const std::string& documents : places.documents)
        {
            const std::string mine = files::Join(documents, {"My Games", "Starfield"});
            folders.emplace_back(mine, false);
            folders.emplace_back(files::PluginFolderUnder(mine), false);
        }
        for (const std::string& folder : ModPluginFolders(places.modFolders))
            folders.emplace_back(folder, true);

        // A folder named like the INI file does not count as one in place, since the kind must be
        // File.
        const bool iniInPlace =
            files::KindOf(files::Join(files::PluginFolderUnder(game), {SettingsFileName()})) == files::Kind::File;
        Findings findings;
        bool dllTold = false, iniTold = false;
        for (const auto& [folder, belongs] : folders)
        {
            for (const Lookalike& lookalike : LookalikesIn(folder, belongs))
            {
                const std::string line =
                    files::Join(folder, {lookalike.name}) + ": " + lookalike.what + ": " + lookalike.meaning;
                const bool dll = lookalike.file == TESSARYN_DLL_FILE;
                // A mod's files stand for the game's only where the game has none.
                if (belongs && !(dll ? pluginNowhere : !iniInPlace))
                    continue;
                out << "  " << line << "\n";
                if (dll && pluginNowhere && !dllTold)
                    findings.Add(FindingKind::Note, "there is " + line);
                else if (!dll && !iniInPlace && !iniTold && !lookalike.read)
                    findings.Add(FindingKind::Advice,
                                 belongs ? line
                                         : files::Join(folder, {lookalike.name}) + " (" + lookalike.what
                                               + ") is not read: " + SettingsFileName() + " belongs in "
                                               + PluginFolderText() + " of the game folder, under that name");
                (dll ? dllTold : iniTold) = true;
            }
        }
        return findings;
    }
}

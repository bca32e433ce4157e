#include "LookalikesElsewhere.h"

#include "Files.h"
#include "Lookalikes.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

namespace Tessaryn::check
{
    Findings ReportLookalikesElsewhere(const std::string& game, const std::vector<std::string>& documents,
                                       bool pluginNowhere, std::ostream& out)
    {
        const std::string data = files::Join(game, {"Data"});
        std::vector<std::string> folders = {game, data, files::Join(data, {"SFSE"})};
        for (const std::string& folder : documents)
            folders.push_back(files::Join(folder, {"My Games", "Starfield"}));
        const bool iniInPlace =
            files::KindOf(files::Join(files::PluginFolderUnder(game), {SettingsFileName()})) == files::Kind::File;
        Findings findings;
        bool dllTold = false, iniTold = false;
        for (const std::string& folder : folders)
        {
            for (const Lookalike& lookalike : LookalikesIn(folder, false))
            {
                const std::string path = files::Join(folder, {lookalike.name});
                out << "  " << path << ": " << lookalike.what << ": " << lookalike.meaning << "\n";
                const bool dll = lookalike.file == TESSARYN_DLL_FILE;
                if (dll && pluginNowhere && !dllTold)
                    findings.Add(FindingKind::Note,
                                 "there is " + path + " (" + lookalike.what + "), where nothing reads it");
                else if (!dll && !iniInPlace && !iniTold)
                    findings.Add(FindingKind::Advice,
                                 path + " (" + lookalike.what + ") is not read: " + SettingsFileName() + " belongs in "
                                     + PluginFolderText() + " of the game folder, under that name");
                (dll ? dllTold : iniTold) = true;
            }
        }
        return findings;
    }
}

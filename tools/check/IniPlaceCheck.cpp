#include "IniPlaceCheck.h"

#include "Files.h"
#include "IniFileCheck.h"
#include "InstallationParts.h"
#include "ProductTexts.h"

namespace Tessaryn::check
{
    namespace
    {
        // The INI file is a few lines.
        constexpr std::size_t kIniReadLimit = 1 << 20;
    }

    std::string CheckIniPlace(const std::string& game, const std::vector<std::string>& documents, std::ostream& out)
    {
        std::string headline;
        const std::string folder = files::PluginFolderUnder(game);
        const std::string path = files::Join(folder, {SettingsFileName()});
        switch (files::KindOf(path))
        {
        case files::Kind::Folder: return headline;
        case files::Kind::File:
            if (const auto text = files::ReadHead(path, kIniReadLimit))
            {
                for (const std::string& problem : IniFileProblems(*text))
                    out << "  " << SettingsFileName() << ": " << problem << "\n";
                for (const std::string& surprise : IniValueSurprises(*text))
                {
                    out << "  " << SettingsFileName() << ": " << surprise << "\n";
                    headline += (headline.empty() ? "" : "; ") + SettingsFileName() + "'s " + surprise;
                }
            }
            return headline;
        case files::Kind::None: break;
        }
        if (const auto misnamed = MisnamedIniFile(files::FileNamesIn(folder)))
            out << "  " << *misnamed << " is in the plugin folder, but the plugin reads only " << SettingsFileName()
                << ": rename it to " << SettingsFileName()
                << " (Windows hides known extensions such as .txt, so Explorer may show it as " << SettingsFileName()
                << " already)\n";
        else if (const auto misplaced = FirstFileOf(UsualMistakesFor(game, documents, SettingsFileName())))
            out << "  " << SettingsFileName() << " is at " << *misplaced
                << ", where the plugin does not read it, so it runs with its defaults: move it to " << path << "\n";
        return headline;
    }
}

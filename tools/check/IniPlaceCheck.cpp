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

    Findings CheckIniPlace(const std::string& game, const std::vector<std::string>& documents, std::ostream& out)
    {
        Findings findings;
        // Each advice goes to the details and, whole, to the verdict.
        const auto advise = [&](const std::string& advice) {
            out << "  " << advice << "\n";
            findings.Add(FindingKind::Advice, advice);
        };
        const std::string folder = files::PluginFolderUnder(game);
        const std::string path = files::Join(folder, {SettingsFileName()});
        switch (files::KindOf(path))
        {
        case files::Kind::Folder: return findings;
        case files::Kind::File:
            if (const auto text = files::ReadHead(path, kIniReadLimit))
            {
                for (const std::string& problem : IniFileProblems(*text))
                    advise(SettingsFileName() + ": " + problem);
                for (const std::string& surprise : IniValueSurprises(*text))
                    advise(SettingsFileName() + "'s " + surprise);
            }
            return findings;
        case files::Kind::None: break;
        }
        if (const auto misnamed = MisnamedIniFile(files::FileNamesIn(folder)))
            advise(*misnamed + " is in the plugin folder, but the plugin reads only " + SettingsFileName()
                   + ": rename it to " + SettingsFileName()
                   + " (Windows hides known extensions such as .txt, so Explorer may show it as " + SettingsFileName()
                   + " already)");
        else if (const auto misplaced = FirstFileOf(UsualMistakesFor(game, documents, SettingsFileName())))
            advise(SettingsFileName() + " is at " + *misplaced
                   + ", where the plugin does not read it, so it runs with its defaults: move it to " + path);
        return findings;
    }
}

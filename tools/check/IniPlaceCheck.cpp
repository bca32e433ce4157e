#include "IniPlaceCheck.h"

#include "Files.h"
#include "IniFileCheck.h"
#include "InstallationParts.h"
#include "Lookalikes.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

namespace Tessaryn::check
{
    namespace
    {
        // The INI file is a few lines.
        constexpr std::size_t kIniReadLimit = 1 << 20;

        // An INI file beside a misplaced Tessaryn.dll moves with it, as the
        // plugin's own answer says.
        bool BesidePlugin(const std::string& ini)
        {
            return files::KindOf(files::Join(files::FolderOf(ini), {TESSARYN_DLL_FILE})) == files::Kind::File;
        }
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
        const files::Kind kind = files::KindOf(path);
        // The plugin folder's entries named like the INI file: where the file
        // itself is missing, one the plugin does not read holds settings the
        // player meant, which the plugin will not see.
        for (const Lookalike& lookalike : LookalikesIn(folder, true))
        {
            if (lookalike.file != SettingsFileName() || lookalike.name == SettingsFileName())
                continue;
            const std::string line = lookalike.name + ": " + lookalike.what + ": " + lookalike.meaning;
            if (!lookalike.read && kind == files::Kind::None)
                advise(line);
            else
                out << "  " << line << "\n";
        }
        switch (kind)
        {
        case files::Kind::Folder:
            advise(SettingsFileName() + " in " + PluginFolderText() + ": a folder, not the file " + SettingsFileName()
                   + ": the plugin reads no settings from a folder, so it runs with its defaults: rename the folder, "
                     "then put "
                   + SettingsFileName() + " from " TESSARYN_PLUGIN_ZIP " there");
            return findings;
        case files::Kind::File:
            if (const std::string problem = ContentProblem(path, SettingsFileName()); !problem.empty())
            {
                advise(SettingsFileName() + ": " + problem
                       + ": the plugin finds no settings in it, so it runs with its defaults: put " + SettingsFileName()
                       + " from " TESSARYN_PLUGIN_ZIP " there");
                return findings;
            }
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
        if (findings.AsksAnything())
            return findings;
        if (const auto misplaced = FindMisplaced(game, documents, SettingsFileName(), path);
            misplaced && !BesidePlugin(*misplaced))
            advise(SettingsFileName() + " is at " + *misplaced
                   + ", where the plugin does not read it, so it runs with its defaults: move it to " + path);
        return findings;
    }
}

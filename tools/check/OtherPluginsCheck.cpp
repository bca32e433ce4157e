/*
 * Tells from the script extender's log which other plugins did not load at the last start, and
 * why. ReportOtherPlugins takes the lines that OtherPluginsNotLoaded leaves, prints each with its
 * meaning from ExplainOtherPlugin and adds warnings. The log describes a past start, while the
 * address-library answer also looks at the plugin folder as it is now, so the two may differ.
 */
#include "OtherPluginsCheck.h"

#include "Caseless.h"
#include "Files.h"
#include "ProductTexts.h"

#include "PluginInfo.h"
#include "game/GameRuntime.h"

namespace Tessaryn::check
{
    namespace
    {
        // Another versionlib file in the plugin folder: the address library
        // of another game build.
        std::string OtherAddressLibraryIn(const std::string& folder)
        {
            for (const std::string& name : files::FileNamesIn(folder))
            {
                // Gives the first match in the listing. The wanted file is passed over, so what
                // comes back is for another build.
                if (Lowercase(name).rfind("versionlib-", 0) == 0 && !SameIgnoringCase(name, AddressLibraryFile()))
                    return name;
            }
            return {};
        }

        std::string NeedsAddressLibrary(const HostLogLine& line, const std::string& game)
        {
            const std::string folder = files::PluginFolderUnder(game);
            const std::string wanted = AddressLibraryFile();
            std::string text =
                "it needs the address library for game " + RuntimeText() + ", " + wanted + " in " + PluginFolderText();
            if (files::KindOf(files::Join(folder, {wanted})) == files::Kind::File)
                return text + ", which is there now: it came after that start, so start the game once more";
            const std::string other = OtherAddressLibraryIn(folder);
            text += ", which is not there";
            if (!other.empty())
                text += " (" + other + " is, the address library of another game build)";
            return text + ": install the address library for game " + RuntimeText() + ", or remove " + line.file;
        }
    }

    std::string AddressLibraryFile()
    {
        // Built from kGameRuntime, so the name follows the game build this is made for: parts 1,
        // 2, 3 and 4 would give "versionlib-1-2-3-4.bin".
        return "versionlib-" + std::to_string(kGameRuntime.major) + "-" + std::to_string(kGameRuntime.minor) + "-"
               + std::to_string(kGameRuntime.build) + "-" + std::to_string(kGameRuntime.subBuild) + ".bin";
    }

    std::vector<std::string> OtherPluginFiles(const std::string& game)
    {
        std::vector<std::string> names;
        for (const std::string& name : files::FileNamesIn(files::PluginFolderUnder(game)))
        {
            const std::string lower = Lowercase(name);
            // The length is tested first, because size() - 4 would wrap round for a shorter name
            // and substr would throw. A file named just ".dll" is left out too.
            if (lower.size() > 4 && lower.substr(lower.size() - 4) == ".dll"
                && !SameIgnoringCase(name, TESSARYN_DLL_FILE))
                names.push_back(name);
        }
        return names;
    }

    std::vector<HostLogLine> OtherPluginsNotLoaded(const std::string& log)
    {
        std::vector<HostLogLine> others;
        for (const HostLogLine& line : PluginLines(log))
        {
            // The record's name is compared as well, so a copy of Tessaryn under another file name
            // is not reported as someone else's plugin.
            if (SameIgnoringCase(line.file, TESSARYN_DLL_FILE) || line.record == TESSARYN_PLUGIN_NAME)
                continue;
            bool known = false;
            for (HostLogLine& seen : others)
            {
                if (SameIgnoringCase(seen.file, line.file))
                {
                    // The last line about a file wins, keeping the place of the first.
                    seen = line;
                    known = true;
                }
            }
            if (!known)
                others.push_back(line);
        }
        // Loaded plugins may go only now, after the whole log is read: a file that failed first
        // and loaded later has its failure replaced and drops out. Skipping loaded lines in the
        // loop would leave the old failure standing.
        std::erase_if(others, [](const HostLogLine& line) { return line.loaded; });
        return others;
    }

    std::string OtherPluginName(const HostLogLine& line)
    {
        return line.file + (line.record.empty() ? std::string() : " (\"" + line.record + "\")");
    }

    // Compares the result with the known words one by one; the error code is used only where
    // Windows refused the file. A result that matches none is quoted as it stands at the end, so
    // there is an answer for words not listed here.
    std::string ExplainOtherPlugin(const HostLogLine& line, const std::string& game)
    {
        const std::string remove = "update " + line.file + " from its own page, or remove it";
        if (line.result == host_words::kAddressLibrary)
            return NeedsAddressLibrary(line, game);
        if (line.result == host_words::kIncompatibleGame)
            return "it is not made for game " + RuntimeText() + ": " + remove;
        if (line.result == host_words::kNewerHost)
            return "it needs a newer script extender than the one that ran: update the script extender, or remove "
                   + line.file;
        if (line.result == host_words::kNotLoadable)
            return "Windows would not load it: " + MeaningOfLoadError(line.code).meaning + " (Windows' error "
                   + std::to_string(line.code) + "): install it again from its own page, or remove it";
        if (line.result == host_words::kThirtyTwoBit)
            return "it is a 32-bit DLL, which the 64-bit game never loads: remove it";
        if (line.result == host_words::kIncompatibleAtLoad)
            return "its own load said it cannot work here: " + remove;
        if (line.result == host_words::kFaultInLoad || line.result == host_words::kFaultInCheck)
            return "it failed while the script extender "
                   + std::string(line.result == host_words::kFaultInLoad ? "loaded it" : "read its record")
                   + ", which caught the fault: " + remove;
        if (line.result == host_words::kNoVersionData || line.result == host_words::kNotAPlugin)
            return "it is no script-extender plugin (a DLL that another mod uses, or one for another game): the "
                   "script extender leaves it alone, which harms nothing";
        return "in the script extender's words, \"" + line.result + "\": " + remove;
    }

    Findings ReportOtherPlugins(const std::string& log, const std::string& game, std::ostream& out)
    {
        Findings findings;
        for (const HostLogLine& line : OtherPluginsNotLoaded(log))
        {
            const std::string meaning = ExplainOtherPlugin(line, game);
            out << "  another plugin: \"" << line.line << "\"\n  " << line.file << ": " << meaning
                << "; this is no fault of Tessaryn's\n";
            // These two results are printed but give no warning, since ExplainOtherPlugin calls
            // them harmless; the pair here and the pair there must be changed together.
            if (line.result != host_words::kNoVersionData && line.result != host_words::kNotAPlugin)
                findings.Add(FindingKind::Warning, "the script extender did not load another plugin, "
                                                       + OtherPluginName(line) + ", at the last start: " + meaning);
        }
        return findings;
    }
}

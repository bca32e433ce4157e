/*
 * Compares the file's own name with kGameExecutable and, when they differ, lets what else lies in
 * its folder decide the advice. CheckExecutableName asks GameBesideIn, and each of its three
 * answers picks both the end of the printed line and the finding returned. A matching name prints
 * nothing and adds no finding.
 */
#include "ExecutableName.h"
#include "Caseless.h"

#include "Files.h"
#include "InstallationParts.h"

namespace Tessaryn::check
{
    namespace
    {
        enum class GameBeside
        {
            None,    // the folder was read, and holds no Starfield.exe
            There,   // a Starfield.exe is in the folder
            Unknown, // the folder could not be read
        };

        GameBeside GameBesideIn(const std::string& folder, const std::string& name)
        {
            // Asking for the path directly lets the file system apply its own letter-case rule,
            // and can succeed where the folder cannot be listed. A folder of that name counts too.
            if (files::KindOf(files::Join(folder, {kGameExecutable})) != files::Kind::None)
                return GameBeside::There;
            // The folder's list holds the file itself when it was read.
            bool listed = false;
            for (const std::string& file : files::FileNamesIn(folder))
            {
                // On a case-sensitive file system the lookup above misses a STARFIELD.EXE; this
                // comparison still finds it.
                if (SameIgnoringCase(file, kGameExecutable))
                    return GameBeside::There;
                listed = listed || file == name;
            }
            // An unreadable folder gives an empty list, so without `listed` it would pass for None
            // and lead to rename advice.
            return listed ? GameBeside::None : GameBeside::Unknown;
        }
    }

    Findings CheckExecutableName(const std::string& path, std::ostream& out)
    {
        Findings found;
        const std::string name = files::NameOf(path);
        if (SameIgnoringCase(name, kGameExecutable))
            return found;
        const std::string folder = files::FolderOf(path);
        const std::string starts = std::string(kLoader) + " starts only " + kGameExecutable + " in its folder";
        // No line end yet: each case below finishes this line.
        out << "  its name is not " << kGameExecutable << ": " << starts;
        switch (GameBesideIn(folder, name))
        {
        case GameBeside::None:
            out << ", and there is none in " << folder << ": started there, the loader stops with \"Couldn't find "
                << kGameExecutable << ".\"\n"
                << "what to do: rename " << name << " to " << kGameExecutable << "\n";
            found.Add(FindingKind::Advice, name + " is not named " + kGameExecutable + ", and " + starts
                                               + ": rename it to " + kGameExecutable);
            break;
        case GameBeside::There:
            out << ", and " << folder << " holds one: " << name << " is a copy the game does not use\n"
                << "what to do: give tessaryn-check the game folder, or drop " << kGameExecutable
                << " itself onto it, not " << name << "\n";
            found.Add(FindingKind::Advice,
                      name + " is a copy the game does not use: " + starts + ": check that one instead");
            break;
        case GameBeside::Unknown:
            out << "\n";
            found.Add(FindingKind::Warning, name + " is not named " + kGameExecutable + ", and " + starts);
            break;
        }
        return found;
    }
}

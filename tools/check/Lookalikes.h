#pragma once

// What stands in a folder under a name close to one of the release's files
// (Tessaryn.dll, Tessaryn.ini, the release's zip), and what that means for
// the game: a player's folder often holds the file under another form, and
// the answer names that form rather than the file's absence. One reading of
// the folder, for every file and every folder the checker looks in; whether
// the entry is read is decided from what is there, not from a list of names.

#include <string>
#include <vector>

namespace Tessaryn::check
{
    enum class LookalikeForm
    {
        OtherLetterCase,      // tessaryn.DLL
        AddedExtension,       // Tessaryn.dll.dll, Tessaryn.ini.txt
        HiddenByModOrganizer, // Tessaryn.dll.mohidden
        UnfinishedDownload,   // Tessaryn.dll.crdownload, Tessaryn.dll.part
        CopySuffix,           // Tessaryn (1).dll, Tessaryn(2).ini, Tessaryn - Copy.dll
        OtherExtension,       // Tessaryn.txt holding the INI's text, Tessaryn.dl_ holding the DLL
        FolderInstead,        // a folder named Tessaryn.ini
        ZipNotUnpacked,       // Tessaryn-3.0-1.15.222.zip where its files belong
    };

    struct Lookalike
    {
        std::string name; // as it stands in the folder
        std::string file; // the release's file it stands for
        LookalikeForm form;
        // Where the file belongs, the entry is read as it stands: the script
        // extender loads every DLL of its folder whatever its name, and a
        // file system that ignores letter case finds the file in any case.
        bool read = false;
        std::string what;    // "Tessaryn.dll hidden by Mod Organizer 2 (.mohidden)"
        std::string meaning; // what that means there, and what to do
    };

    // Every entry of `folder` close to one of the release's files, in name
    // order, but the release's files under their own names (judged by
    // their own checks). `belongsHere`: the folder is where the files are
    // read, the game's Data\SFSE\Plugins.
    std::vector<Lookalike> LookalikesIn(const std::string& folder, bool belongsHere);

    // What is wrong with the content of the release's file `file` at `path`,
    // whose name is right: not a PE image, a DLL for another machine, an INI
    // file that is not text. Empty when nothing is.
    std::string ContentProblem(const std::string& path, const std::string& file);
}

#pragma once

// What a modder typed, checked before anything is made or started.

#include <string>
#include <vector>

namespace sim
{
    struct RunArguments
    {
        std::wstring scenario;      // full paths, all of them
        std::wstring scenarioShown; // the scenario as the modder typed it, for what is said of it
        std::wstring dll;
        std::vector<std::wstring> plugins;
        std::wstring keep; // empty: a temporary folder, removed afterwards
        std::wstring json;
        int width = 0, height = 0; // 0: the screen as it is
        bool help = false;
    };

    // False with the one line to say (without the program's name) when an
    // argument cannot be used.
    bool ReadRunArguments(int argc, wchar_t** argv, const std::wstring& programFolder, RunArguments& arguments,
                          std::string& error);

    // A path's last part, and the folder above it ("." for a bare name).
    std::wstring FileNameOf(const std::wstring& path);
    std::wstring FolderOf(const std::wstring& path);

    // The usage, for --help and a bad argument.
    const char* RunUsage();
}

/*
 * Turns the command line into a RunArguments and refuses what cannot be used before a folder is
 * made or a process started. ReadRunArguments sets the defaults, then walks the options in order,
 * checking each value as it comes and stopping at the first bad one with a single line in error.
 * The default plugin is checked last, because a later --dll may replace it. Paths are made
 * absolute here because the game later runs in another folder.
 */
#include "setup/RunArguments.h"

#include "report/Report.h"

#include <windows.h>

#include <cwctype>

namespace sim
{
    namespace
    {
        // Resolves a path against the current folder. On success GetFullPathNameW returns the
        // length without the terminator, and for a buffer too small the size it needs, so a result
        // at or above the buffer's 1040 characters means nothing usable was written. The path then
        // stays as typed.
        std::wstring FullPath(const std::wstring& path)
        {
            wchar_t full[MAX_PATH * 4] = {};
            const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
            return length == 0 || length >= std::size(full) ? path : std::wstring(full, length);
        }

        bool IsFile(const std::wstring& path)
        {
            const DWORD attributes = GetFileAttributesW(path.c_str());
            return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        }

        bool Exists(const std::wstring& path)
        {
            return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        }

        std::wstring Lower(std::wstring text)
        {
            for (wchar_t& c : text)
                c = static_cast<wchar_t>(std::towlower(c));
            return text;
        }

        // Success is read from error being empty, so the caller must pass it in empty. The length
        // is tested before the ending, because size() - 4 would wrap round for a path shorter than
        // four characters.
        bool DllFile(const std::wstring& option, const std::wstring& path, std::string& error)
        {
            if (!IsFile(path))
                error = "no such file " + Utf8(path.c_str()) + " (for " + Utf8(option.c_str()) + ")";
            else if (Lower(path).size() < 4 || Lower(path).substr(path.size() - 4) != L".dll")
                error = Utf8(path.c_str()) + " is not a .dll file (for " + Utf8(option.c_str()) + ")";
            return error.empty();
        }

        // Takes digits, one lowercase x and digits: 3440x1440 has its x at index 4 and gives 3440
        // and 1440. A second x is refused as a character that is not a digit. The outputs may be
        // written even when the result is false, as for 640x99, whose height is under 100.
        bool Resolution(const std::wstring& text, int& width, int& height)
        {
            const std::size_t x = text.find(L'x');
            if (x == std::wstring::npos || x == 0 || x + 1 == text.size())
                return false;
            for (std::size_t i = 0; i < text.size(); ++i)
            {
                if (i != x && !std::iswdigit(text[i]))
                    return false;
            }
            // At most 11 characters leaves no side more than 9 digits, which an int holds, so
            // std::stoi cannot overflow.
            if (text.size() > 11 || text[0] == L'0' || text[x + 1] == L'0')
                return false;
            width = std::stoi(text.substr(0, x));
            height = std::stoi(text.substr(x + 1));
            return width >= 100 && height >= 100;
        }
    }

    std::wstring FileNameOf(const std::wstring& path)
    {
        const std::size_t slash = path.find_last_of(L"\\/");
        return slash == std::wstring::npos ? path : path.substr(slash + 1);
    }

    std::wstring FolderOf(const std::wstring& path)
    {
        const std::size_t slash = path.find_last_of(L"\\/");
        return slash == std::wstring::npos ? L"." : path.substr(0, slash);
    }

    const char* RunUsage()
    {
        return "usage: tessaryn-sim [--scenario FILE] [--dll FILE.dll] [--plugin FILE.dll]... [--keep DIR] "
               "[--json FILE] [--resolution WIDTHxHEIGHT]";
    }

    bool ReadRunArguments(int argc, wchar_t** argv, const std::wstring& programFolder, RunArguments& arguments,
                          std::string& error)
    {
        arguments.scenario = programFolder + L"\\scenarios\\default.txt";
        arguments.scenarioShown = arguments.scenario;
        arguments.dll = programFolder + L"\\Data\\SFSE\\Plugins\\Tessaryn.dll";
        bool dllGiven = false;
        for (int i = 1; i < argc; ++i)
        {
            const std::wstring option = argv[i];
            // Help wins over whatever follows it, which is not looked at, but a bad argument
            // before it has already ended the reading.
            if (option == L"--help" || option == L"-h" || option == L"/?")
            {
                arguments.help = true;
                return true;
            }
            // This list and the chain below must name the same options: the last branch takes
            // whatever is left as a resolution, so an option added only here would be read as one.
            const bool takesValue = option == L"--scenario" || option == L"--dll" || option == L"--plugin"
                                    || option == L"--keep" || option == L"--json" || option == L"--resolution";
            if (!takesValue)
            {
                error = "unknown argument " + Utf8(option.c_str()) + "; " + RunUsage();
                return false;
            }
            if (i + 1 >= argc)
            {
                error = Utf8(option.c_str()) + " needs a value; " + RunUsage();
                return false;
            }
            // Steps over the value, so the loop does not read it as an option. A value that starts
            // with dashes is taken as it is.
            const std::wstring value = argv[++i];
            if (option == L"--scenario")
            {
                arguments.scenario = FullPath(value);
                arguments.scenarioShown = value;
                if (!IsFile(arguments.scenario))
                {
                    error = "no scenario file " + Utf8(value.c_str());
                    return false;
                }
            }
            else if (option == L"--dll")
            {
                if (!DllFile(option, value, error))
                    return false;
                arguments.dll = FullPath(value);
                dllGiven = true;
            }
            else if (option == L"--plugin")
            {
                if (!DllFile(option, value, error))
                    return false;
                // The game loads plugins by file name: this one would take
                // the place of the plugin under test.
                if (Lower(FileNameOf(value)) == L"tessaryn.dll")
                {
                    error = "--plugin " + Utf8(value.c_str())
                            + " would take the place of Tessaryn.dll, the plugin "
                              "under test: give another build of it with --dll";
                    return false;
                }
                // One file of a name in the plugin folder: a second would replace the first.
                for (const std::wstring& given : arguments.plugins)
                {
                    // Only the file names count, in any case: a\Foo.dll and b\foo.dll would land
                    // on the same file in the plugin folder.
                    if (Lower(FileNameOf(given)) == Lower(FileNameOf(value)))
                    {
                        error = "--plugin " + Utf8(value.c_str()) + ": a plugin named "
                                + Utf8(FileNameOf(value).c_str())
                                + " is given already, and the plugin folder holds one "
                                  "file of a name";
                        return false;
                    }
                }
                arguments.plugins.push_back(FullPath(value));
            }
            else if (option == L"--keep")
            {
                // The folder is created later with CreateDirectoryW, which fails on an existing
                // one. Asking now gives a clearer message.
                if (Exists(value))
                {
                    error = Utf8(value.c_str()) + " is there already: --keep makes a folder of its own";
                    return false;
                }
                arguments.keep = FullPath(value);
            }
            else if (option == L"--json")
            {
                arguments.json = FullPath(value);
                // The report file itself need not exist, only the folder it goes into. FolderOf
                // works on the full path, so a bare file name is checked against the current
                // folder.
                if (!Exists(FolderOf(arguments.json)))
                {
                    error = "no folder for --json " + Utf8(value.c_str());
                    return false;
                }
            }
            else if (!Resolution(value, arguments.width, arguments.height))
            {
                error = "the resolution must be WIDTHxHEIGHT in pixels, such as 3440x1440 (got '" + Utf8(value.c_str())
                        + "')";
                return false;
            }
        }
        // Left until all options are read, so a missing default does not matter to someone who
        // gives --dll.
        if (!dllGiven && !IsFile(arguments.dll))
        {
            error = "no Tessaryn.dll in " + Utf8((programFolder + L"\\Data\\SFSE\\Plugins").c_str())
                    + ": give the plugin under test with --dll";
            return false;
        }
        return true;
    }
}

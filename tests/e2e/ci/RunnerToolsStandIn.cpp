// The three tools the readmes' GitHub Actions job calls on a Windows runner,
// for running that job as written under Wine, where none of them is: copied
// as curl.exe, tar.exe and cl.exe, it acts as the one it is named.
//
//   curl [-f|--fail] [-L] [-s] [-S] -o FILE URL
//        downloads the one release asset TESSARYN_CI_ASSET_URL names, the file
//        TESSARYN_CI_ASSET_FILE; any other URL is a 404, as GitHub answers it
//   tar -xf ARCHIVE -C FOLDER
//        unpacks that asset (its entries, unpacked by the test, are in
//        TESSARYN_CI_ASSET_ENTRIES) into FOLDER, which must be there
//   cl [OPTION]... SOURCE... /Fe:FILE.dll
//        "builds" TESSARYN_CI_BUILT_DLL as FILE.dll: each source must be there,
//        /LD must be given, and FILE's folder must be there already
//
// Each refusal is the real tool's words and exit status.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    std::string Setting(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? value : "";
    }

    std::string Lower(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return text;
    }

    std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("\1missing");
    }

    int Curl(const std::vector<std::string>& args)
    {
        bool fail = false;
        std::string output, url;
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& arg = args[i];
            if (arg == "--fail")
                fail = true;
            else if (arg == "--output" && i + 1 < args.size())
                output = args[++i];
            else if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-')
            {
                // A cluster of one-letter options, such as -fsSL or -fLo FILE.
                for (std::size_t c = 1; c < arg.size(); ++c)
                {
                    if (arg[c] == 'f')
                        fail = true;
                    else if (arg[c] == 'o')
                    {
                        output = c + 1 < arg.size() ? arg.substr(c + 1) : (i + 1 < args.size() ? args[++i] : "");
                        break;
                    }
                }
            }
            else if (arg.rfind("--", 0) != 0)
                url = arg;
        }
        if (url.empty() || output.empty())
        {
            std::fprintf(stderr, "curl: this stand-in takes -o FILE and a URL\n");
            return 2;
        }
        if (url != Setting("TESSARYN_CI_ASSET_URL"))
        {
            if (fail)
            {
                std::fprintf(stderr, "curl: (22) The requested URL returned error: 404\n");
                return 22;
            }
            std::ofstream(output, std::ios::binary) << "Not Found";
            return 0;
        }
        std::ofstream out(output, std::ios::binary);
        out << Bytes(Setting("TESSARYN_CI_ASSET_FILE"));
        return out ? 0 : 23;
    }

    int Tar(const std::vector<std::string>& args)
    {
        std::string archive, folder = ".";
        bool extract = false;
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            if (args[i] == "-C" && i + 1 < args.size())
                folder = args[++i];
            else if (args[i].size() > 1 && args[i][0] == '-')
            {
                extract = extract || args[i].find('x') != std::string::npos;
                if (args[i].back() == 'f' && i + 1 < args.size())
                    archive = args[++i];
            }
        }
        if (!extract || archive.empty())
        {
            std::fprintf(stderr, "tar: this stand-in takes -xf ARCHIVE [-C FOLDER]\n");
            return 2;
        }
        std::error_code error;
        if (!fs::is_directory(folder, error))
        {
            std::fprintf(stderr, "tar: could not chdir to '%s'\n", folder.c_str());
            return 1;
        }
        if (!fs::is_regular_file(archive, error))
        {
            std::fprintf(stderr, "tar: Error opening archive: Failed to open '%s'\n", archive.c_str());
            return 1;
        }
        if (Bytes(archive) != Bytes(Setting("TESSARYN_CI_ASSET_FILE")))
        {
            std::fprintf(stderr, "tar: Error opening archive: Unrecognized archive format\n");
            return 1;
        }
        const fs::path entries = Setting("TESSARYN_CI_ASSET_ENTRIES");
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(entries, error))
        {
            const fs::path target = fs::path(folder) / fs::relative(entry.path(), entries);
            if (entry.is_directory())
                fs::create_directories(target, error);
            else if (!fs::copy_file(entry.path(), target, error))
            {
                std::fprintf(stderr, "tar: %s: %s\n", target.string().c_str(), error.message().c_str());
                return 1;
            }
        }
        return 0;
    }

    int Compiler(const std::vector<std::string>& args)
    {
        std::string output;
        bool dll = false;
        std::vector<std::string> sources;
        for (std::size_t i = 0; i < args.size(); ++i)
        {
            const std::string& arg = args[i];
            if (arg.empty() || (arg[0] != '/' && arg[0] != '-'))
            {
                sources.push_back(arg);
                continue;
            }
            const std::string option = arg.substr(1);
            if (option == "I" && i + 1 < args.size())
                ++i; // the include folder
            else if (option == "LD")
                dll = true;
            else if (option.rfind("Fe", 0) == 0)
                output = option.substr(option.size() > 2 && option[2] == ':' ? 3 : 2);
        }
        for (const std::string& source : sources)
        {
            if (!fs::is_regular_file(source))
            {
                std::printf("c1xx: fatal error C1083: Cannot open source file: '%s': No such file or directory\n",
                            source.c_str());
                return 2;
            }
        }
        if (sources.empty() || output.empty())
        {
            std::printf("cl: this stand-in takes SOURCE... and /Fe:FILE.dll\n");
            return 2;
        }
        if (!dll)
        {
            std::printf("LINK : fatal error LNK1561: entry point must be defined\n");
            return 2;
        }
        const fs::path folder = fs::path(output).parent_path();
        std::error_code error;
        if (!folder.empty() && !fs::is_directory(folder, error))
        {
            std::printf("LINK : fatal error LNK1104: cannot open file '%s'\n", output.c_str());
            return 2;
        }
        std::ofstream out(output, std::ios::binary);
        out << Bytes(Setting("TESSARYN_CI_BUILT_DLL"));
        return out ? 0 : 2;
    }
}

int main(int argc, char** argv)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string name = Lower(fs::path(self).stem().string());
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (name == "curl")
        return Curl(args);
    if (name == "tar")
        return Tar(args);
    if (name == "cl")
        return Compiler(args);
    std::fprintf(stderr, "%s: this stand-in acts as curl, tar or cl, by its file name\n", name.c_str());
    return 2;
}

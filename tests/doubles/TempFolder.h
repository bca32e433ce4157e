#pragma once

// A folder of its own under the system's temporary folder for one test, and
// everything in it removed with the object.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Tessaryn::testing
{
    class TempFolder
    {
    public:
        explicit TempFolder(const std::string& prefix = "tessaryn-")
        {
            std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
            if (mkdtemp(pattern.data()) == nullptr)
                throw std::runtime_error("cannot make a temporary folder from " + pattern);
            root_ = pattern;
        }
        ~TempFolder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(root_, ignored);
        }
        TempFolder(const TempFolder&) = delete;
        TempFolder& operator=(const TempFolder&) = delete;

        const std::filesystem::path& Root() const { return root_; }
        std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

        // Writes exactly these bytes, making the folders on the way; returns the path.
        std::string Write(const std::string& relative, const std::string& content) const
        {
            const std::filesystem::path path = root_ / relative;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << content;
            if (!out)
                throw std::runtime_error("cannot write " + path.string());
            return path.string();
        }

    private:
        std::filesystem::path root_;
    };
}

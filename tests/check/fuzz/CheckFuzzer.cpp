// The checker reads files from strangers: every input, however broken, must
// end in one of its three answers, within its reads, without a fault.

#include "GameExecutableCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Tessaryn::check::FileReader file;
    file.OpenMemory(data, size);
    std::ostringstream out, err;
    const int status = Tessaryn::check::CheckGameImage(file, "input", out, err);
    if (status != Tessaryn::check::kMatches && status != Tessaryn::check::kDiffers
        && status != Tessaryn::check::kUnusable)
        std::abort();
    // A file that cannot be used gets exactly one line saying why.
    if (status == Tessaryn::check::kUnusable)
    {
        const std::string why = err.str();
        if (why.empty() || why.find('\n') != why.size() - 1)
            std::abort();
    }
    return 0;
}

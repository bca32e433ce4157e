// The checker reads files from strangers: every input, however broken, must
// end in one of its answers, within its reads, without a fault; read as the
// script extender's log, it must give a line of its own or none.

#include "Checker.h"
#include "GameExecutableCheck.h"
#include "HostLog.h"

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

    // The same bytes as the script extender's log: whatever line is found
    // lies inside the input and is explained in words.
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    const Tessaryn::check::HostLogLine line = Tessaryn::check::FindPluginLine(log, "Tessaryn.dll");
    if (line.found
        && (log.find(line.line) == std::string_view::npos || line.loaded != (line.result == "loaded correctly")
            || Tessaryn::check::ExplainHostResult(line).empty()))
        std::abort();
    return 0;
}

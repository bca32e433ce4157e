#pragma once

#include "host/VersionRecordCheck.h"

#include <string>

namespace sim
{
    // Why the host refused a record at the scan, in numbers: the versions
    // the record names beside the game's and the host's, for a modder to
    // set right ("its record names runtime 1.14.70.0; the game is runtime
    // 1.15.222.0, ..."). Empty for a reason without numbers.
    std::string RefusalInNumbers(const CopiedRecord& record, const std::string& reason);
}

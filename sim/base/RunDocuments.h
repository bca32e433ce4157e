#pragma once

// The Documents folder of the run: the game folder's own `Documents`, where
// the host writes its log and where a plugin that asks the shell for
// Documents is pointed, so that a run never touches the user's real one.

#include <string>

namespace sim
{
    // Created when first asked; empty when the folder cannot be made.
    std::wstring RunDocuments();
}

#pragma once

// The script extender supports only the Steam build of the game: its own
// readme says the Game Pass, Microsoft Store and Epic builds are not. The
// game folder alone tells which store a game came from, so this is judged
// before the executable is read (a Microsoft Store executable often cannot
// be read at all).

#include <optional>
#include <string>

namespace Tessaryn::check
{
    struct UnsupportedStore
    {
        std::string store; // "the Game Pass or Microsoft Store build"
        std::string sign;  // what was seen: "MicrosoftGame.config beside Starfield.exe"
    };

    // The store the game folder shows, when the script extender does not
    // support it; nothing for a Steam folder or one that shows no store.
    std::optional<UnsupportedStore> UnsupportedStoreOf(const std::string& gameFolder);
}

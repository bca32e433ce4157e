/*
 * Writes the advice for a plugin DLL found in the wrong folder. The path is first set against the
 * game folder to say which way it is off, then the INI files beside it and in place decide what is
 * to be moved. Last, a removal is suggested only if RemovableFolderOf offers a folder and
 * LosesSettings finds no differing INI file in it. Nothing is moved or deleted here; the files are
 * only looked at and the text goes to the stream.
 */
#include "PlacementAdvice.h"

#include "Caseless.h"
#include "Files.h"
#include "Places.h"
#include "PluginInfo.h"
#include "ProductTexts.h"

#include <iterator>
#include <optional>
#include <vector>

namespace Tessaryn::check
{
    namespace
    {
        // The INI file is a few lines.
        constexpr std::size_t kIniReadLimit = 1 << 20;

        enum class Direction
        {
            TooDeep,         // GAME\x\Data\SFSE\Plugins, GAME\Data\x\SFSE\Plugins, GAME\Data\SFSE\Plugins\x
            TooShallow,      // GAME, GAME\Data, GAME\Data\SFSE
            OutsideData,     // GAME\SFSE\Plugins, beside the loader
            OtherLetterCase, // GAME\data\SFSE\Plugins where letter case tells folders apart
            Elsewhere,       // any other folder, in the game folder or not
        };

        // The parts of `folder` below `game`, compared without regard to
        // letter case; nullopt when it is not below it.
        std::optional<std::vector<std::string>> PartsBelow(const std::string& game, const std::string& folder)
        {
            const std::vector<std::string> top = files::PartsOf(game), parts = files::PartsOf(folder);
            // Fewer parts than the game folder has cannot lie below it, and the loop would run
            // past the end of parts.
            if (parts.size() < top.size())
                return std::nullopt;
            for (std::size_t i = 0; i < top.size(); ++i)
            {
                if (!SameIgnoringCase(top[i], parts[i]))
                    return std::nullopt;
            }
            // The game folder itself gives an empty list, not nullopt, and DirectionOf then calls
            // it too shallow.
            return std::vector<std::string>(parts.begin() + static_cast<std::ptrdiff_t>(top.size()), parts.end());
        }

        bool EndsWith(const std::vector<std::string>& parts, std::initializer_list<const char*> tail)
        {
            if (parts.size() < tail.size())
                return false;
            // Lines up the tail with the last parts: five parts and a tail of three start at index
            // 2.
            std::size_t at = parts.size() - tail.size();
            for (const char* part : tail)
            {
                if (!SameIgnoringCase(parts[at++], part))
                    return false;
            }
            return true;
        }

        // The order of the tests matters: full endings are tried before the part-by-part walk, and
        // the longer ending before the shorter, which it contains.
        Direction DirectionOf(const std::optional<std::vector<std::string>>& below)
        {
            if (!below)
                return Direction::Elsewhere;
            const std::vector<std::string>& parts = *below;
            // Letter case is ignored here, so the correct spelling would land here too. The answer
            // holds only for a folder already known not to be the right one.
            if (parts.size() == 3 && EndsWith(parts, {"Data", "SFSE", "Plugins"}))
                return Direction::OtherLetterCase;
            if (parts.size() > 3 && EndsWith(parts, {"Data", "SFSE", "Plugins"}))
                return Direction::TooDeep;
            if (parts.size() == 2 && EndsWith(parts, {"SFSE", "Plugins"}))
                return Direction::OutsideData;
            // Data\x\SFSE\Plugins has four parts and ends this way, so it is too deep;
            // SFSE\Plugins alone was caught above.
            if (parts.size() > 2 && EndsWith(parts, {"SFSE", "Plugins"}))
                return Direction::TooDeep;
            const char* const path[] = {"Data", "SFSE", "Plugins"};
            // Walks down the expected path as far as both go. Data\SFSE matches throughout and is
            // too shallow, Data\SFSE\Plugins\x matches its first three parts and is too deep, and
            // Data\Textures fails at its second.
            for (std::size_t i = 0; i < parts.size() && i < std::size(path); ++i)
            {
                if (!SameIgnoringCase(parts[i], path[i]))
                    return Direction::Elsewhere;
            }
            // Below the plugin folder (a mod's own folder in it), or above it.
            return parts.size() > std::size(path) ? Direction::TooDeep : Direction::TooShallow;
        }

        std::string DirectionText(Direction direction, const std::optional<std::vector<std::string>>& below)
        {
            switch (direction)
            {
            case Direction::TooDeep: return " (a folder too deep)";
            case Direction::TooShallow: return " (a folder too shallow)";
            case Direction::OutsideData: return " (outside the Data folder: a folder too shallow)";
            case Direction::OtherLetterCase: {
                std::string written;
                // below has a value here, because DirectionOf gives OtherLetterCase only for a
                // list of three parts.
                for (const std::string& part : *below)
                    written += (written.empty() ? "" : "\\") + part;
                return " (" + written + " differs from " + PluginFolderText()
                       + " only in letter case, and this file system tells the two apart, as Linux and the Steam "
                         "Deck do: the script extender reads "
                       + PluginFolderText() + " only)";
            }
            case Direction::Elsewhere: break;
            }
            // A folder inside the game folder that fits no pattern gets no remark; one outside
            // gets the reason.
            return below ? std::string() : " (it looks only in the game folder)";
        }

        bool SameBytes(const std::string& a, const std::string& b)
        {
            // A file that cannot be read counts as different, which keeps its folder from being
            // offered for removal.
            const auto x = files::ReadHead(a, kIniReadLimit), y = files::ReadHead(b, kIniReadLimit);
            return x && y && *x == *y;
        }

        // A removal loses nothing of the player's when every INI file left in
        // the folder is the same as the one in place. The one moved is told
        // by the file system: the folder's listing may write its name in
        // other letter case.
        bool LosesSettings(const RemovableFolder& removable, const std::string& movedIni, const std::string& inPlaceIni)
        {
            for (const std::string& file : removable.files)
            {
                if (!SameIgnoringCase(files::NameOf(file), SettingsFileName()))
                    continue;
                const std::string path = files::Join(removable.folder, {file});
                // The INI file about to be moved leaves the folder before the removal, so it is
                // not compared. Another one that differs from the file in place is enough to stop
                // the removal.
                if (!SamePlace(path, movedIni) && !SameBytes(path, inPlaceIni))
                    return true;
            }
            return false;
        }
    }

    void AdviseMisplacedPlugin(const std::string& game, const std::string& found, const KeptFolders& kept,
                               std::ostream& out)
    {
        const std::string ini = SettingsFileName();
        const std::string plugins = files::PluginFolderUnder(game);
        const std::string inPlaceIni = files::Join(plugins, {ini});
        const std::string besideIni = files::Join(files::FolderOf(found), {ini});
        const bool iniInPlace = files::KindOf(inPlaceIni) == files::Kind::File;
        const bool iniBeside = files::KindOf(besideIni) == files::Kind::File;
        // Moving is advised only when no INI file is in place, so following the advice overwrites
        // none.
        const bool moveIni = iniBeside && !iniInPlace;

        const auto below = PartsBelow(game, files::FolderOf(found));
        out << "  not there; it is at " << found << ", where the script extender does not look"
            << DirectionText(DirectionOf(below), below) << ": move it"
            << (moveIni ? ", with the " + ini + " beside it," : std::string()) << " into " << PluginFolderText()
            << " of the game folder" << (iniInPlace ? " (" + ini + " is there already)" : std::string());

        const std::optional<RemovableFolder> removable = RemovableFolderOf(found, kept);
        // When the INI file beside the DLL stays behind, an empty path is passed for the moved
        // one, and the file is compared with the one in place.
        const bool keepsSettings = removable && LosesSettings(*removable, moveIni ? besideIni : "", inPlaceIni);
        if (removable && !keepsSettings)
        {
            // The removal continues the sentence begun above, and the next line gives the listing
            // it rests on.
            out << "; then remove " << removable->folder << "\n"
                << "  " << removable->folder << ": " << HoldsTessarynAloneText(*removable) << "\n";
            return;
        }
        out << "\n";
        // Without a removal the reason is given: settings that differ, or files of others in the
        // folder. For a folder that kept covers, neither is said unless settings differ.
        if (keepsSettings)
            out << "  " << removable->folder << " holds a " << ini << " that differs from " << inPlaceIni
                << ": keep whichever holds your settings\n";
        else if (!kept.Keeps(files::FolderOf(found)))
            out << "  " << files::FolderOf(found)
                << " holds other files too, which are not Tessaryn's: move only Tessaryn's and leave the rest\n";
    }
}

/*
 * Judges whether an executable is the game build this plugin is for, by its file version and by
 * the bytes at the sites in GameAddressTable. CheckGameExecutable opens the file and passes it to
 * CheckGameImage, which reads the headers, reports the version, reads all sites and only then
 * compares them. Version outranks bytes: another build gives kDiffers even when every site
 * matches. Details go to the streams, while `summary` and `headline` may be null and are tested
 * before they are written.
 */
#include "GameExecutableCheck.h"
#include "InstallationParts.h"
#include "ProductTexts.h"

#include "PluginInfo.h"
#include "aspect/SiteFailureCodes.h"
#include "game/GameAddressTable.h"
#include "game/GameRuntime.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace Tessaryn::check
{
    namespace
    {
        // Two digits a byte with blanks between them, so the bytes 0x39 and 0x8E give "39 8E".
        std::string HexBytes(const std::uint8_t* bytes, std::size_t size)
        {
            std::string text;
            for (std::size_t i = 0; i < size; ++i)
            {
                // Room for a blank, two digits and the terminator.
                char digits[4];
                std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", bytes[i]);
                text += digits;
            }
            return text;
        }

        // Pads to at least seven digits so that the table's columns line up: 0x1234 gives
        // "+0x0001234".
        std::string Offset(std::uintptr_t offset)
        {
            char text[24];
            std::snprintf(text, sizeof text, "+0x%07llX", static_cast<unsigned long long>(offset));
            return text;
        }

        // Each site is one 32-bit float.
        constexpr std::size_t kSiteWidth = GameAddressTable::AspectConstantBytes.size();

        // What the players' question "is this my game?" gets when the file
        // has no data where the game keeps its constants.
        std::string NotTheGame(std::size_t site)
        {
            return "not the game's executable: its sections do not hold the game's data (game " + RuntimeText()
                   + " has it at " + Offset(GameAddressTable::AspectConstantSiteOffsets[site]) + ", place "
                   + std::to_string(site) + ")";
        }

        // `other` is also false for a file without a version, so such a file is judged by its
        // bytes alone.
        struct FileVersionAnswer
        {
            std::string text;   // as the summary gives it: "1.15.222.0", or "no version"
            bool other = false; // a version, and not the game build this plugin is for
        };

        // Prints the version line and hands the same answer back, for CheckGameImage to use in the
        // summary and in choosing its result.
        FileVersionAnswer ReportFileVersion(FileReader& file, const PeHeaders& headers, std::ostream& out)
        {
            const auto version = ReadFileVersion(file, headers);
            if (!version)
            {
                out << "file version: none in the file; this plugin is for game build " << RuntimeText() << "\n";
                return {"no version", false};
            }
            const bool ours = IsThisRuntime(*version);
            const std::string text = FileVersionText(*version);
            out << "file version: " << text;
            if (ours)
                out << ", the game build this plugin is for\n";
            else
                out << ", not the game build this plugin is for (" << RuntimeText() << ")\n";
            return {text, !ours};
        }

        constexpr const char* kVerifyInSteam =
            "Steam: Starfield > Properties > Installed Files > Verify integrity of game files";

        // The four bytes as a float, when it is a screen's ratio other than
        // 16:9, wider than square and at most three 16:9 screens side by
        // side: "2.370370".
        std::optional<std::string> AspectRatioIn(const std::uint8_t* bytes)
        {
            // Copied rather than read through a cast pointer, since a byte array need not be
            // aligned for a float.
            float value;
            std::memcpy(&value, bytes, sizeof value);
            // The condition is written as a negated range so that NaN, which fails every
            // comparison, is refused too. The range takes in 2.370370 and also 16/9 itself,
            // 1.777778, so a caller looking for other ratios must pass only sites that differ.
            if (!(value > 1.0f && value <= 16.0f / 3.0f))
                return std::nullopt;
            char text[24];
            std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
            return std::string(text);
        }

        std::string SixteenByNineText()
        {
            // Dereferenced without a test: this holds as long as the table's bytes are a ratio
            // that AspectRatioIn accepts, as 16/9 is.
            return *AspectRatioIn(GameAddressTable::AspectConstantBytes.data());
        }

        // Writes the rest of a line and ends it, so a caller may print a lead-in first.
        void AdviseAnotherBuild(std::ostream& out)
        {
            out << "what to do: run the game version this build is for (runtime " << RuntimeText()
                << "), or install the Tessaryn build for your game version once one is released; until then,"
                << " remove " TESSARYN_DLL_FILE " and the game starts as usual\n";
        }
    }

    // Expects at least one place; the callers here check for an empty list beforehand.
    std::string DescribeDifferingPlaces(const std::vector<std::int32_t>& places)
    {
        std::string list;
        for (std::size_t i = 0; i < places.size(); ++i)
        {
            // The last item is joined by "and", the ones before it by commas: for 0, 1 and 4, the
            // second gets ", " and the third " and ".
            if (i > 0)
                list += i + 1 == places.size() ? " and " : ", ";
            list += std::to_string(places[i]);
        }
        return (places.size() == 1 ? "place " : "places ") + list + (places.size() == 1 ? " differs" : " differ");
    }

    int CheckGameExecutable(const std::string& path, std::ostream& out, std::ostream& err, std::string* summary,
                            std::string* headline)
    {
        FileReader file;
        if (const Attempt opened = file.Open(path); !opened.Succeeded())
        {
            err << "tessaryn-check: " << path << ": " << opened.Why() << "\n";
            if (summary)
                *summary = "game executable " + opened.Why();
            return kUnusable;
        }
        return CheckGameImage(file, path, out, err, summary, headline);
    }

    int CheckGameImage(FileReader& file, const std::string& name, std::ostream& out, std::ostream& err,
                       std::string* summary, std::string* headline)
    {
        // The question mark is what the summary shows if the headers cannot be read. The lambda
        // below captures by reference, so once the version is known, later failures name it
        // instead.
        FileVersionAnswer version{"?", false};
        const auto unusable = [&](const std::string& why) {
            err << "tessaryn-check: " << name << ": " << why << "\n";
            if (summary)
                *summary = "game executable unusable (" + version.text + "): " + why;
            return kUnusable;
        };

        PeHeaders headers;
        if (const Attempt read = ReadPeHeaders(file, headers); !read.Succeeded())
            return unusable("not the game's executable: " + read.Why());

        // The file version first: it answers "which game is this?" even when
        // the places cannot be judged.
        version = ReportFileVersion(file, headers, out);

        // All sites are read before the first is printed, so a file that fails partway yields a
        // reason and no half table.
        constexpr std::size_t kSites = GameAddressTable::AspectConstantSiteOffsets.size();
        std::uint8_t found[kSites][kSiteWidth];
        for (std::size_t i = 0; i < kSites; ++i)
        {
            // The table gives positions in the loaded image, whereas sections lie elsewhere in the
            // file, so each one has to be mapped before it can be read.
            const std::uintptr_t offset = GameAddressTable::AspectConstantSiteOffsets[i];
            std::uint64_t fileOffset = 0;
            switch (MapRva(headers, file.Size(), static_cast<std::uint32_t>(offset), kSiteWidth, fileOffset))
            {
            case RvaPlace::InFile: break;
            case RvaPlace::NoSection:
            // In both cases the file stores no bytes for the address: no section covers it, or it
            // lies in a part that exists only once the image is loaded.
            case RvaPlace::UninitialisedTail: return unusable(NotTheGame(i));
            case RvaPlace::PastEndOfFile:
                return unusable("too short: the file ends before the game's data (place " + std::to_string(i) + ", "
                                + Offset(offset) + "); it may have been cut off while copying or downloading");
            }
            if (!file.Read(fileOffset, found[i], kSiteWidth))
                return unusable("cannot read place " + std::to_string(i));
        }

        const auto& expected = GameAddressTable::AspectConstantBytes;
        std::vector<std::int32_t> differing;
        for (std::size_t i = 0; i < kSites; ++i)
        {
            // Compares bytes, not floats, so a value that merely rounds to 16/9 still counts as
            // different.
            const bool match = std::memcmp(found[i], expected.data(), kSiteWidth) == 0;
            out << "site " << i << "  " << Offset(GameAddressTable::AspectConstantSiteOffsets[i]) << "  "
                << HexBytes(found[i], kSiteWidth) << "  "
                << (match ? "16/9 as expected" : "differs from 16/9 (" + HexBytes(expected.data(), kSiteWidth) + ")")
                << "\n";
            if (!match)
                differing.push_back(static_cast<std::int32_t>(i));
        }
        if (summary)
            *summary = "game " + version.text + (version.other ? " is another build, and" : "")
                       + (differing.empty() ? " matches" : " differs at " + SiteCodesText(differing));
        if (version.other)
        {
            // The host refuses a plugin whose record does not list the running
            // game's runtime, whatever the bytes say.
            out << "result: another game build: the script extender loads " << PluginTitle() << " only on game "
                << RuntimeText() << ", so it will not load here; "
                << (differing.empty() ? "the places happen to hold 16/9 all the same"
                                      : DescribeDifferingPlaces(differing) + " from 16/9 as well (error code "
                                            + SiteCodesText(differing) + ")")
                << "\n";
            AdviseAnotherBuild(out);
            return kDiffers;
        }
        if (differing.empty())
        {
            out << "result: matches: this game build is the one " << PluginTitle() << " is for\n";
            return kMatches;
        }
        out << "result: does not match: " << DescribeDifferingPlaces(differing) << " (error code "
            << SiteCodesText(differing) << "); " << PluginTitle() << " would stop the game at start\n";
        // This build's file version with other bytes at its places: which
        // bytes they are tells a changed file from a damaged or another one.
        std::string ratios;
        // One site without a plausible ratio is enough to drop the explanation that a patcher
        // changed the file.
        bool allRatios = true;
        for (const std::int32_t site : differing)
        {
            const auto ratio = AspectRatioIn(found[site]);
            allRatios = allRatios && ratio;
            // Lists each ratio once. A substring search is enough because accepted values lie
            // between 1 and 5.333333 and so print as eight characters: a match can only be a whole
            // entry. Two sites holding 2.370370 give "2.370370".
            if (ratio && ratios.find(*ratio) == std::string::npos)
                ratios += (ratios.empty() ? "" : ", ") + *ratio;
        }
        const std::string placesText = DescribeDifferingPlaces(differing);
        const std::string heldBy = differing.size() == 1 ? "it holds " : "they hold ";
        if (allRatios)
        {
            out << "  " << heldBy << ratios << " instead of 16:9 (" << SixteenByNineText()
                << "), a screen's ratio: this Starfield.exe of game " << RuntimeText()
                << " was changed, by hand or by a patcher that sets the menus' ratio; " << PluginTitle()
                << " writes only where it finds 16:9\n"
                << "what to do: have Steam verify the game's files (" << kVerifyInSteam
                << "), which puts the game's own bytes back; " << PluginTitle()
                << " then sets your screen's ratio itself. Run the patcher again only without " TESSARYN_DLL_FILE "\n";
            // Cutting at the last blank removes the verb, so "places 0 and 3 differ" becomes
            // "places 0 and 3", ready for " hold " and the ratios.
            if (headline)
                *headline = "this Starfield.exe is game " + RuntimeText() + ", but its "
                            + placesText.substr(0, placesText.rfind(' '))
                            + (differing.size() == 1 ? " holds " : " hold ") + ratios
                            + " instead of 16:9: it was changed by hand or by a patcher: have Steam verify the "
                              "game's files";
            return kDiffers;
        }
        // The version is this build's, but the bytes explain nothing, so the advice is a test:
        // verifying the files separates a damaged copy from a different build.
        out << "  " << heldBy << "no screen's ratio: either the file is damaged or was changed, or it is another "
            << "build that carries the version of " << RuntimeText() << "\n"
            << "what to do: have Steam verify the game's files (" << kVerifyInSteam
            << "): if the places hold 16:9 afterwards, the file was damaged or changed; if they still differ, it is "
               "another build: ";
        // Completes the line left open above, which ends in a colon.
        AdviseAnotherBuild(out);
        // Here the verb stays in the text, giving "place 2 differs from 16:9".
        if (headline)
            *headline = "this Starfield.exe says it is game " + RuntimeText() + ", but " + placesText
                        + " from 16:9: it is damaged, changed or another build: have Steam verify the game's files, "
                          "which tells them apart";
        return kDiffers;
    }
}

/*
 * Feeds synthetic game executables to the preflight check and compares its status and its wording.
 * Most tests take the layout from MatchingGame, change one thing, turn it into bytes with BuildPe
 * and run the check, either on a file in a temporary folder or on the image in memory. Status 0
 * means the places hold 16/9 in an acceptable build, 1 that the build or a place differs, and 2
 * that the file cannot be judged. Two helpers are also tested directly: the wording for differing
 * places, and the mapping from an address in the image to an offset in the file.
 */
#include "GameExecutableCheck.h"
#include "check/PeBuilder.h"
#include "doubles/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// RUNTIME-COPY: the site offsets, 16/9 bytes and file version of runtime 1.15.222 in the expected texts, written again
// so that a slip in the plugin's own copy fails here.
namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::BuildPe;
    using Tessaryn::testing::MatchingGame;
    using Tessaryn::testing::PeLayout;
    using ::testing::HasSubstr;
    using ::testing::Not;

    using Tessaryn::testing::TempFolder;

    // Report and error text are kept apart because an unusable file must explain itself on the
    // error stream, while the file version still goes to the report.
    struct Outcome
    {
        int status;
        std::string out;
        std::string err;
    };

    Outcome Check(const std::string& path)
    {
        std::ostringstream out, err;
        const int status = check::CheckGameExecutable(path, out, err);
        return {status, out.str(), err.str()};
    }

    TEST(PreflightCheck, AMatchingExecutableGetsEveryRowAndAYes)
    {
        TempFolder ws;
        const auto result = Check(ws.Write("Starfield.exe", BuildPe(MatchingGame())));
        EXPECT_EQ(result.status, 0);
        EXPECT_THAT(result.out, HasSubstr("file version: 1.15.222.0, the game build this plugin is for\n"));
        // 39 8E E3 3F is the float 0x3FE38E39, 1.777778, lowest byte first. Places 1 and 3 appear
        // in the table of cases below.
        EXPECT_THAT(result.out, HasSubstr("site 0  +0x241D0E6  39 8E E3 3F  16/9 as expected\n"));
        EXPECT_THAT(result.out, HasSubstr("site 2  +0x24D745B  39 8E E3 3F  16/9 as expected\n"));
        EXPECT_THAT(result.out, HasSubstr("site 4  +0x4E5AC6C  39 8E E3 3F  16/9 as expected\n"));
        EXPECT_THAT(result.out, HasSubstr("result: matches"));
        EXPECT_EQ(result.err, "");
    }

    // One executable, changed in one way, and what the check must and must
    // not say of it.
    struct ExecutableCase
    {
        const char* what;
        // Applied to a fresh matching layout, so a row states only what sets its executable apart.
        std::function<void(PeLayout&)> change;
        int status;
        std::vector<std::string> says;
        // Texts the report must not contain. They catch a wrong explanation printed beside the
        // right one, such as a ratio named for a value that is no screen's.
        std::vector<std::string> neverSays;
        std::string errorSays;
    };

    const ExecutableCase kExecutableCases[] = {
        {"another build is named site by site",
         [](PeLayout& layout) {
             // The key is the place's address relative to the image base. CD CC CC 3F is 1.6, an
             // ordinary value that is not 16/9; place 3 gets the right four bytes in reverse
             // order, which must count as different too.
             layout.bytes[0x241D0E6] = {0xCD, 0xCC, 0xCC, 0x3F};
             layout.bytes[0x24D75BF] = {0x3F, 0xE3, 0x8E, 0x39};
             layout.fileVersion = {1, 16, 236, 0};
         },
         1,
         {"file version: 1.16.236.0, not the game build this plugin is for (1.15.222)\n",
          "site 0  +0x241D0E6  CD CC CC 3F  differs from 16/9 (39 8E E3 3F)\n",
          "site 1  +0x24D7138  39 8E E3 3F  16/9 as expected\n", "site 3  +0x24D75BF  3F E3 8E 39  differs",
          "result: another game build: the script extender loads Tessaryn 3.0 only on game 1.15.222, so it will not "
          "load here; places 0 and 3 differ from 16/9 as well (error code 0x00x3)\n"},
         {},
         ""},
        {"this build's file version with a differing place is named by its error code",
         [](PeLayout& layout) {
             // Same bytes as in the row above but with the file version left alone, so the answer
             // must speak of the place and not of another build.
             layout.bytes[0x24D7138] = {0xCD, 0xCC, 0xCC, 0x3F};
         },
         1,
         {"result: does not match: place 1 differs (error code 0x1)"},
         {},
         ""},
        // A screen's ratio at a place: wider than square, up to three 16:9
        // screens side by side (16/3); a value outside is no screen's.
        {"this build patched to three 16:9 screens' ratio, the widest a screen's",
         [](PeLayout& layout) {
             // 0x40AAAAAB is 5.333333, three times 16/9. The upper limit itself still counts as a
             // screen's ratio.
             layout.bytes[0x24D7138] = {0xAB, 0xAA, 0xAA, 0x40};
         },
         1,
         {"it holds 5.333333 instead of 16:9", "was changed, by hand or by a patcher"},
         {"no screen's ratio"},
         ""},
        {"this build with a square's ratio, 1, at a place",
         [](PeLayout& layout) {
             // 0x3F800000 is exactly 1. The lower limit is left out of the range, unlike the upper
             // one.
             layout.bytes[0x24D7138] = {0x00, 0x00, 0x80, 0x3F};
         },
         1,
         {"it holds no screen's ratio",
          "if they still differ, it is another build: what to do: run the game version this "
          "build is for (runtime 1.15.222), or install the Tessaryn build for your game version"},
         {"instead of 16:9", "1.000000"},
         ""},
        {"this build with a ratio wider than three 16:9 screens at a place",
         [](PeLayout& layout) {
             // 0x40C00000 is 6, above 5.333333, so the report must not print it as a ratio.
             layout.bytes[0x24D7138] = {0x00, 0x00, 0xC0, 0x40};
         },
         1,
         {"it holds no screen's ratio"},
         {"instead of 16:9", "6.000000"},
         ""},
        // The host refuses Tessaryn on any other build.
        {"another build whose places happen to hold 16/9 still fails",
         [](PeLayout& layout) {
             // Only the version changes. All the places still hold 16/9, yet the status must be 1,
             // because the version decides whether the plugin gets loaded at all.
             layout.fileVersion = {1, 14, 74, 0};
         },
         1,
         {"site 0  +0x241D0E6  39 8E E3 3F  16/9 as expected\n",
          "result: another game build: the script extender loads Tessaryn 3.0 only on game 1.15.222, so it will not "
          "load here; the places happen to hold 16/9 all the same\n",
          "what to do: run the game version this build is for (runtime 1.15.222)"},
         {"result: matches"},
         ""},
        {"an executable whose resources list icons before its version",
         [](PeLayout& layout) { layout.iconsFirst = true; },
         0,
         {"file version: 1.15.222.0, the game build this plugin is for\n", "result: matches"},
         {},
         ""},
        {"an executable without a version resource is still checked",
         [](PeLayout& layout) { layout.versionResource = false; },
         0,
         {"file version: none in the file; this plugin is for game build 1.15.222\n"},
         {},
         ""},
        {"the file version is shown even when the places cannot be judged",
         [](PeLayout& layout) {
             // Two changes at once: the missing section makes the places unreadable and the status
             // 2, while the odd version shows that it was read from this file and reported before
             // the check gave up.
             layout.fileVersion = {1, 14, 74, 0};
             layout.sections.erase(layout.sections.begin());
         },
         2,
         {"file version: 1.14.74.0, not the game build this plugin is for (1.15.222)\n"},
         {},
         "not the game's executable"},
    };

    TEST(PreflightCheck, EachKindOfExecutableGetsItsOwnAnswer)
    {
        for (const ExecutableCase& row : kExecutableCases)
        {
            SCOPED_TRACE(row.what);
            TempFolder ws;
            // Built again for each row; otherwise the changes of earlier rows would pile up.
            PeLayout layout = MatchingGame();
            row.change(layout);
            const auto result = Check(ws.Write("Starfield.exe", BuildPe(layout)));
            EXPECT_EQ(result.status, row.status);
            for (const std::string& text : row.says)
                EXPECT_THAT(result.out, HasSubstr(text));
            for (const std::string& text : row.neverSays)
                EXPECT_THAT(result.out, Not(HasSubstr(text)));
            EXPECT_THAT(result.err, HasSubstr(row.errorSays));
        }
    }

    TEST(PreflightCheck, DifferingPlacesAreNamedInWords)
    {
        // One place takes the singular and "differs"; from two on, the last is joined with "and"
        // and has no comma before it.
        const std::pair<std::vector<std::int32_t>, const char*> rows[] = {
            {{2}, "place 2 differs"},
            {{0, 3}, "places 0 and 3 differ"},
            {{0, 1, 4}, "places 0, 1 and 4 differ"},
            {{0, 1, 2, 3, 4}, "places 0, 1, 2, 3 and 4 differ"},
        };
        for (const auto& [places, words] : rows)
            EXPECT_EQ(check::DescribeDifferingPlaces(places), words);
    }

    TEST(PreflightCheck, UnusableFilesGetOneClearLineAndStatusTwo)
    {
        TempFolder ws;
        const std::string game = BuildPe(MatchingGame());
        PeLayout noSection = MatchingGame();
        // The second section holds place 1, the place named in the expected message.
        noSection.sections.erase(noSection.sections.begin() + 1);
        PeLayout tail = MatchingGame();
        // The section is 0x2000 long in memory but has only 0xC00 bytes in the file. Place 4 is
        // thus inside the section and still has no bytes to compare.
        tail.sections[2] = {".data", 0x4E5A000, 0x2000, 0x0C00}; // site 4 at +0xC6C, past the raw data
        PeLayout thirtyTwo = MatchingGame();
        thirtyTwo.is64 = false;
        std::string notPe = game;
        // The PE signature starts at 0x80 in the built image. Spoiling its first letter leaves the
        // MZ header whole, so the check gets past that and stops here.
        notPe[0x80] = 'X';

        struct Case
        {
            const char* name;
            std::string path;
            const char* why;
        };
        std::filesystem::create_directory(ws.Path("folder.exe"));
        // Each file fails one step later than a simpler one would. The 200 letters are longer than
        // a 64-byte DOS header, so the complaint is about MZ and not length; the cut at 0x90 keeps
        // the signature at 0x80 but ends inside the header that follows.
        const Case cases[] = {
            {"missing", ws.Path("nothing.exe"), "no such file"},
            {"folder", ws.Path("folder.exe"), "a folder"},
            {"empty", ws.Write("empty.exe", ""), "an empty file"},
            {"few bytes", ws.Write("short.exe", "MZ\x90"), "too short"},
            {"text", ws.Write("text.exe", std::string(200, 'a')), "no MZ header"},
            {"no PE signature", ws.Write("notpe.exe", notPe), "no PE signature"},
            {"cut in the headers", ws.Write("cut1.exe", game.substr(0, 0x90)), "too short"},
            {"cut in the section table", ws.Write("cut2.exe", game.substr(0, 0x1A0)), "too short"},
            {"cut before a site", ws.Write("cut3.exe", game.substr(0, game.size() - 0x1800)),
             "too short: the file ends before the game's data (place"},
            {"32-bit", ws.Write("x86.exe", BuildPe(thirtyTwo)), "32-bit"},
            {"site in no section", ws.Write("nosec.exe", BuildPe(noSection)),
             "not the game's executable: its sections do not hold the game's data (game 1.15.222 has it at "
             "+0x24D7138, place 1)"},
            {"site in an uninitialised tail", ws.Write("tail.exe", BuildPe(tail)),
             "not the game's executable: its sections do not hold the game's data (game 1.15.222 has it at "
             "+0x4E5AC6C, place 4)"},
        };
        for (const Case& c : cases)
        {
            // In tail.exe the first four places can be read and only the last cannot, yet no site
            // row may appear. The rows therefore cannot be printed one by one as places are read.
            const auto result = Check(c.path);
            EXPECT_EQ(result.status, 2) << c.name;
            // Only the file version, and only when the headers could be read.
            EXPECT_EQ(result.out.find("site "), std::string::npos) << c.name;
            EXPECT_THAT(result.err, HasSubstr(c.why)) << c.name;
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.name << ": " << result.err;
        }
    }
}

// The checker's own faults that an earlier round of tests let through.
namespace
{
    // Runs the check on bytes in memory and returns report and error text joined, for tests that
    // do not care which stream a line came from. The reader is given a pointer into the image,
    // which outlives it here.
    std::string CheckedOut(const std::string& image, int& status)
    {
        check::FileReader file;
        file.OpenMemory(reinterpret_cast<const std::uint8_t*>(image.data()), image.size());
        std::ostringstream out, err;
        status = check::CheckGameImage(file, "Starfield.exe", out, err);
        return out.str() + err.str();
    }

    TEST(PreflightCheck, EveryPartOfTheFileVersionCounts)
    {
        // Each false row differs from the true one in a single part, so a comparison that skips
        // any of the four parts fails on one of them.
        const std::pair<std::array<std::uint16_t, 4>, bool> versions[] = {
            {{1, 15, 222, 0}, true},  {{1, 15, 222, 7}, false}, {{1, 15, 216, 0}, false},
            {{1, 14, 222, 0}, false}, {{2, 15, 222, 0}, false},
        };
        for (const auto& [version, ours] : versions)
        {
            PeLayout layout = MatchingGame();
            layout.fileVersion = version;
            int status = 0;
            const std::string out = CheckedOut(BuildPe(layout), status);
            EXPECT_THAT(out, HasSubstr(ours ? ", the game build this plugin is for" : ", not the game build"))
                << version[0] << "." << version[1] << "." << version[2];
        }
    }

    TEST(PreflightCheck, ASiteDifferingOnlyInItsLastByteDiffers)
    {
        PeLayout layout = MatchingGame();
        // Only the last byte changes, 3F to 40, which makes the value 7.111111, four times 16/9. A
        // comparison of the first three bytes would miss it.
        layout.bytes[0x4E5AC6C] = {0x39, 0x8E, 0xE3, 0x40};
        int status = 0;
        const std::string out = CheckedOut(BuildPe(layout), status);
        EXPECT_EQ(status, check::kDiffers);
        EXPECT_THAT(out, HasSubstr("site 4  +0x4E5AC6C  39 8E E3 40  differs"));
    }

    // A site's four bytes must all lie within its section, in the file's
    // data: to the byte at each end.
    TEST(PreflightCheck, ASectionHoldsASiteToItsLastByte)
    {
        check::PeHeaders headers;
        // In memory the section runs from 0x1000 up to 0x1100, but the file holds only its first
        // 0x80 bytes, up to 0x1080, starting at file offset 0x400.
        headers.sections.push_back({".rdata", 0x1000, 0x100, 0x80, 0x400});
        struct Row
        {
            std::uint32_t rva;
            check::RvaPlace place;
        };
        const Row rows[] = {
            {0x1000, check::RvaPlace::InFile},
            {0x107C, check::RvaPlace::InFile},            // the raw data's last four bytes
            {0x107D, check::RvaPlace::UninitialisedTail}, // one byte past them
            {0x10FC, check::RvaPlace::UninitialisedTail}, // the section's last four bytes
            {0x10FD, check::RvaPlace::NoSection},         // one byte past the section
            {0x0FFF, check::RvaPlace::NoSection},
        };
        for (const Row& row : rows)
        {
            std::uint64_t offset = 0;
            // The file size 0x10000 is far beyond the section's data, so the end of the file plays
            // no part in these rows.
            EXPECT_EQ(check::MapRva(headers, 0x10000, row.rva, 4, offset), row.place) << std::hex << row.rva;
        }
        std::uint64_t offset = 0;
        // Now the file ends exactly where the raw data does, 0x400 + 0x80 = 0x480. The place maps
        // to 0x107C - 0x1000 + 0x400 = 0x47C, and its four bytes end at 0x480, so they just fit.
        EXPECT_EQ(check::MapRva(headers, 0x480, 0x107C, 4, offset), check::RvaPlace::InFile);
        EXPECT_EQ(offset, 0x47Cu);
        // With the file one byte shorter, the place's last byte is gone. This gets its own answer,
        // so a truncated file is not mistaken for one with the wrong sections.
        EXPECT_EQ(check::MapRva(headers, 0x47F, 0x107C, 4, offset), check::RvaPlace::PastEndOfFile);
    }
}

#include "settings/PluginIni.h"
#include "os/FileStatus.h"
#include "doubles/StandInControl.h"
#include "doubles/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::GameFolder;

    // The value a read gives, with room for the longest one; a failed read
    // throws, so that a test that did not expect one fails.
    std::string ReadValue(const std::string& base, const std::string& section, const std::string& key,
                          const std::string& directory)
    {
        // Filled with x so that the terminator found below must have been written by the read.
        std::string value(kIniValueBufferSize, 'x');
        const IniValueRead read =
            ReadPluginIniValue(base.c_str(), section.c_str(), key.c_str(), directory.c_str(), value);
        if (read.Failed())
            throw std::runtime_error("the read failed");
        // This holds because the buffer has room for the longest value; in a shorter one the
        // length can exceed what was stored.
        EXPECT_EQ(value.find('\0'), read.length) << "the value ends where its length says";
        value.resize(read.length);
        return value;
    }

    class PluginIniRead : public ::testing::Test
    {
    protected:
        // The empty directory selects the default plugin folder.
        std::string Read() { return ReadValue("Tessaryn", "Settings", "bDisableFOVChange", ""); }

        GameFolder folder;
    };

    TEST_F(PluginIniRead, AnEmptyNameSectionOrKeyReadsNothing)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        EXPECT_EQ(ReadValue("", "Settings", "bDisableFOVChange", ""), "");
        EXPECT_EQ(ReadValue("Tessaryn", "", "bDisableFOVChange", ""), "");
        EXPECT_EQ(ReadValue("Tessaryn", "Settings", "", ""), "");
        // An INI file with the key exists, so the zero counts show that the read stopped at the
        // empty name and did not merely miss the value.
        EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 0u);
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    TEST_F(PluginIniRead, ReadsTheDefaultPathOrTheGivenDirectoryAsIs)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        EXPECT_EQ(Read(), "1");
        // A snapshot of the log, whose indexes match the expected names: 0 is the status query, 2
        // the allocation and 3 the profile read.
        auto calls = standin::Calls();
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back(call.name);
        // The value buffer: one zeroed block of the process's heap, given back after the read.
        ASSERT_THAT(names, ::testing::ElementsAre("QueryFileStatus", "GetProcessHeap", "HeapAlloc",
                                                  "GetPrivateProfileStringA", "HeapFree"));
        EXPECT_EQ(calls[0].text, ".\\Data\\SFSE\\Plugins\\Tessaryn.ini");
        EXPECT_EQ(calls[2].args.at(1), os::kHeapZeroMemory);
        EXPECT_EQ(calls[2].args.at(2), 10000u);
        EXPECT_EQ(calls[3].text, ".\\Data\\SFSE\\Plugins\\Tessaryn.ini");
        // The profile reader is told the same size as the block allocated, so it cannot write past
        // its end.
        EXPECT_EQ(calls[3].args.at(0), 10000u);

        standin::ClearCalls();
        // The directory is joined as plain text: cfg and Tessaryn.ini become cfgTessaryn.ini, a
        // file beside the folder tree and not inside one.
        std::filesystem::copy_file(folder.IniPath(), "cfgTessaryn.ini");
        EXPECT_EQ(ReadValue("Tessaryn", "Settings", "bDisableFOVChange", "cfg"), "1")
            << "no separator is added after the directory";
        EXPECT_EQ(standin::Calls().at(0).text, "cfgTessaryn.ini");
    }

    TEST_F(PluginIniRead, NothingThereReadsEmptyWithoutAskingTheProfileReader)
    {
        EXPECT_EQ(Read(), "");
        EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 1u);
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    // The status query asks only whether something is there, not whether it is a file. The profile
    // reader is therefore called, and finds no value.
    TEST_F(PluginIniRead, AFolderAtThePathCountsAsPresentAndReadsEmpty)
    {
        folder.MakeIniDirectory();
        EXPECT_EQ(Read(), "");
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 1u);
    }

    TEST_F(PluginIniRead, GivesTheValueExactlyAsTheProfileReaderDoes)
    {
        struct Case
        {
            const char* file;
            const char* value;
        };
        // Blanks are trimmed outside quotes but kept inside them, so 1 with blanks around it gives
        // 1, while a quoted blank and 1 keeps its blank. The plugin passes the result on without
        // trimming or parsing of its own.
        const Case cases[] = {
            {"[Settings]\nbDisableFOVChange=1\n", "1"},
            {"[Settings]\r\nbDisableFOVChange=1\r\n", "1"},
            {"[Settings]\nbDisableFOVChange=1", "1"},         // no line end at the end
            {"[settings]\nBDISABLEFOVCHANGE=0\n", "0"},       // names match in any case
            {"[Settings]\nbDisableFOVChange = 1 \n", "1"},    // blanks around are the reader's
            {"[Settings]\nbDisableFOVChange=\" 1\"\n", " 1"}, // one pair of quotes stripped
            {"[Settings]\nbDisableFOVChange='1'\n", "1"},
            {"[Settings]\nbDisableFOVChange=\"1'\n", "\"1'"},       // quotes that do not pair stay
            {"[Settings]\nbDisableFOVChange=1 ; off\n", "1 ; off"}, // no comments after a value
            {"[Settings]\nbDisableFOVChange=True\n", "True"},
            {"[Settings]\nbDisableFOVChange=\n", ""},
            {"[Settings]\nbDisableFOVChange\n", ""},
            {"[Settings]\n;bDisableFOVChange=1\n", ""},
            {"bDisableFOVChange=1\n", ""}, // no section
            {"[Other]\nbDisableFOVChange=1\n", ""},
            {"[Settings]\nother=1\n", ""},
            {"[Settings]\nbDisableFOVChange=0\nbDisableFOVChange=1\n", "0"}, // first key wins
            {"[Settings]\nx=1\n[Settings]\nbDisableFOVChange=1\n", ""},      // first section only
            {"", ""},
        };
        for (const Case& c : cases)
        {
            folder.WriteIni(c.file);
            EXPECT_EQ(Read(), c.value) << "file: " << ::testing::PrintToString(std::string(c.file));
        }
    }

    TEST_F(PluginIniRead, TheShippedIniFileLeavesTheChangeOn)
    {
        // The path is joined to the macro at compile time, so the macro must be a string literal.
        // copy_file throws if the target already exists, which is why no INI is written first.
        std::filesystem::copy_file(TESSARYN_SOURCE_DIR "/release/Tessaryn.ini", folder.IniPath());
        EXPECT_EQ(Read(), "0");
    }

    TEST_F(PluginIniRead, AValueOfTenThousandCharactersComesBackAsNineThousandNineHundredNinetyNine)
    {
        // The buffer of 10000 includes the terminator, leaving 9999 characters for the value; the
        // last x is lost.
        folder.WriteIni("[Settings]\nbDisableFOVChange=" + std::string(10000, 'x') + "\n");
        EXPECT_EQ(Read(), std::string(9999, 'x'));
        // The longest value that still comes back whole.
        folder.WriteIni("[Settings]\nbDisableFOVChange=" + std::string(9999, 'y') + "\n");
        EXPECT_EQ(Read(), std::string(9999, 'y'));
    }

    TEST_F(PluginIniRead, APathTooLongForTheReadersBufferReadsNothing)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        // The path is the directory and "Tessaryn.ini", 12 characters.
        EXPECT_EQ(ReadValue("Tessaryn", "Settings", "bDisableFOVChange", std::string(255 - 12, 'd')), "");
        // The 243 d's and 12 characters of file name make 255, one too many with the terminator.
        // The directory does not exist, so an empty value alone would prove little; the zero
        // counts show that the path was refused before any lookup.
        EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 0u);
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);

        // 254 characters still fit.
        const std::string directory = std::string(254 - 12 - 1, 'd') + "/";
        // 241 d's and the slash make 242, and the file name brings the path to 254. This directory
        // is really created, so the value can be read.
        std::filesystem::create_directory(directory);
        std::filesystem::copy_file(folder.IniPath(), directory + "Tessaryn.ini");
        EXPECT_EQ(ReadValue("Tessaryn", "Settings", "bDisableFOVChange", directory), "1");
    }

    TEST_F(PluginIniRead, AStatusErrorOtherThanNotFoundFailsTheReadWithItsCode)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        standin::SetFileStatusError(std::error_code(EACCES, std::generic_category()));
        // Starts with text in it, so that an empty string afterwards shows the read cleared it.
        char value[4] = "abc";
        const IniValueRead read = ReadPluginIniValue("Tessaryn", "Settings", "bDisableFOVChange", "", value);
        EXPECT_TRUE(read.Failed());
        // The code is passed on unchanged, and noMemory stays false so that a caller can tell the
        // two kinds of failure apart.
        EXPECT_EQ(read.error, EACCES);
        EXPECT_FALSE(read.noMemory);
        EXPECT_STREQ(value, "") << "a failed read leaves no value";
        EXPECT_EQ(standin::Calls().at(0).text, ".\\Data\\SFSE\\Plugins\\Tessaryn.ini");
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    TEST_F(PluginIniRead, AValueBufferThatCannotBeHadFailsTheReadWithoutReading)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        // Makes the allocation fail although the file is present, which leaves the read nowhere to
        // put the value.
        standin::SetHeapExhausted(true);
        char value[4] = "abc";
        const IniValueRead read = ReadPluginIniValue("Tessaryn", "Settings", "bDisableFOVChange", "", value);
        EXPECT_TRUE(read.Failed());
        EXPECT_TRUE(read.noMemory);
        EXPECT_STREQ(value, "");
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
        // No block was obtained, so none may be freed.
        EXPECT_EQ(standin::CountCalls("HeapFree"), 0u);
    }

    TEST_F(PluginIniRead, AValueIsCutToTheCallersBufferButItsLengthIsWhole)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=12345\n");
        // Room for two characters and the terminator: 12345 is stored as 12 while the length is
        // still 5. A caller can tell that a value was cut when the length is not below the buffer
        // size.
        char value[3];
        const IniValueRead read = ReadPluginIniValue("Tessaryn", "Settings", "bDisableFOVChange", "", value);
        EXPECT_FALSE(read.Failed());
        EXPECT_EQ(read.length, 5u);
        EXPECT_STREQ(value, "12");
    }

    TEST(FileStatusClass, OnlyNotFoundKindsOfErrorMeanAbsent)
    {
        EXPECT_TRUE(os::IsNotFoundError(ENOENT));
        EXPECT_TRUE(os::IsNotFoundError(ENOTDIR));
        for (int other : {EACCES, EPERM, EIO, ENAMETOOLONG, ELOOP, EBUSY})
            EXPECT_FALSE(os::IsNotFoundError(other)) << other;

        // Absent means not present with error 0. A real failure, such as EIO below, is also not
        // present but carries its code, so callers must look at both fields.
        for (int code : {ENOENT, ENOTDIR})
        {
            standin::SetFileStatusError(std::error_code(code, std::generic_category()));
            const IniFileStatus status = PluginIniFileExists("x.ini");
            EXPECT_FALSE(status.present) << code;
            EXPECT_EQ(status.error, 0) << code;
        }
        standin::SetFileStatusError(std::error_code(EIO, std::generic_category()));
        const IniFileStatus failed = PluginIniFileExists("x.ini");
        EXPECT_FALSE(failed.present);
        EXPECT_EQ(failed.error, EIO);
    }

    TEST(FileStatusClass, FollowsLinksAndCountsFoldersAsPresent)
    {
        GameFolder folder;
        std::filesystem::create_directory("folder");
        // The link exists but its target does not. Because links are followed, it counts as
        // absent.
        std::filesystem::create_symlink("missing", "dangling");
        std::filesystem::create_symlink("folder", "link");
        EXPECT_TRUE(PluginIniFileExists(".\\folder").present);
        EXPECT_TRUE(PluginIniFileExists(".\\link").present);
        EXPECT_FALSE(PluginIniFileExists(".\\dangling").present);
        // A missing parent folder also means absent, and the backslashes are accepted as
        // separators.
        EXPECT_FALSE(PluginIniFileExists(".\\missing\\deeper\\x.ini").present);
    }
}

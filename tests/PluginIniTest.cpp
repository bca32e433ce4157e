#include "settings/PluginIni.h"
#include "os/FileStatus.h"
#include "doubles/StandInControl.h"
#include "doubles/GameFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace
{
    using namespace Tessaryn;
    using Tessaryn::testing::GameFolder;

    class PluginIniRead : public ::testing::Test
    {
    protected:
        std::string Read() { return ReadPluginIniValue("Tessaryn", "Settings", "bDisableFOVChange", ""); }

        GameFolder folder;
    };

    TEST_F(PluginIniRead, AnEmptyNameSectionOrKeyReadsNothing)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        EXPECT_EQ(ReadPluginIniValue("", "Settings", "bDisableFOVChange", ""), "");
        EXPECT_EQ(ReadPluginIniValue("Tessaryn", "", "bDisableFOVChange", ""), "");
        EXPECT_EQ(ReadPluginIniValue("Tessaryn", "Settings", "", ""), "");
        EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 0u);
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    TEST_F(PluginIniRead, ReadsTheDefaultPathOrTheGivenDirectoryAsIs)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        EXPECT_EQ(Read(), "1");
        auto calls = standin::Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].text, ".\\Data\\SFSE\\Plugins\\Tessaryn.ini");
        EXPECT_EQ(calls[1].name, "GetPrivateProfileStringA");
        EXPECT_EQ(calls[1].text, ".\\Data\\SFSE\\Plugins\\Tessaryn.ini");
        EXPECT_EQ(calls[1].args.at(0), 10000u);

        standin::ClearCalls();
        std::filesystem::copy_file(folder.IniPath(), "cfgTessaryn.ini");
        EXPECT_EQ(ReadPluginIniValue("Tessaryn", "Settings", "bDisableFOVChange", "cfg"), "1")
            << "no separator is added after the directory";
        EXPECT_EQ(standin::Calls().at(0).text, "cfgTessaryn.ini");
    }

    TEST_F(PluginIniRead, NothingThereReadsEmptyWithoutAskingTheProfileReader)
    {
        EXPECT_EQ(Read(), "");
        EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 1u);
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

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
        std::filesystem::copy_file(TESSARYN_SOURCE_DIR "/release/Tessaryn.ini", folder.IniPath());
        EXPECT_EQ(Read(), "0");
    }

    TEST_F(PluginIniRead, AValueOfTenThousandCharactersComesBackAsNineThousandNineHundredNinetyNine)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=" + std::string(10000, 'x') + "\n");
        EXPECT_EQ(Read(), std::string(9999, 'x'));
        folder.WriteIni("[Settings]\nbDisableFOVChange=" + std::string(9999, 'y') + "\n");
        EXPECT_EQ(Read(), std::string(9999, 'y'));
    }

    TEST_F(PluginIniRead, APathTooLongForTheReadersBufferReadsNothing)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        // The path is the directory and "Tessaryn.ini", 12 characters.
        EXPECT_EQ(ReadPluginIniValue("Tessaryn", "Settings", "bDisableFOVChange", std::string(255 - 12, 'd')), "");
        EXPECT_EQ(standin::CountCalls("QueryFileStatus"), 0u);
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);

        // 254 characters still fit.
        const std::string directory = std::string(254 - 12 - 1, 'd') + "/";
        std::filesystem::create_directory(directory);
        std::filesystem::copy_file(folder.IniPath(), directory + "Tessaryn.ini");
        EXPECT_EQ(ReadPluginIniValue("Tessaryn", "Settings", "bDisableFOVChange", directory), "1");
    }

    TEST_F(PluginIniRead, AStatusErrorOtherThanNotFoundIsRaisedWithTheOperationPathAndCode)
    {
        folder.WriteIni("[Settings]\nbDisableFOVChange=1\n");
        const std::error_code denied(EACCES, std::generic_category());
        standin::SetFileStatusError(denied);
        try
        {
            (void)Read();
            FAIL() << "no error raised";
        }
        catch (const PluginIniStatusError& error)
        {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("exists"));
            EXPECT_STREQ(error.operation(), "exists");
            EXPECT_EQ(error.path(), ".\\Data\\SFSE\\Plugins\\Tessaryn.ini");
            EXPECT_EQ(error.code(), denied);
        }
        EXPECT_EQ(standin::CountCalls("GetPrivateProfileStringA"), 0u);
    }

    TEST(FileStatusClass, OnlyNotFoundKindsOfErrorMeanAbsent)
    {
        EXPECT_TRUE(os::IsNotFoundError(std::error_code(ENOENT, std::generic_category())));
        EXPECT_TRUE(os::IsNotFoundError(std::error_code(ENOTDIR, std::generic_category())));
        EXPECT_TRUE(os::IsNotFoundError(std::error_code(ENOENT, std::system_category())));
        for (int other : {EACCES, EPERM, EIO, ENAMETOOLONG, ELOOP, EBUSY})
            EXPECT_FALSE(os::IsNotFoundError(std::error_code(other, std::generic_category()))) << other;

        for (int code : {ENOENT, ENOTDIR})
        {
            standin::SetFileStatusError(std::error_code(code, std::generic_category()));
            EXPECT_FALSE(PluginIniFileExists("x.ini")) << code;
        }
        standin::SetFileStatusError(std::error_code(EIO, std::generic_category()));
        EXPECT_THROW(PluginIniFileExists("x.ini"), PluginIniStatusError);
    }

    TEST(FileStatusClass, FollowsLinksAndCountsFoldersAsPresent)
    {
        GameFolder folder;
        std::filesystem::create_directory("folder");
        std::filesystem::create_symlink("missing", "dangling");
        std::filesystem::create_symlink("folder", "link");
        EXPECT_TRUE(PluginIniFileExists(".\\folder"));
        EXPECT_TRUE(PluginIniFileExists(".\\link"));
        EXPECT_FALSE(PluginIniFileExists(".\\dangling"));
        EXPECT_FALSE(PluginIniFileExists(".\\missing\\deeper\\x.ini"));
    }
}

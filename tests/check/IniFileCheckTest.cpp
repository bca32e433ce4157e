/*
 * Feeds small INI texts, written inline, to the INI checks and compares what comes back with the
 * exact wording a player would read. IniFileProblems is asked about names: keys and sections the
 * plugin would not read. IniValueSurprises is asked about values, and only about lines the plugin
 * does read, so a text can be wrong for one and give nothing from the other. DescribeIniStatus is
 * tested apart, from a status made by hand. No file is touched and the tests share no state, so
 * they can run in any order.
 */
#include "IniFileCheck.h"
#include "IniPresence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
    using Tessaryn::check::IniFileProblems;
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;

    // Shared by the rows that differ only in blanks, tabs and line ends. The message quotes the
    // key and the section after trimming, so a tab or a CR left on either name would already break
    // the comparison.
    constexpr const char* kUnderGeneral =
        "bDisableFOVChange is under [General], but the plugin reads only [Settings]: move it there";

    // One INI text with the complete answer expected for it. Both table tests use it, each with
    // its own function under test.
    struct IniCase
    {
        // Printed when the row fails, which is the only way to tell the rows apart in the test's
        // output.
        const char* what;
        const char* text;
        // Compared as a whole vector: the messages must match in number, wording and order, and
        // the order is that of the lines in the text. An empty list demands that nothing at all is
        // said.
        std::vector<std::string> problems;
    };

    // Names are compared without regard to letter case, and an unknown key gets a suggestion when
    // it is at most three edits from a known one. bDisableFOVCha lacks three letters of
    // bDisableFOVChange and is still called a typo; bDisableFOVCh lacks four and gets the sentence
    // that lists both keys instead. The same limit holds for letters added: XYZ at the end is a
    // typo, WXYZ is not.
    TEST(IniFileCheck, WhatThePluginNeverReadsIsNamed)
    {
        // In the rows with a byte-order mark, the character after \xBF ends the hex escape. A
        // digit or a letter from a to f placed there would be read as part of the escape and
        // change the bytes.
        const IniCase cases[] = {
            {"the shipped layout", "[Settings]\r\nbDisableFOVChange=0\r\nbAnyWideScreen=0\r\n", {}},
            {"a byte-order mark, blanks, comments and any case",
             "\xEF\xBB\xBF; Tessaryn\n  [ settings ]  \n  BDISABLEFOVCHANGE = 1 \n;bAnyWideScreen=1\n",
             {}},
            {"a byte-order mark right before the section", "\xEF\xBB\xBF[Settings]\r\nbDisableFOVChange=1\r\n", {}},
            {"another section's own keys", "[Settings]\nbAnyWideScreen=1\n[Display]\nfGamma=1.0\n", {}},
            {"a key under another section",
             "[General]\nbDisableFOVChange=1\n",
             {"bDisableFOVChange is under [General], but the plugin reads only [Settings]: move it there"}},
            {"a key above any section",
             "bAnyWideScreen=1\n[Settings]\n",
             {"bAnyWideScreen is above any section, where the plugin does not read it: put a line [Settings] above "
              "it"}},
            {"a key in a second [Settings]",
             "[Settings]\nbDisableFOVChange=0\n[Other]\n[Settings]\nbAnyWideScreen=1\n",
             {"bAnyWideScreen is in a second [Settings] section, which Windows never reads: put it in the first one"}},
            {"a typo",
             "[Settings]\nbDisableFOVChanges=1\n",
             {"bDisableFOVChanges under [Settings] is no key the plugin knows: did you mean bDisableFOVChange?"}},
            {"a typo of the other key",
             "[Settings]\nbAnyWidescreen1=1\nAnyWideScreen=1\n",
             {"bAnyWidescreen1 under [Settings] is no key the plugin knows: did you mean bAnyWideScreen?",
              "AnyWideScreen under [Settings] is no key the plugin knows: did you mean bAnyWideScreen?"}},
            {"a key nothing like either",
             "[Settings]\nfFOV=90\n",
             {"fFOV under [Settings] is no key the plugin knows; it reads only bDisableFOVChange and bAnyWideScreen"}},
            // A name of three letters or fewer is within three edits of nothing but a name as short.
            {"a short key nothing like either",
             "[Settings]\nFOV=90\n",
             {"FOV under [Settings] is no key the plugin knows; it reads only bDisableFOVChange and bAnyWideScreen"}},
            {"a typo of one letter changed",
             "[Settings]\nbDisableFOVChamge=1\n",
             {"bDisableFOVChamge under [Settings] is no key the plugin knows: did you mean bDisableFOVChange?"}},
            {"a typo of two letters changed",
             "[Settings]\nbDisableFOVChamgo=1\n",
             {"bDisableFOVChamgo under [Settings] is no key the plugin knows: did you mean bDisableFOVChange?"}},
            {"a typo of its first letter changed",
             "[Settings]\niAnyWideScreen=1\n",
             {"iAnyWideScreen under [Settings] is no key the plugin knows: did you mean bAnyWideScreen?"}},
            // Three edits away is still a typo; four is another key.
            {"a typo three edits away",
             "[Settings]\nbDisableFOVChangeXYZ=1\n",
             {"bDisableFOVChangeXYZ under [Settings] is no key the plugin knows: did you mean bDisableFOVChange?"}},
            {"a typo three letters short",
             "[Settings]\nbDisableFOVCha=1\n",
             {"bDisableFOVCha under [Settings] is no key the plugin knows: did you mean bDisableFOVChange?"}},
            {"four letters short",
             "[Settings]\nbDisableFOVCh=1\n",
             {"bDisableFOVCh under [Settings] is no key the plugin knows; it reads only bDisableFOVChange and "
              "bAnyWideScreen"}},
            {"four edits away",
             "[Settings]\nbDisableFOVChangeWXYZ=1\n",
             {"bDisableFOVChangeWXYZ under [Settings] is no key the plugin knows; it reads only bDisableFOVChange and "
              "bAnyWideScreen"}},
            {"blank lines with Windows line ends", "[Settings]\r\n\r\nbDisableFOVChange=1\r\n\r\n  \r\n", {}},
            // What the profile reader trims, at each end of a name: blanks,
            // tabs, and a line end's CR.
            {"a key after a tab", "[General]\n\tbDisableFOVChange=1\n", {kUnderGeneral}},
            {"a key after blanks", "[General]\n   bDisableFOVChange=1\n", {kUnderGeneral}},
            {"a tab before the equals sign", "[General]\nbDisableFOVChange\t=1\n", {kUnderGeneral}},
            {"a blank before the equals sign", "[General]\nbDisableFOVChange =1\n", {kUnderGeneral}},
            {"a key alone on its line, with a CR", "[General]\r\nbDisableFOVChange\r\n", {kUnderGeneral}},
            {"a section name between tabs", "[\tGeneral\t]\nbDisableFOVChange=1\n", {kUnderGeneral}},
            {"a section name between blanks", "[ General ]\nbDisableFOVChange=1\n", {kUnderGeneral}},
            {"a section after a tab", "\t[General]\nbDisableFOVChange=1\n", {kUnderGeneral}},
            {"a section line with a tab after it", "[General]\t\nbDisableFOVChange=1\n", {kUnderGeneral}},
            // As Windows' profile reader: a line that opens a bracket and never
            // closes it starts no section, and the keys below stay in the one above.
            {"a section line without its closing bracket",
             "[General]\nbAnyWideScreen=1\n[Settings\nbDisableFOVChange=1\n",
             {"bAnyWideScreen is under [General], but the plugin reads only [Settings]: move it there",
              "\"[Settings\" has no closing \"]\", so Windows starts no section there, and the keys below it stay in "
              "the section above: write [Settings]",
              kUnderGeneral}},
            {"the first section line without its closing bracket",
             "[Settings\nbDisableFOVChange=1\n",
             {"\"[Settings\" has no closing \"]\", so Windows starts no section there, and the keys below it stay in "
              "the section above: write [Settings]",
              "bDisableFOVChange is above any section, where the plugin does not read it: put a line [Settings] above "
              "it"}},
        };
        // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every row that fails.
        for (const IniCase& c : cases)
            EXPECT_EQ(IniFileProblems(c.text), c.problems) << c.what;
    }

    // The value is judged after blanks, tabs and a CR are trimmed and one matching pair of quotes
    // is taken off. What is left must be 0, 1 or nothing. Quotes that do not match stay part of
    // the value, which is why the message for "1' shows them inside its own quotes. Lines that the
    // plugin does not read give no message here, whatever they hold.
    TEST(IniFileCheck, AValueThatIsNotExactlyZeroOrOneIsNamed)
    {
        // The whole rest of the line counts as the value, so a comment after the 1 becomes part of
        // it: the message quotes 1 ; off, from its first character that is not blank to its last.
        constexpr const char* kFovOn = "bDisableFOVChange holds \"1 ; off\", which is not exactly 1, so the "
                                       "field-of-view change stays on: write bDisableFOVChange=1 (or =0) alone on its "
                                       "line, with any comment on a line of its own";
        // Rows with an empty list are as important as the others: they pin the forms that must
        // stay without a warning, such as yes on a second line of a key whose first line already
        // gave 1.
        const IniCase cases[] = {
            {"a comment after the value", "[Settings]\nbDisableFOVChange=1 ; off\n", {kFovOn}},
            {"the same, in the first of two sections",
             "[Settings]\r\nbDisableFOVChange=1 ; off\r\n[Settings]\r\n",
             {kFovOn}},
            {"tabs and blanks around, and a CR", "[Settings]\r\n\tbDisableFOVChange\t= \t1 \t\r\n", {}},
            {"one pair of quotes, either kind", "[Settings]\nbDisableFOVChange=\"1\"\nbAnyWideScreen='0'\n", {}},
            {"a pair of quotes with nothing in it, either kind",
             "[Settings]\nbDisableFOVChange=\"\"\nbAnyWideScreen=''\n",
             {}},
            {"quotes that do not pair",
             "[Settings]\nbAnyWideScreen=\"1'\n",
             {"bAnyWideScreen holds \"\"1'\", which is not exactly 1, so screens outside the four the plugin knows "
              "stay at 16:9: write bAnyWideScreen=1 (or =0) alone on its line, with any comment on a line of its own"}},
            {"an empty value and a missing one", "[Settings]\nbDisableFOVChange=\nbAnyWideScreen\n", {}},
            // The reader answers a key's first line, in the first [Settings] only.
            {"a second line of the same key", "[Settings]\nbDisableFOVChange=1\nbDisableFOVChange=yes\n", {}},
            {"a second [Settings]", "[Settings]\n[Other]\n[Settings]\nbAnyWideScreen=on\n", {}},
            {"another section", "[General]\nbAnyWideScreen=on\n", {}},
            {"above any section", "bAnyWideScreen=on\n[Settings]\n", {}},
        };
        for (const IniCase& c : cases)
            EXPECT_EQ(Tessaryn::check::IniValueSurprises(c.text), c.problems) << c.what;
    }

    // Only a plain "not there" without an error counts as absent. When the query itself failed,
    // the file is reported as present and the error is told, since absence was not shown.
    TEST(IniFileCheck, AFailedStatusQueryIsNeverNoneThere)
    {
        // A status given by hand and the two answers expected from it, so that errors which are
        // hard to cause on a real disk can be tested.
        struct Row
        {
            // The first value says whether the file was found, the second is the error number of
            // the query, with 0 for no error.
            Tessaryn::IniFileStatus file;
            bool present;
            const char* problem;
        };
        // The four rows cross found or not with error or none. Only {false, 0} gives present as
        // false; {false, 5} differs from it by the error alone and must give true.
        const Row rows[] = {
            {{false, 0}, false, ""},
            {{true, 0}, true, ""},
            {{false, 5}, true, "Windows cannot tell whether it is there (error 5)"},
            {{true, 1920}, true, "Windows cannot tell whether it is there (error 1920)"},
        };
        for (const Row& row : rows)
        {
            const Tessaryn::check::IniPresence presence = Tessaryn::check::DescribeIniStatus(row.file);
            EXPECT_EQ(presence.present, row.present) << row.problem;
            EXPECT_EQ(presence.problem, row.problem);
        }
    }
}

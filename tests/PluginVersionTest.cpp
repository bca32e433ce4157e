#include "identity/FatalError.h"
#include "identity/PluginVersion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// RUNTIME-COPY: the record's runtime word for 1.15.222, written again so that a slip in the plugin's own copy fails
// here.
namespace
{
    using namespace Tessaryn;

    std::uint32_t WordAt(const std::uint8_t* bytes, std::size_t offset)
    {
        return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16
               | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
    }

    std::string FieldText(const std::uint8_t* bytes, std::size_t offset)
    {
        return reinterpret_cast<const char*>(bytes + offset);
    }

    TEST(PluginVersionRecord, HoldsTheHostsBytesAtEachOffset)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&SFSEPlugin_Version);
        EXPECT_EQ(WordAt(bytes, 0x000), 1u);
        EXPECT_EQ(WordAt(bytes, 0x004), 0x03000000u);
        EXPECT_EQ(FieldText(bytes, 0x008), "Tessaryn - SFSE Plugin by Dovrenhal");
        EXPECT_EQ(FieldText(bytes, 0x108), "Dovrenhal");
        EXPECT_EQ(WordAt(bytes, 0x208), 0u);
        EXPECT_EQ(WordAt(bytes, 0x20C), 0u);
        EXPECT_EQ(WordAt(bytes, 0x210), 0x010F0DE0u);
        EXPECT_EQ(sizeof SFSEPlugin_Version, 0x260u);

        // Each text field is NUL-padded to its end; every byte after the one
        // listed runtime is zero.
        for (std::size_t i = 0x008 + std::strlen("Tessaryn - SFSE Plugin by Dovrenhal"); i < 0x108; ++i)
            ASSERT_EQ(bytes[i], 0) << "name field byte " << i;
        for (std::size_t i = 0x108 + std::strlen("Dovrenhal"); i < 0x208; ++i)
            ASSERT_EQ(bytes[i], 0) << "author field byte " << i;
        for (std::size_t i = 0x214; i < 0x260; ++i)
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }

    TEST(PluginVersionString, ShowsMajorAndMinorOnly)
    {
        struct Case
        {
            std::uint32_t word;
            const char* text;
        };
        const Case cases[] = {
            {0x03000000, "3.0"},   {0x0300FFFF, "3.0"}, // the low 16 bits are never shown
            {0xFF000000, "255.0"},                      // unsigned, never negative
            {0x0A0C0000, "10.12"}, {0x00000000, "0.0"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(FormatPluginVersion(c.word), c.text) << std::hex << c.word;
        EXPECT_EQ(GetPluginVersionString(), "3.0");
    }

    TEST(FatalErrorCaption, IsTheNameUpToItsFirstNulThenTheVersion)
    {
        EXPECT_EQ(FormatFatalErrorCaption(), "Tessaryn - SFSE Plugin by Dovrenhal v3.0");

        PluginVersionData record = SFSEPlugin_Version;
        std::memcpy(record.pluginName, "Short\0Hidden", 12);
        EXPECT_EQ(PluginNameOf(record), "Short");

        // A name without its NUL never runs on into the author field.
        std::memset(record.pluginName, 'N', sizeof record.pluginName);
        EXPECT_EQ(PluginNameOf(record), std::string(256, 'N'));
    }
}

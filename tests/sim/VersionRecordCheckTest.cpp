// The simulated host's checks of a version record, as the real host makes
// them, on records made here.

#include "host/VersionRecordCheck.h"
#include "windows/TableCheck.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

// RUNTIME-COPY: records for runtime 1.15.222 and its neighbours, written again so that a slip in the plugin's own copy
// fails here.
namespace
{
    using namespace sim;

    using tests::Check;

    // Writes the value's four bytes at a byte offset, through memcpy so that the offset need not
    // be aligned. The caller keeps the whole word inside the record.
    void PutWord(CopiedRecord& record, std::size_t offset, std::uint32_t value)
    {
        std::memcpy(record.data() + offset, &value, sizeof value);
    }

    // The starting point for the rows: a record that loads as it stands, so that a refusal comes
    // from what the row changed and nothing else.
    CopiedRecord GoodRecord()
    {
        CopiedRecord record{};
        PutWord(record, RecordField::kDataVersion, 1);
        PutWord(record, RecordField::kPluginVersion, 0x03000000);
        // Copies the eight letters without a terminator; the zeroed record supplies it, as it does
        // for the nine letters of the author.
        std::memcpy(record.data() + RecordField::kName, "Tessaryn", 8);
        std::memcpy(record.data() + RecordField::kAuthor, "Dovrenhal", 9);
        // Fills the first slot. The next one is zero and ends the list.
        PutWord(record, RecordField::kCompatibleRuntimes, kHostRuntime);
        return record;
    }

    struct Case
    {
        const char* what;
        std::function<void(CopiedRecord&)> change;
        // Passed to the check as an answer, so a row can have the library present or absent
        // without a file on disk.
        bool addressLibrary; // the address library's file opens
        const char* refusal; // empty: the plugin may load
    };

    // Must not be zero, since a zero slot ends the list and would hide the slots after it.
    constexpr std::uint32_t kOtherRuntime = 0x010E0000;
    // Returns a change for a row to apply later, so both values are captured by copy; a reference
    // would outlive the call's arguments.
    const auto Words = [](std::uint32_t address, std::uint32_t structure) {
        return [=](CopiedRecord& r) {
            PutWord(r, RecordField::kAddressIndependence, address);
            PutWord(r, RecordField::kStructureIndependence, structure);
        };
    };
    // Wraps another change and then empties the runtime list. One zero in the first slot is
    // enough, because the list is read up to its first zero. Such a record can load only through
    // its independence words.
    const auto Unlisted = [](std::function<void(CopiedRecord&)> change) {
        return [=](CopiedRecord& r) {
            change(r);
            PutWord(r, RecordField::kCompatibleRuntimes, 0);
        };
    };
    // Wraps a change in the same way and sets the breaking word last. Breaking(Unlisted(Words(1,
    // 1))) writes the two independence words, empties the list, then sets the word that makes that
    // empty list count again.
    const auto Breaking = [](std::function<void(CopiedRecord&)> change) {
        return [=](CopiedRecord& r) {
            change(r);
            PutWord(r, RecordField::kReservedBreaking, 1);
        };
    };
}

int main()
{
    // Builds a change that renames the plugin and sets its version, then applies a further change,
    // by default none. It keeps the name's pointer and not a copy, so the text must outlive the
    // returned change; the string literals used here do.
    const auto Named = [](
                           const char* name, std::uint32_t version,
                           std::function<void(CopiedRecord&)> change = [](CopiedRecord&) {}) {
        return [=](CopiedRecord& r) {
            // Clears the whole field first. A name shorter than the eight letters already there
            // would otherwise keep their tail.
            std::memset(r.data() + RecordField::kName, 0, 256);
            std::memcpy(r.data() + RecordField::kName, name, std::strlen(name));
            PutWord(r, RecordField::kPluginVersion, version);
            // Comes last so that it can override what was set before it, as Unlisted does with the
            // runtime that GoodRecord lists.
            change(r);
        };
    };
    // Rows with an empty list show which words make a record independent of the runtime: address 1
    // or 4 together with structure 1 or 8. Structure 2 or 4 does not, nor does address 2, though
    // address 2 still asks for the library.
    const Case cases[] = {
        {"the plugin's own record", [](CopiedRecord&) {}, false, ""},
        {"data version 0", [](CopiedRecord& r) { PutWord(r, RecordField::kDataVersion, 0); }, false,
         "disabled, bad version data"},
        {"any other data version", [](CopiedRecord& r) { PutWord(r, RecordField::kDataVersion, 7); }, false, ""},
        {"an empty name", [](CopiedRecord& r) { r[RecordField::kName] = 0; }, false, "disabled, no name specified"},
        {"a name without its zero is cut, not refused",
         [](CopiedRecord& r) { std::memset(r.data() + RecordField::kName, 'N', 256); }, false, ""},
        {"the runtime not listed", [](CopiedRecord& r) { PutWord(r, RecordField::kCompatibleRuntimes, kOtherRuntime); },
         false, "disabled, incompatible with current version of the game"},
        {"the runtime listed after a zero",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kCompatibleRuntimes, 0);
             // The runtime is in the record, but behind the zero that ends the list, so it must
             // not be found.
             PutWord(r, RecordField::kCompatibleRuntimes + 4, kHostRuntime);
         },
         false, "disabled, incompatible with current version of the game"},
        {"the runtime second in the list",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kCompatibleRuntimes, kOtherRuntime);
             PutWord(r, RecordField::kCompatibleRuntimes + 4, kHostRuntime);
         },
         false, ""},
        // Sixteen slots, and the word after them is no slot.
        {"the runtime in the sixteenth slot, the list's last",
         [](CopiedRecord& r) {
             // Fifteen other runtimes and the game's at index 15, byte offset 60: a loop that
             // stopped one slot early would refuse this record.
             for (std::size_t slot = 0; slot < 15; ++slot)
                 PutWord(r, RecordField::kCompatibleRuntimes + 4 * slot, kOtherRuntime);
             PutWord(r, RecordField::kCompatibleRuntimes + 4 * 15, kHostRuntime);
         },
         false, ""},
        {"sixteen other runtimes, the game's in the word after them",
         [](CopiedRecord& r) {
             for (std::size_t slot = 0; slot < 16; ++slot)
                 PutWord(r, RecordField::kCompatibleRuntimes + 4 * slot, kOtherRuntime);
             // Offset 64 belongs to the field after the list. A loop that ran one slot too far
             // would find the runtime here and let the record load.
             PutWord(r, RecordField::kCompatibleRuntimes + 4 * 16, kHostRuntime);
         },
         false, "disabled, incompatible with current version of the game"},

        // The independence words.
        {"address word 1 (signatures), the runtime listed", Words(1, 0), false, ""},
        {"address word 8, an ignored bit, the runtime listed", Words(8, 0), false, ""},
        {"signatures and no structures, an empty list", Unlisted(Words(1, 1)), false, ""},
        {"signatures and the 1.14.70 layout, an empty list", Unlisted(Words(1, 8)), false, ""},
        {"structure bit 1 no longer counts", Unlisted(Words(1, 2)), false,
         "disabled, incompatible with current version of the game"},
        {"structure bit 2 no longer counts", Unlisted(Words(1, 4)), false,
         "disabled, incompatible with current version of the game"},
        {"address library v2 and no structures, the library there", Unlisted(Words(4, 1)), true, ""},
        {"address library v2 and no structures, no library", Unlisted(Words(4, 1)), false,
         "disabled, address library needs to be updated"},
        {"address library v1, the runtime listed, the library there", Words(2, 0), true, ""},
        {"address library v1, the runtime listed, no library", Words(2, 0), false,
         "disabled, address library needs to be updated"},
        {"address bit 1 no longer counts toward independence", Unlisted(Words(2, 1)), true,
         "disabled, incompatible with current version of the game"},
        {"the breaking word forces the runtime list", Breaking(Unlisted(Words(1, 1))), false,
         "disabled, incompatible with current version of the game"},
        {"the breaking word, the runtime listed", Breaking(Words(1, 1)), false, ""},
        {"the address library is required even when the breaking word is set", Breaking(Words(2, 0)), false,
         "disabled, address library needs to be updated"},

        // The host's list of the plugins it knows (each entry: below its
        // version, at it, and at it with words that make it version-independent
        // and no runtime listed, below the table), and what is not on it.
        {"a known plugin of version 0", Named("BakaKillMyGames", 0), false, "broken before plugin version 2.0.0"},
        {"a known name in other letter case is not known", Named("savetweaks", 3), false, ""},
        {"a known name with more after it is not known", Named("SaveTweaks2", 3), false, ""},
        {"a known plugin refused before the address library is asked", Named("SaveTweaks", 3, Words(2, 0)), false,
         "crashes due to bad version data (update past version 3)"},
        {"a known plugin's refusal after an empty data version",
         Named("SaveTweaks", 3, [](CopiedRecord& r) { PutWord(r, RecordField::kDataVersion, 0); }), false,
         "disabled, bad version data"},
        {"the engine fixes, version-independent by their words, an empty list",
         Named("Starfield Engine Fixes - SFSE Plugin by LarannKiar", 1, Unlisted(Words(1, 1))), false,
         "disabled, incompatible with current version of the game"},
        {"the engine fixes with the runtime listed",
         Named("Starfield Engine Fixes - SFSE Plugin by LarannKiar", 0, Words(1, 1)), false, ""},
        {"another name, version-independent by its words, an empty list",
         Named("Starfield Engine Fixes", 1, Unlisted(Words(1, 1))), false, ""},

        {"the host's own version required",
         [](CopiedRecord& r) { PutWord(r, RecordField::kHostVersionRequired, kHostVersion); }, false, ""},
        {"a newer host required",
         [](CopiedRecord& r) { PutWord(r, RecordField::kHostVersionRequired, kHostVersion + 1); }, false,
         "disabled, requires newer script extender"},

        // The order of the checks: the first that fails gives the reason.
        {"data version 0 before an empty name",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kDataVersion, 0);
             // Both faults are present, so the reason returned tells which check ran first.
             r[RecordField::kName] = 0;
         },
         false, "disabled, bad version data"},
        {"the address library before the runtime list",
         [](CopiedRecord& r) {
             // Applies the change at once: the record now needs the address library, which this
             // row says is not there, and the next line adds the second fault.
             Words(2, 0)(r);
             PutWord(r, RecordField::kCompatibleRuntimes, kOtherRuntime);
         },
         false, "disabled, address library needs to be updated"},
        {"the runtime list before the host version",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kCompatibleRuntimes, kOtherRuntime);
             PutWord(r, RecordField::kHostVersionRequired, kHostVersion + 1);
         },
         false, "disabled, incompatible with current version of the game"},
    };
    for (const Case& c : cases)
    {
        // A new record for each row, since the row's change and the check itself may both alter
        // it: the check ends the name and author fields with a zero.
        CopiedRecord record = GoodRecord();
        c.change(record);
        const std::string refusal = CheckVersionRecord(record, c.addressLibrary);
        Check(refusal == c.refusal, std::string(c.what) + ": " + (refusal.empty() ? "loads" : refusal));
    }

    struct Known
    {
        const char* name;
        // The first version that is let through, in the plugin's own numbering: 10001 means 10000
        // is refused, and 0x02000000 means 0x01FFFFFF is.
        std::uint32_t lowest;
        const char* reason;
    };
    const Known known[] = {
        {"BakaAchievementEnabler", 0x02000000, "broken before plugin version 2.0.0"},
        {"BakaKillMyGames", 0x02000000, "broken before plugin version 2.0.0"},
        {"BakaQuitGameFix", 0x02000000, "broken before plugin version 2.0.0"},
        {"BakaQuickFullSaves", 0x02000000, "broken before plugin version 2.0.0"},
        {"StarfieldRadio", 10001, "crashes due to bad version data (update past version 1.0.3)"},
        {"SaveTweaks", 4, "crashes due to bad version data (update past version 3)"},
        {"Starfield-NoAffinityLoss", 10301, "crashes due to bad version data (update past version 1.3.0)"},
    };
    for (const Known& k : known)
    {
        // Judges a good record under the known name at the given version. The library is reported
        // absent, so the change passed in must not set address words that ask for it.
        const auto judged = [&](std::uint32_t version, std::function<void(CopiedRecord&)> change) {
            CopiedRecord record = GoodRecord();
            Named(k.name, version, change)(record);
            return CheckVersionRecord(record, false);
        };
        // One below the limit must give the plugin's own reason, word for word, though the record
        // is otherwise good.
        const std::string below = judged(k.lowest - 1, [](CopiedRecord&) {});
        Check(below == k.reason, std::string(k.name) + " just below its version: " + below);
        const std::string at = judged(k.lowest, [](CopiedRecord&) {});
        Check(at.empty(), std::string(k.name) + " at its version: " + at);
        // No runtime is listed, so this loads only if the independence words count for a known
        // name too. The engine fixes are refused in this same state.
        const std::string independent = judged(k.lowest, Unlisted(Words(1, 1)));
        Check(independent.empty(), std::string(k.name) + " at its version, version-independent: " + independent);
    }

    CopiedRecord uncut = GoodRecord();
    // Fills both fields to their last byte, leaving no terminator. The check is then run for what
    // it does to the record, and its answer is dropped.
    std::memset(uncut.data() + RecordField::kName, 'N', 256);
    std::memset(uncut.data() + RecordField::kAuthor, 'A', 256);
    (void)CheckVersionRecord(uncut, false);
    // Of 256 letters 255 remain, because the last byte has become the zero that ends the text.
    Check(RecordText(uncut, RecordField::kName) == std::string(255, 'N')
              && RecordText(uncut, RecordField::kAuthor) == std::string(255, 'A'),
          "byte 255 of the name and the author is forced to zero");

    // The parts take 8, 8, 12 and 4 bits: 0x010F0DE0 splits into 0x01, 0x0F, 0x0DE and 0, which is
    // 1.15.222.0. With all bits set each part shows its largest value.
    const std::pair<std::uint32_t, const char*> versions[] = {
        {0x03000000, "3.0.0.0"}, {0x010F0DE0, "1.15.222.0"}, {0xFFFFFFFF, "255.255.4095.15"}};
    for (const auto& [packed, text] : versions)
        Check(VersionText(packed) == text, "version " + VersionText(packed) + " as the host prints it");

    // With the top byte zero the version is written as one plain number, up to 0x00FFFFFF. Above
    // that it is split as before: in 0x01020304 the last two parts are 0x030 and 4, so 48 and 4.
    const std::pair<std::uint32_t, const char*> boxVersions[] = {
        {1, "1"}, {0x00FFFFFF, "16777215"}, {0x03000000, "3.0.0.0"}, {0x01020030, "1.2.3.0"}, {0x01020304, "1.2.48.4"}};
    for (const auto& [version, text] : boxVersions)
        Check(BoxVersionText(version) == text, "version " + BoxVersionText(version) + " as the failure box writes it");

    CopiedRecord missing{};
    // Both flags start true and the code starts at 0, so the values checked below must have been
    // written by the call. Windows code 2 means the file was not found.
    PluginExports exports{true, true};
    std::uint32_t code = 0;
    Check(ReadPluginAsResource("no-such-plugin.dll", missing, exports, code) == kCouldNotLoad && !exports.load
              && !exports.preload && code == 2,
          "a file that is not there is not read, with its Windows code");

    return tests::Summary();
}

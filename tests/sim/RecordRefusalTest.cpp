// Why the simulated host refused a record at the scan, in numbers: the
// versions the record names beside the game's and the host's.

#include "host/RecordRefusal.h"
#include "windows/TableCheck.h"

#include <cstring>
#include <functional>
#include <string>

namespace
{
    using namespace sim;

    // Overwrites four bytes at a byte offset, in the machine's own byte order. Nothing checks the
    // range, so the caller must keep offset + 4 within the record.
    void PutWord(CopiedRecord& record, std::size_t offset, std::uint32_t value)
    {
        std::memcpy(record.data() + offset, &value, sizeof value);
    }

    struct Case
    {
        const char* what;
        // Edits a record that is zero throughout, so a row sets just the words its text depends
        // on; a row that needs zeros, such as data version 0, changes nothing.
        std::function<void(CopiedRecord&)> change;
        // Handed to RefusalInNumbers as the host's verdict, not worked out from the record. It
        // picks which fields are put into words.
        const char* reason;
        // Empty where the reason has no figures to add.
        const char* numbers;
    };
}

int main()
{
    const Case cases[] = {
        {"one runtime, not the game's",
         [](CopiedRecord& r) { PutWord(r, RecordField::kCompatibleRuntimes, 0x010E0000); }, kRefusedIncompatibleGame,
         "its record names runtime 1.14.0.0; the game is runtime 1.15.222.0, and the record is not "
         "version-independent (address word 0x00000000, structure word 0x00000000, breaking word 0x00000000)"},
        {"two runtimes, up to the first zero, and the independence words as they are",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kCompatibleRuntimes, 0x010E0000);
             PutWord(r, RecordField::kCompatibleRuntimes + 4, 0x010C0100);
             // This is the fourth slot. The third, at + 8, is still zero and ends the list, so the
             // game's own runtime here must not appear in the text.
             PutWord(r, RecordField::kCompatibleRuntimes + 12, 0x010F0DE0);
             PutWord(r, RecordField::kAddressIndependence, 1);
             PutWord(r, RecordField::kStructureIndependence, 1);
             // A value other than the 1 of the two words before it, so a text that printed the
             // wrong word here would fail.
             PutWord(r, RecordField::kReservedBreaking, 2);
         },
         kRefusedIncompatibleGame,
         "its record names runtimes 1.14.0.0, 1.12.16.0; the game is runtime 1.15.222.0, and the record is not "
         "version-independent (address word 0x00000001, structure word 0x00000001, breaking word 0x00000002)"},
        // Sixteen slots: the word after them, here the required host version, is none.
        {"all sixteen slots, the word after them not named",
         [](CopiedRecord& r) {
             // With no zero left in the list, the slot count alone can stop the reading.
             for (std::size_t slot = 0; slot < 16; ++slot)
                 PutWord(r, RecordField::kCompatibleRuntimes + 4 * slot, 0x010E0000);
             PutWord(r, RecordField::kCompatibleRuntimes + 4 * 16, 0x010F0DE0);
         },
         kRefusedIncompatibleGame,
         "its record names runtimes 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, "
         "1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0, 1.14.0.0; the game is runtime "
         "1.15.222.0, and the record is not version-independent (address word 0x00000000, structure word "
         "0x00000000, breaking word 0x00000000)"},
        {"no runtime at all", [](CopiedRecord&) {}, kRefusedIncompatibleGame,
         "its record names no runtime; the game is runtime 1.15.222.0, and the record is not version-independent "
         "(address word 0x00000000, structure word 0x00000000, breaking word 0x00000000)"},
        {"a newer script extender", [](CopiedRecord& r) { PutWord(r, RecordField::kHostVersionRequired, 0x00030010); },
         kRefusedNewerHost, "its record requires script extender 0.3.1.0; the host is 0.2.18.0"},
        {"the address library", [](CopiedRecord& r) { PutWord(r, RecordField::kAddressIndependence, 2); },
         kRefusedAddressLibrary,
         "its record asks for the address library (address word 0x00000002): for runtime 1.15.222.0 that is "
         "Data\\SFSE\\Plugins\\versionlib-1-15-222-0.bin, which is not there"},
        {"data version 0", [](CopiedRecord&) {}, kRefusedBadVersionData, "its record's data version is 0"},
        {"no name: the reason says it all", [](CopiedRecord&) {}, kRefusedNoName, ""},
        {"a reason of no record field", [](CopiedRecord&) {}, "disabled, some other reason", ""},
    };
    for (const Case& c : cases)
    {
        // The braces zero the whole record, which the rows without changes and the list's end both
        // rely on.
        CopiedRecord record{};
        c.change(record);
        const std::string numbers = RefusalInNumbers(record, c.reason);
        // The label carries the text actually produced, so a FAIL line shows what differs without
        // a debugger.
        tests::Check(numbers == c.numbers, std::string(c.what) + ": " + numbers);
    }
    return tests::Summary();
}

// The simulated host's checks of a version record, as the real host makes
// them, on records made here.

#include "VersionRecordCheck.h"
#include "windows/TableCheck.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace
{
    using namespace sim;

    using tests::Check;

    void PutWord(CopiedRecord& record, std::size_t offset, std::uint32_t value)
    {
        std::memcpy(record.data() + offset, &value, sizeof value);
    }

    CopiedRecord GoodRecord()
    {
        CopiedRecord record{};
        PutWord(record, RecordField::kDataVersion, 1);
        PutWord(record, RecordField::kPluginVersion, 0x03000000);
        std::memcpy(record.data() + RecordField::kName, "Tessaryn", 8);
        std::memcpy(record.data() + RecordField::kAuthor, "Dovrenhal", 9);
        PutWord(record, RecordField::kCompatibleRuntimes, kHostRuntime);
        return record;
    }

    struct Case
    {
        const char* what;
        std::function<void(CopiedRecord&)> change;
        const char* refusal; // empty: the plugin may load
    };
}

int main()
{
    const Case cases[] = {
        {"the plugin's own record", [](CopiedRecord&) {}, ""},
        {"data version 0", [](CopiedRecord& r) { PutWord(r, RecordField::kDataVersion, 0); }, "data version 0"},
        {"any other data version", [](CopiedRecord& r) { PutWord(r, RecordField::kDataVersion, 7); }, ""},
        {"an empty name", [](CopiedRecord& r) { r[RecordField::kName] = 0; }, "no name"},
        {"a name without its zero is cut, not refused",
         [](CopiedRecord& r) { std::memset(r.data() + RecordField::kName, 'N', 256); }, ""},
        {"the runtime not listed", [](CopiedRecord& r) { PutWord(r, RecordField::kCompatibleRuntimes, 0x010E0000); },
         "not in its list"},
        {"the runtime listed after a zero",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kCompatibleRuntimes, 0);
             PutWord(r, RecordField::kCompatibleRuntimes + 4, kHostRuntime);
         },
         "not in its list"},
        {"the runtime second in the list",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kCompatibleRuntimes, 0x010E0000);
             PutWord(r, RecordField::kCompatibleRuntimes + 4, kHostRuntime);
         },
         ""},
        {"address independence asks for the address library",
         [](CopiedRecord& r) { PutWord(r, RecordField::kAddressIndependence, 1); }, "address library"},
        {"the breaking reserved word forces the runtime list",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kAddressIndependence, 1);
             PutWord(r, RecordField::kReservedBreaking, 1);
         },
         ""},
        {"the breaking reserved word, the runtime not listed",
         [](CopiedRecord& r) {
             PutWord(r, RecordField::kReservedBreaking, 1);
             PutWord(r, RecordField::kCompatibleRuntimes, 0x010E0000);
         },
         "not in its list"},
        {"the host's own version required",
         [](CopiedRecord& r) { PutWord(r, RecordField::kHostVersionRequired, kHostVersion); }, ""},
        {"a newer host required",
         [](CopiedRecord& r) { PutWord(r, RecordField::kHostVersionRequired, kHostVersion + 1); }, "newer host"},
    };
    for (const Case& c : cases)
    {
        CopiedRecord record = GoodRecord();
        c.change(record);
        const std::string refusal = CheckVersionRecord(record);
        const bool ok = *c.refusal == 0 ? refusal.empty() : refusal.find(c.refusal) != std::string::npos;
        Check(ok, std::string(c.what) + ": " + (refusal.empty() ? "loads" : "refused, " + refusal));
    }

    CopiedRecord uncut = GoodRecord();
    std::memset(uncut.data() + RecordField::kName, 'N', 256);
    std::memset(uncut.data() + RecordField::kAuthor, 'A', 256);
    (void)CheckVersionRecord(uncut);
    Check(RecordText(uncut, RecordField::kName) == std::string(255, 'N')
              && RecordText(uncut, RecordField::kAuthor) == std::string(255, 'A'),
          "byte 255 of the name and the author is forced to zero");

    CopiedRecord missing{};
    Check(!ReadVersionRecordAsResource("no-such-plugin.dll", missing).empty(), "a file that is not there is not read");

    return tests::Summary();
}

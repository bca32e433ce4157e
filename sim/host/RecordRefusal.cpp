/*
 * Restates a refusal already decided by the record check with the values that led to it.
 * RefusalInNumbers matches the reason's text against the host's refusal constants and reads the
 * words concerned from the same record again. It judges nothing itself, so its wording has to stay
 * in step with the conditions in CheckVersionRecord.
 */
#include "host/RecordRefusal.h"

#include "host/HostText.h"

namespace sim
{
    namespace
    {
        // Always eight hex digits, so a word of 5 reads "0x00000005" and single flag bits are easy
        // to pick out.
        std::string Word(const CopiedRecord& record, std::size_t offset)
        {
            return "0x" + Hex8(RecordWord(record, offset));
        }

        // Lists the slots up to the first zero, the same stop as in CheckVersionRecord, so the
        // text names just the runtimes the check compared.
        std::string RuntimesNamed(const CopiedRecord& record)
        {
            std::string named;
            std::size_t count = 0;
            for (std::size_t i = 0; i < kCompatibleRuntimeSlots; ++i)
            {
                const std::uint32_t runtime = RecordWord(record, RecordField::kCompatibleRuntimes + 4 * i);
                if (runtime == 0)
                    break;
                named += (named.empty() ? "" : ", ") + VersionText(runtime);
                ++count;
            }
            if (count == 0)
                return "its record names no runtime";
            return std::string("its record names runtime") + (count == 1 ? " " : "s ") + named;
        }
    }

    std::string RefusalInNumbers(const CopiedRecord& record, const std::string& reason)
    {
        // All three words are shown because any one of them can keep the record from being
        // version-independent, which is what made the runtime list count.
        if (reason == kRefusedIncompatibleGame)
            return RuntimesNamed(record) + "; the game is runtime " + VersionText(kHostRuntime)
                   + ", and the record is not version-independent (address word "
                   + Word(record, RecordField::kAddressIndependence) + ", structure word "
                   + Word(record, RecordField::kStructureIndependence) + ", breaking word "
                   + Word(record, RecordField::kReservedBreaking) + ")";
        if (reason == kRefusedNewerHost)
            return "its record requires script extender "
                   + VersionText(RecordWord(record, RecordField::kHostVersionRequired)) + "; the host is "
                   + VersionText(kHostVersion);
        if (reason == kRefusedAddressLibrary)
            return "its record asks for the address library (address word "
                   + Word(record, RecordField::kAddressIndependence) + "): for runtime " + VersionText(kHostRuntime)
                   + " that is " + kAddressLibraryPath + ", which is not there";
        if (reason == kRefusedBadVersionData)
            return "its record's data version is 0";
        // Other reasons, such as a missing name or a known plugin's own words, have no numbers to
        // add.
        return {};
    }
}

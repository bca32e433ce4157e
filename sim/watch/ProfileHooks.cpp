// The profile reader: what the plugin hands it, and the rule that a status
// query of the same path comes before every read.

#include "watch/CallWatch.h"

#include <malloc.h>

#include <cstring>

namespace sim::watch
{
    namespace
    {
        // Tells whether an address lies in the calling thread's stack, from the low limit up to
        // but not including the high one. Another thread's stack does not count.
        bool OnThisThreadsStack(const void* p)
        {
            ULONG_PTR low = 0, high = 0;
            GetCurrentThreadStackLimits(&low, &high);
            const auto value = reinterpret_cast<ULONG_PTR>(p);
            return value >= low && value < high;
        }

        // A heap block's size, whether the plugin took it from the process's
        // heap or through the C runtime's allocator.
        std::size_t HeapBlockSize(void* block)
        {
            // HeapSize needs a block of the heap it is given, so HeapValidate is asked first and
            // other blocks go to the C runtime. Either way `block` has to be the start of an
            // allocation.
            const HANDLE heap = GetProcessHeap();
            if (HeapValidate(heap, 0, block))
                return HeapSize(heap, 0, block);
            return _msize(block);
        }

        // Looks at the bytes from `from` up to but not including `to`; an empty range counts as
        // zero.
        bool AllZero(const char* bytes, std::size_t from, std::size_t to)
        {
            for (std::size_t i = from; i < to; ++i)
            {
                if (bytes[i] != 0)
                    return false;
            }
            return true;
        }

        DWORD WINAPI HookedGetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                                    DWORD size, LPCSTR fileName)
        {
            // What the plugin handed over, looked at before the reader writes.
            std::string valueBuffer = "null";
            if (buffer != nullptr)
            {
                const bool onStack = OnThisThreadsStack(buffer);
                const std::size_t block = onStack ? 0 : HeapBlockSize(buffer);
                valueBuffer = onStack ? "on the stack" : "a heap block of " + std::to_string(block) + " bytes";
                // The contents are read only where `size` bytes are known to be there. A heap
                // block of 100 bytes passed with size 255 gets its size reported but no word on
                // zeroing, as the check would run past its end. A size of 0 gets none either.
                if (size != 0 && (onStack || block >= size))
                    valueBuffer += AllZero(buffer, 0, size) ? ", zeroed" : ", NOT zeroed";
            }
            std::string pathBuffer = "null";
            if (fileName != nullptr)
            {
                const std::size_t length = std::strlen(fileName);
                pathBuffer = length < 255 && AllZero(fileName, length, 255) ? "zero-padded to 255 bytes"
                                                                            : "NOT zero-padded to 255 bytes";
            }
            // Call this exactly once per read: besides counting, it clears the queries this thread
            // has made, so a second call would answer false.
            const bool asked = CountProfileRead(fileName);
            // The real read comes after the buffer was examined, as it overwrites the contents,
            // and before the report, which quotes the value the plugin gets.
            const DWORD copied = GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
            ReportCall("dll: GetPrivateProfileStringA(%s, %s, default %s, value buffer %s, size %lu, file %s %s) -> %s",
                       Quoted(section).c_str(), Quoted(key).c_str(), Quoted(defaultValue).c_str(), valueBuffer.c_str(),
                       size, Quoted(fileName).c_str(), pathBuffer.c_str(), buffer ? Quoted(buffer).c_str() : "-");
            // The failure follows the report of the call it is about. A null file name always
            // counts as not asked, and once reporting has stopped no read can fail the run.
            if (!asked && Reporting())
                ExpectationFailed("the plugin read %s with no status query of that path before the read",
                                  Quoted(fileName).c_str());
            return copied;
        }
    }

    std::vector<Hook> ProfileHooks()
    {
        return {{"GetPrivateProfileStringA", reinterpret_cast<void*>(&HookedGetPrivateProfileStringA)}};
    }
}

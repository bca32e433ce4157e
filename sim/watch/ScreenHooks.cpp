// The screen's size, by either metrics call.

#include "watch/CallWatch.h"

namespace sim::watch
{
    namespace
    {
        // Null for any other index, which tells the caller to print the number instead.
        const char* MetricName(int index)
        {
            return index == SM_CXSCREEN ? "SM_CXSCREEN" : index == SM_CYSCREEN ? "SM_CYSCREEN" : nullptr;
        }

        int WINAPI HookedGetSystemMetrics(int index)
        {
            const int value = GetSystemMetrics(index);
            // The name needs %s and the bare index %d, hence two separate reports.
            if (const char* name = MetricName(index))
                ReportCall("dll: GetSystemMetrics(%s) -> %d", name, value);
            else
                ReportCall("dll: GetSystemMetrics(%d) -> %d", index, value);
            return value;
        }

        int WINAPI HookedGetSystemMetricsForDpi(int index, UINT dpi)
        {
            const int value = GetSystemMetricsForDpi(index, dpi);
            const char* name = MetricName(index);
            // The string made by to_string lives until the end of this whole statement, so its
            // c_str() is still valid while ReportCall runs. Moving it to a pointer variable first
            // would leave that pointer dangling.
            ReportCall("dll: GetSystemMetricsForDpi(%s, %u) -> %d", name ? name : std::to_string(index).c_str(), dpi,
                       value);
            return value;
        }
    }

    std::vector<Hook> ScreenHooks()
    {
        return {
            {"GetSystemMetrics", reinterpret_cast<void*>(&HookedGetSystemMetrics)},
            {"GetSystemMetricsForDpi", reinterpret_cast<void*>(&HookedGetSystemMetricsForDpi)},
        };
    }
}

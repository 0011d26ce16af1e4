// The chart database's listing of a chart file (kind as in fuzz_chart_file:
// the first byte picks the name), sorted by the column in the second byte.
// Its order must show every listed chart exactly once.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/folder_paths.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static ScopedRecordingMessages messages;
    messages->Clear();
    static const char* const names[] = {"l.cht", "l.ZNcht", "l.ost"};
    const std::string path =
        fuzz::WriteScratchFile(names[data[0] % 3], fuzz::Bytes(data + 2, size - 2));
    std::remove((fuzz::ScratchFolder() + "l.chm").c_str());
    FolderPaths[fpCharts] = fuzz::ScratchFolder();
    ChartListingOptions options;
    options.ConversionStatus = 2; // never convert: the input stays as it is
    options.SortBy = static_cast<int>(data[1] % 21) - 1;
    options.SortOrder = data[1] & 0x80 ? kSortDescending : 0;
    ResetChartListing();
    const ChartListingResult result = ListChartFile(path, options);
    if (result.Opened && result.ChartCount > 0) {
        if (ListedChartOrder.size() != static_cast<size_t>(ListedChartCount) + 1)
            std::abort();
        std::vector<std::int32_t> order(ListedChartOrder.begin() + 1, ListedChartOrder.end());
        std::sort(order.begin(), order.end());
        for (std::int32_t i = 1; i <= ListedChartCount; ++i)
            if (order[static_cast<size_t>(i - 1)] != i)
                std::abort();
    }
    ResetChartFiles();
    return 0;
}

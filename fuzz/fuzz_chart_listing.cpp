// SPDX-License-Identifier: AGPL-3.0-or-later
// The chart database's listing of a chart file (kind as in fuzz_chart_file:
// the first byte picks the name), sorted by the column in the second byte.
// Its order must show every listed chart exactly once. Then the round trip:
// the listed charts, with their events and comments, are written as a new
// file of a kind the program writes (the first byte again) and listed once
// more; the new listing must show the same charts in the same order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/folder_paths.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "data/chartfiles/record_comments.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

namespace {

// The listing arrays must describe ListedChartCount charts, and the order
// must be a permutation of them.
void CheckOrder()
{
    const auto places = static_cast<size_t>(ListedChartCount) + 1;
    if (ListedChartOrder.size() != places || ListedChartNames.size() != places ||
        ListedChartDates.size() != places || ListedChartRecords.size() != places)
        std::abort();
    std::vector<std::int32_t> order(ListedChartOrder.begin() + 1, ListedChartOrder.end());
    std::sort(order.begin(), order.end());
    for (std::int32_t i = 1; i <= ListedChartCount; ++i)
        if (order[static_cast<size_t>(i - 1)] != i)
            std::abort();
}

// The listed charts as they stand in the file, in slot order.
bool ListedImage(const std::string& path, HeldChartFile& image)
{
    std::int32_t count = 0;
    int file = OpenChartFile(path, count, false, true);
    if (file == 0)
        return false;
    const int kind = CurrentChartFileKind;
    image.Header.Title = ChartFileTitle(kind, file);
    for (std::int32_t slot = 1; slot <= ListedChartCount; ++slot) {
        const std::int32_t record = ListedChartRecords[static_cast<size_t>(slot)];
        HeldChartEntry entry;
        if (!ReadChartFileRecord(kind, file, record, entry.Chart))
            std::abort(); // the listing read it a moment ago
        ReadChartEvents(kind, file, record, entry.Events);
        entry.Comment = RecordComment(kind, file, path, record, entry.Chart.CommentLink);
        image.Entries.push_back(entry);
    }
    CloseChartFile(kind, file);
    image.Header.Count = static_cast<std::int32_t>(image.Entries.size());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static ScopedRecordingMessages messages;
    messages->Clear();
    static const char* const names[] = {"l.cht", "l.ZNcht", "l.ost"};
    const std::string path =
        fuzz::WriteScratchFile(names[data[0] % 3], fuzz::Bytes(data + 2, size - 2));
    const std::string folder = fuzz::ScratchFolder();
    std::remove((folder + "l.chm").c_str());
    FolderPaths[fpCharts] = folder;
    ChartListingOptions options;
    options.ConversionStatus = 2; // never convert: the input stays as it is
    options.SortBy = static_cast<int>(data[1] % 21) - 1;
    options.SortOrder = data[1] & 0x80 ? kSortDescending : 0;
    for (int column :
         {ccType, ccName, ccDate, ccTime, ccZone, ccPlace, ccLatitude, ccLongitude, ccComments})
        options.Columns.Columns.push_back({column, 50});
    ResetChartListing();
    const ChartListingResult result = ListChartFile(path, options);
    if (!result.Opened || result.ChartCount == 0) {
        ResetChartFiles();
        return 0;
    }
    CheckOrder();

    HeldChartFile image;
    if (!ListedImage(path, image))
        std::abort();
    static const int writtenKinds[] = {ChartFileV34, ChartFileV5, ChartFileV67};
    const int kind = writtenKinds[(data[0] / 3) % 3];
    const std::string copy = folder + (kind == ChartFileV67 ? "r.ZNcht" : "r.cht");
    std::remove((folder + "r.chm").c_str());
    std::remove((copy + ".bak").c_str());
    if (!WriteChartFileImage(copy, kind, image))
        std::abort();
    ResetChartFiles();
    const ChartListingResult again = ListChartFile(copy, options);
    if (!again.Opened || again.ChartCount != result.ChartCount)
        std::abort();
    CheckOrder();
    // The held kind keeps every field: the rows read back the same.
    if (kind == ChartFileV67 && again.Rows != result.Rows)
        std::abort();
    ResetChartFiles();
    std::remove(copy.c_str());
    return 0;
}

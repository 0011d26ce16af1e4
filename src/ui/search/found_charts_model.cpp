// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/found_charts_model.h"

#include <cstdlib>

#include "calc/search/chart_search.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/records/chart_record.h"
#include "core/text/text_case.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "platform/message_service.h"
#include "ui/database/chart_export_calculation.h"
#include "ui/database/chart_reading_settings.h"
#include "ui/database/chart_saving.h"

namespace zn {

// Entry 12 becomes "K12". FoundChartNumberOfKey is the inverse, so the two must change together.
std::string FoundChartKey(int number)
{
    return "K" + std::to_string(number);
}

int FoundChartNumberOfKey(const std::string& key)
{
    // A key needs its letter and at least one character after it; this also covers the empty text
    // of a row that has no key.
    if (key.size() < 2)
        return 0;
    // std::atoi gives 0 for text that does not start with a number, so "Kx" names no entry, and a
    // negative number is turned into 0 as well.
    const int n = std::atoi(key.c_str() + 1);
    return n >= 1 ? n : 0;
}

bool SortsByValue(int columnType)
{
    // Compared as text, "10" would come before "9", so these types are ordered by their values.
    // ListView1_ColumnClick refills the list for them and sorts the rows' texts for the others.
    switch (columnType) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 15:
    case 16:
    case 18:
        return true;
    default:
        return false;
    }
}

bool FoundChartsSort::Click(int columnType)
{
    // Clicks on types 2, 2, 2, 5, 2 give ascending, descending, ascending, ascending, ascending:
    // leaving a column forgets its direction. The comparison has to come before last_ is
    // overwritten.
    descending_ = columnType == last_ ? !descending_ : false;
    last_ = columnType;
    return descending_;
}

FoundChartsCopy CopyFoundCharts(const std::vector<const FoundChartEntry*>& charts,
                                const std::string& destination)
{
    FoundChartsCopy copy;
    std::int32_t count = 0;
    int file = OpenChartFile(destination, count);
    // No file is open here, so there is nothing to close. `opened` stays false, and
    // CopyFoundChartsTo then ends without a message of its own.
    if (file == 0)
        return copy;
    copy.opened = true;
    // The kind is taken right after the destination is opened and kept in a local, so the whole
    // copy goes by one value even if reading the source files changes the global.
    const int kind = CurrentChartFileKind;
    if (kind == 0) {
        copy.wrongKind = true;
        CloseChartFile(kind, file);
        return copy;
    }
    // A dot counts as the start of an extension only after the last slash. "/a/charts.dat" gives
    // "/a/charts.chm", while "/a.b/charts" has its dot in the folder and gives "/a.b/charts.chm".
    const std::string commentPath = [&] {
        const auto dot = destination.rfind('.');
        const auto slash = destination.rfind('/');
        const std::string stem =
            dot != std::string::npos && (slash == std::string::npos || dot > slash)
                ? destination.substr(0, dot)
                : destination;
        return stem + ".chm";
    }();
    ChartExportCalculation ostrelPositions;
    int j = 0;
    for (const FoundChartEntry* entry : charts) {
        // The record, comment and events are new for each chart, so nothing read for one chart can
        // end up in the next.
        ChartRecord record;
        std::string comment;
        EventList events;
        std::int16_t status = 0;
        ReadChartRecord(entry->Folder + entry->FileName, entry->RecordNumber, record, comment,
                        events, status);
        // Kinds 2 and 3 take every chart; for the other kinds the chart's own class and type
        // decide.
        const bool fits =
            kind == 2 || kind == 3 || IsRadixChartKind(record.ChartClass, record.ChartType);
        if (status != 0 || !fits) {
            ++copy.skipped;
            continue;
        }
        // j counts only written charts, so skipped ones leave no gap. With 40 charts in the file,
        // the first goes to 41; if the second is skipped, the third goes to 42.
        const std::int32_t n = count + j + 1;
        // The link read from the source file means nothing in the destination, so it is replaced.
        // It becomes the chart's new number for kind 3 and 0 otherwise, and stays so when no
        // comment is written.
        if (record.CommentLink != 0) {
            record.CommentLink = kind == 3 ? n : 0;
            if (!comment.empty() && kind != -1) {
                std::int32_t link = record.CommentLink;
                WriteChartComment(kind, kind == 3 ? destination : commentPath, link, comment);
                // The link as it stands after the comment is written goes into the record, so the
                // comment must be written before the record.
                record.CommentLink = link;
            }
        }
        // After a failed write j is not advanced, so the next chart uses the same number.
        if (!WriteChartFileRecord(kind, file, n, record, &ostrelPositions)) {
            ++copy.skipped;
            continue;
        }
        // Events are stored under the number of the record just written, so a chart that was
        // skipped leaves none.
        StoreChartEvents(kind, file, n, events);
        ++j;
    }
    copy.copied = j;
    CloseChartFile(kind, file);
    return copy;
}

std::string FoundChartsCopyText(const FoundChartsCopy& copy, const std::string& destination)
{
    // With 5 charts and 1 skipped, the longer text reads "4 of the 5 selected charts" and "1 chart
    // was skipped".
    if (copy.skipped == 0)
        return "All selected charts have been copied successfully into chart file: \r\n\r\n" +
               destination;
    return std::to_string(copy.copied) + " of the " + std::to_string(copy.copied + copy.skipped) +
           " selected charts have been copied into chart file: \r\n\r\n" + destination +
           "\r\n\r\n" + std::to_string(copy.skipped) +
           (copy.skipped == 1 ? " chart was" : " charts were") +
           " skipped: not readable, or of a kind this chart file cannot hold.";
}

int PrintScopeCount(bool selectedOnly, int selectedRows, int allRows)
{
    return selectedOnly ? selectedRows : allRows;
}

const FoundChartEntry* FoundChartOfNumber(int entryNumber)
{
    // Entry numbers start at 1 and the vector at 0. The pointer returned leads into FoundCharts
    // and holds only until that list changes.
    if (entryNumber < 1 || entryNumber > static_cast<int>(FoundCharts.size()))
        return nullptr;
    return &FoundCharts[static_cast<size_t>(entryNumber - 1)];
}

void FoundChartsInPrintScope(const std::vector<int>& rowEntries, const std::vector<bool>& selected,
                             bool selectedOnly, std::vector<FoundChartEntry>& charts,
                             std::vector<int>& positions)
{
    for (size_t i = 0; i < rowEntries.size(); ++i) {
        // A row beyond the end of the flags counts as not selected.
        if (selectedOnly && !(i < selected.size() && selected[i]))
            continue;
        const FoundChartEntry* found = FoundChartOfNumber(rowEntries[i]);
        if (!found)
            continue;
        charts.push_back(*found);
        // The position is that of the row in the whole list, not among the printed charts: with
        // rows 2 and 4 selected, the positions are 2 and 4.
        positions.push_back(static_cast<int>(i) + 1);
    }
}

std::vector<FoundChartEntry> FoundChartsOf(const std::vector<int>& entryNumbers)
{
    std::vector<FoundChartEntry> charts;
    for (int n : entryNumbers)
        if (const FoundChartEntry* found = FoundChartOfNumber(n))
            charts.push_back(*found);
    return charts;
}

void CopyFoundChartsTo(const std::vector<int>& entryNumbers, const std::string& target,
                       const std::function<void(bool)>& busy)
{
    // The paths are compared without regard to ASCII case. The mark is set before the copy starts,
    // so it is set whatever the copy comes to.
    if (LowerCaseAscii(target) == LowerCaseAscii(CurrentChartFilePath()))
        ChartListingStale = true;
    std::vector<const FoundChartEntry*> charts;
    // These pointers lead into FoundCharts, which must not change until the copy is over.
    for (int n : entryNumbers)
        if (const FoundChartEntry* found = FoundChartOfNumber(n))
            charts.push_back(found);
    busy(true);
    const FoundChartsCopy copy = CopyFoundCharts(charts, target);
    busy(false);
    if (!copy.opened)
        return;
    if (copy.wrongKind) {
        ShowMessage("Destination file is not of correct type for saving charts.", msg::Critical,
                    "Cannot Copy");
        return;
    }
    ShowMessage(FoundChartsCopyText(copy, target),
                copy.skipped == 0 ? msg::Information : msg::Exclamation, "Copy Completed");
}

} // namespace zn

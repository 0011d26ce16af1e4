// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_listing.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "core/basic/error_text.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/tables/chart_type_names.h"
#include "core/text/name_text.h"
#include "core/text/path_text.h"
#include "core/text/sorting.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/values/value_text_settings.h"
#include "data/chartfiles/chart_date_keys.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_file_conversion.h"
#include "data/chartfiles/chart_names.h"
#include "data/chartfiles/record_comments.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"

namespace zn {

// ReadListing fills the names, dates and records together, one slot per chart, and SortListing
// afterwards rearranges only ListedChartOrder. Slots therefore never move during a sort, and the
// chart vector local to ListChartFile can use the same slot numbers.
std::int32_t ListedChartCount = 0;
std::vector<std::string> ListedChartNames;
std::vector<std::int32_t> ListedChartDates;
std::vector<std::int32_t> ListedChartRecords;
std::vector<std::int32_t> ListedChartOrder;
bool ChartListingStale = false;

namespace {

constexpr int kErrListPastEnd = 62;

// The chart of each slot as read, with its comment when the listing needs it.
struct ListedChart {
    ChartRecord record;
    std::string comment;
};

// The leading zeros make a text sort follow the numbers: "00009" comes before "00010", whereas "9"
// would come after "10". The width is a minimum, so a longer number is written in full.
std::string Digits(int value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// These are the kinds ConvertOldChartFile accepts; a file of any other kind is listed without an
// offer to convert it.
bool IsOldKind(int kind)
{
    return kind == ChartFileV12 || kind == ChartFileV34 || kind == ChartFileV5;
}

// Whether to convert an older file, by ConversionStatus.
bool AgreesToConvert(const std::string& path, std::int32_t conversionStatus)
{
    if (conversionStatus == 0)
        return true;
    if (conversionStatus != 1)
        return false;
    return ShowMessage("The selected file is not a v6/v7/v8 chart file:\r\n" + path +
                           "\r\n\r\nDo you wish to convert it to v6/v7/v8 format?",
                       msg::YesNo + msg::Exclamation, "Old Chart File Format") == msg::Yes;
}

// Comments take an extra lookup per chart, so they are read only when a column shows them or the
// sort uses them.
bool NeedsComments(const ChartListingOptions& options)
{
    if (options.SortBy == ccComments)
        return true;
    return std::any_of(options.Columns.Columns.begin(), options.Columns.Columns.end(),
                       [](const ListColumn& c) { return c.Type == ccComments; });
}

std::string FirstHeaderOf(int sortBy)
{
    switch (sortBy) {
    case kSortFileOrder:
        return "Name (File order)";
    case ccName:
        return "Name (Alphabetical order)";
    case ccDate:
        return "Name (Date order)";
    default:
        return "Name";
    }
}

// Gathered once per listing, so every sort key and cell counts from the same day even if midnight
// passes meanwhile.
struct ListingContext {
    std::string fileNameWithExtension;
    std::string folder;
    DateTimeRecord today;
};

// The text key of a slot for the sort types that sort by text.
std::string TextSortKey(int sortBy, std::int32_t slot, const ListedChart& chart,
                        const ListingContext& context)
{
    // The keys are compared as text, so numbers must be given in a form whose text order is also
    // their numeric order. The file name and folder are the same for every slot and tell no two
    // charts apart.
    const ChartDetails& d = chart.record.Details;
    switch (sortBy) {
    case ccFile:
        return context.fileNameWithExtension;
    case ccFolder:
        return context.folder;
    case ccRecordNumber:
        return Digits(ListedChartRecords[static_cast<size_t>(slot)], 5);
    case ccDaysToBirthday:
        return Digits(DaysToNextAnniversary(d.DateTime, context.today), 3);
    case ccComments:
        return chart.comment;
    case ccDayOfWeek:
        // A number instead of the day's name keeps the days in week order; by name, Friday would
        // come before Monday.
        return std::to_string(WeekdayOf(d.DateTime) + 1);
    default:
        return ChartFieldText(sortBy, chart.record, "");
    }
}

// Orders positions 1..count of ListedChartOrder by the sort type.
void SortListing(const ChartListingOptions& options, const std::vector<ListedChart>& charts,
                 const ListingContext& context)
{
    // Expects ListedChartOrder to hold each slot at its own position, as ReadListing leaves it.
    // File order is then already in place, and a sort type that is not known leaves the list in
    // file order.
    const std::int32_t count = ListedChartCount;
    const VbBool descending = options.SortOrder == kSortDescending ? VbTrue : VbFalse;
    std::span<std::int32_t> order(ListedChartOrder);
    const size_t size = static_cast<size_t>(count) + 1;
    switch (options.SortBy) {
    case kSortFileOrder:
        // Descending file order is the plain reversal: with three charts, positions 1, 2, 3 show
        // slots 3, 2, 1.
        if (descending == VbTrue)
            for (std::int32_t j = 1; j <= count; ++j)
                ListedChartOrder[static_cast<size_t>(j)] = count - j + 1;
        return;
    case ccName:
        // The key is the whole list text, so the type text after the TAB takes part in the
        // comparison too.
        SortLongIndexByStrings(ListedChartNames, order, count, descending, 1);
        return;
    case ccDate:
        SortLongIndexByLongs(ListedChartDates, order, count, descending, 1);
        return;
    case ccTime:
    case ccZone:
    case ccLatitude:
    case ccLongitude: {
        std::vector<double> keys(size, 0.0);
        for (std::int32_t s = 1; s <= count; ++s) {
            const ChartDetails& d = charts[static_cast<size_t>(s)].record.Details;
            double key = 0;
            // Time of day becomes decimal hours, so 14:30:00 gives 14.5. Dividing by 60.0 and
            // 3600.0 keeps the fractions.
            if (options.SortBy == ccTime)
                key = d.DateTime.hour + d.DateTime.minute / 60.0 + d.DateTime.second / 3600.0;
            else if (options.SortBy == ccZone)
                key = d.Zone.hours;
            else if (options.SortBy == ccLatitude)
                key = d.Latitude;
            else
                key = d.Longitude;
            keys[static_cast<size_t>(s)] = key;
        }
        SortLongIndexByDoubles(keys, order, count, descending, 1);
        return;
    }
    default: {
        if (options.SortBy < 0 || options.SortBy > kLastChartColumnType)
            return;
        // One element more than the charts, because slot 0 holds none and its key stays empty.
        std::vector<std::string> keys(size);
        for (std::int32_t s = 1; s <= count; ++s)
            keys[static_cast<size_t>(s)] =
                TextSortKey(options.SortBy, s, charts[static_cast<size_t>(s)], context);
        SortLongIndexByStrings(keys, order, count, descending, 1);
        return;
    }
    }
}

// The cells of one slot's row.
std::vector<std::string> RowCells(const ListColumnLayout& layout, std::int32_t slot,
                                  const ListedChart& chart, const ListingContext& context)
{
    // Takes the listed text apart again instead of building the name anew, so that the cell shows
    // the name in the order ReadListing chose.
    const std::string& listed = ListedChartNames[static_cast<size_t>(slot)];
    const size_t tab = listed.find('\t');
    // The name stands before the blank that precedes the TAB.
    const std::string namePart =
        listed.substr(0, tab == std::string::npos || tab == 0 ? tab : tab - 1);
    const std::string typePart = tab == std::string::npos ? std::string() : listed.substr(tab + 1);
    std::vector<std::string> cells;
    cells.reserve(layout.Columns.size());
    for (const ListColumn& column : layout.Columns) {
        switch (column.Type) {
        case ccType:
            cells.push_back(typePart);
            break;
        case ccName:
            cells.push_back(namePart);
            break;
        case ccDate:
            cells.push_back(
                DateRecordText(DateRecordFromNumber(ListedChartDates[static_cast<size_t>(slot)])));
            break;
        case ccFile:
            cells.push_back(context.fileNameWithExtension);
            break;
        case ccFolder:
            cells.push_back(context.folder);
            break;
        case ccRecordNumber:
            // Written without the leading zeros of the sort key: record 7 shows as "7" but sorts
            // as "00007". The days to the birthday differ in the same way.
            cells.push_back(std::to_string(ListedChartRecords[static_cast<size_t>(slot)]));
            break;
        case ccDaysToBirthday:
            cells.push_back(std::to_string(
                DaysToNextAnniversary(chart.record.Details.DateTime, context.today)));
            break;
        case ccComments:
            cells.push_back(chart.comment);
            break;
        default:
            // The day of the week also comes through here, so its cell holds the field's text
            // while its sort key is a number.
            cells.push_back(ChartFieldText(column.Type, chart.record, ""));
            break;
        }
    }
    return cells;
}

// Every date of the list is written in the default calendar style.
class DefaultCalendarStyle {
  public:
    // Changes the shared text options for as long as the object lives. The destructor puts the
    // saved options back on every way out of the block, an exception included.
    DefaultCalendarStyle() : saved_(CurrentValueTextOptions())
    {
        ValueTextOptions listing = saved_;
        listing.calendarUseDefault = true;
        SetValueTextOptions(listing);
    }
    ~DefaultCalendarStyle() { SetValueTextOptions(saved_); }
    // A copy would restore the saved options a second time, possibly over newer ones, so copying
    // is ruled out.
    DefaultCalendarStyle(const DefaultCalendarStyle&) = delete;
    DefaultCalendarStyle& operator=(const DefaultCalendarStyle&) = delete;

  private:
    ValueTextOptions saved_;
};

// Reads the charts into the listing arrays; a record that cannot be read is
// reported once and left out.
void ReadListing(int kind, int file, std::int32_t count, const std::string& path, bool withComments,
                 int nameOrder, float legacyUserSVP, std::vector<ListedChart>& charts)
{
    // The caller must pass a count of at least 1, as ListChartFile does. The arrays are sized for
    // the case that every record is listed and cut down at the end.
    const size_t size = static_cast<size_t>(count) + 1;
    ListedChartNames.assign(size, std::string());
    ListedChartDates.assign(size, 0);
    ListedChartRecords.assign(size, 0);
    // An empty chart takes index 0, so that each chart pushed later lands at its slot number.
    charts.assign(1, ListedChart{});
    charts.reserve(size);
    bool reported = false;
    std::int32_t n = 0;
    for (std::int32_t b = 1; b <= count; ++b) {
        ListedChart chart;
        if (!ReadChartFileRecord(kind, file, b, chart.record, legacyUserSVP)) {
            if (!reported)
                ShowMessage("An error occurred whilst reading chart file record " +
                                std::to_string(b) + "\r\n\r\n" +
                                RuntimeErrorDescription(kErrListPastEnd),
                            msg::OKOnly + msg::Exclamation, "Zenthra");
            reported = true;
            continue;
        }
        if (kind == ChartFileOstrel && chart.record.ChartClass != ChartClassNatal)
            continue;
        // The slot number advances only for charts that are listed, while b goes on counting file
        // records. If record 2 of 3 is left out, slots 1 and 2 hold records 1 and 3.
        ++n;
        const ChartRecord& r = chart.record;
        ListedChartRecords[static_cast<size_t>(n)] = b;
        // RowCells relies on this exact separator, one blank and a TAB, to split name and type.
        ListedChartNames[static_cast<size_t>(n)] =
            ListedChartName(r, nameOrder) + " \t" +
            ChartTypeShortName(r.ChartClass, r.ChartType, r.EventType);
        ListedChartDates[static_cast<size_t>(n)] = DateRecordNumber(r.Details.DateTime);
        if (withComments)
            chart.comment = RecordComment(kind, file, path, b, r.CommentLink);
        charts.push_back(std::move(chart));
    }
    ListedChartCount = n;
    // Cuts the arrays to the charts really listed, plus element 0. Every element of
    // ListedChartOrder is then rewritten, so nothing of an earlier sort remains.
    const size_t listed = static_cast<size_t>(n) + 1;
    ListedChartNames.resize(listed);
    ListedChartDates.resize(listed);
    ListedChartRecords.resize(listed);
    ListedChartOrder.resize(listed);
    for (std::int32_t i = 0; i <= n; ++i)
        ListedChartOrder[static_cast<size_t>(i)] = i;
}

} // namespace

// Event and horary charts keep their display name as it is, since the surname is looked for only
// in other charts. A name with a comma, such as "Lee, Ann", is not turned round again.
std::string ListedChartName(const ChartRecord& record, int nameOrder)
{
    const std::string name = ChartDisplayName(record);
    const bool eventOrHorary =
        record.EventType == EventTypeEvent || record.EventType == EventTypeHorary;
    // "(No name)" stands for a missing name: it has no surname to put first.
    const bool hasName =
        !StripAtNull(record.Details.Name).empty() || !StripAtNull(record.BaseDetails.Name).empty();
    if (nameOrder == kNameOrderSurnameFirst && hasName && !eventOrHorary &&
        name.find(',') == std::string::npos)
        return SurnameFirst(name);
    return TrimBlanks(name);
}

// The order of steps is fixed: open, convert if agreed and open again, read, sort, build the rows,
// close. Both early returns leave Opened false and ChartListingStale as it was.
ChartListingResult ListChartFile(const std::string& path, const ChartListingOptions& options)
{
    ChartListingResult result;
    result.Path = path;
    std::int32_t count = 0;
    int file = OpenChartFile(result.Path, count);
    if (file == 0)
        return result;
    int kind = CurrentChartFileKind;
    if (IsOldKind(kind) && count >= 1 && AgreesToConvert(result.Path, options.ConversionStatus)) {
        // The file must be closed before the conversion, which removes it after building the new
        // one.
        CloseChartFile(kind, file);
        // The conversion works on a copy of the path, and result.Path changes only after success,
        // so the reopening below finds a file either way.
        std::string converted = result.Path;
        std::int16_t failed = -1;
        ConvertOldChartFile(kind, converted, result.NewExtension, failed, options.UserSVP);
        if (failed == 0)
            result.Path = converted;
        // A failed conversion leaves the old file as it was: it is listed as it is.
        file = OpenChartFile(result.Path, count);
        if (file == 0)
            return result;
        // The file now open may be of another kind than before, and every later call needs the
        // kind that goes with the file number.
        kind = CurrentChartFileKind;
    }
    result.Opened = true;
    result.Kind = kind;
    result.Title = ChartFileTitle(kind, file);
    result.FirstHeader = FirstHeaderOf(options.SortBy);

    if (count >= 1) {
        std::vector<ListedChart> charts;
        ReadListing(kind, file, count, result.Path, NeedsComments(options), options.NameOrder,
                    options.UserSVP, charts);
        ListingContext context{FileNameOf(result.Path), FolderPaths[fpCharts],
                               CurrentDateTimeRecord()};
        // Sorting must come before the rows are built, since the loop below follows
        // ListedChartOrder.
        SortListing(options, charts, context);

        // Has to exist before the first RowCells call, which writes the dates, and lasts until the
        // end of this block.
        DefaultCalendarStyle calendar;
        result.Rows.reserve(static_cast<size_t>(ListedChartCount));
        for (std::int32_t i = 1; i <= ListedChartCount; ++i) {
            const std::int32_t slot = ListedChartOrder[static_cast<size_t>(i)];
            result.Rows.push_back(
                RowCells(options.Columns, slot, charts[static_cast<size_t>(slot)], context));
        }
        result.ChartCount = ListedChartCount;
        // A position of -1 or one beyond the count meets neither condition, so SelectedPosition
        // keeps its -1.
        if (options.SelectPosition == 0 && ListedChartCount >= 1)
            result.SelectedPosition = 1;
        else if (options.SelectPosition >= 1 && options.SelectPosition <= ListedChartCount)
            result.SelectedPosition = options.SelectPosition;
        // Aims ten rows past the chosen one, so that rows after it come into view too, but never
        // past the end: of 100 charts, position 5 gives 15 and position 95 gives 100. Position 0
        // selects the first row without asking for a scroll.
        if (options.SelectPosition >= 1)
            result.ScrollPosition = std::min(options.SelectPosition + 10, ListedChartCount);
    }
    CloseChartFile(kind, file);
    // Reached for an empty file as well, so the window does not go on asking for a new listing of
    // it.
    ChartListingStale = false;
    return result;
}

// Afterwards the arrays lack even element 0, so they must not be indexed until a file has been
// listed again.
void ResetChartListing()
{
    ListedChartCount = 0;
    ListedChartNames.clear();
    ListedChartDates.clear();
    ListedChartRecords.clear();
    ListedChartOrder.clear();
    ChartListingStale = false;
}

ZN_PROGRAM_STATE_RESET(kResetData + 2, ChartListing, ResetChartListing);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/chart_search.h"

#include <algorithm>

#include "calc/chart/coordinates.h"
#include "calc/search/search_control.h"
#include "core/records/chart_file_source.h"
#include "core/tables/chart_type_names.h"
#include "core/text/sorting.h"
#include "core/time/date_text.h"
#include "platform/program_state.h"

namespace zn {

// Runs one chart search at a time over a list of chart files and keeps the matches in a shared
// list. RunChartSearch takes the run guard, prepares the criteria, empties the list and hands the
// paths to SearchChartFiles, which splits each path and calls SearchChartFile to read and test the
// charts. One record travels through these calls with the counts and the reasons for stopping, and
// the progress callback sees it along the way. FoundChartOrder works on such a list separately,
// returning entry numbers and leaving the entries in place.
std::vector<FoundChartEntry> FoundCharts;

namespace {

bool ReportChartSearch(const ChartSearchRun& run, const ChartSearchRecord& record,
                       const std::vector<FoundChartEntry>& found)
{
    return !run.progress || run.progress(record, found);
}

// Called after ApplyOverrides, so the zodiac, coordinates and house system listed can differ from
// those stored in the file.
FoundChartEntry EntryOf(ChartFileSource& source, const std::string& folder,
                        const std::string& fileName, const ChartRecord& r, std::int32_t n,
                        const ChartSearchRun& run)
{
    FoundChartEntry e;
    e.Folder = folder;
    e.FileName = fileName;
    e.ChartName = source.DisplayName(r);
    e.ChartTypeText = ChartTypeShortName(r.ChartClass, r.ChartType, r.EventType);
    e.DateTime = r.Details.DateTime;
    e.Zone = r.Details.Zone;
    e.Place = r.Details.Place;
    e.Country = r.Details.Country;
    e.Longitude = r.Details.Longitude;
    e.Latitude = r.Details.Latitude;
    e.Coordinates = r.Coordinates;
    e.Zodiac = r.Zodiac;
    e.HouseSystem = r.HouseSystem;
    e.Rating = r.Rating;
    e.DaysToBirthday =
        static_cast<std::int16_t>(DaysToNextAnniversary(r.Details.DateTime, run.today));
    e.CommentLink = r.CommentLink;
    e.RecordNumber = n;
    return e;
}

void ApplyOverrides(ChartRecord& r, const SearchOptions& o)
{
    if (o.OverrideZodiac)
        r.Zodiac = static_cast<std::uint8_t>(o.DefaultZodiac);
    if (o.OverrideCoords)
        r.Coordinates = static_cast<std::uint8_t>(o.DefaultCoords);
    // Must come after the zodiac override: the default house system is looked up for the zodiac
    // the chart now has.
    if (o.OverrideHouses)
        r.HouseSystem = static_cast<std::uint8_t>(DefaultHouseSystemFor(r.Zodiac, o.calc));
}

} // namespace

void ListChartFiles(ChartFileSource& source, const std::string& folder,
                    std::vector<std::string>& files, int& count)
{
    for (const std::string& path : source.ListChartFiles(folder)) {
        files.push_back(path);
        ++count;
    }
}

void SearchChartFile(const std::string& folder, const std::string& fileName, int limit,
                     std::vector<FoundChartEntry>& found, ChartSearchRecord& record,
                     SearchCriteria& criteria, const ChartSearchRun& run)
{
    if (!run.files)
        return;
    ChartFileSource& source = *run.files;
    std::int32_t charts = 0;
    if (!source.Open(folder + fileName, charts))
        return;
    if (charts <= 0) {
        source.Close();
        return;
    }
    // The report comes before this file's charts are added to searched, so the callback sees the
    // new name with the totals of the earlier files.
    record.fileName = fileName;
    if (!ReportChartSearch(run, record, found)) {
        record.cancelled = true;
        source.Close();
        return;
    }
    // The whole file is counted up front, so a search stopped at chart 3 of 200 still shows all
    // 200 as searched.
    record.searched += charts;
    // A copy, because the field reader set here refers to this file's source and must not stay
    // behind in the run's own context.
    SearchContext context = run.context;
    context.services.fieldText = [&source](int field, const ChartRecord& r,
                                           const std::string& comment) {
        return source.FieldText(field, r, comment);
    };
    ChartFieldInputs inputs;
    inputs.fileName = fileName;
    inputs.folder = folder;
    inputs.today = run.today;
    for (std::int32_t j = 1; j <= charts; ++j) {
        if (run.keepRunning && !run.keepRunning()) {
            record.cancelled = true;
            break;
        }
        ChartRecord chart;
        // A record that cannot be read is skipped and the rest of the file is still searched.
        if (!source.Read(j, chart))
            continue;
        ApplyOverrides(chart, run.context.options);
        inputs.comment = criteria.NeedComments && chart.CommentLink != 0 ? source.Comment(chart, j)
                                                                         : std::string();
        // The number given to the tests stops at 32767, while the entry found keeps the full j.
        inputs.chartNumber = static_cast<std::int16_t>(std::min<std::int32_t>(j, 32767));
        if (!TestChartAgainstCriteria(chart, criteria.RadixSlot, inputs, criteria, context))
            continue;
        found.push_back(EntryOf(source, folder, fileName, chart, j, run));
        ++record.found;
        // Reported before the limit test, so the match that reaches the limit is still shown to
        // the callback.
        if (!ReportChartSearch(run, record, found)) {
            record.cancelled = true;
            break;
        }
        if (static_cast<int>(found.size()) >= limit) {
            record.limitReached = true;
            break;
        }
    }
    source.Close();
}

void SearchChartFiles(const std::vector<std::string>& files, int limit,
                      std::vector<FoundChartEntry>& found, ChartSearchRecord& record,
                      SearchCriteria& criteria, const ChartSearchRun& run)
{
    record.searched = record.found = 0;
    const size_t n = std::min<size_t>(files.size(), 32767);
    for (size_t i = 0; i < n; ++i) {
        const std::string& path = files[i];
        // The slash stays with the folder, since SearchChartFile joins the two as they are:
        // "a/b/x.cht" gives "a/b/" and "x.cht".
        const size_t slash = path.rfind('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        SearchChartFile(folder, name, limit, found, record, criteria, run);
        if (record.found >= limit || record.cancelled)
            break;
    }
}

ChartSearchRecord RunChartSearch(const std::vector<std::string>& files, SearchCriteria& criteria,
                                 const ChartSearchRun& run)
{
    SearchRunGuard guard;
    ChartSearchRecord record;
    // Another search holds the guard: started stays false and FoundCharts keeps its entries.
    if (!guard.Held())
        return record;
    record.started = true;
    PrepareSearch(criteria, run.context, run.radixSlotOfId);
    FoundCharts.clear();
    if (!ReportChartSearch(run, record, FoundCharts)) {
        record.cancelled = true;
        return record;
    }
    SearchChartFiles(files, kSearchMatchLimit, FoundCharts, record, criteria, run);
    record.fileName.clear();
    // Needed besides the test in SearchChartFile, which is not reached when the callback stops the
    // search on the very match that fills the limit; both flags are then set.
    if (record.found >= kSearchMatchLimit)
        record.limitReached = true;
    return record;
}

std::vector<int>
FoundChartOrder(const std::vector<FoundChartEntry>& found, int column, bool descending,
                const std::function<std::int32_t(const FoundChartEntry&, int)>& sortValue)
{
    const auto n = static_cast<std::int16_t>(std::min<size_t>(found.size(), 32767));
    // Element 0 is unused, so an index value is the entry number itself. Keys 30, 10, 20 sort to
    // 2, 3, 1, or to 1, 3, 2 when descending.
    std::vector<std::int32_t> keys(static_cast<size_t>(n) + 1, 0);
    std::vector<std::int16_t> index(static_cast<size_t>(n) + 1, 0);
    for (std::int16_t i = 1; i <= n; ++i) {
        keys[static_cast<size_t>(i)] =
            sortValue ? sortValue(found[static_cast<size_t>(i - 1)], column) : 0;
        index[static_cast<size_t>(i)] = i;
    }
    CombSortIndexLongs(keys, index, 1, n);
    std::vector<int> order(index.begin() + 1, index.end());
    if (descending)
        std::reverse(order.begin(), order.end());
    return order;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 44, FoundCharts, [] { FoundCharts.clear(); });

} // namespace zn

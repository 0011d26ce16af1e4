#include "calc/search/chart_search.h"

#include <algorithm>

#include "calc/chart/coordinates.h"
#include "calc/search/chart_file_source.h"
#include "calc/search/search_control.h"
#include "calc/search/search_views.h"
#include "core/basic/vb.h"
#include "core/messages/event_pump.h"
#include "core/messages/messages.h"
#include "core/tables/chart_type_names.h"
#include "core/text/sorting.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

namespace zn {

std::vector<FoundChartEntry> FoundCharts;

namespace {

std::string SummaryPrefix(const SearchCriteria& criteria, const SearchTextGlyphs& glyphs)
{
    if (criteria.Count == 1)
        return CriterionLineText(criteria, 1, false, glyphs) + " : ";
    return std::to_string(criteria.Count) + " criteria : ";
}

std::string Percent(std::int32_t found, std::int32_t searched)
{
    return Format(static_cast<double>(found) / searched, "0.00%");
}

FoundChartEntry EntryOf(const std::string& folder, const std::string& fileName,
                        const ChartRecord& r, std::int32_t n, const ChartSearchRun& run)
{
    FoundChartEntry e;
    e.Folder = folder;
    e.FileName = fileName;
    e.ChartName = CurrentChartFileSource().DisplayName(r);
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
    if (o.OverrideHouses)
        r.HouseSystem = static_cast<std::uint8_t>(DefaultHouseSystemFor(r.Zodiac, o.calc));
}

} // namespace

void ListChartFiles(const std::string& folder, std::vector<std::string>& files, int& count)
{
    for (const std::string& path : CurrentChartFileSource().ListChartFiles(folder)) {
        files.push_back(path);
        ++count;
    }
}

void SearchChartFile(const std::string& folder, const std::string& fileName, int limit,
                     std::vector<FoundChartEntry>& found, ChartSearchCounts& counts,
                     SearchCriteria& criteria, const ChartSearchRun& run)
{
    ChartFileSource& source = CurrentChartFileSource();
    std::int32_t charts = 0;
    if (!source.Open(folder + fileName, charts))
        return;
    if (charts <= 0) {
        source.Close();
        return;
    }
    std::string status = "Now searching " + fileName;
    if (counts.searched > 0)
        status += " : Found " + std::to_string(counts.found) + " from " +
                  std::to_string(counts.searched) + " searched (" +
                  Percent(counts.found, counts.searched) + ")";
    CurrentChartSearchView().SetStatus(status);
    counts.searched += charts;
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
        if (SearchStepCancelled())
            break;
        ChartRecord record;
        if (!source.Read(j, record))
            continue;
        ApplyOverrides(record, run.context.options);
        inputs.comment = criteria.NeedComments && record.CommentLink != 0
                             ? source.Comment(record, j)
                             : std::string();
        inputs.chartNumber = static_cast<std::int16_t>(std::min<std::int32_t>(j, 32767));
        if (!TestChartAgainstCriteria(record, criteria.RadixSlot, inputs, criteria, context))
            continue;
        found.push_back(EntryOf(folder, fileName, record, j, run));
        CurrentChartSearchView().AddRow(static_cast<int>(found.size()), found.back());
        ++counts.found;
        if (static_cast<int>(found.size()) >= limit)
            break;
    }
    source.Close();
}

void SearchChartFiles(const std::vector<std::string>& files, int limit,
                      std::vector<FoundChartEntry>& found, ChartSearchCounts& counts,
                      SearchCriteria& criteria, const ChartSearchRun& run)
{
    counts = ChartSearchCounts{};
    const size_t n = std::min<size_t>(files.size(), 32767);
    for (size_t i = 0; i < n; ++i) {
        const std::string& path = files[i];
        const size_t slash = path.rfind('/');
        const std::string folder =
            slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        SearchChartFile(folder, name, limit, found, counts, criteria, run);
        if (counts.found >= limit || CancelRequested)
            break;
    }
}

ChartSearchCounts RunChartSearch(const std::vector<std::string>& files,
                                 const std::string& callingForm, SearchCriteria& criteria,
                                 const ChartSearchRun& run)
{
    SearchRunGuard guard;
    ChartSearchCounts counts;
    if (!guard.Held())
        return counts;
    PrepareSearch(criteria, run.context, run.radixSlotOfId);
    ChartSearchView& view = CurrentChartSearchView();
    view.Open(callingForm);
    view.SetStatus("Searching for charts matching criteria");
    view.SetCancelCaption("&Stop");
    view.SetCriteriaLine(CriteriaText(criteria, run.glyphs));
    view.ClearRows();
    FoundCharts.clear();
    SearchChartFiles(files, kSearchMatchLimit, FoundCharts, counts, criteria, run);
    const std::string s = SummaryPrefix(criteria, run.glyphs);
    if (counts.searched > 0)
        view.SetStatus(TrimLeadingBlanks(s + " Finished - Found ") + std::to_string(counts.found) +
                       " from " + std::to_string(counts.searched) + " searched (" +
                       Percent(counts.found, counts.searched) + ")");
    view.SetCancelCaption("&Quit");
    if (counts.found >= kSearchMatchLimit)
        ShowMessage("This search was terminated early as the limit of " +
                        std::to_string(kSearchMatchLimit) + " matches was reached.",
                    msg::Exclamation, "Zenthra");
    return counts;
}

void RefillFoundCharts(const std::vector<FoundChartEntry>& found)
{
    ChartSearchView& view = CurrentChartSearchView();
    view.ClearRows();
    for (size_t i = 0; i < found.size(); ++i)
        view.AddRow(static_cast<int>(i + 1), found[i]);
}

std::vector<int>
FoundChartOrder(const std::vector<FoundChartEntry>& found, int column, bool descending,
                const std::function<std::int32_t(const FoundChartEntry&, int)>& sortValue)
{
    const auto n = static_cast<std::int16_t>(std::min<size_t>(found.size(), 32767));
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

void SortFoundCharts(const std::vector<FoundChartEntry>& found, int column, bool descending,
                     const std::function<std::int32_t(const FoundChartEntry&, int)>& sortValue)
{
    ChartSearchView& view = CurrentChartSearchView();
    view.ClearRows();
    for (int number : FoundChartOrder(found, column, descending, sortValue))
        view.AddRow(number, found[static_cast<size_t>(number - 1)]);
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 44, FoundCharts, [] { FoundCharts.clear(); });

} // namespace zn

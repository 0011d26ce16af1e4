// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/search_runs.h"

#include <charconv>
#include <chrono>
#include <string_view>

#include "calc/aspects/aspect_patterns.h"
#include "calc/search/criteria_text.h"
#include "calc/search/search_control.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "platform/message_service.h"
#include "ui/common/search_cancel.h"

namespace zn {

namespace {

// Runs a chart or electional search and shows its course in a view. Each Show function wraps the
// caller's progress callback in its own: the first report opens the view and later ones add rows
// or update the status. After the run it writes the summary, changes the caption to Quit and
// reports a reached limit. The remaining functions refill or sort the found charts and pick the
// preview's pattern. With three criteria the prefix here is "3 criteria : ".
std::string ChartSearchSummaryPrefix(const SearchCriteria& criteria, const SearchTextGlyphs& glyphs)
{
    if (criteria.Count == 1)
        return CriterionLineText(criteria, 1, false, glyphs) + " : ";
    return std::to_string(criteria.Count) + " criteria : ";
}

// A percentage through a picture ending in '%', its number written the
// window's way (the search texts' number hook).
std::string PercentText(double fraction, std::string_view picture, const SearchTextGlyphs& glyphs)
{
    std::string text = Format(fraction, picture);
    // The hook gets the number without its sign: "5.25%" is cut to "5.25", rewritten and given its
    // '%' back. A text of '%' alone is left as it is, so the hook is never handed an empty number.
    if (glyphs.number && text.size() > 1 && text.back() == '%')
        text = glyphs.number(text.substr(0, text.size() - 1)) + '%';
    return text;
}

std::string FoundPercent(std::int32_t found, std::int32_t searched, const SearchTextGlyphs& glyphs)
{
    // The cast prevents integer division: 3 found of 40 gives 0.075, shown as 7.50%, where whole
    // numbers would give 0. Callers must make sure that searched is above 0.
    return PercentText(static_cast<double>(found) / searched, "0.00%", glyphs);
}

// The moment column: the Julian day with eight decimals, the key the rows
// are sorted by.
std::string MomentText(double moment)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, moment, std::chars_format::fixed, 8);
    // to_chars writes no terminating zero, so the end comes from result.ptr. A moment of 2451545
    // becomes "2451545.00000000".
    return std::string(buffer, result.ptr);
}

// Finer percentages for longer runs, so that the figure keeps moving.
std::string PercentPicture(std::int64_t steps)
{
    // 999 steps still use whole percents, 1000 get one decimal and 10000 get two.
    return steps < 1000 ? "0%" : steps < 10000 ? "0.0%" : "0.00%";
}

} // namespace

ChartSearchRecord ShowChartSearch(const std::vector<std::string>& files,
                                  const std::string& callingForm, SearchCriteria& criteria,
                                  ChartSearchRun run, ChartSearchView& view)
{
    if (SearchRunning())
        return {};
    bool opened = false;
    size_t rowsShown = 0;
    // Copied before run.progress is replaced; otherwise the wrapper would find itself here and
    // call itself without end.
    const ChartSearchProgress outer = run.progress;
    run.progress = [&](const ChartSearchRecord& soFar, const std::vector<FoundChartEntry>& found) {
        if (!opened) {
            // The first report comes once the criteria are prepared for their text.
            opened = true;
            view.Open(callingForm);
            view.SetStatus("Searching for charts matching criteria");
            view.SetCancelCaption("&Stop");
            view.SetCriteriaLine(CriteriaText(criteria, run.glyphs));
            view.ClearRows();
        } else if (found.size() > rowsShown) {
            // Catches up with all the charts found since the last report. Row numbers start at 1,
            // so found[0] becomes row 1. A report that adds rows leaves the status line alone.
            for (; rowsShown < found.size(); ++rowsShown)
                view.AddRow(static_cast<int>(rowsShown + 1), found[rowsShown]);
        } else {
            std::string status = "Now searching " + soFar.fileName;
            // Before the first chart is searched there is no share to show, and the division would
            // be by zero.
            if (soFar.searched > 0)
                status += " : Found " + std::to_string(soFar.found) + " from " +
                          std::to_string(soFar.searched) + " searched (" +
                          FoundPercent(soFar.found, soFar.searched, run.glyphs) + ")";
            view.SetStatus(status);
        }
        return !outer || outer(soFar, found);
    };
    // A caller's own check is kept; the shared one only fills the gap.
    if (!run.keepRunning)
        run.keepRunning = KeepSearchRunning;
    ChartSearchRecord record;
    {
        // The scope covers just the run and ends before the summary and the message box.
        const SearchCancelScope cancelScope;
        record = RunChartSearch(files, criteria, run);
    }
    if (!record.started)
        return record;
    const std::string s = ChartSearchSummaryPrefix(criteria, run.glyphs);
    if (record.searched > 0)
        view.SetStatus(TrimLeadingBlanks(s + " Finished - Found ") + std::to_string(record.found) +
                       " from " + std::to_string(record.searched) + " searched (" +
                       FoundPercent(record.found, record.searched, run.glyphs) + ")");
    // Set before the message, so the button already reads Quit while the message is shown.
    view.SetCancelCaption("&Quit");
    if (record.limitReached)
        ShowMessage("This search was terminated early as the limit of " +
                        std::to_string(kSearchMatchLimit) + " matches was reached.",
                    msg::Exclamation, "Zenthra");
    return record;
}

void RefillFoundCharts(const std::vector<FoundChartEntry>& found, ChartSearchView& view)
{
    view.ClearRows();
    for (size_t i = 0; i < found.size(); ++i)
        view.AddRow(static_cast<int>(i + 1), found[i]);
}

void SortFoundCharts(const std::vector<FoundChartEntry>& found, int column, bool descending,
                     const std::function<std::int32_t(const FoundChartEntry&, int)>& sortValue,
                     ChartSearchView& view)
{
    view.ClearRows();
    // The order holds entry numbers from 1, not indexes. An order of 3, 1, 2 adds found[2],
    // found[0] and found[1] as rows numbered 3, 1 and 2, so a sorted row still leads to its own
    // entry.
    for (int number : FoundChartOrder(found, column, descending, sortValue))
        view.AddRow(number, found[static_cast<size_t>(number - 1)]);
}

bool ShowElectionalSearch(ElectionalSearchSpec& spec, ElectionalRun run,
                          ElectionalResultsView& view, std::string* error)
{
    bool opened = false;
    size_t rowsShown = 0;
    std::string prefix;
    auto lastText = std::chrono::steady_clock::now();
    const ElectionalProgress outer = run.progress;
    run.progress = [&](const ElectionalRecord& soFar, const std::vector<FoundEvent>& found) {
        if (!opened) {
            // The first report comes once the criteria are prepared for their text.
            opened = true;
            // The five columns must stay in step with the five texts passed to AddRow below.
            view.Open({"Event", "Date", "Time", "Zone", "JDUT"});
            view.SetStatus("Searching for time periods where criteria are true");
            view.SetCancelCaption("&Stop");
            view.SetCriteriaLine(CriteriaText(spec, run.glyphs));
            view.ClearRows();
            // Built once, at the first report, and kept outside the callback because the closing
            // summary uses it too.
            prefix = spec.Count == 1 ? CriterionLineText(spec, 1, false, run.glyphs) + " : "
                                     : std::to_string(spec.Count) + " criteria : ";
            lastText = std::chrono::steady_clock::now();
            // Events already found by this report are not lost: rowsShown is still 0, so the next
            // report adds them.
            return !outer || outer(soFar, found);
        }
        for (; rowsShown < found.size(); ++rowsShown) {
            const FoundEvent& event = found[rowsShown];
            // Keys count from 1: the first event gets "1Key".
            view.AddRow(std::to_string(rowsShown + 1) + "Key",
                        {FoundEventText(event, soFar.combined),
                         DateRecordText(event.local, event.dateStyle), TimeRecordText(event.local),
                         TimeZoneRecordText(event.zone), MomentText(event.moment)});
        }
        const auto now = std::chrono::steady_clock::now();
        // Limits only the status text; new rows are added at each report, however close together
        // they come.
        if (now - lastText > std::chrono::milliseconds(200)) {
            view.SetStatus(TrimLeadingBlanks(prefix + " Searched ") +
                           PercentText(soFar.done, PercentPicture(soFar.steps), run.glyphs) +
                           " - " + std::to_string(soFar.matches) + " matches ");
            lastText = now;
        }
        return !outer || outer(soFar, found);
    };
    if (!run.keepRunning)
        run.keepRunning = KeepSearchRunning;
    ElectionalRecord record;
    {
        const SearchCancelScope cancelScope;
        record = RunElectionalSearch(spec, run, error);
    }
    if (!record.started)
        return false;
    view.SetStatus(
        TrimLeadingBlanks(prefix + " Finished - " + std::to_string(record.matches) + " matches "));
    view.SetCancelCaption("&Quit");
    if (record.limitReached)
        ShowMessage("This search was terminated early as the limit of 5000 matches was reached.",
                    msg::Exclamation, "Zenthra");
    // Asked after the run because the user may have closed the window meanwhile. Through the relay
    // this question doesn't make a window, while the other calls do.
    if (view.Visible()) {
        view.SortByMoment();
        view.SetCriteriaLine(CriteriaText(spec, run.glyphs));
        view.SetCancelCaption("&Quit");
    }
    return true;
}

int SearchPreviewPattern(const SearchCriteria& criteria)
{
    std::int32_t pattern = 0;
    // The pattern is looked up only when the test succeeds; otherwise its starting 0 is never
    // used.
    return SinglePatternCriterion(criteria, pattern) ? FindPatternIndex(pattern) : -1;
}

} // namespace zn

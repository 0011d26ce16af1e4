// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/eclipses/eclipse_find_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/derived/lunar_phase_chart.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_width.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "ui/common/chart_list_windows.h"
#include "ui/eclipses/eclipse_report_look.h"

namespace zn {

namespace {

// Ends the lines of the header and of the copy. SearchHeaderLines looks for the same two
// characters written out on its own, so a change here has to be made there too.
constexpr const char* kCrLf = "\r\n";

// Strips spaces at both ends but leaves tabs and other white space. A text of blanks alone has to
// return early, because substr from npos would throw.
std::string TrimBlanks(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The single check boxes are stored as 1 or 0, the kind lists as -1 or 0. ReadCheck takes any
// number but 0 as checked, so both forms read back alike.
std::string CheckValue(bool on)
{
    return on ? "1" : "0";
}

bool ReadCheck(const char* key, int fallback)
{
    return ReadIniValue(kEclipseSearchSection, key, fallback) != 0;
}

// Applies the upper limit first and the lower one last, so low wins if the two ever cross;
// std::clamp would be undefined there.
int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

// The order has to match SolarSelected, as EclipseTypesText pairs texts and flags by index; the
// same holds for LunarKindTexts and LunarSelected.
std::array<std::string, 4> SolarKindTexts()
{
    return {GetResourceText(1300, 2), GetResourceText(1300, 3), GetResourceText(1300, 4),
            GetResourceText(1300, 5)};
}

std::array<std::string, 3> LunarKindTexts()
{
    return {GetResourceText(1300, 7), GetResourceText(1300, 8), GetResourceText(1300, 9)};
}

// A kind list or the Saros box is open just while its "All" box is unchecked. The aspect set
// serves both conditions, while charts and points belong to the radix condition alone.
EclipseFindEnabled EnabledControls(const EclipseFindForm& form)
{
    EclipseFindEnabled e;
    e.SolarList = !form.AllSolar;
    e.LunarList = !form.AllLunar;
    e.Saros = !form.AllSaros;
    e.FixedPos = form.UseFixed;
    e.Charts = e.Points = form.UseRadix;
    e.Aspects = form.UseFixed || form.UseRadix;
    return e;
}

// Checking clears the other condition, but unchecking leaves it alone, so both may be off, which
// means a search without aspects. CheckUseRadix mirrors this.
void CheckUseFixed(EclipseFindForm& form, bool on)
{
    form.UseFixed = on;
    if (on)
        form.UseRadix = false;
}

void CheckUseRadix(EclipseFindForm& form, bool on)
{
    form.UseRadix = on;
    if (on)
        form.UseFixed = false;
}

// Fills a form from the stored section, with a default for each key. With currentYear 2020 the
// dates default to 1 January 2010 and 31 December 2030. The radix chart is not stored: ChartIndex
// stays -1 and ChartText empty, so the chart has to be chosen again before a radix search can pass
// ReadSearchParams.
EclipseFindForm LoadEclipseFindSettings(int currentYear, const std::string& defaultAspects,
                                        const std::string& defaultPoints)
{
    EclipseFindForm f;
    const char* s = kEclipseSearchSection;
    f.DateFrom = ReadIniString(s, "DateFrom", FormatDateText(1, 1, currentYear - 10));
    f.DateTo = ReadIniString(s, "DateTo", FormatDateText(31, 12, currentYear + 10));
    // The keys count from 0, Solar0 to Solar3 and Lunar0 to Lunar2, by position in the arrays.
    // Reordering the kinds would give stored flags a new meaning.
    for (size_t i = 0; i < f.SolarSelected.size(); ++i)
        f.SolarSelected[i] = ReadCheck(("Solar" + std::to_string(i)).c_str(), 0);
    for (size_t i = 0; i < f.LunarSelected.size(); ++i)
        f.LunarSelected[i] = ReadCheck(("Lunar" + std::to_string(i)).c_str(), 0);
    f.AllSolar = ReadCheck("AllSolar", 1);
    f.AllLunar = ReadCheck("AllLunar", 1);
    f.AllSaros = ReadCheck("AllSaros", 1);
    f.UseFixed = ReadCheck("UseFixed", 0);
    f.UseRadix = ReadCheck("UseRadix", 0);
    // A file written by hand may hold both conditions; the fixed one wins.
    if (f.UseFixed)
        f.UseRadix = false;
    f.Saros = ReadIniString(s, "Saros", "100");
    f.FixedPos = ReadIniString(s, "FixedPos", "00°Ar00'00''");
    f.Aspects = ReadIniString(s, "Aspects", defaultAspects);
    f.Points = ReadIniString(s, "Points", defaultPoints);
    return f;
}

void SaveEclipseFindSettings(const EclipseFindForm& f)
{
    // The object needs its name: an unnamed temporary would end with this statement, before the
    // first write, instead of at the end of the function.
    const SettingsWriteBatch batch; // one rewrite of each file for the group
    const char* s = kEclipseSearchSection;
    WriteIniString(s, "DateFrom", TrimBlanks(f.DateFrom));
    WriteIniString(s, "DateTo", TrimBlanks(f.DateTo));
    for (size_t i = 0; i < f.SolarSelected.size(); ++i)
        WriteIniString(s, "Solar" + std::to_string(i), f.SolarSelected[i] ? "-1" : "0");
    for (size_t i = 0; i < f.LunarSelected.size(); ++i)
        WriteIniString(s, "Lunar" + std::to_string(i), f.LunarSelected[i] ? "-1" : "0");
    WriteIniString(s, "AllSolar", CheckValue(f.AllSolar));
    WriteIniString(s, "AllLunar", CheckValue(f.AllLunar));
    WriteIniString(s, "AllSaros", CheckValue(f.AllSaros));
    WriteIniString(s, "UseFixed", CheckValue(f.UseFixed));
    WriteIniString(s, "UseRadix", CheckValue(f.UseRadix));
    WriteIniString(s, "Saros", TrimBlanks(f.Saros));
    WriteIniString(s, "FixedPos", TrimBlanks(f.FixedPos));
    WriteIniString(s, "Aspects", TrimBlanks(f.Aspects));
    WriteIniString(s, "Points", TrimBlanks(f.Points));
}

// Joins a solar part, a lunar part and the Saros part. With Partial and Total checked in the solar
// list, nothing in the lunar one and Saros 136, the result is "Partial, Total Solar Eclipses, and
// Saros Number: 136". With no kind at all the "and " falls away too.
std::string EclipseTypesText(const EclipseFindForm& form)
{
    // Takes the arrays as auto because the solar ones hold four items and the lunar ones three.
    // With "all" set the single flags are ignored; with none set the part is empty, without its
    // kind text.
    auto part = [](bool all, const char* allText, const auto& selected, const auto& texts,
                   const char* kindText) {
        if (all)
            return std::string(allText);
        std::string joined;
        for (size_t i = 0; i < selected.size(); ++i)
            if (selected[i])
                joined += (joined.empty() ? "" : ", ") + texts[i];
        return joined.empty() ? joined : joined + kindText;
    };
    const std::string kinds = part(form.AllSolar, "All Solar Eclipses, ", form.SolarSelected,
                                   SolarKindTexts(), " Solar Eclipses, ") +
                              part(form.AllLunar, "All Lunar Eclipses, ", form.LunarSelected,
                                   LunarKindTexts(), " Lunar Eclipses, ");
    const std::string saros =
        form.AllSaros ? std::string("All Saros Numbers") : "Saros Number: " + form.Saros;
    return kinds + (kinds.empty() ? "" : "and ") + saros;
}

// Writes three lines, and two more for an aspect condition. The fixed position is tested first, so
// it would win if both flags were set. HeaderLineCount repeats this count and has to change along
// with it.
std::string SearchHeaderText(const EclipseFindForm& form, bool phaseTimes)
{
    std::string text = "Search Date Range: From " + form.DateFrom + " To " + form.DateTo + kCrLf;
    text += "Eclipse Types: " + EclipseTypesText(form) + kCrLf;
    if (form.UseFixed) {
        text +=
            "Eclipse Aspects: Find only eclipses with aspects to fixed position: " + form.FixedPos +
            kCrLf;
        text += "  Aspect Set: " + form.Aspects + kCrLf;
    } else if (form.UseRadix) {
        text +=
            "Eclipse Aspects: Find only eclipses with aspects to radix chart: " + form.ChartText +
            kCrLf;
        text += "  Aspect Set: " + form.Aspects + ", Point Set: " + form.Points + kCrLf;
    }
    text += phaseTimes ? "Times reported are exact Lunar Phase (full or new moon)"
                       : "Times reported are Eclipse Maximum";
    return text;
}

// Counts from the flags instead of from the text, so it holds only as long as SearchHeaderText
// writes two extra lines for either condition.
int HeaderLineCount(const EclipseFindForm& form)
{
    return form.UseFixed || form.UseRadix ? 5 : 3;
}

std::vector<std::string> SearchHeaderLines(const std::string& header)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The test is <= so that a final CR LF still yields its empty line: "A\r\n" has size 3, the
    // first pass adds "A" and moves start to 3, and the second adds an empty line and stops.
    while (start <= header.size()) {
        const size_t end = header.find("\r\n", start);
        lines.push_back(
            header.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return lines;
}

// Turns whatever was typed into a whole number in range: "350" gives "300", "-5" gives "0".
// ReadSearchParams runs the box text through here as well, so a search started before the box was
// tidied uses the same number.
std::string SarosBoxText(const std::string& text)
{
    double value = 0;
    // A NaN would pass through std::clamp unchanged, and converting it to int is undefined, so
    // anything not finite counts as 0 before the rounding.
    if (ReadNumber(TrimBlanks(text), value) == 0 || !std::isfinite(value))
        value = 0;
    value = std::clamp(RoundHalfEven(value), 0.0, 300.0);
    return std::to_string(static_cast<int>(value));
}

// Steps within the 16-bit range, not within 0 to 300: "300" plus 1 shows "301", and SarosBoxText
// brings it back to "300" afterwards.
std::string SarosStepText(const std::string& text, int delta)
{
    double value = 0;
    if (ReadNumber(TrimBlanks(text), value) == 0 || !std::isfinite(value))
        value = 0;
    const double low = std::numeric_limits<std::int16_t>::min();
    const double high = std::numeric_limits<std::int16_t>::max();
    const double current = std::clamp(RoundHalfEven(value), low, high);
    const double next = current + delta;
    // A step that would leave the range is dropped whole instead of being cut short: from 32760 a
    // delta of 10 leaves 32760. The sum is a double, so it cannot overflow before the test.
    return std::to_string(static_cast<int>(next < low || next > high ? current : next));
}

// Starts from a fresh request, so nothing of an earlier search remains. On failure the request is
// already partly filled and is not to be used; on success message is left untouched.
bool ReadSearchParams(const EclipseFindForm& form, EclipseSearchRequest& r, std::string& message)
{
    r = EclipseSearchRequest{};
    for (size_t i = 0; i < r.SolarTypes.size(); ++i)
        r.SolarTypes[i] = form.AllSolar || form.SolarSelected[i];
    for (size_t i = 0; i < r.LunarTypes.size(); ++i)
        r.LunarTypes[i] = form.AllLunar || form.LunarSelected[i];
    // 0 in the request stands for all Saros numbers, so a box that reads as 0 asks for the same as
    // the checked "All" box. SarosBoxText returns plain digits from 0 to 300, which atoi can read
    // without further checks.
    r.Saros = form.AllSaros ? 0 : std::atoi(SarosBoxText(form.Saros).c_str());
    // Pairs each date text with the field it fills, so both go through the same steps. The From
    // date comes first, and if neither can be read the message names that one.
    for (auto [text, date] :
         {std::pair{&form.DateFrom, &r.DateFrom}, std::pair{&form.DateTo, &r.DateTo}}) {
        int day = 0, month = 0, year = 0, style = 0;
        VbBool error = VbFalse;
        ParseDate(*text, day, month, year, error, style, false, 1, 0);
        if (error != VbFalse) {
            message = "The date \"" + *text + "\" cannot be read.";
            return false;
        }
        MakeDateRecord(year, month, day, *date);
    }
    r.UseFixed = form.UseFixed;
    r.UseRadix = form.UseRadix;
    r.FixedPos = AngleTextValue(form.FixedPos);
    r.AspectsFile = form.Aspects;
    r.PointsFile = form.Points;
    // Checked only with the radix condition on, so a missing or outdated chart choice does not
    // stop other searches.
    if (r.UseRadix) {
        // The form counts charts from 0, the chart list from 1. No choice, -1, becomes position 0
        // and is refused together with an index past the end of the list.
        const int position = form.ChartIndex + 1;
        if (position < 1 || position > ChartListCount) {
            message = "The radix chart is not in the list of calculated charts.";
            return false;
        }
        r.RadixSlot = ChartSlotOfId(ChartListIds[static_cast<size_t>(position)]);
    }
    return true;
}

// The texts stand in chart list order, so entry i belongs to list position i + 1; ReadSearchParams
// and SelectedRadixChartIndex count on this.
std::vector<std::string> RadixChartTexts()
{
    std::vector<std::string> texts;
    for (int i = 1; i <= ChartListCount; ++i) {
        std::string text, plain;
        const int slot = ChartSlotOfId(ChartListIds[static_cast<size_t>(i)]);
        if (slot > 0)
            ChartListEntryText(slot, text, plain);
        // Added even when the id has no slot, then as an empty text. Leaving the entry out would
        // shift all later ones against their list positions.
        texts.push_back(plain);
    }
    return texts;
}

// ---- The report ----

int RowToIndex(const EclipseReportState& state, int y)
{
    // A row height of 0 would divide by zero below.
    const int height = std::max(1, state.RowHeight);
    // Floor keeps a y above the picture on the row above. With scroll 10 and height 20, y 0 gives
    // index 11 and y -5 gives 10, where integer division would give 11 for both. The result is not
    // held to the set: ReportMouseDown rejects an index outside it and ReportMouseDrag clamps it.
    return state.ScrollValue + static_cast<int>(std::floor(static_cast<double>(y) / height)) + 1;
}

// Without Ctrl the old selection goes first, even when the press lands outside the rows. Shift is
// tested before Ctrl, so both together add a range to what is selected already. The returned
// redraw may carry both full and rows; full covers the rows.
ReportRedraw ReportMouseDown(EclipseSet& set, EclipseReportState& state, int index, bool shift,
                             bool ctrl)
{
    ReportRedraw redraw;
    if (set.NumberSelected() > 0 && !ctrl) {
        set.ClearSelection();
        redraw.full = true;
    }
    if (index > set.Count() || index < 1) {
        // A press outside the set also drops the anchor, so a following Shift press acts like a
        // plain one instead of extending from an old row.
        state.AnchorRow = 0;
    } else if (shift && state.AnchorRow > 0) {
        // Works in both directions: anchor 8 and index 5 select 5 to 8. The anchor is left where
        // it was, so a further Shift press measures its range from the same row.
        for (int i = std::min(state.AnchorRow, index); i <= std::max(state.AnchorRow, index); ++i)
            set.SetSelected(i, true);
        redraw.full = true;
    } else if (ctrl) {
        set.SetSelected(index, !set.Selected(index));
        redraw.rows.push_back(index);
        state.AnchorRow = index;
    } else {
        set.SetSelected(index, true);
        // ReportMouseDrag acts only while this is set. The Shift and Ctrl branches do not set it,
        // as a drag replaces the whole selection by one row.
        state.DragSelecting = true;
        redraw.rows.push_back(index);
        state.AnchorRow = index;
    }
    return redraw;
}

// Moves a single selection along with the pointer and takes the anchor with it, so a later Shift
// press extends from the row where the drag ended.
ReportRedraw ReportMouseDrag(EclipseSet& set, EclipseReportState& state, int index)
{
    ReportRedraw redraw;
    if (!state.DragSelecting || set.Count() < 1)
        return redraw;
    // Beyond the top or bottom the first or last row stays selected. The test for an empty set has
    // to come first, since the range 1 to 0 would give index 1.
    index = Clamp(index, 1, set.Count());
    const int single = set.SingleSelection();
    if (index == single)
        return redraw;
    set.ClearSelection();
    set.SetSelected(index, true);
    if (single > 0)
        redraw.rows.push_back(single);
    redraw.rows.push_back(index);
    state.AnchorRow = index;
    return redraw;
}

// Does nothing with no or several eclipses selected, or at either end of the set. A scroll shows
// only in state.ScrollValue, not in the returned redraw, which names just the old and the new row;
// the caller has to notice the changed value itself.
ReportRedraw ReportArrowKey(EclipseSet& set, EclipseReportState& state, bool up)
{
    ReportRedraw redraw;
    if (set.NumberSelected() != 1)
        return redraw;
    const int old = set.SingleSelection();
    const int next = old + (up ? -1 : 1);
    if (next < 1 || next > set.Count())
        return redraw;
    set.ClearSelection();
    set.SetSelected(next, true);
    // The row counts from 0 at the top of the view. With scroll 10 and 20 visible rows, going down
    // to 31 gives row 20, one too far, and the scroll becomes 11. Going up to 5 gives row -6 and
    // scroll 4, which puts 5 at the top.
    const int row = next - 1 - state.ScrollValue;
    if (row >= state.VisibleRows)
        state.ScrollValue = state.ScrollValue + row + 1 - state.VisibleRows;
    else if (row < 0)
        state.ScrollValue = state.ScrollValue + row;
    redraw.rows = {old, next};
    state.AnchorRow = next;
    return redraw;
}

// For 100 eclipses and 20 visible rows the maximum is 82, showing rows 83 to 102. A page step is
// 19, so one row of the old view stays visible; at least 1 keeps the step usable in a very low
// window.
ReportScrollRange EclipseScrollRange(int count, int visibleRows)
{
    ReportScrollRange r;
    r.maximum = std::max(0, count - visibleRows + 2);
    r.largeChange = std::max(1, visibleRows - 1);
    return r;
}

// bounds[k] is the left edge of column k and bounds[k + 1] its right one. With bounds 0, 100, 250
// from index 1 and one pixel per unit, x 98 grabs the right border of column 1, while x 150 names
// column 2.
bool HeaderHover(EclipseReportState& state, int x, const std::vector<int>& bounds,
                 double pixelsPerUnit)
{
    // bounds[0] is unused: the bounds count from 1 as the column set does.
    for (size_t i = 2; i < bounds.size(); ++i) {
        const double at = bounds[i] * pixelsPerUnit;
        if (std::abs(at - x) <= 4) {
            state.DragColumn = static_cast<int>(i) - 1;
            state.DragMinX = static_cast<int>(
                std::lround(bounds[static_cast<size_t>(state.DragColumn)] * pixelsPerUnit + 3));
            // With no hover column HoveredColumnSortItem gives -1, so a press that grabs a border
            // does not sort as well.
            state.HoverColumn = 0;
            return true;
        }
    }
    state.DragColumn = 0;
    // The first bound right of x closes the column under it. An x left of bounds[1] gives 0,
    // meaning no column.
    for (size_t i = 1; i < bounds.size(); ++i)
        if (bounds[i] * pixelsPerUnit > x) {
            state.HoverColumn = static_cast<int>(i) - 1;
            break;
        }
    return false;
}

// Relies on the DragMinX that HeaderHover left when it grabbed the border; thanks to it a column
// cannot be dragged down to nothing.
void HeaderDrag(EclipseReportState& state, int x)
{
    state.DragX = std::max(x, state.DragMinX);
}

// Scales the other columns by one factor, which keeps their proportions. With widths 200, 300 and
// 500 in a report of 1000, dragging the first to 400 gives 600 / 800 = 0.75, so the others become
// 225 and 375 and the sum stays 1000.
void EndBorderDrag(EclipseColumnSet& columns, const EclipseReportState& state,
                   const std::vector<int>& bounds, double pixelsPerUnit, double scaleWidth)
{
    const int k = state.DragColumn;
    const auto dragged = columns.Column(k);
    if (!dragged || pixelsPerUnit <= 0 || static_cast<size_t>(k) >= bounds.size())
        return;
    const double width = state.DragX / pixelsPerUnit - bounds[static_cast<size_t>(k)];
    // Has to be taken before the loop, which overwrites the width of the dragged column.
    const double rest = scaleWidth - dragged->ColumnWidth();
    // A report as narrow as the one column leaves nothing to share out.
    const double factor = rest != 0 ? (scaleWidth - width) / rest : 1;
    // Runs over the hidden columns too, so they keep their proportion to the others for when they
    // are shown again.
    for (int i = 1; i <= columns.Count(); ++i) {
        const auto c = columns.Column(i);
        if (i == k)
            c->SetColumnWidth(static_cast<float>(width));
        else
            c->SetColumnWidth(static_cast<float>(c->ColumnWidth() * factor));
    }
}

// The list is built once and lives as long as the program, so the reference may be kept. Its order
// is that of the indexes SortItemForColumn and SortListIndexOf return, and the first entry doubles
// as the default of the latter.
const std::vector<EclipseSortItem>& EclipseSortItems()
{
    static const std::vector<EclipseSortItem> items = {
        {"Date/Time", 3},   {"Solar/Lunar", 1}, {"Eclipse Type", 2}, {"Position", 5},
        {"Saros (vbB)", 6}, {"Saros (J/B)", 7}, {"Gamma", 8},        {"Magnitude", 9},
        {"Penum Mag", 10},  {"Duration", 11},
    };
    return items;
}

int SortItemForColumn(int columnType)
{
    // Types without an item of their own are first mapped to the one they sort by: 13 becomes 11
    // and finds "Duration" at index 9.
    if (columnType == 4)
        columnType = 3;
    else if (columnType == 12 || columnType == 13)
        columnType = 11;
    const auto& items = EclipseSortItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].column == columnType)
            return static_cast<int>(i);
    return -1;
}

int SortListIndexOf(int column)
{
    const auto& items = EclipseSortItems();
    int index = 0;
    // Starts at 1 because entry 0 is the answer anyway when nothing matches. Unlike
    // SortItemForColumn this cannot return -1, so the list has an entry to show for any stored
    // number.
    for (size_t i = 1; i <= 9 && i < items.size(); ++i)
        if (items[i].column == column)
            index = static_cast<int>(i);
    return index;
}

int HoveredColumnSortItem(const EclipseSet& found, const EclipseReportState& state)
{
    if (found.Count() < 1 || state.HoverColumn <= 0 || !EclipseColumns)
        return -1;
    const auto column = EclipseColumns->Column(state.HoverColumn);
    return column ? SortItemForColumn(column->ColumnType()) : -1;
}

// ---- Output ----

PrintPageCount CountPrintPages(const EclipseSet& set, int n, int headerLines, bool aspects)
{
    PrintPageCount count;
    if (n < 1)
        n = 1;
    if (aspects) {
        int started = 0;
        int used = headerLines + 1;
        for (int i = 1; i <= set.Count(); ++i) {
            const int lines = 1 + static_cast<int>(set.Eclipse(i)->Aspects().size());
            // An eclipse that does not fit moves to a new page with all its aspect lines. With n
            // 10 and a 5-line header, used starts at 6; two eclipses of 3 lines give 9 and then
            // 12, so the second opens page 2 and leaves 3 lines there.
            if (used + lines > n) {
                ++started;
                used = lines;
            } else {
                used += lines;
            }
        }
        count.pages = started + 1;
        count.lastLines = used;
    } else {
        const int total = headerLines + set.Count() + 1;
        count.pages = total / n + (total % n != 0 ? 1 : 0);
        // A remainder of 0 means the last page is full, so it reports n and not 0.
        count.lastLines = total % n != 0 ? total % n : n;
    }
    return count;
}

std::string PrintQuestion(const PrintPageCount& count)
{
    return "Send " + std::to_string(count.pages) + " pages to printer? (Last page has " +
           std::to_string(count.lastLines) + " lines)";
}

// Writes one line per aspect. A number outside the current aspect set or the point range leaves
// its field empty, but the line, its tabs and the orb remain, so the columns stay in place.
std::string EclipseAspectText(const EclipseEntry& entry, double fixedPosition)
{
    std::string text;
    for (const EclipseAspect& a : entry.Aspects()) {
        std::string abbreviation;
        if (a.aspect >= 1 && a.aspect <= CurrentAspectSet.Count)
            abbreviation =
                TrimTrailingBlanks(CurrentAspectSet.Record(a.aspect).Abbreviation.substr(0, 4));
        std::string point;
        if (a.point == 0)
            point = FormatSignedDMS(fixedPosition, 1, 2, VbFalse, VbTrue, VbFalse, VbFalse, VbFalse,
                                    VbTrue);
        else if (a.point >= 1 && a.point <= 100)
            point = TrimTrailingBlanks(PointLongNames[static_cast<size_t>(a.point)]);
        text += "   " + abbreviation + "\t " + point + "\t Orb " + DegMinText(a.orb) + kCrLf;
    }
    return text;
}

// Goes by the Show flags alone, not by EclipseColumnDrawn, so a shown solar-only column is copied
// even when no solar eclipse was found. Each cell ends in a tab, the last of a line included.
std::string BuildCopyText(const EclipseSet& set, const EclipseColumnSet& columns,
                          const std::string& header, bool hasLunar, bool aspects,
                          double fixedPosition)
{
    std::string text = header + kCrLf + "--------" + kCrLf + kCrLf;
    for (int line = 1; line <= 2; ++line) {
        for (int k = 1; k <= columns.Count(); ++k) {
            const auto c = columns.Column(k);
            if (!c->Show())
                continue;
            // Without lunar eclipses the second caption of type 9 is blanked, but with the same
            // width, so the cells below still line up. The width is held to 0 before the cast,
            // since a negative one would become a huge size.
            if (line == 2 && c->ColumnType() == 9 && !hasLunar)
                text += std::string(static_cast<size_t>(std::max<int>(0, c->TextWidth())), ' ');
            else
                text += PadTextLeft(line == 1 ? c->ShortDescription1() : c->ShortDescription2(),
                                    c->TextWidth());
            text += '\t';
        }
        text += kCrLf;
    }
    for (int i = 1; i <= set.Count(); ++i) {
        const EclipseEntry& e = *set.Eclipse(i);
        // A hidden eclipse is skipped together with its aspect lines.
        if (!e.Show())
            continue;
        for (int k = 1; k <= columns.Count(); ++k) {
            const auto c = columns.Column(k);
            if (c->Show())
                text += PadTextLeft(e.TextDataIn(c->ColumnType(), false), c->TextWidth()) + '\t';
        }
        text += kCrLf;
        if (aspects)
            text += EclipseAspectText(e, fixedPosition);
    }
    return text;
}

// The & marks the access key of the button: R for several charts, V otherwise.
std::string ChartButtonCaption(int numberSelected)
{
    return numberSelected > 1 ? "C&reate Charts" : "&View Chart";
}

// ---- The column file ----

std::string EclipseColumnsFile()
{
    // The name is appended directly, so the folder path has to end with its separator.
    return FolderPaths[fpAppDataLocal] + "EclCols.ini";
}

// The keys are numbered by position in the column set, not by column type, so a change in the
// order of the columns would hand stored values to the wrong ones.
void LoadEclipseColumnSettings(EclipseColumnSet& columns, int& widthTwips, int& heightTwips)
{
    const std::string file = EclipseColumnsFile();
    widthTwips = static_cast<int>(
        ReadIniValue(kMainSection, "EclViewWidth", kEclipseWindowWidthTwips, file));
    heightTwips = static_cast<int>(
        ReadIniValue(kMainSection, "EclViewHeight", kEclipseWindowHeightTwips, file));
    for (int k = 1; k <= columns.Count(); ++k) {
        const auto c = columns.Column(k);
        const std::string n = std::to_string(k);
        c->SetShow(ReadIniValue("Columns", "ColShow" + n, c->ColumnType() == 10 ? 0 : -1, file) !=
                   0);
        const double width =
            ReadIniValue("Columns", "ColWidth" + n, static_cast<double>(c->TextWidth()), file);
        // A negative or non-finite width from the file falls back to the text width; 0 is accepted
        // as it stands.
        c->SetColumnWidth(std::isfinite(width) && width >= 0 ? static_cast<float>(width)
                                                             : static_cast<float>(c->TextWidth()));
    }
    // A size no window can have (a damaged file) gives the default one.
    if (widthTwips <= 0 || heightTwips <= 0) {
        widthTwips = kEclipseWindowWidthTwips;
        heightTwips = kEclipseWindowHeightTwips;
    }
}

void SaveEclipseColumnSettings(const EclipseColumnSet& columns, int widthTwips, int heightTwips)
{
    const SettingsWriteBatch batch; // one rewrite of each file for the group
    const std::string file = EclipseColumnsFile();
    // The folder has to exist before the file can be written into it.
    MakeFolderPath(FolderPaths[fpAppDataLocal]);
    WriteIniValue(kMainSection, "EclViewWidth", widthTwips, file);
    WriteIniValue(kMainSection, "EclViewHeight", heightTwips, file);
    for (int k = 1; k <= columns.Count(); ++k) {
        const auto c = columns.Column(k);
        const std::string n = std::to_string(k);
        WriteIniValue("Columns", "ColShow" + n, c->Show() ? -1 : 0, file);
        WriteIniValue("Columns", "ColWidth" + n, c->ColumnWidth(), file);
    }
}

void DeleteEclipseColumnSettings()
{
    std::error_code ignored;
    // The overload with an error code reports a failure there instead of throwing. After the
    // removal LoadEclipseColumnSettings finds no values and gives the defaults.
    std::filesystem::remove(EclipseColumnsFile(), ignored);
}

// Names no file, so these values do not go to the column file, and DeleteEclipseColumnSettings
// leaves them in place. The sort column is stored as a column type, the form SortListIndexOf
// expects.
void SaveEclipseReportSwitches(int sortColumn)
{
    WriteIniString(kMainSection, "DynGlyphsOn", std::to_string(DynamicState.DynGlyphsOn));
    WriteIniString(kMainSection, "DynColorsOn", std::to_string(DynamicState.DynColorsOn));
    WriteIniString(kMainSection, "DynBoldOn", std::to_string(DynamicState.DynBoldOn));
    WriteIniString(kMainSection, "EclSort", std::to_string(sortColumn));
}

void FoundEclipseKinds(const EclipseSet& set, bool& solar, bool& lunar)
{
    solar = lunar = false;
    // The conditional yields a reference to one of the two flags, and that one is set. An empty
    // set leaves both false.
    for (int i = 1; i <= set.Count(); ++i)
        (set.Eclipse(i)->Lunar() ? lunar : solar) = true;
}

int MakeEclipseChart(const EclipseEntry& entry, int radixPosition)
{
    if (entry.Record() == 0)
        return -1;
    // Only the record of the entry's own kind is read; the other is passed on unfilled, and the
    // kind argument tells which one counts.
    SolarEclipseRecord solar;
    LunarEclipseRecord lunar;
    const bool read = entry.Lunar() ? ReadLunarEclipseRecord(entry.Record(), lunar)
                                    : ReadSolarEclipseRecord(entry.Record(), solar);
    if (!read)
        return -1;
    // A position outside the list counts as no radix chart instead of failing. The id itself is
    // passed here, where ReadSearchParams turns it into a slot.
    int radix = 0;
    if (radixPosition >= 1 && radixPosition <= ChartListCount)
        radix = ChartListIds[static_cast<size_t>(radixPosition)];
    const int slot = CalcEclipseChart(entry.Lunar() ? kEclipseLunar : kEclipseSolar, solar, lunar,
                                      radix, CalcOptions());
    return slot > 0 ? slot : -1;
}

EclipseChartsMade AddEclipseCharts(const std::vector<const EclipseEntry*>& chosen,
                                   int radixPosition)
{
    EclipseChartsMade made;
    if (chosen.empty())
        return made;
    if (chosen.size() == 1) {
        int slot = MakeEclipseChart(*chosen.front(), radixPosition);
        if (slot < 1)
            return made;
        AddChartToList(slot, false, true, false);
        // Tested after the attempt to add: with a full list the outcome stays Nothing, so the
        // caller does not show a chart the list did not take.
        if (ChartListFull)
            return made;
        made.outcome = EclipseChartsMade::ShowOne;
        made.slot = slot;
        return made;
    }
    // A chart that cannot be made is passed over and the rest still go to the list, so the outcome
    // is ShowMain without a count of failures.
    for (const EclipseEntry* e : chosen) {
        int slot = MakeEclipseChart(*e, radixPosition);
        if (slot > 0)
            AddChartToList(slot, false, false, false);
    }
    made.outcome = EclipseChartsMade::ShowMain;
    return made;
}

EclipseSearchOptions EclipseSearchOptionsNow()
{
    EclipseSearchOptions options;
    options.phaseTimes = ProgramSettings.EclipsePhaseTimes;
    options.calc = CalcOptions();
    options.pointsFolder = FolderPaths[fpPointsColors];
    return options;
}

bool HasAspectTarget(const EclipseSearchRequest& request)
{
    return request.UseFixed || request.UseRadix;
}

bool EclipseColumnDrawn(const EclipseColumn& column, bool hasSolar, bool hasLunar)
{
    return column.Show() && !(column.SolarOnly() && !hasSolar) &&
           !(column.LunarOnly() && !hasLunar);
}

// Works in two passes, as the share of a column needs the sum of all old widths before the first
// is replaced. Stored widths 100 and 300 in an area of 800 become 200 and 600; if the texts need
// 250 and 400, the result is 250 and 600, and the sum of 850 tells the caller that the report is
// wider than the area.
double FitEclipseColumnWidths(EclipseColumnSet& columns, const EclipseSet& found, bool hasSolar,
                              bool hasLunar, bool glyphs, int area,
                              const std::function<double(const std::string&)>& textWidth)
{
    const double blank = textWidth(" ");
    double sum = 0;
    for (int k = 1; k <= columns.Count(); ++k)
        if (EclipseColumnDrawn(*columns.Column(k), hasSolar, hasLunar))
            sum += columns.Column(k)->ColumnWidth();
    // Limits the measuring for long searches; a longer text further down does not widen its
    // column.
    constexpr int kMeasuredRows = 500;
    double total = 0;
    for (int k = 1; k <= columns.Count(); ++k) {
        const auto c = columns.Column(k);
        if (!EclipseColumnDrawn(*c, hasSolar, hasLunar))
            continue;
        double needed =
            std::max(textWidth(c->ShortDescription1()), textWidth(c->ShortDescription2()));
        for (int i = 1; i <= std::min(found.Count(), kMeasuredRows); ++i)
            needed =
                std::max(needed, textWidth(found.Eclipse(i)->TextDataIn(c->ColumnType(), glyphs)));
        // A blank each side, as the captions are drawn.
        needed += 3 * blank;
        // If all drawn columns have width 0 there is nothing to share by, and the needed width
        // decides alone.
        const double current = sum > 0 ? static_cast<double>(c->ColumnWidth()) * area / sum : 0;
        const double width = std::max(current, needed);
        c->SetColumnWidth(static_cast<float>(width));
        total += width;
    }
    return total;
}

void DateBoxDefaults(const std::string& text, int& month, int& year)
{
    int day = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, style, false, 1, 0);
    // Clears whatever the failed reading may have left, so the caller gets either a full pair or
    // two zeros.
    if (error != VbFalse)
        month = year = 0;
}

std::optional<std::string> LeftDateBoxText(const std::string& text, int defaultMonth,
                                           int defaultYear)
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    // Takes the defaults DateBoxDefaults gave for the box's earlier text. The style read here goes
    // into FormatDateText, which keeps the form in which the date was typed.
    ParseDate(text, day, month, year, error, style, true, defaultMonth > 0 ? defaultMonth : 1,
              defaultYear);
    if (error != VbFalse)
        return std::nullopt;
    return FormatDateText(day, month, year, style);
}

std::string FixedPositionText(const std::string& typed)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(typed, value, error);
    // The addition is about a quarter of a second of arc (0.00007 × 3600 = 0.252), enough to lift
    // a value that lies a rounding error below a whole second.
    return ZodiacDegMinSecText(value + 0.00007);
}

int SelectedRadixChartIndex()
{
    int index = -1;
    if (ChartListWindows* windows = CurrentChartListWindows()) {
        bool found = false;
        const int id = windows->SelectedChartId(found);
        // Without a selection the loop does not run, so the id is not compared. The result counts
        // from 0, to match the entries of RadixChartTexts.
        for (int i = 1; found && i <= ChartListCount; ++i)
            if (ChartListIds[static_cast<size_t>(i)] == id)
                index = i - 1;
    }
    return index;
}

std::string ChooseEclipseAspectSet(const std::string& shown)
{
    TheAspectManager.SetTempAspects(shown, false);
    OpenFileManagerFor(fkAspectSet, TheAspectManager.AspectFile(), 6);
    // Has to be copied before the reset below, which puts the program's own aspect set back.
    std::string chosen = TheAspectManager.AspectFile();
    TheAspectManager.ResetAspectFile(false);
    return chosen;
}

std::optional<std::string> ChooseEclipsePointSelection(const std::string& shown)
{
    OpenFileManagerFor(fkPoints, shown, 4);
    if (FileManagerChoice.empty())
        return std::nullopt;
    // Drops the folder and the last extension alone: "A.b.c" gives "A.b".
    return std::filesystem::path(FileManagerChoice).stem().string();
}

EclipseReportLook ReportLookOf(const std::vector<int>& bounds, bool hasSolar, bool hasLunar,
                               int found, double fixedPosition)
{
    EclipseReportLook look;
    // A borrowed pointer: EclipseColumns stays the owner, so the look must not be used after that
    // set is replaced or released.
    look.columns = EclipseColumns.get();
    look.bounds = bounds;
    look.glyphs = DynamicState.DynGlyphsOn != 0;
    look.colours = DynamicState.DynColorsOn != 0;
    look.hasSolar = hasSolar;
    look.hasLunar = hasLunar;
    look.found = found;
    look.fixedPosition = fixedPosition;
    return look;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dynamic_view_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "platform/profile.h"

namespace zn {

namespace {

// Works out the report window's geometry, selection, print paging and stored settings from plain
// values, so the window only passes in positions and draws the results. Columns are numbered from
// 1, and the entry after the last one holds the last column's right edge, which is why loops that
// move edges run to Count + 1. Hit tests and header cells round edges through one helper, so they
// agree to the pixel. DynamicColumnDrag strings the column functions together: Hover picks the
// edge and its minimum, DragTo records a position, and Drop applies it to the layout.
const DynamicColumnRecord& Column(const DynamicColumnLayout& columns, int k)
{
    return columns.Columns[static_cast<std::size_t>(k)];
}

DynamicColumnRecord& Column(DynamicColumnLayout& columns, int k)
{
    return columns.Columns[static_cast<std::size_t>(k)];
}

int ScaledLeft(const DynamicColumnLayout& columns, int k, double scale)
{
    return RoundEven(Column(columns, k).Left * scale);
}

} // namespace

const std::vector<std::string>& DynamicSortChoices()
{
    // The index of an entry is its sort key, so moving one means changing the numbers
    // DynamicSortKeyForColumn returns as well.
    static const std::vector<std::string> choices = {"Date/Time", "E/X/L Event", "Point 1",
                                                     "Point 2",   "Weighting",   "Event Type",
                                                     "Aspect",    "Position 1",  "Position 2"};
    return choices;
}

int DynamicSortKeyForColumn(int columnType)
{
    switch (columnType) {
    case dckPoint1:
    case dckPoint1House:
        return 2;
    case dckAspect:
        return 6;
    case dckPoint2:
    case dckPoint2House:
        return 3;
    case dckEnterExactLeave:
        return 1;
    case dckType1:
    case dckType2:
    case dckTypes:
        return 5;
    case dckPos1:
    case dckPos1DR:
        return 7;
    case dckPos2:
    case dckPos2DR:
        return 8;
    default:
        return 0;
    }
}

int DynamicColumnEdgeAt(const DynamicColumnLayout& columns, double scale, double x)
{
    // The cap keeps the loop inside the table when Count is larger than it should be.
    const int count = std::min(columns.Count, kMaxDynamicReportColumns);
    for (int i = 2; i <= count; ++i) {
        if (std::abs(x - ScaledLeft(columns, i, scale)) <= kDynamicEdgeGrip)
            return i;
    }
    return 0;
}

int DynamicHeaderColumnAt(const DynamicColumnLayout& columns, double scale, double x)
{
    int found = 0;
    const int count = std::min(columns.Count, kMaxDynamicReportColumns);
    for (int j = 1; j <= count; ++j) {
        // The loop runs on to keep the last match. An x exactly on an edge still belongs to the
        // column before it, and an x past the last column's right edge gives the last column.
        if (ScaledLeft(columns, j, scale) < x)
            found = j;
    }
    return found;
}

int DynamicResizeMinimum(const DynamicColumnLayout& columns, int column)
{
    // The first column has no edge before it to keep clear of, and its own edge is not dragged.
    if (column < 2 || column > columns.Count)
        return 0;
    return RoundEven(Column(columns, column - 1).Left + kDynamicMinimumColumn);
}

int DynamicResizePosition(double x, int minimum, double scale)
{
    // A pointer left of the minimum holds the edge there: with minimum 43 and scale 1, x = 20
    // gives 43 and x = 58 gives 58.
    return std::max(RoundEven(x), RoundEven(minimum * scale));
}

bool ApplyDynamicColumnResize(DynamicColumnLayout& columns, int column, int position, double scale)
{
    // Rejects scale 0 before the division below, and column 0, which stands for no held edge.
    if (column < 2 || column > columns.Count || scale <= 0)
        return false;
    const int shift = RoundEven(position / scale - Column(columns, column).Left);
    if (shift == 0)
        return false;
    // Later edges move by the same shift, so only the column before the dragged edge changes
    // width. Dragging edge 3 from 100 to 130 makes column 2 wider by 30 and moves the right edge
    // of the last column by 30 too.
    for (int k = column; k <= columns.Count + 1; ++k)
        Column(columns, k).Left += static_cast<float>(shift);
    return true;
}

std::vector<int> AddDynamicChartColumns(DynamicColumnLayout& columns, bool differentPositionChart,
                                        bool severalRadixCharts)
{
    std::vector<int> added;
    auto present = [&](int kind) {
        for (int k = 1; k <= columns.Count; ++k) {
            if (Column(columns, k).Kind == kind)
                return true;
        }
        return false;
    };
    // Both needs are settled before anything is appended; the room in the table is checked again
    // for each kind, because the first one may take the last free place.
    const bool need23 = differentPositionChart && !present(dckChart2);
    const bool need22 = severalRadixCharts && !present(dckChart1);
    for (const auto& [needed, kind] :
         {std::pair{need23, dckChart2}, std::pair{need22, dckChart1}}) {
        if (!needed || columns.Count >= kMaxDynamicReportColumns)
            continue;
        // A new column starts where the last one ends, or at the first column's place in an empty
        // table.
        const float left = columns.Count > 0 ? columns.RightEdge() : kFirstDynamicColumnLeft;
        ++columns.Count;
        DynamicColumnRecord& record = Column(columns, columns.Count);
        record.Kind = kind;
        record.Alignment = dcaLeft;
        record.Left = left;
        // The right edge has to be written with the column, because the next one appended starts
        // from it.
        Column(columns, columns.Count + 1).Left = left + DynamicColumnDefaultWidth(kind);
        added.push_back(kind);
    }
    return added;
}

std::vector<DynamicHeaderCell> DynamicHeaderCells(DynamicColumnLayout& columns, double scale,
                                                  int width, int blankWidth)
{
    std::vector<DynamicHeaderCell> cells;
    const int count = std::min(columns.Count, kMaxDynamicReportColumns);
    for (int k = 1; k <= count; ++k) {
        const DynamicColumnRecord& column = Column(columns, k);
        const bool knownKind = column.Kind >= 0 && column.Kind < kDynamicColumnKindCount;
        // Written before the cell is built, because cell.right below reads this entry. It replaces
        // the last column's stored right edge on each call, so callers see their table change.
        if (k == count && knownKind)
            Column(columns, k + 1).Left = column.Left + DynamicColumnDefaultWidth(column.Kind);
        DynamicHeaderCell cell;
        cell.left = ScaledLeft(columns, k, scale);
        cell.right = ScaledLeft(columns, k + 1, scale);
        // A right edge of 0 counts as not set, which can be so for a last column of unknown kind;
        // its cell then reaches to the end of the header.
        if (cell.right == 0)
            cell.right = width;
        cell.separator = k > 1;
        cell.textX = k > 1 ? cell.left + blankWidth : cell.left;
        if (knownKind)
            cell.text = DynamicColumnHeader(column.Kind);
        cells.push_back(cell);
    }
    return cells;
}

int DynamicLineAtPress(double y, int lineHeight, const DynamicPageState& page)
{
    if (lineHeight < 1 || !(y > 0 && y < static_cast<double>(page.linesPerPage) * lineHeight))
        return 0;
    const int line = static_cast<int>(std::floor(y / lineHeight)) + page.top + 1;
    return line > page.lines ? 0 : line;
}

int DynamicLineAtDrag(double y, int lineHeight, const DynamicPageState& page)
{
    if (lineHeight < 1 || page.lines < 1)
        return 0;
    int line = static_cast<int>(std::floor(y / lineHeight)) + page.top + 1;
    // Unlike a press, a drag off the page sticks to its first or last row: top 10 with 5 lines per
    // page keeps the line within 11..15. The max with 1 keeps the upper bound from falling below
    // the lower one, which std::clamp requires.
    line = std::clamp(line, page.top + 1, page.top + std::max(1, page.linesPerPage));
    return std::min(line, page.lines);
}

DynamicKeyStep DynamicArrowKey(int direction, int selected, const DynamicPageState& page)
{
    DynamicKeyStep step{selected, page.top};
    if (direction < 0 && selected >= 2)
        --step.selected;
    else if (direction > 0 && selected < page.lines)
        ++step.selected;
    if (step.selected < 1 || page.linesPerPage < 1)
        return step;
    // A selection that leaves the page pulls the page after it: by one line
    // at the page's edge, and back to it when it had been scrolled away.
    const int row = step.selected - page.top - 1;
    if (row >= page.linesPerPage)
        step.top = step.selected - page.linesPerPage;
    else if (row < 0)
        step.top = step.selected - 1;
    return step;
}

int DynamicSelectionAfterDelete(int selected, int lines)
{
    if (lines < 1)
        return 0;
    return std::clamp(selected, 1, lines);
}

DynamicPrintPlan PlanDynamicPrint(int reportLines, const std::string& headerText, double pageHeight,
                                  double topMargin, double bottomMargin, double textHeight)
{
    DynamicPrintPlan plan;
    // The margins and a further hundredth of the page are taken off. A height of 1000 with margins
    // of 0.05 each leaves 890; text 12 high fits 74 times, and less 5 that is 69 lines per page.
    const double usable = pageHeight * (1 - topMargin - bottomMargin - 2 * 0.005);
    const int fit = textHeight > 0 ? static_cast<int>(std::floor(usable / textHeight)) : 0;
    plan.linesPerPage = std::max(1, fit - 5);
    plan.headerLines = 1;
    // Searching on from at + 2 steps over the pair just counted. A header text without a line
    // break, even an empty one, counts as one line.
    for (std::size_t at = headerText.find("\r\n"); at != std::string::npos;
         at = headerText.find("\r\n", at + 2))
        ++plan.headerLines;
    plan.totalLines = std::max(0, reportLines) + plan.headerLines;
    // Whole pages, so that a report filling its last page exactly is not
    // announced with an empty page more.
    plan.pages = (plan.totalLines - 1) / plan.linesPerPage + 1;
    // totalLines is at least 1 because of the header, so the subtraction cannot go negative. At 69
    // lines per page, 138 lines make 2 pages with 69 on the last, and 139 make 3 pages with 1 on
    // the last.
    plan.lastPageLines = (plan.totalLines - 1) % plan.linesPerPage + 1;
    return plan;
}

std::string DynamicPrintQuestion(const DynamicPrintPlan& plan)
{
    return "Send " + std::to_string(plan.pages) + " pages to printer? (Last page has " +
           std::to_string(plan.lastPageLines) + " lines)";
}

bool SaveDynamicViewColumns(const DynamicColumnLayout& columns, bool severalRadixCharts,
                            bool differentPositionChart, int windowWidth,
                            const std::string& iniFile)
{
    // The local data folder may not be made yet on a first run.
    std::error_code error;
    // With the error code passed in, a failure to make the folder does not throw; it is not
    // checked here, and the result rests on the writes below.
    std::filesystem::create_directories(std::filesystem::path(iniFile).parent_path(), error);
    if (!SaveDynamicColumns(columns, severalRadixCharts, differentPositionChart, iniFile))
        return false;
    // Opened only after the columns are written, so that saving the width keeps the new column
    // section instead of putting back an older one.
    ProfileFile file(iniFile);
    if (file.LoadFailed())
        return false;
    file.Set("Zenthra", "DynViewWidth", std::to_string(windowWidth));
    return file.Save();
}

int ReadDynamicViewWidth(const std::string& iniFile, int fallback)
{
    const ProfileFile file(iniFile);
    const std::string text = file.Get("Zenthra", "DynViewWidth");
    if (text.empty())
        return fallback;
    const double value = ValOr(text, 0);
    // The range is tested on the double before the cast, because casting a value too large for int
    // is undefined. 812.7 gives 812, while 0.5 and 100000 give the fallback.
    return value >= 1 && value < 100000 ? static_cast<int>(value) : fallback;
}

DynamicColumnLayout RoomyDynamicColumns(const DynamicColumnLayout& columns)
{
    DynamicColumnLayout roomy = columns;
    for (int i = 1; i <= columns.Count + 1; ++i)
        Column(roomy, i).Left =
            kFirstDynamicColumnLeft + static_cast<float>((i - 1) * kDynamicFittingColumn);
    return roomy;
}

void NoteDynamicTextSpan(const DynamicColumnLayout& roomy, int from, int to,
                         std::vector<int>& needed)
{
    // The start of the text alone decides its column: 4100 units right of the first column's left
    // edge gives 4100 / 2000 + 1 = 3. Division drops the fraction toward zero, so a text starting
    // a little left of the first column still counts for column 1.
    const int column =
        (from - static_cast<int>(kFirstDynamicColumnLeft)) / kDynamicFittingColumn + 1;
    if (column < 1 || column > roomy.Count || to <= from ||
        static_cast<std::size_t>(column) >= needed.size())
        return;
    const auto c = static_cast<std::size_t>(column);
    const int left = static_cast<int>(roomy.Columns[c].Left);
    const int right = left + kDynamicFittingColumn;
    // Room is measured from the edge the text is aligned to, so any indent counts. In column 3,
    // whose left edge lies at 4000 from the first, a text from 4100 to 4250 needs 250 when
    // left-aligned and 150 when centred; a right-aligned one starting at 5900 needs 100.
    const int width = roomy.Columns[c].Alignment == dcaRight     ? right - from
                      : roomy.Columns[c].Alignment == dcaCentred ? to - from
                                                                 : to - left;
    needed[c] = std::max(needed[c], width);
}

void WidenDynamicColumns(DynamicColumnLayout& columns, const std::vector<int>& needed,
                         int blankWidth,
                         const std::function<int(const std::string& title)>& headerWidth)
{
    const int count = columns.Count;
    if (count < 1 || count > kMaxDynamicReportColumns)
        return;
    float shift = 0; // how far the columns so far were widened
    for (int i = 1; i <= count; ++i) {
        const auto c = static_cast<std::size_t>(i);
        DynamicColumnRecord& column = columns.Columns[c];
        const float left = column.Left;
        // Both edges are read before this column is moved, and the next one has not been shifted
        // yet, so right - left is the old width.
        const float right = (i == count && columns.Columns[c + 1].Left <= left)
                                ? left + DynamicColumnDefaultWidth(column.Kind)
                                : columns.Columns[c + 1].Left;
        const int text = c < needed.size() ? needed[c] : 0;
        // A column without measured text asks for nothing here, not even the blank; its header can
        // still widen it below.
        int wanted = text > 0 ? text + blankWidth : 0;
        if (column.Kind >= 0 && column.Kind < kDynamicColumnKindCount && headerWidth)
            wanted =
                std::max(wanted, headerWidth(DynamicColumnHeader(column.Kind)) + 3 * blankWidth);
        column.Left = left + shift;
        // With edges 10, 60 and 100 and needs of 70 and 30, the first column grows by 20, the
        // second moves to 80 and keeps its width of 40, and the right edge ends at 120.
        shift += std::max(0.0f, static_cast<float>(wanted) - (right - left));
        if (i == count)
            columns.Columns[c + 1].Left = right + shift;
    }
}

void DynamicRunColumnFlags(bool& differentPositionChart, bool& severalRadixCharts)
{
    differentPositionChart = false;
    severalRadixCharts = false;
    DynamicRequestColumnFlags(DynamicState.RequestList, differentPositionChart, severalRadixCharts);
}

void StoreDynamicViewSwitches()
{
    WriteIniString(kMainSection, "DynGlyphsOn", std::to_string(DynamicState.DynGlyphsOn));
    WriteIniString(kMainSection, "DynColorsOn", std::to_string(DynamicState.DynColorsOn));
    WriteIniString(kMainSection, "DynBoldOn", std::to_string(DynamicState.DynBoldOn));
    WriteIniString(kMainSection, "DynSort", std::to_string(DynamicState.DynSort));
    // The file gets the switch's number, while the program's settings keep only whether it is
    // nonzero.
    ProgramSettings.DynGlyphsOn = DynamicState.DynGlyphsOn != 0;
    ProgramSettings.DynColorsOn = DynamicState.DynColorsOn != 0;
    ProgramSettings.DynBoldOn = DynamicState.DynBoldOn != 0;
    ProgramSettings.DynSort = DynamicState.DynSort;
}

void StoreDynamicViewColumns(int windowWidth, const std::string& iniFile)
{
    const DynamicColumnLayout& columns = DynamicState.DynamicReportColumns;
    // A table without a valid column set is not saved, and the window's width is then not stored
    // either.
    if (columns.Count >= 1 && columns.Count <= kMaxDynamicReportColumns) {
        bool differentPositionChart = false;
        bool severalRadixCharts = false;
        DynamicRunColumnFlags(differentPositionChart, severalRadixCharts);
        // The two flags go in the opposite order to the call above; both are bool, so the compiler
        // would not notice them swapped.
        SaveDynamicViewColumns(columns, severalRadixCharts, differentPositionChart, windowWidth,
                               iniFile);
    }
}

std::pair<int, int> ReportRequestGrouping()
{
    const DynamicRequestBlock& block = DynamicState.Blocks[drtReport];
    return {block.Period, PeriodUnitOfCode(block.PeriodCode)};
}

bool DynamicColumnDrag::Hover(const DynamicColumnLayout& columns, double x)
{
    column_ = DynamicColumnEdgeAt(columns, 1.0, x);
    if (column_ > 0) {
        // Fixed while hovering, because DragTo gets no layout and relies on this value for the
        // whole drag.
        minimum_ = DynamicResizeMinimum(columns, column_);
        headerColumn_ = 0;
        return true;
    }
    headerColumn_ = DynamicHeaderColumnAt(columns, 1.0, x);
    return false;
}

void DynamicColumnDrag::DragTo(double x)
{
    position_ = DynamicResizePosition(x, minimum_, 1.0);
}

bool DynamicColumnDrag::Drop(DynamicColumnLayout& columns)
{
    const int column = column_;
    column_ = 0;
    // position_ is 0 until DragTo has run, so a press and release without a drag leaves the
    // columns alone. The held column was copied and cleared first, so the edge is let go whether
    // or not it moved.
    const bool moved = position_ > 0 && ApplyDynamicColumnResize(columns, column, position_, 1.0);
    position_ = 0;
    return moved;
}

int DynamicColumnDrag::SortKeyAt(const DynamicColumnLayout& columns, double x)
{
    headerColumn_ = DynamicHeaderColumnAt(columns, 1.0, x);
    // Returns -1 because 0 is a real key, date/time; HeaderClick sorts for 0 and above.
    if (headerColumn_ < 1)
        return -1;
    return DynamicSortKeyForColumn(columns.Columns[static_cast<std::size_t>(headerColumn_)].Kind);
}

} // namespace zn

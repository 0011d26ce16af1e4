// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/point_selection.h"

#include <algorithm>

#include <cerrno>
#include <cstring>

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"
#include "platform/seam.h"

namespace zn {

// Reads, writes and applies point selections: two flags and two running counts per selection,
// column 1 for the points themselves and column 2 for their heliocentric counterparts. A
// fixed-record file or an inline digit list passes through SelectPoint, which fills both columns,
// and points above kFixedPoints that are in use are then switched on as a block. Code that writes
// flags directly has to recount afterwards. User-defined points follow a set order: clear the old
// ones, read the definitions, calculate each chart, then publish names and glyphs and select the
// points again.
std::string PointEditFile;

bool NeverHeliocentric(int point)
{
    return point == ptMoon || point == ptNorthNode || point == ptSouthNode || point == ptFortune ||
           point == ptBlackMoon || point == ptSelena;
}

namespace {

// No user-defined points until a calculator is installed.
class NoUserPoints : public UserPointCalculator {
  public:
    bool Available() override { return false; }
    std::vector<UserPointDefinition> ReadDefinitions(const std::string&) override { return {}; }
    PointRecord Calculate(int, const UserPointDefinition&) override { return {}; }
};

Seam<UserPointCalculator, NoUserPoints> g_userPoints;

struct KindEntry {
    const char* name;
    const char* extension;
};
// Indexed directly by PointFileKind, so the rows must keep the order of that enum. Several kinds
// share an extension (rows 0, 4 and 9 all give ".pts"), so an extension does not identify a kind.
constexpr KindEntry kKinds[] = {
    {"Displayed Points", ".pts"},
    {"Aspected Points", ".adp"},
    {"Transiting Points", ".trp"},
    {"Progressing Points", ".prp"},
    {"Radix Points", ".pts"},
    {"Extra Transiting Points", ".etp"},
    {"Extra Progressing Points", ".epp"},
    {"Extra Radix Points", ".erp"},
    {"Displayed Transiting Points", ".trp"},
    {"Aspect Pattern Points", ".pts"},
};

constexpr char kInlineMark[] = "~|";

// Selects a point in column 1 and applies the column-2 rule.
void SelectPoint(PointSelection& s, int point)
{
    s.Select(point, 1, true);
    // A point with no heliocentric place keeps column 1 only, so the two counts can differ.
    if (NeverHeliocentric(point))
        return;
    s.Select(point == ptSun ? ptEarth : point, 2, true);
}

// Leaves selection.count as it was; a caller must reset the counts or call Recount afterwards.
void ClearPointFlags(PointSelection& s, int point)
{
    s.flags[point][1] = 0;
    s.flags[point][2] = 0;
}

// Rebuilds both counts from the flags, treating any non-zero flag as selected. count[0] stays 0
// because columns start at 1.
void Recount(PointSelection& s)
{
    s.count = {0, 0, 0};
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p)
        for (int c = 1; c <= 2; ++c)
            if (s.flags[p][c] != 0)
                ++s.count[c];
}

void ReportUnreadableSelection(const std::string& path, int err)
{
    const int number = FileErrorNumberOf(err);
    ShowMessage(path + "\r\n\r\nError " + std::to_string(number) + ": " +
                    FileErrorDescription(number),
                msg::OKOnly, GetResourceText(90, 1));
}

std::string ChartPointFileName(const CalcChartSlot& slot)
{
    std::string name = slot.PointFile;
    // A std::string keeps embedded NULs, so the name is cut at the first one before blanks are
    // trimmed; otherwise the leftover characters would end up in the file path.
    const std::size_t nul = name.find('\0');
    if (nul != std::string::npos)
        name.erase(nul);
    return TrimBlanks(name);
}

} // namespace

std::string PointFileKindName(int kind)
{
    return kind >= 0 && kind <= pfkAspectPattern ? kKinds[kind].name : "";
}

std::string PointFileKindExtension(int kind)
{
    return kind >= 0 && kind <= pfkAspectPattern ? kKinds[kind].extension : "";
}

void ReadInlinePointList(const std::string& text, PointSelection& selection)
{
    std::string list;
    const std::size_t start = text.find(kInlineMark);
    if (start != std::string::npos) {
        // The mark is two characters long, hence the + 2. For "~|0103~|" the list becomes "0103~|"
        // and is then cut at the second mark to "0103"; without a second mark it runs to the end
        // of the text.
        list = text.substr(start + 2);
        const std::size_t end = list.find(kInlineMark);
        if (end != std::string::npos)
            list.erase(end);
        if (list.size() > 999)
            list.erase(999);
    }
    for (int p = 1; p <= kMaxPoints; ++p)
        ClearPointFlags(selection, p);
    selection.count = {0, 0, 0};
    // Steps by whole pairs whether or not a pair is valid, so one stray character shifts all that
    // follow: "x0103" is read as "x0", which is skipped, and "10", with the final "3" left over.
    // Two digits reach 99 at most.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        const char hi = list[i];
        const char lo = list[i + 1];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9')
            continue;
        const int point = (hi - '0') * 10 + (lo - '0');
        if (point < 1 || point > PointCount)
            continue;
        if (selection.Selected(point, 1))
            continue; // a repeated number counts once
        SelectPoint(selection, point);
    }
}

void ReadPointFile(const std::string& path, PointSelection& selection, bool showMessages,
                   std::int16_t& result)
{
    // A path holding the mark is taken as the list itself and no file is opened.
    if (path.find(kInlineMark) != std::string::npos) {
        ReadInlinePointList(path, selection);
        return;
    }
    // Set before any early return, so an unreadable or empty file reports -1 with the selection
    // still untouched.
    result = -1;
    std::string bytes;
    // Cleared first so that an older error is not reported for this file; if the read fails
    // without setting errno, EIO stands in.
    errno = 0;
    if (!ReadWholeFile(path, bytes)) {
        ReportUnreadableSelection(path, errno ? errno : EIO);
        return;
    }
    if (bytes.empty()) {
        if (showMessages)
            ShowMessage("Point file " + path +
                            " is empty. Your previous point selection will remain in effect "
                            "until you edit this file or select another file which is not empty.",
                        msg::Exclamation, "Empty File");
        return;
    }
    result = 0;
    // The file replaces the whole selection: flags kept from before would
    // not be counted again by Select, which counts changes only.
    selection.flags = {};
    selection.count = {0, 0, 0};
    RecordReader in(bytes);
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p) {
        // The flag follows the 20-byte name: point 1 has it at offset 20, point 3 at 2 * 22 + 20 =
        // 64. A 65-byte file is too short for point 3's two flag bytes, so that point reads as not
        // selected.
        const std::size_t at = static_cast<std::size_t>(p - 1) * kPointFileRecordSize + 20;
        std::int16_t flag = 0;
        if (at + 2 <= bytes.size()) {
            in.Seek(at);
            flag = in.Int16();
        }
        if (flag != -1)
            ClearPointFlags(selection, p);
        else
            SelectPoint(selection, p);
    }
    // Overrides whatever the records of points above kFixedPoints said.
    SetPointSelectionAbove50(false, selection);
    // Needed even after the call above, which returns before counting when no extra points are in
    // use; ClearPointFlags does not adjust the counts either.
    Recount(selection);
}

std::string PointFileBytes(const PointSelection& selection)
{
    RecordWriter out;
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p) {
        out.FixedText(PointNames[p], 20);
        // Only column 1 is stored; SelectPoint derives column 2 again when the file is read.
        out.Int16(selection.Selected(p, 1) ? -1 : 0);
    }
    return out.Take();
}

bool IsExtraPointFileKind(int kind)
{
    return kind == pfkExtraTransiting || kind == pfkExtraProgressing || kind == pfkExtraRadix;
}

bool WritePointFile(const std::string& path, const std::string& editName, int kind)
{
    const bool extraPoints = IsExtraPointFileKind(kind);
    std::string error;
    if (!WriteFileAtomically(path, extraPoints ? std::string{} : PointFileBytes(DisplayedPoints),
                             &error)) {
        ShowMessage(path + "\r\n\r\n" + error, msg::OKOnly | msg::Exclamation,
                    GetResourceText(90, 1));
        return false;
    }
    // Changed only after a successful write, so a failure leaves the previous edit name in place.
    PointEditFile = editName;
    return true;
}

std::string PointGlyphOf(const PointGlyphLookup& pointGlyph, int point)
{
    return pointGlyph ? pointGlyph(point) : std::string(" ");
}

void PointEditorLists(const std::string& path, std::vector<PointEditorItem>& on,
                      std::vector<PointEditorItem>& off, const PointGlyphLookup& pointGlyph)
{
    on.clear();
    off.clear();
    std::string bytes;
    ReadWholeFile(path, bytes);
    RecordReader in(bytes);
    for (int p = 1; p <= kFixedPoints; ++p) {
        const std::size_t at = static_cast<std::size_t>(p - 1) * kPointFileRecordSize + 20;
        // Unlike in ReadPointFile, a point whose record is missing lands in neither list, rather
        // than counting as off.
        if (at + 2 > bytes.size())
            continue; // a record that cannot be read is skipped
        in.Seek(at);
        PointEditorItem item{PointGlyphOf(pointGlyph, p) + " " + PointNames[p], p};
        (in.Int16() == -1 ? on : off).push_back(std::move(item));
    }
}

void LoadPointSelectionFiles(const PointFileSettings& settings)
{
    // File names are appended directly, so the folder text must already end with its separator.
    const std::string& folder = FolderPaths[fpPointsColors];
    std::int16_t result = 0;
    // The result is not examined: a file that cannot be read or is empty leaves that selection as
    // it was, and the next one is still loaded.
    ReadPointFile(folder + TrimBlanks(settings.PointFileName) + ".pts", DisplayedPoints, false,
                  result);
    ReadPointFile(folder + TrimBlanks(settings.AspPntFileName) + ".adp", AspectedPoints, false,
                  result);
    ReadPointFile(folder + TrimBlanks(settings.WheelTransitFileName) + ".trp", TransitingPoints,
                  false, result);
}

std::string LoadChartPointFile(int slot, const std::string& newName, const std::string& loadedName,
                               const std::string& generalPointFile)
{
    CalcChartSlot& chart = ChartSlot(slot);
    const std::string own = ChartPointFileName(chart);
    // The cleaned name is written back to the slot even when nothing gets loaded; newName is not
    // stored there.
    chart.PointFile = own;
    const std::string name = newName.empty() ? own : newName;
    // With the chart's own name "abc", no newName and "xyz" loaded, "abc.pts" is read. If the
    // chosen name and loadedName are both empty, the general file is not read again.
    if (name == loadedName)
        return {};
    std::int16_t result = 0;
    ReadPointFile(FolderPaths[fpPointsColors] + (name.empty() ? generalPointFile : name) + ".pts",
                  DisplayedPoints, true, result);
    return name;
}

void IntersectPointSelections(PointSelection& selection, const PointSelection& other)
{
    // Each column is compared separately, and Select keeps the counts in step as it switches
    // points off.
    for (int p = 1; p <= PointCount && p <= kMaxPoints; ++p)
        for (int c = 1; c <= 2; ++c)
            if (selection.Selected(p, c) && !other.Selected(p, c))
                selection.Select(p, c, false);
    // Extra points in use end up selected in both columns, whatever the other selection holds.
    SetPointSelectionAbove50(false, selection);
}

void SetPointSelectionAbove50(bool clear, PointSelection& selection)
{
    if (clear) {
        // Runs to kMaxPoints rather than PointCount, so flags left from a time when more points
        // were in use go too.
        for (int p = kFixedPoints + 1; p <= kMaxPoints; ++p)
            ClearPointFlags(selection, p);
    } else {
        if (PointCount <= kFixedPoints)
            return;
        for (int p = kFixedPoints + 1; p <= PointCount && p <= kMaxPoints; ++p)
            selection.flags[p][1] = selection.flags[p][2] = -1;
    }
    Recount(selection);
}

bool CheckMidpointMember(std::int16_t& point)
{
    // A refused point is returned unchanged; only the Sun is rewritten in place, with the same
    // substitution SelectPoint makes for column 2.
    if (point == ptMoon || (point >= ptNorthNode && point <= ptFortune) ||
        (point >= ptBlackMoon && point <= ptPolarDescendant) || point == ptSelena)
        return false;
    if (point == ptSun)
        point = ptEarth;
    return true;
}

void InstallUserPointCalculator(std::shared_ptr<UserPointCalculator> calculator)
{
    g_userPoints.Install(std::move(calculator));
}

void ClearUserPoints(const std::vector<int>& slots)
{
    for (int slot : slots) {
        // Slot 0 ends the list: {3, 0, 5} clears chart 3 only.
        if (slot == 0)
            break;
        CalcChartSlot& chart = ChartSlot(slot);
        for (int p = kFixedPoints + 1; p <= kMaxPoints; ++p) {
            ClearPoint(chart, p);
            chart.Declination[p] = 0;
            chart.RightAscension[p] = 0;
        }
    }
    // Happens even for an empty slot list, so extra points stay off in DisplayedPoints until
    // something selects them again.
    SetPointSelectionAbove50(true, DisplayedPoints);
}

std::vector<UserPointDefinition> ReadUserPointDefinitions(const std::string& userPointFile)
{
    UserPointCalculator& calculator = g_userPoints.Current();
    // Also guarantees that PointCount - kFixedPoints below is positive, so its conversion to an
    // unsigned size cannot wrap. With three extra points in use and five definitions, the first
    // three are kept.
    if (PointCount <= kFixedPoints || !calculator.Available())
        return {};
    std::vector<UserPointDefinition> definitions = calculator.ReadDefinitions(
        FolderPaths[fpPointsColors] + TrimBlanks(userPointFile) + ".ptu");
    // As many points as the loaded file put into use (PointCount).
    definitions.resize(std::min<std::size_t>(definitions.size(),
                                             static_cast<std::size_t>(PointCount - kFixedPoints)));
    return definitions;
}

void CalcUserPointsInSlot(int slot, const std::vector<UserPointDefinition>& definitions)
{
    UserPointCalculator& calculator = g_userPoints.Current();
    CalcChartSlot& chart = ChartSlot(slot);
    for (std::size_t d = 0; d < definitions.size(); ++d) {
        const int point = kFixedPoints + 1 + static_cast<int>(d);
        const PointRecord position = calculator.Calculate(slot, definitions[d]);
        // The record must be stored first, because CalcEquatorialPositions is given only the chart
        // and the point number, not the position.
        SetPointRecord(chart, point, position);
        chart.Retrograde[point] = position.longitudeSpeed < 0 ? -1 : 0;
        CalcEquatorialPositions(chart, chart.Obliquity, chart.ZodiacOffset, point);
    }
}

std::vector<UserPointGlyph> CalcUserDefinedPoints(const std::vector<int>& slots,
                                                  const std::string& userPointFile)
{
    ClearUserPoints(slots);
    std::vector<UserPointGlyph> glyphs;
    const std::vector<UserPointDefinition> definitions = ReadUserPointDefinitions(userPointFile);
    // Returning here leaves the extra points cleared and deselected by ClearUserPoints.
    if (definitions.empty())
        return glyphs;
    // Stays false when the list is empty or starts with slot 0; the shared point names are then
    // left alone and no glyphs are returned.
    bool calculated = false;
    for (int slot : slots) {
        if (slot == 0)
            break;
        CalcUserPointsInSlot(slot, definitions);
        calculated = true;
    }
    for (std::size_t d = 0; calculated && d < definitions.size(); ++d) {
        const int point = kFixedPoints + 1 + static_cast<int>(d);
        // Names are global rather than per chart, so one definition names its point for all slots.
        PointNames[point] = definitions[d].name.substr(0, 24);
        PointLongNames[point] = PointNames[point];
        glyphs.push_back({point, definitions[d].glyph.substr(0, 3)});
    }
    SetPointSelectionAbove50(false, DisplayedPoints);
    return glyphs;
}

// Besides the selections, this empties the edit file name and drops the installed calculator, so
// user-defined points need a new installation after a reset.
void ResetPointSelections()
{
    ResetSelectedPoints();
    PointEditFile.clear();
    g_userPoints.Install(nullptr);
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 10, PointSelections, ResetPointSelections);

} // namespace zn

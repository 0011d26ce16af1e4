// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/report_points.h"

#include <utility>

#include "calc/aspects/point_selection.h"
#include "calc/chart/chart_rotation.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/tables/planet_order.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/midpoints.h"
#include "core/values/value_text_settings.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"
#include "reports/buffer/report_line_buffer.h"

namespace zn {

// Settles which points of chart A and chart B a report shows, turns chart B onto chart A when
// asked, and builds the midpoint and difference lists from that choice. The two slots below are
// set first. SelectReportPoints then passes each chart's point file through the shared
// DisplayedPoints and condenses the result into one column of ReportPointSelection, which the list
// builders and ExcludeOppositePoints read afterwards. ApplyPointFile undoes the side effects on
// DisplayedPoints and on chart B's slot, and ReportPointScope ties the two calls together.
std::int16_t ReportChartSlot = 0;
std::int16_t ReportSecondSlot = 0;
PointSelection ReportPointSelection;
double ReportSuperimpositionAngle = 0;
std::int16_t SuperimposedSlot = 0;

namespace {

// A position in display order, not a point number: PointInPlanetOrder turns one into the other,
// and the pair lists look no further than this position.
constexpr int kLastDisplayPosition = 50;

// The own point file of a chart slot: cut at its first NUL, trimmed.
std::string OwnPointFile(const CalcChartSlot& slot)
{
    // An empty result means the chart has no file of its own, and SelectReportPoints then falls
    // back on settings.PointFileName.
    std::string name = slot.PointFile;
    const std::size_t nul = name.find('\0');
    if (nul != std::string::npos)
        name.erase(nul);
    return TrimBlanks(name);
}

std::string PointFilePath(const std::string& name)
{
    return FolderPaths[fpPointsColors] + TrimTrailingBlanks(name) + ".pts";
}

bool ShowsChartBTurned(const ReportSettings& settings)
{
    // These are the conditions under which SelectReportPoints turns chart B's own slot. The two
    // must stay alike, or chart B would stay turned or receive positions that were not copied from
    // it.
    return ReportSecondSlot > 0 && settings.SuperType != 0 && settings.SuperShowImposed;
}

// Chart B is superimposed by turning its own slot: on the way out the work
// slot's unturned positions go back.
void PutChartBBack()
{
    // Works only while the work slot still holds this report's chart B and ReportSecondSlot still
    // names the chart that was copied.
    CopyChartPositions(kSuperimposeWorkSlot, ReportSecondSlot);
}

void SelectColumn(int column, int slot, const CalcChartSlot& positions, bool dropAbove50)
{
    // The coordinate kind comes from the slot but the longitudes from `positions`, because the
    // slot itself may already be turned.
    const CalcChartSlot& chart = ChartSlot(slot);
    const int coordinates = chart.Chart.Coordinates == CoordinatesHeliocentric ? 2 : 1;
    ReportPointSelection.count[static_cast<std::size_t>(column)] = 0;
    for (int p = 1; p <= kMaxPoints; ++p) {
        auto& flag = ReportPointSelection
                         .flags[static_cast<std::size_t>(p)][static_cast<std::size_t>(column)];
        // Cleared for numbers beyond PointCount too, so nothing of an earlier report stays
        // selected in this column.
        flag = 0;
        if (p > PointCount || (dropAbove50 && p > kFixedPoints))
            continue;
        if (!DisplayedPoints.Selected(p, coordinates) ||
            positions.Longitude[static_cast<std::size_t>(p)] < 0)
            continue;
        flag = -1;
        ++ReportPointSelection.count[static_cast<std::size_t>(column)];
    }
}

// The position mod the modulus; a modulus of 0 (none set) leaves it whole.
float ModulusPosition(double position, float modulus)
{
    // Narrowed before the division so that the remainder belongs to the same single-precision
    // position the list entry stores. A position of 100 with a modulus of 45 gives 10.
    const auto single = static_cast<float>(position);
    return modulus > 0 ? static_cast<float>(ModReal(single, modulus)) : single;
}

} // namespace

void ResetReportPoints()
{
    ReportChartSlot = 0;
    ReportSecondSlot = 0;
    ReportPointSelection = PointSelection{};
    ReportSuperimpositionAngle = 0;
    SuperimposedSlot = 0;
}

ZN_PROGRAM_STATE_RESET(kResetReports + 2, ReportPoints, ResetReportPoints);

void ReadPointFileIntoDisplayed(const std::string& path)
{
    std::int16_t result = 0;
    // This replaces the user's selection in DisplayedPoints, which is why a restore has to follow
    // the report.
    ReadPointFile(path, DisplayedPoints, true, result);
}

void SelectReportPoints(std::string& loadedName, bool dropAbove50, const ReportSettings& settings,
                        const PointFileReader& reader)
{
    ReportSuperimpositionAngle = 0;
    bool turnedB = false;
    try {
        for (int n = 1; n <= 2; ++n) {
            const int slot = n == 1 ? ReportChartSlot : ReportSecondSlot;
            // Column 2 is not rewritten in a one-chart report, so it has meaning only while
            // ReportSecondSlot is set.
            if (slot == 0)
                break;
            // A failed point keeps its -1 only in the unturned positions.
            CalcChartSlot unturned;
            const CalcChartSlot* positions = &ChartSlot(slot);
            if (n == 2) {
                SuperimposedSlot = static_cast<std::int16_t>(slot);
                if (settings.SuperType != 0) {
                    const RotationSettings rotation{settings.SuperPoint, settings.SuperPoint2,
                                                    settings.SuperUseRadixPoint};
                    ReportSuperimpositionAngle = ChartRotationAngle(
                        ReportChartSlot, slot, settings.SuperType, rotation, settings.calc);
                    unturned = ChartSlot(slot);
                    // The copy is declared outside this branch because SelectColumn still reads it
                    // through this pointer further down.
                    positions = &unturned;
                    // Must come before the turning: the work slot is either the backup that
                    // PutChartBBack returns to chart B or the slot that gets turned itself.
                    CopyChartSlot(slot, kSuperimposeWorkSlot, false, false);
                    if (settings.SuperShowImposed) {
                        // Set before the turning starts, so that a failure halfway through it also
                        // puts the positions back.
                        turnedB = true;
                        RotateChartLongitudes(ChartSlot(slot), ReportSuperimpositionAngle);
                    } else {
                        SuperimposedSlot = kSuperimposeWorkSlot;
                        RotateChartLongitudes(ChartSlot(kSuperimposeWorkSlot),
                                              ReportSuperimpositionAngle);
                    }
                }
            }
            const std::string own = OwnPointFile(ChartSlot(slot));
            // If chart A has file X and chart B none, X is read, then the current file, and
            // loadedName ends empty with nothing left to restore. If only chart B has X, chart A
            // takes DisplayedPoints as it stands, X is read once and the restore reads the current
            // file.
            if (own != loadedName) {
                reader(PointFilePath(own.empty() ? settings.PointFileName : own));
                loadedName = own;
            }
            SelectColumn(n, slot, *positions, dropAbove50);
        }
    } catch (...) {
        if (turnedB)
            PutChartBBack();
        throw;
    }
}

void RestorePointFile(const std::string& loadedName, const ReportSettings& settings,
                      const PointFileReader& reader)
{
    // An empty name means DisplayedPoints already holds the current selection: no chart file was
    // read, or the current file was read after it.
    if (!loadedName.empty())
        reader(PointFilePath(settings.PointFileName));
}

void ApplyPointFile(const std::string& loadedName, const ReportSettings& settings,
                    const PointFileReader& reader)
{
    // A local destructor runs on a return and on an exception alike; `active` is fixed before the
    // reading starts.
    struct TurnBack {
        bool active;
        ~TurnBack()
        {
            if (active)
                PutChartBBack();
        }
    } turnBack{ShowsChartBTurned(settings)};
    RestorePointFile(loadedName, settings, reader);
}

// The settings are copied into the object, so the end of the scope judges chart B by the same
// values as its start, even if the caller's settings change in between.
ReportPointScope::ReportPointScope(bool dropAbove50, const ReportSettings& settings,
                                   PointFileReader reader)
    : settings_(settings), reader_(std::move(reader))
{
    // A constructor that throws gets no destructor call, so the clean-up has to happen here. A
    // second failure during it is swallowed, and the caller sees the first one.
    try {
        SelectReportPoints(loaded_, dropAbove50, settings_, reader_);
    } catch (...) {
        // Chart B is back already (SelectReportPoints sees to that); a chart
        // file read before the failure gives way to the user's selection.
        try {
            RestorePointFile(loaded_, settings_, reader_);
        } catch (...) {
            (void)0;
        }
        throw;
    }
}

ReportPointScope::~ReportPointScope()
{
    // An exception leaving a destructor would end the program, so it stops here.
    try {
        ApplyPointFile(loaded_, settings_, reader_);
    } catch (...) {
        // The positions are back (ApplyPointFile sees to that); a point file
        // that cannot be read again leaves the selection as the report had
        // it, which the next read mends.
        (void)0;
    }
}

int ExcludeOppositePoints(int column, std::array<bool, kMaxPoints + 1>& removed)
{
    static constexpr std::array<std::pair<int, int>, 9> kPairs = {{
        {2, 3},
        {21, 20},
        {39, 22},
        {40, 23},
        {41, 24},
        {42, 25},
        {43, 37},
        {44, 38},
        {46, 45},
    }};
    int count = 0;
    // No point occurs in two pairs, so their order does not matter. With 41 and 24 both selected,
    // 41 goes and 24 stays. Entries of `removed` are only set here; clearing them is up to the
    // caller.
    for (const auto& [point, partner] : kPairs) {
        if (ReportPointSelection.Selected(point, column) &&
            ReportPointSelection.Selected(partner, column)) {
            ReportPointSelection.Select(point, column, false);
            removed[static_cast<std::size_t>(point)] = true;
            ++count;
        }
    }
    return count;
}

ZodiacParts ZodiacPositionParts(double longitude, bool minutesOnly, const std::string& suffix)
{
    const ValueTextSettings& marks = CurrentValueTextSettings();
    // The parts below are cut off rather than rounded, so the rounding has to come first. A
    // rounded 65.5 gives s 2, d 5, m 30 and sec 0, which is 5 degrees 30 minutes in sign 3.
    const double l = RoundForDisplay(longitude, minutesOnly);
    const double whole = Int(l);
    const int s = static_cast<int>(Int(l / 30));
    const int d = static_cast<int>(Int(l - 30.0 * s));
    const int m = static_cast<int>(Int((l - whole) * 60));
    const int sec = static_cast<int>(Int((l - whole - m / 60.0) * 3600));

    ZodiacParts parts;
    // s counts from 0, and the mod brings a rounded 360 (s 12) back to sign 1.
    parts.sign = static_cast<std::int16_t>(ModReal(s, 12) + 1);
    parts.degrees = Format(d, "00") + marks.degreeMark;
    parts.minutes = Format(m, "00");
    if (!minutesOnly)
        parts.minutes += marks.minuteMark + Format(sec, "00") + marks.secondMark;
    parts.minutes += suffix;
    const ReportGlyphs& glyphs = TheReportBuffer().Glyphs;
    // The glyph function may be unset; the abbreviation then serves even with the switch on.
    if (CurrentReportSwitches().glyphs && glyphs.sign)
        parts.signText = glyphs.sign(parts.sign);
    else
        parts.signText = SignAbbreviations[static_cast<std::size_t>(parts.sign)];
    return parts;
}

std::vector<ReportPointPair> BuildMidpointPairList(bool withChartB, int column, int slot,
                                                   int chartBSlot, float modulus, bool vernalPoint)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    std::vector<ReportPointPair> list;
    auto add = [&](int first, int second, double position) {
        list.push_back({static_cast<std::int16_t>(first), static_cast<std::int16_t>(second),
                        static_cast<float>(position), ModulusPosition(position, modulus)});
    };
    auto selectedAt = [&](int position, int col) {
        // 0 can stand for "nothing to show here" because point numbers start at 1. The range is
        // tested before the selection is looked up.
        const int p = PointInPlanetOrder(position);
        return p >= 1 && p <= kMaxPoints && ReportPointSelection.Selected(p, col) ? p : 0;
    };
    if (vernalPoint) {
        add(0, 0, 0);
        for (int a = 1; a <= kLastDisplayPosition; ++a)
            if (const int p = selectedAt(a, column))
                add(0, p, MidpointLongitude(0, chart.Longitude[static_cast<std::size_t>(p)]));
    }
    for (int a = 1; a <= kLastDisplayPosition; ++a) {
        const int p = selectedAt(a, column);
        if (p == 0)
            continue;
        // Starting at a instead of 1 gives each pair once. Three points make 6 entries here, and
        // the vernal point puts 4 more before them.
        for (int b = a; b <= kLastDisplayPosition; ++b)
            if (const int q = selectedAt(b, column))
                add(p, q,
                    MidpointLongitude(chart.Longitude[static_cast<std::size_t>(p)],
                                      chart.Longitude[static_cast<std::size_t>(q)]));
    }
    if (withChartB) {
        // These entries are no midpoints: each holds chart B's own longitude, and the selection is
        // read from column 2 whatever `column` is.
        const CalcChartSlot& chartB = ChartSlot(chartBSlot);
        for (int a = 1; a <= kLastDisplayPosition; ++a)
            if (const int p = selectedAt(a, 2))
                add(p, -p, chartB.Longitude[static_cast<std::size_t>(p)]);
    }
    return list;
}

std::vector<ReportPointPair> BuildDifferencePairList(int column, int slot, float modulus,
                                                     bool vernalPoint)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    std::vector<int> points;
    for (int a = 1; a <= kLastDisplayPosition; ++a) {
        const int p = PointInPlanetOrder(a);
        if (p >= 1 && p <= kMaxPoints && ReportPointSelection.Selected(p, column))
            points.push_back(p);
    }
    std::vector<ReportPointPair> list;
    auto add = [&](int first, int second, double arc) {
        // The arc has a direction: from 10 to 350 it is 340, and the reverse pair is an entry of
        // its own.
        const double position = ModReal(arc, 360);
        list.push_back({static_cast<std::int16_t>(first), static_cast<std::int16_t>(second),
                        static_cast<float>(position), ModulusPosition(position, modulus)});
    };
    auto longitude = [&](int p) { return chart.Longitude[static_cast<std::size_t>(p)]; };
    if (vernalPoint)
        for (int p : points)
            add(0, p, longitude(p));
    for (int p : points) {
        // Stands directly before p's own arcs, while the (0, p) entries form a block ahead of them
        // all. Three points give 6 arcs, or 12 entries with the vernal point.
        if (vernalPoint)
            add(p, 0, -longitude(p));
        for (int q : points)
            if (q != p)
                add(p, q, longitude(q) - longitude(p));
    }
    return list;
}

} // namespace zn

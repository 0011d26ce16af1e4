// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/chart/selected_points.h"
#include "core/settings/report_settings.h"
#include "core/values/chart_points.h"

namespace zn {

// The charts of the report being made, set by the report commands and the
// report window: slots in the calculated chart list of chart A and chart B
// (0: a one-chart report).
extern std::int16_t ReportChartSlot;
extern std::int16_t ReportSecondSlot;

// The work slot that holds chart B, turned or unturned, while a report
// superimposes it on chart A.
constexpr int kSuperimposeWorkSlot = 109;

// The points each report and page table shows: column 1 chart A, column 2
// chart B; written by SelectReportPoints, read by every report kind.
extern PointSelection ReportPointSelection;
// The angle (degrees) by which chart B is turned onto chart A for the report
// being made, 0 when it is not turned, and the slot that holds chart B as
// the report shows it (chart B's own slot, or the work slot).
extern double ReportSuperimpositionAngle;
extern std::int16_t SuperimposedSlot;

// Reads a point selection file into DisplayedPoints (the file selection).
// Tests hand in a reader that counts.
using PointFileReader = std::function<void(const std::string& path)>;
void ReadPointFileIntoDisplayed(const std::string& path);

// Fills ReportPointSelection for ReportChartSlot and ReportSecondSlot from
// each chart's own point file, or the current one (settings.PointFileName)
// for a chart without one; a file is read only when it differs from
// `loadedName`, which returns the name of the last chart file loaded (the
// caller passes ""). Points above 50 are dropped when `dropAbove50`; a point
// whose calculation failed (longitude below 0) is never selected. With a
// superimposition type chart B is copied to the work slot and turned: with
// ShowImposed chart B itself is turned (the work slot keeps it unturned),
// otherwise the work slot is. Should anything fail after chart B was turned,
// its positions are put back before the failure goes on.
void SelectReportPoints(std::string& loadedName, bool dropAbove50, const ReportSettings& settings,
                        const PointFileReader& reader = ReadPointFileIntoDisplayed);

// After the report: reads the current point file again when a chart file was
// loaded, and turns chart B back when the report showed it turned. The
// positions are put back even when the reading fails.
void ApplyPointFile(const std::string& loadedName, const ReportSettings& settings,
                    const PointFileReader& reader = ReadPointFileIntoDisplayed);

// Reads the current point file again when a chart's own file was loaded.
void RestorePointFile(const std::string& loadedName, const ReportSettings& settings,
                      const PointFileReader& reader = ReadPointFileIntoDisplayed);

// SelectReportPoints for its lifetime and ApplyPointFile at its end, on every
// way out, so chart B is never left turned and the user's selection is
// always back, also when the selection itself fails. Every report and page
// table is made inside one.
class ReportPointScope {
  public:
    ReportPointScope(bool dropAbove50, const ReportSettings& settings,
                     PointFileReader reader = ReadPointFileIntoDisplayed);
    ~ReportPointScope();
    ReportPointScope(const ReportPointScope&) = delete;
    ReportPointScope& operator=(const ReportPointScope&) = delete;

  private:
    std::string loaded_;
    ReportSettings settings_;
    PointFileReader reader_;
};

// Unselects in `column` the first point of each opposite pair whose partner
// is selected too: (2, 3), (21, 20), (39, 22), (40, 23), (41, 24), (42, 25),
// (43, 37), (44, 38), (46, 45). removed[point] is set for each; the result is
// how many were removed (the column's count falls by as many).
int ExcludeOppositePoints(int column, std::array<bool, kMaxPoints + 1>& removed);

// A zodiac position split for a report: the sign number 1..12, degrees in
// the sign with the degree mark ("05°"), the sign (the glyph of the report
// store's glyphs with the report glyph switch on, else its abbreviation) and the minutes: bare when
// minutesOnly, else with the minute mark, seconds and the second mark; then
// `suffix`.
// The longitude is rounded for display first, which never carries
// 29°59'59.9" into the next sign.
struct ZodiacParts {
    std::int16_t sign = 1;
    std::string degrees, signText, minutes;
};
ZodiacParts ZodiacPositionParts(double longitude, bool minutesOnly, const std::string& suffix);

// One entry of a midpoint or difference list: its two points (0 the vernal
// point; a negative second point -p is point p of chart B standing alone),
// the position (midpoint longitude or arc, degrees) and that position mod
// the modulus.
struct ReportPointPair {
    std::int16_t first = 0, second = 0;
    float position = 0, modulusPosition = 0;
};

// The midpoints of the selected points of `column` in chart `slot`, in
// display order 1..50: each pair once with the point itself included (n
// points give n(n+1)/2); with the vernal point switch first (0, 0) and (0, p)
// for each point; with chart B (withChartB, its slot chartBSlot) then
// (p, -p) for each point selected in column 2 at its chart B longitude.
std::vector<ReportPointPair> BuildMidpointPairList(bool withChartB, int column, int slot,
                                                   int chartBSlot, float modulus, bool vernalPoint);

// The arcs from each selected point p to every other selected point q
// ((q - p) mod 360; n points give n(n-1)); with the vernal point switch also
// (0, p) at p's longitude first and (p, 0) at (-p) mod 360 before p's arcs.
std::vector<ReportPointPair> BuildDifferencePairList(int column, int slot, float modulus,
                                                     bool vernalPoint);

// The report state back to its start (tests).
void ResetReportPoints();

} // namespace zn

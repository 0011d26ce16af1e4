// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_slot.h"
#include "calc/derived/extra_points.h"
#include "core/settings/report_settings.h"

namespace zn {

class ChartTextFormats;

// The chart data export: for each chart an optional details line, an
// optional column titles line and one line per body of each chosen data
// type, written through the delimited export (comma with quotes, or tabs).

// Data types, in their order in the dialog and in the output.
enum PositionExportType : int {
    petChartPoints = 0,
    petMidpoints = 1,
    petAsteroids = 2,
    petArabicParts = 3,
    petFixedStars = 4,
    petExtraBodies = 5,
    petHouseCusps = 6,
};
constexpr int kPositionExportTypes = 7;
// "Chart Points" ... "House Cusps"
const char* PositionExportTypeName(int type);

// Value columns 0..12: "Longitude" ... "Chart Type"; "!Error!" outside.
constexpr int kPositionExportColumns = 13;
const char* PositionExportColumnTitle(int column);
enum PositionExportColumn : int {
    pecLongitude = 0,
    pecLatitude = 1,
    pecRightAscension = 2,
    pecDeclination = 3,
    pecAzimuth = 4,
    pecAltitude = 5,
    pecDailyTravel = 6,
    pecDirectRetro = 7,
    pecSign = 8,
    pecHouse = 9,
    pecPointType = 10,
    pecChartName = 11,
    pecChartType = 12,
};

// The choices of one run, fixed before the first chart.
struct PositionExportRun {
    std::int16_t delimiter = 0; // kCommaSeparated or kTabSeparated
    std::array<bool, kPositionExportTypes> types{};
    std::vector<int> columns; // chosen column codes in list order
    bool details = false, titles = false;
    int formatNumber = 0;                      // 0: the built-in details line
    const ChartTextFormats* formats = nullptr; // for formatNumber >= 1
    int pointCount = kFixedPoints;             // N: 50 plus the user points
    PointSelection points;                     // the current point selection
    ReportSettings settings;                   // calculation and file names
};

// The extra-point entries of the asteroid selection and the extra bodies
// file, loaded once at the start of a run (entry 0 unused).
struct PositionExportSources {
    std::vector<ExtraPointEntry> asteroids{1}, bodies{1};
    std::vector<std::string> asteroidNames{1}, asteroidAbbreviations{1};
    std::vector<std::string> bodyNames{1}, bodyAbbreviations{1};
};
// Asteroids only when chosen: false when the selection cannot be loaded
// (its loader reports it), and the run must end. The extra bodies file is
// loaded when chosen; its failure does not end the run.
bool LoadPositionExportSources(const PositionExportRun& run, PositionExportSources& sources,
                               const std::function<void(const std::string&)>& status);

// Where the lines go: the state of one delimited export.
struct PositionExportOutput {
    std::int16_t fileNumber = 0;
    std::string lineText;
    bool errorFlag = false;
};

// One body's values: degrees, daily travel in degrees per day.
struct ExportBodyValues {
    double longitude = 0, latitude = 0, dailyTravel = 0;
};

// Status texts and the stop test, asked before each data type (and after
// every tenth asteroid for the status); stop returns true when the user asked
// to stop. Either may be empty.
struct PositionExportProgress {
    std::function<void(const std::string&)> status;
    std::function<bool()> stop;
};

// One data line: the name, the abbreviation and the chosen columns.
// zodiacOffset: degrees added to tropical longitudes in this chart.
void WritePointLine(const PositionExportRun& run, PositionExportOutput& out,
                    const CalcChartSlot& slot, double zodiacOffset, const std::string& name,
                    const std::string& abbreviation, const ExportBodyValues& values,
                    const std::string& typeName);
void WriteTitlesLine(const PositionExportRun& run, PositionExportOutput& out);

// All lines of the chart in `slotNumber`. False when stopped.
bool WriteChartPositions(const PositionExportRun& run, const PositionExportSources& sources,
                         int slotNumber, double zodiacOffset, PositionExportOutput& out,
                         const PositionExportProgress& progress);

// Right ascension and declination of a position in a chart's zodiac, then
// azimuth (0 north, 90 east) and altitude at the slot's RAMC and latitude;
// degrees.
struct ExportSkyPosition {
    double rightAscension = 0, declination = 0, azimuth = 0, altitude = 0;
};
ExportSkyPosition ExportSkyPositionOf(const CalcChartSlot& slot, double zodiacOffset,
                                      double longitude, double latitude);

} // namespace zn

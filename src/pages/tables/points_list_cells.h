// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/ephemeris/node_parameters.h"
#include "core/settings/report_settings.h"
#include "pages/tables/pending_cells.h"
#include "reports/text/mansion_stars.h"

namespace zn {

// What every row of one points list shares.
struct PointsListContext {
    int Slot = 0;
    int Kind = 10; // 10 the chart's points; 60 to 64 the lists of a file
    const ReportSettings* Settings = nullptr;
    std::int16_t TextFont = 0, BoldSymbolFont = 0, SymbolFont = 0;
    int Rulership = 1;
    float Modulus = 360;
    int ModulusDigits = 3;
    // Nodes: the parameters file (null when closed), T, the zodiac offset
    // and the Sun at T and an hour later.
    const NodeParameterFile* Nodes = nullptr;
    double T = 0, NodeOffset = 0;
    double SunLongitude1 = 0, SunDistance1 = 0, SunLongitude2 = 0, SunDistance2 = 0;
    // The Chinese mansions: the stars' right ascensions, when computed.
    bool MansionsKnown = false;
    MansionRAs MansionStarRAs{};
    double SinLatitude = 0, CosLatitude = 1, SinObliquity = 0, CosObliquity = 1;
    bool WantStations = false;
};

// One row: its point and what its cells read.
struct PointsListRow {
    int Number = 0; // point number (kind 10), else the index in the list
    PointRecord Position;
    double RightAscension = 0, Declination = 0;
    std::string Symbol, Abbreviation, Name;
    std::int32_t Colour = 0;
    std::int16_t BoldSymbolFont = 0, SymbolFont = 0;
    bool HasStations = false;
    StationCacheRecord Station;
    bool Stationary = false;
    float ModulusKey = 0;
};

// The cell that a row gives a column code.
PendingCellEntry PointsListCell(int code, const PointsListContext& list, const PointsListRow& row);

// The mansion names the cells take: the Arabic mansion (1..28), the
// nakshatra (1..27) and the Chinese mansion's two names (1..28).
std::string ArabicMansionName(int n);
std::string NakshatraName(int n);
std::string ChineseMansionName(int n);

} // namespace zn

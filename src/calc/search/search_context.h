// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "core/settings/calc_settings.h"
#include "core/tables/dignity_files.h"

namespace zn {

// The settings a search reads, taken once by the command that starts it.
struct SearchOptions {
    double Cazimi = 0.28333333;        // "Cazimi", degrees
    double Combust = 8.5;              // "Combust"
    double UnderSunsBeams = 17.0;      // "UnderSunsBeams"
    std::int32_t VoidOfCourseType = 0; // "VoidOfCourseType" 0..2
    bool OverrideZodiac = false;
    bool OverrideCoords = false;
    bool OverrideHouses = false;
    std::int16_t DefaultZodiac = 1; // "Ayanamsa"
    std::int16_t DefaultCoords = 1; // "Coords"
    CalcSettings calc;
    std::string aspectFolder; // folder of the aspect sets, ending in '/'
    std::string pointFolder;  // folder of the point selections
};

// What the tests need of the layers that sit beside or above the search:
// the dignity calculations, the void-of-course test, the calculation of
// derived chart kinds and the chart data field texts. The command that
// starts a search hands them in; one left empty makes its conditions fail.
struct SearchServices {
    // The almutens of a longitude in the chart under "house.alm"; false when
    // the scheme cannot be read (the point itself then stands).
    std::function<bool(int slot, double longitude, std::vector<std::int16_t>& points)> almutens;
    // Whether a point is peregrine under "essdig.alm".
    std::function<bool(int slot, int point)> isPeregrine;
    // The ruler of the planetary hour (hour true) or day of the chart's moment; 0 none.
    std::function<int(int slot, bool hour)> planetaryRuler;
    // The void-of-course test by method; false when it cannot be worked out.
    std::function<bool(int slot, int method, bool& isVoid)> moonVoidOfCourse;
    // The dignity tables of a rulership set.
    std::function<bool(int rulershipSet, DignityTables& tables)> readDignityTables;
    // A chart kind derived from others, calculated into the slot.
    std::function<bool(const ChartRecord& record, int slot)> calcDerivedChart;
    // The text of a chart data field (the chart lists' texts).
    std::function<std::string(int field, const ChartRecord& record, const std::string& comment)>
        fieldText;
};

struct SearchContext {
    SearchOptions options;
    SearchServices services;
};

} // namespace zn

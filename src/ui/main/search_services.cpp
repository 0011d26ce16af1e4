// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/search_services.h"

#include <memory>
#include <optional>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/dynamic/void_of_course.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/dignity_files.h"
#include "data/chartfiles/chart_columns.h"
#include "platform/paths.h"
#include "reports/text/dignity_calculation.h"

namespace zn {

namespace {

// The first almuten type of a file in the program folder, read once.
std::shared_ptr<std::optional<AlmutenType>> SchemeOf(const std::string& name)
{
    // The optional stays empty when the file cannot be read or holds no types; the services test
    // for that on each call. Sharing the pointer lets copies of a service use one loaded scheme.
    auto scheme = std::make_shared<std::optional<AlmutenType>>();
    const auto types = ReadAlmutenTypes(ResolveCaseInsensitive(FolderPaths[fpProgram] + name));
    if (types && !types->empty())
        *scheme = types->front();
    return scheme;
}

} // namespace

// The options are a snapshot: a later change to ProgramSettings does not reach a context already
// made. The services look up their chart by slot only when called.
SearchContext MakeSearchContext()
{
    SearchContext context;
    SearchOptions& o = context.options;
    o.Cazimi = ProgramSettings.Cazimi;
    o.Combust = ProgramSettings.Combust;
    o.UnderSunsBeams = ProgramSettings.UnderSunsBeams;
    o.VoidOfCourseType = ProgramSettings.VoidOfCourseType;
    o.OverrideZodiac = ProgramSettings.OverrideZodiac;
    o.OverrideCoords = ProgramSettings.OverrideCoords;
    o.OverrideHouses = ProgramSettings.OverrideHouses;
    o.DefaultZodiac = ProgramSettings.Ayanamsa;
    o.DefaultCoords = ProgramSettings.Coords;
    o.calc = CalcOptions();
    o.aspectFolder = FolderPaths[fpAspects];
    o.pointFolder = FolderPaths[fpPointsColors];

    SearchServices& s = context.services;
    const auto houseScheme = SchemeOf("house.alm");
    const auto dignityScheme = SchemeOf("essdig.alm");
    // A copy of its own, because the lambdas outlive this function and must not refer to the local
    // context.
    const CalcSettings calc = o.calc;
    s.almutens = [houseScheme, calc](int slot, double longitude,
                                     std::vector<std::int16_t>& points) {
        // Without a house scheme the call reports failure and leaves the caller's points as they
        // were.
        if (!houseScheme->has_value())
            return false;
        const DignityRanking ranking =
            ChartDignityRanking(slot, static_cast<float>(longitude), **houseScheme, calc);
        points.clear();
        // Ranked points start at index 1, so a Count of 3 takes entries 1, 2 and 3. The size test
        // keeps a larger Count from reading past the end.
        for (int k = 1; k <= ranking.Count && k < static_cast<int>(ranking.Points.size()); ++k)
            points.push_back(ranking.Points[static_cast<size_t>(k)]);
        return true;
    };
    s.isPeregrine = [dignityScheme, calc](int slot, int point) {
        // The range test comes before the marks are indexed; a point outside 1 to 50 simply counts
        // as not peregrine.
        if (!dignityScheme->has_value() || point < 1 || point > 50)
            return false;
        const AlmutenResult result = ChartAlmutens(slot, **dignityScheme, calc);
        return result.Marks[static_cast<size_t>(point)][10] == 'p';
    };
    s.planetaryRuler = [](int slot, bool hour) {
        const PlanetaryHour h = ChartPlanetaryHour(slot);
        return hour ? h.hourRuler : h.dayRuler;
    };
    s.moonVoidOfCourse = [calc](int slot, int method, bool& isVoid) {
        const VoidOfCourseStatus status = IsMoonVoidOfCourse(slot, method, calc, isVoid);
        // The return value tells whether the test reached an answer, not what the answer is: both
        // Found and NotFound succeed, and the answer itself is in isVoid.
        return status == VoidOfCourseStatus::Found || status == VoidOfCourseStatus::NotFound;
    };
    s.calcDerivedChart = [calc](const ChartRecord& record, int slot) {
        const int made = CalcChartRecord(record, "", EventList{}, "", 0, slot, calc);
        if (made < 1)
            return false;
        // The caller reads the result from the slot it named. If 5 was asked for and the chart was
        // made in 8, slot 8 is copied to 5; a result below 1 has already been returned as failure.
        if (made != slot)
            CopyChartSlot(made, slot, false, false);
        return true;
    };
    s.fieldText = [](int field, const ChartRecord& record, const std::string& comment) {
        return ChartFieldText(field, record, comment);
    };
    return context;
}

} // namespace zn

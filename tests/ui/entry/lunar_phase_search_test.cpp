// SPDX-License-Identifier: AGPL-3.0-or-later
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/lunar_phase_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/search/place_zone.h"
#include "calc/search/search_control.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "support/case_names.h"
#include "ui/entry/chart_search_test_env.h"
#include "ui/entry/chart_selection.h"
#include "ui/entry/special_chart_search.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Julian days count in whole days, so a minute is 1/1440 of one, about 0.0007.
constexpr double kMinute = 1.0 / 1440;

using test::DetailsAt;
using test::DetailsOfUT;
using test::RecordUT;

class LunarPhaseSearchTest : public test::ChartSearchTest<test::LunarPhaseChartTest> {
  protected:
    // Runs the search with default progression settings. Tests that need no natal chart pass slot
    // 0; those for progressed phases and returns pass the slot that Radix gave them. The charts
    // kept by a run show up in the fixture's kept list, which has to be cleared between runs that
    // are compared.
    SpecialChartRun Run(int baseSlot, const SubsidiaryRequestRecord& request)
    {
        return RunLunarPhaseSearch(baseSlot, request, ProgressionSettings{}, CalcOptions(),
                                   Keeper());
    }
};

// A catalogue that holds nothing.
struct EmptyCatalogue : EclipseCatalogue {
    // A default result stands for "nothing found", whatever date or direction is asked for.
    SolarEclipseFound FindSolar(double, int) override { return {}; }
    LunarEclipseFound FindLunar(double, int) override { return {}; }
};

TEST_F(LunarPhaseSearchTest, SingleEclipseKindsSayNoEclipseFoundInsteadOfCharting)
{
    InstallEclipseCatalogue(std::make_shared<EmptyCatalogue>());
    for (int type : {kPhaseEclipseAny, kPhaseEclipseSolar, kPhaseEclipseLunar}) {
        for (std::uint8_t occurrence : {OccurrenceCurrent, OccurrenceNearest, OccurrenceNext}) {
            // Three kinds times three occurrences make nine runs, and each must give exactly one
            // message, so the record is emptied every time.
            messages->Clear();
            // Taken before the run so that ExpectNothingLeft can compare against it afterwards and
            // notice charts left behind by a failed search.
            const std::int16_t ids = ChartIdCounter;
            SubsidiaryRequestRecord request = Request(type, DetailsAt(2000, 1, 1, 0, 0, 0));
            request.Occurrence = occurrence;
            const SpecialChartRun run = Run(0, request);
            EXPECT_TRUE(run.failed);
            EXPECT_TRUE(run.charts.empty());
            ExpectNothingLeft(ids);
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_EQ(messages->shown[0].text, "No eclipse found.");
        }
    }
    // The counter covers all nine runs: a search that finds nothing never gets as far as offering
    // a choice.
    EXPECT_EQ(selection->calls, 0);
}

TEST_F(LunarPhaseSearchTest, EclipseListEndsWhereTheCatalogueEnds)
{
    InstallEclipseCatalogue(std::make_shared<EmptyCatalogue>());
    const SpecialChartRun run =
        Run(0, Request(kPhaseEclipseList, DetailsAt(2000, 1, 1, 0, 0, 0), 5));
    // Unlike the single kinds above, a list treats the end of the catalogue as its own end. Five
    // eclipses were asked for and none exist, yet the run does not fail and gives no chart.
    EXPECT_FALSE(run.failed);
    EXPECT_TRUE(selection->shown.lines.empty());
    EXPECT_TRUE(run.charts.empty());
}

TEST_F(LunarPhaseSearchTest, EclipseListTimesAreUniversalTimeWithoutDeltaT)
{
    // From 1999-08-01 (a year's lead): the list holds 1999-08-11 with the
    // catalogue's minute, no Delta T taken off.
    selection->pick = {false, false, false, false, false};
    SubsidiaryRequestRecord request = Request(kPhaseEclipseList, DetailsAt(2000, 8, 1, 0, 0, 0), 5);
    // The first of two runs only fills the list, with nothing picked. The loop then marks the row
    // of the wanted eclipse, and the second run charts that row alone.
    Run(0, request);
    const std::vector<std::string>& lines = selection->shown.lines;
    ASSERT_EQ(lines.size(), 5u);
    bool seen = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The date's order follows the user's regional settings.
        const std::string date = lines[i].substr(0, lines[i].find('\t'));
        if (date == "Aug 11 1999" || date == "11 Aug 1999") {
            EXPECT_NE(lines[i].find("Total Solar Eclipse"), std::string::npos) << lines[i];
            seen = true;
            selection->pick[i] = true;
        }
    }
    ASSERT_TRUE(seen) << ::testing::PrintToString(lines);
    // Removes what the first run may have left, so the record belongs to the second run alone.
    kept.clear();
    const SpecialChartRun run = Run(0, request);
    ASSERT_EQ(run.charts.size(), 1u);
    // 11 + 3/60 hours is 11:03. Delta T was a little over a minute in 1999, so subtracting it by
    // mistake would move the chart outside the one-minute tolerance.
    EXPECT_NEAR(RecordUT(ChartSlot(run.charts[0])), JulianDayOfDateTime(11, 8, 1999, 11 + 3 / 60.0),
                kMinute);
}

// The moment (UT) at which the Moon - Sun elongation is `elongation`, after
// jd.
double UTOfElongation(double jdUT, double elongation)
{
    // The phase search works in ephemeris time, so Delta T is added on the way in and taken off
    // the result. Taking it at the ephemeris time instead of the universal time makes no visible
    // difference, as it changes very slowly.
    const double jde = jdUT + DeltaT(jdUT);
    const LunarPhaseResult r = FindLunarPhase(jde, 0, 0, -1, elongation, 1, 0, CalcOptions());
    EXPECT_FALSE(r.failed);
    return r.phaseJD - DeltaT(r.phaseJD);
}

TEST_F(LunarPhaseSearchTest, TransitingPhasesAtElongation100HeadWithTheFullMoon)
{
    // At 100 degrees the Moon is 10 degrees past the first quarter. The four phases before that
    // moment, oldest first, are therefore full, third quarter, new and first quarter.
    const double ut = UTOfElongation(JulianDayOfDate(1, 3, 2001), 100);
    // Cancelling still records the rows that were offered, so the list can be checked while the
    // run must leave no chart behind.
    selection->cancel = true;
    const std::int16_t ids = ChartIdCounter;
    const SpecialChartRun run = Run(0, Request(kPhaseTransiting, DetailsOfUT(ut)));
    EXPECT_TRUE(run.cancelled);
    ExpectNothingLeft(ids);
    const std::vector<std::string>& lines = selection->shown.lines;
    ASSERT_EQ(lines.size(), 4u);
    const char* names[] = {"Full\t", "3rd Q\t", "New\t", "1st Q\t"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[static_cast<size_t>(i)].rfind(names[i], 0), 0u)
            << lines[static_cast<size_t>(i)];
    EXPECT_EQ(selection->shown.caption, "Chart Selection");
    EXPECT_EQ(selection->shown.label, "Lunar Phases - Greenwich");
}

// The count of moments a run finds is the caller's to remember: the run
// leaves the program settings as they are.
TEST_F(LunarPhaseSearchTest, RunsLeaveTheRememberedCountsAlone)
{
    const double ut = UTOfElongation(JulianDayOfDate(1, 3, 2001), 100);
    const int natal = Radix(DetailsAt(1990, 5, 5, 12, 0, 0));
    selection->cancel = true;
    // 9 differs from the 3 passed in the requests, so a run that stored its own count here would
    // be noticed.
    ProgramSettings.ProgPhaseReturnsToFind = 9;
    ProgramSettings.TranPhaseReturnsToFind = 9;
    ProgramSettings.PhaseReturnsToFind = 9;
    for (int type : {kPhaseProgressed, kPhaseTransiting, kPhaseReturns})
        Run(natal, Request(type, DetailsOfUT(ut), 3));
    EXPECT_EQ(ProgramSettings.ProgPhaseReturnsToFind, 9);
    EXPECT_EQ(ProgramSettings.TranPhaseReturnsToFind, 9);
    EXPECT_EQ(ProgramSettings.PhaseReturnsToFind, 9);
}

TEST_F(LunarPhaseSearchTest, TransitingPhaseChartsLieAtThePhaseWithDeltaTRemoved)
{
    const double ut = UTOfElongation(JulianDayOfDate(1, 3, 2001), 100);
    // Picks the first and third rows, full and new, which is why the target elongations below are
    // 180 and 0 in that order.
    selection->pick = {true, false, true, false};
    const SpecialChartRun run = Run(0, Request(kPhaseTransiting, DetailsOfUT(ut)));
    ASSERT_EQ(run.charts.size(), 2u);
    EXPECT_EQ(kept, run.charts);
    const double targets[] = {180, 0};
    for (size_t i = 0; i < 2; ++i) {
        const CalcChartSlot& c = ChartSlot(run.charts[i]);
        const double jdUT = RecordUT(c);
        // Both picked phases lie before the requested moment: the list reaches back from it.
        EXPECT_LT(jdUT, ut);
        // The library's Moon and Sun at the chart's universal time.
        double moon[6], sun[6];
        char serr[256];
        // This call takes universal time and applies Delta T itself, so the chart's time must
        // already be free of it.
        swe_calc_ut(jdUT, SE_MOON, SEFLG_SWIEPH, moon, serr);
        swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, sun, serr);
        // Wraps the difference into -180 to 180. At a new Moon an elongation of 359.99 gives
        // 539.99, then 179.99 after the modulo, and finally -0.01, where a plain difference would
        // look almost a full circle off.
        const double d = ModReal(moon[0] - sun[0] - targets[i] + 180, 360) - 180;
        // Within a minute of time (the Moon gains about 0.5 degree an hour).
        EXPECT_LT(std::fabs(d), 0.51 / 60) << i;
        EXPECT_EQ(c.Chart.ChartClass, ChartClassNatal);
    }
    EXPECT_EQ(ChartSlot(run.charts[0]).Chart.Details.Name.rfind("Full Moon ", 0), 0u);
    EXPECT_EQ(ChartSlot(run.charts[1]).Chart.Details.Name.rfind("New Moon ", 0), 0u);
}

TEST_F(LunarPhaseSearchTest, ProgressedPhasesAtElongation100HeadWithTheCrescentInRealDates)
{
    const int base = Radix(DetailsAt(1960, 1, 1, 12, 0, 0));
    const double baseJD = ChartSlot(base).EphemerisJulianDay;
    const double rate = ProgressionRate(1, 0, 0);
    // A progressed moment with elongation 100, and the real date that
    // progresses to it.
    const double progressedUT = UTOfElongation(baseJD - DeltaT(baseJD) + 2, 100);
    const double progressed = progressedUT + DeltaT(progressedUT);
    // The rate is progressed days per real day, so dividing by it turns the progressed distance
    // back into real time. At a day for a year, two progressed days become about two years.
    const double real = baseJD + (progressed - baseJD) / rate;
    selection->cancel = true;
    // The real date is still in ephemeris time, while DetailsOfUT wants universal time.
    Run(base, Request(kPhaseProgressed, DetailsOfUT(real - DeltaT(real)), 3));
    const std::vector<std::string>& lines = selection->shown.lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Crescent  \t", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("First Quarter  \t", 0), 0u) << lines[1];
    // Real dates: the quarter comes years after the crescent, not days.
    const auto yearOf = [](const std::string& line) {
        // Skips to the text after the tab and reads four characters at offset 7. That is the year
        // in "Aug 11 1999" as well as in "11 Aug 1999", so the regional date order does not
        // matter.
        return std::stoi(line.substr(line.find('\t') + 1).substr(7, 4));
    };
    // The Moon needs several days to move from one of these phases to the next, and each
    // progressed day stands for about a year. Progressed dates printed by mistake would mostly
    // show the same year twice.
    EXPECT_GE(yearOf(lines[1]) - yearOf(lines[0]), 2) << lines[0] << " / " << lines[1];
}

TEST_F(LunarPhaseSearchTest, SyzygyIsNamedByTheFoundConjunctionOrOpposition)
{
    // Near a new Moon and near a full Moon (nearest).
    const double newMoon = UTOfElongation(JulianDayOfDate(1, 3, 2001), 0);
    const double fullMoon = UTOfElongation(JulianDayOfDate(1, 3, 2001), 180);
    // One day after the new Moon the nearest syzygy lies behind, and one day before the full Moon
    // it lies ahead. The two cases together show that the search looks both ways, as the other
    // syzygy is about two weeks off.
    for (const auto& [at, name] :
         {std::pair{newMoon + 1, "New Moon "}, std::pair{fullMoon - 1, "Full Moon "}}) {
        SubsidiaryRequestRecord request = Request(kPhaseSyzygy, DetailsOfUT(at));
        request.Occurrence = OccurrenceNearest;
        const SpecialChartRun run = Run(0, request);
        ASSERT_EQ(run.charts.size(), 1u);
        EXPECT_EQ(ChartSlot(run.charts[0]).Chart.Details.Name.rfind(name, 0), 0u)
            << ChartSlot(run.charts[0]).Chart.Details.Name;
        // The one row offered names the moment: its date, time and kind.
        const std::vector<std::string>& lines = selection->shown.lines;
        ASSERT_EQ(lines.size(), 1u);
        // Drops the trailing blank, which belongs to the chart name and need not follow the kind
        // in the row.
        const std::string kind = std::string(name).substr(0, std::strlen(name) - 1);
        EXPECT_NE(lines[0].find("\t" + kind), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(':'), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("2001"), std::string::npos) << lines[0];
    }
}

TEST_F(LunarPhaseSearchTest, PhaseFamilyNewStartsAtTheLastOrTheNextNewMoon)
{
    const double ut = UTOfElongation(JulianDayOfDate(1, 3, 2001), 200);
    // A lunar month lasts about 29.5 days. Starting 29.6 days back, the first new Moon found is
    // therefore the last one before ut.
    const double lastNew = UTOfElongation(ut - 29.6, 0);
    // At 200 degrees the last new Moon is about 16 days back and the next about 13 ahead, so
    // Nearest must choose the next one while Current takes the last.
    const double nextNew = UTOfElongation(ut, 0);
    for (const auto& [occurrence, expected] :
         {std::pair{OccurrenceCurrent, lastNew}, std::pair{OccurrenceNearest, nextNew}}) {
        SubsidiaryRequestRecord request = Request(kPhaseFamilyNew, DetailsOfUT(ut));
        request.Occurrence = occurrence;
        // Charts the first row only, the new Moon that starts the family. The other three rows are
        // checked by their names.
        selection->pick = {true, false, false, false};
        kept.clear();
        const SpecialChartRun run = Run(0, request);
        ASSERT_EQ(run.charts.size(), 1u);
        EXPECT_NEAR(RecordUT(ChartSlot(run.charts[0])), expected, kMinute);
        ASSERT_EQ(selection->shown.lines.size(), 4u);
        EXPECT_EQ(selection->shown.lines[0].rfind("New\t", 0), 0u);
        EXPECT_EQ(selection->shown.lines[1].rfind("1st Q\t", 0), 0u);
        EXPECT_EQ(selection->shown.lines[2].rfind("Full\t", 0), 0u);
        EXPECT_EQ(selection->shown.lines[3].rfind("3rd Q\t", 0), 0u);
    }
}

TEST_F(LunarPhaseSearchTest, ACountOfZeroListsNothing)
{
    const SpecialChartRun run =
        Run(0, Request(kPhaseTransiting, DetailsAt(2001, 3, 1, 0, 0, 0), 0));
    // The selection is still offered once, only without rows. A search that fails does not get
    // that far and leaves this counter at 0.
    EXPECT_EQ(selection->calls, 1);
    EXPECT_TRUE(selection->shown.lines.empty());
    EXPECT_TRUE(run.charts.empty());
}

// Out of the ephemeris's range the search says so once and asks nothing.
TEST_F(LunarPhaseSearchTest, ADateOutsideTheEphemerisIsReported)
{
    const std::int16_t ids = ChartIdCounter;
    // The year 9000 is beyond the ephemeris. The run has to stop at the first failed calculation,
    // since going on for each phase would repeat the message.
    const SpecialChartRun run = Run(0, Request(kPhaseTransiting, DetailsAt(9000, 1, 1, 0, 0, 0)));
    EXPECT_TRUE(run.failed);
    ExpectNothingLeft(ids);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              "Date for calculation is outside the range of the ephemeris.");
    EXPECT_EQ(messages->shown[0].title, "Cannot Calculate");
    EXPECT_EQ(selection->calls, 0);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/prenatal_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/search_control.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/julian_day.h"
#include "support/case_names.h"
#include "ui/entry/chart_search_test_env.h"
#include "ui/entry/chart_selection.h"
#include "ui/entry/special_chart_search.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Runs the prenatal searches on known births and checks what they list, keep and report, partly
// against positions computed by the Swiss Ephemeris. Each test makes a base chart with Radix, sets
// the answers of the selection list and the message box in advance, calls Run, and then compares
// the returned PrenatalRun with the list shown and the charts kept. Those answers, the kept charts
// and the chart id counter carry over from one run to the next within a test. So they are set,
// cleared or noted before a run whose result depends on them.
constexpr double kPi = 3.14159265358979323846;
// The library header defines OK as a macro: the OK button by its number.
constexpr int kOkButton = 1;

using test::Birth;
using test::DetailsOf;
using test::kBirths;

class PrenatalSearchTest : public test::ChartSearchTest<test::PrenatalChartTest> {
  protected:
    // Searches with the current calculation options and the environment's keeper, so the charts
    // made can be compared with kept.
    PrenatalRun Run(int baseSlot, const SubsidiaryRequestRecord& r)
    {
        return RunPrenatalSearch(baseSlot, r, CalcOptions(), Keeper());
    }
};

class BaileyBirths : public PrenatalSearchTest, public ::testing::WithParamInterface<Birth> {};

TEST_P(BaileyBirths, EveryCandidateMeetsItsAscendantAndMoonTargets)
{
    const Birth& b = GetParam();
    const int base = Radix(DetailsOf(b));
    // A single type may find nothing for a given birth, so only the total over the three types
    // must be above zero.
    size_t listed = 0;
    for (int type : {ChartTypeBaileyConception, ChartTypeJayneUranusC, ChartTypeBaileyBirthC}) {
        // Cancelling the list still leaves the candidates in the result but makes no chart, so the
        // search can be examined without filling the chart list.
        selection->cancel = true;
        messages->Clear();
        // Each chart made takes the next id, so the counter noted here lets ExpectNothingLeft tell
        // whether the cancelled run left something behind.
        const std::int16_t ids = ChartIdCounter;
        const PrenatalRun run = Run(base, Request(type, base));
        kept.clear();
        if (run.candidates.empty()) {
            EXPECT_EQ(messages->Last().title, "No Chart Found");
            continue;
        }
        EXPECT_TRUE(run.cancelled);
        ExpectNothingLeft(ids);
        listed += run.candidates.size();
        // Fatal on a mismatch, because the loop below indexes the lines by candidate number.
        ASSERT_EQ(selection->shown.lines.size(), run.candidates.size());
        for (size_t i = 0; i < run.candidates.size(); ++i) {
            const PrenatalCandidate& p = run.candidates[i];
            // The library's Ascendant at the RAMC of the MC found.
            const double eps = ObliquityAt(JulianCenturies1900(p.jd), CalcOptions());
            // Turns the MC's ecliptic longitude into right ascension. atan2 keeps the quadrant,
            // and ModReal brings the angle into 0 to 360: an MC of 45 with an obliquity of 23.44
            // gives about 42.5.
            const double ramc =
                ModReal(std::atan2(std::sin(p.mc * kPi / 180) * std::cos(eps * kPi / 180),
                                   std::cos(p.mc * kPi / 180)) *
                            180 / kPi,
                        360);
            // The library fills cusps from index 1 to 12, hence 13 places, and puts the Ascendant
            // in ascmc[0].
            double cusps[13], ascmc[10];
            swe_houses_armc(ramc, b.latitude, eps, 'P', cusps, ascmc);
            // Adding 180 before the reduction and taking it off after folds the difference round
            // the zero point. A difference of 359.99995 becomes -0.00005 and passes, where a plain
            // subtraction would fail.
            EXPECT_LT(std::fabs(ModReal(ascmc[0] - p.targetAscendant + 180, 360) - 180), 0.00013)
                << i;
            // The library's Moon at the epoch.
            double moon[6];
            char serr[256];
            // swe_calc expects ephemeris time, not universal time, and returns the longitude in
            // moon[0].
            swe_calc(p.jd, SE_MOON, SEFLG_SWIEPH, moon, serr);
            // Reducing by 180 lets the Moon stand at its target or opposite it. Target 190 and
            // Moon 4 differ by 186, which folds to 6 and is within 7.5.
            EXPECT_LE(std::fabs(ModReal(p.targetMoon - moon[0] + 90, 180) - 90), 7.5) << i;
            // The sorted keys and their lines.
            if (i > 0) {
                EXPECT_LE(run.candidates[i - 1].key, p.key);
            }
            EXPECT_EQ(selection->shown.lines[i].rfind(
                          SignedDaysText(p.key) + " Days - Rectified Time ", 0),
                      0u);
            // Epochs before the birth for a conception, after it for a birth.
            if (type == ChartTypeBaileyBirthC)
                EXPECT_GT(p.jd, ChartSlot(base).EphemerisJulianDay);
            else
                EXPECT_LT(p.jd, ChartSlot(base).EphemerisJulianDay);
        }
    }
    // Type 21 and the birth search pass every sex test: something is listed.
    EXPECT_GT(listed, 0u);
}

INSTANTIATE_TEST_SUITE_P(Births, BaileyBirths, ::testing::ValuesIn(kBirths), test::NameOfCase());

struct JayneCount {
    const char* name;
    int type;
    size_t candidates;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const JayneCount& j, std::ostream* os)
{
    *os << j.name;
}

class JayneCounts : public PrenatalSearchTest, public ::testing::WithParamInterface<JayneCount> {};

TEST_P(JayneCounts, ListFourOrEightCandidatesWithTheDaysFromThePeriodStart)
{
    const JayneCount& k = GetParam();
    const int natal = Radix(DetailsOf(kBirths[1]));
    int base = natal;
    // These types cannot start from a plain natal chart, as the type 22 test below shows. Of the
    // cases instantiated here, 22, 25 and 35 take this path.
    const bool needsPrenatalBase = k.type == 22 || k.type == 25 || k.type == 26 || k.type == 28 ||
                                   k.type == 34 || k.type == 35;
    if (needsPrenatalBase) {
        // Picks the first Vulcan candidate and accepts its confirmation, which gives a prenatal
        // chart to use as the base. Its TypeValue carries the natal chart's ephemeris day, the
        // stored birth day those types need.
        selection->pick = {true};
        messages->Answer(kOkButton);
        const PrenatalRun first = Run(natal, Request(ChartTypeJayneVulcan, natal));
        ASSERT_EQ(first.charts.size(), 1u);
        base = first.charts[0];
        EXPECT_DOUBLE_EQ(ChartSlot(base).Chart.TypeValue, ChartSlot(natal).EphemerisJulianDay);
        kept.clear();
    }
    // The pick from the preparing run must go before the list is cancelled in the run under test.
    selection->pick.clear();
    selection->cancel = true;
    const std::int16_t ids = ChartIdCounter;
    const PrenatalRun run = Run(base, Request(k.type, base));
    ExpectNothingLeft(ids);
    ASSERT_EQ(run.candidates.size(), k.candidates);
    ASSERT_EQ(selection->shown.lines.size(), k.candidates);
    EXPECT_EQ(selection->shown.caption, "Prenatal Selection");
    for (size_t i = 0; i < run.candidates.size(); ++i) {
        const PrenatalCandidate& p = run.candidates[i];
        const std::string& line = selection->shown.lines[i];
        EXPECT_EQ(line.rfind(SignedTenthsText(p.days) + " Days / ", 0), 0u) << line;
        // Later than the period's start shows minus.
        EXPECT_EQ(line[0] == '-', p.days < -0.05) << line;
        EXPECT_NE(line.find(" Degs"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, JayneCounts,
    ::testing::Values(JayneCount{"Vulcan20", 20, 8}, JayneCount{"Sigma22", 22, 8},
                      JayneCount{"Isis23", 23, 4}, JayneCount{"Neptune25", 25, 4},
                      JayneCount{"Morya29", 29, 4}, JayneCount{"Moon31", 31, 4},
                      JayneCount{"Jupiter35", 35, 8}),
    test::NameOfCase());

TEST_F(PrenatalSearchTest, JayneUranusListsWhateverTheSexAndConceptionFilters)
{
    size_t filtered = 0;
    for (const Birth& b : kBirths) {
        const int natal = Radix(DetailsOf(b));
        // Only the last argument of the two requests differs, the sex, so equal counts show that
        // it does not filter this list.
        selection->cancel = true;
        const size_t male =
            Run(natal, Request(ChartTypeJayneUranusC, natal, 10, 0)).candidates.size();
        const size_t female =
            Run(natal, Request(ChartTypeJayneUranusC, natal, 10, 1)).candidates.size();
        EXPECT_EQ(male, female) << b.name;
        EXPECT_GT(male, 0u) << b.name;
        // The conception keeps only those that pass the sex test.
        for (int sex : {0, 1})
            filtered +=
                male -
                Run(natal, Request(ChartTypeBaileyConception, natal, 10, sex)).candidates.size();
    }
    // A birth may lose no candidate to the sex test, so the drop is summed over both sexes and all
    // births before it is checked.
    EXPECT_GT(filtered, 0u);
}

TEST_F(PrenatalSearchTest, AStoredBirthDayIsRequiredOfTheBase)
{
    const int natal = Radix(DetailsOf(kBirths[0]));
    const std::int16_t ids = ChartIdCounter;
    // A natal chart made by Radix has no stored birth day, so the run fails with a message before
    // a list is shown.
    const PrenatalRun run = Run(natal, Request(22, natal));
    EXPECT_TRUE(run.failed);
    ExpectNothingLeft(ids);
    EXPECT_EQ(messages->Last().title, "Cannot Proceed");
    EXPECT_EQ(selection->calls, 0);
}

TEST_F(PrenatalSearchTest, SeveralPicksMakeSeveralChartsWithoutTheFoundMessage)
{
    const int natal = Radix(DetailsOf(kBirths[0]));
    selection->pick = {true, false, true, true};
    messages->Clear();
    const std::int16_t ids = ChartIdCounter;
    const PrenatalRun run = Run(natal, Request(31, natal));
    ASSERT_EQ(run.charts.size(), 3u);
    EXPECT_EQ(kept, run.charts);
    EXPECT_EQ(ChartIdCounter, ids + 3);
    // With several picks no confirmation appears; a single pick does ask, as the next test shows.
    EXPECT_TRUE(messages->shown.empty());
    const size_t picked[] = {0, 2, 3};
    for (size_t i = 0; i < 3; ++i) {
        const CalcChartSlot& c = ChartSlot(run.charts[i]);
        EXPECT_EQ(c.Chart.ChartClass, ChartClassPreNatal);
        EXPECT_EQ(c.Chart.ChartType, 31);
        EXPECT_DOUBLE_EQ(c.Chart.TypeValue, ChartSlot(natal).EphemerisJulianDay);
        EXPECT_EQ(c.Chart.Details.DateTime, run.candidates[picked[i]].local);
        EXPECT_EQ(c.Chart.Details.Name, "London1948");
    }
}

TEST_F(PrenatalSearchTest, OnePickIsConfirmedAndCancelAddsNothing)
{
    const int natal = Radix(DetailsOf(kBirths[2]));
    selection->pick = {false, true, false, false};
    // The list itself is accepted with one line picked, and it is the confirmation after it that
    // is cancelled. The run must then count as cancelled and keep no chart.
    messages->Answer(msg::Cancel);
    const std::int16_t ids = ChartIdCounter;
    const PrenatalRun run = Run(natal, Request(29, natal));
    EXPECT_TRUE(run.cancelled);
    ExpectNothingLeft(ids);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().title, "Prenatal Chart Found");
    EXPECT_NE(messages->Last().text.find("Derived Details: "), std::string::npos);
}

TEST_F(PrenatalSearchTest, QuickeningShowsNoListButIsConfirmed)
{
    const int natal = Radix(DetailsOf(kBirths[3]));
    messages->Answer(kOkButton);
    const PrenatalRun run = Run(natal, Request(ChartTypeBaileyQuickening, natal));
    EXPECT_EQ(selection->calls, 0);
    ASSERT_EQ(run.charts.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Prenatal Chart Found");
    // About ten of its months before the birth, the Moon within the search's
    // reach of the natal Moon (modulo 180).
    const PrenatalCandidate& p = run.candidates[0];
    const double before = ChartSlot(natal).EphemerisJulianDay - p.jd;
    // The epoch lies ten quickening months before the birth, give or take two days.
    EXPECT_NEAR(before, 10 * kQuickeningMonthDays, 2);

    // Cancelling the confirmation adds nothing.
    kept.clear();
    messages->Answer(msg::Cancel);
    const std::int16_t ids = ChartIdCounter;
    // Repeats the same search with only the answer changed, so the missing chart is due to the
    // Cancel alone.
    const PrenatalRun cancelled = Run(natal, Request(ChartTypeBaileyQuickening, natal));
    EXPECT_TRUE(cancelled.cancelled);
    ExpectNothingLeft(ids);
}

TEST_F(PrenatalSearchTest, SexConfirmationCancelEndsTheBirthSearch)
{
    const int natal = Radix(DetailsOf(kBirths[0]));
    messages->Answer(msg::Cancel);
    const std::int16_t ids = ChartIdCounter;
    const PrenatalRun run = Run(natal, Request(ChartTypeBaileyBirthC, natal));
    EXPECT_TRUE(run.cancelled);
    ExpectNothingLeft(ids);
    EXPECT_EQ(messages->Last().title, "Confirm Sex");
    const std::string& text = messages->Last().text;
    // Either sex is accepted here, since the test is about the question being asked and not about
    // which sex was worked out.
    EXPECT_TRUE(text.ends_with(" FEMALE.") || text.ends_with(" MALE.")) << text;
    // The question comes before the list, so cancelling it means no list is shown at all.
    EXPECT_EQ(selection->calls, 0);
}

// The list's frame: the Bailey list preselects the line its rule picks,
// the Jayne list its first line; each names the base chart above the list.
TEST_F(PrenatalSearchTest, ListsAreFramedByTheirMethod)
{
    const int natal = Radix(DetailsOf(kBirths[1]));
    selection->cancel = true;
    // The cast gives both entries the type int, which the braced list needs to deduce a single
    // element type.
    for (int type : {static_cast<int>(ChartTypeJayneUranusC), 31}) {
        const PrenatalRun run = Run(natal, Request(type, natal));
        ASSERT_FALSE(run.candidates.empty()) << type;
        const ChartSelectionList& shown = selection->shown;
        EXPECT_EQ(shown.caption, "Prenatal Selection");
        EXPECT_EQ(shown.helpContext, 0);
        const bool bailey = type == ChartTypeJayneUranusC;
        const std::string label = bailey ? "Original Natal Chart:\r\n" : "Original Chart:\r\n";
        EXPECT_EQ(shown.label.rfind(label, 0), 0u) << shown.label;
        // Something must follow the heading, so a label without the base chart fails.
        EXPECT_GT(shown.label.size(), label.size());
        ASSERT_EQ(shown.selected.size(), run.candidates.size());
        // Both lists preselect exactly one line. Its position is checked for the Jayne list alone,
        // where it must be the first.
        EXPECT_EQ(std::count(shown.selected.begin(), shown.selected.end(), true), 1);
        if (!bailey) {
            EXPECT_TRUE(shown.selected[0]);
        }
    }
}

} // namespace
} // namespace zn

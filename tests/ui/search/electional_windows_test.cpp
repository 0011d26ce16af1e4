// SPDX-License-Identifier: AGPL-3.0-or-later
// The windows of an electional search with several conditions, checked
// against a brute-force scan of the whole expression: positions from the
// library directly for the sign and phase conditions, the program's own
// evaluation of each condition for the houses and the void-of-course Moon.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/dynamic/void_of_course.h"
#include "calc/search/electional_search.h"
#include "calc/search/search_test_env.h"
#include "core/tables/vocabulary.h"
#include "ui/search/search_runs.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

constexpr double kWindowSecond = 1.0 / 86400;

DateTimeRecord WindowDate(int year, int month, int day)
{
    DateTimeRecord d;
    d.year = static_cast<std::int16_t>(year);
    d.month = static_cast<std::uint8_t>(month);
    d.day = static_cast<std::uint8_t>(day);
    return d;
}

double WindowLongitude(double jdUT, int body)
{
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc_ut(jdUT, body, SEFLG_SWIEPH, xx, serr);
    return xx[0];
}

// One condition: the program's criterion and the same test on the library.
struct Condition {
    SearchCriterion criterion;
    std::function<bool(double jdUT)> library;
};

Condition MoonIn(int sign)
{
    Condition c;
    c.criterion.Type = sctInSign;
    c.criterion.Point1 = ptMoon;
    c.criterion.Operand = static_cast<std::int16_t>(sign);
    c.library = [sign](double jd) {
        return static_cast<int>(std::floor(WindowLongitude(jd, SE_MOON) / 30)) + 1 == sign;
    };
    return c;
}

Condition SunIn(int sign)
{
    Condition c = MoonIn(sign);
    c.criterion.Point1 = ptSun;
    c.library = [sign](double jd) {
        return static_cast<int>(std::floor(WindowLongitude(jd, SE_SUN) / 30)) + 1 == sign;
    };
    return c;
}

// Phase `phase` of `divisions` (2 or 4) of the Moon from the Sun.
Condition MoonPhase(int phase, int divisions)
{
    Condition c;
    c.criterion.Type = sctPhase;
    c.criterion.Point1 = ptMoon;
    c.criterion.Point2 = ptSun;
    c.criterion.Operand = static_cast<std::int16_t>(divisions == 2 ? phase : 10 + phase);
    c.library = [phase, divisions](double jd) {
        const double d =
            std::fmod(WindowLongitude(jd, SE_MOON) - WindowLongitude(jd, SE_SUN) + 720, 360);
        return static_cast<int>(std::floor(divisions * d / 360)) + 1 == phase;
    };
    return c;
}

// Joiners and marks as the criteria editor writes them.
Condition Joined(Condition c, std::int16_t joiner, std::int16_t brackets = 0, bool negate = false)
{
    c.criterion.AndWithPrevious = joiner;
    c.criterion.Brackets = brackets;
    c.criterion.Negate = negate ? -1 : 0;
    return c;
}

constexpr std::int16_t kAnd = -1, kOr = 0, kXor = 1;

// The whole expression written out by hand over the conditions' own truths
// (before any negation).
using Expression = std::function<bool(const std::vector<bool>&)>;

struct WindowCase {
    const char* name;
    std::vector<Condition> conditions;
    Expression expression;
};

// The moments (UT) at which the whole expression changes, from a scan at
// one-minute steps refined by bisection to a tenth of a second, and its
// value at the start.
std::vector<double> ScanChanges(double start, double end, const std::function<bool(double)>& f,
                                double step, bool& atStart)
{
    std::vector<double> changes;
    atStart = f(start);
    bool before = atStart;
    for (double t = start + step; t <= end + 1e-9; t += step) {
        const bool now = f(t);
        if (now == before)
            continue;
        double lo = t - step, hi = t;
        while (hi - lo > 0.1 * kWindowSecond) {
            const double mid = (lo + hi) / 2;
            (f(mid) == before ? lo : hi) = mid;
        }
        changes.push_back((lo + hi) / 2);
        before = now;
    }
    return changes;
}

class ElectionalWindowsTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        InitVocabulary();
        view_ = std::make_shared<RecordingElectionalResultsView>();
        run_.context.options.calc = CalcOptions();
        run_.context.options.calc.parallax = false;
        run_.glyphs.point = [](int p) { return "P" + std::to_string(p); };
        run_.glyphs.sign = [](int s) { return "S" + std::to_string(s); };
        spec_.SkipAtlas = true;
        spec_.TimeStep = 30;
    }

    void Search(const std::vector<Condition>& conditions)
    {
        spec_.Criteria.clear();
        for (const Condition& c : conditions)
            spec_.Criteria.push_back(c.criterion);
        spec_.Count = static_cast<std::int16_t>(conditions.size());
        ASSERT_TRUE(ShowElectionalSearch(spec_, run_, *view_));
    }

    // The Enters and Leaves rows against the scan's changes, one to one,
    // in time order; each row names a condition that changes there. The
    // rows lie up to 2.25 s after the change (the refinement's second and
    // the chart's clock cut to the whole second).
    void ExpectRowsAtChanges(const std::vector<double>& changes, bool atStart,
                             const std::function<bool(int, double)>& conditionAt)
    {
        std::vector<const FoundEvent*> rows;
        for (const FoundEvent& e : FoundEvents)
            if (e.kind == fekEnters || e.kind == fekLeaves)
                rows.push_back(&e);
        std::sort(rows.begin(), rows.end(),
                  [](const FoundEvent* a, const FoundEvent* b) { return a->moment < b->moment; });
        ASSERT_EQ(rows.size(), changes.size());
        bool inside = atStart;
        for (size_t k = 0; k < rows.size(); ++k) {
            const FoundEvent& row = *rows[k];
            EXPECT_EQ(row.kind, inside ? fekLeaves : fekEnters) << k;
            inside = !inside;
            const double after = (row.moment - changes[k]) / kWindowSecond;
            EXPECT_GE(after, 0.5) << k;
            EXPECT_LE(after, 2.5) << k;
            ASSERT_GE(row.changedBy, 0) << k;
            EXPECT_NE(conditionAt(row.changedBy, changes[k] - 3 * kWindowSecond),
                      conditionAt(row.changedBy, changes[k] + 3 * kWindowSecond))
                << k;
        }
        const std::int64_t windows =
            (static_cast<std::int64_t>(changes.size()) + 1 + (atStart ? 1 : 0)) / 2;
        EXPECT_EQ(view_->statuses.back(), std::to_string(spec_.Count) + " criteria :  Finished - " +
                                              std::to_string(windows) + " matches ");
    }

    std::shared_ptr<RecordingElectionalResultsView> view_;
    ElectionalRun run_;
    ElectionalSearchSpec spec_;
};

class ElectionalWindowsOfExpression : public ElectionalWindowsTest,
                                      public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ElectionalWindowsOfExpression, MatchTheLibraryScan)
{
    const WindowCase& c = GetParam();
    spec_.Latitude = 51.5f;
    spec_.StartTime = WindowDate(2024, 3, 1);
    spec_.EndTime = WindowDate(2024, 5, 1);
    Search(c.conditions);
    const double start = swe_julday(2024, 3, 1, 0, SE_GREG_CAL);
    const double end = swe_julday(2024, 5, 1, 0, SE_GREG_CAL);
    auto truths = [&](double jd) {
        std::vector<bool> t;
        for (const Condition& k : c.conditions)
            t.push_back(k.library(jd));
        return t;
    };
    bool atStart = false;
    const auto changes = ScanChanges(
        start, end, [&](double jd) { return c.expression(truths(jd)); }, 1.0 / 1440, atStart);
    ASSERT_FALSE(changes.empty());
    ExpectRowsAtChanges(changes, atStart, [&](int i, double jd) {
        return c.conditions[static_cast<size_t>(i)].library(jd);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, ElectionalWindowsOfExpression,
    ::testing::Values(
        WindowCase{"TaurusOrCancer",
                   {MoonIn(2), Joined(MoonIn(4), kOr)},
                   [](const std::vector<bool>& t) { return t[0] || t[1]; }},
        // Adjacent signs: the OR holds across the boundary, one window.
        WindowCase{"AriesOrTaurus",
                   {MoonIn(1), Joined(MoonIn(2), kOr)},
                   [](const std::vector<bool>& t) { return t[0] || t[1]; }},
        WindowCase{"FireSignsAndNotWaxing",
                   {Joined(MoonIn(1), kAnd, 1), Joined(MoonIn(5), kOr), Joined(MoonIn(9), kOr, -1),
                    Joined(MoonPhase(1, 2), kAnd, 0, true)},
                   [](const std::vector<bool>& t) { return (t[0] || t[1] || t[2]) && !t[3]; }},
        WindowCase{"SunInAriesAndMoonInACardinalPair",
                   {SunIn(1), Joined(MoonIn(1), kAnd, 1), Joined(MoonIn(7), kOr, -1)},
                   [](const std::vector<bool>& t) { return t[0] && (t[1] || t[2]); }},
        WindowCase{"QuarterOrVirgoInTheThird",
                   {MoonPhase(1, 4), Joined(MoonIn(6), kOr, 1), Joined(MoonPhase(3, 4), kAnd, -1)},
                   [](const std::vector<bool>& t) { return t[0] || (t[1] && t[2]); }},
        WindowCase{"WaxingXorNotCapricorn",
                   {MoonPhase(1, 2), Joined(MoonIn(10), kXor, 0, true)},
                   [](const std::vector<bool>& t) { return t[0] != !t[1]; }}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// Adelaide, tropical, Regiomontanus, January 2027: (Moon in Taurus OR Moon in
// Cancer) AND Moon in phase 1 of 2 with the Sun AND NOT (Moon void of
// course) AND (Jupiter in an angular house OR Venus in an angular house).
// The scan evaluates every condition at each moment with the program's own
// criteria (houses and the void of course have no one-call library oracle),
// every five minutes, refined by bisection; the expression is written out
// here.
TEST_F(ElectionalWindowsTest, AdelaideJanuary2027AgainstAScanOfTheWholeExpression)
{
    run_.context.services.moonVoidOfCourse = [this](int slot, int method, bool& isVoid) {
        const VoidOfCourseStatus s =
            IsMoonVoidOfCourse(slot, method, run_.context.options.calc, isVoid);
        return s == VoidOfCourseStatus::Found || s == VoidOfCourseStatus::NotFound;
    };
    spec_.Place = "Adelaide";
    spec_.Country = "Australia";
    spec_.Longitude = -138.6f;
    spec_.Latitude = -34.9333f;
    spec_.Zone.hours = -10.5f;
    spec_.Zone.abbreviation = "ACDT ";
    spec_.HouseSystem = hsRegiomontanus;
    spec_.StartTime = WindowDate(2027, 1, 1);
    spec_.EndTime = WindowDate(2027, 2, 1);
    auto angular = [](std::int16_t point, std::int16_t joiner, std::int16_t brackets) {
        Condition c;
        c.criterion.Type = sctInHouse;
        c.criterion.Point1 = point;
        c.criterion.Operand = 101; // houses 1, 4, 7, 10
        return Joined(c, joiner, brackets);
    };
    Condition voidMoon;
    voidMoon.criterion.Type = sctSky;
    voidMoon.criterion.Point1 = 0;
    const std::vector<Condition> conditions = {
        Joined(MoonIn(2), kAnd, 1),      Joined(MoonIn(4), kOr, -1),  Joined(MoonPhase(1, 2), kAnd),
        Joined(voidMoon, kAnd, 0, true), angular(ptJupiter, kAnd, 1), angular(ptVenus, kOr, -1)};
    Search(conditions);

    TempChartSlot working("oracle");
    ASSERT_TRUE(working);
    CalcChartSlot& chart = working.slot();
    chart.Chart = ChartRecord{};
    chart.Chart.ChartClass = 1;
    chart.Chart.ChartType = 1;
    chart.Chart.HouseSystem = hsRegiomontanus;
    chart.Chart.Details.Longitude = spec_.Longitude;
    chart.Chart.Details.Latitude = spec_.Latitude;
    chart.Chart.Details.Zone = spec_.Zone;
    const PlaceZoneContext place =
        MakePlaceZoneContext(MakePlaceObject(chart.Chart.Details), spec_.Zone, false, nullptr);
    auto truthsAt = [&](double jd) {
        SetSearchMoment(jd, working.number(), spec_, place, run_.context.options.calc);
        std::vector<bool> t;
        for (SearchCriterion& c : spec_.Criteria) {
            double value = 0;
            ChartFieldInputs inputs;
            t.push_back(EvaluateCriterion(chart.Chart, working.number(), spec_.RadixSlot, inputs, c,
                                          run_.context, value));
        }
        return t;
    };
    auto conditionAt = [&](int i, double jd) -> bool {
        return truthsAt(jd)[static_cast<size_t>(i)];
    };
    auto whole = [&](double jd) {
        const std::vector<bool> t = truthsAt(jd);
        return (t[0] || t[1]) && t[2] && t[3] && (t[4] || t[5]);
    };
    const double start = swe_julday(2027, 1, 1, 0, SE_GREG_CAL) + 10.5 / 24;
    const double end = swe_julday(2027, 2, 1, 0, SE_GREG_CAL) + 10.5 / 24;
    bool atStart = false;
    const auto changes = ScanChanges(start, end, whole, 5.0 / 1440, atStart);
    EXPECT_EQ((changes.size() + 1 + (atStart ? 1 : 0)) / 2, 12u);
    ExpectRowsAtChanges(changes, atStart, conditionAt);

    // Three ends an earlier listing missed (local clock time, ACDT), as a
    // scan on the library gave them; the house ends lie within seconds of
    // them (houses of the points by longitude here).
    for (const double hours :
         {16 * 24 + 22 + 5 / 60.0 + 10 / 3600.0, 18 * 24 + 15 + 27 / 60.0 + 35 / 3600.0,
          21 * 24 + 3 + 4 / 60.0 + 29 / 3600.0}) {
        const double local = swe_julday(2027, 1, 0, 0, SE_GREG_CAL) + hours / 24;
        bool listed = false;
        for (const FoundEvent& e : FoundEvents)
            listed = listed || (e.kind == fekLeaves &&
                                std::abs(e.moment - (local - 10.5 / 24)) < 15 * kWindowSecond);
        EXPECT_TRUE(listed) << hours;
    }
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/calc_test_env.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_engine_env.h"
#include "calc/dynamic/dynamic_point_lists.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/extra_point_groups.h"
#include "calc/dynamic/radix_targets.h"
#include "calc/dynamic/report_writer.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/date_text.h"
#include "core/values/chart_points.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/temp_home.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

using test::kSecond;
using test::UT;

double Lon(int body, double ut)
{
    double x[6] = {};
    char serr[256] = {};
    swe_calc_ut(ut, body, SEFLG_SPEED, x, serr);
    return x[0];
}

double BisectLongitude(int body, double target, double a, double b)
{
    auto f = [&](double t) { return Norm180(Lon(body, t) - target); };
    double fa = f(a);
    while (b - a > 1e-3 * kSecond) {
        const double m = (a + b) / 2;
        const double fm = f(m);
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return (a + b) / 2;
}

// The chart points of the program and the library's bodies.
struct Body {
    int point;
    int se;
};
const Body kTransiting[] = {{ptMoon, SE_MOON},     {ptSun, SE_SUN},       {ptMercury, SE_MERCURY},
                            {ptVenus, SE_VENUS},   {ptMars, SE_MARS},     {ptJupiter, SE_JUPITER},
                            {ptSaturn, SE_SATURN}, {ptUranus, SE_URANUS}, {ptNeptune, SE_NEPTUNE},
                            {ptPluto, SE_PLUTO}};
const int kAngles[] = {0, 180, 120, 90, 60}; // aspect records 1..5

std::string PointList(const std::vector<int>& points)
{
    std::string text = "~|";
    for (int p : points) {
        text += static_cast<char>('0' + p / 10);
        text += static_cast<char>('0' + p % 10);
    }
    return text;
}

// What the window was told of the run: the step dates and the headers.
struct RecordingView {
    void Show(const DynamicRunProgress& progress)
    {
        if (progress.change == DynamicRunProgress::StepDate)
            dates.push_back(progress.stepDate);
        if (progress.change == DynamicRunProgress::Header)
            headers.push_back(progress.header);
        if (progress.change == DynamicRunProgress::Technique)
            techniques.push_back(progress.technique);
        if (progress.change == DynamicRunProgress::Percent)
            percents.push_back(progress.percent);
        changes.push_back(progress.change);
    }
    std::function<void(const DynamicRunProgress&)> Callback()
    {
        return [this](const DynamicRunProgress& progress) { Show(progress); };
    }
    std::vector<std::string> dates, headers, techniques;
    std::vector<int> percents;
    std::vector<DynamicRunProgress::Change> changes;
};

// A writer that records what the run asked of it.
class HeaderWriter : public DynamicReportWriterInterface {
  public:
    void InitializeReport() override { calls += "I"; }
    void InitDynRepColumns() override { calls += "C"; }
    void CreateDynamicReportHeader(int, DynamicReportClass&, const DynamicDataClass&) override
    {
        calls += "H";
        DynamicState.DynamicHeaderText = "Full header";
        DynamicState.DynamicBriefText = "Brief header";
    }
    void ApplyHeader(bool) override { calls += "A"; }
    bool ShowDynamicProgress(double fraction) override
    {
        last = fraction;
        return true;
    }
    void MarkReportStopped(DynamicReportClass& report, const std::string& date) override
    {
        calls += "S";
        report.SetEarlyExitDate(date);
        DynamicState.DynamicHeaderText += StoppedNote(date);
        DynamicState.DynamicBriefText += StoppedNote(date);
    }
    void CompleteReport() override { calls += "E"; }
    std::string calls;
    double last = 0;
};

// A natal chart of 1990-06-15 12:30 UT at 52N31 13E24 (Placidus) and a
// run over it with the five major aspects.
class DynamicRunTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        ProgramSettings.TrueNode = false;
        ProgramSettings.UseTrueObliquity = true;
        calc = CalcOptions();
        ChartRecord record;
        record.Details.Name = "Natal";
        record.Details.DateTime.year = 1990;
        record.Details.DateTime.month = 6;
        record.Details.DateTime.day = 15;
        record.Details.DateTime.hour = 12;
        record.Details.DateTime.minute = 30;
        record.Details.Latitude = 52.0f + 31.0f / 60;
        record.Details.Longitude = -(13.0f + 24.0f / 60);
        record.HouseSystem = hsPlacidus;
        radixSlot = CalcRadixChart(record, "", EventList{}, "", 0, 0, calc);
        ASSERT_GT(radixSlot, 0);
        for (int a = 1; a <= CurrentAspectSet.Count; ++a)
            CurrentAspectSet.Record(a).Enabled = a <= 5;
        BuildAspectTables();
        DynamicState.DynamicPointFiles[3] = "standard";
        DynamicState.DynamicPointFiles[4] = "standard";
    }

    void Period(int year, int month, int day, int period, int unit)
    {
        DynamicRequestBlock& b = DynamicState.Blocks[0];
        b.StartDate.year = static_cast<std::int16_t>(year);
        b.StartDate.month = static_cast<std::uint8_t>(month);
        b.StartDate.day = static_cast<std::uint8_t>(day);
        b.Period = static_cast<std::int16_t>(period);
        b.PeriodCode = static_cast<std::uint8_t>(unit);
        b.Latitude = 52.0f + 31.0f / 60;
        b.Longitude = -(13.0f + 24.0f / 60);
        b.ZoneOffset = 0;
    }

    void Switches(std::initializer_list<int> on)
    {
        DynamicState.DynamicSwitches.fill(0);
        for (int s : on)
            DynamicState.DynamicSwitches[static_cast<std::size_t>(s)] = -1;
    }

    void Run(bool withWriter = true)
    {
        DynamicRunContext ctx{DynamicState, calc};
        ctx.showProgress = view.Callback();
        ctx.writer = withWriter ? &writer : nullptr;
        ctx.selectionFolder = "/nonexistent/";
        ctx.progress = progress;
        ctx.keepRunning = keepRunning;
        record = CalcDynamic(drtReport, ChartSlot(radixSlot).ChartId, 0, false, ctx);
    }

    // The run had nothing to tell the user: no message shown on the way and
    // nothing in its record for the window to show.
    bool Quiet()
    {
        return messages->shown.empty() && !record.noChart && record.error.empty() &&
               !record.completionFailed && record.filesWithoutPoints.empty();
    }

    // The events of a symbol and technique.
    std::vector<int> Events(char symbol, int type) const
    {
        std::vector<int> events;
        const DynamicReportClass& r = *DynamicReport;
        for (int e = 1; e <= r.TranEvents(); ++e) {
            if (r.TrEventSym(e)[0] == symbol && (type == 0 || r.TrType(e) == type))
                events.push_back(e);
        }
        return events;
    }

    CalcSettings calc;
    int radixSlot = 0;
    DynamicRunRecord record;
    RecordingView view;
    HeaderWriter writer;
    // The window's answers during the run (the Cancel buttons).
    ProgressCallback progress;
    std::function<bool()> keepRunning;
};

// A year of transits of the Sun to Pluto and the Moon to thirteen natal
// points, against a search written here on the library alone.
TEST_F(DynamicRunTest, TransitsToRadixMatchABruteForceSearch)
{
    const std::vector<int> natal = {ptMoon,      ptSun,       ptMercury, ptVenus,   ptMars,
                                    ptJupiter,   ptSaturn,    ptUranus,  ptNeptune, ptPluto,
                                    ptNorthNode, ptAscendant, ptMC};
    std::vector<int> moving;
    for (const Body& b : kTransiting)
        moving.push_back(b.point);
    std::sort(moving.begin(), moving.end());
    DynamicState.DynamicPointFiles[0] = PointList(moving);
    DynamicState.DynamicPointFiles[2] = PointList(natal);
    DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
    Switches({dsTransitsToRadix, dsEnteringLeaving});
    Period(2024, 1, 1, 366, dpuDays);
    Run();
    EXPECT_TRUE(Quiet());

    // The natal positions by the library.
    const double natalUT = UT(1990, 6, 15, 12.5);
    std::map<int, double> natalLon;
    for (const Body& b : kTransiting)
        natalLon[b.point] = Lon(b.se, natalUT);
    natalLon[ptNorthNode] = Lon(SE_MEAN_NODE, natalUT);
    // The natal planets and node agree with the chart the run reads; its
    // angles come from the program's own house calculation, some arc seconds
    // from the library's, so the targets of the angles are taken from the
    // chart: what is checked is the search, not the natal chart.
    for (auto& [p, l] : natalLon)
        EXPECT_NEAR(l, ChartSlot(radixSlot).Longitude[static_cast<std::size_t>(p)], 1e-6) << p;
    natalLon[ptAscendant] = ChartSlot(radixSlot).Longitude[ptAscendant];
    natalLon[ptMC] = ChartSlot(radixSlot).Longitude[ptMC];

    // Brute force: a tenth of a day apart, a sign change of the separation
    // error, bisection.
    const double start = UT(2024, 1, 1), end = UT(2025, 1, 1);
    using Key = std::tuple<int, int, int>; // moving point, natal point, aspect record
    std::map<Key, std::vector<double>> oracle;
    int oracleHits = 0;
    for (const Body& b : kTransiting) {
        std::vector<double> lons;
        for (double t = start; t <= end + 0.1; t += 0.1)
            lons.push_back(Lon(b.se, t));
        for (int n : natal) {
            for (int a = 1; a <= 5; ++a) {
                for (int side : {-1, 1}) {
                    if ((a == 1 || a == 2) && side == 1)
                        continue;
                    const double target = Norm360(natalLon[n] + side * kAngles[a - 1]);
                    for (std::size_t i = 0; i + 1 < lons.size(); ++i) {
                        const double f0 = Norm180(lons[i] - target);
                        const double f1 = Norm180(lons[i + 1] - target);
                        if (std::fabs(f0) > 90 || std::fabs(f1) > 90 || (f0 < 0) == (f1 < 0) ||
                            f1 == 0)
                            continue;
                        const double t0 = start + static_cast<double>(i) * 0.1;
                        const double hit = BisectLongitude(b.se, target, t0, t0 + 0.1);
                        if (hit > start && hit <= end) {
                            oracle[{b.point, n, a}].push_back(hit);
                            ++oracleHits;
                        }
                    }
                }
            }
        }
    }

    // The engine's exact hits by the same key.
    const DynamicReportClass& r = *DynamicReport;
    const DynamicPointSet& set = const_cast<DynamicReportClass&>(r).PointSet();
    std::map<Key, std::vector<double>> engine;
    const std::vector<int> exact = Events('X', detTransitToRadix);
    for (int e : exact) {
        const int k = set.DynP(r.TranPoint(e))->P1();
        const int n = set.RP(r.TrRaPoint(e))->P1();
        engine[{k, n, r.TrAspect(e)}].push_back(r.TrJulDay(e));
    }
    EXPECT_EQ(static_cast<int>(exact.size()), oracleHits);
    EXPECT_GT(oracleHits, 1500);
    for (auto& [key, times] : oracle) {
        std::vector<double>& found = engine[key];
        std::sort(times.begin(), times.end());
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found.size(), times.size())
            << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key);
        const double tolerance = (std::get<0>(key) == ptMoon ? 2 : 1) * kSecond;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(found[i], times[i], tolerance)
                << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key);
    }
    for (auto& [key, times] : engine)
        EXPECT_EQ(times.size(), oracle[key].size());

    // Entering and leaving lines, and the aspects in orb at the start half
    // a second after it.
    EXPECT_FALSE(Events('E', detTransitToRadix).empty());
    EXPECT_FALSE(Events('L', detTransitToRadix).empty());
    const std::vector<int> inOrb = Events('B', detTransitToRadix);
    ASSERT_FALSE(inOrb.empty());
    for (int e : inOrb)
        EXPECT_NEAR(r.TrJulDay(e), start + 0.5 * kSecond, 1e-9);
    EXPECT_EQ(writer.calls, "ICHAE");
    EXPECT_DOUBLE_EQ(writer.last, 1.0);
    EXPECT_EQ(DynamicState.DynamicHeaderText, "Full header");
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;
}

// Moments in [start, end] where f changes sign: its values `grid` a tenth
// of a day apart from start, each change bisected to a thousandth of a
// second; only where f is within 90 of zero on both sides (a wrap of a
// longitude is no crossing).
template <typename F>
std::vector<double> SignChanges(F f, const std::vector<double>& grid, double start, double end)
{
    std::vector<double> moments;
    for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
        const double f0 = grid[i], f1 = grid[i + 1];
        if ((f0 < 0) == (f1 < 0) || std::fabs(f0) >= 90 || std::fabs(f1) >= 90)
            continue;
        double a = start + static_cast<double>(i) * 0.1, b = a + 0.1, fa = f0;
        while (b - a > 1e-3 * kSecond) {
            const double m = (a + b) / 2;
            const double fm = f(m);
            if ((fm < 0) == (fa < 0)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        const double hit = (a + b) / 2;
        if (hit > start && hit <= end)
            moments.push_back(hit);
    }
    return moments;
}

double Speed(int body, double ut)
{
    double x[6] = {};
    char serr[256] = {};
    swe_calc_ut(ut, body, SEFLG_SPEED, x, serr);
    return x[3];
}

// A run with the Moon steps the Sun and the planets by a longer step of
// their own. Ten years of exact hits to thirteen natal points, sign
// ingresses and (with stations on, which shortens that step) stations, each
// against a search on the library alone: nothing may be lost where a body
// passes a target, turns and passes it again within its own step.
class SlowBodyStepTest : public DynamicRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SlowBodyStepTest, LosesNoHitAroundAStation)
{
    const bool stations = GetParam();
    const std::vector<int> natal = {ptMoon,      ptSun,       ptMercury, ptVenus,   ptMars,
                                    ptJupiter,   ptSaturn,    ptUranus,  ptNeptune, ptPluto,
                                    ptNorthNode, ptAscendant, ptMC};
    std::vector<int> moving;
    for (const Body& b : kTransiting)
        moving.push_back(b.point);
    std::sort(moving.begin(), moving.end());
    DynamicState.DynamicPointFiles[0] = PointList(moving);
    DynamicState.DynamicPointFiles[2] = PointList(natal);
    DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
    if (stations)
        Switches({dsTransitsToRadix, dsSignIngress, dsStations});
    else
        Switches({dsTransitsToRadix, dsSignIngress});
    Period(2020, 1, 1, 10, dpuYears);
    Run();
    ASSERT_TRUE(Quiet());
    const double start = UT(2020, 1, 1), end = UT(2030, 1, 1);

    // The oracle: (moving point, what it reaches) -> moments. What it
    // reaches: natal point * 10 + aspect record for aspects, 1000 + sign
    // for ingresses, 2000 for stations.
    using Key = std::pair<int, int>;
    std::map<Key, std::vector<double>> oracle;
    int turns = 0; // passes of one target twice within five days
    for (const Body& b : kTransiting) {
        std::vector<double> lons, speeds;
        for (double t = start; t <= end + 0.1; t += 0.1) {
            double x[6] = {};
            char serr[256] = {};
            swe_calc_ut(t, b.se, SEFLG_SPEED, x, serr);
            lons.push_back(x[0]);
            speeds.push_back(x[3]);
        }
        auto offsets = [&](double target) {
            std::vector<double> f;
            for (double l : lons)
                f.push_back(Norm180(l - target));
            return f;
        };
        for (int n : natal) {
            const double natalLongitude =
                ChartSlot(radixSlot).Longitude[static_cast<std::size_t>(n)];
            for (int a = 1; a <= 5; ++a) {
                for (int side : {-1, 1}) {
                    if ((a == 1 || a == 2) && side == 1)
                        continue;
                    const double target = Norm360(natalLongitude + side * kAngles[a - 1]);
                    const std::vector<double> hits =
                        SignChanges([&](double t) { return Norm180(Lon(b.se, t) - target); },
                                    offsets(target), start, end);
                    std::vector<double>& into = oracle[{b.point, n * 10 + a}];
                    into.insert(into.end(), hits.begin(), hits.end());
                    for (std::size_t i = 1; i < hits.size(); ++i)
                        turns += b.point != ptMoon && hits[i] - hits[i - 1] < 5;
                }
            }
        }
        for (int sign = 1; sign <= 12; ++sign) {
            const double boundary = (sign - 1) * 30.0;
            oracle[{b.point, 1000 + sign}] =
                SignChanges([&](double t) { return Norm180(Lon(b.se, t) - boundary); },
                            offsets(boundary), start, end);
        }
        if (stations && b.point != ptMoon && b.point != ptSun)
            oracle[{b.point, 2000}] =
                SignChanges([&](double t) { return Speed(b.se, t); }, speeds, start, end);
    }
    EXPECT_GT(turns, 0) << "no target passed twice near a station: the case is not shown";

    const DynamicReportClass& r = *DynamicReport;
    DynamicPointSet& set = const_cast<DynamicReportClass&>(r).PointSet();
    std::map<Key, std::vector<double>> engine;
    for (int e = 1; e <= r.TranEvents(); ++e) {
        const char symbol = r.TrEventSym(e)[0];
        const int k = set.DynP(r.TranPoint(e))->P1();
        if (symbol == 'X')
            engine[{k, set.RP(r.TrRaPoint(e))->P1() * 10 + r.TrAspect(e)}].push_back(r.TrJulDay(e));
        else if (symbol == 'S')
            engine[{k, 1000 + r.TrRaPoint(e) - kSignIngressOffset}].push_back(r.TrJulDay(e));
        else if (symbol == 'R' || symbol == 'D')
            engine[{k, 2000}].push_back(r.TrJulDay(e));
    }
    for (auto& [key, times] : oracle) {
        std::vector<double>& found = engine[key];
        std::sort(times.begin(), times.end());
        std::sort(found.begin(), found.end());
        const std::string what = std::to_string(key.first) + " to " + std::to_string(key.second);
        ASSERT_EQ(found.size(), times.size()) << what;
        // The targets are the chart's own longitudes, so the moments agree
        // to the refinement's half second (the Moon's a little more). The
        // speed of Uranus or Pluto changes by some 1e-4 degrees a day in a
        // day at a station: the library's speed is that fine only to a few
        // seconds of its zero.
        const double tolerance = (key.second == 2000 ? 5 : key.first == ptMoon ? 2 : 1) * kSecond;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(found[i], times[i], tolerance) << what;
    }
    for (auto& [key, times] : engine)
        EXPECT_EQ(times.size(), oracle[key].size()) << key.first << " to " << key.second;
}

INSTANTIATE_TEST_SUITE_P(Stations, SlowBodyStepTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("StationsOn")
                                               : std::string("StationsOff");
                         });

// The moment (universal time) of a run at which a secondary-progressed Sun
// reaches `longitude`, by the library's crossing search mapped back by the
// rate: a day of ephemeris per tropical year.
double ProgressedSunMoment(double baseTT, double longitude)
{
    const double rate = 1 / 365.24219907;
    char serr[256] = {};
    const double crossUT = swe_solcross_ut(longitude, baseTT - 1, 0, serr);
    const double crossTT = crossUT + swe_deltat(crossUT);
    return baseTT + (crossTT - baseTT) / rate;
}

// Progressed Sun hits of thirty years (Progressions to Radix) and solar arc
// directions of Mars (Directions to Radix), both timed through the Sun's
// crossings.
TEST_F(DynamicRunTest, ProgressedAndSolarArcHitsFollowTheSunsCrossings)
{
    const std::vector<int> natal = {ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn};
    DynamicState.DynamicPointFiles[2] = PointList(natal);
    DynamicState.RunUsesRadix = DynamicState.RunUsesDynamicCharts = true;
    DynamicState.ProgressionMethod = 1;
    DynamicState.DirectionMethod = dmSolarArc;
    const double natalUT = UT(1990, 6, 15, 12.5);
    const double baseTT = natalUT + swe_deltat(natalUT);
    const CalcChartSlot& radix = ChartSlot(radixSlot);

    struct Case {
        int movingPoint;
        int switchOn;
        int code;
        int years;
    };
    for (const Case c : {Case{ptSun, dsProgsToRadix, detProgressedToRadix, 30},
                         Case{ptMars, dsDirectionsToRadix, detDirectedToRadix, 30}}) {
        SCOPED_TRACE(c.code);
        DynamicState.DynamicPointFiles[1] = PointList({c.movingPoint});
        Switches({c.switchOn});
        Period(2000, 1, 1, c.years, dpuYears);
        Run();
        ASSERT_TRUE(Quiet());
        const double start = UT(2000, 1, 1), end = UT(2000 + c.years, 1, 1);
        // The Sun's longitude that brings the moving point onto a target.
        const double offset =
            radix.Longitude[ptSun] - radix.Longitude[static_cast<std::size_t>(c.movingPoint)];
        std::multimap<std::pair<int, int>, double> expected;
        for (std::size_t i = 0; i < natal.size(); ++i) {
            for (int a = 1; a <= 5; ++a) {
                for (int side : {-1, 1}) {
                    if ((a == 1 || a == 2) && side == 1)
                        continue;
                    const double target =
                        radix.Longitude[static_cast<std::size_t>(natal[i])] + side * kAngles[a - 1];
                    const double t = ProgressedSunMoment(baseTT, Norm360(target + offset));
                    if (t > start && t <= end)
                        expected.insert({{static_cast<int>(i) + 1, a}, t});
                }
            }
        }
        const std::vector<int> exact = Events('X', c.code);
        ASSERT_EQ(exact.size(), expected.size());
        ASSERT_FALSE(exact.empty());
        const DynamicReportClass& r = *DynamicReport;
        for (int e : exact) {
            const auto range = expected.equal_range({r.TrRaPoint(e), r.TrAspect(e)});
            double best = 1e9;
            for (auto it = range.first; it != range.second; ++it)
                best = std::min(best, std::fabs(it->second - r.TrJulDay(e)));
            // Half a second of run time in the refinement; the crossing
            // search is good to a few milliseconds of ephemeris, a year
            // of them per day.
            EXPECT_LT(best, 60 * kSecond) << r.TrRaPoint(e) << " " << r.TrAspect(e);
        }
    }
}

// A directions run with "Primary Mundane": the program's primary directions
// fill the report with lines of the directed technique, each an arc that
// turns the library's sky to bring Mars to the natal point's Placidus
// place less the aspect (a degree a year).
TEST_F(DynamicRunTest, PrimaryMundaneRunsFillTheReport)
{
    const std::vector<int> natal = {ptMoon, ptSun, ptVenus, ptJupiter, ptSaturn};
    DynamicState.DynamicPointFiles[2] = PointList(natal);
    DynamicState.DynamicPointFiles[1] = PointList({ptMars});
    DynamicState.RunUsesRadix = DynamicState.RunUsesDynamicCharts = true;
    DynamicState.DirectionMethod = dmPrimaryMundane;
    ProgramPrimaryDirections().SetPrimaryRateKey(1);
    Switches({dsDirectionsToRadix});
    Period(2000, 1, 1, 40, dpuYears);
    Run();
    ASSERT_TRUE(Quiet());
    const std::vector<int> exact = Events('X', detDirectedToRadix);
    ASSERT_FALSE(exact.empty());
    const DynamicReportClass& r = *DynamicReport;
    const CalcChartSlot& radix = ChartSlot(radixSlot);
    for (int e : exact) {
        EXPECT_GE(r.TrJulDay(e), UT(2000, 1, 1) - 1);
        EXPECT_LE(r.TrJulDay(e), UT(2040, 1, 1) + 1);
        const int q = natal.at(static_cast<std::size_t>(r.TrRaPoint(e) - 1));
        const double arc = (r.TrJulDay(e) - radix.EphemerisJulianDay) / 365.24219907;
        double xq[2] = {radix.Longitude[static_cast<std::size_t>(q)],
                        radix.Latitude[static_cast<std::size_t>(q)]};
        double xp[2] = {radix.Longitude[ptMars], radix.Latitude[ptMars]};
        char serr[256] = {};
        const double was =
            swe_house_pos(radix.RAMC, radix.LatitudeUsed, radix.Obliquity, 'P', xq, serr);
        const double now = swe_house_pos(Norm360(radix.RAMC + arc), radix.LatitudeUsed,
                                         radix.Obliquity, 'P', xp, serr);
        const double angle = CurrentAspectSet.Record(r.TrAspect(e)).Angle;
        const double d = Norm180((now - was) * 30);
        EXPECT_TRUE(std::fabs(Norm180(d + angle)) < 1e-4 || std::fabs(Norm180(d - angle)) < 1e-4)
            << q << " aspect " << r.TrAspect(e) << " d " << d;
    }
}

// A transiting Sun in a run of two transit passes: each sign ingress once,
// at the library's crossing, with the transit technique.
TEST_F(DynamicRunTest, SignIngressesAreListedOncePerRun)
{
    DynamicState.DynamicPointFiles[0] = PointList({ptSun});
    DynamicState.DynamicPointFiles[1] = PointList({ptSun});
    DynamicState.DynamicPointFiles[2] = PointList({ptSun});
    DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
    DynamicState.RunUsesDynamicCharts = true;
    Switches({dsTransitsToProgs, dsSignIngress});
    Period(2024, 1, 1, 366, dpuDays);
    Run();
    ASSERT_TRUE(Quiet());
    const std::vector<int> ingresses = Events('S', 0);
    ASSERT_EQ(ingresses.size(), 12u);
    const DynamicReportClass& r = *DynamicReport;
    char serr[256] = {};
    for (int e : ingresses) {
        EXPECT_EQ(r.TrType(e), detTransitToRadix);
        const double boundary = (r.TrRaPoint(e) - kSignIngressOffset - 1) * 30.0;
        const double library = swe_solcross_ut(boundary, UT(2024, 1, 1), 0, serr);
        EXPECT_NEAR(r.TrJulDay(e), library, kSecond) << boundary;
    }

    // Both transit passes: still once.
    Switches({dsTransitsToRadix, dsTransitsToProgs, dsSignIngress});
    Run();
    EXPECT_EQ(Events('S', 0).size(), 12u);
}

// Transits to transits never pair the two lunar nodes, not even in the
// aspects already in orb at the start.
TEST_F(DynamicRunTest, NoAspectBetweenTheLunarNodes)
{
    DynamicState.DynamicPointFiles[0] = PointList({ptSun, ptNorthNode, ptSouthNode});
    DynamicState.RunUsesTransits = true;
    Switches({dsTransitsToTransits, dsEnteringLeaving});
    Period(2024, 1, 1, 366, dpuDays);
    Run();
    const DynamicReportClass& r = *DynamicReport;
    DynamicPointSet& set = DynamicReport->PointSet();
    int sunHits = 0;
    for (int e = 1; e <= r.TranEvents(); ++e) {
        const int a = set.DynP(r.TranPoint(e))->P1();
        const int b = set.DynP(r.TrRaPoint(e))->P1();
        EXPECT_FALSE((a == ptNorthNode || a == ptSouthNode) &&
                     (b == ptNorthNode || b == ptSouthNode));
        sunHits += a == ptSun ? 1 : 0;
    }
    EXPECT_GT(sunHits, 0);
}

// A cancel answered by either of the window's callbacks stops the run at
// once: the progress callback after the first step, keepRunning where the
// second step pauses before its searches. The hits found stay, the slots are
// free, and both header texts say where the report stopped; with and without
// a writer. The next run starts with nothing pending and runs whole.
struct DynamicCancelCase {
    const char* name;
    bool byProgress;   // else by keepRunning
    size_t stepsBegun; // dates shown before the run stopped
};

class DynamicRunCancel : public DynamicRunTest,
                         public ::testing::WithParamInterface<DynamicCancelCase> {};

TEST_P(DynamicRunCancel, KeepsAMarkedPartialReportAndLeavesNothingPending)
{
    const DynamicCancelCase& c = GetParam();
    DynamicState.DynamicPointFiles[0] = PointList({ptMoon, ptSun, ptMercury, ptMars, ptJupiter});
    DynamicState.DynamicPointFiles[2] =
        PointList({ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus});
    DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
    Switches({dsTransitsToRadix, dsEnteringLeaving});
    Period(2024, 1, 1, 366, dpuDays);
    bool cancelled = false; // the user's click, seen by the window's callbacks
    if (c.byProgress) {
        progress = [&](std::int64_t, std::int64_t) {
            cancelled = true;
            return false;
        };
    } else {
        keepRunning = [&] {
            cancelled = cancelled || !view.dates.empty();
            return !cancelled;
        };
    }
    for (bool withWriter : {true, false}) {
        SCOPED_TRACE(withWriter);
        view = RecordingView{};
        cancelled = false;
        DynamicState.DynamicHeaderText = "Full header";
        DynamicState.DynamicBriefText = "Brief header";
        Run(withWriter);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(record.cancelled);
        ASSERT_EQ(view.dates.size(), c.stepsBegun);
        const std::string note = "\r\n\r\nReport was stopped at " + view.dates.back();
        EXPECT_EQ(DynamicState.DynamicHeaderText, "Full header" + note);
        EXPECT_EQ(DynamicState.DynamicBriefText, "Brief header" + note);
        EXPECT_EQ(DynamicReport->EndDate(), view.dates.back());
        EXPECT_FALSE(Events('B', detTransitToRadix).empty());
        EXPECT_TRUE(DynamicState.DynamicRunStopped);
        EXPECT_FALSE(DynamicState.DynamicRunActive);
        for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
            EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;
        DynamicState.DynamicRunStopped = false;
    }

    // Nothing of the cancel is left for the next run: with callbacks that
    // answer go on, it runs to its end and its report is not marked.
    progress = [](std::int64_t, std::int64_t) { return true; };
    keepRunning = [] { return true; };
    view = RecordingView{};
    Period(2024, 1, 1, 10, dpuDays);
    DynamicState.DynamicHeaderText = "Full header";
    Run(false);
    EXPECT_FALSE(record.cancelled);
    EXPECT_FALSE(DynamicState.DynamicRunStopped);
    EXPECT_GE(view.dates.size(), 10u);
    EXPECT_EQ(DynamicState.DynamicHeaderText.find("Report was stopped"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, DynamicRunCancel,
                         ::testing::Values(DynamicCancelCase{"ByProgress", true, 1},
                                           DynamicCancelCase{"ByKeepRunning", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the report window is told while a run goes: a new report first, then
// the header, the technique of the pass, each step's date in order and the
// pass's percentage rising to 100; a run for the print queue tells only the
// status line.
TEST_F(DynamicRunTest, TheWindowIsToldWhereTheRunStands)
{
    DynamicState.DynamicPointFiles[0] = PointList({ptSun, ptMoon});
    DynamicState.DynamicPointFiles[2] = PointList({ptSun, ptMoon, ptMars});
    DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
    Switches({dsTransitsToRadix});
    Period(2024, 1, 1, 10, dpuDays);
    Run();
    ASSERT_FALSE(view.changes.empty());
    EXPECT_EQ(view.changes.front(), DynamicRunProgress::Begun);
    ASSERT_EQ(view.headers.size(), 1u);
    EXPECT_EQ(view.headers[0], "Full header");
    ASSERT_EQ(view.techniques.size(), 1u);
    EXPECT_FALSE(view.techniques[0].empty());
    ASSERT_GE(view.dates.size(), 10u);
    // In the user's date format, as every date the run shows.
    const std::string firstDay = FormatDateText(1, 1, 2024);
    EXPECT_EQ(view.dates.front(), firstDay);
    EXPECT_TRUE(std::is_sorted(view.percents.begin(), view.percents.end()));
    ASSERT_FALSE(view.percents.empty());
    EXPECT_EQ(view.percents.back(), 100);

    std::vector<std::string> statuses;
    DynamicState.DynamicRunCaller = dcPrintQueue;
    DynamicRunContext ctx{DynamicState, calc};
    ctx.selectionFolder = "/nonexistent/";
    ctx.showProgress = [&](const DynamicRunProgress& progress) {
        EXPECT_EQ(progress.change, DynamicRunProgress::PrintStatus);
        statuses.push_back(progress.printStatus);
    };
    CalcDynamic(drtReport, ChartSlot(radixSlot).ChartId, 0, false, ctx);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "Calculating for " + firstDay + "\t : 0% Complete");
}

TEST_F(DynamicRunTest, ARunWithoutAChartIsRefused)
{
    Switches({dsTransitsToRadix});
    Period(2024, 1, 1, 10, dpuDays);
    DynamicRunContext ctx{DynamicState, calc};
    ctx.writer = &writer;
    record = CalcDynamic(drtReport, 0, 0, false, ctx);
    ASSERT_TRUE(record.noChart);
    EXPECT_EQ(writer.calls, "");
    EXPECT_FALSE(DynamicState.DynamicRunActive);
}

// The targets of a radix Sun at 10 degrees in square with 8 degrees of orb,
// and the boundaries an orb of 0 keeps.
TEST(RadixTargetTable, TargetsOfASquareWithItsOrbs)
{
    ResetAspectSets();
    for (int a = 1; a <= CurrentAspectSet.Count; ++a)
        CurrentAspectSet.Record(a).Enabled = a == aspSquare;
    CurrentAspectSet.Record(aspSquare).Orb(opApplying, okLuminary, ocTransit) = 8;
    BuildAspectTables();
    DynamicPointSet set;
    set.AddRadixUserPoint(dpkChartPoint, ptSun, 0, 10, 0, 0, 0, "Sun", "Sun", "");
    RadixTargetTable table;
    ASSERT_TRUE(table.Build(set, 1, 1, ocTransit, true, "standard", 3));
    ASSERT_EQ(table.Count(), 6);
    const double expected[] = {92, 100, 108, 272, 280, 288};
    const int sides[] = {-1, 0, 1, -1, 0, 1};
    for (int j = 1; j <= 6; ++j) {
        EXPECT_NEAR(table.Sorted(j).longitude, expected[j - 1], 1e-9);
        EXPECT_EQ(table.Sorted(j).side, sides[j - 1]);
    }
    EXPECT_EQ(table.FirstAbove(95), 2);
    EXPECT_EQ(table.FirstAbove(300), 1);                                  // round to the first
    EXPECT_FALSE(table.Build(set, 1, 1, ocTransit, true, "standard", 3)); // nothing changed

    CurrentAspectSet.Record(aspSquare).Orb(opApplying, okLuminary, ocTransit) = 0;
    ASSERT_TRUE(table.Build(set, 1, 1, ocTransit, true, "standard", 3));
    EXPECT_NEAR(table.Sorted(1).longitude, 100 - kMinimumTargetOrb, 1e-12);
    EXPECT_NEAR(table.Sorted(3).longitude, 100 + kMinimumTargetOrb, 1e-12);
    ResetAspectSets();
}

TEST_F(DynamicRunTest, HouseCuspGroupNamesItsCusps)
{
    DynamicPointSet set;
    for (int i = 0; i < 20; ++i)
        set.AddDynamicUserPoint(dpkChartPoint, ptSun, 0, 0, 0, 0, 0, "", "", "");
    std::array<std::int16_t, 13> flags{};
    flags[1] = flags[4] = flags[7] = flags[10] = -1;
    ExtraGroupTarget target;
    target.slot = radixSlot;
    target.set = &set;
    target.isRadix = false;
    target.firstIndex = 16;
    target.calc = &calc;
    int count = 0;
    EXPECT_EQ(AddHouseCuspPoints(flags, target, count), 9);
    EXPECT_EQ(count, 9);
    const char* names[] = {"1st House Cusp", "4th House Cusp", "7th House Cusp", "10th House Cusp"};
    const int cusps[] = {1, 4, 7, 10};
    for (int i = 0; i < 4; ++i) {
        const DynamicPoint* p = set.DynP(21 + i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->PType(), dpkHouseCusp);
        EXPECT_EQ(p->FullName(), names[i]);
        EXPECT_EQ(p->Abbr(), "H" + std::to_string(cusps[i]));
        EXPECT_EQ(p->SymChars(), std::to_string(cusps[i]));
        EXPECT_DOUBLE_EQ(p->Longitude(),
                         ChartSlot(radixSlot).Cusps[static_cast<std::size_t>(cusps[i])]);
    }
}

// An extra-point file: header, midpoints, fixed degrees.
std::string ExtraFile(const std::vector<std::pair<int, int>>& midpoints,
                      const std::vector<double>& degrees)
{
    ExtraPointsHeader header;
    header.Name = "Test";
    header.Count1 = static_cast<std::int16_t>(midpoints.size());
    header.Count2 = static_cast<std::int16_t>(degrees.size());
    test::Bytes bytes;
    bytes.Raw(WriteExtraPointsHeader(header));
    for (auto [a, b] : midpoints)
        bytes.I16(a).I16(b);
    for (double d : degrees)
        bytes.F64(d);
    return bytes.Str();
}

// The lists of a run from selection and extra-point files: radix points with
// their chart positions (a retrograde one negative), radix midpoints and
// degrees, transiting midpoints whose members are then followed, fixed
// degrees only for progressed points, and the twelve partner entries.
TEST_F(DynamicRunTest, PointListsFromSelectionAndExtraFiles)
{
    test::TempHome home;
    ASSERT_TRUE(WriteFileAtomically(home / "r.erp", ExtraFile({{ptSun, ptMoon}}, {15.5})));
    ASSERT_TRUE(WriteFileAtomically(home / "t.etp", ExtraFile({{ptMars, ptJupiter}}, {100})));
    ASSERT_TRUE(WriteFileAtomically(home / "p.epp", ExtraFile({}, {200.25})));
    DynamicSettings& ds = DynamicState;
    ds.RunUsesRadix = ds.RunUsesTransits = ds.RunUsesDynamicCharts = true;
    // A retrograde radix point: the first of the natal chart's.
    int retrograde = 0;
    for (int p = ptMercury; p <= ptPluto && retrograde == 0; ++p) {
        if (ChartSlot(radixSlot).LongitudeSpeed[static_cast<std::size_t>(p)] < 0)
            retrograde = p;
    }
    ASSERT_NE(retrograde, 0);
    ds.DynamicPointFiles[2] = PointList({ptSun, retrograde});
    ds.DynamicPointFiles[7] = "r";
    ds.DynamicPointFiles[0] = PointList({ptSun});
    ds.DynamicPointFiles[5] = "t";
    ds.DynamicPointFiles[1] = PointList({ptMoon});
    ds.DynamicPointFiles[6] = "p";
    DynamicPointListSource source;
    source.dynamic = &ds;
    source.calc = &calc;
    source.folder = home.Path();
    source.radixPosSlot = source.radixDynSlot = radixSlot;
    source.chartPointCount = PointCount;
    DynamicRunSelections selections;
    DynamicPointSet set;
    DynamicRequestListEntry entry;
    BuildDynamicPointLists(set, entry, source, selections);

    const CalcChartSlot& chart = ChartSlot(radixSlot);
    ASSERT_EQ(entry.RadixPointCount, 4);
    EXPECT_DOUBLE_EQ(set.RP(1)->Longitude(), chart.Longitude[ptSun]);
    EXPECT_DOUBLE_EQ(set.RP(2)->Longitude(),
                     -chart.Longitude[static_cast<std::size_t>(retrograde)]);
    EXPECT_EQ(set.RP(3)->PType(), dpkMidpoint);
    EXPECT_EQ(set.RP(3)->FullName(), PointNames[ptSun] + "/" + PointNames[ptMoon]);
    EXPECT_EQ(set.RP(4)->PType(), dpkFixedDegree);
    EXPECT_DOUBLE_EQ(set.RP(4)->Longitude(), 15.5);
    EXPECT_EQ(set.RP(4)->SymChars(), "f1");

    // Transits: the Sun and the Mars/Jupiter midpoint (no degree); then the
    // progressed Moon and the degree; then the twelve partners.
    EXPECT_EQ(entry.TransitPointCount, 2);
    EXPECT_EQ(entry.ProgressedPointCount, 2);
    EXPECT_EQ(set.DynP(2)->PType(), dpkMidpoint);
    EXPECT_TRUE(selections.transiting.Selected(ptMars, 1));
    EXPECT_TRUE(selections.transiting.Selected(ptJupiter, 1));
    EXPECT_EQ(set.DynP(3)->P1(), ptMoon);
    EXPECT_EQ(set.DynP(4)->PType(), dpkFixedDegree);
    EXPECT_DOUBLE_EQ(set.DynP(4)->Longitude(), 200.25);
    EXPECT_EQ(set.DynPointCount(), 4 + 12);
    EXPECT_EQ(set.DynP(5)->P1(), 1);
    EXPECT_EQ(set.PositionCount(), 4);

    // A point number outside 0..100 ends the run's set-up.
    ASSERT_TRUE(WriteFileAtomically(home / "r.erp", ExtraFile({{ptSun, 101}}, {})));
    DynamicPointSet again;
    DynamicRequestListEntry second;
    EXPECT_THROW(BuildDynamicPointLists(again, second, source, selections), VbError);
}

// A merged second run keeps the first run's hits and starts its points after
// the first run's (its dynamic points twelve entries later).
TEST_F(DynamicRunTest, AMergedRunFollowsTheFirstRunsPoints)
{
    DynamicState.DynamicPointFiles[0] = PointList({ptSun});
    DynamicState.DynamicPointFiles[2] = PointList({ptSun, ptMoon});
    DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
    Switches({dsTransitsToRadix});
    Period(2024, 1, 1, 366, dpuDays);
    Run();
    const int first = DynamicReport->TranEvents();
    ASSERT_GT(first, 0);
    DynamicState.DynamicPointFiles[0] = PointList({ptMars});
    DynamicRunContext ctx(DynamicState, calc);
    CalcDynamic(drtReport, ChartSlot(radixSlot).ChartId, 0, true, ctx);
    ASSERT_EQ(DynamicState.RequestCount(), 2);
    const DynamicRequestListEntry& second = DynamicState.RequestList[2];
    EXPECT_EQ(second.FirstRadixPoint, 3);
    EXPECT_EQ(second.RadixPointCount, 2);
    EXPECT_EQ(second.FirstDynamicPoint, 1 + 1 + 12);
    EXPECT_GT(DynamicReport->TranEvents(), first);
    DynamicPointSet& set = DynamicReport->PointSet();
    EXPECT_EQ(set.DynP(14)->P1(), ptMars);
    for (int e = first + 1; e <= DynamicReport->TranEvents(); ++e) {
        EXPECT_EQ(DynamicReport->TranPoint(e), 14);
        EXPECT_GE(DynamicReport->TrRaPoint(e), 3);
    }
}

// The program's writer on a run cancelled in its first step: both of its
// headers end with the note, and the report window's display is left for
// the window.
TEST_F(DynamicRunTest, TheProgramsWriterMarksACancelledRun)
{
    DynamicState.DynamicPointFiles[0] = PointList({ptSun, ptMoon});
    DynamicState.DynamicPointFiles[2] = PointList({ptSun, ptMoon, ptMars});
    DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
    Switches({dsTransitsToRadix});
    Period(2024, 1, 1, 366, dpuDays);
    DynamicRunContext ctx(DynamicState, calc);
    ctx.writer = &DynamicReportWriter();
    ctx.progress = [](std::int64_t, std::int64_t) { return false; }; // Cancel
    ctx.showProgress = view.Callback();
    CalcDynamic(drtReport, ChartSlot(radixSlot).ChartId, 0, false, ctx);
    ASSERT_EQ(view.dates.size(), 1u);
    const std::string note = "Report was stopped at " + view.dates[0];
    const std::string& full = DynamicState.DynamicHeaderText;
    const std::string& brief = DynamicState.DynamicBriefText;
    ASSERT_GE(full.size(), note.size());
    ASSERT_GE(brief.size(), note.size());
    EXPECT_EQ(full.substr(full.size() - note.size()), note);
    EXPECT_EQ(brief.substr(brief.size() - note.size()), note);
    EXPECT_GT(full.size(), brief.size());
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;
}

} // namespace
} // namespace zn

namespace zn {
namespace {

// Declination (equatorial) or ecliptic latitude of a body, by the library.
double LibraryValue(int body, double ut, bool latitude)
{
    double x[6] = {};
    char serr[256] = {};
    swe_calc_ut(ut, body, latitude ? SEFLG_SPEED : SEFLG_SPEED | SEFLG_EQUATORIAL, x, serr);
    return x[1];
}

struct ParallelCase {
    const char* name;
    bool latitude;
    std::vector<Body> moving;
    std::vector<Body> natal;
};

class DynamicParallels : public DynamicRunTest,
                         public ::testing::WithParamInterface<ParallelCase> {};

// A year of parallels and contraparallels of transiting points with natal
// points and with each other, against a search written here on the library
// alone: the values a tenth of a day apart, a sign change of the difference
// (parallel) or of the sum (contraparallel), bisection.
TEST_P(DynamicParallels, MatchABruteForceSearchOnTheLibrary)
{
    const ParallelCase& c = GetParam();
    std::vector<int> moving, natal;
    for (const Body& b : c.moving)
        moving.push_back(b.point);
    for (const Body& b : c.natal)
        natal.push_back(b.point);
    DynamicState.DynamicPointFiles[0] = PointList(moving);
    DynamicState.DynamicPointFiles[2] = PointList(natal);
    DynamicState.RunUsesRadix = DynamicState.RunUsesTransits = true;
    Switches({dsTransitsToRadix, dsTransitsToTransits,
              c.latitude ? dsParallelsOfLatitude : dsParallelsOfDeclination});
    Period(2024, 1, 1, 366, dpuDays);
    Run();
    ASSERT_TRUE(Quiet());

    const double start = UT(2024, 1, 1), end = UT(2025, 1, 1), natalUT = UT(1990, 6, 15, 12.5);
    using Key = std::tuple<int, int, int, int>; // technique, moving, other, aspect
    std::map<Key, std::vector<double>> oracle;
    auto scan = [&](Key key, const std::function<double(double)>& f) {
        double t0 = start, f0 = f(t0);
        for (double t1 = start + 0.1; t1 <= end + 0.1; t1 += 0.1) {
            const double f1 = f(t1);
            if ((f0 < 0) != (f1 < 0)) {
                double lo = t0, hi = t1;
                while (hi - lo > 1e-3 * kSecond) {
                    const double mid = (lo + hi) / 2;
                    ((f(mid) < 0) == (f0 < 0) ? lo : hi) = mid;
                }
                const double hit = (lo + hi) / 2;
                if (hit > start && hit <= end)
                    oracle[key].push_back(hit);
            }
            t0 = t1, f0 = f1;
        }
    };
    for (const Body& m : c.moving) {
        for (const Body& n : c.natal) {
            const double v = LibraryValue(n.se, natalUT, c.latitude);
            EXPECT_NEAR(v,
                        c.latitude ? ChartSlot(radixSlot).Latitude[static_cast<size_t>(n.point)]
                                   : ChartSlot(radixSlot).Declination[static_cast<size_t>(n.point)],
                        2e-5)
                << n.point;
            for (int aspect : {kParallelNumber, kContraparallelNumber}) {
                const double sign = aspect == kParallelNumber ? -1 : 1;
                scan({detTransitToRadix, m.point, n.point, aspect},
                     [&](double t) { return LibraryValue(m.se, t, c.latitude) + sign * v; });
            }
        }
        for (const Body& o : c.moving) {
            if (o.point <= m.point)
                continue;
            for (int aspect : {kParallelNumber, kContraparallelNumber}) {
                const double sign = aspect == kParallelNumber ? -1 : 1;
                scan({detTransitToTransit, m.point, o.point, aspect}, [&](double t) {
                    return LibraryValue(m.se, t, c.latitude) +
                           sign * LibraryValue(o.se, t, c.latitude);
                });
            }
        }
    }

    const DynamicReportClass& r = *DynamicReport;
    const DynamicPointSet& set = const_cast<DynamicReportClass&>(r).PointSet();
    std::map<Key, std::vector<double>> engine;
    for (int e = 1; e <= r.TranEvents(); ++e) {
        const int aspect = r.TrAspect(e);
        if (aspect != kParallelNumber && aspect != kContraparallelNumber)
            continue;
        EXPECT_EQ(r.TrEventSym(e), "X");
        const int type = r.TrType(e);
        const int k = set.DynP(r.TranPoint(e))->P1();
        const int other = type == detTransitToRadix ? set.RP(r.TrRaPoint(e))->P1()
                                                    : set.DynP(r.TrRaPoint(e))->P1();
        const Key key = type == detTransitToRadix
                            ? Key{type, k, other, aspect}
                            : Key{type, std::min(k, other), std::max(k, other), aspect};
        engine[key].push_back(r.TrJulDay(e));
    }
    int parallels = 0, contraparallels = 0;
    for (auto& [key, times] : oracle) {
        const auto [type, a, b, aspect] = key;
        std::vector<double>& found = engine[key];
        std::sort(times.begin(), times.end());
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found.size(), times.size()) << type << " " << a << " " << b << " " << aspect;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(found[i], times[i], 2 * kSecond)
                << type << " " << a << " " << b << " " << aspect;
        (aspect == kParallelNumber ? parallels : contraparallels) += static_cast<int>(times.size());
    }
    EXPECT_GT(parallels, 20);
    EXPECT_GT(contraparallels, 20);
    for (auto& [key, times] : engine)
        EXPECT_EQ(times.size(), oracle[key].size()) << std::get<0>(key) << " " << std::get<1>(key);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DynamicParallels,
    ::testing::Values(
        ParallelCase{
            "Declination",
            false,
            {{ptSun, SE_SUN}, {ptMercury, SE_MERCURY}, {ptVenus, SE_VENUS}, {ptMars, SE_MARS}},
            {{ptMoon, SE_MOON}, {ptSun, SE_SUN}, {ptVenus, SE_VENUS}, {ptMars, SE_MARS}}},
        ParallelCase{"Latitude",
                     true,
                     {{ptMercury, SE_MERCURY}, {ptVenus, SE_VENUS}, {ptMars, SE_MARS}},
                     {{ptMoon, SE_MOON}, {ptVenus, SE_VENUS}, {ptMars, SE_MARS}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zn

namespace zn {
namespace {

// Aspects between transiting points with Maximum Accuracy off in a calendar
// run: the same events as the full bisection (entering, exact and leaving of
// the five major aspects among the Moon to Jupiter over 90 days), each within
// seconds of it, from fewer position calculations.
TEST_F(DynamicRunTest, QuickAspectHitsOfACalendarMatchTheFullSearch)
{
    DynamicState.DynamicPointFiles[0] =
        PointList({ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter});
    DynamicState.RunUsesTransits = true;
    Switches({dsTransitsToTransits, dsEnteringLeaving});
    Period(2024, 1, 1, 90, dpuDays);
    using Key = std::tuple<int, int, int, char>; // points, aspect, symbol
    auto events = [&] {
        std::map<Key, std::vector<double>> out;
        const DynamicReportClass& r = *DynamicReport;
        for (int e = 1; e <= r.TranEvents(); ++e)
            if (r.TrAspect(e) >= 1 && r.TrAspect(e) <= 5)
                out[{r.TranPoint(e), r.TrRaPoint(e), r.TrAspect(e), r.TrEventSym(e)[0]}].push_back(
                    r.TrJulDay(e));
        return out;
    };
    const long long before = SwissEphPositionCalls();
    Run();
    const long long fullCalls = SwissEphPositionCalls() - before;
    const auto full = events();

    DynamicState.DynamicRunCaller = dcCalendar;
    DynamicState.DynFullAccuracyOn = false;
    const long long middle = SwissEphPositionCalls();
    Run();
    const long long quickCalls = SwissEphPositionCalls() - middle;
    const auto quick = events();
    ASSERT_TRUE(Quiet());

    int hits = 0;
    for (const auto& [key, times] : full) {
        const auto it = quick.find(key);
        ASSERT_NE(it, quick.end()) << std::get<0>(key) << " " << std::get<1>(key);
        ASSERT_EQ(it->second.size(), times.size()) << std::get<0>(key) << " " << std::get<1>(key);
        for (std::size_t i = 0; i < times.size(); ++i) {
            // "Accurate to within several seconds of time".
            EXPECT_NEAR(it->second[i], times[i], 5 * kSecond)
                << std::get<0>(key) << " " << std::get<1>(key) << " " << std::get<2>(key) << " "
                << std::get<3>(key) << " " << times[i];
            ++hits;
        }
    }
    EXPECT_EQ(quick.size(), full.size());
    EXPECT_GT(hits, 200);
    EXPECT_LT(quickCalls, fullCalls);
}

} // namespace
} // namespace zn
namespace zn {
namespace {

// Thirty years of the secondary-progressed Sun's parallels and
// contraparallels in declination to the natal planets: the library's
// declination of the Sun at the progressed moment (a day of ephemeris per
// tropical year from the birth) crossing each natal declination.
TEST_F(DynamicRunTest, ProgressedParallelsFollowTheSunsDeclination)
{
    const std::vector<Body> natal(std::begin(kTransiting), std::end(kTransiting));
    std::vector<int> natalPoints;
    for (const Body& b : natal)
        natalPoints.push_back(b.point);
    DynamicState.DynamicPointFiles[1] = PointList({ptSun});
    DynamicState.DynamicPointFiles[2] = PointList(natalPoints);
    DynamicState.RunUsesRadix = DynamicState.RunUsesDynamicCharts = true;
    DynamicState.ProgressionMethod = 1;
    Switches({dsProgsToRadix, dsParallelsOfDeclination});
    Period(2000, 1, 1, 30, dpuYears);
    Run();
    ASSERT_TRUE(Quiet());

    const double rate = 1 / 365.24219907;
    const double natalUT = UT(1990, 6, 15, 12.5);
    const double baseTT = natalUT + swe_deltat(natalUT);
    const double start = UT(2000, 1, 1), end = UT(2030, 1, 1);
    auto sunDeclination = [](double tt) {
        double x[6] = {};
        char serr[256] = {};
        swe_calc(tt, SE_SUN, SEFLG_SPEED | SEFLG_EQUATORIAL, x, serr);
        return x[1];
    };
    std::multimap<std::pair<int, int>, double> expected; // natal point, aspect
    const double from = baseTT + (start - baseTT) * rate, to = baseTT + (end - baseTT) * rate;
    for (const Body& n : natal) {
        const double target = LibraryValue(n.se, natalUT, false);
        for (int aspect : {kParallelNumber, kContraparallelNumber}) {
            const double sign = aspect == kParallelNumber ? -1 : 1;
            auto f = [&](double tt) { return sunDeclination(tt) + sign * target; };
            for (double a = from; a < to; a += 0.1) {
                double lo = a, hi = std::min(a + 0.1, to);
                if ((f(lo) < 0) == (f(hi) < 0))
                    continue;
                const bool rising = f(hi) > f(lo);
                while (hi - lo > 1e-8) {
                    const double mid = (lo + hi) / 2;
                    ((f(mid) < 0) == rising ? lo : hi) = mid;
                }
                expected.insert({{n.point, aspect}, baseTT + ((lo + hi) / 2 - baseTT) / rate});
            }
        }
    }
    const DynamicReportClass& r = *DynamicReport;
    DynamicPointSet& set = DynamicReport->PointSet();
    int found = 0;
    for (int e = 1; e <= r.TranEvents(); ++e) {
        const int aspect = r.TrAspect(e);
        if (aspect != kParallelNumber && aspect != kContraparallelNumber)
            continue;
        ++found;
        const auto range = expected.equal_range({set.RP(r.TrRaPoint(e))->P1(), aspect});
        double best = 1e9;
        for (auto it = range.first; it != range.second; ++it)
            best = std::min(best, std::fabs(it->second - r.TrJulDay(e)));
        // Half a second of run time in the refinement; a second of ephemeris
        // time is six minutes of run time.
        EXPECT_LT(best, 60 * kSecond) << r.TrRaPoint(e) << " " << aspect;
    }
    EXPECT_EQ(found, static_cast<int>(expected.size()));
    EXPECT_GE(found, 3);
}

} // namespace
} // namespace zn

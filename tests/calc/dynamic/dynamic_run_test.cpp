#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/extra_point_groups.h"
#include "calc/dynamic/radix_targets.h"
#include "calc/calc_test_env.h"
#include "core/basic/numeric.h"
#include "core/settings/program_settings.h"
#include "core/values/chart_points.h"

#include <swephexp.h>

namespace zn {
namespace {

constexpr double kSecond = 1.0 / 86400;

double UT(int year, int month, int day, double hour = 0)
{
    return swe_julday(year, month, day, hour, SE_GREG_CAL);
}

double Lon(int body, double ut)
{
    double x[6] = {};
    char serr[256] = {};
    swe_calc_ut(ut, body, SEFLG_SPEED, x, serr);
    return x[0];
}

double Bisect(int body, double target, double a, double b)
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
const Body kTransiting[] = {{ptMoon, SE_MOON},       {ptSun, SE_SUN},         {ptMercury, SE_MERCURY},
                            {ptVenus, SE_VENUS},     {ptMars, SE_MARS},       {ptJupiter, SE_JUPITER},
                            {ptSaturn, SE_SATURN},   {ptUranus, SE_URANUS},   {ptNeptune, SE_NEPTUNE},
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

class RecordingView : public DynamicRunView {
  public:
    void ShowCalcDate(const std::string& text) override
    {
        dates.push_back(text);
        if (cancelAtFirstStep)
            DynamicState.DynamicCancelRequested = true;
    }
    void ShowHeader(const std::string& text) override { headers.push_back(text); }
    std::vector<std::string> dates, headers;
    bool cancelAtFirstStep = false;
};

class HeaderWriter : public DynamicReportWriterInterface {
  public:
    void CreateDynamicReportHeader(int, DynamicReportClass&, const DynamicDataClass&) override
    {
        DynamicState.DynamicHeaderText = "Full header";
        DynamicState.DynamicBriefText = "Brief header";
    }
    void CompleteReport() override { ++completed; }
    int completed = 0;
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

    void Run()
    {
        DynamicRunContext ctx{DynamicState, calc};
        ctx.view = &view;
        ctx.writer = &writer;
        ctx.selectionFolder = "/nonexistent/";
        CalcDynamic(drtReport, ChartSlot(radixSlot).ChartId, 0, false, ctx);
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
    RecordingView view;
    HeaderWriter writer;
};

// A year of transits of the Sun to Pluto and the Moon to thirteen natal
// points, against a search written here on the library alone.
TEST_F(DynamicRunTest, TransitsToRadixMatchABruteForceSearch)
{
    const std::vector<int> natal = {ptMoon,   ptSun,    ptMercury, ptVenus,     ptMars,
                                    ptJupiter, ptSaturn, ptUranus,  ptNeptune,   ptPluto,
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
    EXPECT_TRUE(messages->shown.empty());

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
                        const double hit = Bisect(b.se, target, t0, t0 + 0.1);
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
    EXPECT_EQ(writer.completed, 1);
    EXPECT_EQ(DynamicState.DynamicHeaderText, "Full header");
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s)) << s;
}

} // namespace
} // namespace zn

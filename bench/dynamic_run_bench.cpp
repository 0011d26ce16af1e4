// SPDX-License-Identifier: AGPL-3.0-or-later
// A whole dynamic run against a bare transit search written directly on the
// Swiss Ephemeris, on the same work: the natal chart of 1990-06-15 12:30 UT
// at 52N31 13E24 (Placidus), 13 natal points (Sun to Pluto, mean node,
// Ascendant, MC), 10 transiting bodies (Sun, Moon, Mercury to Pluto), the
// five major aspects, exact hits only. The bare search is the lean one a
// programmer would write on the library: all ten bodies at 0h UT of each day
// (the library keeps a day's nutation and Earth for the bodies after the
// first), no speeds, each sign change refined to a second by the Illinois
// false position. Each iteration times both and reports the two times,
// their ratio (the goal: 1.0 at most, for one year and for a century), the
// hits and how many were matched one for one. Instruction counts, which do
// not depend on the machine: valgrind --tool=callgrind with
// --toggle-collect='*BareTransitSearch*' or --toggle-collect='zn::CalcDynamic(int*'.
// Also: a ten-year secondary progression run of the same points.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "calc/aspects/aspect_set.h"
#include "calc/chart/ephemeris_path.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

// The library itself, after the program's headers.
#include <swephexp.h>

namespace {

constexpr double kSecondDays = 1.0 / 86400;
constexpr double kNatalLatitude = zn::bench::kBerlinLatitude;
constexpr double kNatalLongitudeEast = zn::bench::kBerlinLongitudeEast;
constexpr int kAspectAngles[] = {0, 180, 120, 90, 60}; // records 1..5

// ---------------------------------------------------------------------------
// The bare search: the library and nothing else.

double Wrap180(double x)
{
    x = std::fmod(x, 360.0);
    if (x < -180)
        x += 360;
    else if (x >= 180)
        x -= 360;
    return x;
}

double BodyLongitude(int body, double ut)
{
    double x[6] = {};
    char serr[256] = {};
    swe_calc_ut(ut, body, 0, x, serr);
    return x[0];
}

struct BareHit {
    int body;   // index 0..9 of the transiting bodies
    int natal;  // index 0..12 of the natal points
    int aspect; // record 1..5
    double jd;
};

const int kBodies[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                       SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};

std::vector<double> BareNatalPoints()
{
    const double ut = swe_julday(1990, 6, 15, 12.5, SE_GREG_CAL);
    std::vector<double> points;
    for (int b : kBodies)
        points.push_back(BodyLongitude(b, ut));
    points.push_back(BodyLongitude(SE_MEAN_NODE, ut));
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses(ut, kNatalLatitude, kNatalLongitudeEast, 'P', cusps, ascmc);
    points.push_back(ascmc[0]);
    points.push_back(ascmc[1]);
    return points;
}

// The zero of f(t) = Wrap180(lon(t) - target) in [a, b] by the Illinois false
// position, to a second.
double RefineToSecond(int body, double target, double a, double fa, double b, double fb)
{
    int side = 0;
    for (int i = 0; i < 60 && b - a > kSecondDays; ++i) {
        double c = (a * fb - b * fa) / (fb - fa);
        if (!(c > a && c < b))
            c = (a + b) / 2;
        const double fc = Wrap180(BodyLongitude(body, c) - target);
        if ((fc < 0) == (fa < 0)) {
            a = c;
            fa = fc;
            if (side == -1)
                fb /= 2;
            side = -1;
        } else {
            b = c;
            fb = fc;
            if (side == 1)
                fa /= 2;
            side = 1;
        }
        if (std::fabs(fc) < 1e-9)
            return c;
    }
    return (a + b) / 2;
}

// Out of line, so that a profiler can count it alone.
[[gnu::noinline]] std::vector<BareHit> BareTransitSearch(double start, double end)
{
    const std::vector<double> natal = BareNatalPoints();
    struct Target {
        int natal, aspect;
        double longitude;
    };
    std::vector<Target> targets;
    for (int n = 0; n < static_cast<int>(natal.size()); ++n) {
        for (int a = 1; a <= 5; ++a) {
            for (int side : {-1, 1}) {
                if (a <= 2 && side == 1)
                    continue;
                double t = std::fmod(natal[static_cast<std::size_t>(n)] +
                                         side * kAspectAngles[a - 1] + 720.0,
                                     360.0);
                targets.push_back({n, a, t});
            }
        }
    }
    // Day by day, all ten bodies at each day: the library keeps the day's
    // nutation and the Earth for the bodies after the first.
    std::vector<BareHit> hits;
    double before[10] = {}, now[10] = {};
    for (int b = 0; b < 10; ++b)
        before[b] = BodyLongitude(kBodies[b], start);
    for (double t0 = start; t0 < end; t0 += 1) {
        const double t1 = t0 + 1;
        for (int b = 0; b < 10; ++b)
            now[b] = BodyLongitude(kBodies[b], t1);
        for (int b = 0; b < 10; ++b) {
            for (const Target& target : targets) {
                const double f0 = Wrap180(before[b] - target.longitude);
                const double f1 = Wrap180(now[b] - target.longitude);
                if ((f0 < 0) == (f1 < 0) || std::fabs(f0) > 90 || std::fabs(f1) > 90)
                    continue;
                const double hit = RefineToSecond(kBodies[b], target.longitude, t0, f0, t1, f1);
                if (hit > start && hit <= end)
                    hits.push_back({b, target.natal, target.aspect, hit});
            }
            before[b] = now[b];
        }
    }
    return hits;
}

// ---------------------------------------------------------------------------
// The program's engine on the same work.

using namespace zn;

int NatalSlot()
{
    static int slot = 0;
    if (slot)
        return slot;
    InstallMessageSink(std::make_shared<RecordingMessageSink>());
    ResetProgramState();
    ProgramSettings.TrueNode = false;
    ProgramSettings.UseTrueObliquity = true;
    bench::OpenBenchEphemeris();
    slot = CalcRadixChart(bench::BerlinNatal1990(hsPlacidus), "", EventList{}, "", 0, 0,
                          CalcOptions());
    for (int a = 1; a <= CurrentAspectSet.Count; ++a)
        CurrentAspectSet.Record(a).Enabled = a <= 5;
    BuildAspectTables();
    return slot;
}

// Chart points of the transiting bodies (in the order of kBodies) and of
// the natal points.
const int kMovingPoints[] = {ptSun,     ptMoon,   ptMercury, ptVenus,   ptMars,
                             ptJupiter, ptSaturn, ptUranus,  ptNeptune, ptPluto};
const int kNatalPoints[] = {ptSun,       ptMoon,      ptMercury, ptVenus,   ptMars,
                            ptJupiter,   ptSaturn,    ptUranus,  ptNeptune, ptPluto,
                            ptNorthNode, ptAscendant, ptMC};

std::string InlineList(const int* points, int n)
{
    std::vector<int> sorted(points, points + n);
    std::sort(sorted.begin(), sorted.end());
    std::string text = "~|";
    for (int p : sorted) {
        text += static_cast<char>('0' + p / 10);
        text += static_cast<char>('0' + p % 10);
    }
    return text;
}

// A run of `period` units from the start date; technique switch `technique`.
void EngineRun(int year, int period, int unit, int technique)
{
    const int slot = NatalSlot();
    DynamicRequestBlock& b = DynamicState.Blocks[drtReport];
    b.StartDate.year = static_cast<std::int16_t>(year);
    b.StartDate.month = 1;
    b.StartDate.day = 1;
    b.Period = static_cast<std::int16_t>(period);
    b.PeriodCode = static_cast<std::uint8_t>(unit);
    b.Latitude = static_cast<float>(kNatalLatitude);
    b.Longitude = -static_cast<float>(kNatalLongitudeEast);
    b.ZoneOffset = 0;
    DynamicState.DynamicSwitches.fill(0);
    DynamicState.DynamicSwitches[static_cast<std::size_t>(technique)] = -1;
    DynamicState.DynamicPointFiles[0] = InlineList(kMovingPoints, 10);
    DynamicState.DynamicPointFiles[1] = InlineList(kMovingPoints, 10);
    DynamicState.DynamicPointFiles[2] = InlineList(kNatalPoints, 13);
    DynamicState.DynamicPointFiles[3] = "standard";
    DynamicState.DynamicPointFiles[4] = "standard";
    DynamicState.RunUsesRadix = true;
    DynamicState.RunUsesTransits = technique == dsTransitsToRadix;
    DynamicState.RunUsesDynamicCharts = technique != dsTransitsToRadix;
    DynamicState.ProgressionMethod = 1;
    DynamicRunContext context{DynamicState, CalcOptions()};
    CalcDynamic(drtReport, ChartSlot(slot).ChartId, 0, false, context);
}

// Exact hits of the engine's report matched one for one with the bare
// hits: equal keys (body, natal point, aspect), nearest moments within a
// second (two for the Moon). Angle targets differ by the program's and the
// library's house calculation (some arc seconds): counted apart.
struct Match {
    int engineHits = 0;
    int matched = 0;
    int angleHits = 0;
    double worstSeconds = 0;
};

Match MatchHits(const std::vector<BareHit>& bare)
{
    Match m;
    DynamicReportClass& r = *DynamicReport;
    DynamicPointSet& set = r.PointSet();
    using Key = std::tuple<int, int, int>;
    std::map<Key, std::vector<double>> engine;
    for (int e = 1; e <= r.TranEvents(); ++e) {
        if (r.TrEventSym(e) != "X")
            continue;
        ++m.engineHits;
        const int moving = set.DynP(r.TranPoint(e))->P1();
        const int natal = set.RP(r.TrRaPoint(e))->P1();
        const int b =
            static_cast<int>(std::find(std::begin(kMovingPoints), std::end(kMovingPoints), moving) -
                             std::begin(kMovingPoints));
        const int n =
            static_cast<int>(std::find(std::begin(kNatalPoints), std::end(kNatalPoints), natal) -
                             std::begin(kNatalPoints));
        engine[{b, n, r.TrAspect(e)}].push_back(r.TrJulDay(e));
    }
    for (const BareHit& h : bare) {
        if (h.natal >= 11) {
            ++m.angleHits;
            continue;
        }
        std::vector<double>& times = engine[{h.body, h.natal, h.aspect}];
        const double tolerance = (h.body == 1 ? 2 : 1) * kSecondDays;
        auto best = times.end();
        for (auto it = times.begin(); it != times.end(); ++it) {
            if (best == times.end() || std::fabs(*it - h.jd) < std::fabs(*best - h.jd))
                best = it;
        }
        if (best != times.end() && std::fabs(*best - h.jd) <= tolerance) {
            m.worstSeconds = std::max(m.worstSeconds, std::fabs(*best - h.jd) / kSecondDays);
            ++m.matched;
            times.erase(best);
        }
    }
    return m;
}

// Thread CPU time in milliseconds: the machine's other load does not count.
double CpuMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Both searches over whole years from `first`, timed in one iteration. A
// report holds at most 30,000 events: a century is run as ten reports of
// ten years, as a user would.
void BM_TransitsBareAndEngine(benchmark::State& state)
{
    const int first = static_cast<int>(state.range(0));
    const int years = static_cast<int>(state.range(1));
    const int chunk = std::min(years, 10);
    NatalSlot();
    const double start = swe_julday(first, 1, 1, 0, SE_GREG_CAL);
    const double end = swe_julday(first + years, 1, 1, 0, SE_GREG_CAL);
    double bareMs = 1e300, engineMs = 1e300;
    std::vector<BareHit> bare;
    Match total;
    // The best of a few rounds of each, alternating.
    const int rounds = years == 1 ? 5 : 1;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const double t0 = CpuMilliseconds();
            bare = BareTransitSearch(start, end);
            const double t1 = CpuMilliseconds();
            bareMs = std::min(bareMs, t1 - t0);
            double engine = 0;
            total = Match{};
            for (int y = first; y < first + years; y += chunk) {
                const double e0 = CpuMilliseconds();
                EngineRun(y, chunk, dpuYears, dsTransitsToRadix);
                engine += CpuMilliseconds() - e0;
                const double from = swe_julday(y, 1, 1, 0, SE_GREG_CAL);
                const double to = swe_julday(y + chunk, 1, 1, 0, SE_GREG_CAL);
                std::vector<BareHit> part;
                for (const BareHit& h : bare) {
                    if (h.jd > from && h.jd <= to)
                        part.push_back(h);
                }
                const Match m = MatchHits(part);
                total.engineHits += m.engineHits;
                total.matched += m.matched;
                total.angleHits += m.angleHits;
                total.worstSeconds = std::max(total.worstSeconds, m.worstSeconds);
            }
            engineMs = std::min(engineMs, engine);
        }
        state.SetIterationTime((bareMs + engineMs) / 1000);
    }
    state.counters["bare_ms"] = bareMs;
    state.counters["engine_ms"] = engineMs;
    state.counters["ratio"] = engineMs / bareMs;
    state.counters["bare_hits"] = static_cast<double>(bare.size());
    state.counters["engine_hits"] = total.engineHits;
    state.counters["matched"] = total.matched;
    state.counters["angle_hits"] = total.angleHits;
    state.counters["worst_s"] = total.worstSeconds;
}
BENCHMARK(BM_TransitsBareAndEngine)
    ->Args({2024, 1})
    ->Args({1950, 100})
    ->ArgNames({"from", "years"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Ten years of secondary progressions of Sun to Pluto to the 13 natal
// points.
void BM_SecondaryProgressionsTenYears(benchmark::State& state)
{
    NatalSlot();
    int hits = 0;
    for (auto _ : state) {
        EngineRun(2020, 10, dpuYears, dsProgsToRadix);
        hits = DynamicReport->TranEvents();
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_SecondaryProgressionsTenYears)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

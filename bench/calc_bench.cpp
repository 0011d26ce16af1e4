// SPDX-License-Identifier: AGPL-3.0-or-later
// One radix chart against the bare Swiss Ephemeris calls that it needs.
//
// Both runs walk the same 1,000 moments (a new moment every iteration, so the
// library's cache of the last position never answers for it). The bare run
// makes the calls of a tropical, geocentric radix chart without parallax:
// Delta T, the obliquity, and one swe_calc for every point 1-50 that has a
// body of its own.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_floor.h"
#include "bench_support.h"

#include "calc/chart/ephemeris_path.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"

#include <swephexp.h>

namespace {

using namespace zn;
using namespace zn::bench;

// Times the program's full radix calculation beside direct library calls over one shared list of
// moments. Each benchmark does its set-up and fetches the list before its timed loop, then steps
// an index through the list, so that only calculation is measured.
constexpr int kMoments = 1000;

struct Moment {
    ChartRecord record;
    double jdUT = 0;
};

const std::vector<Moment>& Moments()
{
    // Built on the first call and kept, so the benchmarks walk identical input.
    static const std::vector<Moment> moments = [] {
        std::vector<Moment> list;
        for (int i = 0; i < kMoments; ++i) {
            Moment m;
            ChartDetails& d = m.record.Details;
            // The remainders run at different lengths and repeat together only after 1,680 steps,
            // so all 1,000 moments differ. For i = 100 they give 1970 May 17, 04:40. Days stop at
            // 28, which every month has.
            d.DateTime.year = static_cast<std::int16_t>(1950 + i % 80);
            d.DateTime.month = static_cast<std::uint8_t>(1 + i % 12);
            d.DateTime.day = static_cast<std::uint8_t>(1 + i % 28);
            d.DateTime.hour = static_cast<std::uint8_t>(i % 24);
            d.DateTime.minute = static_cast<std::uint8_t>(i % 60);
            d.Latitude = 47.38f;
            d.Longitude = -8.54f;
            m.record.HouseSystem = 5;
            // The hour goes in as a decimal: 04:40 becomes 4.6667.
            m.jdUT = swe_julday(d.DateTime.year, d.DateTime.month, d.DateTime.day,
                                d.DateTime.hour + d.DateTime.minute / 60.0, SE_GREG_CAL);
            list.push_back(m);
        }
        return list;
    }();
    return moments;
}

void SetUpCalculation()
{
    // The benchmark library may call a function several times while settling its iteration count;
    // the flag keeps later calls from resetting the settings and chart list again.
    static bool done = false;
    if (done)
        return;
    done = true;
    InstallMessageSink(std::make_shared<RecordingMessageSink>());
    ResetProgramSettings();
    ResetCalcChartList();
    bench::OpenBenchEphemeris();
}

void BM_RadixChart(benchmark::State& state)
{
    SetUpCalculation();
    const std::vector<Moment>& moments = Moments();
    size_t i = 0;
    for (auto _ : state) {
        const int slot =
            CalcRadixChart(moments[i].record, "", EventList{}, "", 0, 1, CalcOptions());
        // Reading a cusp from the filled slot keeps the result in use, so the compiler cannot drop
        // it.
        benchmark::DoNotOptimize(ChartSlot(slot).Cusps[1]);
        // After the last moment the index returns to 0, so any number of iterations stays within
        // the list.
        i = (i + 1) % moments.size();
    }
}
BENCHMARK(BM_RadixChart);

void BM_BareSwissEphemerisCalls(benchmark::State& state)
{
    SetUpCalculation();
    std::vector<int> bodies;
    for (int p = 1; p <= kFixedPoints; ++p) {
        // Points without a body of their own are left out here, outside the timed loop, so the
        // lookup costs the measurement nothing.
        const int body = SwissEphBodyOfPoint(p, true, false);
        if (body != kSweNoBody)
            bodies.push_back(body);
    }
    const std::vector<Moment>& moments = Moments();
    size_t i = 0;
    double xx[6];
    char serr[AS_MAXCH];
    for (auto _ : state) {
        const double jd = moments[i].jdUT;
        // swe_calc expects ephemeris time, so Delta T, in days, is added to the UT day.
        const double jdET = jd + swe_deltat(jd);
        swe_calc(jdET, SE_ECL_NUT, 0, xx, serr);
        for (int body : bodies) {
            swe_calc(jdET, body, SEFLG_SPEED, xx, serr);
            benchmark::DoNotOptimize(xx[0]);
        }
        i = (i + 1) % moments.size();
    }
    // The 2 stands for the Delta T and obliquity calls: 13 bodies would give 15.
    state.counters["calls"] = static_cast<double>(bodies.size() + 2);
}
BENCHMARK(BM_BareSwissEphemerisCalls);

void BM_Bare13BodyPlacidusChart(benchmark::State& state)
{
    SetUpCalculation();
    const std::vector<Moment>& moments = Moments();
    size_t i = 0;
    for (auto _ : state) {
        const Moment& m = moments[i];
        // The record's longitude is positive west, so the minus sign turns -8.54 into 8.54 east.
        benchmark::DoNotOptimize(Bare13BodyPlacidusChart(m.jdUT, m.record.Details.Latitude,
                                                         -m.record.Details.Longitude));
        i = (i + 1) % moments.size();
    }
}
BENCHMARK(BM_Bare13BodyPlacidusChart);

} // namespace

BENCHMARK_MAIN();

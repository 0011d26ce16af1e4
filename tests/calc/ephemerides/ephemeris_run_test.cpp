// SPDX-License-Identifier: AGPL-3.0-or-later
// The graphic ephemeris run on a recording window: tracks against the
// library's positions, sign ingress dots against its crossing searches,
// lunation marks against the Moon - Sun elongation root found with the
// library alone, wraps, the step choice, refusals, cancel and a window
// closed during the run; the point lists from hand-built files.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/ephemerides/ephemeris_graph.h"
#include "calc/ephemerides/ephemeris_point_lists.h"
#include "calc/ephemerides/ephemeris_run.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/values/chart_points.h"
#include "platform/record_io.h"
#include "support/test_env.h"

// The library itself, the tests' oracle; after the program's headers.
#include "support/swiss_ephemeris.h"

namespace zn::test {
namespace {

// Runs CalculateEphemerisRun with a recording window and compares the global GraphicEphemerisGraph
// it fills with positions taken directly from the Swiss Ephemeris. The fixture casts a 1990 radix
// chart and sets request block 1 to one year from 1 January 2024; a test then changes switches,
// writes its point files with SelectPoints, calls Run and reads the graph. Settings and graph are
// global, so settings go before Run and results are read before the next one. Graph times are
// clock times one hour ahead of UT, hence the hour taken off before library calls. Step choice,
// crossings, wraps, mark lists and point lists are also tested by direct calls.
constexpr double kMinute = 1.0 / 1440;

// What the run asked of the window, in order.
class RecordingGraphSink : public EphemerisGraphSink {
  public:
    void BeginRun() override { calls.push_back("begin"); }
    void PrepareGraph(const GraphState&, double start, double end) override
    {
        calls.push_back("prepare");
        jdStart = start;
        jdEnd = end;
    }
    void SetCaption(const std::string& text) override
    {
        calls.push_back("caption");
        caption = text;
    }
    // Segments and refreshes are counted and not added to calls, so that the order of the other
    // calls can be compared as one short, exact list.
    void DrawTrackSegment(int, double, double, double, double) override { ++segments; }
    void Refresh() override { ++refreshes; }
    void DrawFinishedGraph(const GraphState&) override { calls.push_back("finished"); }
    void EndRun() override { calls.push_back("end"); }
    // Kept apart from calls, so that an empty calls list proves a print run did no window work
    // even though it reported its status.
    void ShowPrintStatus(const std::string& text) override { status.push_back(text); }

    std::vector<std::string> calls;
    std::vector<std::string> status;
    std::string caption;
    double jdStart = 0, jdEnd = 0;
    int segments = 0;
    int refreshes = 0;
};

// Takes UT; flag 0 means the library's default ephemeris and apparent geocentric ecliptic
// coordinates, with the longitude in degrees in x[0].
double LibraryLongitude(int body, double ut)
{
    double x[6] = {};
    char serr[256] = {};
    swe_calc_ut(ut, body, 0, x, serr);
    return x[0];
}

// Moon - Sun elongation less `target`, in -180..180, at a UT moment.
double Elongation(double ut, double target)
{
    return Norm180(LibraryLongitude(SE_MOON, ut) - LibraryLongitude(SE_SUN, ut) - target);
}

// Every moment in [from, to] at which the elongation passes `target`: a
// scan at 6 hours and bisection to a millisecond.
std::vector<double> LibraryLunations(double from, double to, double target)
{
    std::vector<double> out;
    double t = from;
    double f = Elongation(t, target);
    while (t < to) {
        const double n = t + 0.25;
        const double fn = Elongation(n, target);
        // Only an upward pass through zero counts. The elongation gains about 3 degrees in 6
        // hours, so a step cannot jump over a root, and the fall from 180 to -180 half a lunation
        // away is not taken for one.
        if (f < 0 && fn >= 0) {
            double a = t, b = n;
            // The elongation stays below the target at a and at or past it at b, so the root
            // remains between them. From 0.25 day it takes 25 halvings to get below 1e-8 day.
            while (b - a > 1e-8) {
                const double m = (a + b) / 2;
                (Elongation(m, target) < 0 ? a : b) = m;
            }
            // The last scan step may reach beyond `to`, so a root found there has to be checked
            // against the limit.
            if ((a + b) / 2 <= to)
                out.push_back((a + b) / 2);
        }
        t = n;
        f = fn;
    }
    return out;
}

class EphemerisRunTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // The name tables the program fills at start-up.
        InitVocabulary();
        InitBuiltinTables();
        calc = CalcOptions();
        ChartRecord record;
        record.Details.Name = "Radix";
        record.Details.DateTime.year = 1990;
        record.Details.DateTime.month = 6;
        record.Details.DateTime.day = 15;
        // No zone is set for the birth, so 12:30 counts as UT; the progression and direction tests
        // rely on this when they start from hour 12.5.
        record.Details.DateTime.hour = 12;
        record.Details.DateTime.minute = 30;
        record.Details.Latitude = 52.5167f;
        record.Details.Longitude = -13.4f;
        record.HouseSystem = 1;
        radixSlot = CalcRadixChart(record, "", EventList{}, "", 0, 0, calc);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test works
        // with an invalid slot.
        ASSERT_GT(radixSlot, 0);
        // Run passes the chart's id, while BuildEphemerisPointLists takes the slot, so both are
        // kept.
        radixId = ChartSlot(radixSlot).ChartId;

        // File names are appended to the folder directly, so it has to end with a slash.
        folder = MakeTempFolder("eph") + "/";
        DynamicSettings& s = DynamicState;
        // The three roles share one base name and are told apart by extension: .trp, .prp and
        // .pts.
        s.DynamicPointFiles[PointFileIndex(DynamicPointFileRole::TransitPoints)] = "eph";
        s.DynamicPointFiles[PointFileIndex(DynamicPointFileRole::ProgressedPoints)] = "eph";
        s.DynamicPointFiles[PointFileIndex(DynamicPointFileRole::RadixPoints)] = "eph";
        DynamicRequestBlock& b = s.Blocks[1];
        b.StartDate.year = 2024;
        b.StartDate.month = 1;
        b.StartDate.day = 1;
        b.Period = 1;
        b.PeriodCode = PackPeriodCode(dpuYears, 0);
        b.Longitude = -13.4f;
        b.Latitude = 52.5167f;
        b.ZoneOffset = -1; // one hour east: UT = clock time - 1 hour
        // Rate code times 1000 plus the modulus: 360 is rate code 0 on a 360 degree graph, and
        // 1360 would be rate code 1 on the same graph.
        b.RateAndModulus = 360;
        // Switches hold -1 for on and 0 for off. The RunUses flags are separate, so a test that
        // changes the kind of run has to set both.
        s.DynamicSwitches[dsTransitsToRadix] = -1;
        s.RunUsesTransits = true;
        sink = std::make_shared<RecordingGraphSink>();
    }

    // Selects the points in the ".trp" (and ".prp", ".pts") file.
    void SelectPoints(const std::vector<int>& points)
    {
        PointSelection selection;
        for (int p : points)
            selection.Select(p, 1, true);
        // All three files get the same selection, so a test can switch from transits to
        // progressions or directions without writing its points differently.
        for (const char* ext : {".trp", ".prp", ".pts"})
            WriteFileBytes(folder + "eph" + ext, PointFileBytes(selection));
    }

    // The default -1 stands for the fixture's radix chart. 0 is passed on unchanged, because to
    // the run it means that the caller names no chart.
    EphemerisRunResult Run(int radix = -1)
    {
        EphemerisRunContext context(DynamicState, calc);
        context.sink = sink;
        context.pointFolder = folder;
        context.progress = progress;
        context.keepRunning = keepRunning;
        return CalculateEphemerisRun(radix < 0 ? radixId : radix, 0, context);
    }

    // The track values of dynamic point k (1-based) at each step.
    std::vector<double> Track(int k) const
    {
        // TrackValues holds one value per plotted point for the first step, then the same for the
        // next. With 10 points, k = 2 reads the indexes 1, 11, 21 and so on.
        const GraphState& g = GraphicEphemerisGraph;
        std::vector<double> out;
        const int n = g.GraphPlottedCount();
        for (std::size_t i = static_cast<std::size_t>(k - 1); i < g.TrackValues.size();
             i += static_cast<std::size_t>(n))
            out.push_back(g.TrackValues[i]);
        return out;
    }

    // The run works in temporary chart slots and has to give each one back, also when it is
    // refused or cancelled.
    static bool AllTempSlotsFree()
    {
        for (int slot = kFirstTempSlot; slot <= kLastTempSlot; ++slot)
            if (IsTempChartSlotHeld(slot))
                return false;
        return true;
    }

    // A user whose dates read month first: the status texts below are theirs
    // whatever the machine's locale.
    ScopedRegionalSettings regional{true, false};
    CalcSettings calc;
    int radixSlot = 0;
    int radixId = 0;
    std::string folder;
    // Held by shared pointer so that a test can let go of it in the middle of a run, as when the
    // window is closed.
    std::shared_ptr<RecordingGraphSink> sink;
    ProgressCallback progress;
    std::function<bool()> keepRunning;
};

const int kTenBodies[] = {ptSun,     ptMoon,   ptMercury, ptVenus,   ptMars,
                          ptJupiter, ptSaturn, ptUranus,  ptNeptune, ptPluto};
// Parallel to kTenBodies: the same index in both arrays names the same body, so a change of order
// has to be made in both.
const int kLibraryBody[] = {SE_SUN,     SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                            SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};

TEST_F(EphemerisRunTest, TransitTracksEqualTheLibraryAtEveryStep)
{
    SelectPoints(std::vector<int>(std::begin(kTenBodies), std::end(kTenBodies)));
    const EphemerisRunResult result = Run();
    ASSERT_EQ(result.status, EphemerisRunStatus::Finished) << result.error;
    const GraphState& g = GraphicEphemerisGraph;
    // The Moon sets a half-day step; 2024 has 366 days, steps to the end + 0.01.
    EXPECT_DOUBLE_EQ(g.GraphStepDays, 0.5);
    ASSERT_EQ(g.GraphPlottedCount(), 10);
    // 366 days at half a day are 732 intervals, and the value at the start makes 733.
    EXPECT_EQ(result.steps, 733);
    EXPECT_EQ(g.GraphTypeText, "Geocentric Transits (Long.)");
    EXPECT_EQ(sink->caption, g.GraphTypeText + "\r\n" + g.GraphPeriodText);
    // A segment joins a step to the one before it, so the first step draws none.
    EXPECT_EQ(sink->segments, 732 * 10);
    EXPECT_EQ(sink->calls,
              (std::vector<std::string>{"begin", "prepare", "caption", "finished", "end"}));

    // The order of the plotted points is the order of the chart points.
    const double start = swe_julday(2024, 1, 1, 0, SE_GREG_CAL) - 1.0 / 24; // local 0h in UT
    // Chart point numbers in ascending order, whatever the order of selection. The numbers 2 and 4
    // belong to points that are not selected here.
    const int order[] = {1, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int k = 1; k <= 10; ++k) {
        int body = 0;
        for (int i = 0; i < 10; ++i)
            if (kTenBodies[i] == order[k - 1])
                body = kLibraryBody[i];
        const std::vector<double> track = Track(k);
        ASSERT_EQ(track.size(), 733u);
        for (std::size_t n = 0; n < track.size(); n += 7) {
            const double expected = LibraryLongitude(body, start + 0.5 * static_cast<double>(n));
            // Norm180 compares round the circle: 359.9999 against 0.0001 differs by 0.0002 and not
            // by nearly 360. The tolerance is one second of arc.
            ASSERT_NEAR(Norm180(track[n] - expected), 0, 1.0 / 3600)
                << "point " << order[k - 1] << " step " << n;
        }
    }
    EXPECT_TRUE(AllTempSlotsFree());
    EXPECT_FALSE(DynamicState.DynamicRunActive);
}

TEST_F(EphemerisRunTest, IngressDotsAndWrapsMatchTheLibraryCrossings)
{
    DynamicState.EphemerisSwitches[esSignLabels] = -1;
    SelectPoints({ptMoon, ptSun});
    ASSERT_EQ(Run().status, EphemerisRunStatus::Finished);
    const GraphState& g = GraphicEphemerisGraph;
    // Added to a graph time to get UT, the reverse of what ZoneOffset does for the request's
    // dates.
    const double zone = -1.0 / 24;
    const double first = swe_julday(2024, 1, 1, 0, SE_GREG_CAL) + zone;
    const double last = first + 732 * 0.5;

    // The library's crossings of every sign boundary by the Moon (point 1)
    // and the Sun (point 2) between the first and the last step.
    auto crossings = [&](int body) {
        std::vector<std::pair<double, double>> out;
        double t = first;
        char serr[256] = {};
        while (true) {
            const double lon = LibraryLongitude(body, t);
            // The next boundary ahead: 47 gives 60, and 355 gives 360, which Norm360 turns into 0.
            // Looking only forward is enough because the Sun and Moon are never retrograde.
            const double boundary = Norm360((std::floor(lon / 30) + 1) * 30);
            const double when = body == SE_MOON ? swe_mooncross_ut(boundary, t, 0, serr)
                                                : swe_solcross_ut(boundary, t, 0, serr);
            if (when > last)
                return out;
            out.emplace_back(when, boundary);
            // About nine seconds past the crossing, so that the longitude read next lies beyond
            // the boundary and the same crossing is not found again.
            t = when + 1e-4;
        }
    };
    for (int point : {1, 2}) {
        const auto expected = crossings(point == 1 ? SE_MOON : SE_SUN);
        std::vector<GraphIngressDot> dots;
        for (const GraphIngressDot& d : g.IngressDots)
            if (d.point == point)
                dots.push_back(d);
        ASSERT_EQ(dots.size(), expected.size()) << "point " << point;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_DOUBLE_EQ(dots[i].boundary, expected[i].second);
            // A straight segment over half a day: a few minutes for the Moon.
            EXPECT_NEAR(dots[i].time + zone, expected[i].first, point == 1 ? 3 * kMinute : kMinute)
                << "point " << point << " dot " << i;
        }
        // On a 360 degree graph a track wraps where it enters Aries, with
        // the label 0.
        std::vector<GraphWrapMark> wraps;
        for (const GraphWrapMark& w : g.WrapMarks)
            if (w.point == point)
                wraps.push_back(w);
        std::vector<double> aries;
        for (const auto& [when, boundary] : expected)
            if (boundary == 0)
                aries.push_back(when);
        // At modulus 360 the graph's edge is 0 Aries, so the wraps have to be exactly those
        // crossings whose boundary is 0.
        ASSERT_EQ(wraps.size(), aries.size()) << "point " << point;
        for (std::size_t i = 0; i < wraps.size(); ++i) {
            EXPECT_EQ(wraps[i].value, 0);
            EXPECT_NEAR(wraps[i].time + zone, aries[i], point == 1 ? 3 * kMinute : kMinute);
        }
    }
}

TEST_F(EphemerisRunTest, LunationMarksMatchTheElongationRootsOfTheLibrary)
{
    DynamicState.EphemerisSwitches[esLunations] = -1;
    SelectPoints({ptMoon});
    ASSERT_EQ(Run().status, EphemerisRunStatus::Finished);
    const GraphState& g = GraphicEphemerisGraph;
    const double zone = -1.0 / 24;
    const double first = swe_julday(2024, 1, 1, 0, SE_GREG_CAL) + zone;
    const double end = swe_julday(2025, 1, 1, 0, SE_GREG_CAL) + zone;

    // Eclipses of 2024: solar 8 April and 2 October, lunar (penumbral and
    // partial) 25 March and 18 September.
    const std::vector<std::pair<int, int>> eclipses = {{3, 25}, {4, 8}, {9, 18}, {10, 2}};
    // Kind 0 is a New Moon and 1 a Full Moon, and an eclipse adds 2. The remainder by 2 therefore
    // groups the marks: an eclipsed Full Moon is 3 and is still compared with the Full Moons.
    for (int kind : {0, 1}) {
        const std::vector<double> expected = LibraryLunations(first, end, kind == 0 ? 0 : 180);
        std::vector<GraphLunationMark> marks;
        for (const GraphLunationMark& m : g.LunationMarks)
            if (m.kind % 2 == kind)
                marks.push_back(m);
        ASSERT_EQ(marks.size(), expected.size()) << "kind " << kind;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const double ut = marks[i].time + zone;
            EXPECT_NEAR(ut, expected[i], 2.0 / 86400) << "kind " << kind << " mark " << i;
            EXPECT_NEAR(Norm180(marks[i].position - LibraryLongitude(SE_MOON, ut)), 0, 0.001);
            int year = 0, month = 0, day = 0;
            double hour = 0;
            swe_revjul(ut, SE_GREG_CAL, &year, &month, &day, &hour);
            bool eclipse = false;
            // A day's slack allows for a lunation close to midnight. It cannot pick up the wrong
            // one, since New and Full Moon are about two weeks apart.
            for (const auto& [m, d] : eclipses)
                eclipse = eclipse || (m == month && std::abs(d - day) <= 1);
            EXPECT_EQ(marks[i].kind, kind + (eclipse ? 2 : 0))
                << year << "-" << month << "-" << day;
        }
    }
}

TEST_F(EphemerisRunTest, DeclinationMarksUseTheEquatorOfTheLunation)
{
    DynamicState.EphemerisSwitches[esLunations] = -1;
    DynamicState.DynamicSwitches[dsParallelsOfDeclination] = -1;
    // Block 1 keeps its period of 1, so this makes the run one month long.
    DynamicState.Blocks[1].PeriodCode = PackPeriodCode(dpuMonths, 0);
    SelectPoints({ptMoon});
    ASSERT_EQ(Run().status, EphemerisRunStatus::Finished);
    const GraphState& g = GraphicEphemerisGraph;
    EXPECT_EQ(g.GraphValueKind, gvkDeclination);
    ASSERT_FALSE(g.LunationMarks.empty());
    for (const GraphLunationMark& m : g.LunationMarks) {
        double x[6] = {};
        char serr[256] = {};
        // With SEFLG_EQUATORIAL the library returns right ascension in x[0] and declination in
        // x[1].
        swe_calc_ut(m.time - 1.0 / 24, SE_MOON, SEFLG_EQUATORIAL, x, serr);
        EXPECT_NEAR(m.position, x[1], 0.01);
    }
    // The declination track itself.
    const std::vector<double> track = Track(1);
    const double start = swe_julday(2024, 1, 1, 0, SE_GREG_CAL) - 1.0 / 24;
    for (std::size_t n = 0; n < track.size(); n += 5) {
        double x[6] = {};
        char serr[256] = {};
        // The step is a hundredth of the period here: January's 31 days give 0.31 day, which is
        // less than the half day the Moon would otherwise get.
        swe_calc_ut(start + 0.31 * static_cast<double>(n), SE_MOON, SEFLG_EQUATORIAL, x, serr);
        EXPECT_NEAR(track[n], x[1], 0.01) << n;
    }
}

TEST_F(EphemerisRunTest, SecondaryProgressionTracksFollowTheProgressedMoment)
{
    DynamicSettings& s = DynamicState;
    s.DynamicSwitches[dsTransitsToRadix] = 0;
    s.DynamicSwitches[dsProgsToRadix] = -1;
    s.RunUsesTransits = false;
    s.RunUsesDynamicCharts = true;
    s.ProgressionMethod = 1;
    s.Blocks[1].Period = 30;
    SelectPoints({ptSun, ptMoon, ptVenus});
    ASSERT_EQ(Run().status, EphemerisRunStatus::Finished);
    const GraphState& g = GraphicEphemerisGraph;
    // 60.0009 days of run time per progressed 0.1643 day, cut to 60.
    EXPECT_DOUBLE_EQ(g.GraphStepDays, 60);
    // A search from the end limited to position 0 tests for a prefix, as the period text goes on
    // after these words.
    EXPECT_EQ(g.GraphPeriodText.rfind("Secondary Q2 ", 0), 0u) << g.GraphPeriodText;
    const double birthUT = swe_julday(1990, 6, 15, 12.5, SE_GREG_CAL);
    char serr[256] = {};
    // swe_calc takes Terrestrial Time, unlike swe_calc_ut, so Delta T is added to the birth
    // moment.
    const double birthTT = birthUT + swe_deltat_ex(birthUT, SEFLG_SWIEPH, serr);
    const double start = swe_julday(2024, 1, 1, 0, SE_GREG_CAL) - 1.0 / 24;
    // In the order of the tracks, where the Moon comes before the Sun, and not in the order passed
    // to SelectPoints.
    const int bodies[] = {SE_MOON, SE_SUN, SE_VENUS};
    for (int k = 1; k <= 3; ++k) {
        const std::vector<double> track = Track(k);
        // 30 years at 60 days a step give a little over 182 steps.
        ASSERT_GT(track.size(), 180u);
        for (std::size_t n = 0; n < track.size(); n += 17) {
            const double u = start + 60.0 * static_cast<double>(n);
            // One day of sky after birth stands for one tropical year of life. On 1 January 2024,
            // about 33.55 years after birth, the planets are those of about 33.55 days after
            // birth.
            const double progressed = birthTT + (u - birthTT) / 365.24219907;
            double x[6] = {};
            swe_calc(progressed, bodies[k - 1], 0, x, serr);
            EXPECT_NEAR(Norm180(track[n] - x[0]), 0, 1.0 / 3600) << k << " " << n;
        }
    }
}

TEST_F(EphemerisRunTest, SolarArcDirectionsAtTwiceTheRate)
{
    DynamicSettings& s = DynamicState;
    s.DynamicSwitches[dsTransitsToRadix] = 0;
    s.DynamicSwitches[dsDirectionsToRadix] = -1;
    s.RunUsesTransits = false;
    s.RunUsesDynamicCharts = true;
    s.DirectionMethod = dmSolarArc;
    s.Blocks[1].Period = 20;
    s.Blocks[1].RateAndModulus = 1 * 1000 + 360; // rate code 1: x2
    SelectPoints({ptSun, ptMars});
    ASSERT_EQ(Run().status, EphemerisRunStatus::Finished);
    const GraphState& g = GraphicEphemerisGraph;
    EXPECT_DOUBLE_EQ(g.GraphStepDays, 30);
    EXPECT_EQ(g.GraphTypeText, "Geocentric Directions (Long.)");
    EXPECT_EQ(g.GraphPeriodText, "Solar Arc x2");
    // Every point moves by twice the secondary progressed Sun's arc.
    const double birthUT = swe_julday(1990, 6, 15, 12.5, SE_GREG_CAL);
    char serr[256] = {};
    const double birthTT = birthUT + swe_deltat_ex(birthUT, SEFLG_SWIEPH, serr);
    auto sunAt = [&](double tt) {
        double x[6] = {};
        swe_calc(tt, SE_SUN, 0, x, serr);
        return x[0];
    };
    double mars[6] = {};
    swe_calc(birthTT, SE_MARS, 0, mars, serr);
    const double start = swe_julday(2024, 1, 1, 0, SE_GREG_CAL) - 1.0 / 24;
    const std::vector<double> sun = Track(1), marsTrack = Track(2);
    // 20 years at 30 days a step give about 243 steps; the lower limit makes sure that the loop
    // below compares at least nine of them.
    ASSERT_GT(sun.size(), 200u);
    for (std::size_t n = 0; n < sun.size(); n += 23) {
        const double u = start + 30.0 * static_cast<double>(n);
        // The arc is how far the secondary progressed Sun has moved since birth, doubled for the
        // rate. At the start of the graph it has gone about 32 degrees, so every point is moved by
        // about 64.
        const double arc =
            2 * Norm360(sunAt(birthTT + (u - birthTT) / 365.24219907) - sunAt(birthTT));
        EXPECT_NEAR(Norm180(sun[n] - (sunAt(birthTT) + arc)), 0, 1.0 / 3600) << n;
        // Mars is shifted from its birth position by the Sun's arc; its own progressed motion
        // plays no part.
        EXPECT_NEAR(Norm180(marsTrack[n] - (mars[0] + arc)), 0, 1.0 / 3600) << n;
    }
}

TEST_F(EphemerisRunTest, PrintQueueRunsAndRunsWithoutAKind)
{
    SelectPoints({ptSun});
    DynamicState.Blocks[1].Period = 2;
    DynamicState.DynamicRunCaller = dcPrintQueue;
    ASSERT_EQ(Run().status, EphemerisRunStatus::Finished);
    // No window work at all; the print status line gets the progress.
    EXPECT_TRUE(sink->calls.empty());
    EXPECT_EQ(sink->segments, 0);
    ASSERT_FALSE(sink->status.empty());
    EXPECT_EQ(sink->status.front(), "Calculating for Jan 1 2024\t : 0% Complete");
    EXPECT_EQ(sink->status.back(), "Finished plotting...");
    EXPECT_FALSE(GraphicEphemerisGraph.TrackValues.empty());

    // With no dynamic kind switched on the empty graph is finished at once.
    DynamicState.DynamicRunCaller = dcReportWindow;
    DynamicState.DynamicSwitches[dsTransitsToRadix] = 0;
    const EphemerisRunResult result = Run();
    EXPECT_EQ(result.status, EphemerisRunStatus::Finished);
    EXPECT_FALSE(result.loopRan);
    // The print run added nothing to calls, so this list belongs to the second run alone. Without
    // a time loop there is no caption, but the window still gets its finished graph and its end.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"begin", "prepare", "finished", "end"}));
    EXPECT_TRUE(GraphicEphemerisGraph.TrackValues.empty());
    EXPECT_TRUE(AllTempSlotsFree());
}

TEST(EphemerisStep, FollowsTheFastestPoint)
{
    struct Case {
        std::vector<int> points;
        int kind;
        bool parallax;
        int method;
        int angles;
        double step;
    };
    // Kind 17 rows are transits, 2 progressions and 3 directions; their 0.5, 60 and 30 days also
    // come out of the full runs above. In a mixed row the fastest point decides: an angle brings
    // the Sun's 7 days down to one hour.
    const Case cases[] = {
        {{ptMoon, ptAscendant}, 17, false, 1, 1, 1.0 / 24},
        {{ptSun, ptEastPoint}, 17, false, 1, 1, 1.0 / 24},
        {{ptMoon}, 17, false, 1, 1, 0.5},
        {{ptBlackMoon}, 17, true, 1, 1, 1.0 / 12},
        {{ptSun, ptMars}, 17, false, 1, 1, 7},
        {{ptSun}, 2, false, 1, 1, 60}, // 60.0009 cut to whole days
        {{ptSun}, 2, false, 1, 5, 10}, // mean quotidian angles: a sixth
        {{ptSun}, 2, false, 13, 1, 7}, // age harmonic
        {{ptSun}, 3, false, 1, 1, 30},
    };
    for (const Case& c : cases) {
        PointSelection transit;
        for (int p : c.points)
            transit.Select(p, 1, true);
        DynamicSettings s;
        s.ProgressionMethod = static_cast<std::int16_t>(c.method);
        s.ProgAngles = c.angles;
        EXPECT_DOUBLE_EQ(EphemerisStepDays(c.kind, transit, 1, c.parallax, s), c.step)
            << c.kind << " " << c.points[0];
    }
}

TEST_F(EphemerisRunTest, StepIsAtMostAHundredthOfThePeriod)
{
    SelectPoints({ptSun, ptMars});
    DynamicState.Blocks[1].Period = 100;
    DynamicState.Blocks[1].PeriodCode = PackPeriodCode(dpuDays, 0);
    ASSERT_EQ(Run().status, EphemerisRunStatus::Finished);
    // The Sun and Mars alone would allow 7 days, but a hundredth of 100 days is 1.
    EXPECT_DOUBLE_EQ(GraphicEphemerisGraph.GraphStepDays, 1);
    EXPECT_TRUE(GraphicEphemerisReport->WriteTime());
    // Two points at 101 steps, day 0 to day 100 with both ends.
    EXPECT_EQ(GraphicEphemerisGraph.TrackValues.size(), 2u * 101);
}

TEST_F(EphemerisRunTest, PeriodWithoutLengthOrChartIsRefused)
{
    SelectPoints({ptSun});
    DynamicState.Blocks[1].Period = 0;
    DynamicState.Blocks[1].PeriodCode = PackPeriodCode(dpuDays, 0);
    EXPECT_EQ(Run().status, EphemerisRunStatus::Refused);
    DynamicState.Blocks[1].Period = -5;
    EXPECT_EQ(Run().status, EphemerisRunStatus::Refused);
    // Each refusal shows the user one message, and the counts here and below also rule out a
    // second one.
    ASSERT_EQ(messages->shown.size(), 2u);

    DynamicState.Blocks[1].Period = 10;
    EXPECT_EQ(Run(0).status, EphemerisRunStatus::Refused); // no chart in the form either
    EXPECT_EQ(messages->shown.size(), 3u);
    // The refusals come before BeginRun, so the window has nothing to undo.
    EXPECT_TRUE(sink->calls.empty());
    EXPECT_TRUE(AllTempSlotsFree());
    EXPECT_FALSE(DynamicState.DynamicRunActive);

    // The form's chart is taken when the caller passes 0.
    EphemerisRunContext context(DynamicState, calc);
    // Built by hand because Run leaves formCharts unset, and that is where the run looks for a
    // chart when it is given 0.
    context.sink = sink;
    context.pointFolder = folder;
    context.formCharts.radixChartId = radixId;
    EXPECT_EQ(CalculateEphemerisRun(0, 0, context).status, EphemerisRunStatus::Finished);
}

TEST_F(EphemerisRunTest, CancelAndAClosedWindowEndTheRunCleanly)
{
    SelectPoints({ptMoon, ptSun});
    // Watches the window without keeping it alive, so that it expires only if nothing else still
    // holds it after the run.
    std::weak_ptr<RecordingGraphSink> watched = sink;
    int calls = 0;
    progress = [&](std::int64_t, std::int64_t) {
        if (++calls == 10)
            sink.reset(); // the window is closed: its owner lets it go
        // The window goes at the 10th call and the run is cancelled at the 20th, so about half of
        // the steps have to get along without a window.
        return calls < 20;
    };
    const EphemerisRunResult result = Run();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(result.status, EphemerisRunStatus::Cancelled);
    EXPECT_EQ(result.steps, 20);
    // The report is marked with the last step begun (Jan 10, 12h).
    EXPECT_EQ(GraphicEphemerisReport->EndDate(), "Jan 10 2024");
    EXPECT_TRUE(AllTempSlotsFree());
    EXPECT_FALSE(DynamicState.DynamicRunActive);
    // The tracks so far stay: the first step's values and 19 steps more.
    EXPECT_EQ(GraphicEphemerisGraph.TrackValues.size(), 2u * 20);
}

// The window's keepRunning answer stops the run where it pauses, after the
// step it answered in; nothing of the cancel is left for the next run, which
// runs whole.
TEST_F(EphemerisRunTest, KeepRunningStopsTheRunAndLeavesNothingPending)
{
    SelectPoints({ptMoon, ptSun});
    int pauses = 0;
    keepRunning = [&] { return ++pauses < 8; };
    EphemerisRunResult result = Run();
    EXPECT_EQ(result.status, EphemerisRunStatus::Cancelled);
    // Two pauses before the time loop, then one after every step.
    EXPECT_EQ(pauses, 8);
    // The eighth pause answers no. Two of the eight came before the loop, which leaves six
    // completed steps.
    EXPECT_EQ(result.steps, 6);
    EXPECT_TRUE(AllTempSlotsFree());
    EXPECT_FALSE(DynamicState.DynamicRunActive);

    keepRunning = [] { return true; };
    result = Run();
    EXPECT_EQ(result.status, EphemerisRunStatus::Finished);
    // A cancel left over from the first run would stop this one early, even though its own
    // callback agrees to go on.
    EXPECT_GT(result.steps, 6);
}

TEST_F(EphemerisRunTest, CancelKeepsTheWindowButDrawsNoFinalMarks)
{
    SelectPoints({ptSun});
    progress = [](std::int64_t done, std::int64_t) { return done < 5; };
    DynamicState.Blocks[1].Period = 30;
    DynamicState.Blocks[1].PeriodCode = PackPeriodCode(dpuYears, 0);
    const EphemerisRunResult result = Run();
    EXPECT_EQ(result.status, EphemerisRunStatus::Cancelled);
    // The finished drawing is left out after a cancel, but EndRun still comes, so the window can
    // close what BeginRun opened.
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"begin", "prepare", "caption", "end"}));
    EXPECT_FALSE(GraphicEphemerisReport->EndDate().empty());
}

TEST(EphemerisGraphMarks, SignCrossingsOfAStep)
{
    struct Case {
        double from, to;
        std::vector<std::pair<float, double>> crossings;
    };
    // The fraction is the share of the step before the boundary: 29.9 to 30.3 gives 0.1 / 0.4 =
    // 0.25. A boundary belongs to the sign it opens, so rising to exactly 30 counts with fraction
    // 1, while starting at 30 and rising, or falling to exactly 30, gives no crossing. A track
    // that stops on a boundary is thus not counted twice.
    const Case cases[] = {
        {29.9, 30.3, {{0.25f, 30}}},
        {30.3, 29.9, {{0.75f, 30}}},
        {359.9, 0.3, {{0.25f, 0}}},
        {0.3, 359.9, {{0.75f, 0}}},
        {30.0, 30.3, {}},
        {30.3, 30.0, {}},
        {29.0, 30.0, {{1.0f, 30}}},
        {28, 62, {{2.0f / 34, 30}, {32.0f / 34, 60}}}, // two signs in one step
        {62, 28, {{2.0f / 34, 60}, {32.0f / 34, 30}}},
        {10, 120, {}}, // a move of 90 degrees or more is not a track
    };
    for (const Case& c : cases) {
        const std::vector<SignCrossing> got = SignCrossingsOfStep(c.from, c.to);
        ASSERT_EQ(got.size(), c.crossings.size()) << c.from << " -> " << c.to;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].fraction, c.crossings[i].first, 1e-6) << c.from;
            EXPECT_DOUBLE_EQ(got[i].boundary, c.crossings[i].second) << c.from;
        }
    }
}

TEST(EphemerisGraphMarks, WrapsAndTheirLabels)
{
    // The result is the share of the step at which the track leaves the graph, or -1 for no wrap.
    // From 359 to 1 the edge lies after 1 of 2 degrees, hence 0.5.
    EXPECT_DOUBLE_EQ(GraphTrackWrap(359, 1, 360, gvkLongitude), 0.5);
    EXPECT_DOUBLE_EQ(GraphTrackWrap(1, 359, 360, gvkLongitude), 0.5);
    EXPECT_EQ(GraphTrackWrap(10, 20, 360, gvkLongitude), -1);
    // The values passed in are whole longitudes, not yet reduced to the modulus: 29 and 31 lie on
    // either side of the edge at 30.
    EXPECT_DOUBLE_EQ(GraphTrackWrap(29, 31, 30, gvkLongitude), 0.5);
    EXPECT_DOUBLE_EQ(GraphTrackWrap(44, 46, 45, gvkRightAscension), 0.5);
    // Declination and latitude do not run round a circle, so neither a pass through 0 nor a jump
    // from 359 to 1 is a wrap.
    EXPECT_EQ(GraphTrackWrap(-1, 1, 30, gvkDeclination), -1);
    EXPECT_EQ(GraphTrackWrap(359, 1, 360, gvkLatitude), -1);

    EXPECT_DOUBLE_EQ(GraphWrapLabelValue(44, 46), 44); // one sign: the previous value
    EXPECT_DOUBLE_EQ(GraphWrapLabelValue(29, 31), 30); // neighbours: the later sign
    EXPECT_DOUBLE_EQ(GraphWrapLabelValue(31, 29), 30);
    EXPECT_DOUBLE_EQ(GraphWrapLabelValue(359, 1), 0); // Pisces to Aries
}

TEST(EphemerisGraphMarks, MarkListsResetAndStopAt32767)
{
    GraphState g;
    g.AddGraphIngressDot(0, 1, 30, 1);
    // A first argument of 1 empties the list and adds no dot, so the dot from the line above is
    // gone.
    g.AddGraphIngressDot(1, 0, 0, 0);
    EXPECT_TRUE(g.IngressDots.empty());
    for (int i = 0; i < 32767; ++i)
        g.AddGraphWrapMark(0, i, 1, 0);
    // 32767 is the largest Int16. The next mark throws before it is stored, so the list keeps its
    // full length and its contents.
    EXPECT_THROW(g.AddGraphWrapMark(0, 0, 1, 0), VbError);
    EXPECT_EQ(g.WrapMarks.size(), 32767u);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// An extra-point file: the header, then the midpoints (two Int16 each) and
// the fixed degrees (a Double each).
std::string ExtraPointFileBytes(const std::vector<std::pair<int, int>>& midpoints,
                                const std::vector<double>& degrees)
{
    ExtraPointsHeader h;
    // The counts tell a reader where the midpoints end and the degrees begin, so they have to
    // match what is written below. Two midpoints and one degree make 2 x 4 + 8 = 16 bytes after
    // the header.
    h.Count1 = static_cast<std::int16_t>(midpoints.size());
    h.Count2 = static_cast<std::int16_t>(degrees.size());
    RecordWriter w;
    for (const auto& [a, b] : midpoints) {
        w.Int16(static_cast<std::int16_t>(a));
        w.Int16(static_cast<std::int16_t>(b));
    }
    for (double d : degrees)
        w.Double(d);
    return WriteExtraPointsHeader(h) + w.Take();
}

TEST_F(EphemerisRunTest, PointListsFromSelectionsAndExtraPointFiles)
{
    DynamicSettings& s = DynamicState;
    s.RunUsesRadix = true;
    for (auto role :
         {DynamicPointFileRole::RadixExtraPoints, DynamicPointFileRole::TransitExtraPoints,
          DynamicPointFileRole::ProgressedExtraPoints})
        s.DynamicPointFiles[PointFileIndex(role)] = "extra";
    const std::string extra = ExtraPointFileBytes({{ptSun, ptMoon}, {ptVenus, ptMars}}, {123.5});
    for (const char* ext : {".erp", ".etp", ".epp"})
        WriteFileBytes(folder + "extra" + ext, extra);
    // A radix point that failed (longitude -1), both nodes, a retrograde one.
    CalcChartSlot& radix = ChartSlot(radixSlot);
    radix.Longitude[ptChiron] = -1;
    // A negative speed means retrograde, and the radix list shows that by storing the longitude
    // with a minus sign.
    radix.LongitudeSpeed[ptSaturn] = -0.05;
    SelectPoints({ptSun, ptSaturn, ptChiron, ptNorthNode, ptSouthNode, ptJupiter});

    DynamicPointSet set;
    DynamicRequestListEntry entry;
    const EphemerisPointListCharts charts{radixSlot, radixSlot, 1, 1};
    BuildEphemerisPointLists(charts, folder, set, entry, s, calc, nullptr);

    // Radix: Sun, Jupiter, Saturn (retrograde: negative), North Node; then
    // two midpoints and the fixed degree "f1".
    ASSERT_EQ(entry.RadixPointCount, 7);
    // Points dropped from the list are also cleared in the global selection: Chiron for want of a
    // position, and the South Node because the North Node is selected too.
    EXPECT_FALSE(DynamicSelections.Radix.Selected(ptChiron, 1));
    EXPECT_FALSE(DynamicSelections.Radix.Selected(ptSouthNode, 1));
    EXPECT_EQ(set.RP(1)->P1(), ptSun);
    EXPECT_EQ(set.RP(3)->P1(), ptSaturn);
    EXPECT_DOUBLE_EQ(set.RP(3)->Longitude(), -radix.Longitude[ptSaturn]);
    EXPECT_EQ(set.RP(4)->P1(), ptNorthNode);
    EXPECT_EQ(set.RP(5)->PType(), dpkMidpoint);
    EXPECT_EQ(set.RP(6)->P2(), ptMars);
    EXPECT_EQ(set.RP(7)->PType(), dpkFixedDegree);
    EXPECT_EQ(set.RP(7)->SymChars(), "f1");
    EXPECT_DOUBLE_EQ(set.RP(7)->Longitude(), 123.5);

    // Transits only: the six selected points and the two midpoints, no
    // degree; the midpoints' members become selected for the calculation.
    EXPECT_EQ(entry.TransitPointCount, 6 + 2);
    EXPECT_EQ(entry.ProgressedPointCount, 0);
    // The Moon and Venus are not in the selection file. They come in as members of the midpoints,
    // which cannot be computed without their positions.
    EXPECT_TRUE(DynamicSelections.Transit.Selected(ptMoon, 1));
    EXPECT_TRUE(DynamicSelections.Transit.Selected(ptVenus, 1));
    EXPECT_EQ(set.PositionCount(), 8);

    // Progressions after a fresh set: the ".epp" degrees come in too.
    s.RunUsesTransits = false;
    s.RunUsesDynamicCharts = true;
    DynamicPointSet progressed;
    DynamicRequestListEntry entry2;
    BuildEphemerisPointLists(charts, folder, progressed, entry2, s, calc, nullptr);
    EXPECT_EQ(entry2.TransitPointCount, 0);
    // Six selected points, two midpoints and the fixed degree, which the transit list above left
    // out.
    EXPECT_EQ(entry2.ProgressedPointCount, 6 + 2 + 1);
    EXPECT_EQ(progressed.DynP(9)->PType(), dpkFixedDegree);

    // A midpoint naming point 300 is a damaged file.
    WriteFileBytes(folder + "extra.epp", ExtraPointFileBytes({{1, 300}}, {}));
    DynamicPointSet damaged;
    // 300 fits the file's Int16, so the bytes are well formed and it is the point number itself
    // that has to be refused.
    EXPECT_THROW(BuildEphemerisPointLists(charts, folder, damaged, entry2, s, calc, nullptr),
                 std::runtime_error);
}

} // namespace
} // namespace zn::test

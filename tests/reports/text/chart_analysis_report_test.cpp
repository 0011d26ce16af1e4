// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/chart_analysis_report.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/chart_shapes.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/values/chart_points.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "support/temp_home.h"
#include "support/test_env.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Paris, 15 June 1990, 14:30 CEST (zone -2 hours: UT = clock - 2 h).
ChartRecord ParisRecord()
{
    ChartRecord r;
    r.Details.Name = "Fixture Natal";
    r.Details.Place = "Paris";
    r.Details.Country = "France";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 6;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    // The zone is subtracted in effect as 14:30 - 2 h = 12:30 UT, the 12.5 hours handed to
    // swe_julday further down.
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 48.8667F;
    // East is negative in the record, while the library counts east as positive, so the checks
    // below use +2.3333 for the same place.
    r.Details.Longitude = -2.3333F;
    r.HouseSystem = 5;
    return r;
}

// Place and house system stay those of Paris; only the name and the time change. With a zone of 0
// the hour given is already UT.
ChartRecord UtRecord(int year, int month, int day, int hour)
{
    ChartRecord r = ParisRecord();
    r.Details.Name = "UT chart";
    r.Details.DateTime.year = static_cast<std::int16_t>(year);
    r.Details.DateTime.month = static_cast<std::uint8_t>(month);
    r.Details.DateTime.day = static_cast<std::uint8_t>(day);
    r.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
    r.Details.DateTime.minute = 0;
    r.Details.Zone = MakeZoneRecord(0, "UT");
    return r;
}

// Charts are calculated into numbered slots by Calculate, and Run then builds the report from
// those slots, so each test must call Calculate for every slot it passes to Run.
class ChartAnalysisReportTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        home.emplace();
        // The installed user files tree holds a settings folder.
        std::filesystem::create_directories(FolderPaths[fpSettings]);
        // The tables the program fills at start-up.
        InitVocabulary();
        InitBuiltinTables();
        InitChartShapeNames();
        LoadRulershipTables();
        SetReportSwitches({false, true, true, false});
        // Calculate passes the calc part of this same object to CalcRadixChart, so chart and
        // report work from one group of settings.
        settings = ReportSettingsOf(ProgramSettings);
        // The glyph set's texts of the motion marks, as it installs them.
        settings.glyphs.glyphText = [](int code) {
            return code == 140 ? std::string("R") : code == 222 ? std::string("D") : "";
        };
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    // The chart into `slot`, the fixture's points selected in `column`.
    void Calculate(const ChartRecord& record, int slot, int column)
    {
        // Success is shown by getting back the slot asked for. ASSERT_EQ leaves only this helper,
        // so after a failure no points are selected but the calling test still runs on.
        ASSERT_EQ(CalcRadixChart(record, "", {}, "", 0, slot, settings.calc), slot);
        for (int p : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 22, 23})
            ReportPointSelection.Select(p, column, true);
    }
    std::vector<std::string> Run(int chartA, int chartB = 0)
    {
        // The report takes its charts from these program-wide slot numbers, so they must be set
        // before it is built. A second slot of 0 means a report on one chart.
        ReportChartSlot = static_cast<std::int16_t>(chartA);
        ReportSecondSlot = static_cast<std::int16_t>(chartB);
        BuildChartAnalysisReport(settings);
        return ReportPlainLines(TheReportBuffer());
    }

    // Held as an optional so that the home is made within SetUp, after the base fixture is ready,
    // and can be removed in TearDown before the state is reset.
    std::optional<test::TempHome> home;
    // As a member it holds from the fixture's construction to its destruction, so SetUp and
    // TearDown run under the same regional settings as the test.
    ScopedRegionalSettings regional{false, true};
    ReportSettings settings;
};

// Every line gets a newline, the last one too; tests can therefore search for a whole line as "\n
// CHART A\n".
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The pointer leads into the caller's vector, so that vector must outlive it; passing a temporary
// would leave it dangling. Only the first match is returned, and null if there is none.
const std::string* LineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0)
            return &line;
    return nullptr;
}

// "hh:mm:ss" at `at` as seconds.
double ClockSeconds(const std::string& text, std::size_t at)
{
    return std::stoi(text.substr(at, 2)) * 3600.0 + std::stoi(text.substr(at + 3, 2)) * 60.0 +
           std::stoi(text.substr(at + 6, 2));
}

// "123°45'" or "+12°30'" (the degree mark is two bytes) as degrees.
double AngleAt(const std::string& line, std::size_t column)
{
    // The sign is taken off before the digits are read, since "-0°30'" would otherwise lose it:
    // stoi gives 0 for "-0". The column must land on the sign itself, because a leading space
    // would hide it from this test.
    std::string text = line.substr(column);
    const double sign = text[0] == '-' ? -1 : 1;
    if (text[0] == '-' || text[0] == '+')
        text.erase(0, 1);
    // For "12°30'" the mark is at 2 and the minutes start at 4, giving 12 + 30/60 = 12.5.
    const std::size_t mark = text.find("\u00B0");
    return sign * (std::stoi(text.substr(0, mark)) + std::stoi(text.substr(mark + 2, 2)) / 60.0);
}

// The whole report of the fixture chart, checked by hand against the layout
// the report follows; the numbers in it are checked against the library
// below.
TEST_F(ChartAnalysisReportTest, NatalChartMatchesTheGolden)
{
    Calculate(ParisRecord(), 1, 1);
    const std::string text = Joined(Run(1));
    const std::string path = test::FixturePath("reports/chart_analysis_natal.txt");
    // With this variable set the expected file is rewritten from the text just produced, so the
    // comparison below can't reveal a change in that run.
    if (std::getenv("ZN_WRITE_GOLDENS"))
        test::WriteFileBytes(path, text);
    EXPECT_EQ(text, test::ReadFileBytes(path));
}

TEST_F(ChartAnalysisReportTest, TimesAndHorizonAgreeWithTheLibrary)
{
    Calculate(ParisRecord(), 1, 1);
    const std::vector<std::string> lines = Run(1);
    const CalcChartSlot& slot = ChartSlot(1);
    const double jdUT = swe_julday(1990, 6, 15, 12.5, SE_GREG_CAL);

    const std::string* delta = LineStarting(lines, "  DeltaT = ");
    ASSERT_NE(delta, nullptr);
    // swe_deltat returns days; 86400 turns them into seconds.
    const double deltaT = swe_deltat(jdUT) * 86400;
    EXPECT_EQ(delta->substr(11, delta->find('s') - 11),
              (deltaT >= 0 ? "+" : "-") + std::to_string(static_cast<int>(std::floor(deltaT))));

    // Greenwich mean sidereal time by the IAU 1982 expression.
    const std::string* st = LineStarting(lines, "  ST(0");
    ASSERT_NE(st, nullptr);
    // Julian days begin at noon, so midnights end in .5. This finds the midnight before the birth
    // time: 2448058.02 gives 2448057.5.
    const double jd0 = std::floor(jdUT - 0.5) + 0.5;
    const double tu = (jd0 - 2451545.0) / 36525;
    // The polynomial gives sidereal time at midnight; the last term adds the time since then,
    // 45000 s of UT here, at the slightly faster sidereal rate. ModReal brings the sum into one
    // day.
    const double gmst = ModReal(24110.54841 + 8640184.812866 * tu + 0.093104 * tu * tu -
                                    6.2e-6 * tu * tu * tu + 1.00273790935 * (jdUT - jd0) * 86400,
                                86400);
    const std::size_t stAt = st->find(" = ") + 3;
    // The report prints whole seconds, so half a second is added to compare from the middle of the
    // printed second.
    EXPECT_NEAR(ClockSeconds(*st, stAt) + 0.5, gmst, 1.0);
    // Fifteen degrees make an hour, so 2.3333 degrees east puts local time about 560 s ahead.
    const double lst = ModReal(gmst + 2.3333 / 15 * 3600, 86400);
    EXPECT_NEAR(ClockSeconds(*st, st->find("LST = ") + 6) + 0.5, lst, 1.0);

    // Equation of time: the library gives apparent less mean solar time.
    double e = 0;
    char serr[AS_MAXCH] = {0};
    ASSERT_EQ(swe_time_equ(jdUT, &e, serr), test::kSweOk);
    const std::size_t eqAt = st->find("Eq.Time = ");
    ASSERT_NE(eqAt, std::string::npos);
    const std::string eq = st->substr(eqAt + 10);
    // The sign is read from its own character, so a value such as "-0m20s" still counts as
    // negative.
    const double shown = (eq[0] == '-' ? -1 : 1) * (std::stoi(eq.substr(1, eq.find('m') - 1)) * 60 +
                                                    std::stoi(eq.substr(eq.find('m') + 1, 2)));
    EXPECT_NEAR(shown, e * 86400, 2.0);

    // Azimuth from the north and true altitude of every point listed.
    int checked = 0;
    for (int p : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}) {
        const std::string* line = LineStarting(lines, "  " + PointAbbreviations[p]);
        ASSERT_NE(line, nullptr) << p;
        // The latitude comes from the slot rather than the record, so the library is given the one
        // the calculation used.
        double geopos[3] = {2.3333, slot.LatitudeUsed, 0};
        double xin[3] = {slot.RightAscension[p], slot.Declination[p], 1};
        double xaz[3] = {0};
        swe_azalt(jdUT, SE_EQU2HOR, geopos, 0, 0, xin, xaz);
        // swe_azalt counts azimuth from the south, hence the 180. Norm180 keeps 359.99 and 0.01
        // close together, and 1.5 arc minutes allows for output in whole minutes.
        EXPECT_LT(std::fabs(Norm180(AngleAt(*line, 77) - (xaz[0] + 180))), 1.5 / 60) << *line;
        // xaz[1] is the true altitude; the apparent one, with refraction, would be in xaz[2].
        EXPECT_NEAR(AngleAt(*line, 88), xaz[1], 1.5 / 60) << *line;
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}

TEST(ChartAnalysisTexts, DeltaTInWholeSeconds)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Seconds are rounded down, not towards zero: -3.2 becomes -4 and 0.7 becomes 0. Zero carries
    // a plus sign.
    for (const Case& c : {Case{69.4, "+69"}, Case{-3.2, "-4"}, Case{0, "+0"}, Case{0.7, "+0"}})
        EXPECT_EQ(DeltaTSecondsText(c.seconds / 86400), c.text) << c.seconds;
}

TEST(ChartAnalysisTexts, EquationOfTimeUpToTwentyMinutes)
{
    struct Case {
        double minutes;
        const char* text;
    };
    // Twenty minutes either way is still printed, while 20.5 and a value that is not a number give
    // an empty text. Rounding must carry into the minutes: 0.999 min is 59.94 s and prints as
    // 1m00s, not 0m60s.
    for (const Case& c :
         {Case{20, "; Eq.Time = +20m00s"}, Case{-20, "; Eq.Time = -20m00s"}, Case{20.5, ""},
          Case{-3.25, "; Eq.Time = -3m15s"}, Case{0.999, "; Eq.Time = +1m00s"},
          Case{0, "; Eq.Time = +0m00s"}, Case{NotANumber, ""}})
        EXPECT_EQ(EquationOfTimeText(c.minutes), c.text) << c.minutes;
}

TEST(ChartAnalysisTexts, LunarPhaseOctantAndDay)
{
    test::ResetProgramState();
    InitVocabulary();
    // An eighth spans 45 degrees and a day 360/28, about 12.86. At 359.9 both counts are at their
    // last step; the text is cut at the bracket to leave out the phase name.
    EXPECT_EQ(LunarPhaseText(359.9).substr(LunarPhaseText(359.9).find('(')),
              "(8th of 8, and 28th of 28)");
    EXPECT_EQ(LunarPhaseText(0).substr(LunarPhaseText(0).find('(')), "(1st of 8, and 1st of 28)");
    // A boundary belongs to the step it opens: 45 degrees starts the 2nd eighth, and 45/12.86 =
    // 3.5 falls in the 4th day.
    EXPECT_EQ(LunarPhaseText(45).substr(LunarPhaseText(45).find('(')), "(2nd of 8, and 4th of 28)");
    // The phase names count from 1, so an angle of 0 takes entry 1.
    EXPECT_EQ(LunarPhaseText(0).rfind("Phase:  " + LunarPhaseNames[1], 0), 0u);
    test::ResetProgramState();
}

// Mercury turned retrograde on 2023 April 21 at about 08:35 UT.
TEST_F(ChartAnalysisReportTest, StationMarksFollowTheDirectionOfTheStation)
{
    // 04:00 is about 4 h 35 min before the station and 12:00 about 3 h 25 min after it, which
    // gives the "4h" and "3h" expected below.
    Calculate(UtRecord(2023, 4, 21, 4), 1, 1);
    Calculate(UtRecord(2023, 4, 21, 12), 2, 2);
    const std::vector<std::string> lines = Run(1, 2);
    std::vector<const std::string*> mercury;
    for (const std::string& line : lines)
        if (line.rfind("  " + PointAbbreviations[ptMercury] + " ", 0) == 0)
            mercury.push_back(&line);
    // The entries are indexed next, so the count must hold first. They come as chart A's table row
    // and station line, then the same two for chart B.
    ASSERT_EQ(mercury.size(), 4u) << "table and station line of each chart";
    // Before: direct, the station ahead; after: retrograde, the station behind.
    EXPECT_NE(mercury[0]->find("'' DS "), std::string::npos) << *mercury[0];
    EXPECT_NE(mercury[1]->find("Will turn retrograde in 4h"), std::string::npos) << *mercury[1];
    EXPECT_NE(mercury[1]->find(" at 15\u00B0Ta"), std::string::npos) << *mercury[1];
    EXPECT_NE(mercury[2]->find("'' SR "), std::string::npos) << *mercury[2];
    EXPECT_NE(mercury[3]->find("Turned retrograde 3h"), std::string::npos) << *mercury[3];
    EXPECT_NE(mercury[3]->find(" ago at 15\u00B0Ta"), std::string::npos) << *mercury[3];
    const std::string all = Joined(lines);
    EXPECT_NE(all.find("STATIONARY POINTS (+/- 1.0 days of station)"), std::string::npos);
    // Two charts: each headed, chart B's cusps are chart A's.
    EXPECT_NE(all.find("\n CHART A\n"), std::string::npos);
    EXPECT_NE(all.find("\n CHART B\n"), std::string::npos);
    EXPECT_NE(all.find("House positions are relative to Chart A"), std::string::npos);
}

TEST_F(ChartAnalysisReportTest, HeliocentricChartHasAHouseColumnAndNoLunarPhase)
{
    ChartRecord record = ParisRecord();
    // The coordinates must be set before Calculate, because the report works on the chart already
    // held in the slot.
    record.Coordinates = CoordinatesHeliocentric;
    Calculate(record, 1, 1);
    const std::vector<std::string> lines = Run(1);
    const std::string* header = LineStarting(lines, "  Point");
    ASSERT_NE(header, nullptr);
    // The whole heading is compared, so an extra column would fail here as well as in the search
    // for "Rt.Asc." below.
    EXPECT_EQ(*header, "  Point   Longitude          Travel      Latitude      House");
    const std::string all = Joined(lines);
    EXPECT_EQ(all.find("Rt.Asc."), std::string::npos);
    EXPECT_EQ(all.find("LUNAR PHASE"), std::string::npos);
    EXPECT_NE(all.find("CHART SHAPE"), std::string::npos);
}

// Only the Sun selected: every other group still has its name and zeros.
TEST_F(ChartAnalysisReportTest, EmptyGroupsKeepTheirNameAndZeroTotals)
{
    Calculate(ParisRecord(), 1, 1);
    // The selection is replaced after Calculate, which itself selects thirteen points and would
    // undo this if called later.
    ReportPointSelection = PointSelection{};
    ReportPointSelection.Select(ptSun, 1, true);
    const std::string all = Joined(Run(1));
    std::size_t zeros = 0;
    for (std::size_t at = all.find("Total Points: 0\tWeighted Score: 0"); at != std::string::npos;
         at = all.find("Total Points: 0\tWeighted Score: 0", at + 1))
        ++zeros;
    // 3 modalities + 4 elements + 3 house modalities, one group of each has the Sun.
    EXPECT_EQ(zeros, 2u + 3u + 2u);
    EXPECT_NE(all.find(ElementNames[4]), std::string::npos);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/dignities_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/chart/ephemeris_path.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/records/date_time_record.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/dignity_files.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "support/program_state.h"
#include "support/swiss_ephemeris.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

std::string Abbrev(int point)
{
    return PointAbbreviations[static_cast<std::size_t>(point)];
}

std::vector<std::string> Tokens(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;)
        tokens.push_back(t);
    return tokens;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// The first line whose first token is `first`.
std::vector<std::string> RowOf(const std::vector<std::string>& lines, const std::string& first)
{
    for (const std::string& line : lines) {
        const std::vector<std::string> tokens = Tokens(line);
        if (!tokens.empty() && tokens[0] == first)
            return tokens;
    }
    return {};
}

// A chart's moment and place as a user types them: local clock time, the
// zone east of Greenwich in hours, east longitude and north latitude.
struct Moment {
    int year, month, day, hour, minute;
    int zoneHoursEast;
    double eastLongitude, latitude;

    double UniversalJD() const
    {
        return swe_julday(year, month, day, hour + minute / 60.0 - zoneHoursEast, SE_GREG_CAL);
    }
};

// The planetary day and hour by the rule of the hours, from the Swiss
// Ephemeris's own sunrises and sunsets (disc centre on the horizon, no
// refraction): twelve equal hours from sunrise to sunset and twelve from
// sunset to the next sunrise; the day is ruled by its weekday's planet and
// the hours follow the Chaldean order from it. `margin` is how far the moment
// stands from the nearer end of its hour, as a share of the hour.
struct ExpectedHour {
    bool found = false;
    int dayRuler = 0, hourRuler = 0, hour = 0;
    double margin = 0;
};

ExpectedHour HourByTheEphemeris(const Moment& m)
{
    const double t = m.UniversalJD();
    double geopos[3] = {m.eastLongitude, m.latitude, 0};
    const auto next = [&geopos](double from, int event) {
        double when = 0;
        char error[256] = {};
        const int flags = event | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION;
        const int rc =
            swe_rise_trans(from, SE_SUN, nullptr, SEFLG_SWIEPH, flags, geopos, 0, 0, &when, error);
        return rc == test::kSweOk ? when : -1.0;
    };
    ExpectedHour e;
    double rise = next(t - 1, SE_CALC_RISE);
    if (rise > t)
        rise = next(t - 2, SE_CALC_RISE);
    if (rise < 0 || rise > t || t - rise > 1.5)
        return e;
    const double set = next(rise, SE_CALC_SET);
    const double nextRise = next(set, SE_CALC_RISE);
    const bool day = t < set;
    const double start = day ? rise : set;
    const double length = ((day ? set : nextRise) - start) / 12;
    const double hours = (t - start) / length;
    e.found = true;
    e.hour = static_cast<int>(std::floor(hours)) + (day ? 0 : 12);
    e.margin = std::min(hours - std::floor(hours), std::ceil(hours) - hours);
    // swe_day_of_week: 0 Monday .. 6 Sunday, of the local date of the sunrise.
    const std::array<int, 7> weekdayRulers{ptMoon,  ptMars,   ptMercury, ptJupiter,
                                           ptVenus, ptSaturn, ptSun};
    e.dayRuler =
        weekdayRulers[static_cast<std::size_t>(swe_day_of_week(rise + m.eastLongitude / 360))];
    const std::array<int, 7> chaldean{ptSaturn, ptJupiter, ptMars, ptSun,
                                      ptVenus,  ptMercury, ptMoon};
    const auto at = std::find(chaldean.begin(), chaldean.end(), e.dayRuler) - chaldean.begin();
    e.hourRuler = chaldean[static_cast<std::size_t>((at + e.hour) % 7)];
    return e;
}

std::string Ordinal(int n)
{
    const char* suffix = (n % 100 >= 11 && n % 100 <= 13) ? "th"
                         : n % 10 == 1                    ? "st"
                         : n % 10 == 2                    ? "nd"
                         : n % 10 == 3                    ? "rd"
                                                          : "th";
    return std::to_string(n) + suffix;
}

// The classical dignities of the seven planets by sign (1 Aries .. 12
// Pisces), as every traditional text gives them; 0 where the sign has none.
constexpr std::array<int, 13> kDomicile{0,        ptMars,    ptVenus,  ptMercury, ptMoon,
                                        ptSun,    ptMercury, ptVenus,  ptMars,    ptJupiter,
                                        ptSaturn, ptSaturn,  ptJupiter};
constexpr std::array<int, 13> kExaltation{0, ptSun, ptMoon, 0, ptJupiter, 0, ptMercury, ptSaturn,
                                          0, 0,     ptMars, 0, ptVenus};
constexpr std::array<int, 13> kDetriment{0,        ptVenus,   ptMars,   ptJupiter, ptSaturn,
                                         ptSaturn, ptJupiter, ptMars,   ptVenus,   ptMercury,
                                         ptMoon,   ptSun,     ptMercury};
constexpr std::array<int, 13> kFall{0,     ptSaturn, 0, 0,         ptMars, 0,        ptVenus,
                                    ptSun, ptMoon,   0, ptJupiter, 0,      ptMercury};
// The faces: the Chaldean order from Mars at 0 Aries, ten degrees each.
int FaceRuler(double longitude)
{
    const std::array<int, 7> chaldean{ptSaturn, ptJupiter, ptMars, ptSun,
                                      ptVenus,  ptMercury, ptMoon};
    const int decan = static_cast<int>(longitude / 10);
    return chaldean[static_cast<std::size_t>((2 + decan) % 7)];
}

class DignitiesReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpSettings]);
        // What the program fills at start-up: the rulership file comes into
        // the user's Settings folder from the template.
        test::WriteFileBytes(
            FolderPaths[fpSettings] + "rulers2.fil",
            test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "User Files/Settings/rulers2.fil"));
        InitVocabulary();
        InitBuiltinTables();
        LoadRulershipTables();
        SetSwissEphPath(FolderPaths[fpSwissEph], CalcOptions());
        // Abbreviations, so that the plain lines show the points.
        SetReportSwitches({false, true, true, false});
        settings = ReportSettingsOf(ProgramSettings);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    int Chart(const std::string& name, const Moment& m, int slot)
    {
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = name;
        r.Details.DateTime.year = static_cast<std::int16_t>(m.year);
        r.Details.DateTime.month = static_cast<std::uint8_t>(m.month);
        r.Details.DateTime.day = static_cast<std::uint8_t>(m.day);
        r.Details.DateTime.hour = static_cast<std::uint8_t>(m.hour);
        r.Details.DateTime.minute = static_cast<std::uint8_t>(m.minute);
        r.Details.Zone = MakeZoneRecord(static_cast<float>(-m.zoneHoursEast), "");
        r.Details.Latitude = static_cast<float>(m.latitude);
        r.Details.Longitude = static_cast<float>(-m.eastLongitude);
        const int made = CalcRadixChart(r, "", EventList{}, "", 0, slot, CalcOptions());
        EXPECT_EQ(made, slot);
        // The library's notice of the asteroid files the test data lacks.
        messages->Clear();
        return made;
    }
    std::vector<std::string> Run(int chartA, int chartB = 0)
    {
        ReportChartSlot = static_cast<std::int16_t>(chartA);
        ReportSecondSlot = static_cast<std::int16_t>(chartB);
        BuildEssentialDignitiesReport(settings);
        EXPECT_TRUE(TheReportBuffer().Closed);
        return ReportPlainLines(TheReportBuffer());
    }
    void SelectClassicalPlanets(int column)
    {
        for (int p : {ptSun, ptMoon, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn})
            ReportPointSelection.Select(p, column, true);
    }

    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
    ReportSettings settings;
};

// Zurich, a Sunday afternoon in July.
constexpr Moment kZurichAfternoon{1990, 7, 15, 14, 30, 2, 8.5417, 47.3769};

TEST_F(DignitiesReportTest, PlanetaryDayAndHourByTheSunsRisingAndSetting)
{
    struct Case {
        const char* name;
        Moment moment;
    };
    const std::vector<Case> cases{
        {"a summer afternoon", kZurichAfternoon},
        {"a summer night, before midnight", {1990, 7, 15, 23, 35, 2, 8.5417, 47.3769}},
        // Before sunrise the night still belongs to the day before.
        {"before sunrise", {1990, 7, 16, 3, 15, 2, 8.5417, 47.3769}},
        {"a summer morning far south", {2003, 12, 4, 9, 45, 11, 151.2093, -33.8688}},
        {"a winter evening", {2011, 1, 20, 18, 0, 1, 13.405, 52.52}},
        // In the polar night the Sun's centre stays below the horizon.
        {"polar night", {2000, 12, 21, 12, 0, 1, 18.9553, 69.6496}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart("Hours", c.moment, 1);
        const ExpectedHour e = HourByTheEphemeris(c.moment);
        const std::vector<std::string> lines = Run(1);
        if (!e.found) {
            EXPECT_TRUE(HasLine(lines, "No Planetary Day or Hour (Sun does not cross horizon)"));
            EXPECT_FALSE(HasLine(lines, "Hour of"));
            continue;
        }
        // The cases stand well inside their hours, clear of how the Sun's
        // rising is reckoned.
        ASSERT_GT(e.margin, 0.1);
        const std::vector<std::string> row = RowOf(lines, "Day");
        ASSERT_GE(row.size(), 6u);
        EXPECT_EQ(row[2], Abbrev(e.dayRuler));
        EXPECT_EQ(row[5], Abbrev(e.hourRuler));
        const bool night = e.hour >= 12;
        EXPECT_TRUE(
            HasLine(lines, Ordinal(e.hour % 12 + 1) + " Hour of " + (night ? "Night" : "Day")));
    }
}

TEST_F(DignitiesReportTest, ChartsWithoutARealSkyHaveNoDayOrHour)
{
    for (int chartClass : {ChartClassDirected, ChartClassHarmonic}) {
        SCOPED_TRACE(chartClass);
        Chart("Anna", kZurichAfternoon, 1);
        ChartSlot(1).Chart.ChartClass = static_cast<std::uint8_t>(chartClass);
        const std::vector<std::string> lines = Run(1);
        EXPECT_FALSE(HasLine(lines, "Hour of"));
        EXPECT_FALSE(HasLine(lines, "No Planetary Day"));
        EXPECT_TRUE(HasLine(lines, "Almutens of Houses"));
    }
}

// Each planet's row names the holders of its own sign's rulership,
// exaltation, face, detriment and fall, checked against the traditional
// tables at the Swiss Ephemeris's positions.
TEST_F(DignitiesReportTest, DignityTableRowsHoldTheTraditionalRulersOfEachPlanetsSign)
{
    const int slot = Chart("Anna", kZurichAfternoon, 1);
    SelectClassicalPlanets(1);
    ReportPointSelection.Select(ptMars, 1, false);
    const std::vector<std::string> lines = Run(slot);
    EXPECT_EQ(RowOf(lines, "Pnt"),
              (std::vector<std::string>{"Pnt", "Ruler", "Exalt", "Trip", "Term", "Face", "Detri",
                                        "Fall", "Score"}));
    const double ut = kZurichAfternoon.UniversalJD();
    const std::array<std::pair<int, int>, 6> planets{{{ptSun, SE_SUN},
                                                      {ptMoon, SE_MOON},
                                                      {ptMercury, SE_MERCURY},
                                                      {ptVenus, SE_VENUS},
                                                      {ptJupiter, SE_JUPITER},
                                                      {ptSaturn, SE_SATURN}}};
    // A holder's cell may carry a mark after its name; an empty place
    // shows "--".
    const auto cell = [](int holder) { return holder == 0 ? std::string("--") : Abbrev(holder); };
    for (const auto& [point, body] : planets) {
        SCOPED_TRACE(Abbrev(point));
        double xx[6] = {};
        char error[256] = {};
        ASSERT_GE(swe_calc_ut(ut, body, SEFLG_SWIEPH, xx, error), 0) << error;
        const int sign = static_cast<int>(xx[0] / 30) + 1;
        const std::vector<std::string> row = RowOf(lines, Abbrev(point));
        ASSERT_EQ(row.size(), 9u);
        const auto startsWith = [](const std::string& text, const std::string& start) {
            return text.compare(0, start.size(), start) == 0;
        };
        EXPECT_TRUE(startsWith(row[1], cell(kDomicile[sign]))) << row[1];
        EXPECT_TRUE(startsWith(row[2], cell(kExaltation[sign]))) << row[2];
        EXPECT_TRUE(startsWith(row[5], cell(FaceRuler(xx[0])))) << row[5];
        EXPECT_TRUE(startsWith(row[6], cell(kDetriment[sign]))) << row[6];
        EXPECT_TRUE(startsWith(row[7], cell(kFall[sign]))) << row[7];
        // A planet in its own sign is marked so; one in its detriment too.
        if (kDomicile[sign] == point) {
            EXPECT_EQ(row[1], Abbrev(point) + "+");
        }
        if (kDetriment[sign] == point) {
            EXPECT_EQ(row[6], Abbrev(point) + "-");
        }
    }
    // Mars is not selected, so it has no row of its own.
    EXPECT_TRUE(RowOf(lines, Abbrev(ptMars)).empty());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(DignitiesReportTest, HouseAlmutensAndHylegsFromTheShippedFiles)
{
    const int slot = Chart("Anna", kZurichAfternoon, 1);
    SelectClassicalPlanets(1);
    const std::vector<std::string> lines = Run(slot);
    EXPECT_TRUE(HasLine(lines, "Almutens of Houses"));
    // Four houses to a line, each with one or two almutens, which without
    // glyphs stand as words of their own.
    std::vector<std::string> known;
    for (int p = 1; p <= kMaxPoints; ++p)
        known.push_back(Abbrev(p));
    int house = 0;
    for (const char* first : {"1.", "5.", "9."}) {
        const std::vector<std::string> row = RowOf(lines, first);
        ASSERT_FALSE(row.empty()) << first;
        std::size_t i = 0;
        for (int c = 0; c < 4; ++c) {
            ++house;
            ASSERT_LT(i, row.size());
            EXPECT_EQ(row[i++], std::to_string(house) + ".");
            int almutens = 0;
            while (i < row.size() && std::find(known.begin(), known.end(), row[i]) != known.end()) {
                ++almutens;
                ++i;
            }
            EXPECT_GE(almutens, 1) << "house " << house;
            EXPECT_LE(almutens, 2) << "house " << house;
        }
        EXPECT_EQ(i, row.size());
    }
    EXPECT_EQ(house, 12);
    // The three methods of hyleg.alm, each with its label and a result.
    for (const char* label :
         {"Hyleg (Places of life):", "Hyleg (Aspected lights):", "Hyleg (Sect and almuten):"}) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(HasLine(lines, label));
    }
    // By day the Sun in the ninth house is the light of the sect in one of
    // the places of life (22 Cancer, above the western horizon at 14:30).
    EXPECT_TRUE(HasLine(lines, "Hyleg (Sect and almuten):          The Sun"));
    EXPECT_EQ(lines.back(), " *** END REPORT ***");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(DignitiesReportTest, TwoChartsEachWithItsOwnSelection)
{
    const int a = Chart("Anna", kZurichAfternoon, 1);
    const int b = Chart("Ben", {2011, 1, 20, 18, 0, 1, 13.405, 52.52}, 2);
    ReportPointSelection = PointSelection{};
    ReportPointSelection.Select(ptSun, 1, true);
    ReportPointSelection.Select(ptMoon, 2, true);
    const std::vector<std::string> lines = Run(a, b);
    const auto at = [&](const std::string& text) {
        return std::find_if(
                   lines.begin(), lines.end(),
                   [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
               lines.begin();
    };
    const auto rowAt = [&](int point) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& l) {
                                const std::vector<std::string> t = Tokens(l);
                                return t.size() == 9 && t[0] == Abbrev(point);
                            }) -
               lines.begin();
    };
    ASSERT_LT(at("CHART A"), at("CHART B"));
    EXPECT_LT(at("Anna"), at("CHART B"));
    EXPECT_GT(at("Ben"), at("CHART B"));
    EXPECT_LT(at("CHART A"), rowAt(ptSun));
    EXPECT_LT(rowAt(ptSun), at("CHART B"));
    EXPECT_GT(rowAt(ptMoon), at("CHART B"));
    EXPECT_LT(rowAt(ptMoon), static_cast<long>(lines.size()));
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("Hyleg (") != std::string::npos; }),
        6);
}

TEST_F(DignitiesReportTest, AMissingOrBadDefinitionFileEndsTheReportWithALine)
{
    const int slot = Chart("Anna", kZurichAfternoon, 1);
    SelectClassicalPlanets(1);
    const std::string program = home.value() / "program/";
    std::filesystem::create_directories(program);
    const std::string shipped = ZN_RESOURCES_DIR;
    AlmutenType bad;
    bad.TriplicityScheme = 5;
    struct Case {
        const char* name;
        std::vector<std::string> present; // copied from the shipped files
        std::string badHyleg;             // written as hyleg.alm when not empty
        std::string named;
        std::string lastLineBefore;
    };
    const std::vector<Case> cases{
        {"no house.alm", {"essdig.alm", "hyleg.alm"}, "", "house.alm", ""},
        {"no essdig.alm", {"house.alm", "hyleg.alm"}, "", "essdig.alm", "Almutens of Houses"},
        {"hyleg.alm out of range",
         {"house.alm", "essdig.alm"},
         AlmutenTypeBytes(bad) + AlmutenTypeBytes(bad) + AlmutenTypeBytes(bad) +
             AlmutenTypeBytes(bad),
         "hyleg.alm",
         "Pnt"},
        {"hyleg.alm with one record",
         {"house.alm", "essdig.alm"},
         AlmutenTypeBytes({}),
         "hyleg.alm",
         "Pnt"},
    };
    FolderPaths[fpProgram] = program;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"house.alm", "essdig.alm", "hyleg.alm"})
            std::filesystem::remove(program + name);
        for (const std::string& name : c.present)
            test::WriteFileBytes(program + name, test::ReadFileBytes(shipped + name));
        if (!c.badHyleg.empty())
            test::WriteFileBytes(program + "hyleg.alm", c.badHyleg);
        const std::vector<std::string> lines = Run(slot);
        EXPECT_TRUE(HasLine(lines, "The almuten definition file " + program + c.named +
                                       " is missing or cannot be read."));
        if (!c.lastLineBefore.empty()) {
            EXPECT_TRUE(HasLine(lines, c.lastLineBefore));
        }
        EXPECT_FALSE(HasLine(lines, "Hyleg ("));
        EXPECT_EQ(lines.back(), " *** END REPORT ***");
    }
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/extra_point_reports.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_manager.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/extra_points.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/extra_point_files.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "support/temp_home.h"
#include "support/test_env.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

constexpr int kSlotA = 1;
constexpr int kSlotB = 2;

// Paris, 15 June 1990, 14:30 CEST (zone -2 hours).
ChartRecord ParisExtraRecord()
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
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 48.8667F;
    r.Details.Longitude = -2.3333F;
    r.HouseSystem = 5;
    return r;
}

ExtraPointRecord RingPoint(int kind, int first, const std::string& name, const std::string& code,
                           double longitude = 0)
{
    ExtraPointRecord r;
    r.kind = static_cast<std::int16_t>(kind);
    r.firstNumber = static_cast<std::int16_t>(first);
    r.longitude = longitude;
    r.name = name;
    r.shortName = code;
    return r;
}

// "123°45'" or "+12°30'" at `column` (the degree mark is two bytes) as degrees.
double ExtraAngleAt(const std::string& line, std::size_t column)
{
    std::string text = line.substr(column);
    const double sign = text[0] == '-' ? -1 : 1;
    if (text[0] == '-' || text[0] == '+')
        text.erase(0, 1);
    const std::size_t mark = text.find("\u00B0");
    return sign * (std::stoi(text.substr(0, mark)) + std::stoi(text.substr(mark + 2, 2)) / 60.0);
}

class ExtraPointReportsTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpPointsColors]);
        InitVocabulary();
        InitBuiltinTables();
        SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = false});
        settings = ReportSettingsOf(ProgramSettings);
        ReportChartSlot = kSlotA;
        ReportSecondSlot = 0;
        SuperimposedSlot = 0;
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    void Calculate(int slot, std::initializer_list<int> points, int column = 1)
    {
        ASSERT_EQ(CalcRadixChart(ParisExtraRecord(), "", {}, "", 0, slot, settings.calc), slot);
        for (int p : points)
            ReportPointSelection.Select(p, column, true);
    }
    void WriteRing(const std::vector<ExtraPointRecord>& records)
    {
        std::string bytes;
        for (const ExtraPointRecord& r : records)
            bytes += EncodeExtraPointRecord(r);
        test::WriteFileBytes(FolderPaths[fpPointsColors] + "ring.pte", bytes);
        settings.ExtraFileName = "ring";
    }
    static std::vector<std::string> Lines() { return ReportPlainLines(TheReportBuffer()); }
    static std::vector<std::string> LinesStarting(const std::string& start)
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines())
            if (line.rfind(start, 0) == 0)
                found.push_back(line);
        return found;
    }
    static bool NoTempSlotHeld()
    {
        for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
            if (IsTempChartSlotHeld(s))
                return false;
        return true;
    }

    std::optional<test::TempHome> home;
    ScopedRegionalSettings regional{false, true};
    ReportSettings settings;
};

// Each node of Mercury to Saturn against the library's mean nodes at the
// chart's moment (to the minute as shown, " R" exactly when its daily
// travel is negative); the Sun and Moon have no orbital nodes and are left
// out. The slots the report took are given back.
TEST_F(ExtraPointReportsTest, NodesAgainstTheLibrary)
{
    Calculate(kSlotA, {ptSun, ptMoon, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn});
    BuildPlanetaryNodesReport(settings);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[0], " *** PLANETARY NODES ***");
    EXPECT_TRUE(LinesStarting("Sun ").empty());
    EXPECT_TRUE(LinesStarting("Mon ").empty());
    struct Case {
        int point;
        int body;
        const char* abbreviation;
    };
    for (const Case& c : {Case{ptMercury, SE_MERCURY, "Mer "}, Case{ptVenus, SE_VENUS, "Ven "},
                          Case{ptMars, SE_MARS, "Mar "}, Case{ptJupiter, SE_JUPITER, "Jup "},
                          Case{ptSaturn, SE_SATURN, "Sat "}}) {
        double asc[6], dsc[6], peri[6], aphe[6];
        char serr[AS_MAXCH] = {0};
        ASSERT_GE(swe_nod_aps(ChartSlot(kSlotA).EphemerisJulianDay, c.body,
                              SEFLG_SWIEPH | SEFLG_SPEED, SE_NODBIT_MEAN | SE_NODBIT_OSCU_BAR, asc,
                              dsc, peri, aphe, serr),
                  0)
            << serr;
        const std::vector<std::string> nodeLines = LinesStarting(c.abbreviation);
        ASSERT_EQ(nodeLines.size(), 2U) << c.abbreviation;
        for (int n = 0; n < 2; ++n) {
            const double* x = n == 0 ? asc : dsc;
            const ZodiacParts parts = ZodiacPositionParts(x[0], true, x[3] < 0 ? " R" : "");
            const std::string& line = nodeLines[static_cast<std::size_t>(n)];
            EXPECT_NE(line.find(n == 0 ? "Ascending Node" : "Descending Node"), std::string::npos);
            EXPECT_NE(line.find(parts.degrees + parts.signText + parts.minutes + "  Daily Travel " +
                                SignedAngleText(x[3], false)),
                      std::string::npos)
                << line;
        }
    }
    EXPECT_TRUE(NoTempSlotHeld());
}

// Four points conjunct Mars's ascending node and Mars square it: three
// aspects fill the first line's columns, the fourth starts the next line.
TEST_F(ExtraPointReportsTest, NodeAspectsThreeToALine)
{
    Calculate(kSlotA, {ptSun, ptMoon, ptMars, ptAscendant, ptMC});
    ExtraPointEntry entry;
    entry.kind = epPlanetNode;
    entry.number = ptMars;
    PointRecord node;
    CalcExtraPoints(kSlotA, entry, node, settings.calc, nullptr);
    ASSERT_GE(node.longitude, 0);
    CalcChartSlot& s = ChartSlot(kSlotA);
    int k = 0;
    for (int p : {ptSun, ptMoon, ptAscendant, ptMC})
        s.Longitude[p] = std::fmod(node.longitude + 0.5 * ++k, 360.0);
    s.Longitude[ptMars] = std::fmod(node.longitude + 90.5, 360.0);
    BuildPlanetaryNodesReport(settings);
    const std::vector<std::string> lines = Lines();
    const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Mar Ascending Node", 0) == 0;
    });
    ASSERT_NE(at, lines.end());
    // Three aspects a line, the first of a line at 0.05.
    const auto count = [](const std::string& line) {
        return std::count(line.begin(), line.end(), '(');
    };
    EXPECT_EQ(count(at[1]), 3) << at[1];
    EXPECT_EQ(count(at[2]), 2) << at[2];
    EXPECT_EQ(at[1].substr(0, 8), "     Cnj");
    EXPECT_EQ(at[2].find_first_not_of(' '), 5U);
    const std::string both = at[1] + at[2];
    EXPECT_EQ(both.find("Sqr"), both.rfind("Sqr")); // Mars once
    EXPECT_EQ(at[3].rfind("Mar Descending Node", 0), 0U) << at[3];
}

// A group composite chart A: the title, its heading and the refusal only.
TEST_F(ExtraPointReportsTest, GroupCompositeIsRefused)
{
    CalcChartSlot& s = ChartSlot(kSlotA);
    s.Chart.Details.Name = "Group";
    s.Chart.ChartClass = ChartClassCombined;
    s.Chart.ChartType = ChartTypeGroupDerivedAsc;
    s.Chart.Coordinates = 1;
    s.Chart.Zodiac = 1;
    ReportPointSelection.Select(ptMars, 1, true);
    for (int kind : {int{trkPlanetaryNodes}, int{trkExtraRingPoints}}) {
        WriteRing({RingPoint(epFixedDegree, 0, "Point", "", 10)});
        ASSERT_TRUE(RunTextReportKind(kind, settings));
        const std::vector<std::string> lines = Lines();
        ASSERT_GE(lines.size(), 5U);
        EXPECT_EQ(lines[lines.size() - 3], " Report cannot be calculated for charts of this type.")
            << kind;
        EXPECT_EQ(lines.back(), " *** END REPORT ***");
        EXPECT_TRUE(LinesStarting(" Aspect Set").empty());
    }
}

// Without a free temporary slot no node gets its aspects, yet every point
// is still listed.
TEST_F(ExtraPointReportsTest, NodesListedWhenTheAspectTestsFail)
{
    Calculate(kSlotA, {ptSun, ptMercury, ptVenus, ptMars});
    std::vector<int> held;
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        held.push_back(TakeTempChartSlot("test"));
    BuildPlanetaryNodesReport(settings);
    for (int& s : held)
        ReleaseTempChartSlot(s);
    EXPECT_EQ(LinesStarting("Mer ").size(), 2U);
    EXPECT_EQ(LinesStarting("Ven ").size(), 2U);
    EXPECT_EQ(LinesStarting("Mar ").size(), 2U);
    for (const std::string& line : Lines())
        EXPECT_EQ(line.find("(A)") + line.find("(S)"), 2 * std::string::npos) << line;
    EXPECT_EQ(Lines().back(), " *** END REPORT ***");
}

// Name and code rules, the case-insensitive order that keeps equal labels
// as they stand, " R" for a point moving backwards, and no aspect from a
// chart point to itself.
TEST_F(ExtraPointReportsTest, RingPointNamesOrderAndSelfPoint)
{
    Calculate(kSlotA, {ptSun, ptMars, ptPluto});
    CalcChartSlot& s = ChartSlot(kSlotA);
    s.LongitudeSpeed[ptPluto] = -0.02;
    const double sun = s.Longitude[ptSun];
    WriteRing({
        RingPoint(epChartPoint, ptMars, "mars point", "MaP"),
        RingPoint(epFixedDegree, 0, "Abcdefghijklmnopqrst", "Ab", std::fmod(sun + 200, 360.0)),
        RingPoint(epFixedDegree, 0, "zeta X1", "X1", std::fmod(sun + 210, 360.0)),
        RingPoint(epFixedDegree, 0, "beta", "", std::fmod(sun + 220, 360.0)),
        RingPoint(epFixedDegree, 0, "Beta", "BB", std::fmod(sun + 230, 360.0)),
        RingPoint(epChartPoint, ptPluto, "Pluto", "Pt"),
    });
    settings.ReportZodiacSort = false;
    BuildExtraPointsReport(epsExtraRing, settings);
    const std::vector<std::string> names = LinesStarting("  * ");
    ASSERT_EQ(names.size(), 6U);
    const auto name = [&names](std::size_t i) { return names[i].substr(0, 31); };
    EXPECT_EQ(name(0), "  * Abcdefghijklmno...         ");
    EXPECT_EQ(name(1), "  * beta                       ");
    EXPECT_EQ(name(2), "  * Beta  BB                   ");
    EXPECT_EQ(name(3), "  * mars point  MaP            ");
    EXPECT_EQ(name(4), "  * Pluto  Pt                  ");
    EXPECT_EQ(name(5), "  * zeta X1                    ");
    EXPECT_NE(names[4].substr(32, 12).find(" R"), std::string::npos) << names[4];
    EXPECT_EQ(names[3].substr(32, 12).find(" R"), std::string::npos) << names[3];
    // Mars's own point finds no conjunction with Mars.
    const std::vector<std::string> lines = Lines();
    const auto it = std::find(lines.begin(), lines.end(), names[3]);
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(it[1].find("Mar    0°00'"), std::string::npos) << it[1];
    EXPECT_TRUE(NoTempSlotHeld());
    EXPECT_EQ(TheAspectManager.CurrentType(), aftBase);
}

// Right ascension and declination of a point with latitude (the chart's
// Moon as a ring point) against the library's ecliptic-to-equator turn.
TEST_F(ExtraPointReportsTest, RightAscensionAndDeclinationAgainstTheLibrary)
{
    Calculate(kSlotA, {ptSun});
    WriteRing({RingPoint(epChartPoint, ptMoon, "Moon", "")});
    BuildExtraPointsReport(epsExtraRing, settings);
    const std::vector<std::string> lines = LinesStarting("  * Moon");
    ASSERT_EQ(lines.size(), 1U);
    const CalcChartSlot& s = ChartSlot(kSlotA);
    double nutation[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc(s.EphemerisJulianDay, SE_ECL_NUT, 0, nutation, serr);
    const double eps = settings.calc.useTrueObliquity ? nutation[0] : nutation[1];
    double ecliptic[3] = {s.Longitude[ptMoon], s.Latitude[ptMoon], 1};
    double equator[3] = {0};
    swe_cotrans(ecliptic, equator, -eps);
    // Both shown to the minute: within one minute and a little.
    EXPECT_NEAR(ExtraAngleAt(lines[0], 70), equator[0], 1.1 / 60) << lines[0];
    EXPECT_NEAR(ExtraAngleAt(lines[0], 82), equator[1], 1.1 / 60) << lines[0];
    const std::vector<std::string> heading = LinesStarting("   Name");
    ASSERT_EQ(heading.size(), 1U);
    EXPECT_EQ(heading[0].substr(70), " R.A.        Decl.");
}

// A set that cannot be loaded leaves the title and the end; the aspect file
// is the base file again and no slot is held.
TEST_F(ExtraPointReportsTest, FailedLoadLeavesTheTitle)
{
    Calculate(kSlotA, {ptSun});
    settings.ExtraFileName = "missing";
    settings.ElemFileName = "missing";
    const std::vector<std::pair<int, std::string>> cases = {
        {epsExtraRing, " *** EXTRA RING POINTS ***"}, {epsExtraBodies, " *** EXTRA BODIES ***"}};
    for (const auto& [type, title] : cases) {
        BuildExtraPointsReport(type, settings);
        EXPECT_EQ(Lines(), (std::vector<std::string>{title, "", " *** END REPORT ***"}));
        EXPECT_EQ(TheAspectManager.CurrentType(), aftBase);
        EXPECT_TRUE(NoTempSlotHeld());
    }
}

// The shipped asteroid selection in both charts: the set's lines, the
// asteroid code dropped from a label that holds it, and no asteroid aspects
// the chart point it is.
TEST_F(ExtraPointReportsTest, AsteroidsOfTheShippedSelection)
{
    std::filesystem::copy_file(std::string(ZN_RESOURCES_DIR) +
                                   "User Files/Points & Colors/standard.ast",
                               FolderPaths[fpPointsColors] + "standard.ast");
    Calculate(kSlotA, {ptSun, ptCeres, ptVesta});
    Calculate(kSlotB, {});
    ReportSecondSlot = kSlotB;
    ASSERT_EQ(settings.AstFileName, "standard");
    BuildExtraPointsReport(epsAsteroids, settings);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(LinesStarting(" Asteroid Set: Standard Asteroids").size(), 1U);
    EXPECT_EQ(LinesStarting(" CHART A").size(), 1U);
    EXPECT_EQ(LinesStarting(" CHART B").size(), 1U);
    const std::vector<std::string> ceres = LinesStarting("  * Ceres 1 ");
    ASSERT_EQ(ceres.size(), 2U); // once in each chart
    const auto it = std::find(lines.begin(), lines.end(), ceres[0]);
    ASSERT_NE(it, lines.end());
    // Ceres conjunct its own chart point would show an orb of 0.
    EXPECT_EQ(it[1].find("Cer"), std::string::npos) << it[1];
    EXPECT_EQ(TheAspectManager.CurrentType(), aftBase);
}

// The file the settings name by default ships and opens.
TEST_F(ExtraPointReportsTest, DefaultExtraRingFileOpens)
{
    ASSERT_EQ(settings.ExtraFileName, "standard");
    std::vector<ExtraPointRecord> records;
    std::int32_t count = 0;
    ReadExtraPointsFile(std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/standard.pte",
                        records, count, {});
    ASSERT_EQ(count, 6);
    EXPECT_EQ(records[1].kind, epLunation);
    EXPECT_EQ(records[1].firstNumber, 4);
    EXPECT_EQ(records[1].name.substr(0, 9), "New Moon ");
    EXPECT_EQ(records[6].kind, epMidpoint);
    EXPECT_EQ(records[6].firstNumber, ptSun);
    EXPECT_EQ(records[6].secondNumber, ptMoon);
    EXPECT_EQ(records[6].shortName, "Sun/Mon");
}

} // namespace
} // namespace zn

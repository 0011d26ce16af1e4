// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/dignities_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/dignity_files.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/dignity_calculator.h"
#include "reports/text/report_points.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

class ScriptedDignities : public DignityCalculator {
  public:
    AlmutenResult CalcAlmutens(int /*slot*/, const AlmutenType& /*type*/) override
    {
        return almutens;
    }
    DignityRanking LoadDignityTables(int /*slot*/, float /*longitude*/,
                                     const AlmutenType& /*type*/) override
    {
        return ranking;
    }
    PlanetaryHour PlanetaryHourRuler(int /*slot*/) override { return hour; }

    AlmutenResult almutens;
    DignityRanking ranking;
    PlanetaryHour hour{ptSun, ptVenus, 1};
};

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
std::vector<std::string> RowOf(const std::vector<std::string>& lines, const std::string& first,
                               int n = 1)
{
    for (const std::string& line : lines) {
        const std::vector<std::string> tokens = Tokens(line);
        if (!tokens.empty() && tokens[0] == first && --n == 0)
            return tokens;
    }
    return {};
}

class DignitiesReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpSettings]);
        // What the program fills at start-up (the rulership file comes into
        // the user's Settings folder from the template).
        InitVocabulary();
        InitBuiltinTables();
        LoadRulershipTables();
        SetReportSwitches({false, true, true, false});
        settings = ReportSettingsOf(ProgramSettings);
        calculator = std::make_shared<ScriptedDignities>();
        InstallDignityCalculator(calculator);
        Chart(1, 1);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    void Chart(int slot, int column)
    {
        CalcChartSlot& chart = ChartSlot(slot);
        chart.Chart.Details.Name = "Chart " + std::to_string(slot);
        chart.Chart.ChartClass = ChartClassNatal;
        chart.EphemerisJulianDay = 2451545.0;
        for (int p = 1; p <= kMaxPoints; ++p)
            chart.Longitude[static_cast<std::size_t>(p)] = 10.0 * p;
        for (int h = 1; h <= 12; ++h)
            chart.Cusps[static_cast<std::size_t>(h)] = 30.0 * (h - 1);
        for (int p : {ptMoon, ptSun, ptMercury, ptVenus})
            ReportPointSelection.Select(p, column, true);
    }
    std::vector<std::string> Run(int chartB = 0)
    {
        ReportChartSlot = 1;
        ReportSecondSlot = static_cast<std::int16_t>(chartB);
        BuildEssentialDignitiesReport(settings);
        EXPECT_TRUE(TheReportBuffer().Closed);
        return ReportPlainLines(TheReportBuffer());
    }

    std::optional<test::TempHome> home;
    std::shared_ptr<ScriptedDignities> calculator;
    ReportSettings settings;
};

TEST_F(DignitiesReportTest, WithoutTheCalculationsTheReportSaysSo)
{
    InstallDignityCalculator(nullptr);
    const std::vector<std::string> lines = Run();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), " *** ESSENTIAL DIGNITIES REPORT ***");
    EXPECT_TRUE(HasLine(lines, "Chart 1"));
    EXPECT_TRUE(HasLine(lines, "The dignity tables could not be read."));
    EXPECT_FALSE(HasLine(lines, "Almutens of Houses"));
    EXPECT_EQ(lines.back(), " *** END REPORT ***");
}

TEST_F(DignitiesReportTest, PlanetaryDayAndHourLine)
{
    struct Case {
        const char* name;
        int chartClass;
        PlanetaryHour hour;
        std::string expected; // "" for no day and hour line at all
    };
    const std::vector<Case> cases{
        {"night hour 17", ChartClassNatal, {ptSun, ptMars, 17}, "6th Hour of Night"},
        {"first day hour", ChartClassNatal, {ptMoon, ptMoon, 0}, "1st Hour of Day"},
        {"last day hour", ChartClassNatal, {ptMoon, ptSaturn, 11}, "12th Hour of Day"},
        {"Sun does not cross the horizon",
         ChartClassNatal,
         {0, 0, 0},
         "No Planetary Day or Hour (Sun does not cross horizon)"},
        {"directed chart", ChartClassDirected, {ptSun, ptMars, 17}, ""},
        {"harmonic chart", ChartClassHarmonic, {ptSun, ptMars, 17}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartSlot(1).Chart.ChartClass = static_cast<std::uint8_t>(c.chartClass);
        calculator->hour = c.hour;
        const std::vector<std::string> lines = Run();
        if (c.expected.empty()) {
            EXPECT_FALSE(HasLine(lines, "Hour of"));
            EXPECT_FALSE(HasLine(lines, "No Planetary Day"));
        } else if (c.hour.dayRuler < 1) {
            EXPECT_TRUE(HasLine(lines, c.expected));
        } else {
            const std::vector<std::string> row = RowOf(lines, "Day");
            ASSERT_GE(row.size(), 6u);
            EXPECT_EQ(row[2], Abbrev(c.hour.dayRuler));
            EXPECT_EQ(row[5], Abbrev(c.hour.hourRuler));
            EXPECT_TRUE(HasLine(lines, c.expected));
        }
    }
}

TEST_F(DignitiesReportTest, DignityTableCells)
{
    AlmutenResult& a = calculator->almutens;
    // The Sun: its own ruler (marked), no exaltation, Jupiter's triplicity,
    // Mercury's term, Mars's face, Saturn's detriment, no fall; score 5.
    a.Holders[ptSun] = {0, ptSun, 0, ptJupiter, 0, 0, ptMercury, ptMars, ptSaturn, 0, 0};
    a.Marks[ptSun][1] = '+';
    a.Marks[ptSun][10] = 'p';
    a.Scores[ptSun] = 5;
    a.Holders[ptMoon] = {0, ptVenus, ptMoon, 0, 0, 0, 0, 0, 0, ptMoon, 0};
    a.Marks[ptMoon][9] = '-';
    a.Scores[ptMoon] = -3;
    a.Scores[ptMercury] = -99;
    a.Scores[ptVenus] = 0;
    a.Scores[ptMars] = 4; // not selected
    const std::vector<std::string> lines = Run();
    EXPECT_EQ(RowOf(lines, "Pnt"),
              (std::vector<std::string>{"Pnt", "Ruler", "Exalt", "Trip", "Term", "Face", "Detri",
                                        "Fall", "Score"}));
    const std::string su = Abbrev(ptSun), mo = Abbrev(ptMoon);
    EXPECT_EQ(RowOf(lines, su),
              (std::vector<std::string>{su, su + "+", "--", Abbrev(ptJupiter), Abbrev(ptMercury),
                                        Abbrev(ptMars), Abbrev(ptSaturn), "--", "+5p"}));
    EXPECT_EQ(RowOf(lines, mo), (std::vector<std::string>{mo, Abbrev(ptVenus), mo, "--", "--", "--",
                                                          "--", mo + "-", "-3"}));
    EXPECT_EQ(RowOf(lines, Abbrev(ptMercury)),
              (std::vector<std::string>{Abbrev(ptMercury), "--", "--", "--", "--", "--", "--", "--",
                                        "--"}));
    EXPECT_EQ(RowOf(lines, Abbrev(ptVenus)).back(), "--");
    EXPECT_TRUE(RowOf(lines, Abbrev(ptMars)).empty());
}

TEST_F(DignitiesReportTest, HouseAlmutensAndHylegsFromTheShippedFiles)
{
    calculator->ranking.Points[1] = ptMercury;
    calculator->ranking.Points[2] = ptVenus;
    calculator->ranking.Count = 2;
    const std::vector<std::string> lines = Run();
    EXPECT_TRUE(HasLine(lines, "Almutens of Houses"));
    // Without glyphs the two almutens of a house stand as two words.
    const std::string me = Abbrev(ptMercury), ve = Abbrev(ptVenus);
    EXPECT_EQ(RowOf(lines, "1."),
              (std::vector<std::string>{"1.", me, ve, "2.", me, ve, "3.", me, ve, "4.", me, ve}));
    EXPECT_EQ(RowOf(lines, "9.").size(), 12u);
    // The three methods of hyleg.alm, each with its label and a result.
    for (const char* label :
         {"Hyleg (Places of life):", "Hyleg (Aspected lights):", "Hyleg (Sect and almuten):"}) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(HasLine(lines, label));
    }
    EXPECT_EQ(lines.back(), " *** END REPORT ***");
}

TEST_F(DignitiesReportTest, TwoChartsEachWithItsOwnSelection)
{
    ReportPointSelection = PointSelection{};
    ReportPointSelection.Select(ptSun, 1, true);
    ReportPointSelection.Select(ptMoon, 2, true);
    CalcChartSlot& b = ChartSlot(2);
    b = ChartSlot(1);
    b.Chart.Details.Name = "Chart 2";
    calculator->almutens.Scores[ptSun] = 1;
    calculator->almutens.Scores[ptMoon] = 2;
    const std::vector<std::string> lines = Run(2);
    const auto at = [&](const std::string& text) {
        return std::find_if(
                   lines.begin(), lines.end(),
                   [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
               lines.begin();
    };
    ASSERT_LT(at("CHART A"), at("CHART B"));
    const auto rowAt = [&](const std::string& score) { return at(" " + score); };
    EXPECT_LT(at("CHART A"), rowAt("+1"));
    EXPECT_LT(rowAt("+1"), at("CHART B"));
    EXPECT_GT(rowAt("+2"), at("CHART B"));
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("Hyleg (") != std::string::npos; }),
        6);
}

TEST_F(DignitiesReportTest, AMissingOrBadDefinitionFileEndsTheReportWithALine)
{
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
        const std::vector<std::string> lines = Run();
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

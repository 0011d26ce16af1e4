// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/rulerships_report.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Points of the charts below and their longitudes; every point not named
// stands at 5 Leo. Under the modern rulers: Moon Cancer, Sun Leo, Mercury
// Gemini and Virgo, Venus Taurus and Libra, Mars Aries, ..., Uranus
// Aquarius; the North Node rules nothing.
const std::vector<int> kPoints{1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20};
constexpr double kLeo = 125;

// Cusps with Leo intercepted in house 5 and Aquarius in house 11.
constexpr double kCusps[13] = {0, 0, 35, 65, 95, 115, 155, 180, 215, 245, 275, 295, 335};

class RulershipsReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        // The installed user files tree holds a settings folder.
        std::filesystem::create_directories(FolderPaths[fpSettings]);
        // The tables the program fills at start-up.
        InitVocabulary();
        InitBuiltinTables();
        LoadRulershipTables();
        SetReportSwitches({false, true, true, false});
        settings = ReportSettingsOf(ProgramSettings);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    // Chart `slot` with the given positions (the rest at 5 Leo), its cusps
    // turned by `cuspShift`, its points selected in `column`.
    void Chart(int slot, int column, const std::map<int, double>& positions, double cuspShift = 0)
    {
        CalcChartSlot& chart = ChartSlot(slot);
        chart.Chart.Details.Name = "Chart " + std::to_string(slot);
        for (int p = 1; p <= kMaxPoints; ++p)
            chart.Longitude[p] = kLeo;
        for (const auto& [point, longitude] : positions)
            chart.Longitude[point] = longitude;
        for (int h = 1; h <= 12; ++h)
            chart.Cusps[h] = kCusps[h] + cuspShift;
        for (int p : kPoints)
            ReportPointSelection.Select(p, column, true);
    }
    std::vector<std::string> Run(int chartB = 0)
    {
        ReportChartSlot = 1;
        ReportSecondSlot = static_cast<std::int16_t>(chartB);
        BuildRulershipsReport(1, settings);
        return ReportPlainLines(TheReportBuffer());
    }

    std::optional<test::TempHome> home;
    ReportSettings settings;
};

// The text after `label` on the n-th line holding it, up to the next wide
// gap.
std::string Field(const std::vector<std::string>& lines, const std::string& label, int n = 1)
{
    for (const std::string& line : lines) {
        const std::size_t at = line.find(label);
        if (at == std::string::npos || --n > 0)
            continue;
        std::string rest = line.substr(at + label.size());
        const std::size_t gap = rest.find("   ");
        return gap == std::string::npos ? rest : rest.substr(0, gap);
    }
    return "(no line)";
}

std::string RulerAbbrev(int point)
{
    return PointAbbreviations[static_cast<std::size_t>(point)];
}

TEST_F(RulershipsReportTest, FinalDispositorNeedsOneRulerNoReceptionAndNoLoop)
{
    struct Case {
        const char* name;
        std::map<int, double> positions;
        std::string inRulership, dispositor, receptions;
    };
    const std::string sun = RulerAbbrev(ptSun);
    const std::vector<Case> cases{
        // The Sun in Aries and Mars in Leo receive each other.
        {"none", {{ptSun, 10}}, "None", "None", sun + " & " + RulerAbbrev(ptMars)},
        {"one", {}, sun, sun, "None"},
        {"two", {{ptMoon, 100}}, RulerAbbrev(ptMoon) + " " + sun, "None", "None"},
        // Mars in Gemini, Mercury in Taurus, Venus in Aries rule each other
        // round a circle.
        {"loop", {{ptMars, 70}, {ptMercury, 40}, {ptVenus, 10}}, sun, "None", "None"},
        // Venus in Aries and Mars in Taurus receive each other.
        {"reception",
         {{ptVenus, 10}, {ptMars, 40}},
         sun,
         "None",
         RulerAbbrev(ptVenus) + " & " + RulerAbbrev(ptMars)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportPointSelection = PointSelection{};
        Chart(1, 1, c.positions);
        const std::vector<std::string> lines = Run();
        EXPECT_EQ(Field(lines, "In Rulership: "), c.inRulership);
        EXPECT_EQ(Field(lines, "Final Dispositor: "), c.dispositor);
        EXPECT_EQ(Field(lines, "In Mutual Reception: "), c.receptions);
    }
}

TEST_F(RulershipsReportTest, OneChartLayout)
{
    Chart(1, 1, {});
    const std::vector<std::string> lines = Run();
    EXPECT_EQ(lines.front(), " *** MODERN RULERSHIPS REPORT ***");
    EXPECT_EQ(Field(lines, "In Exaltation: "), "None");
    EXPECT_EQ(Field(lines, "Acc. Dignity: "), RulerAbbrev(ptSun)) << "5 Leo in house 5";
    EXPECT_EQ(Field(lines, "In Detriment: "), RulerAbbrev(ptUranus));
    EXPECT_EQ(Field(lines, "In Fall: "), "None");
    EXPECT_EQ(lines.at(lines.size() - 3),
              "  (X) Denotes that rulership is of an intercepted sign in house X.");

    // The table: sign, house, ruled houses, dispositor and its house.
    const auto row = [&lines](int point) {
        for (const std::string& line : lines)
            if (line.rfind("  " + RulerAbbrev(point) + " ", 0) == 0 && line.size() > 51)
                return line.substr(51);
        return std::string("(no row)");
    };
    const std::string sun = RulerAbbrev(ptSun);
    EXPECT_EQ(row(ptSun), "(5)              " + sun + std::string(17 - sun.size(), ' ') + "5");
    EXPECT_EQ(row(ptUranus).substr(0, 4), "(11)");
    EXPECT_EQ(row(ptMercury).substr(0, 4), "3, 6");
    EXPECT_EQ(row(ptMoon).substr(0, 4), "4, 5");
    EXPECT_EQ(row(ptNorthNode).substr(0, 2), "- ");
    EXPECT_EQ(lines.end()[-1], " *** END REPORT ***");
}

// Each chart is judged on its own receptions; chart B's houses are chart A's.
TEST_F(RulershipsReportTest, ChartBHasItsOwnReceptionsAndChartAsHouses)
{
    Chart(1, 1, {{ptVenus, 10}, {ptMars, 40}});
    // Turned by 30 degrees, chart B's own houses would put 5 Leo in house 4.
    Chart(2, 2, {}, 30);
    const std::vector<std::string> lines = Run(2);
    EXPECT_EQ(Field(lines, "Final Dispositor: ", 1), "None");
    EXPECT_EQ(Field(lines, "In Mutual Reception: ", 1),
              RulerAbbrev(ptVenus) + " & " + RulerAbbrev(ptMars));
    EXPECT_EQ(Field(lines, "Final Dispositor: ", 2), RulerAbbrev(ptSun));
    EXPECT_EQ(Field(lines, "In Mutual Reception: ", 2), "None");
    EXPECT_EQ(Field(lines, "Acc. Dignity: ", 2), RulerAbbrev(ptSun));
    EXPECT_EQ(Field(lines, "House positions are relative to Chart A"), "");
    EXPECT_EQ(Field(lines, " CHART B"), "");

    // The whole report, checked by hand against the layout it follows.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    const std::string path = test::FixturePath("reports/rulerships_two_charts.txt");
    if (std::getenv("ZN_WRITE_GOLDENS"))
        test::WriteFileBytes(path, text);
    EXPECT_EQ(text, test::ReadFileBytes(path));
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <optional>
#include <string>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "calc/aspects/chart_shapes.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "core/files/folder_paths.h"
#include "core/records/date_time_record.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/chart_analysis_report.h"
#include "reports/text/report_points.h"
#include "support/temp_home.h"
#include "ui/common/line_scroll_view.h"
#include "ui/views/report_view.h"

namespace zn {
namespace {

// The window showing the chart analysis of a real chart (Paris, 15 June
// 1990, 14:30 CEST), kept for a person to look at.
class ReportViewAnalysisTest : public test::CalcTest {
  protected:
    // The base SetUp runs first, and the temporary home is in place before FolderPaths is read for
    // the settings folder. The tables, glyph map, fonts and glyph set follow, and the colours are
    // loaded last.
    void SetUp() override
    {
        test::CalcTest::SetUp();
        home.emplace(ZN_RESOURCES_DIR);
        std::filesystem::create_directories(FolderPaths[fpSettings]);
        InitVocabulary();
        InitBuiltinTables();
        InitChartShapeNames();
        LoadRulershipTables();
        test::MakeStandardCatalogue();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateFontManager();
        CreateGlyphSet();
        // The colours a colour scheme gives signs and points.
        const std::string colours = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(colours + "elements.csg", SignColours, 14, status);
        LoadColourFile(colours + "tradit.cpt", PointColours, 100, status);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }
    // Held in an optional so that the temporary home can be built after the base SetUp and
    // destroyed in TearDown before the program state is reset, and not with the fixture itself.
    std::optional<test::TempHome> home;
};

TEST_F(ReportViewAnalysisTest, ChartAnalysisScreenshot)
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
    // CEST is two hours ahead of UT and is written as -2, so zones east of Greenwich are negative
    // here. The longitude follows the same rule: Paris, 2.3333 degrees east, is -2.3333.
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 48.8667F;
    r.Details.Longitude = -2.3333F;
    r.HouseSystem = 5;
    ReportSettings settings = ReportSettingsOf(ProgramSettings);
    settings.glyphs = ProgramReportGlyphs();
    // The chart is asked for in slot 1 and the call must return 1. The test stops here otherwise,
    // because ShowReportView(1, 0) below depends on a chart in that slot.
    ASSERT_EQ(CalcRadixChart(r, "", {}, "", 0, 1, settings.calc), 1);
    for (int p : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 22, 23})
        ReportPointSelection.Select(p, 1, true);
    // The settings are captured by value, so the stored function keeps its own copy and does not
    // depend on this local. The glyphs must therefore be set before this line.
    ReportViewGenerate = [settings](int) { BuildChartAnalysisReport(settings); };

    ReportView& view = TheReportView();
    view.resize(940, 900);
    // A fixed ratio keeps the line height of the page the same on any screen. It is set before the
    // window is shown.
    view.ReportPage().SetDevicePixelRatio(1.0);
    ShowReportView(1, 0);
    QApplication::processEvents();
    // A report that is still open shows no lines, so this is checked before the line count. The
    // picture itself is not compared with anything: the test fails on it only if it can't be
    // saved.
    ASSERT_TRUE(TheReportBuffer().Closed);
    EXPECT_GT(view.ReportPage().LineCount(), 20);
    EXPECT_TRUE(view.grab().toImage().save(
        QString::fromStdString(test::ArtifactPath("report_view_chart_analysis.png"))));
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <optional>
#include <string>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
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
#include "reports/text/arabic_parts_report.h"
#include "reports/text/report_points.h"
#include "support/temp_home.h"
#include "ui/common/line_scroll_view.h"
#include "ui/views/report_view.h"

namespace zn {
namespace {

// The window showing the Arabic parts of the shipped parts file for a real
// chart (Paris, 15 June 1990, 14:30 CEST, a day chart), kept for a person to
// look at.
class ReportViewArabicPartsTest : public test::CalcTest {
  protected:
    // The shipped files are copied into the temporary home before the aspect set is loaded, so
    // everything that reads the user folders finds them there. The colour files are the exception:
    // they are read straight from the resources.
    void SetUp() override
    {
        test::CalcTest::SetUp();
        home.emplace(ZN_RESOURCES_DIR);
        namespace fs = std::filesystem;
        // The folders must exist before the copies below, because copy_file does not create
        // missing directories and would throw.
        for (int folder : {fpSettings, fpAspects, fpPointsColors})
            fs::create_directories(FolderPaths[folder]);
        const std::string shipped = std::string(ZN_RESOURCES_DIR) + "User Files/";
        // The names carry their subfolder, so one relative path serves both as source below the
        // shipped files and as target below the user files. Without overwrite_existing a target
        // that is already there would make copy_file throw.
        for (const char* file : {"Aspects/standard.asp", "Aspects/parts.asp"})
            fs::copy_file(shipped + file, FolderPaths[fpUserFiles] + file,
                          fs::copy_options::overwrite_existing);
        fs::copy_file(shipped + "Points & Colors/allparts.arp",
                      FolderPaths[fpPointsColors] + "allparts.arp",
                      fs::copy_options::overwrite_existing);
        InitVocabulary();
        InitBuiltinTables();
        LoadRulershipTables();
        test::MakeStandardCatalogue();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateFontManager();
        CreateGlyphSet();
        // The aspect glyphs of the glyph set, as at start-up.
        UseStandardAspectGlyphs(true);
        std::int16_t loaded = -1;
        LoadAspectSet(false, loaded);
        const std::string colours = shipped + "Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(colours + "elements.csg", SignColours, 14, status);
        LoadColourFile(colours + "tradit.cpt", PointColours, 100, status);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }
    // An optional lets SetUp choose when the temporary home begins and TearDown when it ends,
    // which is before the program state is reset.
    std::optional<test::TempHome> home;
};

TEST_F(ReportViewArabicPartsTest, ArabicPartsScreenshot)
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
    // East is negative, in line with the zone of -2 for a clock two hours ahead of UT. A positive
    // value would put the chart west of Greenwich and shift its houses.
    r.Details.Longitude = -2.3333F;
    r.HouseSystem = 5;
    ReportSettings settings = ReportSettingsOf(ProgramSettings);
    settings.glyphs = ProgramReportGlyphs();
    // The result is the slot that was asked for. ShowReportView(1, 0) names the same slot, so
    // nothing after this makes sense if the calculation failed.
    ASSERT_EQ(CalcRadixChart(r, "", {}, "", 0, 1, settings.calc), 1);
    for (int p : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 22, 23})
        ReportPointSelection.Select(p, 1, true);
    // The closure holds a copy of the settings, glyphs included, so it can be called whenever the
    // window wants the report, even after this local is gone.
    ReportViewGenerate = [settings](int) { BuildArabicPartsReport(settings); };

    ReportView& view = TheReportView();
    view.resize(940, 900);
    view.ReportPage().SetDevicePixelRatio(1.0);
    ShowReportView(1, 0);
    QApplication::processEvents();
    // Closed means that the writer finished its report. The window shows no lines of an open one,
    // so the line count is checked after this.
    ASSERT_TRUE(TheReportBuffer().Closed);
    EXPECT_GT(view.ReportPage().LineCount(), 20);
    // Checked after the report has been built and shown: a build that left the aspect manager on
    // another aspect type would fail here, and later users of the manager would get the wrong set.
    EXPECT_EQ(TheAspectManager.CurrentType(), aftBase);
    EXPECT_TRUE(view.grab().toImage().save(
        QString::fromStdString(test::ArtifactPath("report_view_arabic_parts.png"))));
}

} // namespace
} // namespace zn

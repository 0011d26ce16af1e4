// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstdio>
#include <string>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/wmf_player.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_file.h"
#include "pages/output/page_output.h"
#include "pages/render/page_renderer.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// What a page command draws with: the settings as they stand.
RenderOptions WithSettings()
{
    RenderOptions options;
    options.Settings = PageSettingsNow();
    return options;
}

using test::kShippedColours;
using test::kShippedDesigns;

// These ids must agree with the catalogue that SetUp builds, because an object's kind is looked up
// there by its class id.
constexpr std::int16_t kUserCaption = 1;
constexpr std::int16_t kUniWheel = 2;
constexpr std::int16_t kPageDescription = 48;
constexpr std::int16_t kVersion = 50;

ChartRecord Record()
{
    ChartRecord r;
    // The defaults go in first; the fields set below then replace them.
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Page test";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    // Zones count positive to the west: CEST is two hours ahead of UTC and so is -2. The longitude
    // below has the same sign rule, with east negative.
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    return r;
}

PageObjectPtr Object(std::int16_t classId, float ox, float oy, float lx, float ly)
{
    // Origin and length are fractions of the page, with index 1 across and index 2 down. Callers
    // must give a wheel its centre as the origin, and the other objects their top left corner.
    auto o = std::make_shared<PageObject>();
    o->ObjectClassID = classId;
    o->SetOrigin(1, ox);
    o->SetOrigin(2, oy);
    o->SetLength(1, lx);
    o->SetLength(2, ly);
    o->TextLines = 0;
    o->FrameType = 1;
    return o;
}

// A chart page as a user sees it: a wheel with one chart, the page's
// description above, its title as a caption and the version line below.
class PageImageTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        test::MakeStandardCatalogue();
        folder_ = MakeTempFolder("pageimage");
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = kShippedColours;
        FolderPaths[fpWheelsDials] = kShippedDesigns;
        FolderPaths[fpTemporary] = folder_;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        // The slot is kept for the tests, which look up the chart's id through it. Slots count
        // from 1, so a lower result means that no chart was calculated, and the check below then
        // keeps the test body from running.
        slot_ = CalcRadixChart(Record(), "", EventList{}, "", 0, 1, CalcOptions());
        ASSERT_GE(slot_, 1);
        // Calculated into a given slot, the chart has no id yet: pages name
        // their charts by id.
        ChartSlot(slot_).ChartId = NextChartId();
        // Messages from the loading and calculating above are dropped, so a test sees only its
        // own.
        messages->Clear();

        PageClass page;
        page.InitNewPage();
        page.Description = "Natal Chart";
        page.Title = "Natal Chart of Page test";
        page.ListAbbreviation = "Nat";
        PageFormat& f = *page.GetFormat(1);
        f.XPixels = 800;
        f.YPixels = 600;
        f.LogPixels = 96;
        f.SetAllMargins(0.01f);
        // The format is emptied first, so the objects added below are numbered 1 to 4 in that
        // order. The wheel is number 2, which the hit test relies on.
        f.SetNumObjects(0, false);
        auto description = Object(kPageDescription, 0.02f, 0.02f, 0.4f, 0.05f);
        // For the wheel (0.5, 0.52) is the centre: a box 0.8 wide starting there would run off the
        // page.
        auto wheel = Object(kUniWheel, 0.5f, 0.52f, 0.8f, 0.8f);
        wheel->WheelFile = "uni2";
        wheel->NumCharts = 1;
        auto title = Object(kUserCaption, 0.55f, 0.02f, 0.43f, 0.05f);
        title->TextJustify = 1;
        title->FontSize = 12;
        auto version = Object(kVersion, 0.7f, 0.93f, 0.28f, 0.05f);
        version->TextJustify = 1;
        f.AddObject(description);
        f.AddObject(wheel);
        f.AddObject(title);
        f.AddObject(version);
        // The tests draw from this file and not from the page object, so writing and reading a
        // page are covered as well.
        file_ = folder_ + "natal.pag";
        ASSERT_TRUE(WritePageFile(file_, page));
    }
    // Folders, colours, chart slots and window records are global; the reset keeps them from
    // reaching the next test.
    void TearDown() override { ResetProgramState(); }

    std::string folder_;
    std::string file_;
    int slot_ = 0;
};

TEST_F(PageImageTest, ScreenPageShowsTheWheelAndItsTexts)
{
    WindowBuffer window(800, 600);
    PageTarget target;
    target.Window = &window;
    bool selected = false, failed = true;
    // Chart ids count from 1 and entry 0 is only a filler, so this list names one chart.
    const std::vector<std::int16_t> ids{0, ChartSlot(slot_).ChartId};
    failed =
        RenderPage({pdkScreen, target, 2, file_, 0, ids, selected, true, 0, WithSettings()}).Failed;
    ASSERT_FALSE(failed);
    const std::string png = folder_ + "natal_page.png";
    // The picture is saved and its path put in the test's properties and output, so that a person
    // can look at the page; the checks below read the window itself.
    ASSERT_TRUE(window.Image().save(QString::fromStdString(png)));
    RecordProperty("image", png);
    std::printf("page image: %s\n", png.c_str());
    // The wheel's entry: its box is centre -/+ radius; hit at its centre.
    const WheelLayoutRecord& w = PageWindows.WindowWheelLayout[2][1];
    ASSERT_EQ(PageWindows.WindowWheelCount[2], 1);
    // 0.8 of the page height of 600 is 480, half of which is 240, so 150 is a loose lower bound
    // that catches a wheel drawn far too small.
    EXPECT_GT(w.Radius, 150);
    std::string name;
    EXPECT_EQ(
        PageObjectAtPoint(2, static_cast<float>(w.CentreX), static_cast<float>(w.CentreY), name),
        2);
    EXPECT_EQ(name, "UniWheel");
    // Ink on the wheel's outer circle, none in the page corner.
    int ink = 0;
    // Seven pixels across the circle's rightmost point are tried, because rounding and smoothing
    // may move the line by a pixel or so. One that is not white is enough.
    for (int dx = -3; dx <= 3; ++dx)
        ink += window.Image().pixelColor(w.CentreX + w.OuterCircleRadius + dx, w.CentreY) !=
                       QColor(Qt::white)
                   ? 1
                   : 0;
    EXPECT_GT(ink, 0);
    // The margin of 0.01 is 6 pixels at the bottom and 8 at the left, so (3, 597) lies outside the
    // drawing area.
    EXPECT_EQ(window.Image().pixelColor(3, 597), QColor(Qt::white));
    // The window caption is the page's description, a colon and the name of the chart, not the
    // page's title.
    EXPECT_EQ(PageWindows.WindowCaption[2], "Natal Chart: Page test");
}

TEST_F(PageImageTest, ClipboardCopyIsAPlaceableMetafileAndAPicture)
{
    // The target stays empty and the window number is 0: the result is to be found on the
    // clipboard only.
    PageTarget target;
    bool selected = false, failed = true;
    const std::vector<std::int16_t> ids{0, ChartSlot(slot_).ChartId};
    RenderOptions options = WithSettings();
    failed =
        RenderPage({pdkMetafileClipboard, target, 0, file_, 0, ids, selected, false, 0, options})
            .Failed;
    ASSERT_FALSE(failed);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const QByteArray wmf = data->data("image/x-wmf");
    // The header of a placeable metafile takes 22 bytes, so anything longer has content behind it.
    ASSERT_GT(wmf.size(), 22);
    WmfInfo info;
    ASSERT_TRUE(ReadWmfInfo(wmf.toStdString(), info));
    EXPECT_TRUE(info.Placeable);
    EXPECT_TRUE(info.ChecksumOk);
    // Bounds and units per inch come from the page format, 800 x 600 at 96, and not from any
    // window.
    EXPECT_EQ(info.Bounds, (DeviceBox{0, 0, 800, 600}));
    EXPECT_EQ(info.UnitsPerInch, 96);
    // The same clipboard entry also offers a bitmap, for programs that cannot read metafiles, and
    // it must have the same size.
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    ASSERT_FALSE(picture.isNull());
    picture.save(QString::fromStdString(folder_ + "clipboard.png"));
    std::printf("clipboard picture: %s\n", (folder_ + "clipboard.png").c_str());
    EXPECT_EQ(picture.size(), QSize(800, 600));
}

TEST_F(PageImageTest, SvgCopyHoldsThePageTexts)
{
    const std::string svg = folder_ + "natal.svg";
    // The output path is handed over through the global page device, not through the request.
    CurrentPageDevice.OutputFile = svg;
    PageTarget target;
    bool selected = false, failed = true;
    const std::vector<std::int16_t> ids{0, ChartSlot(slot_).ChartId};
    RenderOptions options = WithSettings();
    // With the enhanced kind chosen, the metafile request writes SVG text, which is why the result
    // can be searched for words.
    options.Output.EnhancedMetafile = true;
    failed =
        RenderPage({pdkMetafileFile, target, 0, file_, 0, ids, selected, false, 0, options}).Failed;
    ASSERT_FALSE(failed);
    const std::string text = ReadFileBytes(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("Natal Chart"), std::string::npos);
    // The path serves one drawing only. It is cleared afterwards, so that a later page cannot
    // overwrite this file by accident.
    EXPECT_TRUE(CurrentPageDevice.OutputFile.empty());
}

} // namespace
} // namespace zn::test

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <set>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/text_input.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_file.h"
#include "pages/output/page_windows.h"
#include "pages/output/recent_pages.h"
#include "pages/render/page_painters.h"
#include "pages/render/page_renderer.h"
#include "pages/tables/table_procedures.h"
#include "pages/wheel/frame_layer.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/copy_destination.h"
#include "ui/common/dialog_state.h"
#include "ui/common/interps_window.h"
#include "ui/common/report_chart_choice.h"
#include "ui/database/chart_email.h"
#include "ui/database/new_chart.h"
#include "ui/designer/object_properties_window.h"
#include "ui/designer/page_browser.h"
#include "ui/entry/chart_sel_window.h"
#include "ui/entry/multi_wheel_model.h"
#include "ui/entry/multi_wheel_window.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window.h"
#include "ui/prefs/colour_scheme_dialog.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/views/chart_view.h"
#include "ui/views/superimpose_dialog.h"
#include "ui/views/superimpose_model.h"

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

ChartRecord Record()
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Window test";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    return r;
}

bool Coloured(QColor c)
{
    const int hi = std::max({c.red(), c.green(), c.blue()});
    const int lo = std::min({c.red(), c.green(), c.blue()});
    return hi - lo > 60;
}

// The chart page window on a real chart and the shipped uni-wheel page.
class ChartViewTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // The home replaces the folder table, the ephemeris folder with it.
        home_.emplace(ZN_RESOURCES_DIR);
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        MakeStandardCatalogue();
        FolderPaths[fpPointsColors] = kShippedColours;
        FolderPaths[fpWheelsDials] = kShippedDesigns;
        folder_ = FolderPaths[fpTemporary];
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        // The painters of the page's text blocks and tables, as start-up
        // installs them.
        InstallChartPagePainters();
        RegisterPageTableProcedures();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        LoadColourFile(kShippedColours + "standard.cas", AspectColours, 26, status);
        // As a scheme load does: its aspect colours reach the aspect set.
        TakeSchemeAspectColours(AspectColours);
        std::int16_t loaded = 0;
        LoadAspectSet(false, loaded,
                      std::string(ZN_RESOURCES_DIR) + "User Files/Aspects/standard.asp");
        ASSERT_EQ(loaded, 0);
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        ReadPointFile(kShippedColours + "all.adp", AspectedPoints, false, read);
        slot_ = CalcRadixChart(Record(), "", EventList{}, "", 0, 1, CalcOptions());
        ASSERT_GE(slot_, 1);
        ChartSlot(slot_).ChartId = NextChartId();
        messages->Clear();
        view_ = std::make_unique<ChartView>();
        view_->resize(900, 700);
        view_->OpenPage(std::string(ZN_RESOURCES_DIR) + "uni.pag", {0, ChartSlot(slot_).ChartId});
        QApplication::processEvents();
        view_->DoReDraw();
    }
    void TearDown() override
    {
        view_.reset();
        ResetProgramState();
        home_.reset();
    }
    const WheelLayoutRecord& Wheel() const
    {
        return PageWindows.WindowWheelLayout[static_cast<size_t>(view_->SelectedWindow())][1];
    }
    // The picture point at a longitude and a fraction of the wheel radius.
    QPointF At(double longitude, double fraction) const
    {
        const double asc = ChartSlot(slot_).Cusps[1];
        const double a = (longitude - asc) * std::numbers::pi / 180.0;
        const double r = Wheel().Radius * fraction;
        return {Wheel().CentreX - r * std::cos(a), Wheel().CentreY + r * std::sin(a)};
    }

    std::optional<TempHome> home_;
    std::string folder_;
    int slot_ = 0;
    std::unique_ptr<ChartView> view_;
};

TEST_F(ChartViewTest, OpenedChartShowsItsWheelWithSignsPlanetsAndAspects)
{
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    ASSERT_GE(view_->SelectedWindow(), 1);
    const QImage* image = view_->SelectedImage();
    ASSERT_TRUE(image);
    const std::string png = ArtifactPath("chart_view_uniwheel.png");
    ASSERT_TRUE(image->save(QString::fromStdString(png)));
    RecordProperty("image", png);
    std::printf("chart window image: %s\n", png.c_str());
    ASSERT_EQ(PageWindows.WindowWheelCount[static_cast<size_t>(view_->SelectedWindow())], 1);
    ASSERT_GT(Wheel().Radius, 150);

    // Sign fills: the twelve sign middles in the zodiac band show element
    // colours, several of them different.
    std::set<QRgb> signColours;
    for (int sign = 0; sign < 12; ++sign)
        for (double f = 0.80; f <= 1.0; f += 0.01) {
            const QColor c = image->pixelColor(At(sign * 30 + 15, f).toPoint());
            if (Coloured(c))
                signColours.insert(c.rgb());
        }
    EXPECT_GE(signColours.size(), 3u);
    // The sign band is filled: each sign's middle crosses a light tint.
    for (int sign = 0; sign < 12; ++sign) {
        bool tinted = false;
        for (double f = 0.70; f <= 1.0 && !tinted; f += 0.005) {
            const QColor c = image->pixelColor(At(sign * 30 + 15, f).toPoint());
            tinted = c != QColor(Qt::white) && std::min({c.red(), c.green(), c.blue()}) > 200;
        }
        EXPECT_TRUE(tinted) << "sign " << sign + 1;
    }

    // The Sun's glyph: ink within two degrees of its longitude inside the
    // zodiac band.
    const double sun = ChartSlot(slot_).Longitude[1];
    int ink = 0;
    for (double d = -2; d <= 2; d += 0.5)
        for (double f = 0.45; f <= 0.8; f += 0.01)
            ink += image->pixelColor(At(sun + d, f).toPoint()) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(ink, 5);

    // Aspect lines: coloured ink inside the innermost circle.
    int aspectInk = 0;
    for (int y = -Wheel().Radius / 4; y <= Wheel().Radius / 4; y += 2)
        for (int x = -Wheel().Radius / 4; x <= Wheel().Radius / 4; x += 2)
            aspectInk += Coloured(image->pixelColor(Wheel().CentreX + x, Wheel().CentreY + y));
    EXPECT_GT(aspectInk, 10);
}

TEST_F(ChartViewTest, ResizingRedrawsAtTheNewSize)
{
    const int before = view_->SelectedImage()->width();
    // Narrower than the window opened (maximised on a wide screen) or wider.
    view_->resize(view_->width() > 1000 ? QSize(900, 700) : QSize(1200, 900));
    view_->DoReDraw();
    EXPECT_NE(view_->SelectedImage()->width(), before);
    EXPECT_EQ(view_->SelectedImage()->width(), view_->ViewAreaWidth());
}

// The window's own redraws (its ReDraw, a resize and back) paint the wheel's
// frame from the image kept of it, and the picture stays the same.
TEST_F(ChartViewTest, RedrawsReuseTheKeptFrameAndLookTheSame)
{
    const QImage first = *view_->SelectedImage(); // drawn by the fixture's open and redraw
    view_->DoReDraw();
    const int reused = FrameLayerCountsNow().reused;
    view_->DoReDraw();
    EXPECT_EQ(FrameLayerCountsNow().reused, reused + 1);
    const QImage again = *view_->SelectedImage();
    ASSERT_EQ(again.size(), first.size());
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y), b = again.pixel(x, y);
            differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b))}) > 3;
        }
    EXPECT_LT(differing, first.width() * first.height() / 500);

    view_->resize(1200, 900);
    QApplication::processEvents();
    view_->DoReDraw();
    view_->resize(900, 700);
    QApplication::processEvents();
    const int beforeBack = FrameLayerCountsNow().reused;
    view_->DoReDraw();
    EXPECT_GT(FrameLayerCountsNow().reused, beforeBack) << "the wheel drawn before is still kept";
}

TEST_F(ChartViewTest, ExportsOpenWithThePageSize)
{
    view_->replaceQuestion = [](const std::string&) { return true; };
    const QImage* image = view_->SelectedImage();
    const std::string png = folder_ + "page.png", svg = folder_ + "page.svg",
                      pdf = folder_ + "page.pdf", jpg = folder_ + "page.jpg",
                      bmp = folder_ + "page.bmp", wmf = folder_ + "page.wmf";
    for (const std::string& path : {png, svg, pdf, jpg, bmp, wmf})
        EXPECT_TRUE(view_->ExportSelected(path).written) << path;
    QImageReader reader(QString::fromStdString(png));
    EXPECT_EQ(reader.size(), image->size());
    EXPECT_EQ(QImageReader(QString::fromStdString(jpg)).size(), image->size());
    EXPECT_EQ(QImageReader(QString::fromStdString(bmp)).size(), image->size());
    // The page's own formats: the one a metafile and the one a printer take.
    const PagePtr page = ReadPageFile(std::string(ZN_RESOURCES_DIR) + "uni.pag", -1, true);
    ASSERT_TRUE(page);
    auto formatFor = [&page](std::int32_t kind) {
        std::string sizes;
        bool printerOnly = false, screenOnly = false;
        return page->GetFormat(static_cast<std::int16_t>(
            ChooseFormat(kind, *page, 0, 0, sizes, printerOnly, screenOnly)));
    };
    const PageFormatPtr metafile = formatFor(pdkMetafileFile);
    const PageFormatPtr printer = formatFor(pdkPrinter);
    QSvgRenderer renderer(QString::fromStdString(svg));
    ASSERT_TRUE(renderer.isValid());
    const QSizeF svgSize = renderer.viewBoxF().size();
    std::printf("svg %gx%g, metafile format %dx%d\n", svgSize.width(), svgSize.height(),
                metafile->XPixels, metafile->YPixels);
    EXPECT_NEAR(svgSize.width() / svgSize.height(),
                static_cast<double>(metafile->XPixels) / metafile->YPixels, 0.01);
    EXPECT_GT(std::filesystem::file_size(wmf), 100u);
    // pdfinfo names the page size in points.
    const std::string info = folder_ + "pdfinfo.txt";
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    std::ifstream in(info);
    std::string line, size;
    while (std::getline(in, line))
        if (line.rfind("Page size:", 0) == 0)
            size = line;
    char expected[64];
    std::snprintf(expected, sizeof expected, "Page size:       %g x %g pts",
                  printer->XPixels * 72.0 / printer->LogPixels,
                  printer->YPixels * 72.0 / printer->LogPixels);
    EXPECT_EQ(size.rfind(expected, 0), 0u) << size << " / " << expected;
    std::printf("%s\n", size.c_str());
    for (const std::string& kept : {pdf, svg})
        std::filesystem::copy_file(
            kept,
            ArtifactPath("chart_view_page" + std::filesystem::path(kept).extension().string()),
            std::filesystem::copy_options::overwrite_existing);
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        EXPECT_EQ(entry.path().string().find(".~part"), std::string::npos) << entry.path();
}

TEST_F(ChartViewTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    const std::string path = folder_ + "kept.png";
    {
        std::ofstream(path) << "old";
    }
    int asked = 0;
    view_->replaceQuestion = [&asked](const std::string&) {
        ++asked;
        return false;
    };
    const ChartExportResult refused = view_->ExportSelected(path);
    EXPECT_TRUE(refused.cancelled);
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(std::filesystem::file_size(path), 3u);
    view_->replaceQuestion = [](const std::string&) { return true; };
    EXPECT_TRUE(view_->ExportSelected(path).written);
    EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
    EXPECT_EQ(asked, 1);
}

// The image button through the copy dialog's codes: 1 puts the picture on
// the clipboard, 3 writes a bitmap file that reads back at the picture's
// size, a cancelled dialog does nothing, 7 writes a GIF file, and the e-mail
// forms hand the mail program an attachment.
TEST_F(ChartViewTest, CopySendActsOnTheCopyDialogsCode)
{
    const QImage* image = view_->SelectedImage();
    ASSERT_TRUE(image);
    int shown = 0, code = 1;
    ShowCopyOptions = [&](QWidget*) {
        ++shown;
        CopyDestinationCode = code;
        DialogCancelled = code == 0;
    };
    QGuiApplication::clipboard()->clear();
    view_->CopySend();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), image->size());

    std::string asked;
    view_->chooseImageFile = [&](const std::string& filter, const std::string&) {
        asked = filter;
        return folder_ + "copied";
    };
    code = 3;
    view_->CopySend();
    EXPECT_EQ(asked.rfind("Bitmap (*.bmp);;", 0), 0u) << asked;
    const QImage bitmap(QString::fromStdString(folder_ + "copied.bmp"));
    EXPECT_EQ(bitmap.size(), image->size());
    EXPECT_EQ(bitmap.pixelColor(image->width() / 2, image->height() / 2),
              image->pixelColor(image->width() / 2, image->height() / 2));

    code = 0;
    asked.clear();
    view_->CopySend();
    EXPECT_FALSE(DialogCancelled); // read and cleared
    EXPECT_TRUE(asked.empty());

    code = 7;
    view_->CopySend();
    EXPECT_EQ(asked.rfind("GIF Image (*.gif);;", 0), 0u) << asked;
    const QImage gif(QString::fromStdString(folder_ + "copied.gif"));
    EXPECT_EQ(gif.size(), image->size());

    // The e-mail forms ask for no file: the picture goes to the mail program
    // as an attachment of the private mail folder, in the chosen form.
    messages->Clear();
    asked.clear();
    ScopedRecordingProcessRunner runner;
    struct Mailed {
        int code;
        const char* extension;
        const char* leadingBytes;
    };
    for (const Mailed& m : {Mailed{6, ".jpg", "\xFF\xD8\xFF"}, Mailed{8, ".gif", "GIF8"},
                            Mailed{10, ".pdf", "%PDF"}}) {
        code = m.code;
        runner->started.clear();
        view_->CopySend();
        ASSERT_EQ(runner->started.size(), 1u) << m.code;
        const ProcessRequest& mail = runner->started[0];
        EXPECT_EQ(mail.program, "xdg-email");
        const auto attach = std::find(mail.arguments.begin(), mail.arguments.end(), "--attach");
        ASSERT_NE(attach, mail.arguments.end()) << m.code;
        ASSERT_NE(attach + 1, mail.arguments.end());
        const std::string file = *(attach + 1);
        EXPECT_EQ(file.rfind(MailAttachmentFolder(), 0), 0u) << file;
        EXPECT_EQ(std::filesystem::path(file).extension().string(), m.extension);
        EXPECT_EQ(test::ReadFileBytes(file).rfind(m.leadingBytes, 0), 0u) << file;
        const auto subject = std::find(mail.arguments.begin(), mail.arguments.end(), "--subject");
        ASSERT_NE(subject, mail.arguments.end());
        EXPECT_EQ(*(subject + 1), "Zenthra Graphic");
    }
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    ShowCopyOptions = nullptr;
}

// The file a copy writes is the one the user names: the dialog offers every
// form, the chosen type first, and a PNG or SVG name gets a PNG or SVG file
// (decoded here) whatever type the copy dialog had; a name without a known
// extension gets the chosen type's.
TEST_F(ChartViewTest, CopyToFileWritesTheFormItsNameAsks)
{
    const QImage* image = view_->SelectedImage();
    ASSERT_TRUE(image);
    view_->replaceQuestion = [](const std::string&) { return true; };
    std::string asked, named;
    view_->chooseImageFile = [&](const std::string& filter, const std::string&) {
        asked = filter;
        return named;
    };
    struct Case {
        int code;         // the copy dialog's choice
        const char* name; // what the user types
        const char* file; // what is written
        const char* kind; // as the image reader names it
    };
    for (const Case& c :
         {Case{3, "picture.png", "picture.png", "png"},
          Case{5, "drawing.svg", "drawing.svg", "svg"}, Case{9, "Upper.PNG", "Upper.PNG", "png"},
          Case{3, "plain", "plain.bmp", "bmp"}}) {
        SCOPED_TRACE(c.name);
        named = folder_ + c.name;
        view_->CopyImageTo(c.code);
        for (const char* offered :
             {"PNG Image (*.png)", "SVG Drawing (*.svg)", "Bitmap (*.bmp)", "JPEG Image (*.jpg)",
              "GIF Image (*.gif)", "PDF Document (*.pdf)", "Metafile (*.wmf)"})
            EXPECT_NE(asked.find(offered), std::string::npos) << offered << " in " << asked;
        const QString file = QString::fromStdString(folder_ + c.file);
        QImageReader reader(file);
        EXPECT_EQ(reader.format().toStdString(), c.kind);
        if (std::string(c.kind) == "svg") {
            QSvgRenderer drawing(file);
            ASSERT_TRUE(drawing.isValid());
            EXPECT_GT(drawing.viewBoxF().width(), 0);
            continue;
        }
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(read.size(), image->size());
        const QPoint centre(image->width() / 2, image->height() / 2);
        EXPECT_EQ(read.pixelColor(centre), image->pixelColor(centre));
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ + "picture.png.bmp"));
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
}

// Records what the Interpretations window is asked to show.
class RecordingChartInterps final : public InterpsWindow {
  public:
    void ShowInterps() override { shown.push_back(InterpSelection); }
    std::vector<InterpSelectionRecord> shown;
};

// Where a point's glyph stands on the shipped uni-wheel: at its drawn
// angle, in the planet ring between circles 4 (0.45) and 3 (0.77), 0.83 of
// the way out.
QPointF GlyphOf(const WheelLayoutRecord& wheel, const CalcChartSlot& chart, int point)
{
    const double r = wheel.Radius * (0.45 + (0.77 - 0.45) * 0.83);
    const double a = (chart.DisplayAngle[static_cast<size_t>(point)] - chart.Cusps[1]) *
                     std::numbers::pi / 180.0;
    return {wheel.CentreX - r * std::cos(a), wheel.CentreY + r * std::sin(a)};
}

// Clicks as a user makes them: the Moon, then the Sun within three seconds,
// asks for the interpretation of the pair, the first click first; the same
// planet twice asks for nothing; a double click interprets the one planet.
TEST_F(ChartViewTest, ClickingTwoPlanetsInterpretsThePair)
{
    auto interps = std::make_shared<RecordingChartInterps>();
    InstallInterpsWindow(interps);
    view_->show();
    QApplication::processEvents();
    auto* picture = view_->findChild<QWidget*>("ChartPicture");
    ASSERT_NE(picture, nullptr);
    const CalcChartSlot& chart = ChartSlot(slot_);
    const QPoint moon = GlyphOf(Wheel(), chart, ptMoon).toPoint();
    const QPoint sun = GlyphOf(Wheel(), chart, ptSun).toPoint();
    ASSERT_GT(std::hypot(sun.x() - moon.x(), sun.y() - moon.y()), 30) << "glyphs apart";
    ASSERT_GT(chart.DisplayAngle[ptMoon], 0);
    ASSERT_GT(chart.DisplayAngle[ptSun], 0);

    QTest::mouseClick(picture, Qt::LeftButton, {}, moon);
    EXPECT_EQ(view_->LastHitPoint(), ptMoon);
    EXPECT_EQ(picture->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseClick(picture, Qt::LeftButton, {}, sun);
    ASSERT_EQ(interps->shown.size(), 1u);
    const InterpSelectionRecord& pair = interps->shown[0];
    EXPECT_EQ(pair.kind, 6);
    EXPECT_EQ(pair.point1, ptMoon);
    EXPECT_EQ(pair.point2, ptSun);
    EXPECT_EQ(pair.slot1, slot_);
    EXPECT_EQ(pair.slot2, slot_);
    EXPECT_EQ(CurrentInterpType, 1); // a natal chart
    EXPECT_EQ(picture->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(view_->ClickWait().Waiting(QDateTime::currentMSecsSinceEpoch()));

    QTest::mouseClick(picture, Qt::LeftButton, {}, sun);
    QTest::mouseClick(picture, Qt::LeftButton, {}, sun);
    EXPECT_EQ(interps->shown.size(), 1u) << "the same planet twice is no pair";

    QTest::mouseDClick(picture, Qt::LeftButton, {}, sun);
    ASSERT_EQ(interps->shown.size(), 2u);
    EXPECT_EQ(interps->shown[1].kind, 1);
    EXPECT_EQ(interps->shown[1].point1, ptSun);
    EXPECT_NEAR(interps->shown[1].longitude, chart.Longitude[ptSun], 1e-4);
    EXPECT_EQ(interps->shown[1].sign, static_cast<int>(chart.Longitude[ptSun] / 30) + 1);

    // A press outside the wheel hits no chart and shows nothing.
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(interps->shown.size(), 2u);
    view_->hide();
}

// A press on the first cusp's line, in the band of cusp texts, stands for
// the Ascendant when it is the second press of a pair.
TEST_F(ChartViewTest, CuspOneAfterAPlanetPairsThePlanetWithTheAscendant)
{
    auto interps = std::make_shared<RecordingChartInterps>();
    InstallInterpsWindow(interps);
    const CalcChartSlot& chart = ChartSlot(slot_);
    ASSERT_NE(chart.Cusp1IsAscendant, 0);
    const QPointF moon = GlyphOf(Wheel(), chart, ptMoon);
    view_->PicturePress(Qt::LeftButton, moon, 1000);
    view_->PicturePress(Qt::LeftButton, At(chart.Cusps[1] + 1, 0.95), 1500);
    ASSERT_EQ(interps->shown.size(), 1u);
    EXPECT_EQ(interps->shown[0].kind, 6);
    EXPECT_EQ(interps->shown[0].point1, ptMoon);
    EXPECT_EQ(interps->shown[0].point2, ptAscendant);
    // A cusp that stands for no point ends the pair without showing.
    view_->PicturePress(Qt::LeftButton, moon, 5000);
    view_->PicturePress(Qt::LeftButton, At(chart.Cusps[5] + 1, 0.95), 5500);
    EXPECT_EQ(interps->shown.size(), 1u);
    EXPECT_FALSE(view_->ClickWait().Waiting(5501));
}

// The program's press is the window's: four seconds after a first click a
// second one arms a new wait rather than forming a pair.
TEST_F(ChartViewTest, ASecondClickAfterTheWaitStartsANewOne)
{
    const QPointF sun = GlyphOf(Wheel(), ChartSlot(slot_), ptSun);
    view_->PicturePress(Qt::LeftButton, sun, 10000);
    EXPECT_TRUE(view_->ClickWait().Waiting(10001));
    view_->PicturePress(Qt::LeftButton, sun, 14000);
    EXPECT_TRUE(view_->ClickWait().Waiting(14001));
}

// Low windows hide the page, charts, wheel and animate buttons.
TEST_F(ChartViewTest, PageButtonsHideOnLowWindows)
{
    view_->show();
    view_->resize(900, 500); // 7500 twips
    QApplication::processEvents();
    EXPECT_TRUE(view_->PageButtons()->isHidden());
    view_->resize(900, 700); // 10500 twips
    QApplication::processEvents();
    EXPECT_FALSE(view_->PageButtons()->isHidden());
    view_->hide();
}

// The list's tool tip names the page and charts of the image under the mouse.
TEST_F(ChartViewTest, ListToolTipNamesTheImageUnderTheMouse)
{
    auto* list = view_->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    const std::string caption =
        PageWindows.WindowCaption[static_cast<size_t>(view_->SelectedWindow())];
    ASSERT_NE(caption.find("Window test"), std::string::npos) << caption;
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 2), QPointF(5, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->toolTip().toStdString(), caption);
}

TEST_F(ChartViewTest, RightClickFindsThePageObject)
{
    view_->PicturePress(Qt::RightButton, QPointF(Wheel().CentreX, Wheel().CentreY), 0);
    EXPECT_EQ(view_->LastHitName(), "UniWheel");
    view_->PicturePress(Qt::RightButton, QPointF(2, 2), 0);
    EXPECT_EQ(view_->LastHitName(), "");
}

TEST_F(ChartViewTest, DialPointerDragsAndSteps)
{
    WheelType = 1;
    view_->DoReDraw();
    // The first press in the dial's centre shows the dial panel and leaves
    // the pointer; the chart menu has no item for a dial of one chart.
    const QPointF left(Wheel().CentreX - 50, Wheel().CentreY);
    const QPointF below(Wheel().CentreX, Wheel().CentreY + 50);
    view_->PointerPanel()->hide();
    view_->PicturePress(Qt::LeftButton, left, 0);
    EXPECT_FALSE(view_->PointerPanel()->isHidden());
    EXPECT_EQ(view_->DialPanelTag(), 1);
    EXPECT_TRUE(view_->ChartMenu().empty());
    EXPECT_NEAR(view_->PointerLongitude(1), 0.0, 1e-6);
    EXPECT_EQ(view_->LastDialState().moved, 0);
    // The second moves it: straight below the centre is 90 / 4 on this
    // 90-degree dial, whose 0 stands at 9 o'clock.
    view_->PicturePress(Qt::LeftButton, below, 0);
    EXPECT_NEAR(view_->PointerLongitude(1), 22.5, 1e-4);
    EXPECT_EQ(view_->LastDialState().moved, -1);
    EXPECT_EQ(view_->LastDialState().position, 1);
    // The pointer is drawn at once into the picture: ink down the ray to
    // 6 o'clock, and the old pointer at 0 (9 o'clock) gone.
    const QImage* pressed = view_->SelectedImage();
    ASSERT_TRUE(pressed);
    ASSERT_TRUE(pressed->save(QString::fromStdString(ArtifactPath("chart_view_dial_pressed.png"))));
    int downInk = 0, leftInk = 0;
    for (int d = 20; d <= Wheel().Radius / 2; ++d) {
        for (int across = -1; across <= 1; ++across) {
            downInk += pressed->pixelColor(Wheel().CentreX + across, Wheel().CentreY + d) !=
                       QColor(Qt::white);
            leftInk += pressed->pixelColor(Wheel().CentreX - d, Wheel().CentreY + across) !=
                       QColor(Qt::white);
        }
    }
    EXPECT_GT(downInk, Wheel().Radius / 4);
    EXPECT_EQ(leftInk, 0);
    view_->PictureMove(QPointF(Wheel().CentreX, Wheel().CentreY + 50));
    EXPECT_NEAR(view_->PointerLongitude(1), 22.5, 1e-4);
    view_->PictureRelease();
    view_->PointerStepMode = kStepDegree;
    view_->StepDialPointer(true);
    EXPECT_NEAR(view_->PointerLongitude(1), 23.5, 1e-4);
    view_->PointerStepMode = kStepMinute;
    view_->StepDialPointer(false);
    EXPECT_NEAR(view_->PointerLongitude(1), 23.5 - 1.0 / 60, 1e-4);
    // By planet: onto the next point of the chart in dial order.
    view_->PointerStepMode = kStepPlanet;
    view_->StepDialPointer(true);
    const double at = view_->PointerLongitude(1);
    bool onAPoint = false;
    for (int p = 1; p <= 10; ++p)
        onAPoint =
            onAPoint || std::fabs(std::fmod(ChartSlot(slot_).Longitude[p], 90.0) - at) < 1e-3;
    EXPECT_TRUE(onAPoint) << at;
    EXPECT_GT(at, 23.5 - 1.0 / 60);
    ASSERT_TRUE(
        view_->SelectedImage()->save(QString::fromStdString(ArtifactPath("chart_view_dial.png"))));
    WheelType = 0;
}

// "Properties of ..." opens the properties window of the object under the
// mouse; what is saved there goes into the page file and the page is drawn
// again with it.
TEST_F(ChartViewTest, PropertiesOfAnObjectAreSavedIntoItsPage)
{
    const std::string copy = test::MakeTempFolder("props") + "uni.pag";
    std::filesystem::copy_file(std::string(ZN_RESOURCES_DIR) + "uni.pag", copy);
    view_->OpenPage(copy, {0, ChartSlot(slot_).ChartId});
    view_->DoReDraw();
    const int w = view_->SelectedWindow();
    std::string name;
    const int object = PageObjectAtPoint(w, static_cast<float>(Wheel().CentreX),
                                         static_cast<float>(Wheel().CentreY), name);
    ASSERT_GT(object, 0);
    ASSERT_EQ(name, "UniWheel");
    bool shown = false;
    view_->propertiesDialogShown = [&shown](ObjectPropertiesWindow& dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), "Object Properties");
        const auto& rows = dialog.Model().Rows();
        const auto wheel = std::find_if(rows.begin(), rows.end(), [](const PropertyRow& row) {
            return row.name == "Wheel File";
        });
        ASSERT_NE(wheel, rows.end());
        dialog.SelectRow(static_cast<int>(wheel - rows.begin()) + 1);
        dialog.cmbProperty->setEditText("uni2");
        dialog.Save();
    };
    view_->EditObjectProperties(w, object);
    EXPECT_TRUE(shown);
    const PagePtr page = ReadPageFile(copy, -1, false);
    ASSERT_NE(page, nullptr);
    bool changed = false;
    for (std::int16_t i = 1; i <= page->GetFormat(1)->NumObjects(); ++i)
        changed = changed || page->GetFormat(1)->Object(i)->WheelFile == "uni2";
    EXPECT_TRUE(changed);

    // Cancelled, nothing is written.
    view_->propertiesDialogShown = [](ObjectPropertiesWindow& dialog) { dialog.close(); };
    const std::string before = test::ReadFileBytes(copy);
    view_->EditObjectProperties(w, object);
    EXPECT_EQ(test::ReadFileBytes(copy), before);
}

// The properties window's " >" opens the file dialog of the selected file
// row in its kind's folder; the design chosen there is saved into the page.
TEST_F(ChartViewTest, PropertiesFileButtonChoosesTheWheelDesign)
{
    const std::string copy = test::MakeTempFolder("propsfile") + "uni.pag";
    std::filesystem::copy_file(std::string(ZN_RESOURCES_DIR) + "uni.pag", copy);
    view_->OpenPage(copy, {0, ChartSlot(slot_).ChartId});
    view_->DoReDraw();
    const int w = view_->SelectedWindow();
    std::string name;
    const int object = PageObjectAtPoint(w, static_cast<float>(Wheel().CentreX),
                                         static_cast<float>(Wheel().CentreY), name);
    ASSERT_GT(object, 0);
    PropertyFileDialog asked;
    bool shown = false;
    view_->propertiesDialogShown = [&](ObjectPropertiesWindow& dialog) {
        shown = true;
        const auto& rows = dialog.Model().Rows();
        const auto wheel = std::find_if(rows.begin(), rows.end(), [](const PropertyRow& row) {
            return row.name == "Wheel File";
        });
        ASSERT_NE(wheel, rows.end());
        dialog.SelectRow(static_cast<int>(wheel - rows.begin()) + 1);
        EXPECT_TRUE(dialog.btnMore->isEnabled());
        dialog.chooseFile = [&asked](const PropertyFileDialog& request) {
            asked = request;
            return request.defaultFolder + "chosen.whl";
        };
        dialog.btnMore->click();
        dialog.Save();
    };
    view_->EditObjectProperties(w, object);
    ASSERT_TRUE(shown);
    EXPECT_NE(asked.title.find("Select"), std::string::npos) << asked.title;
    EXPECT_FALSE(asked.defaultFolder.empty());
    const PagePtr page = ReadPageFile(copy, -1, false);
    ASSERT_NE(page, nullptr);
    bool chosen = false;
    for (std::int16_t i = 1; i <= page->GetFormat(1)->NumObjects(); ++i)
        chosen = chosen || page->GetFormat(1)->Object(i)->WheelFile == "chosen";
    EXPECT_TRUE(chosen);
}

// "P&ages..." opens the page browser for the image's chart count; the page
// chosen there replaces the image's page in place.
TEST_F(ChartViewTest, PagesButtonAppliesTheChosenPageInPlace)
{
    std::filesystem::create_directories(FolderPaths[fpPages]);
    std::filesystem::copy(std::string(ZN_RESOURCES_DIR) + "User Files/Pages", FolderPaths[fpPages]);
    const int w = view_->SelectedWindow();
    const QImage before = *view_->SelectedImage();
    bool shown = false;
    PageBrowserShown = [&shown](PageBrowser& window) {
        shown = true;
        PageBrowserModel& m = window.Model();
        EXPECT_EQ(m.request.requiredCharts, 1);
        EXPECT_EQ(m.request.callerName, "ChartView");
        EXPECT_TRUE(window.btnApply->isVisible());
        EXPECT_EQ(m.Catalog().PageName(m.SelectedPageIndex()), "uni");
        m.SelectCategory(m.Catalog().LookupCategory("Aspect Grids"));
        ASSERT_TRUE(m.SelectPageByIndex(m.Catalog().LookupPage("whlgrid", fpProgram)));
        window.btnSelect->click();
    };
    auto* pages = view_->findChild<QPushButton*>("PagesButton");
    ASSERT_NE(pages, nullptr);
    pages->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(view_->SelectedWindow(), w);
    EXPECT_EQ(PageWindows.WindowPageFile[static_cast<size_t>(w)],
              std::string(ZN_RESOURCES_DIR) + "whlgrid.pag");
    ASSERT_NE(view_->SelectedImage(), nullptr);
    EXPECT_NE(*view_->SelectedImage(), before);
}

TEST_F(ChartViewTest, SuperimpositionLeavesTheChartListAlone)
{
    const CalcChartSlot before = ChartSlot(slot_);
    ProgramSettings.SuperType = 2;
    ProgramSettings.SuperPoint = 1;
    view_->DoReDraw();
    ProgramSettings.SuperType = 0;
    EXPECT_EQ(ChartSlot(slot_).Longitude, before.Longitude);
    EXPECT_EQ(ChartSlot(slot_).Cusps, before.Cusps);
}

// View > Current Chart in the main window opens the chart's standard page
// in the chart page window.
TEST_F(ChartViewTest, MainWindowViewChartOpensTheDefaultPage)
{
    view_.reset();
    ResetPageWindows();
    ResetChartListManagement();
    ChartSlot(slot_).ChartId = NextChartId();
    ChartSlot(slot_).Saved = -1;
    const std::int16_t id = ChartSlot(slot_).ChartId;
    ProgramSettings.ViewMenu[0] = std::string(ZN_RESOURCES_DIR) + "uni.pag";
    MainMenu main;
    AddChartToList(slot_, false, true, false);
    ASSERT_TRUE(main.RunCommand("ViewChart"));
    ChartView& shown = TheChartView();
    EXPECT_TRUE(shown.isVisible());
    ASSERT_GE(shown.SelectedWindow(), 1);
    const auto w = static_cast<size_t>(shown.SelectedWindow());
    EXPECT_EQ(PageWindows.WindowChartIds[w][1], id);
    EXPECT_EQ(PageWindows.WindowWheelCount[w], 1);
    ASSERT_TRUE(shown.SelectedImage());
    EXPECT_TRUE(shown.SelectedImage()->save(
        QString::fromStdString(ArtifactPath("chart_view_from_main_window.png"))));
    ResetChartView();
}

// Prints through the print dialog the next command opens, into a PDF file.
void PrintNextDialogInto(const std::string& pdf, std::string& caption)
{
    QTimer::singleShot(0, [pdf, &caption] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<PrintWaitDialog*>(w);
            if (dialog == nullptr || !dialog->isVisible())
                continue;
            caption = dialog->windowTitle().toStdString();
            auto* printers = dialog->findChild<QComboBox*>();
            printers->setCurrentIndex(printers->count() - 1);
            dialog->PdfPath = QString::fromStdString(pdf);
            dialog->PrintNow();
            if (dialog->isVisible())
                dialog->reject();
        }
    });
}

std::string PdfOutput(const char* tool, const std::string& pdf)
{
    QProcess p;
    QStringList arguments{QString::fromStdString(pdf)};
    if (std::string(tool) == "pdftotext")
        arguments << "-";
    p.start(QStandardPaths::findExecutable(tool), arguments);
    p.waitForFinished(20000);
    return p.readAllStandardOutput().toStdString();
}

// Print Chart in the main window and Print in the chart page window put
// the page with its chart on the printer, here a PDF file.
TEST_F(ChartViewTest, ChartPagesPrintThroughThePrintDialog)
{
    // The painters of the page's text blocks, as start-up installs them.
    InstallChartPagePainters();
    ProgramSettings.ViewMenu[0] = std::string(ZN_RESOURCES_DIR) + "uni.pag";
    MainMenu main;
    AddChartToList(slot_, false, true, false);
    main.SelectSingleChart(1);
    const std::string fromMain = ArtifactPath("print_chart_main_window.pdf");
    std::filesystem::remove(fromMain);
    std::string caption;
    PrintNextDialogInto(fromMain, caption);
    ASSERT_TRUE(main.RunCommand("PrintChart"));
    EXPECT_EQ(caption, "Print Current Chart");
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    ASSERT_TRUE(std::filesystem::exists(fromMain));

    const std::string fromView = ArtifactPath("print_chart_view.pdf");
    std::filesystem::remove(fromView);
    PrintNextDialogInto(fromView, caption);
    view_->PrintSelected();
    EXPECT_EQ(caption, "Print Current Image");
    ASSERT_TRUE(std::filesystem::exists(fromView));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    for (const std::string& pdf : {fromMain, fromView}) {
        EXPECT_NE(PdfOutput("pdftotext", pdf).find("Window test"), std::string::npos)
            << pdf << "\n"
            << PdfOutput("pdftotext", pdf);
        EXPECT_NE(PdfOutput("pdfinfo", pdf).find("Pages:           1"), std::string::npos);
    }
    ResetChartView();
}

// The main window and the chart page window as the program has them: the
// fixture's chart and a second one in the main list, the standard pages.
class MainWindowPagesTest : public ChartViewTest {
  protected:
    void SetUp() override
    {
        ChartViewTest::SetUp();
        view_.reset();
        ResetPageWindows();
        ResetChartListManagement();
        const char* pages[] = {"uni.pag", "whlgrid.pag", "uni.pag",  "grid.pag", "dual.pag",
                               "bi.pag",  "tri.pag",     "quad.pag", "quin.pag", "syngrid.pag"};
        for (size_t page = 0; page < std::size(pages); ++page)
            ProgramSettings.ViewMenu[page] = std::string(ZN_RESOURCES_DIR) + pages[page];
        ResetCalcChartList();
        main_ = std::make_unique<MainMenu>();
        // Two charts entered as the chart entry window enters them.
        ChartRecord second = Record();
        second.Details.Name = "Second chart";
        second.Details.DateTime.year = 1985;
        for (const ChartRecord& record : {Record(), second})
            KeepNewChart(CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions()), 0,
                         false);
    }
    void TearDown() override
    {
        main_.reset();
        ResetChartView();
        ChartViewTest::TearDown();
    }
    void SelectBoth()
    {
        for (int row = 0; row < 2; ++row)
            main_->lvCharts->topLevelItem(row)->setSelected(true);
    }
    static QPushButton* Button(const char* text)
    {
        for (auto* button : TheChartView().findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // Coloured ink inside the innermost quarter of the wheel: aspect lines.
    static int AspectInk()
    {
        const int w = TheChartView().SelectedWindow();
        const WheelLayoutRecord& wheel = PageWindows.WindowWheelLayout[static_cast<size_t>(w)][1];
        const QImage* image = TheChartView().SelectedImage();
        int ink = 0;
        for (int y = -wheel.Radius / 4; y <= wheel.Radius / 4; y += 2)
            for (int x = -wheel.Radius / 4; x <= wheel.Radius / 4; x += 2)
                ink += Coloured(image->pixelColor(wheel.CentreX + x, wheel.CentreY + y));
        return ink;
    }

    std::unique_ptr<MainMenu> main_;
};

TEST_F(MainWindowPagesTest, DisplaySwitchRedrawsTheOpenChartWindow)
{
    // The menu items show the switches, as on every activation.
    main_->UpdateDisplaySwitchItems();
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    ASSERT_TRUE(TheChartView().SelectedImage());
    const int before = AspectInk();
    QAction* lines = main_->MenuItem("AspLines");
    lines->trigger();
    const int switched = AspectInk();
    EXPECT_GT(std::abs(switched - before), 100) << "the aspect lines follow the switch";
    lines->trigger();
    EXPECT_EQ(AspectInk(), before);
}

TEST_F(MainWindowPagesTest, LastImageAndClearImagesFollowTheImages)
{
    QAction* last = main_->MenuItem("ViewLast");
    QAction* clear = main_->MenuItem("ClearImages");
    EXPECT_FALSE(last->isEnabled());
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    EXPECT_TRUE(last->isEnabled());
    EXPECT_TRUE(clear->isEnabled());
    ASSERT_NE(Button("S&wap"), nullptr);
    EXPECT_FALSE(Button("S&wap")->isEnabled()) << "one chart: nothing to swap";

    TheChartView().hide();
    ASSERT_TRUE(main_->RunCommand("ViewLast"));
    EXPECT_TRUE(TheChartView().isVisible());

    messages->Clear();
    messages->Answer(msg::OK);
    ASSERT_TRUE(main_->RunCommand("ClearImages"));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Clear Images");
    EXPECT_EQ(ChartWindowCount, 0);
    EXPECT_EQ(TheChartView().SelectedImage(), nullptr);
    EXPECT_FALSE(last->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
    main_->RunCommand("ViewLast");
    EXPECT_EQ(messages->Last().text, "There are no existing images to display.");
}

// BiWheel and its kind show the selected charts, in list order.
TEST_F(MainWindowPagesTest, BiWheelShowsTheTwoSelectedCharts)
{
    SelectBoth();
    ASSERT_TRUE(main_->RunCommand("ChartBiWheel"));
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    ChartView& shown = TheChartView();
    ASSERT_TRUE(shown.isVisible());
    ASSERT_GE(shown.SelectedWindow(), 1);
    const auto w = static_cast<size_t>(shown.SelectedWindow());
    EXPECT_EQ(PageWindows.WindowChartCount[w], 2);
    ASSERT_EQ(ChartListCount, 2);
    EXPECT_NE(ChartListIds[1], ChartListIds[2]);
    EXPECT_EQ(PageWindows.WindowChartIds[w][1], ChartListIds[1]);
    EXPECT_EQ(PageWindows.WindowChartIds[w][2], ChartListIds[2]);
    ASSERT_GE(PageWindows.WindowWheelCount[w], 1);
    EXPECT_EQ(PageWindows.WindowWheelLayout[w][1].NumCharts, 2) << "two rings";
    ASSERT_TRUE(shown.SelectedImage());
    EXPECT_TRUE(shown.SelectedImage()->save(QString::fromStdString(ArtifactPath("biwheel.png"))));
    ASSERT_NE(Button("S&wap"), nullptr);
    EXPECT_TRUE(Button("S&wap")->isEnabled());
}

// The caption follows the image chosen in the list: its page and charts.
TEST_F(MainWindowPagesTest, CaptionFollowsTheImageSelectedInTheList)
{
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    SelectBoth();
    ASSERT_TRUE(main_->RunCommand("ChartBiWheel"));
    ChartView& view = TheChartView();
    auto* list = view.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    std::vector<std::string> captions;
    for (int row : {0, 1, 0}) {
        list->setCurrentRow(row);
        Q_EMIT list->itemClicked(list->item(row));
        const std::string caption =
            PageWindows.WindowCaption[static_cast<size_t>(ImageWindowOfListPos(row + 1))];
        ASSERT_FALSE(caption.empty());
        EXPECT_EQ(view.windowTitle().toStdString(), caption) << "row " << row;
        captions.push_back(caption);
    }
    EXPECT_NE(captions[0], captions[1]);
    EXPECT_NE(captions[1].find('/'), std::string::npos) << "two charts: " << captions[1];
}

// A page that lacks charts opens the multi-wheel chart selection; its View
// draws that page with the charts chosen there, in placement order.
TEST_F(MainWindowPagesTest, PageWithoutItsChartsIsCompletedInTheMultiWheelWindow)
{
    main_->lvCharts->clearSelection();
    main_->lvCharts->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(main_->RunCommand("ChartBiWheel"));
    auto* window = dynamic_cast<MultiWheelWindow*>(main_->MultiWheel);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(window->WheelList->count(), 2);
    ASSERT_EQ(window->ChartList->count(), 2);
    EXPECT_EQ(window->ChartList->currentRow(), -1) << "nothing is chosen by showing the window";
    EXPECT_FALSE(window->OKButton->isEnabled());
    window->ChartList->setCurrentRow(1);
    window->ChartList->setCurrentRow(0);
    window->resize(660, 420);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(
        QString::fromStdString(ArtifactPath("multi_wheel_from_biwheel.png"))));
    window->OKButton->click();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    ChartView& shown = TheChartView();
    ASSERT_TRUE(shown.isVisible());
    const auto w = static_cast<size_t>(shown.SelectedWindow());
    ASSERT_GE(w, 1u);
    EXPECT_EQ(PageWindows.WindowPageFile[w], ProgramSettings.ViewMenu[5]);
    EXPECT_EQ(PageWindows.WindowChartIds[w][1], ChartListIds[2]);
    EXPECT_EQ(PageWindows.WindowChartIds[w][2], ChartListIds[1]);
    EXPECT_EQ(PageWindows.WindowWheelLayout[w][1].NumCharts, 2);

    // "C&harts..." on that image opens the same choice with its charts
    // chosen, in order.
    ASSERT_NE(Button("C&harts..."), nullptr);
    ASSERT_TRUE(Button("C&harts...")->isEnabled());
    Button("C&harts...")->click();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(MultiWheelCharts[1], ChartListIds[2]);
    EXPECT_EQ(MultiWheelCharts[2], ChartListIds[1]);
    EXPECT_TRUE(window->OKButton->isEnabled());
    EXPECT_EQ(MultiWheelPageFile, ProgramSettings.ViewMenu[5]);
    window->CancelButton->click();
    EXPECT_FALSE(window->isVisible());
}

// The report window's chart button opens the chart selection for the report
// (caller "B"): the report's chart is selected, and a chart applied there
// becomes the current chart and the report is built again.
TEST_F(MainWindowPagesTest, ReportChartButtonAppliesTheChosenChartToTheReport)
{
    MakeFolderPath(FolderPaths[fpSettings]);
    ASSERT_TRUE(ReportViewChooseChart);
    int redisplays = 0;
    int selected = -2;
    QTimer::singleShot(0, [&selected] {
        auto* window = qobject_cast<ChartSelWindow*>(QApplication::activeModalWidget());
        if (!window)
            return;
        selected = window->Model().SelectedRow;
        window->lvCharts->setCurrentItem(window->lvCharts->topLevelItem(1));
        window->btnSelect->click();
    });
    ReportViewChooseChart(ChartListIds[1], [&redisplays] { ++redisplays; });
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(redisplays, 1) << "applied once by Auto Apply, not again by OK";
    EXPECT_EQ(CurrentChartSlot, ChartSlotOfId(ChartListIds[2]));
    EXPECT_EQ(ChartSelCaller, "B");
}

TEST_F(MainWindowPagesTest, SuperimpositionOpensItsDialogAndOkAsksForARedraw)
{
    ReportRedrawPending = false;
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        auto* dialog = qobject_cast<SuperimposeDialog*>(QApplication::activeModalWidget());
        opened = dialog != nullptr;
        if (!dialog)
            return;
        EXPECT_EQ(dialog->Label1->buddy(), static_cast<QWidget*>(dialog->cmbPoint));
        EXPECT_EQ(dialog->Label2->buddy(), static_cast<QWidget*>(dialog->cmbPoint2));
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text() == "&OK")
                button->click();
    });
    ASSERT_TRUE(main_->RunCommand("Super"));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ReportRedrawPending);

    // Its close box keeps the changes but asks for no redraw.
    ReportRedrawPending = false;
    SuperimposeDialog dialog;
    dialog.show();
    dialog.close();
    EXPECT_FALSE(ReportRedrawPending);
}

// The file manager as the chart window's commands open it: the kind and
// subkind of each choice, answered as cancelled.
struct SeenFileChoice final : FileChooserUi {
    void ShowFileList(const FileListRequest&) override
    {
        kind = FileSelectionState.kind;
        subkind = FileSelectionState.subkind;
        wheelType = WheelType;
    }
    int kind = -1, subkind = -1, wheelType = -1;
};

// The action reached through submenu captions, then an item's caption.
QAction* ChartMenuAction(QMenu& menu, const std::vector<std::string>& path)
{
    QMenu* at = &menu;
    for (size_t i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : at->actions())
            if (action->text().toStdString() == path[i])
                found = action;
        if (!found)
            return nullptr;
        if (i + 1 == path.size())
            return found;
        at = found->menu();
        if (!at)
            return nullptr;
    }
    return nullptr;
}

// A right click on the drawn wheel offers the point, aspect set, file and
// design choices: each opens the file manager on what it names.
TEST_F(MainWindowPagesTest, RightClickMenuOpensTheFileManagerOnWhatEachItemNames)
{
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    ChartView& view = TheChartView();
    ASSERT_GE(view.SelectedWindow(), 1);
    const WheelLayoutRecord& wheel =
        PageWindows.WindowWheelLayout[static_cast<size_t>(view.SelectedWindow())][1];
    auto seen = std::make_shared<SeenFileChoice>();
    InstallFileChooserUi(seen);
    struct Case {
        std::vector<std::string> path;
        int kind, subkind;
    };
    const Case cases[] = {
        {{"&Displayed Points..."}, 0, 0},
        {{"Displayed &User-Defined Points..."}, 16, 0},
        {{"&Displayed Transiting Points..."}, 0, 8},
        {{"&Extra Ring Points..."}, 13, 0},
        {{"&Aspect Set", "&Planets..."}, 1, 0},
        {{"&Aspect Set", "A&steroids/Others..."}, 1, 3},
        {{"Aspec&ted Points..."}, 0, 1},
        {{"&Files", "&Fixed Stars File..."}, 11, 0},
        {{"&Files", "Ara&bic Parts File..."}, 9, 0},
        {{"&Files", "&Asteroids File..."}, 10, 0},
        {{"&Files", "&Extra Bodies File..."}, 12, 0},
        {{"&Wheel Styles", "&BiWheel..."}, 3, 2},
        {{"&Wheel Styles", "&Preview Wheels..."}, 3, 7},
        {{"Dia&l Styles", "&Small Dials..."}, 4, 6},
    };
    for (const Case& c : cases) {
        seen->kind = seen->subkind = -1;
        bool found = false;
        view.optionsMenuShown = [&](QMenu& menu) {
            QAction* item = ChartMenuAction(menu, c.path);
            found = item != nullptr;
            if (item)
                item->trigger();
        };
        view.PicturePress(Qt::RightButton, QPointF(wheel.CentreX, wheel.CentreY), 0);
        ASSERT_TRUE(found) << c.path.back();
        EXPECT_EQ(seen->kind, c.kind) << c.path.back();
        EXPECT_EQ(seen->subkind, c.subkind) << c.path.back();
    }
    InstallFileChooserUi(nullptr);

    // The colour scheme window, modally, beside the display options.
    bool colours = false;
    QTimer::singleShot(0, [&colours] {
        auto* dialog = dynamic_cast<ColourSchemeDialog*>(QApplication::activeModalWidget());
        colours = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    view.optionsMenuShown = [](QMenu& menu) {
        ASSERT_NE(ChartMenuAction(menu, {"D&isplay Options", "&Aspect Lines Off"}), nullptr);
        QAction* item = ChartMenuAction(menu, {"Color Scheme..."});
        ASSERT_NE(item, nullptr);
        item->trigger();
    };
    view.PicturePress(Qt::RightButton, QPointF(wheel.CentreX, wheel.CentreY), 0);
    EXPECT_TRUE(colours);
    view.optionsMenuShown = nullptr;
}

// "&Wheel Style..." opens the design of the style the image's wheels share,
// and as "D&ial Style..." that of the dials.
TEST_F(MainWindowPagesTest, WheelStyleButtonOpensTheSharedDesign)
{
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    auto seen = std::make_shared<SeenFileChoice>();
    InstallFileChooserUi(seen);
    QPushButton* style = Button("&Wheel Style...");
    ASSERT_NE(style, nullptr);
    ASSERT_TRUE(style->isEnabled());
    style->click();
    EXPECT_EQ(seen->kind, 3);
    EXPECT_EQ(seen->subkind, 1) << "a UniWheel";
    auto* type = TheChartView().findChild<QComboBox*>();
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->itemText(1), "Dial");
    type->setCurrentIndex(1);
    Q_EMIT type->activated(1);
    EXPECT_EQ(style->text(), "D&ial Style...");
    seen->kind = seen->subkind = -1;
    style->click();
    EXPECT_EQ(seen->kind, 4);
    EXPECT_EQ(seen->subkind, 1);
    InstallFileChooserUi(nullptr);
    type->setCurrentIndex(0);
    Q_EMIT type->activated(0);
}

// The dial pointer panel shows its "Options..." caption whole.
TEST_F(MainWindowPagesTest, DialPanelShowsItsOptionsCaptionWhole)
{
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    auto* type = TheChartView().findChild<QComboBox*>();
    ASSERT_NE(type, nullptr);
    type->setCurrentIndex(1);
    Q_EMIT type->activated(1);
    QApplication::processEvents();
    QPushButton* options = Button("Options...");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->isVisible());
    EXPECT_GE(options->width(), options->sizeHint().width());
    type->setCurrentIndex(0);
    Q_EMIT type->activated(0);
}

// A style chosen from the right-click menu is previewed as the kind it
// names, while the window keeps showing its own kind afterwards.
TEST_F(MainWindowPagesTest, StyleChosenFromTheMenuSwitchesTheKindOnlyWhileChoosing)
{
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    ChartView& view = TheChartView();
    const WheelLayoutRecord& wheel =
        PageWindows.WindowWheelLayout[static_cast<size_t>(view.SelectedWindow())][1];
    auto seen = std::make_shared<SeenFileChoice>();
    InstallFileChooserUi(seen);
    struct Case {
        int shown;
        std::vector<std::string> path;
        int whileChoosing;
    };
    const Case cases[] = {
        {1, {"&Wheel Styles", "&BiWheel..."}, 0},
        {0, {"Dia&l Styles", "&UniDial..."}, 1},
        {1, {"Dia&l Styles", "&TriDial..."}, 1},
    };
    const int kept = WheelType;
    for (const Case& c : cases) {
        WheelType = c.shown;
        seen->wheelType = -1;
        view.optionsMenuShown = [&](QMenu& menu) {
            QAction* item = ChartMenuAction(menu, c.path);
            ASSERT_NE(item, nullptr) << c.path.back();
            item->trigger();
        };
        view.PicturePress(Qt::RightButton, QPointF(wheel.CentreX, wheel.CentreY), 0);
        EXPECT_EQ(seen->wheelType, c.whileChoosing) << c.path.back();
        EXPECT_EQ(WheelType, c.shown) << c.path.back();
    }
    view.optionsMenuShown = nullptr;
    InstallFileChooserUi(nullptr);
    WheelType = kept;
}

// The pointer's "Change Orb..." asks for the midpoint orb and keeps it.
TEST_F(MainWindowPagesTest, PointerChangeOrbKeepsTheNewOrb)
{
    const std::string kept = MainSettingsFile;
    if (MainSettingsFile.empty())
        MainSettingsFile = MakeTempFolder("orb") + "Zenthra.ini";
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    ScopedRecordingTextInput input;
    input->Confirm("2 30");
    auto* orb = TheChartView().findChild<QAction*>("mnuOrb");
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->text(), "Change Orb...");
    orb->trigger();
    ASSERT_EQ(input->asked.size(), 1u);
    EXPECT_EQ(input->asked[0].title, "Midpoint Orb");
    EXPECT_DOUBLE_EQ(ProgramSettings.DialOrb, 2.5);
    EXPECT_EQ(ReadIniString(kMainSection, "DialOrb", ""), "2.5");
    MainSettingsFile = kept;
}

// The last one-chart page drawn is the one the program keeps at close; a
// two-chart page drawn after it leaves it so.
TEST_F(MainWindowPagesTest, CloseKeepsTheLastOneChartPage)
{
    const std::string kept = MainSettingsFile;
    if (MainSettingsFile.empty())
        MainSettingsFile = MakeTempFolder("unipage") + "Zenthra.ini";
    ASSERT_TRUE(main_->RunCommand("ViewChart"));
    ASSERT_EQ(PageWindows.WindowChartCount[static_cast<size_t>(TheChartView().SelectedWindow())],
              1);
    SelectBoth();
    ASSERT_TRUE(main_->RunCommand("ChartBiWheel"));
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    EXPECT_TRUE(main_->Unload());
    EXPECT_EQ(ReadIniString(kMainSection, "LastUniPage", ""), ProgramSettings.ViewMenu[0]);
    MainSettingsFile = kept;
}

// The chart page window opens maximised the first time and where the user
// left it after that.
TEST_F(MainWindowPagesTest, ChartWindowKeepsItsPlaceAndSize)
{
    MakeFolderPath(FolderPaths[fpAppDataLocal]); // where ZNDesktop.ini lives
    ChartView& first = TheChartView();
    first.ShowChartView(true);
    EXPECT_TRUE(first.windowState() & Qt::WindowMaximized);
    first.showNormal();
    first.setGeometry(40, 50, 900, 650);
    QApplication::processEvents();
    ASSERT_FALSE(first.isMaximized());
    first.Unload();
    EXPECT_FALSE(first.isVisible());
    ResetChartView();

    ChartView& second = TheChartView();
    second.ShowChartView(true);
    EXPECT_FALSE(second.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(second.geometry(), QRect(40, 50, 900, 650));
}

// A page the user chose joins the recent pages; the View menu's standard
// pages do not. A recent page's menu item shows it for the current chart and
// moves it to the top; a deleted one says so.
TEST_F(ChartViewTest, ChosenPagesJoinTheRecentPagesAndTheirItemsShowThem)
{
    view_.reset();
    ResetPageWindows();
    ResetChartListManagement();
    ResetRecentPages();
    ChartSlot(slot_).ChartId = NextChartId();
    ChartSlot(slot_).Saved = -1;
    const std::string standard = std::string(ZN_RESOURCES_DIR) + "uni.pag";
    const std::string chosen = std::string(ZN_RESOURCES_DIR) + "unitab.pag";
    ProgramSettings.ViewMenu.fill("");
    ProgramSettings.ViewMenu[0] = standard;
    MainMenu main;
    AddChartToList(slot_, false, true, false);
    ASSERT_TRUE(main.RunCommand("ViewChart"));
    EXPECT_EQ(RecentPageCount, 0) << "a standard page is not a recent one";

    AddToRecentFiles(chosen);
    AddToRecentFiles(FolderPaths[fpTemporary] + "gone.pag");
    ASSERT_TRUE(main.RunCommand(CommandKey("mnuViewUser", 2)));
    ChartView& shown = TheChartView();
    ASSERT_GE(shown.SelectedWindow(), 1);
    EXPECT_EQ(PageWindows.WindowPageFile[static_cast<size_t>(shown.SelectedWindow())], chosen);
    EXPECT_EQ(RecentPageCount, 2);
    EXPECT_EQ(RecentPages[1], chosen);

    // The deleted page is reported and the page browser offered instead.
    messages->Clear();
    bool browsed = false;
    PageBrowserShown = [&browsed](PageBrowser& window) {
        browsed = true;
        window.btnCancel->click();
    };
    ASSERT_TRUE(main.RunCommand(CommandKey("mnuViewUser", 2)));
    EXPECT_TRUE(browsed);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->shown.front().title, "Cannot View");
    EXPECT_NE(messages->shown.front().text.find("gone.pag"), std::string::npos);
    ResetChartView();
}

// Rules without a window.
// The dial orb question keeps only an angle the user confirms; the
// question proposes the orb as it stands.
TEST(ChartViewModelTest, DialOrbIsKeptOnlyWhenConfirmedAsAnAngle)
{
    TempHome home;
    MainSettingsFile = MakeTempFolder("orb") + "Zenthra.ini";
    ScopedRecordingMessages shown;
    ScopedRecordingTextInput input;
    ProgramSettings.DialOrb = 1.5;
    input->Cancel();
    input->Confirm("no angle");
    input->Confirm("0 45");
    EXPECT_FALSE(AskDialOrb());
    EXPECT_FALSE(AskDialOrb());
    EXPECT_DOUBLE_EQ(ProgramSettings.DialOrb, 1.5);
    EXPECT_TRUE(AskDialOrb());
    ASSERT_EQ(input->asked.size(), 3u);
    EXPECT_EQ(input->asked[0].proposed, FormatSignedDMS(1.5 + 0.00007, 0, 1, VbTrue, VbTrue,
                                                        VbFalse, VbFalse, VbFalse, VbFalse));
    EXPECT_DOUBLE_EQ(ProgramSettings.DialOrb, 0.75);
    EXPECT_EQ(ReadIniString(kMainSection, "DialOrb", ""), "0.75");
    ResetProgramState();
}

// "Wheel Style..." opens the design the wheels were drawn with, else the
// style's own design of the settings; folder and extension are dropped.
TEST(ChartViewModelTest, WheelStyleOpensTheDesignTheWheelsWereDrawnWith)
{
    ResetProgramState();
    ProgramSettings.WheelFile[1] = "Bi Wheel.whl";
    ProgramSettings.DialFile[1] = "dials/Bi Dial.dia ";
    struct Case {
        const char* name;
        const char* drawnWith;
        bool dials;
        const char* expected;
    };
    const Case cases[] = {
        {"drawn with a file", " /home/u/designs/My Wheel.whl ", false, "My Wheel"},
        {"the style's wheel", "  ", false, "Bi Wheel"},
        {"the style's dial", "", true, "Bi Dial"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelStyleDesignName(c.drawnWith, 2, c.dials), c.expected) << c.name;
    ResetProgramState();
}

// A tabulation is saved as a raster picture only; the name's extension,
// in any case, says which.
TEST(ChartViewModelTest, TabulationPicturesAreRasterOnly)
{
    struct Case {
        const char* path;
        bool taken;
        ChartImageFormat format;
    };
    const Case cases[] = {
        {"/tmp/t/ZNTable.png", true, ChartImageFormat::Png},
        {"table.JPG", true, ChartImageFormat::Jpeg},
        {"table.bmp", true, ChartImageFormat::Bmp},
        {"table.gif", true, ChartImageFormat::Gif},
        {"table.svg", false, ChartImageFormat::Png},
        {"table.pdf", false, ChartImageFormat::Png},
        {"table.wmf", false, ChartImageFormat::Png},
        {"table", false, ChartImageFormat::Png},
    };
    for (const Case& c : cases) {
        ChartImageFormat format = ChartImageFormat::Png;
        EXPECT_EQ(TabulationImageFormatOf(c.path, format), c.taken) << c.path;
        if (c.taken) {
            EXPECT_EQ(format, c.format) << c.path;
        }
    }
}

TEST(ChartViewModelTest, SwapMovesChartsForwardAndRotatesThree)
{
    EXPECT_EQ(SwappedChartRow("Bi 12 15"), "Bi 15 12");
    EXPECT_EQ(SwappedChartRow("Tri 1 2 3"), "Tri 2 3 1");
    EXPECT_EQ(SwappedChartRow("Nat 7"), "Nat 7");
    std::array<std::int16_t, 13> ids{0, 1, 2, 3};
    SwapImageCharts(ids, 3);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 3);
    EXPECT_EQ(ids[3], 1);
}

TEST(ChartViewModelTest, LayoutHidesPageButtonsOnLowWindows)
{
    EXPECT_FALSE(ChartViewLayoutFor(8400, 1).pageButtonsVisible);
    EXPECT_NEAR(ChartViewLayoutFor(8400, 1).quitTopTwips, 6878.57, 0.01);
    EXPECT_TRUE(ChartViewLayoutFor(8401, 1).pageButtonsVisible);
    EXPECT_NEAR(ChartViewLayoutFor(9000, 1).quitTopTwips, 8035.71, 0.01);
}

TEST(ChartViewModelTest, PageKeys)
{
    PicturePosition p{-40, -30};
    ASSERT_TRUE(PictureKeyPosition(kKeyPageUp, 1000, 1200, 800, 600, p));
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.top, 0);
    ASSERT_TRUE(PictureKeyPosition(kKeyPageDown, 1000, 1200, 800, 600, p));
    EXPECT_EQ(p.top, -600);
    p = {};
    ASSERT_TRUE(PictureKeyPosition(kKeyPageDown, 1000, 500, 800, 600, p));
    EXPECT_EQ(p.left, -200) << "the right end, not under the side panel";
    EXPECT_FALSE(PictureKeyPosition(13, 1000, 500, 800, 600, p));
}

TEST(ChartViewModelTest, DragOnANinetyDegreeDialStaysBelowNinety)
{
    for (int a = 0; a < 360; a += 7) {
        const double r = a * std::numbers::pi / 180;
        const double lon = DragLongitude(-std::cos(r) * 50, std::sin(r) * 50, 0, 90);
        EXPECT_GE(lon, 0);
        EXPECT_LT(lon, 90);
    }
    EXPECT_NEAR(DragLongitude(-1e-9, -50, 0, 90), 67.5, 1e-6);
}

TEST(ChartViewModelTest, ListToolTipRows)
{
    EXPECT_EQ(ListRowUnderMouse(0, 300), 1);
    EXPECT_EQ(ListRowUnderMouse(299, 300), 15);
    EXPECT_EQ(ListRowUnderMouse(300, 300), 0);
}

TEST(SuperimposeModelTest, LoadSelectsHouseCuspsAndLeavesUnknownPointsUnselected)
{
    ProgramSettingsData s{};
    s.SuperType = 0;
    s.SuperPoint = 105;
    s.SuperPoint2 = 99;
    std::vector<std::string> names(101);
    names[1] = "Sun";
    names[22] = "Ascendant";
    SuperimposeModel m = LoadSuperimpose(s, names);
    EXPECT_FALSE(m.OptionsEnabled());
    ASSERT_GE(m.pointIndex, 0);
    EXPECT_EQ(m.entries[static_cast<size_t>(m.pointIndex)].text, "5th House Cusp");
    EXPECT_EQ(m.point2Index, -1);
    EXPECT_EQ(s.SuperPoint2, 99);
    ChooseSuperimposeType(m, s, 2);
    EXPECT_TRUE(m.OptionsEnabled());
    ChooseSuperimposePoint(m, s, 2, 0);
    EXPECT_EQ(s.SuperPoint2, 1);
}

} // namespace
} // namespace zn::test

namespace zn::test {
namespace {

// What a page printed at a resolution holds, in inches: the texts' font
// heights by their text, and the largest circle.
struct PrintedSizes {
    std::map<std::string, double> textHeights;
    double largestCircle = 0;
};

PrintedSizes PrintAt(int dpi, const std::vector<std::int16_t>& chartIds)
{
    RecordingDrawContext dc(
        CapsForSize(static_cast<int>(8.27 * dpi), static_cast<int>(11.69 * dpi), dpi, dpi));
    PageTarget target;
    target.Context = &dc;
    bool selected = false, failed = true;
    failed = RenderPage({pdkPrinter, target, 0, std::string(ZN_RESOURCES_DIR) + "uni.pag", 0,
                         chartIds, selected, false, 0, WithSettings()})
                 .Failed;
    EXPECT_FALSE(failed);
    PrintedSizes printed;
    for (const DrawCall& call : dc.CallsNamed("TextOut"))
        printed.textHeights[call.Text.toStdString()] =
            static_cast<double>(call.State.Font.Height) / dpi;
    for (const DrawCall& call : dc.CallsNamed("Ellipse"))
        printed.largestCircle =
            std::max(printed.largestCircle, static_cast<double>(call.Box.Width()) / dpi);
    return printed;
}

// The page printed at 96 and at 192 dots per inch: the wheel, its glyphs
// and degrees, and the table texts measure the same in inches. Heights are
// whole pixels, and glyph fonts above 10 points lose two pixels at any
// resolution, so they may differ by a few pixels of the coarser device.
TEST_F(ChartViewTest, PrintedTextsKeepTheirSizeInInchesAtAnyResolution)
{
    const std::vector<std::int16_t> ids = {0, ChartSlot(slot_).ChartId};
    const PrintedSizes low = PrintAt(96, ids);
    const PrintedSizes high = PrintAt(192, ids);
    EXPECT_NEAR(high.largestCircle, low.largestCircle, 2.0 / 96);
    ASSERT_GT(low.textHeights.size(), 40u);
    int compared = 0;
    for (const auto& [text, height] : low.textHeights) {
        const auto found = high.textHeights.find(text);
        if (found == high.textHeights.end())
            continue;
        ++compared;
        EXPECT_NEAR(found->second, height, 2.5 / 96) << text;
    }
    // All but the clock of the date line, which may have ticked between.
    EXPECT_GE(compared, static_cast<int>(low.textHeights.size()) - 1);
}

} // namespace
} // namespace zn::test

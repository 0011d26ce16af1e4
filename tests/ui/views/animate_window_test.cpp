// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/animate_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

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
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_file.h"
#include "pages/model/page_format.h"
#include "pages/model/page_object.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_painters.h"
#include "pages/render/page_renderer.h"
#include "platform/clock.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/animated_charts.h"
#include "ui/common/interps_window.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/new_chart.h"
#include "ui/print/qprinter_port.h"
#include "ui/views/chart_view.h"
#include "ui/views/event_sel_dialog.h"
#include "ui/views/event_sel_model.h"

namespace zn::test {
namespace {

using test::kShippedColours;
using test::kShippedDesigns;

// Takes the place of the interpretations window. Each request stores a copy of InterpSelection as
// it stands at that moment, so a test can check both how often the window was asked for and which
// points had been chosen.
class RecordingInterps final : public InterpsWindow {
  public:
    void ShowInterps() override { shown.push_back(InterpSelection); }
    std::vector<InterpSelectionRecord> shown;
};

// The animated chart window on the shipped pages, with a natal chart in the
// list and the clock at 2024-05-01 12:00.
class AnimateWindowTest : public CalcTest {
  protected:
    // The order matters in places: the aspect colours are loaded before TakeSchemeAspectColours
    // reads them, the clock is installed before any window asks for the time, and the natal chart
    // is calculated once tables and settings are in place. The messages are cleared last, so each
    // test counts only its own.
    void SetUp() override
    {
        CalcTest::SetUp();
        home_.emplace(ZN_RESOURCES_DIR);
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        MakeStandardCatalogue();
        InstallChartPagePainters();
        FolderPaths[fpPointsColors] = kShippedColours;
        FolderPaths[fpWheelsDials] = kShippedDesigns;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        LoadColourFile(kShippedColours + "standard.cas", AspectColours, 26, status);
        TakeSchemeAspectColours(AspectColours);
        std::int16_t loaded = 0;
        LoadAspectSet(false, loaded,
                      std::string(ZN_RESOURCES_DIR) + "User Files/Aspects/standard.asp");
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        ReadPointFile(kShippedColours + "all.adp", AspectedPoints, false, read);
        // The fixture keeps its own pointer to the installed clock, so that a test can move the
        // time on with Set().
        clock_ = std::make_shared<FixedClock>(LocalTime{2024, 5, 1, 12, 0, 0});
        InstallClock(clock_);
        ProgramSettings.ACSAtlas = false;
        ProgramSettings.DefaultZoneHours = 0;
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Ann Lee";
        r.Details.Place = "Zurich";
        r.Details.DateTime = DateTimeOf(1990, 7, 15, 14, 30);
        // Zone hours and longitude both count positive to the west of Greenwich. CEST, two hours
        // east, is therefore -2, and Zurich at about 8.54 degrees east is -8.5417.
        r.Details.Zone = MakeZoneRecord(-2, "CEST");
        r.Details.Latitude = 47.3769f;
        r.Details.Longitude = -8.5417f;
        const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
        ASSERT_GE(slot, 1);
        KeepNewChart(slot, 0, false);
        // The id is kept, not the slot. Tests pass the id to the window and turn it back into a
        // slot with ChartSlotOfId when they need the stored chart.
        id_ = ChartSlot(slot).ChartId;
        messages->Clear();
    }
    void TearDown() override
    {
        // The window goes first, while the painters, the clock and the program state it was built
        // on are still in place.
        window_.reset();
        // The painters outlive the program's reset: the next suite starts
        // without them, as it did before.
        InstalledPagePainters() = PageObjectPainters{};
        // Undoes the dial test, which sets the wheel type to 1 for its page.
        WheelType = 0;
        InstallInterpsWindow(nullptr);
        InstallClock(std::make_shared<SystemClock>());
        ResetProgramState();
        home_.reset();
    }
    static DateTimeRecord DateTimeOf(int y, int mo, int d, int h, int mi, int s = 0)
    {
        // Both calls fill the same record, first its date and then its time of day.
        DateTimeRecord t;
        MakeDateRecord(y, mo, d, t);
        MakeTimeRecord(h, mi, s, t);
        return t;
    }
    static std::string Page(const char* name) { return std::string(ZN_RESOURCES_DIR) + name; }
    // The window shown on a page for the charts.
    void Open(const std::string& page, std::vector<std::int16_t> ids, int count)
    {
        // The first entry of ids is a placeholder, because the charts count from 1. One chart is
        // passed as {0, id} with a count of 1, two as {0, id, id} with a count of 2.
        window_ = std::make_unique<AnimateWindow>();
        window_->resize(1000, 700);
        ASSERT_TRUE(window_->ViewAnimCharts(page, std::move(ids), count));
        // Lets Qt deliver the pending show and resize events before a test reads sizes or the
        // picture.
        QApplication::processEvents();
    }
    const WheelLayoutRecord& Wheel(int n = 1) const
    {
        // Looked up afresh in the shared PageWindows on each call, so a test that calls it after a
        // step or a drag sees the values of the latest drawing. Wheels count from 1 here.
        return PageWindows.WindowWheelLayout[kAnimateWindow][static_cast<size_t>(n)];
    }
    // A point's glyph on the shipped uni-wheel: its drawn angle, in the
    // planet ring 0.83 of the way from circle 4 (0.45) to circle 3 (0.77).
    QPointF GlyphOf(const CalcChartSlot& chart, int point) const
    {
        // With these numbers the radius is 0.45 + 0.32 * 0.83 = 0.7156 of the wheel's radius. If
        // the page's circles 3 or 4 change, the presses computed here miss the glyphs.
        const double r = Wheel().Radius * (0.45 + (0.77 - 0.45) * 0.83);
        // The angle is measured from the first cusp, which lies to the left of the centre. As y
        // grows downwards on the screen, adding the sine makes angles run anticlockwise: 0 degrees
        // is left, 90 is straight below, 180 is right.
        const double a = (chart.DisplayAngle[static_cast<size_t>(point)] - chart.Cusps[1]) *
                         std::numbers::pi / 180.0;
        return {Wheel().CentreX - r * std::cos(a), Wheel().CentreY + r * std::sin(a)};
    }
    // A copy of a shipped page, changed.
    std::string ChangedPage(const char* name, const std::function<void(PageClass&)>& change)
    {
        // The page is changed in memory and written under a temporary folder with its old file
        // name, so the shipped page stays as it is for the other tests.
        const PagePtr page = ReadPageFile(Page(name), -1, true);
        EXPECT_TRUE(page);
        change(*page);
        const std::string path = MakeTempFolder("pages") + name;
        EXPECT_TRUE(WritePageFile(path, *page));
        return path;
    }
    // Counts the pixels that are not white, looking at every third column of every third row. That
    // is about one pixel in nine, so a result of 2000 stands for roughly 18000 drawn pixels.
    int Ink() const
    {
        const QImage& image = window_->Picture();
        int ink = 0;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                ink += image.pixelColor(x, y) != QColor(Qt::white);
        return ink;
    }

    // Optional, so that SetUp can create it and TearDown can remove it at a chosen point, after
    // the program state has been reset.
    std::optional<TempHome> home_;
    std::shared_ptr<FixedClock> clock_;
    std::int16_t id_ = 0;
    std::unique_ptr<AnimateWindow> window_;
};

TEST_F(AnimateWindowTest, ASingleChartMovesThroughTimeOnItsPage)
{
    // With a single chart the moving copy is held in slot 114. Where a second entry moves, as in
    // the bi-wheel tests, that one is found in slot 113.
    Open(Page("uni.pag"), {0, id_}, 1);
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    // The expected text is built for midnight although the chart is set for 14:30: only the date
    // goes into DateRecordText, and the time has a text of its own.
    EXPECT_EQ(window_->DateText(), DateRecordText(DateTimeOf(1990, 7, 15, 0, 0)));
    EXPECT_EQ(window_->TimeText(), "14:30");
    EXPECT_EQ(ChartSlot(114).Chart.Details.Name, "Ann Lee");
    EXPECT_EQ(PageWindows.WindowWheelCount[kAnimateWindow], 1);
    // The wheel's dial chart is the moving chart's slot, named negated.
    EXPECT_EQ(Wheel().PointerChartRef, -114);
    // The chart page window was neither made nor told of this page.
    EXPECT_EQ(LoadedChartView(), nullptr);
    const std::string png = ArtifactPath("animate_window_uniwheel.png");
    ASSERT_TRUE(window_->grab().save(QString::fromStdString(png)));
    RecordProperty("image", png);
    EXPECT_GT(Ink(), 2000);
    // A deep copy, so that later drawing into the window's picture cannot change the image it is
    // compared with.
    const QImage before = window_->Picture().copy();

    // A step forward of the default unit (days): the next day, redrawn.
    window_->StepButton(2);
    EXPECT_EQ(window_->DateText(), DateRecordText(DateTimeOf(1990, 7, 16, 0, 0)));
    EXPECT_EQ(ChartSlot(114).Chart.Details.DateTime.day, 16);
    EXPECT_NE(window_->Picture(), before);
    // Button 1 steps back and button 2 forward. Button 4, used in the tests below, starts a run
    // forward.
    window_->StepButton(1);
    EXPECT_EQ(window_->DateText(), DateRecordText(DateTimeOf(1990, 7, 15, 0, 0)));
    // Only the moving slot changed: the user's chart is as it was.
    EXPECT_EQ(ChartSlot(ChartSlotOfId(id_)).Chart.Details.DateTime.day, 15);
}

TEST_F(AnimateWindowTest, ItsImagePrintsThroughThePrintDialogAsTheMovingChart)
{
    Open(Page("uni.pag"), {0, id_}, 1);
    // The request carries a callback as well as its texts: PrintCopy draws the page on whatever
    // port it is given, which lets the test supply a printer that writes a PDF.
    const PrintJobRequest request = window_->PrintRequest();
    EXPECT_EQ(request.Source, "frmAnimate");
    EXPECT_EQ(request.Caption, "Print Current Image");
    EXPECT_FALSE(request.Queue) << "an animation is not queued";
    const std::string pdf = ArtifactPath("animate_window_print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    {
        // The port has a block of its own, so it is finished and gone before another program opens
        // the file.
        QPrinterPort port(printer);
        std::string error;
        ASSERT_TRUE(request.PrintCopy(port, 16, error)) << error;
        ASSERT_TRUE(port.Finish());
    }
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // By now the request and the printing have been checked. Without the tool only the search in
    // the PDF's text is left out, and the test is reported as skipped.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    QProcess p;
    // The dash sends the extracted text to standard output. The two bytes looked for below are the
    // degree sign in UTF-8.
    p.start(pdftotext, {QString::fromStdString(pdf), "-"});
    p.waitForFinished(20000);
    // The wheel's sign and degree labels are there: the page was drawn.
    EXPECT_NE(p.readAllStandardOutput().toStdString().find("\xC2\xB0"), std::string::npos);
}

TEST_F(AnimateWindowTest, RunsAreOneTickAtATimeAndStopOnArrowRelease)
{
    Open(Page("uni.pag"), {0, id_}, 1);
    // The slider's scale is not linear. Its ends are 20 ms and 2000 ms, so a linear scale would
    // give 218 ms at position 100, where the timer below shows 32. The values fit 20 *
    // 100^(position / 1000): at 100 that is 20 * 1.585 = 31.7, rounded to 32.
    window_->SetSlider(0);
    EXPECT_EQ(window_->SliderToolTip(), "0.02s");
    window_->SetSlider(1000);
    EXPECT_EQ(window_->SliderToolTip(), "2s");
    window_->SetSlider(100);
    window_->StepButton(4);
    EXPECT_TRUE(window_->Running());
    EXPECT_EQ(window_->UpdateTimer()->interval(), 32);
    // A single-shot timer has to be started again after each step, so a drawing slower than the
    // interval delays the next step and ticks do not pile up.
    EXPECT_TRUE(window_->UpdateTimer()->isSingleShot());
    // The handler is called directly. No event loop runs between these lines, so the timer cannot
    // fire by itself and the date moves by exactly the ticks made here.
    window_->UpdateTimer_Timer();
    EXPECT_EQ(window_->DateText(), DateRecordText(DateTimeOf(1990, 7, 16, 0, 0)));
    // Re-armed after the step drew.
    EXPECT_TRUE(window_->UpdateTimer()->isActive());
    // An arrow key released stops a run a button started.
    window_->KeyUp(Qt::Key_Right);
    EXPECT_FALSE(window_->Running());
    EXPECT_FALSE(window_->UpdateTimer()->isActive());
    // Holding the left arrow runs backwards.
    window_->KeyDown(Qt::Key_Left);
    // The run goes backwards by the same single day, which brings the 16th back to the 15th.
    window_->UpdateTimer_Timer();
    EXPECT_EQ(window_->DateText(), DateRecordText(DateTimeOf(1990, 7, 15, 0, 0)));
    window_->KeyUp(Qt::Key_Left);
    // "0" steps 1; "-2" is kept, so that a step forward goes back two days.
    window_->TypeSteps("0");
    EXPECT_EQ(window_->StepsText(), "1");
    window_->TypeSteps("-2");
    EXPECT_EQ(window_->StepsText(), "-2");
    // Two steps of minus one day each take the 15th to the 13th, although the button is the one
    // for stepping forward.
    window_->StepButton(2);
    EXPECT_EQ(window_->DateText(), DateRecordText(DateTimeOf(1990, 7, 13, 0, 0)));
    // A date that does not parse leaves the moment.
    window_->TypeDate("31 Foo");
    EXPECT_EQ(window_->DateText(), DateRecordText(DateTimeOf(1990, 7, 13, 0, 0)));
    window_->TypeTime("18:45");
    EXPECT_EQ(ChartSlot(114).Chart.Details.DateTime.hour, 18);
}

TEST_F(AnimateWindowTest, ClockModeFollowsTheClockInTheFirstChartsZone)
{
    window_ = std::make_unique<AnimateWindow>();
    window_->resize(1000, 700);
    window_->SetTransitsOnly();
    AnimationPageFile = Page("uni.pag");
    // The charts are assigned and prepared by hand instead of through Open, so that the first
    // chart's zone can be set after the preparation and before the window shows.
    window_->Model().AssignChartSlots();
    window_->Model().PrepareAnimatedCharts();
    AnimatedCharts[1].Chart.Details.Zone = MakeZoneRecord(-3, "EEST");
    window_->ShowAnimation();
    // A first entry without a chart falls into clock mode.
    EXPECT_FALSE(window_->Model().AnimationMode);
    EXPECT_FALSE(window_->ControlsEnabled());
    EXPECT_TRUE(window_->UpdateTimer()->isActive());
    EXPECT_EQ(window_->UpdateTimer()->interval(), 1000);
    // Local 12:00 on this machine's zone, read three hours east of Greenwich.
    const double expected = JulianDayOfDate(1, 5, 2024) + 0.5 + LocalZoneHours() / 24.0 + 3 / 24.0;
    // A copy, so it still holds the moment before the tick when the seconds are compared below.
    const DateTimeRecord shown = window_->Model().Moment;
    const double jd = JulianDayOfDate(shown.day, shown.month, shown.year) +
                      (shown.hour + shown.minute / 60.0 + shown.second / 3600.0) / 24.0;
    // One and a half seconds, as a fraction of a day of 86400 seconds. This leaves room for
    // rounding when the moment is split into hours, minutes and seconds.
    EXPECT_NEAR(jd, expected, 1.5 / 86400);
    clock_->Set(LocalTime{2024, 5, 1, 12, 0, 1});
    window_->UpdateTimer_Timer();
    // The modulo covers a start at second 59, which the tick takes to 0.
    EXPECT_EQ(window_->Model().Moment.second, (shown.second + 1) % 60);
    EXPECT_EQ(ChartSlot(114).Chart.Details.Name, "Transits");
    // Steps do nothing in clock mode.
    window_->StepButton(2);
    EXPECT_EQ(window_->Model().Moment.second, (shown.second + 1) % 60);
    // Changing to animation mode stops the clock's timer. From then on nothing moves until a step
    // or a run is asked for.
    window_->SetAnimateMode(true);
    EXPECT_TRUE(window_->ControlsEnabled());
    EXPECT_FALSE(window_->UpdateTimer()->isActive());
}

TEST_F(AnimateWindowTest, PagesFitTheSpaceLeftOfThePanel)
{
    // A page with screen formats fills the drawing area.
    Open(Page("uni.pag"), {0, id_}, 1);
    // The panel's width is given in twips, 15 to the pixel at 96 dpi. What is left of the window's
    // width belongs to the picture.
    const QSize area(window_->width() - kAnimatePanelTwips / 15, window_->height());
    EXPECT_EQ(window_->PictureOffset(), QPoint(0, 0));
    EXPECT_EQ(window_->PictureSize(), area);

    // Printer formats only keep their proportions, centred.
    auto printerOnly = [](bool landscape) {
        return [landscape](PageClass& page) {
            for (std::int16_t j = 1; j <= page.NumFormats(); ++j) {
                PageFormat& f = *page.GetFormat(j);
                f.ForPrinter = true;
                f.XPixels = landscape ? 1600 : 800;
                f.YPixels = landscape ? 800 : 1600;
            }
        };
    };
    const std::string portrait = ChangedPage("uni.pag", printerOnly(false));
    // The portrait page is limited by the height: in an area 700 pixels high it is 350 wide, and
    // the width left over is shared equally between the two sides. The tolerance of one pixel
    // allows for rounding.
    window_->ApplyPage(portrait);
    EXPECT_EQ(window_->PictureOffset().y(), 0);
    EXPECT_EQ(window_->PictureSize().height(), area.height());
    EXPECT_NEAR(window_->PictureSize().width(), area.height() / 2.0, 1);
    EXPECT_NEAR(window_->PictureOffset().x(), (area.width() - window_->PictureSize().width()) / 2.0,
                1);
    ASSERT_TRUE(window_->grab().save(
        QString::fromStdString(ArtifactPath("animate_window_printer_page.png"))));
    const std::string landscape = ChangedPage("uni.pag", printerOnly(true));
    // The rename gives the second page a path that differs from the first one's, whatever folder
    // MakeTempFolder returns.
    std::filesystem::rename(landscape, landscape + "2");
    window_->ApplyPage(landscape + "2");
    // The landscape page is limited by the width instead. Its height is half of that, and the free
    // space lies above and below.
    EXPECT_EQ(window_->PictureOffset().x(), 0);
    EXPECT_EQ(window_->PictureSize().width(), area.width());
    EXPECT_NEAR(window_->PictureSize().height(), area.width() / 2.0, 1);
    EXPECT_GT(window_->PictureOffset().y(), 0);
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
}

TEST_F(AnimateWindowTest, AForcedReloadReadsThePageAgainOnce)
{
    Open(Page("uni.pag"), {0, id_}, 1);
    // Showing reloaded the page: the first step reads it once more.
    window_->StepButton(2);
    // Counted only after the first step, because that step still reads the file. The second step
    // then has to leave the count unchanged.
    const int reads = window_->PageReads();
    window_->StepButton(2);
    EXPECT_EQ(window_->PageReads(), reads);
    // A forced redraw costs two reads in all: one at once and one at the next step. The step after
    // that is back to none.
    window_->DoReDraw();
    EXPECT_EQ(window_->PageReads(), reads + 1);
    // After a reload the next drawing reads the file once more.
    window_->StepButton(2);
    EXPECT_EQ(window_->PageReads(), reads + 2);
    window_->StepButton(2);
    EXPECT_EQ(window_->PageReads(), reads + 2);
}

TEST_F(AnimateWindowTest, AMissingWheelDesignIsReportedOnceAndStopsTheRun)
{
    Open(Page("uni.pag"), {0, id_}, 1);
    // The run starts while the designs can still be found, so the failure happens inside a timer
    // tick and has a run to stop.
    window_->StepButton(4);
    ASSERT_TRUE(window_->Running());
    // Neither the page's design nor the default one is there any more.
    FolderPaths[fpWheelsDials] = MakeTempFolder("nodesigns");
    window_->UpdateTimer_Timer();
    // The design reader says what it could not read; the page reports once.
    auto drawErrors = [this] {
        int n = 0;
        for (const auto& m : messages->shown)
            n += m.title == "Draw Error";
        return n;
    };
    EXPECT_EQ(drawErrors(), 1);
    EXPECT_FALSE(window_->Running());
    EXPECT_FALSE(window_->UpdateTimer()->isActive());
    const size_t shown = messages->shown.size();
    // A late tick after the run has stopped must add no message, not even one from the design
    // reader.
    window_->UpdateTimer_Timer();
    EXPECT_EQ(messages->shown.size(), shown);
}

TEST_F(AnimateWindowTest, ASecondClickWithinThreeSecondsInterprets)
{
    auto interps = std::make_shared<RecordingInterps>();
    // Installed before the window opens. TearDown takes it out again, so the next test does not
    // find it.
    InstallInterpsWindow(interps);
    Open(Page("uni.pag"), {0, id_}, 1);
    const CalcChartSlot& chart = ChartSlot(114);
    const QPointF sun = GlyphOf(chart, ptSun);
    const QPointF moon = GlyphOf(chart, ptMoon);
    // The time of a press is passed in as milliseconds, so the test can state the gaps without
    // waiting for them. From 1000 to 2500 is 1.5 seconds, within the limit of 3000, and the second
    // press interprets the pair.
    window_->PicturePress(Qt::LeftButton, sun, 1000);
    EXPECT_TRUE(window_->ClickWait().Waiting(1001));
    EXPECT_TRUE(window_->WaitTimer()->isActive());
    EXPECT_EQ(window_->WaitTimer()->interval(), 3000);
    window_->PicturePress(Qt::LeftButton, moon, 2500);
    ASSERT_EQ(interps->shown.size(), 1u);
    EXPECT_EQ(interps->shown[0].point1, ptSun);
    EXPECT_EQ(interps->shown[0].point2, ptMoon);
    EXPECT_EQ(interps->shown[0].slot1, 114);
    // After three seconds the press picks again.
    window_->PicturePress(Qt::LeftButton, sun, 10000);
    // 3.5 seconds after the press at 10000, so this one is no second click. It starts a new wait
    // of its own, which is why the window is waiting at 13501 and no further interpretation was
    // shown.
    window_->PicturePress(Qt::LeftButton, moon, 13500);
    EXPECT_EQ(interps->shown.size(), 1u);
    EXPECT_TRUE(window_->ClickWait().Waiting(13501));
    // The timer's handler ends the wait at once, although only two milliseconds have passed by the
    // times given to the presses.
    window_->Timer1_Timer();
    EXPECT_FALSE(window_->ClickWait().Waiting(13502));
}

TEST_F(AnimateWindowTest, TheDialPointerDragsStepsAndReadsTheChosenChart)
{
    // Set before the page is opened, since the wheel type decides how the page is first drawn.
    WheelType = 1;
    // A bi-wheel page: the natal chart fixed, transits over it moving.
    Open(Page("bi.pag"), {0, id_, id_}, 2);
    ASSERT_TRUE(AnimatedCharts[1].Fixed);
    ASSERT_FALSE(AnimatedCharts[2].Fixed);
    const QPointF left(Wheel().CentreX - 50, Wheel().CentreY);
    // This press on the dial brings up the pointer panel and its chart menu, which the next checks
    // use.
    window_->PicturePress(Qt::LeftButton, left, 0);
    EXPECT_FALSE(window_->PointerPanel()->isHidden());
    ASSERT_EQ(window_->ChartMenu().size(), 2u);
    // The pointer menu names the fixed chart by id, a moving one by slot.
    window_->mnuChart_Click(2);
    EXPECT_EQ(Wheel().PointerChartRef, -113);
    window_->mnuChart_Click(1);
    EXPECT_EQ(Wheel().PointerChartRef, id_);
    // A drag once around the dial stays inside [0, modulus).
    window_->PicturePress(Qt::LeftButton, QPointF(Wheel().CentreX, Wheel().CentreY + 50), 0);
    // Start values far outside the dial, so that the first reading replaces both.
    double lowest = 1e9, highest = -1e9;
    for (int step = 0; step <= 720; ++step) {
        // Half a degree per step, so 720 steps make one full turn. The path starts to the left of
        // the centre and goes down first, in the direction in which the wheel's angles grow.
        const double a = step * std::numbers::pi / 360.0;
        window_->PictureMove(
            QPointF(Wheel().CentreX - 60 * std::cos(a), Wheel().CentreY + 60 * std::sin(a)));
        lowest = std::min<double>(lowest, Wheel().PointerPosition);
        highest = std::max<double>(highest, Wheel().PointerPosition);
    }
    window_->PictureRelease();
    EXPECT_GE(lowest, 0.0);
    // The upper limit is the dial's modulus of 90, which the pointer must never show, as it goes
    // back to 0 there. Passing 89 proves that the drag covered the dial and did not stop early.
    EXPECT_LT(highest, 90.0);
    EXPECT_GT(highest, 89.0);
    // Holding the spinner's left half steps back every 200 ms until released.
    window_->PicturePress(Qt::LeftButton, QPointF(Wheel().CentreX, Wheel().CentreY + 50), 0);
    window_->PictureRelease();
    // Sets the spinner's step to one degree, which the difference checked below depends on.
    window_->mnuPtr_Click(kStepDegree);
    const float at = Wheel().PointerPosition;
    window_->SpinPress(true);
    EXPECT_TRUE(window_->SpinTimer()->isActive());
    EXPECT_EQ(window_->SpinTimer()->interval(), 200);
    window_->TimerSpin_Timer();
    window_->TimerSpin_Timer();
    window_->SpinRelease();
    EXPECT_FALSE(window_->SpinTimer()->isActive());
    // Three steps of one degree: one made by the press itself and one by each of the two ticks.
    // Releasing adds none.
    EXPECT_NEAR(Wheel().PointerPosition, at - 3, 1e-3);
    ASSERT_TRUE(
        window_->grab().save(QString::fromStdString(ArtifactPath("animate_window_dial.png"))));
}

TEST_F(AnimateWindowTest, GridSettingsAreOfferedOverAHalfGridOnly)
{
    Open(Page("whlgrid.pag"), {0, id_}, 1);
    const PageWindowRecord& drawn = PageWindows.WindowDrawnObjects[kAnimateWindow];
    // Keeps the test from passing on a page where no half grid was drawn and the loop had nothing
    // to prove.
    bool sawGrid = false;
    for (const DrawnWheelRecord& o : drawn.Objects) {
        if (o.ObjectClassID < 0)
            continue;
        // A new menu for each object, so that entries offered for an earlier one are not found
        // again.
        QMenu menu;
        // Inside a half grid's lower triangle and a wheel's circle alike.
        const QPointF inside(o.Left + (o.Right - o.Left) * 0.3, o.Top + (o.Bottom - o.Top) * 0.6);
        const std::string name = window_->FillOptionsMenu(menu, inside);
        bool offered = false;
        for (QAction* a : menu.actions())
            offered = offered || a->text() == "&Grid Settings";
        EXPECT_EQ(offered, name == "Half Grid") << name;
        sawGrid = sawGrid || name == "Half Grid";
    }
    EXPECT_TRUE(sawGrid);
}

TEST_F(AnimateWindowTest, EventsNeedAChartAndMoveTheAnimation)
{
    // The window is used without opening a page, as the refusal has to come from the chart entries
    // alone. First there are none at all, then there is only a transits entry, and each click adds
    // one message.
    window_ = std::make_unique<AnimateWindow>();
    window_->ClearAnimCharts();
    window_->btnEvents_Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "There are no chart events that may be selected.");
    window_->SetTransitsOnly();
    window_->btnEvents_Click();
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->Last().text, "There are no chart events that may be selected.");

    EventRecord move;
    move.Details.Name = "Moved to Berlin";
    move.Details.Place = "Berlin";
    move.Details.DateTime = DateTimeOf(2005, 9, 1, 8, 0);
    move.Details.Zone = MakeZoneRecord(-2, "CEST");
    // The event is stored with the natal chart in the list, which is where the dialog finds it,
    // before the window takes the chart over.
    ChartSlotEvents(ChartSlotOfId(id_)).Events = {move};
    Open(Page("bi.pag"), {0, id_, id_}, 2);
    // Plays the user's part: the callback gets the dialog when it is shown and picks the first
    // event in its list.
    window_->eventSelShown = [](EventSelDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Event Selection - Ann Lee");
        EXPECT_EQ(dialog.minimumSize(), QSize(345, 100));
        dialog.Model().lstEvents_Click(0);
    };
    window_->btnEvents_Click();
    // The chosen event sets the animation's moment, and the moving chart in slot 113 takes over
    // its place as well.
    EXPECT_EQ(window_->DateText(), DateRecordText(DateTimeOf(2005, 9, 1, 0, 0)));
    EXPECT_EQ(ChartSlot(113).Chart.Details.Place, "Berlin");
    EXPECT_EQ(EventChartSlot, 0);

    // Saving: one fixed and one moving chart add one chart.
    const int listed = ChartListCount;
    // The fixed chart is in the list already, so only the moving one is added.
    window_->mnuSaveCalc_Click();
    EXPECT_EQ(ChartListCount, listed + 1);
    EXPECT_EQ(messages->Last().text, "1 chart has been added to the list of calculated charts.");
}

TEST_F(AnimateWindowTest, AnIncompleteSelectionAsksForChartsAndItsCancelShowsNothing)
{
    window_ = std::make_unique<AnimateWindow>();
    int asked = 0;
    // Stands in for the selection window and answers as if it had been cancelled. The page wants
    // three charts and gets two, so the user is asked once, with one placement for each of the
    // three wheels.
    window_->showAnimSel = [&asked](const std::string& caption,
                                    const std::vector<std::string>& placements, bool fromCharts) {
        ++asked;
        EXPECT_FALSE(caption.empty());
        EXPECT_EQ(placements.size(), 3u);
        EXPECT_FALSE(fromCharts);
        return false;
    };
    // A cancelled selection makes the call return false, and the window stays hidden.
    EXPECT_FALSE(window_->ViewAnimCharts(Page("tri.pag"), {0, id_, id_}, 2));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(window_->isVisible());
}

} // namespace
} // namespace zn::test

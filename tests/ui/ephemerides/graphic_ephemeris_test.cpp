// SPDX-License-Identifier: AGPL-3.0-or-later
// The graphic ephemeris window on a real run: the outer planets over a
// year, drawn through the window's sink; the picture is probed where the
// library puts each planet and kept for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../ui_pictures.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/ephemerides/ephemeris_graph.h"
#include "calc/ephemerides/ephemeris_point_lists.h"
#include "calc/ephemerides/ephemeris_run.h"
#include "core/basic/numeric.h"
#include "core/messages/event_pump.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/ephemerides/ephemeris_graph_painter.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/process_runner.h"
#include "support/bytes.h"
#include "support/test_env.h"
#include "ui/common/copy_destination.h"
#include "ui/common/dialog_state.h"
#include "ui/common/dynamic_run_cancel.h"
#include "ui/database/chart_email.h"
#include "ui/ephemerides/graphic_ephemeris_window.h"
#include "ui/print/qprinter_port.h"

// The library itself, the oracle; after the program's headers.
#include "support/swiss_ephemeris.h"

namespace zn::test {
namespace {

using test::kShippedColours;

class GraphicEphemerisTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        InitVocabulary();
        InitBuiltinTables();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        calc = CalcOptions();
        ChartRecord record;
        record.Details.Name = "Radix";
        record.Details.DateTime.year = 1990;
        record.Details.DateTime.month = 6;
        record.Details.DateTime.day = 15;
        record.Details.DateTime.hour = 12;
        record.Details.Latitude = 52.5167f;
        record.Details.Longitude = -13.4f;
        record.HouseSystem = 1;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, calc);
        ASSERT_GT(slot, 0);
        radixId = ChartSlot(slot).ChartId;

        folder = MakeTempFolder("geph") + "/";
        PointSelection selection;
        for (int p : {ptJupiter, ptSaturn, ptUranus, ptNeptune, ptPluto})
            selection.Select(p, 1, true);
        for (const char* ext : {".trp", ".prp", ".pts"})
            WriteFileBytes(folder + "geph" + ext, PointFileBytes(selection));
        DynamicSettings& s = DynamicState;
        for (DynamicPointFileRole role :
             {DynamicPointFileRole::TransitPoints, DynamicPointFileRole::ProgressedPoints,
              DynamicPointFileRole::RadixPoints})
            s.DynamicPointFiles[PointFileIndex(role)] = "geph";
        DynamicRequestBlock& b = s.Blocks[1];
        b.StartDate.year = 2025;
        b.StartDate.month = 1;
        b.StartDate.day = 1;
        b.Period = 1;
        b.PeriodCode = PackPeriodCode(dpuYears, 0);
        b.Longitude = -13.4f;
        b.Latitude = 52.5167f;
        b.ZoneOffset = -1;
        b.RateAndModulus = 360;
        s.DynamicSwitches[dsTransitsToRadix] = -1;
        s.RunUsesTransits = true;
        s.RunUsesRadix = true;
        for (int i :
             {esRadixPositions, esDegreeGridLines, esBackShading, esDateGridLines, esSignLabels})
            s.EphemerisSwitches[static_cast<size_t>(i)] = -1;
    }
    void TearDown() override { delete LoadedGraphicEphemeris(); }

    EphemerisRunResult Run(const std::shared_ptr<EphemerisGraphSink>& sink)
    {
        EphemerisRunContext context(DynamicState, calc);
        context.sink = sink;
        context.pointFolder = folder;
        return CalculateEphemerisRun(radixId, 0, context);
    }

    ScopedRegionalSettings regional{true, false};
    CalcSettings calc;
    int radixId = 0;
    std::string folder;
};

// Whether a pixel near `at` has about the colour.
bool ColourNear(const QImage& image, QPointF at, QColor colour)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c =
                image.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                90)
                return true;
        }
    return false;
}

TEST_F(GraphicEphemerisTest, ARealRunDrawsEachPlanetWhereTheLibraryPutsIt)
{
    GraphicEphemerisWindow& window = ShowGraphicEphemeris(nullptr);
    window.resize(1100, 760);
    const EphemerisRunResult result = Run(GraphicEphemerisSink(nullptr));
    ASSERT_EQ(result.status, EphemerisRunStatus::Finished) << result.error;
    EXPECT_EQ(window.btnQuit->text(), "&Quit");
    EXPECT_TRUE(window.btnPrint->isEnabled());

    const GraphState& g = GraphicEphemerisGraph;
    ASSERT_EQ(g.GraphPlottedCount(), 5);
    QImage image = window.Picture();
    image.setDevicePixelRatio(1);
    image = image.scaled(1500, 900);
    // The window's layout, rebuilt: local 0h of 1 Jan 2025 to that of 2026.
    const double start = swe_julday(2025, 1, 1, 0, SE_GREG_CAL);
    const GraphLayout layout(g, start, swe_julday(2026, 1, 1, 0, SE_GREG_CAL), QSizeF(1500, 900));
    const GraphLooks looks = GraphLooksOf(g, *GraphicEphemerisReport, DynamicState);
    EXPECT_EQ(looks.radix.size(), 5u); // the natal outer planets as level lines
    const int bodies[] = {SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
    for (int i = 0; i < 5; ++i) {
        const int point = g.GraphPlottedPoints[static_cast<size_t>(i)];
        const QColor colour = looks.tracks.at(point).colour;
        for (const double day : {40.0, 150.0, 260.0}) {
            double x[6] = {};
            char serr[256] = {};
            swe_calc_ut(start + day + 1.0 / 24, bodies[i], 0, x, serr);
            if (x[0] < 3 || x[0] > 357)
                continue; // on the folded edge: drawn at either
            const QPointF at(layout.X(start + day), layout.Y(x[0]));
            EXPECT_TRUE(ColourNear(image, at, colour))
                << "body " << bodies[i] << " day " << day << " at " << at.x() << "," << at.y();
        }
    }
    EXPECT_TRUE(window.grab().toImage().save(
        QString::fromStdString(ArtifactPath("graphic_ephemeris_window.png"))));
    EXPECT_TRUE(
        window.Picture().save(QString::fromStdString(ArtifactPath("graphic_ephemeris_graph.png"))));
}

// Unicode has one Capricorn: the second form is drawn in the typeface the
// glyph map names for it, so the sign label beside the scale tells the two
// options apart as the wheel does.
TEST_F(GraphicEphemerisTest, CapricornsTwoFormsLabelTheScaleDifferently)
{
    const GraphState graph;
    const GraphLayout layout(graph, 2451545.0, 2451910.0, QSizeF(1100, 700));
    GraphOptions options;
    options.signLabels = true;
    auto paint = [&](int capricornCode) {
        GraphLooks looks;
        looks.signs.assign(13, QString());
        for (int s = 1; s <= 12; ++s)
            looks.signs[static_cast<size_t>(s)] = TheGlyphMap().Drawn(127 + s);
        looks.signs[10] = TheGlyphMap().Drawn(capricornCode);
        QImage image(1100, 700, QImage::Format_RGB32);
        QPainter painter(&image);
        PaintGraphFrame(painter, layout, graph, options, looks, "");
        painter.end();
        return image;
    };
    const QImage first = paint(137);
    const QImage second = paint(250);
    const QPoint label(static_cast<int>(layout.Plot().right() + 44),
                       static_cast<int>(layout.Y(285)));
    int differing = 0, inkFirst = 0;
    for (int y = label.y() - 20; y <= label.y() + 20; ++y)
        for (int x = label.x() - 20; x <= label.x() + 20; ++x) {
            differing += std::abs(qGray(first.pixel(x, y)) - qGray(second.pixel(x, y))) > 64;
            inkFirst += qGray(first.pixel(x, y)) < 128;
        }
    EXPECT_GT(inkFirst, 10);  // the first form is drawn at all
    EXPECT_GT(differing, 10); // and the second is another shape
    // Away from Capricorn's label the two pictures are the same.
    EXPECT_EQ(first.copy(0, 0, label.x() - 30, 700), second.copy(0, 0, label.x() - 30, 700));
}

TEST_F(GraphicEphemerisTest, ItsPrintIsOneLandscapePage)
{
    GraphicEphemerisWindow& window = ShowGraphicEphemeris(nullptr);
    const EphemerisRunResult result = Run(GraphicEphemerisSink(nullptr));
    ASSERT_EQ(result.status, EphemerisRunStatus::Finished) << result.error;
    const PrintJobRequest request = window.PrintRequest();
    EXPECT_EQ(request.Source, "Graphic Ephemeris");
    EXPECT_EQ(request.Prompt, "Send graphic ephemeris to printer?");
    EXPECT_FALSE(request.Queue);
    const std::string pdf = ArtifactPath("graphic_ephemeris_print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    {
        QPrinterPort port(printer);
        std::string error;
        ASSERT_TRUE(request.PrintCopy(port, 16, error)) << error;
        ASSERT_TRUE(port.Finish());
    }
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    QProcess p;
    p.start(pdfinfo, {QString::fromStdString(pdf)});
    p.waitForFinished(20000);
    const std::string info = p.readAllStandardOutput().toStdString();
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("Zenthra - Graphic Ephemeris"), std::string::npos) << info;
    // "Page size:       842 x 595 pts (A4)": wider than high.
    const std::size_t size = info.find("Page size:");
    ASSERT_NE(size, std::string::npos);
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2);
    EXPECT_GT(width, height);
}

// It opens maximised, and its normal size holds the whole graph on a screen
// that has the room (the tests' 1600 by 1000).
TEST_F(GraphicEphemerisTest, ItsNormalSizeHoldsTheWholeGraph)
{
    GraphicEphemerisWindow& window = ShowGraphicEphemeris(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(window.isMaximized());
    window.showNormal();
    QApplication::processEvents();
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->widget(), nullptr);
    EXPECT_GE(scroll->viewport()->width(), scroll->widget()->width());
    EXPECT_GE(scroll->viewport()->height(), scroll->widget()->height());
    window.close();
}

TEST_F(GraphicEphemerisTest, AWindowClosedDuringTheRunIsLetGo)
{
    std::shared_ptr<EphemerisGraphSink> sink = GraphicEphemerisSink(nullptr);
    std::weak_ptr<EphemerisGraphSink> held = sink;
    sink.reset();
    delete LoadedGraphicEphemeris();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(Run(held.lock()).status, EphemerisRunStatus::Finished);
    EXPECT_EQ(LoadedGraphicEphemeris(), nullptr);
}

// The window's button reads "Cancel" while the run steps: a click on it, let
// through while the run pauses, stops the run after that step; the window
// shows the graph so far, its button says "Quit" again, and no cancel is
// left for the next run, which runs whole.
class ClickingGraphPump : public EventPump {
  public:
    explicit ClickingGraphPump(QPushButton* button) : button_(button) {}
    void RunPendingEvents() override
    {
        if (++pumped == 5)
            button_->click();
    }
    int pumped = 0;

  private:
    QPushButton* button_;
};

TEST_F(GraphicEphemerisTest, ItsCancelButtonStopsTheRun)
{
    GraphicEphemerisWindow& window = ShowGraphicEphemeris(nullptr);
    auto pump = std::make_shared<ClickingGraphPump>(window.btnQuit);
    InstallEventPump(pump);
    EphemerisRunContext context(DynamicState, calc);
    context.sink = GraphicEphemerisSink(nullptr);
    context.pointFolder = folder;
    context.keepRunning = KeepDynamicRunGoing;
    EphemerisRunResult result;
    {
        const DynamicCancelScope scope;
        result = CalculateEphemerisRun(radixId, 0, context);
    }
    EXPECT_EQ(result.status, EphemerisRunStatus::Cancelled);
    EXPECT_EQ(result.steps, 3); // two pauses before the steps, one after each
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.btnQuit->text(), "&Quit");
    EXPECT_FALSE(GraphicEphemerisReport->EndDate().empty());

    const EphemerisRunResult again = CalculateEphemerisRun(radixId, 0, context);
    InstallEventPump(nullptr);
    EXPECT_EQ(again.status, EphemerisRunStatus::Finished);
    EXPECT_GT(again.steps, 50); // the whole year
}

// Copy/Send to an e-mail: the file form's picture is written into the
// private mail folder and handed to the mail program as its attachment.
TEST_F(GraphicEphemerisTest, AnEmailedGraphGoesAsAnAttachment)
{
    ShowGraphicEphemeris(nullptr).resize(900, 600);
    ASSERT_EQ(Run(GraphicEphemerisSink(nullptr)).status, EphemerisRunStatus::Finished);
    ScopedRecordingProcessRunner runner;
    ShowCopyOptions = [](QWidget*) {
        CopyDestinationCode = 6; // e-mail, JPEG
        DialogCancelled = false;
    };
    LoadedGraphicEphemeris()->CopySend();
    ShowCopyOptions = nullptr;
    ASSERT_EQ(runner->started.size(), 1u);
    const std::vector<std::string>& a = runner->started[0].arguments;
    EXPECT_EQ(runner->started[0].program, "xdg-email");
    const auto attach = std::find(a.begin(), a.end(), "--attach");
    ASSERT_TRUE(attach != a.end() && attach + 1 != a.end());
    EXPECT_EQ(attach[1].rfind(MailAttachmentFolder(), 0), 0u) << attach[1];
    const QImage picture(QString::fromStdString(attach[1]), "JPEG");
    EXPECT_FALSE(picture.isNull()) << attach[1];
}

} // namespace
} // namespace zn::test

// SPDX-License-Identifier: AGPL-3.0-or-later
// Graphic Ephemeris steps: recorded from the window's own commands, kept in
// a task file, and replayed on other charts into the same window; each
// output is held against what the window's commands give directly.

#include "ui/tasks/task_output_graphic.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>

#include <optional>

#include "../ui_pictures.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/report_writer.h"
#include "calc/ephemerides/ephemeris_run.h"
#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/time/date_text.h"
#include "core/values/chart_points.h"
#include "data/tasks/task_list.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/folder_listing.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/copy_destination.h"
#include "ui/common/dialog_state.h"
#include "ui/database/new_chart.h"
#include "ui/ephemerides/graphic_ephemeris_window.h"
#include "ui/main/graphic_ephemeris_tasks.h"
#include "ui/tasks/report_step_recorder.h"
#include "ui/tasks/task_output_steps.h"
#include "ui/tasks/task_replay.h"

namespace zn::test {
namespace {

// The save dialog's answers in turn; an empty answer cancels.
class GraphStepDialog : public SaveFileDialog {
  public:
    bool Show(const SaveDialogRequest& request, std::string& path) override
    {
        asked.push_back(request);
        if (answers.empty())
            return false;
        path = answers.front();
        answers.erase(answers.begin());
        return !path.empty();
    }
    std::vector<std::string> answers;
    std::vector<SaveDialogRequest> asked;
};

// The outer planets over a year against three real charts, in a private
// home, the window made by the program's own joining of window and tasks.
class GraphStepTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home_.emplace();
        for (int f : {fpTemporary, fpPointsColors, fpTasks})
            MakeFolderPath(FolderPaths[f]);
        InitVocabulary();
        InitBuiltinTables();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        for (int i = 0; i < 3; ++i) {
            ChartRecord record;
            record.Details.Name = "Chart " + std::to_string(i + 1);
            record.Details.DateTime.year = static_cast<std::int16_t>(1950 + 17 * i);
            record.Details.DateTime.month = static_cast<std::int16_t>(2 + 3 * i);
            record.Details.DateTime.day = 15;
            record.Details.DateTime.hour = 12;
            record.Details.Latitude = 52.5167f;
            record.Details.Longitude = -13.4f;
            record.HouseSystem = 1;
            const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
            ASSERT_GT(slot, 0);
            KeepNewChart(slot, 0, false);
            ids_.push_back(ChartSlot(slot).ChartId);
        }
        PointSelection selection;
        for (int p : {ptJupiter, ptSaturn, ptUranus, ptNeptune, ptPluto})
            selection.Select(p, 1, true);
        for (const char* ext : {".trp", ".prp", ".pts"})
            WriteFileBytes(FolderPaths[fpPointsColors] + "geph" + ext, PointFileBytes(selection));
        // The request as the selection window collects it: the block
        // holds the point files and switches the run reads.
        DynamicRequestBlock& b = DynamicState.Blocks[drtEphemeris];
        for (DynamicPointFileRole role :
             {DynamicPointFileRole::TransitPoints, DynamicPointFileRole::ProgressedPoints,
              DynamicPointFileRole::RadixPoints})
            b.PointFiles[static_cast<std::size_t>(PointFileIndex(role))] = "geph";
        b.StartDate.year = 2025;
        b.StartDate.month = 1;
        b.StartDate.day = 1;
        b.Period = 1;
        b.PeriodCode = PackPeriodCode(dpuYears, 0);
        b.Longitude = -13.4f;
        b.Latitude = 52.5167f;
        b.ZoneOffset = -1;
        b.RateAndModulus = 360;
        b.Description = "Outer planets";
        b.Mode = kDynamicModeEphemeris;
        b.Switches[dsTransitsToRadix] = -1;
        b.Switches[8] = -1;  // radix positions
        b.Switches[12] = -1; // back shading
        b.Switches[13] = -1; // degree grid lines
        b.Switches[14] = 3;  // date grid lines, sign labels
        ApplyDynamicSettingsRecord(b, DynamicState);
        InstallGraphicEphemerisTasks(nullptr);
        TaskOutputDevicesInUse().fileDialog = &dialog_;
        folder_ = MakeTempFolder("graph-steps") + "/";
        messages->Clear();
    }
    void TearDown() override
    {
        RemoveGraphicEphemerisTasks();
        delete LoadedGraphicEphemeris();
        ShowCopyOptions = nullptr;
        ResetTaskOutputDevices();
        ResetProgramState();
        home_.reset();
    }

    // The run as the dynamic selection window makes it, on one chart.
    GraphicEphemerisWindow& RunDirect(int chartId)
    {
        const CalcSettings calc = CalcOptions();
        EphemerisRunContext context(DynamicState, calc);
        context.sink = GraphicEphemerisSink(nullptr);
        context.pointFolder = FolderPaths[fpPointsColors];
        context.pointGlyph = PointGlyphOrBlank;
        context.chartDetailsText = [](int slot) {
            std::string text;
            DynamicReportWriter().DescribeChartDetails(slot, 1, text);
            return text;
        };
        const EphemerisRunResult result = CalculateEphemerisRun(chartId, 0, context);
        EXPECT_EQ(result.status, EphemerisRunStatus::Finished) << result.error;
        return *LoadedGraphicEphemeris();
    }
    // The window's Copy button with the copy dialog's choice and the file.
    void CopyFromWindow(GraphicEphemerisWindow& window, int code, const std::string& path)
    {
        ShowCopyOptions = [code](QWidget*) {
            CopyDestinationCode = code;
            DialogCancelled = false;
        };
        window.fileDialog = &dialog_;
        dialog_.answers = {path};
        window.btnCopy->click();
    }
    TaskStep GraphStep(int destination)
    {
        TaskList list;
        RecordTaskStep(list, TaskGraphicEphemeris, {});
        TaskStep step = list.Step(1);
        step.Destination = static_cast<std::uint8_t>(destination);
        step.DynRequest = EncodeTaskDynamicRequest(DynamicState.Blocks[drtEphemeris]);
        step.Rule.dateTime = DynamicState.Blocks[drtEphemeris].StartDate;
        step.ChartCount = 1;
        step.Charts[0] = 1;
        return step;
    }
    void ExpectNoTemporaryPicture()
    {
        for (const std::string& name : ListFolder(FolderPaths[fpTemporary], {.hidden = true}).files)
            EXPECT_EQ(name.find("bm~"), std::string::npos) << name;
    }

    ScopedRegionalSettings regional_{true, false};
    std::optional<TempHome> home_;
    std::vector<std::int16_t> ids_;
    GraphStepDialog dialog_;
    std::string folder_;
};

// Recorded from the window (a run shown, a metafile copy, Quit), saved and
// loaded back, and run on another chart: the replay's metafile is the one
// the window's own commands give for that chart, byte for byte, and the
// window is hidden at the end as it was closed when recorded.
TEST_F(GraphStepTest, RecordedGraphReplaysOnAnotherChartAsItsDirectCommands)
{
    StartRecording();
    GraphicEphemerisWindow& recorded = RunDirect(ids_[0]);
    CopyFromWindow(recorded, 4, folder_ + "recorded.svg");
    recorded.btnQuit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    StopRecording();
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;

    TaskList& list = CurrentTaskList();
    ASSERT_EQ(list.StepCount(), 2);
    EXPECT_EQ(list.Step(1).Destination, DestView);
    EXPECT_EQ(list.Step(2).Destination, DestDiskWmf);
    EXPECT_EQ(list.Step(1).ParamC, 0);
    EXPECT_EQ(list.Step(2).ParamC, 1) << "Quit marks the last step";
    EXPECT_EQ(list.header.BaseChartCount, 1);
    EXPECT_EQ(TaskStepDescription(list.Step(2)),
              "GRAPHIC EPHEMERIS; To Disk as WMF; Outer planets; Source:  1");
    std::string error;
    const std::string file = folder_ + "graph.tsk";
    ASSERT_TRUE(SaveTaskFile(file, list, error)) << error;
    TaskList loaded;
    ASSERT_TRUE(LoadTaskFile(file, loaded, error)) << error;

    // Another request in force, as a later session would have.
    DynamicState.Blocks[drtEphemeris].Period = 5;
    dialog_.answers = {folder_ + "replayed.svg"};
    EXPECT_TRUE(PerformTaskPass(loaded, {ids_[1]}, ProgramTaskServices()));
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    ASSERT_EQ(dialog_.asked.size(), 2u);
    EXPECT_NE(dialog_.asked[1].filter.find("svg"), std::string::npos) << dialog_.asked[1].filter;
    ASSERT_NE(LoadedGraphicEphemeris(), nullptr);
    EXPECT_FALSE(LoadedGraphicEphemeris()->isVisible());
    EXPECT_EQ(DynamicState.Blocks[drtEphemeris].Period, 1);

    CopyFromWindow(RunDirect(ids_[1]), 4, folder_ + "direct.svg");
    const std::string replayed = ReadFileBytes(folder_ + "replayed.svg");
    ASSERT_FALSE(replayed.empty());
    // Compared whole: a difference names the files to look at.
    EXPECT_TRUE(replayed == ReadFileBytes(folder_ + "direct.svg")) << folder_;
    EXPECT_FALSE(replayed == ReadFileBytes(folder_ + "recorded.svg")) << "the chart matters";
}

struct GraphCopyCase {
    const char* name;
    int destination;
    const char* file;   // nullptr: no file asked
    const char* format; // what the file decodes as; nullptr: not a picture
};

class GraphCopySteps : public GraphStepTest, public ::testing::WithParamInterface<GraphCopyCase> {};

// Each destination sends the graph of the step's chart where it says: the
// pictures decode at the graph's size, nothing of the temporary picture is
// left behind.
TEST_P(GraphCopySteps, DestinationTakesTheGraph)
{
    const GraphCopyCase& c = GetParam();
    TaskChartTable charts{};
    charts[1] = ids_[2];
    std::string printed;
    if (c.destination == DestPrint) {
        printed = folder_ + "printed.pdf";
        TaskOutputDevicesInUse().preparePrinter = [printed](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(printed));
        };
    }
    const std::string path = c.file ? folder_ + c.file : "";
    dialog_.answers = {path};
    QGuiApplication::clipboard()->clear();
    std::string error;
    ASSERT_TRUE(PerformGraphicEphemerisStep(GraphStep(c.destination), charts,
                                            CurrentDateTimeRecord(), error))
        << error;
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    EXPECT_EQ(dialog_.asked.size(), c.file ? 1u : 0u);
    const QImage shown = LoadedGraphicEphemeris()->Picture();
    if (c.format && c.file) {
        QImageReader reader(QString::fromStdString(path));
        EXPECT_EQ(reader.format().toStdString(), c.format);
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), shown.size()) << reader.errorString().toStdString();
    } else if (c.format) {
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), shown.size());
    } else if (c.file) {
        EXPECT_EQ(ReadFileBytes(path).substr(0, 5), "%PDF-");
    }
    if (c.destination == DestClipboardWmf) {
        EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
    }
    if (!printed.empty()) {
        EXPECT_EQ(ReadFileBytes(printed).substr(0, 5), "%PDF-");
    }
    EXPECT_TRUE(LoadedGraphicEphemeris()->isVisible());
    ExpectNoTemporaryPicture();
    if (c.destination == DestView) {
        LoadedGraphicEphemeris()->resize(1000, 700);
        EXPECT_TRUE(LoadedGraphicEphemeris()->grab().toImage().save(
            QString::fromStdString(ArtifactPath("graphic_ephemeris_replayed.png"))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, GraphCopySteps,
    ::testing::Values(GraphCopyCase{"View", DestView, nullptr, nullptr},
                      GraphCopyCase{"ClipboardBitmap", DestClipboardBmp, nullptr, "png"},
                      GraphCopyCase{"ClipboardMetafile", DestClipboardWmf, nullptr, nullptr},
                      GraphCopyCase{"Bitmap", DestDiskBmp, "graph.bmp", "bmp"},
                      GraphCopyCase{"Jpeg", DestDiskJpg, "graph.jpg", "jpeg"},
                      GraphCopyCase{"Gif", DestDiskGif, "graph.gif", "gif"},
                      GraphCopyCase{"Pdf", DestDiskPdf, "graph.pdf", nullptr},
                      GraphCopyCase{"Print", DestPrint, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A cancelled file skips the copy and the pass goes on; a step whose chart
// is missing ends its pass with a message naming it, and hides nothing.
TEST_F(GraphStepTest, CancelSkipsTheCopyAndAFailingStepIsNamed)
{
    TaskChartTable charts{};
    charts[1] = ids_[0];
    std::string error;
    dialog_.answers = {""};
    EXPECT_TRUE(
        PerformGraphicEphemerisStep(GraphStep(DestDiskGif), charts, CurrentDateTimeRecord(), error))
        << error;
    EXPECT_TRUE(ListFolder(folder_, {}).files.empty());

    TaskList list;
    ClearTaskList(list, {});
    RecordTaskStep(list, TaskGraphicEphemeris, {});
    list.Step(1) = GraphStep(DestView);
    list.Step(1).ChartCount = 2;
    list.Step(1).Charts[1] = 2; // made by no step of this task
    list.header.BaseChartCount = 1;
    messages->Clear();
    EXPECT_FALSE(PerformTaskPass(list, {ids_[0]}, ProgramTaskServices()));
    ASSERT_EQ(messages->shown.size(), 1u);
    const std::string& text = messages->Last().text;
    EXPECT_NE(text.find("step 1 (GRAPHIC EPHEMERIS; View; Outer planets"), std::string::npos)
        << text;
    EXPECT_NE(text.find("chart 2 of the task is not available"), std::string::npos) << text;
}

} // namespace
} // namespace zn::test

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_output_steps.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <filesystem>
#include <optional>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "data/tasks/task_list.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_painters.h"
#include "platform/clipboard.h"
#include "platform/folder_listing.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/text_report_dispatch.h"
#include "support/case_names.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/database/new_chart.h"
#include "ui/tasks/task_output_model.h"
#include "ui/tasks/task_replay.h"
#include "ui/views/chart_view.h"
#include "ui/views/report_view.h"

namespace zn::test {
namespace {

// The answers of the save dialog a replayed step asks, and what it asked.
class OutputStepDialog : public SaveFileDialog {
  public:
    // Each question is noted before an answer is picked, so a cancelled one still counts in asked.
    // An empty answer plays the user's Cancel: the result is false and path stays as the caller
    // left it.
    bool Show(const SaveDialogRequest& request, std::string& path) override
    {
        asked.push_back(request);
        if (!queued.empty()) {
            // A queued answer is moved into answer, so when the queue runs dry the last one is
            // given again to later questions. With two queued paths, a third question would get
            // the second path.
            answer = queued.front();
            queued.erase(queued.begin());
        }
        if (answer.empty())
            return false;
        path = answer;
        return true;
    }
    // Stays in force from question to question until a test or the queue changes it; empty means
    // Cancel.
    std::string answer;
    std::vector<std::string> queued; // answers of the next questions, in turn
    std::vector<SaveDialogRequest> asked;
};

// Runs a command line tool on the PDF and returns what it prints. A tool that is not installed
// yields an empty text rather than an error.
std::string OutputStepPdfText(const char* tool, const std::string& pdf)
{
    QProcess p;
    QStringList arguments{QString::fromStdString(pdf)};
    // Without an output name pdftotext writes a .txt file beside the PDF, which would return no
    // text here and add a file to the folder the tests list. The dash sends the text to standard
    // output; pdfinfo prints there by itself.
    if (std::string(tool) == "pdftotext")
        arguments << "-";
    p.start(QStandardPaths::findExecutable(tool), arguments);
    p.waitForFinished(20000);
    return p.readAllStandardOutput().toStdString();
}

// Pixels that are neither the page's white nor black: the wheel's colours.
int ColouredPixels(const QImage& image)
{
    // Each third pixel of each third row is sampled, so one count stands for about nine pixels of
    // the image.
    int count = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const QColor c = image.pixelColor(x, y);
            const int hi = std::max({c.red(), c.green(), c.blue()});
            const int lo = std::min({c.red(), c.green(), c.blue()});
            // Any grey has equal channels and a spread of 0, whatever its brightness. A red of
            // (200, 30, 30) has a spread of 170 and counts; a faint tint of (120, 100, 90) has 30
            // and does not.
            count += hi - lo > 60 ? 1 : 0;
        }
    return count;
}

// Pins three answers for each destination in the table: the way the page is drawn, the image code,
// and whether a file has to be asked for.
TEST(TaskOutputModel, DestinationsGiveTheirModesCodesAndFiles)
{
    struct Row {
        int destination, mode, code;
        bool asks;
    };
    // A code of 0 does not mean that nothing comes out: the clipboard metafile, View and Print
    // have it too, and their mode tells them apart. The codes 4, 7 and 9 are the ones the chart
    // window's CopyImageTo is given further down for a metafile, a GIF and a PDF.
    const Row rows[] = {
        {DestNone, tpmOffScreen, 0, false},
        {DestClipboardBmp, tpmOffScreen, 1, false},
        {DestClipboardWmf, tpmMetafileClipboard, 0, false},
        {DestDiskBmp, tpmOffScreen, 3, true},
        {DestDiskWmf, tpmMetafileFile, 4, true},
        {DestDiskJpg, tpmOffScreen, 5, true},
        {DestClipboard, tpmOffScreen, 0, false},
        {DestView, tpmView, 0, false},
        {DestPrint, tpmPrint, 0, false},
        {DestDiskGif, tpmOffScreen, 7, true},
        {DestDiskPdf, tpmMetafileFile, 9, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(DestinationName(row.destination));
        EXPECT_EQ(TaskPageOutputMode(row.destination), row.mode);
        EXPECT_EQ(TaskImageOutputCode(row.destination), row.code);
        EXPECT_EQ(TaskDestinationAsksFile(row.destination), row.asks);
    }
}

// A .svg or .wmf extension decides in any letter case; for other names the setting does.
TEST(TaskOutputModel, AMetafileTakesTheFormItsNameAsksFor)
{
    struct Row {
        const char* path;
        bool setting, svg;
    };
    // The last two rows guard the search for the extension: a file called just "svg" has none, and
    // the dot in the folder "a.svg" is not part of the file name, so both follow the setting. So
    // does .emf, which is neither of the two deciding extensions.
    const Row rows[] = {
        {"/home/u/chart.svg", false, true}, {"/home/u/chart.SVG", false, true},
        {"/home/u/chart.wmf", true, false}, {"/home/u/chart.Wmf", true, false},
        {"/home/u/chart.emf", true, true},  {"/home/u/chart", false, false},
        {"/home/u/svg", true, true},        {"/home/u/a.svg/chart", false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MetafileIsSvg(row.path, row.setting), row.svg) << row.path;
    }
}

// Goes from the step's chart numbers to chart ids, then to the sets a page is drawn with, and last
// to the page's file.
TEST(TaskOutputModel, ChartsAreTakenInWholeSetsOfThePage)
{
    TaskStep step;
    step.ChartCount = 5;
    // Number 16 has no chart in the table below. It must come out as id 0 in its own place and not
    // be dropped, or the charts after such a gap would move to other places on the page.
    step.Charts = {1, 2, 3, 4, 16};
    TaskChartTable charts{};
    charts[1] = 11, charts[2] = 12, charts[3] = 13, charts[4] = 14;
    const std::vector<std::int16_t> ids = TaskStepChartIds(step, charts);
    EXPECT_EQ(ids, (std::vector<std::int16_t>{11, 12, 13, 14, 0}));

    using Sets = std::vector<std::vector<std::int16_t>>;
    // Five ids at two for each page make two whole sets, and the fifth is left over. Each set
    // opens with a 0 because a page's charts are counted from 1.
    EXPECT_EQ(TaskPageChartSets(ids, 2), (Sets{{0, 11, 12}, {0, 13, 14}}));
    // The 0 of the chart that was not made still fills the fifth place, so the set counts as
    // whole.
    EXPECT_EQ(TaskPageChartSets(ids, 5), (Sets{{0, 11, 12, 13, 14, 0}}));
    // Five charts cannot fill a page of six, so there is no set at all.
    EXPECT_EQ(TaskPageChartSets(ids, 6), Sets{});
    // A page that needs no charts still gets one set, holding just the unused place 0, and so is
    // not mistaken for a page with too few charts.
    EXPECT_EQ(TaskPageChartSets({}, 0), (Sets{{0}}));

    SetTaskText(step.ItemName, "uni");
    // ParamA picks the folder: 0 takes the first one given, 1 the second. The bare name gets its
    // .pag extension here.
    EXPECT_EQ(TaskPageFilePath(step, "/p/", "/s/"), "/p/uni.pag");
    step.ParamA = 1;
    EXPECT_EQ(TaskPageFilePath(step, "/p/", "/s/"), "/s/uni.pag");
}

// Builds a record whose name and day are the only differences between the fixture's charts, so a
// picture or text that follows the wrong chart can be told from the right one.
ChartRecord OutputStepChart(const char* name, int day)
{
    ChartRecord r;
    // The general set-up comes first so that the values assigned below are the ones that stand.
    InitChartRecord(r, CalcOptions());
    r.Details.Name = name;
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = static_cast<std::uint8_t>(day);
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    // Hours and degrees are counted positive to the west: CEST, two hours ahead of UTC, is -2, and
    // the eastern longitude below is negative as well.
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    return r;
}

// Two real charts and the shipped uni-wheel page, as the program has them
// after start-up; the step's files go to a private folder.
class TaskOutputStepTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home_.emplace(ZN_RESOURCES_DIR);
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        MakeStandardCatalogue();
        FolderPaths[fpPointsColors] = kShippedColours;
        FolderPaths[fpWheelsDials] = kShippedDesigns;
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InstallChartPagePainters();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        LoadColourFile(kShippedColours + "standard.cas", AspectColours, 26, status);
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        ReadPointFile(kShippedColours + "all.adp", AspectedPoints, false, read);
        // Gives charts for 15 and 16 July 1990 and puts their ids in places 1 and 2 of the table.
        // Place 0 stays unused, so a step's chart number is directly the index.
        for (int i = 0; i < 2; ++i) {
            const int slot = CalcRadixChart(
                OutputStepChart(i == 0 ? "First task chart" : "Second task chart", 15 + i), "",
                EventList{}, "", 0, 0, CalcOptions());
            // A slot below 1 means that the chart was not calculated; stopping here keeps the
            // lines below from using such a slot.
            ASSERT_GE(slot, 1);
            KeepNewChart(slot, 0, false);
            charts_[static_cast<std::size_t>(i) + 1] = ChartSlot(slot).ChartId;
        }
        folder_ = MakeTempFolder("output-steps");
        // The devices hold a pointer to a member of this fixture, so TearDown has to reset them
        // before the fixture is destroyed.
        TaskOutputDevicesInUse().fileDialog = &dialog_;
        // Tests that expect no message, or exactly one, must not see those raised during set-up.
        messages->Clear();
    }
    // The devices let go of the dialog first, and the private home is given up last, when the
    // program state that used its folders has been reset.
    void TearDown() override
    {
        ResetTaskOutputDevices();
        ResetProgramState();
        home_.reset();
    }
    // Makes a step for the shipped page "uni", which takes one chart. The step names the task's
    // charts 1 up to chartCount, so a count of 2 gives {1, 2}, the two charts that SetUp made; a
    // higher count would name charts that are not in the table.
    TaskStep PageStep(int destination, int chartCount = 1)
    {
        TaskStep step;
        step.Kind = TaskPage;
        step.Destination = static_cast<std::uint8_t>(destination);
        SetTaskText(step.ItemName, "uni");
        // Takes the page from the program's own folder instead of the user's, as TaskPageFilePath
        // shows above.
        step.ParamA = 1;
        step.ChartCount = static_cast<std::int16_t>(chartCount);
        for (int i = 0; i < chartCount; ++i)
            step.Charts[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
        return step;
    }
    // Performs a single step outside a pass, on a copy, so one prepared step can be changed and
    // performed again. The old error text is cleared first and error_ then speaks for this step
    // alone.
    bool Perform(TaskStep step)
    {
        error_.clear();
        return PerformTaskOutputStep(step, charts_, error_);
    }
    // Nothing of the temporary pictures stays behind.
    void ExpectNoTemporaryPicture()
    {
        // Hidden files are listed too, so a leftover cannot escape by its attribute.
        for (const std::string& name : ListFolder(FolderPaths[fpTemporary], {.hidden = true}).files)
            EXPECT_EQ(name.find("bm~"), std::string::npos) << name;
    }

    // Optional so that SetUp and TearDown decide when the home begins and ends, not the fixture's
    // constructor and destructor.
    std::optional<TempHome> home_;
    // Starts as all zeros, and an id of 0 means that the task has no chart of that number.
    TaskChartTable charts_{};
    OutputStepDialog dialog_;
    std::string folder_, error_;
};

// One picture form. The extension serves twice, for the path the dialog answers and for the file
// name the step is expected to propose.
struct PictureCase {
    const char* name;
    int destination;
    const char* extension;
    const char* filter;
    const char* decoder; // QImageReader's format name
};

// Joins the fixture's charts and dialog with a parameter, so one test body runs for each picture
// form.
class TaskPictureStepTest : public TaskOutputStepTest,
                            public ::testing::WithParamInterface<PictureCase> {};

// The step draws its page and writes the picture in the form it names; the
// file decodes to the whole page with its coloured wheel.
TEST_P(TaskPictureStepTest, PageIsDrawnAndWrittenInItsForm)
{
    const PictureCase& c = GetParam();
    // The answer is called "page" while the step's page is "uni", so the name proposed in the
    // dialog cannot be confused with the one chosen.
    dialog_.answer = folder_ + "page" + c.extension;
    ASSERT_TRUE(Perform(PageStep(c.destination))) << error_;
    ASSERT_EQ(dialog_.asked.size(), 1u);
    EXPECT_NE(dialog_.asked[0].filter.find(c.filter), std::string::npos) << dialog_.asked[0].filter;
    // The proposal is built from the step's item name and the extension of its form, for example
    // "uni.gif".
    EXPECT_EQ(dialog_.asked[0].fileName, std::string("uni") + c.extension);

    QImageReader reader(QString::fromStdString(dialog_.answer));
    // The decoder's name can differ from the extension: a .jpg file is reported as "jpeg".
    EXPECT_EQ(reader.format().toStdString(), c.decoder);
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    // Keeps a PNG copy for a person to look at; no check depends on it.
    picture.save(QString::fromStdString(ArtifactPath("task_page_" + CaseName(c.name) + ".png")));
    EXPECT_GT(picture.width(), 300);
    // A blank or black-and-white page would have a count of 0. More than 100 samples stand for
    // roughly 900 coloured pixels.
    EXPECT_GT(ColouredPixels(picture), 100);
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    ExpectNoTemporaryPicture();
}

// Only the pixel forms run here. The metafile and the PDF have a test of their own, which checks
// bytes and text instead.
INSTANTIATE_TEST_SUITE_P(
    Forms, TaskPictureStepTest,
    ::testing::Values(PictureCase{"Bitmap", DestDiskBmp, ".bmp", "*.bmp", "bmp"},
                      PictureCase{"Jpeg", DestDiskJpg, ".jpg", "*.jpg", "jpeg"},
                      PictureCase{"Gif", DestDiskGif, ".gif", "*.gif", "gif"}),
    NameOfCase());

// A cancelled dialog writes nothing and the pass goes on.
TEST_F(TaskOutputStepTest, CancelledFileSkipsTheExport)
{
    // These five are the destinations that ask for a file. The dialog's answer was never set, so
    // it is empty and each question is cancelled.
    for (int destination : {DestDiskBmp, DestDiskWmf, DestDiskJpg, DestDiskGif, DestDiskPdf}) {
        dialog_.asked.clear();
        EXPECT_TRUE(Perform(PageStep(destination))) << error_;
        // Exactly one question: a cancel is neither asked again nor passed over.
        EXPECT_EQ(dialog_.asked.size(), 1u);
    }
    EXPECT_TRUE(ListFolder(folder_, {.hidden = true}).files.empty());
    ExpectNoTemporaryPicture();
}

// The clipboard takes the page's picture, or its metafile beside a picture.
TEST_F(TaskOutputStepTest, ClipboardTakesThePage)
{
    // Emptied before each of the two steps, so what is found afterwards was put there by the step
    // just performed.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(Perform(PageStep(DestClipboardBmp))) << error_;
    // Clipboard destinations need no file, so the dialog must stay silent.
    EXPECT_TRUE(dialog_.asked.empty());
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(ColouredPixels(picture), 100);

    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(Perform(PageStep(DestClipboardWmf))) << error_;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // The metafile is looked up by its own MIME type; a picture alone on the clipboard would not
    // satisfy this.
    EXPECT_FALSE(data->data("image/x-wmf").isEmpty());
}

// The metafile goes to the file asked for; the PDF too, with the chart's
// name in its text.
TEST_F(TaskOutputStepTest, MetafileAndPdfGoToTheFilesAsked)
{
    dialog_.answer = folder_ + "page.wmf";
    ASSERT_TRUE(Perform(PageStep(DestDiskWmf))) << error_;
    const std::string wmf = ReadFileBytes(dialog_.answer);
    // A placeable metafile begins with a header of 22 bytes, so a valid file must be longer than
    // that. Its key is stored with the low byte first, which gives the byte order compared below.
    ASSERT_GT(wmf.size(), 22u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)); // placeable metafile key

    dialog_.answer = folder_ + "page.pdf";
    ASSERT_TRUE(Perform(PageStep(DestDiskPdf))) << error_;
    // The dialog has been asked twice by now, first for the metafile, so the last request is the
    // one for the PDF.
    EXPECT_NE(dialog_.asked.back().filter.find("*.pdf"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(dialog_.answer));
    // The checks above also run on a machine without poppler; only those on the PDF's text, and
    // the listing after them, are skipped.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    EXPECT_NE(OutputStepPdfText("pdftotext", dialog_.answer).find("First task chart"),
              std::string::npos)
        << OutputStepPdfText("pdftotext", dialog_.answer);
    // The whole folder is compared, hidden files included, so a stray helper file beside the two
    // results fails the test.
    EXPECT_EQ(ListFolder(folder_, {.hidden = true}).files,
              (std::vector<std::string>{"page.pdf", "page.wmf"}));
}

// A one-chart page with two charts prints once for each of them; the
// captions and the dial style of the step stay in force.
TEST_F(TaskOutputStepTest, PrintDrawsThePageOncePerSetOfCharts)
{
    const std::string pdf = folder_ + "printed.pdf";
    // Turns the print job into a PDF file, so the test needs no printer and can count the pages.
    // The path is captured by value and the hook does not depend on the local variable.
    TaskOutputDevicesInUse().preparePrinter = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
    };
    // Starts as false, as the captions setting does below, so that a true afterwards can only come
    // from the step.
    bool dial = false;
    TaskOutputWindows windows;
    windows.setDialStyle = [&dial](bool d) { dial = d; };
    InstallTaskOutputWindows(windows);
    // Two charts on a page for one give the sets {0, first} and {0, second}, hence two printed
    // pages.
    TaskStep step = PageStep(DestPrint, 2);
    step.ParamB = 1;
    step.ParamC = 1;
    ProgramSettings.MFCaptions = false;
    ASSERT_TRUE(Perform(step)) << error_;
    EXPECT_TRUE(ProgramSettings.MFCaptions);
    EXPECT_TRUE(dial);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    // pdfinfo pads its labels to a fixed column, so the blanks belong to the text searched for.
    EXPECT_NE(OutputStepPdfText("pdfinfo", pdf).find("Pages:           2"), std::string::npos)
        << OutputStepPdfText("pdfinfo", pdf);
    const std::string text = OutputStepPdfText("pdftotext", pdf);
    EXPECT_NE(text.find("First task chart"), std::string::npos) << text;
    EXPECT_NE(text.find("Second task chart"), std::string::npos) << text;
}

// View opens the page in the chart page window with the step's chart.
TEST_F(TaskOutputStepTest, ViewShowsThePageInTheChartWindow)
{
    // Left empty on purpose: only the step's own hook makes the window, so the assertion after the
    // step shows that the step asked for one.
    std::unique_ptr<ChartView> view;
    TaskOutputWindows windows;
    windows.openChartView = [&view] {
        if (!view)
            view = std::make_unique<ChartView>();
    };
    InstallTaskOutputWindows(windows);
    ASSERT_TRUE(Perform(PageStep(DestView))) << error_;
    ASSERT_TRUE(view);
    const int window = view->SelectedWindow();
    ASSERT_GE(window, 1);
    // The window's charts are counted from 1 like the sets of a page, so its first chart is at
    // index 1.
    EXPECT_EQ(PageWindows.WindowChartIds[static_cast<std::size_t>(window)][1], charts_[1]);
    ASSERT_TRUE(view->SelectedImage());
    EXPECT_GT(ColouredPixels(*view->SelectedImage()), 100);
    view.reset();
    ResetChartView();
}

// A step that cannot draw ends its pass with one message that names it.
TEST_F(TaskOutputStepTest, FailingPageStepEndsThePassNamingIt)
{
    // Each row takes a good View step, spoils one thing in it and names a piece of the message
    // that must result.
    struct Row {
        const char* name;
        std::function<void(TaskStep&)> spoil;
        const char* error;
    };
    // The pass below starts with a single chart, so number 5 points to none. A ChartCount of 0
    // falls short of the one chart the page needs.
    const Row rows[] = {
        {"missing page", [](TaskStep& s) { SetTaskText(s.ItemName, "nosuchpage"); },
         "nosuchpage.pag does not exist"},
        {"chart not made", [](TaskStep& s) { s.Charts[0] = 5; }, "chart 5 of the task"},
        {"too few charts", [](TaskStep& s) { s.ChartCount = 0; }, "needs 1 charts"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TaskList list;
        ClearTaskList(list, {});
        // RecordTaskStep returns the number of the new step, counted from 1; the prepared step is
        // then written over it.
        const int first = RecordTaskStep(list, TaskPage, {});
        TaskStep step = PageStep(DestView);
        row.spoil(step);
        list.Step(first) = step;
        // A good step behind the spoiled one acts as the witness: had the pass gone on, the
        // clipboard would hold a picture.
        list.Step(RecordTaskStep(list, TaskPage, {})) = PageStep(DestClipboardBmp);
        messages->Clear();
        QGuiApplication::clipboard()->clear();
        EXPECT_FALSE(PerformTaskPass(list, {charts_[1]}, ProgramTaskServices()));
        // One message and not more: the failure must be reported once, though both the step and
        // the pass know of it.
        ASSERT_EQ(messages->shown.size(), 1u);
        const std::string text = messages->Last().text;
        // The number and the start of the step's description let the user find the failing step in
        // the list.
        EXPECT_NE(text.find("Task step 1 (PAGE; View;"), std::string::npos) << text;
        EXPECT_NE(text.find(row.error), std::string::npos) << text;
        // The step after it did not run.
        EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    }
}

// The page's clock (hh:mm:ss) blanked: two drawings of one page differ
// only there.
std::string WithoutClock(std::string text)
{
    // Adding 8 to i, instead of taking 8 from the size, keeps a text shorter than 8 characters
    // from wrapping round to a huge unsigned limit. The highest index read is i + 7.
    for (std::size_t i = 0; i + 8 <= text.size(); ++i) {
        auto digit = [&](std::size_t k) {
            // The text may be the raw bytes of a metafile, and std::isdigit is undefined for
            // negative values, which a plain char above 127 can have.
            return std::isdigit(static_cast<unsigned char>(text[k]));
        };
        // "at 09:41:07" becomes "at 00:00:00". The length and the colons stay, so differences
        // elsewhere still show up. Any other time written in this form is blanked too.
        if (digit(i) && digit(i + 1) && text[i + 2] == ':' && digit(i + 3) && digit(i + 4) &&
            text[i + 5] == ':' && digit(i + 6) && digit(i + 7))
            for (std::size_t k : {i, i + 1, i + 3, i + 4, i + 6, i + 7})
                text[k] = '0';
    }
    return text;
}

// Makes an aspect list report on the task's charts 1 up to chartCount, with option values that the
// tests can recognise in the program's settings afterwards.
TaskStep ReportStep(int destination, int chartCount)
{
    TaskStep step;
    step.Kind = TaskReport;
    step.Destination = static_cast<std::uint8_t>(destination);
    step.ReportNumber = trkAspectsList;
    step.ChartCount = static_cast<std::int16_t>(chartCount);
    for (int i = 0; i < chartCount; ++i)
        step.Charts[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
    step.RepModulus = 30.0f;
    step.RepOrb = 1.5f;
    step.RulershipLevel = 2;
    // The switches are stored as numbers: 0 is off and -1 is on, as the checks on ProgramSettings
    // after the replay show.
    step.RepGlyphsOn = 0;
    step.RepColorsOn = -1;
    step.RepBoldOn = 0;
    step.RepHeaderOn = -1;
    return step;
}

// A report step makes its report with the options it kept, which stay in
// force, and copies it: replacing the clipboard's text or after it.
TEST_F(TaskOutputStepTest, ReportStepCopiesItsReportWithItsOptions)
{
    auto clipboard = std::make_shared<RecordingClipboard>();
    // Text that is already there tells the two ways of copying apart: ParamA 0 adds the report
    // after it, ParamA 1 replaces it.
    clipboard->text = "kept text\n";
    InstallClipboard(clipboard);
    TaskStep step = ReportStep(DestClipboard, 1);
    step.ParamA = 0;
    ASSERT_TRUE(Perform(step)) << error_;
    const std::string appended = clipboard->text;
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the old text still comes first.
    EXPECT_EQ(appended.rfind("kept text\n", 0), 0u) << appended;
    EXPECT_NE(appended.find("First task chart"), std::string::npos) << appended;
    // The options are read back after the step has ended: they must remain as the program's
    // settings and not apply to this one report only.
    EXPECT_FLOAT_EQ(ProgramSettings.RepModulus, 30.0f);
    // 1.5 has an exact value in binary, so going from the step's float to the setting loses
    // nothing.
    EXPECT_DOUBLE_EQ(ProgramSettings.RepOrb, 1.5);
    EXPECT_EQ(ProgramSettings.RulershipLevel, 2);
    EXPECT_FALSE(ProgramSettings.RepGlyphsOn);
    EXPECT_TRUE(ProgramSettings.RepHeaderOn);
    EXPECT_TRUE(CurrentReportSwitches().header);
    EXPECT_FALSE(CurrentReportSwitches().glyphs);

    step.ParamA = 1;
    ASSERT_TRUE(Perform(step)) << error_;
    const std::string replaced = clipboard->text;
    EXPECT_EQ(replaced.find("kept text"), std::string::npos);
    EXPECT_NE(replaced.find("First task chart"), std::string::npos);
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;

    // Place 9 of the table holds 0, so the step must fail and say why instead of making a report
    // without a chart.
    step.Charts[0] = 9; // a task chart the pass never made
    EXPECT_FALSE(Perform(step));
    EXPECT_FALSE(error_.empty());
    // Takes the recording clipboard out again so that it does not serve the tests that follow.
    InstallClipboard(nullptr);
}

// Print puts the report of both charts on the printer; View shows it in
// the report window, which a step with ParamC 1 hides again.
TEST_F(TaskOutputStepTest, ReportStepPrintsOrShowsAndHidesItsWindow)
{
    const std::string pdf = folder_ + "report.pdf";
    TaskOutputDevicesInUse().preparePrinter = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
    };
    ASSERT_TRUE(Perform(ReportStep(DestPrint, 2))) << error_;
    ASSERT_TRUE(std::filesystem::exists(pdf));

    // Each start value differs from the one expected below, so a hook that was never called cannot
    // pass unnoticed. The second chart starts at -1 because 0 is the right answer for it.
    int shownFirst = 0, shownSecond = -1, selected = -1;
    bool hidden = false;
    // The first two hooks stay empty; the other three show the report, select its entry and hide
    // the window.
    InstallTaskOutputWindows({{},
                              {},
                              [&](int first, int second) {
                                  shownFirst = first;
                                  shownSecond = second;
                              },
                              [&](int entry) { selected = entry; },
                              [&] { hidden = true; }});
    TaskStep view = ReportStep(DestView, 1);
    view.ParamC = 1;
    ASSERT_TRUE(Perform(view)) << error_;
    // The window is told slots, not ids, so the id from the task's table has to be looked up. A
    // second slot of 0 means that there is no second chart.
    EXPECT_EQ(shownFirst, ChartSlotOfId(charts_[1]));
    EXPECT_EQ(shownSecond, 0);
    // Report numbers count from 1 and the entries of the window's list from 0, so the number is
    // lowered by one.
    EXPECT_EQ(selected, trkAspectsList - 1);
    EXPECT_TRUE(hidden);

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const std::string text = OutputStepPdfText("pdftotext", pdf);
    EXPECT_NE(text.find("First task chart"), std::string::npos) << text;
    EXPECT_NE(text.find("Second task chart"), std::string::npos) << text;
}

// A print replayed where no printer is installed goes, as from the print
// dialog, into a PDF file the user names (asked with the question before a
// file is replaced); no file named skips the print and the pass goes on.
TEST_F(TaskOutputStepTest, PrintWithoutAPrinterGoesIntoThePdfFileTheUserNames)
{
    // With a printer installed the job would go there and no file would be asked for.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    // No preparePrinter hook is set in this test, which leaves the way through the file dialog
    // open.
    dialog_.answer = folder_ + "replayed.pdf";
    ASSERT_TRUE(Perform(ReportStep(DestPrint, 2))) << error_;
    ASSERT_EQ(dialog_.asked.size(), 1u);
    EXPECT_EQ(dialog_.asked[0].title, "Print into a PDF File");
    EXPECT_NE(dialog_.asked[0].flags & 0x2, 0) << "overwrite question";
    ASSERT_TRUE(std::filesystem::exists(dialog_.answer));
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;

    // An empty answer cancels the second print. The step still succeeds without an error text,
    // while the count of questions rises from 1 to 2.
    dialog_.answer.clear();
    EXPECT_TRUE(Perform(PageStep(DestPrint, 1))) << error_;
    EXPECT_EQ(dialog_.asked.size(), 2u);
    EXPECT_TRUE(error_.empty()) << error_;
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    // Reads the file of the first print, which the cancelled one must have left in place.
    const std::string text = OutputStepPdfText("pdftotext", folder_ + "replayed.pdf");
    EXPECT_NE(text.find("First task chart"), std::string::npos) << text;
}

// The report window closed with Quit while recording marks its Report
// step; the replay of that step leaves the real window hidden, while an
// unmarked one leaves it showing its report.
TEST_F(TaskOutputStepTest, AReportClosedWhileRecordingIsHiddenAgainOnReplay)
{
    // Here the hooks drive the real report window, so its visibility can be checked directly.
    InstallTaskOutputWindows({{},
                              {},
                              [](int first, int second) { ShowReportView(first, second); },
                              [](int entry) { TheReportView().SelectReport(entry); },
                              [] {
                                  // Hides a window that exists; when there is none the hook does
                                  // nothing.
                                  if (ReportView* view = LoadedReportView())
                                      view->hide();
                              }});
    ASSERT_TRUE(Perform(ReportStep(DestView, 1))) << error_;
    // The reference is used until the end of the test, so the window may be hidden in between but
    // is reset only after the last check.
    ReportView& view = TheReportView();
    EXPECT_TRUE(view.isVisible());

    StartRecording();
    const int n = RecordTaskStep(TaskReport);
    ASSERT_EQ(n, 1);
    // The recorded entry is filled with the report now on the screen; pressing Quit must then find
    // this step and mark it.
    CurrentTaskList().Step(n) = ReportStep(DestView, 1);
    QPushButton* quit = nullptr;
    // The button is found by its label, in which the ampersand marks the shortcut key and is part
    // of the text.
    for (QPushButton* b : view.findChildren<QPushButton*>())
        if (b->text() == "&Quit")
            quit = b;
    ASSERT_NE(quit, nullptr);
    quit->click();
    // The flag is cleared directly instead of through StopRecording, which would also renumber the
    // step's charts; the step is wanted just as Quit left it.
    TaskRecording = false;
    const TaskStep marked = CurrentTaskList().Step(n);
    EXPECT_EQ(marked.ParamC, 1);

    ASSERT_TRUE(Perform(marked)) << error_;
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(messages->shown.empty());
    ResetReportView();
}

// The chart page window's copy to a GIF file writes a GIF of its picture.
TEST_F(TaskOutputStepTest, ChartWindowSavesItsPictureAsGif)
{
    auto view = std::make_unique<ChartView>();
    view->resize(900, 700);
    view->OpenPage(std::string(ZN_RESOURCES_DIR) + "uni.pag", {0, charts_[1]});
    const std::string gif = folder_ + "window.gif";
    std::string filter;
    // Stands in for the window's file dialog: it notes the filter offered and returns a name
    // without an extension.
    view->chooseImageFile = [&](const std::string& f, const std::string&) {
        filter = f;
        return folder_ + "window"; // the extension comes from the type
    };
    // Code 7 is the one TaskImageOutputCode gives for a GIF file.
    view->CopyImageTo(7);
    EXPECT_EQ(filter.rfind("GIF Image (*.gif)", 0), 0u) << filter;
    EXPECT_TRUE(messages->shown.empty()) << messages->Last().text;
    QImageReader reader(QString::fromStdString(gif));
    EXPECT_EQ(reader.format(), "gif");
    const QImage picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    ASSERT_TRUE(view->SelectedImage());
    // The file must have the same size in pixels as the picture in the window, so it was not
    // scaled on the way.
    EXPECT_EQ(picture.size(), view->SelectedImage()->size());
    EXPECT_GT(ColouredPixels(picture), 100);
    ExpectNoTemporaryPicture();
    view.reset();
    ResetChartView();
}

// A session recorded while driving the chart page window's own commands
// (open a page, copy it to a metafile and to a PDF) replays on another chart
// to the files the same commands give for that chart.
TEST_F(TaskOutputStepTest, RecordedPageCommandsReplayOnAnotherChart)
{
    auto view = std::make_unique<ChartView>();
    view->resize(900, 700);
    // No hooks are needed, since the chart window already exists and the View step of the replay
    // can use it.
    InstallTaskOutputWindows({});
    std::string chosen;
    // The path is captured by reference and read when the window asks, so changing it before each
    // copy steers where that copy goes.
    view->chooseImageFile = [&chosen](const std::string&, const std::string&) { return chosen; };
    const std::string page = std::string(ZN_RESOURCES_DIR) + "uni.pag";
    // Copies of the page of `chart` as the window makes them.
    auto copyDirectly = [&](std::int16_t chart, const std::string& name) {
        // The page is opened first, because both copies are taken from the window's current
        // picture. While recording, this makes three steps: View, metafile and PDF.
        view->OpenPage(page, {0, chart});
        chosen = folder_ + name + ".wmf";
        view->CopyImageTo(4);
        chosen = folder_ + name + ".pdf";
        view->CopyImageTo(9);
    };

    StartRecording();
    copyDirectly(charts_[1], "recorded");
    StopRecording();
    TaskList& list = CurrentTaskList();
    ASSERT_EQ(list.StepCount(), 3);
    const int destinations[] = {DestView, DestDiskWmf, DestDiskPdf};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const TaskStep& step = list.Step(n);
        EXPECT_EQ(step.Kind, TaskPage);
        EXPECT_EQ(step.Destination, destinations[n - 1]);
        EXPECT_EQ(TaskText(step.ItemName), "uni");
        EXPECT_EQ(step.ParamA, 1); // not in the user's Pages folder
        EXPECT_EQ(step.ChartCount, 1);
        // The recorded chart id has become the task's chart 1, which is what lets another chart
        // take its place in the replay.
        EXPECT_EQ(step.Charts[0], 1);
    }
    EXPECT_EQ(list.header.BaseChartCount, 1);
    const std::string taskFile = folder_ + "pages.tsk";
    ASSERT_TRUE(SaveTaskFile(taskFile));
    // The list is emptied between saving and loading, so the replay can only use what the task
    // file holds.
    ClearTaskList();
    ASSERT_TRUE(LoadTaskFile(taskFile));
    ASSERT_EQ(CurrentTaskList().StepCount(), 3);

    // Recording has stopped, so these copies add no steps; they are the reference for the replay.
    copyDirectly(charts_[2], "direct");
    // Two of the three steps ask for a file, and they ask in the order of the list: the metafile
    // first, then the PDF.
    dialog_.queued = {folder_ + "replayed.wmf", folder_ + "replayed.pdf"};
    ASSERT_TRUE(PerformTaskPass(CurrentTaskList(), {charts_[2]}, ProgramTaskServices()))
        << messages->Last().text;
    EXPECT_EQ(PageWindows.WindowChartIds[static_cast<std::size_t>(view->SelectedWindow())][1],
              charts_[2]);
    const std::string replayed = ReadFileBytes(folder_ + "replayed.wmf");
    ASSERT_FALSE(replayed.empty());
    EXPECT_EQ(WithoutClock(replayed), WithoutClock(ReadFileBytes(folder_ + "direct.wmf")));
    // Shows that the bytes do depend on the chart; without this, the equality above would also
    // hold if the replay had ignored the chart it was given.
    EXPECT_NE(WithoutClock(replayed), WithoutClock(ReadFileBytes(folder_ + "recorded.wmf")));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    const std::string text = OutputStepPdfText("pdftotext", folder_ + "replayed.pdf");
    EXPECT_NE(text.find("Second task chart"), std::string::npos) << text;
    EXPECT_EQ(WithoutClock(text),
              WithoutClock(OutputStepPdfText("pdftotext", folder_ + "direct.pdf")));
    view.reset();
    ResetChartView();
}

} // namespace
} // namespace zn::test

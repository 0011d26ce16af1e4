// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calc/dynamic/dynamic_report_class.h"
#include "core/tables/vocabulary.h"
#include "pages/print/dynamic_print.h"
#include "pages/print/graphic_ephemeris_print.h"
#include "pages/print/recording_printer_port.h"
#include "reports/text/report_task_recorder.h"

namespace zn::test {
namespace {

// Prints dynamic reports and the graphic ephemeris to a recording port, then compares the texts of
// each page and the list of printer steps with what is expected. The helpers supply a fixed date,
// blank report lines and a two-column job, so that page breaks and text positions can be worked
// out by hand. Tests that check the record of finished print tasks install a recorder for their
// own duration. A printing that succeeds leaves one task step, while one that fails ends in an
// abort and leaves none.
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Searching backwards from position 0 can match nowhere but at the start, so this counts the steps
// that begin with the given text. A step may carry further values after its name.
int Count(const std::vector<std::string>& steps, const std::string& start)
{
    return static_cast<int>(std::count_if(
        steps.begin(), steps.end(), [&](const std::string& s) { return s.rfind(start, 0) == 0; }));
}

PrintOptions Options()
{
    PrintOptions options;
    // Fixed texts keep the printed pages the same on whatever day the tests run.
    options.DateText = "19 Dec 2026";
    options.VersionText = "1.0";
    return options;
}

// A report of blank lines: each takes its place on the page and draws
// nothing, as the report's spacer lines do.
DynamicReportClass BlankReport(int lines)
{
    DynamicReportClass report;
    report.SetNumLines(lines, lines, false);
    for (int n = 1; n <= lines; ++n)
        report.SetTrIndex(n, -1);
    // The charts 5 and 7 reappear as the two chart IDs of the recorded print step.
    int position = 7;
    report.SetCharts(5, position);
    return report;
}

// Two columns on a report box as wide as the page: "P1" at 4 to 104 and
// "Date" in a cell `dateWidth` wide.
DynamicPrintJob Job(float dateWidth)
{
    DynamicPrintJob job;
    // The two lines behave differently: the first is printed on page 1 alone, while the second is
    // repeated on the pages that follow.
    job.HeaderText = "Transits to Alice\r\nFrom 1 Jan 2026 for 2 months";
    // Equal to the page width passed to the heading tests, so box positions become printer
    // positions without scaling.
    job.BoxWidth = 1000;
    job.Columns.Count = 2;
    job.Columns.Columns[1] = {dckPoint1, dcaLeft, 4};
    job.Columns.Columns[2] = {dckDate, dcaRight, 104};
    // Columns count from 1, and the entry after the last one marks where the last cell ends. With
    // a width of 100 the date cell runs from 104 to 204.
    job.Columns.Columns[3].Left = 104 + dateWidth;
    job.Request.Period = 2;
    job.Request.StartDate.year = 2026;
    return job;
}

// The column headings come from the vocabulary, as start-up fills it.
class DynamicPrint : public ::testing::Test {
  protected:
    void SetUp() override { InitVocabulary(); }
};

// Ties the recorder to a scope, so it is removed even when a failed ASSERT leaves the test early.
// The member is initialised before the constructor body runs, so a real recorder is installed.
struct RecorderScope {
    RecorderScope() { InstallReportTaskRecorder(recorder); }
    ~RecorderScope() { InstallReportTaskRecorder(nullptr); }
    std::shared_ptr<RecordingReportTaskRecorder> recorder =
        std::make_shared<RecordingReportTaskRecorder>();
};

TEST_F(DynamicPrint, ReportTwentyFiveLinesAPageUnderTheRepeatedHeading)
{
    RecorderScope tasks;
    // A page of 30 text lines holds 25 report lines; the two header lines
    // count into the first page, so lines 24 and 49 begin pages 2 and 3.
    RecordingPrinterPort port(30);
    DynamicReportClass report = BlankReport(60);
    const PrintResult result =
        PrintDynamicReport(port, report, Job(100), Options(), "Zenthra Dynamic Report");
    ASSERT_TRUE(result.Ok) << result.Error;
    // The 60 lines split into 23, 25 and 12. The printer's own page count must agree with the one
    // in the result.
    EXPECT_EQ(result.Pages, 3);
    EXPECT_EQ(port.Pages, 3);
    EXPECT_TRUE(Contains(port.PageTexts[0], "DYNAMIC REPORT"));
    EXPECT_TRUE(Contains(port.PageTexts[0], "Transits to Alice"));
    // PageTexts counts from 0, so index 1 is page 2, where the title and the first header line are
    // gone but the second header line remains.
    EXPECT_FALSE(Contains(port.PageTexts[1], "DYNAMIC REPORT"));
    EXPECT_FALSE(Contains(port.PageTexts[1], "Transits to Alice"));
    EXPECT_TRUE(Contains(port.PageTexts[1], "From 1 Jan 2026 for 2 months"));
    EXPECT_TRUE(Contains(port.PageTexts[2], "Page 3"));
    for (const auto& page : port.PageTexts)
        EXPECT_TRUE(Contains(page, "P1") && Contains(page, "Date")) << "headings on every page";

    // One recorded print step with the request and both charts.
    ASSERT_EQ(tasks.recorder->printed.size(), 1u);
    const PrintTaskStep& step = tasks.recorder->printed[0];
    EXPECT_EQ(step.taskKind, kTaskKindDynamicReport);
    EXPECT_EQ(step.action, kTaskActionPrint);
    EXPECT_EQ(step.request.Period, 2);
    EXPECT_EQ(step.date.year, 2026);
    EXPECT_EQ(step.chartCount, 2);
    EXPECT_EQ(step.chartId1, 5);
    EXPECT_EQ(step.chartId2, 7);

    // 22 lines and the header fit on one page.
    RecordingPrinterPort one(30);
    // 23 lines and two header lines make exactly the 25 that a page holds; a 24th line would begin
    // a second page.
    DynamicReportClass fits = BlankReport(23);
    ASSERT_TRUE(PrintDynamicReport(one, fits, Job(100), Options(), "r").Ok);
    EXPECT_EQ(one.Pages, 1);
}

TEST_F(DynamicPrint, HeadingsTooWideHeadingsAreCutOrLeftOut)
{
    // Characters are 10 units wide: "Date" needs 40.
    struct Case {
        float width;
        const char* printed; // "" nothing
    };
    // At 35 units "D.." takes 30 and fits, while a second letter would need 40. At 25 the two dots
    // alone fit with 20, and at 15 not even those do.
    for (const Case& c : {Case{45, "Date"}, Case{35, "D.."}, Case{25, ".."}, Case{15, ""}}) {
        RecordingPrinterPort port(30);
        PrinterObject printer(port);
        // Headings are printed straight to the printer object here, without a report, so the
        // document has to be started by hand.
        ASSERT_TRUE(printer.StartDocument("h", poPortrait));
        PrintDynamicColumnHeadings(printer, Job(c.width).Columns, 1000, 1000, Options());
        const std::vector<std::string>& texts = port.PageTexts[0];
        // Guards front and back below, which must not be called on an empty list.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), "P1");
        if (*c.printed == 0)
            EXPECT_EQ(texts.size(), 1u) << c.width;
        else
            EXPECT_EQ(texts.back(), c.printed) << c.width;
    }
    // Right aligned: the heading ends at the cell's right edge.
    RecordingPrinterPort port(30);
    PrinterObject printer(port);
    ASSERT_TRUE(printer.StartDocument("h", poPortrait));
    PrintDynamicColumnHeadings(printer, Job(100).Columns, 1000, 1000, Options());
    // The cell ends at 204 and the text is 40 wide, so it has to start at 204 - 40 = 164.
    EXPECT_EQ(Count(port.Steps, "text 164 0 Date"), 1) << port.Steps.back();
}

TEST_F(DynamicPrint, HeadingsColoursOnlyWhenThePrinterPrintsColour)
{
    for (const int colours : {2, 16}) {
        RecordingPrinterPort port(30);
        PrinterObject printer(port);
        ASSERT_TRUE(printer.StartDocument("h", poPortrait));
        // Remembers how many steps starting the document took, so that the count of colour steps
        // covers the headings alone.
        const std::size_t before = port.Steps.size();
        PrintOptions options = Options();
        options.ColourCount = colours;
        PrintDynamicColumnHeadings(printer, Job(100).Columns, 1000, 1000, options);
        const std::vector<std::string> steps(port.Steps.begin() + static_cast<long>(before),
                                             port.Steps.end());
        // Two colours count as black and white, so the headings must send no colour step at all;
        // with 16 they send two.
        EXPECT_EQ(Count(steps, "colour"), colours > 2 ? 2 : 0) << colours;
    }
}

TEST_F(DynamicPrint, ReportAFailingStepAbandonsTheDocumentAndRecordsNothing)
{
    RecorderScope tasks;
    RecordingPrinterPort port(30);
    // Makes the port fail while the report is being printed, after the document has been started.
    port.FailAt = 30;
    DynamicReportClass report = BlankReport(60);
    const PrintResult result = PrintDynamicReport(port, report, Job(100), Options(), "r");
    EXPECT_FALSE(result.Ok);
    // The result reports no pages, even if some were begun before the failure, because the whole
    // document is abandoned.
    EXPECT_EQ(result.Pages, 0);
    EXPECT_EQ(port.Steps.back(), "abort");
    // Aborting replaces the normal ending, so the document must not be both ended and aborted.
    EXPECT_EQ(Count(port.Steps, "end"), 0);
    EXPECT_TRUE(tasks.recorder->printed.empty());
}

TEST(PrintGraphicEphemeris, OneLandscapePageNamedWithinThirtyOneCharacters)
{
    RecorderScope tasks;
    RecordingPrinterPort port(30);
    // Declared outside the callback, which captures by reference, so the rectangle handed to the
    // drawing can be checked after printing.
    QRectF drawnIn;
    DynamicRequestBlock request;
    request.StartDate.year = 1999;
    const PrintResult result = PrintGraphicEphemeris(
        port,
        [&](QPainter*, const QRectF& page) {
            drawnIn = page;
            return true;
        },
        Options(), request, 12);
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(port.Steps.front(), "doc Zenthra - Graphic Ephemeris 2");
    EXPECT_EQ(port.Pages, 1);
    EXPECT_EQ(drawnIn, QRectF(0, 0, 1000, 300));
    ASSERT_EQ(tasks.recorder->printed.size(), 1u);
    EXPECT_EQ(tasks.recorder->printed[0].taskKind, kTaskKindGraphicEphemeris);
    EXPECT_EQ(tasks.recorder->printed[0].date.year, 1999);
    EXPECT_EQ(tasks.recorder->printed[0].chartCount, 1);
    EXPECT_EQ(tasks.recorder->printed[0].chartId1, 12);

    // Without a graph nothing is delivered.
    RecordingPrinterPort empty(30);
    // The callback returns false to say that it drew nothing, and this must be treated as a failed
    // printing.
    EXPECT_FALSE(PrintGraphicEphemeris(
                     empty, [](QPainter*, const QRectF&) { return false; }, Options(), request, 12)
                     .Ok);
    EXPECT_EQ(empty.Steps.back(), "abort");
    // The same recorder is still installed, so the single step is the one from the successful
    // printing above.
    EXPECT_EQ(tasks.recorder->printed.size(), 1u);
}

} // namespace
} // namespace zn::test

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "pages/fonts/font_manager.h"
#include "pages/print/print_routines.h"
#include "pages/print/printer_object.h"
#include "pages/print/recording_printer_port.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_task_recorder.h"
#include "reports/text/text_report_dispatch.h"
#include "support/program_state.h"

namespace zn::test {
namespace {

// A closed report of `body` lines ("Line 1" ...) and the end lines every
// report closes with (an empty line and the end notice).
const ReportLineBuffer& ReportOf(int body)
{
    // The buffer is shared by the whole program, so it is emptied before it is filled. The
    // reference returned is to that one buffer: a second call overwrites what an earlier call
    // returned, so a report must be printed before the next is built.
    ReportClear({});
    for (int n = 1; n <= body; ++n)
        ReportAddPlainText(true, "Line " + std::to_string(n), 0);
    ReportEnd();
    return TheReportBuffer();
}

PrintOptions PrintRoutineOptions()
{
    // Date and version are fixed, so that the header texts can be compared letter by letter
    // whatever the day and the build.
    PrintOptions options;
    options.DateText = "19 Dec 2026";
    options.VersionText = "1.0";
    return options;
}

bool ContainsLine(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int CountLines(const std::vector<std::string>& steps, const std::string& start)
{
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test:
    // a step that holds the word further on is not counted.
    return static_cast<int>(std::count_if(
        steps.begin(), steps.end(), [&](const std::string& s) { return s.rfind(start, 0) == 0; }));
}

TEST(PrintLinesPerPage, HeaderLinesComeOffAndAPageHoldsAtLeastOne)
{
    struct Case {
        double height, text;
        int report, dynamic;
    };
    // A page of 300 with text 10 high has 30 rows: 27 remain for a report (three off) and 25 for
    // the dynamic kind (five off). A height of 305 gives the same, as part of a row does not
    // count. With 40 there are 4 rows, and 4 - 5 is raised to 1. A text height of zero also gives
    // 1 instead of a division by zero.
    for (const Case& c : {Case{300, 10, 27, 25}, Case{305, 10, 27, 25}, Case{40, 10, 1, 1},
                          Case{60, 10, 3, 1}, Case{300, 0, 1, 1}, Case{0, 10, 1, 1}}) {
        EXPECT_EQ(ReportLinesPerPage(c.height, c.text), c.report) << c.height << "/" << c.text;
        EXPECT_EQ(DynamicLinesPerPage(c.height, c.text), c.dynamic) << c.height << "/" << c.text;
    }
}

TEST(PrintTextReport, PagesBreakAfterTwentySevenLinesAndTheEndIsNeverDropped)
{
    // 25 + 2 end lines fill one page exactly; 26 + 2 put the end notice
    // alone at the top of page 2, where it is still printed.
    struct Case {
        int body, pages;
    };
    // With the two end lines, 52 body lines make 54, which is exactly two pages of 27. One more
    // makes 55 and opens a third page.
    for (const Case& c : {Case{25, 1}, Case{26, 2}, Case{52, 2}, Case{53, 3}}) {
        RecordingPrinterPort port(30);
        std::vector<std::string> status;
        const PrintResult result =
            PrintTextReport(port, ReportOf(c.body), PrintRoutineOptions(), "Zenthra - Report",
                            [&](const std::string& s) { status.push_back(s); });
        ASSERT_TRUE(result.Ok) << result.Error;
        EXPECT_EQ(result.Pages, c.pages) << c.body;
        EXPECT_EQ(port.Pages, c.pages) << c.body;
        // The callback is called once for each page, with the page number in the text, so the last
        // status names the last page.
        EXPECT_EQ(status.size(), static_cast<std::size_t>(c.pages));
        EXPECT_EQ(status.back(), "Printing page " + std::to_string(c.pages) + "...");
        EXPECT_TRUE(ContainsLine(port.PageTexts.back(), "*** END REPORT ***")) << c.body;
        EXPECT_TRUE(ContainsLine(port.PageTexts.back(), "Page " + std::to_string(c.pages)));
        EXPECT_EQ(port.Steps.front(), "doc Zenthra - Report 1");
        EXPECT_EQ(port.Steps.back(), "end");
    }
}

TEST(PrintTextReport, FirstPageHasHeaderThenLinesBelowIt)
{
    // The expected positions follow from a page 1000 units wide and characters 10 wide. The
    // product text has 11 characters, so it starts at (1000 - 110) / 2 = 445; "Page 1" has 6 and
    // starts at 1000 - 60 = 940. Rows are 10 apart.
    RecordingPrinterPort port(30);
    ASSERT_TRUE(PrintTextReport(port, ReportOf(2), PrintRoutineOptions(), "doc").Ok);
    // Date left, product centred, page number right, all on the top line;
    // the report starts two lines down.
    const std::vector<std::string> expected = {"text 0 0 19 Dec 2026", "text 445 0 Zenthra 1.0",
                                               "text 940 0 Page 1", "text 0 20 Line 1",
                                               "text 0 30 Line 2"};
    std::vector<std::string> texts;
    // Font and other steps lie between the drawn texts; they are left out so that the order of the
    // texts alone is compared.
    for (const std::string& s : port.Steps)
        if (s.rfind("text", 0) == 0)
            texts.push_back(s);
    // This must stop the test when it fails, since the range of five taken below would otherwise
    // run past the end.
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 5), expected);
    EXPECT_TRUE(ContainsLine(port.Steps, "font Default 10 1"));
    EXPECT_TRUE(ContainsLine(port.Steps, "font Default 10 0"));
}

TEST(PrintReportLine, NegativePositionGoesOnAfterThePreviousSegment)
{
    ReportClear({});
    // The position is a fraction of the page width: 0.5 of 1000 is 500. "Sun" is 30 wide, so the
    // next segment, which has no position of its own, starts at 530 on the same row.
    ReportAddPlainText(true, "Sun", 0.5F);
    ReportAddPlainText(false, "in Leo", -1);
    ReportEnd();
    RecordingPrinterPort port(30);
    ASSERT_TRUE(PrintTextReport(port, TheReportBuffer(), PrintRoutineOptions(), "doc").Ok);
    EXPECT_TRUE(ContainsLine(port.Steps, "text 500 20 Sun"));
    EXPECT_TRUE(ContainsLine(port.Steps, "text 530 20 in Leo"));
}

TEST(PrintReportLine, ColoursOnlyWhenThePrinterPrintsColour)
{
    struct Case {
        int colourCount;
        bool colorsOn;
        int colourSteps; // the document's black at the start, then the segment's
    };
    // A printer with 2 colours stays black even with colours switched on, and one with 16 stays
    // black when they are switched off. Only both conditions together give the three steps black,
    // red, black.
    for (const Case& c : {Case{2, true, 1}, Case{16, false, 1}, Case{16, true, 3}}) {
        ReportClear({});
        ReportAddPlainText(true, "red", 0, 0x0000FF);
        ReportEnd();
        PrintOptions options = PrintRoutineOptions();
        options.ColourCount = c.colourCount;
        options.ColorsOn = c.colorsOn;
        RecordingPrinterPort port(30);
        ASSERT_TRUE(PrintTextReport(port, TheReportBuffer(), options, "doc").Ok);
        // Red for the segment, black again for the end lines.
        EXPECT_EQ(CountLines(port.Steps, "colour"), c.colourSteps) << c.colourCount << c.colorsOn;
        // The colour 0x0000FF is 255 in decimal, with red in the lowest byte, and the port writes
        // it as a decimal number.
        EXPECT_EQ(ContainsLine(port.Steps, "colour 255"), c.colourSteps > 1);
    }
}

TEST(PrintTextReport, AFailingStepAbandonsTheDocument)
{
    // The three points are the opening of the document, an early step and a late one. Even the
    // late failure must report 0 pages.
    for (int failAt : {1, 6, 40}) {
        RecordingPrinterPort port(30);
        port.FailAt = failAt;
        const PrintResult result =
            PrintTextReport(port, ReportOf(40), PrintRoutineOptions(), "doc");
        EXPECT_FALSE(result.Ok) << failAt;
        EXPECT_FALSE(result.Error.empty());
        EXPECT_EQ(result.Pages, 0);
        EXPECT_FALSE(ContainsLine(port.Steps, "end")) << failAt;
        // Nothing is drawn after the refused step.
        EXPECT_EQ(static_cast<int>(port.Steps.size()), failAt + (failAt > 1 ? 1 : 0)) << failAt;
        if (failAt > 1) {
            EXPECT_EQ(port.Steps.back(), "abort");
        }
    }
    // A buffer that was cleared but neither filled nor closed is refused before the printer is
    // touched, so no document is opened.
    RecordingPrinterPort port(30);
    ReportClear({});
    EXPECT_FALSE(PrintTextReport(port, TheReportBuffer(), PrintRoutineOptions(), "doc").Ok);
    EXPECT_TRUE(port.Steps.empty());
}

TEST(PrintTextReport, AFinishedPrintIsRecordedAsATaskStep)
{
    auto recorder = std::make_shared<RecordingReportTaskRecorder>();
    InstallReportTaskRecorder(recorder);
    PrintOptions options = PrintRoutineOptions();
    // 22.5 and 1.25 are exact in binary, so the equality checks below hold even where a value
    // changes between double and float.
    options.Report.RepModulus = 22.5F;
    options.Report.RepOrb = 1.25;
    options.Report.RulershipLevel = 12;
    // The report kind is not part of the options; the recorded step takes it from this global.
    CurrentReportKind = 14;
    RecordingPrinterPort port(30);
    ASSERT_TRUE(PrintTextReport(port, ReportOf(3), options, "doc").Ok);
    ASSERT_EQ(recorder->printed.size(), 1u);
    const PrintTaskStep& step = recorder->printed[0];
    EXPECT_EQ(step.taskKind, kTaskKindTextReport);
    EXPECT_EQ(step.report.action, kTaskActionPrint);
    EXPECT_EQ(step.report.kind, 14);
    EXPECT_EQ(step.report.modulus, 22.5F);
    EXPECT_EQ(step.report.orb, 1.25F);
    EXPECT_EQ(step.report.rulershipLevel, 12);
    // A print that failed is no step.
    RecordingPrinterPort failing(30);
    // The same options and recorder are used with a port that refuses its sixth step, so the count
    // staying at one is due to the failure alone.
    failing.FailAt = 6;
    EXPECT_FALSE(PrintTextReport(failing, ReportOf(3), options, "doc").Ok);
    EXPECT_EQ(recorder->printed.size(), 1u);
    // Recorder and report kind are global and would otherwise carry over into the tests that run
    // after this one.
    InstallReportTaskRecorder(nullptr);
    CurrentReportKind = 0;
}

TEST(CutToFit, CutsWithTwoDotsOrPrintsNothing)
{
    // Each byte counts 10 units, so "Heading" needs 70. At 69 the two dots take 20 and leave room
    // for four letters. At 20 only the dots fit, and at 19 not even those.
    const auto measure = [](const std::string& s) { return 10.0 * static_cast<double>(s.size()); };
    struct Case {
        double width;
        const char* cut;
    };
    for (const Case& c : {Case{70, "Heading"}, Case{69, "Head.."}, Case{50, "Hea.."},
                          Case{30, "H.."}, Case{20, ".."}, Case{19, ""}}) {
        EXPECT_EQ(CutToFit("Heading", c.width, measure), c.cut) << c.width;
    }
    // A cut never splits a character: "é" is two bytes.
    EXPECT_EQ(CutToFit("ééé", 50, measure), "é..");
}

TEST(GraphicEphemerisDocumentName, NeverLongerThanThirtyOne)
{
    EXPECT_EQ(GraphicEphemerisDocumentName("Zenthra"), "Zenthra - Graphic Ephemeris");
    // The full name would have 20 + 3 + 17 = 40 characters. The cut at 31 falls just after the
    // blank behind "Graphic", and that blank is kept.
    EXPECT_EQ(GraphicEphemerisDocumentName("Zenthra Professional"),
              "Zenthra Professional - Graphic ");
    EXPECT_EQ(GraphicEphemerisDocumentName("Zenthra Professional").size(), 31U);
    EXPECT_EQ(PrintStatusText("Printing page 1...   "), "Printing page 1...");
}

TEST(SetPrinterFont, EmptyNameIsTheUsersPrinterFontAndSizeZeroKeepsTheSize)
{
    ResetProgramState();
    // This sets the name that an empty font name stands for further down.
    EnsureFontManager().PrinterFont("Report Face");
    RecordingPrinterPort port(30);
    PrinterObject printer(port);
    ASSERT_TRUE(printer.StartDocument("doc", poPortrait));

    // Blanks at the end of the font name are dropped before it reaches the printer.
    SetPrinterFont(printer, "Named Face  ", 12, false, false, 0);
    EXPECT_TRUE(ContainsLine(port.Steps, "font Named Face 12 0"));

    // The earlier steps are cleared so that the next check can compare the complete list.
    port.Steps.clear();
    // Size 0 keeps the 12 set by the call before, so the order of these two calls matters.
    SetPrinterFont(printer, "", 0, true, true, 255);
    EXPECT_EQ(port.Steps, (std::vector<std::string>{"font Report Face 12 1 italic", "colour 255"}));
    EXPECT_EQ(printer.FontName(), "Report Face");
    EXPECT_DOUBLE_EQ(printer.FontSize(), 12);
    printer.EndDocument();
}

} // namespace
} // namespace zn::test

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/report_clipboard.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "platform/clipboard.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_task_recorder.h"
#include "reports/text/text_report_dispatch.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Builds small reports in the shared report buffer and checks what reaches the clipboard: the text
// with its spacing and glyph names, the question before copying, the recorded step and the error
// message. A report runs from ReportClear, which takes the fixture's glyph lookups, through
// ReportAddText to ReportEnd, and nothing is copied before ReportEnd. SetUp installs recording
// objects as clipboard, message sink and task recorder, so a test runs the real copy and then
// reads what they caught.
class ReportClipboardTest : public ::testing::Test {
  protected:
    // The state is reset before the settings are read from ProgramSettings, so changes made by an
    // earlier test do not reach this one.
    void SetUp() override
    {
        test::ResetProgramState();
        InstallMessageSink(messages);
        InstallClipboard(clipboard);
        InstallReportTaskRecorder(recorder);
        settings = ReportSettingsOf(ProgramSettings);
        glyphs.glyphText = [](int code) { return code == 200 ? std::string("Mars") : "?"; };
        // Two user points: glyph "\xA1" (short name "Ceres1") and "pq".
        glyphs.extraPoint = [](int record, std::string& glyph, std::string& abbreviation,
                               std::string& font) {
            // The trailing blanks are deliberate: a segment "\xA1" still has to find this record,
            // and its name arrives as "Cere", without the last two letters.
            if (record == 1) {
                glyph = "\xA1  ";
                abbreviation = "Ceres1 ";
            } else if (record == 2) {
                glyph = "pq ";
                abbreviation = "Pq";
            } else {
                return false;
            }
            font = "astro";
            return true;
        };
    }
    void TearDown() override
    {
        InstallMessageSink(nullptr);
        InstallClipboard(nullptr);
        test::ResetProgramState();
    }

    // The fixture keeps its own pointers to the recording objects, so a test can set an answer or
    // a clipboard text beforehand and inspect the results afterwards.
    std::shared_ptr<RecordingMessageSink> messages = std::make_shared<RecordingMessageSink>();
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    std::shared_ptr<RecordingReportTaskRecorder> recorder =
        std::make_shared<RecordingReportTaskRecorder>();
    ReportSettings settings;
    ReportGlyphs glyphs;
};

// Report lines bring their own line break, so the break at the start of this text yields an empty
// line before the end marker.
const std::string kEnd = "\r\n*** END REPORT ***\r\n";

// Spacing is measured from the last placed segment; continuing segments
// (x -1) add nothing and do not move it.
TEST_F(ReportClipboardTest, SegmentsAreSpacedByTheirDistance)
{
    ReportClear(glyphs);
    ReportAddText(true, "a", rfkText, 0, 0.01F);   // 0.01 from 0: nothing
    ReportAddText(false, "b", rfkText, 0, 0.15F);  // 0.14 after 0.01: two tabs
    ReportAddText(false, "c", rfkText, 0, -1.0F);  // continues
    ReportAddText(false, "d", rfkText, 0, 0.17F);  // 0.02 after 0.15: one blank
    ReportAddText(false, "e", rfkText, 0, 1.8F);   // 1.63 further: nothing
    // A new line is measured from 0 again, not from "e" at 1.8. 0.0101 just passes the limit that
    // 0.01 did not pass for "a", so a blank appears here.
    ReportAddText(true, "f", rfkText, 0, 0.0101F); // one blank
    ReportAddText(false, "g", rfkText, 0, 0.05F);  // 0.0399: one tab
    ReportAddText(false, "h", rfkText, 0, 0.3F);   // 0.25: three tabs
    ReportAddText(false, "i", rfkText, 0, 0.75F);  // 0.45: four tabs
    ReportEnd();
    EXPECT_EQ(ReportClipboardText(TheReportBuffer()),
              "a\t\tbc de\r\n f\tg\t\t\th\t\t\t\ti\r\n" + kEnd);
}

TEST_F(ReportClipboardTest, GlyphSegmentsBecomeText)
{
    ReportClear(glyphs);
    ReportAddText(true, "x\xC8y", rfkGlyph, 0, 0.0F);  // code 200 in the middle
    ReportAddText(false, "\x7Fz", rfkGlyph, 0, -1.0F); // 127 stays as it is
    ReportAddText(false, "\xA1", rfkAstro, 0, -1.0F);  // user point 1
    ReportAddText(false, "pq", rfkAstro, 0, -1.0F);    // user point 2
    // An rfkAstro character without a user point adds nothing to the text, not even the "?" of the
    // glyph lookup.
    ReportAddText(false, "\xA2", rfkAstro, 0, -1.0F);  // no user point's glyph
    // This is the byte that became "Mars" above; the segment's kind decides on the conversion, not
    // the byte.
    ReportAddText(false, "\xC8", rfkText, 0, -1.0F);   // text as stored
    ReportEnd();
    EXPECT_EQ(ReportClipboardText(TheReportBuffer()), "xMarsy\x7FzCerePq\xC8\r\n" + kEnd);
}

TEST_F(ReportClipboardTest, TheChoiceDecidesReplaceAppendOrNothing)
{
    ReportClear(glyphs);
    ReportAddText(true, "Report", rfkText, 0, 0.0F);
    ReportEnd();
    const std::string report = "Report\r\n" + kEnd;

    clipboard->text = "word";
    messages->Answer(msg::Cancel);
    // Mode -1 asks first. The answer set just before stands in for the user's click: Cancel leaves
    // the clipboard alone, No appends and Yes replaces.
    CopyReportToClipboard(-1, settings);
    EXPECT_EQ(clipboard->text, "word");
    EXPECT_EQ(clipboard->sets, 0);
    EXPECT_TRUE(recorder->text.empty()) << "Cancel records no step";
    EXPECT_EQ(messages->Last().title, "Send Report to Clipboard?");
    EXPECT_EQ(messages->Last().style, msg::YesNoCancel + msg::Question);

    messages->Answer(msg::No);
    CopyReportToClipboard(-1, settings);
    EXPECT_EQ(clipboard->text, "word" + report) << "appended without a line break";

    messages->Answer(msg::Yes);
    CopyReportToClipboard(-1, settings);
    EXPECT_EQ(clipboard->text, report);

    clipboard->text = "word";
    // Modes given outright skip the question: 0 appends like No, and 5 replaces like Yes.
    CopyReportToClipboard(0, settings);
    EXPECT_EQ(clipboard->text, "word" + report);
    CopyReportToClipboard(5, settings);
    EXPECT_EQ(clipboard->text, report);

    // Five copies were started and the cancelled one left no step, so four remain. The assertion
    // stops the test before a missing entry is indexed.
    ASSERT_EQ(recorder->text.size(), 4U);
    EXPECT_EQ(recorder->text[0].copyChoice, 0); // No
    EXPECT_EQ(recorder->text[1].copyChoice, 1); // Yes
    EXPECT_EQ(recorder->text[2].copyChoice, 0);
    // The mode is recorded as it was passed; 5 is not turned into the 1 that Yes records, although
    // both replace the text.
    EXPECT_EQ(recorder->text[3].copyChoice, 5);
    EXPECT_EQ(recorder->text[3].action, kTaskActionCopyToClipboard);
    EXPECT_EQ(messages->shown.size(), 3U) << "modes 0 and 5 ask nothing";
}

TEST_F(ReportClipboardTest, AnOpenReportCopiesNothing)
{
    clipboard->text = "word";
    ReportClear(glyphs);
    ReportAddText(true, "half", rfkText, 0, 0.0F);
    // Without ReportEnd the report still counts as open, so even mode 1 leaves the old word in
    // place and shows no message.
    CopyReportToClipboard(1, settings);
    EXPECT_EQ(clipboard->text, "word");
    EXPECT_TRUE(messages->shown.empty());
}

class FailingClipboard : public RecordingClipboard {
  public:
    void SetText(const std::string& /*text*/) override { throw std::runtime_error("busy"); }
};

TEST_F(ReportClipboardTest, AFailureIsReportedOnce)
{
    InstallClipboard(std::make_shared<FailingClipboard>());
    ReportClear(glyphs);
    // A report without any text is still handed to the clipboard, which is enough to make SetText
    // throw.
    ReportEnd();
    CopyReportToClipboard(1, settings);
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_EQ(messages->Last().title, "Error");
    EXPECT_EQ(messages->Last().text,
              "Unable to copy all data to Clipboard. Copy truncated.\r\n\r\nbusy");
    // The step is recorded even though the clipboard refused the text.
    EXPECT_EQ(recorder->text.size(), 1U);
}

} // namespace
} // namespace zn

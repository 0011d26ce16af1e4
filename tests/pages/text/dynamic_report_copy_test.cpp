// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/text/dynamic_report_copy.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/program_dynamic_state.h"
#include "core/tables/vocabulary.h"
#include "platform/clipboard.h"
#include "platform/message_service.h"
#include "reports/text/report_task_recorder.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Copies a dynamic report to the clipboard and checks the exact text, the messages shown and the
// task that was recorded. SetUp puts recording versions of the message sink, clipboard and task
// recorder in place of the program-wide ones. The test fills DynamicState, makes the report from
// it and copies it twice, once outright and once cancelled. Since the installed objects are
// program-wide, TearDown takes the message sink and clipboard out again.
class DynamicReportCopyTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        InstallMessageSink(messages);
        InstallClipboard(clipboard);
        InstallReportTaskRecorder(recorder);
    }
    void TearDown() override
    {
        InstallMessageSink(nullptr);
        InstallClipboard(nullptr);
        test::ResetProgramState();
    }

    std::shared_ptr<RecordingMessageSink> messages = std::make_shared<RecordingMessageSink>();
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    std::shared_ptr<RecordingReportTaskRecorder> recorder =
        std::make_shared<RecordingReportTaskRecorder>();
};

// A report without lines still carries its heading, header, column headers
// and end; the glyph switch is the user's again afterwards.
TEST_F(DynamicReportCopyTest, AnEmptyReportKeepsItsFrame)
{
    DynamicState.DynamicHeaderText = "Transits to Anna";
    // Columns count from 1, so slots 1 and 2 are the ones that give the two tab-ended headers in
    // the text expected below.
    DynamicState.DynamicReportColumns.Count = 2;
    DynamicState.DynamicReportColumns.Columns[1].Kind = dckPoint1;
    DynamicState.DynamicReportColumns.Columns[2].Kind = dckDate;
    // On before the copy, so that a switch left off by the copy would show in the check after it.
    DynamicState.DynGlyphsOn = -1;
    const std::unique_ptr<DynamicReportClass> made = MakeProgramDynamicReport();
    DynamicReportClass& report = *made;
    // Put straight into the recorder's text, so it does not count in sets, which is 1 after the
    // first copy.
    clipboard->text = "old";

    CopyDynamicReportToClipboard(report, 1);
    EXPECT_EQ(clipboard->text,
              "DYNAMIC REPORT\r\n\r\nTransits to Anna\r\n\r\n" + DynamicColumnHeader(dckPoint1) +
                  "\t" + DynamicColumnHeader(dckDate) + "\t\r\n\r\n\r\n*** END REPORT ***\r\n");
    EXPECT_EQ(DynamicState.DynGlyphsOn, -1);
    EXPECT_TRUE(messages->shown.empty());
    ASSERT_EQ(recorder->dynamic.size(), 1U);
    EXPECT_EQ(recorder->dynamic[0].copyChoice, 1);
    EXPECT_EQ(recorder->dynamic[0].chartCount, 1);

    // The answer is queued before the call; choice 1 above showed no message at all.
    messages->Answer(msg::Cancel);
    CopyDynamicReportToClipboard(report, -1);
    EXPECT_EQ(clipboard->sets, 1) << "Cancel leaves the clipboard";
    EXPECT_EQ(recorder->dynamic.size(), 1U);
}

} // namespace
} // namespace zn

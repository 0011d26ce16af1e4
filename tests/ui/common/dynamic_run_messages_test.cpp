// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/dynamic_run_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/dynamic/dynamic_run.h"
#include "platform/message_service.h"

namespace zn {
namespace {

// Checks which message boxes follow from the record of a dynamic report run. RunMessageCases()
// pairs each record with the exact boxes expected, and the parameterised test shows the record's
// messages into a recorder and compares them one by one. The order is part of the contract: files
// without points first, then the run's error, then the completion error.
struct RunMessageCase {
    // Becomes part of the test name, so it may hold no spaces or punctuation.
    const char* name;
    DynamicRunRecord record;
    // Title, style and text of each message, in order.
    std::vector<MessageRequest> expected;
};

// Fills just the three fields the test compares.
MessageRequest Box(const std::string& title, int style, const std::string& text)
{
    MessageRequest m;
    m.title = title;
    m.style = style;
    m.text = text;
    return m;
}

// The base for most cases: a run that started, produced events and met no trouble.
DynamicRunRecord Ran()
{
    DynamicRunRecord r;
    r.started = true;
    r.events = 12;
    return r;
}

std::vector<RunMessageCase> RunMessageCases()
{
    const std::string truncated =
        "Error encountered during report generation. Report will be truncated.\n\n";
    std::vector<RunMessageCase> cases;
    cases.push_back({"QuietRun", Ran(), {}});
    DynamicRunRecord cancelled = Ran();
    cancelled.cancelled = true;
    cases.push_back({"CancelledRunIsQuiet", cancelled, {}});
    // A record in its default state gives no message either. The request to select a chart depends
    // on noChart, not on started being false.
    cases.push_back({"NothingRan", DynamicRunRecord{}, {}});
    DynamicRunRecord noChart;
    noChart.noChart = true;
    cases.push_back(
        {"NoChart",
         noChart,
         {Box("Dynamic Report", msg::Exclamation, "Please select a chart for the report.")}});
    DynamicRunRecord one = Ran();
    // One file takes the singular wording; the later case with two files takes the plural and
    // lists one name per line.
    one.filesWithoutPoints = {"stars.ptu"};
    cases.push_back({"OneFileWithoutPoints",
                     one,
                     {Box("Dynamic Report", msg::Exclamation,
                          "This extra point file gives no points to the report (missing, empty "
                          "or without positions):\r\n\r\nstars.ptu")}});
    DynamicRunRecord all = Ran();
    all.filesWithoutPoints = {"a.ptu", "b.ptu"};
    all.error = "Out of temporary chart slots.";
    all.completionFailed = true;
    all.completionError = "disk full";
    cases.push_back({"EveryMessageInOrder",
                     all,
                     {Box("Dynamic Report", msg::Exclamation,
                          "These extra point files give no points to the report (missing, empty or "
                          "without positions):\r\n\r\na.ptu\r\nb.ptu"),
                      Box("Error", msg::Critical, truncated + "Out of temporary chart slots."),
                      Box("Error", msg::Critical, truncated + "disk full")}});
    // The flag decides, not the text: a failed completion without a reason still shows the general
    // sentence.
    DynamicRunRecord emptyCompletion = Ran();
    emptyCompletion.completionFailed = true;
    cases.push_back(
        {"CompletionErrorWithoutText", emptyCompletion, {Box("Error", msg::Critical, truncated)}});
    return cases;
}

class DynamicRunMessagesTest : public ::testing::TestWithParam<RunMessageCase> {};

TEST_P(DynamicRunMessagesTest, ShowsWhatTheRecordSays)
{
    // Must exist before the call below, since it collects what that call shows.
    ScopedRecordingMessages messages;
    ShowDynamicRunMessages(GetParam().record);
    const std::vector<MessageRequest>& expected = GetParam().expected;
    // Stops the test on a different count, because the loop would otherwise index past the
    // recorded messages.
    ASSERT_EQ(messages->shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(messages->shown[i].title, expected[i].title) << i;
        EXPECT_EQ(messages->shown[i].style, expected[i].style) << i;
        EXPECT_EQ(messages->shown[i].text, expected[i].text) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, DynamicRunMessagesTest, ::testing::ValuesIn(RunMessageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zn

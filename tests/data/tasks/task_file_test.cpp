// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/tasks/task_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/bytes.h"
#include "support/test_env.h"

namespace zn {
namespace {

using test::Bytes;

// A step with a distinct value in every field, and the bytes a task file
// holds for it, built by hand at the file's offsets.
TaskStep FullStep()
{
    TaskStep s;
    s.Kind = 6;
    s.Destination = 9;
    s.ChartCount = 15;
    // Fifteen is the number of chart slots a step's file layout has room for. The ids 100 to 114
    // differ from each other, so two swapped slots would show up in the byte comparison.
    for (int i = 0; i < 15; ++i)
        s.Charts[i] = static_cast<std::int16_t>(100 + i);
    s.NewChart = 321;
    ChartRecord c;
    c.ChartClass = 2;
    c.ChartType = 33;
    c.Details.Name = "Ada Lovelace";
    c.Details.Place = "London";
    c.Details.Country = "England";
    c.Details.Longitude = 0.125f;
    c.Details.Latitude = 51.5f;
    c.Details.DateTime = {{1815, 12, 10}, 13, 14, 15, 0};
    c.Details.Zone.hours = -1.5f;
    // Both zone abbreviations are spelled out to five characters, the width of their field in the
    // record, so that the decoded text compares equal to what was set here.
    c.Details.Zone.abbreviation = "GMT  ";
    c.Details.CalendarStyle = 2;
    c.EventType = 4;
    c.Rating = "AA";
    c.Source = "Birth record";
    c.HouseSystem = 7;
    c.Zodiac = 9;
    c.UserSVP = 5.25f;
    c.Coordinates = 2;
    c.CommentLink = 0x01020304;
    c.BaseDetails.Name = "Second";
    c.BaseDetails.Zone.abbreviation = "EST  ";
    c.TypeVariant = 11;
    c.TypeParam1 = 12;
    c.TypeParam2 = 13;
    c.OptionBits = 3;
    c.TypeParam3 = 14;
    c.TypeValue = 2.5;
    // The chart is held in the step as encoded bytes, not as a ChartRecord, so each field of c has
    // to be set before this call; a later change to c would not reach the step.
    s.ChartRec = EncodeTaskChartRecord(c);
    // The two request blocks are opaque to this test and get different fill bytes, 0x5a and 0x6b,
    // so a block written at the other's place would not go unnoticed.
    s.SubsidRequest = std::string(196, '\x5a');
    s.ReportNumber = 41;
    s.RepModulus = 30.0f;
    s.RepOrb = 1.75f;
    s.RulershipLevel = 99;
    s.RepGlyphsOn = -1;
    s.RepColorsOn = 2;
    s.RepBoldOn = 3;
    s.RepHeaderOn = 4;
    s.DynRequest = std::string(800, '\x6b');
    SetTaskText(s.ItemName, "Biwheel");
    s.ParamA = 1;
    s.ParamB = -7;
    s.ParamC = 2;
    s.Rule = DateRule{3, {{2001, 2, 3}, 4, 5, 6, 0}, 5, -42, 1};
    SetTaskText(s.FilePath, "/home/u/Charts/mine.dat");
    s.DateRuleChart = 5;
    return s;
}

// The expected bytes are placed by absolute offset from the start of the step, without calling the
// encoder, so a mistake in the encoder cannot hide in the expectation. Where At skips ahead of the
// last value, the gap is padding: the name at 40 is 50 wide and ends at 90, but the next text
// starts at 92.
std::string FullStepBytes()
{
    Bytes b(2476);
    b.At(0).U8(6).U8(9).I16(15);
    // The slots start at offset 4 and take 15 * 2 = 30 bytes, which puts NewChart at 34 and the
    // chart record at 36.
    for (int i = 0; i < 15; ++i)
        b.I16(100 + i);
    b.I16(321);
    // ChartRec at 36
    b.At(36).U8(2).U8(33);
    b.At(40).Text("Ada Lovelace", 50).At(92).Text("London", 20).Text("England", 20);
    b.F32(0.125f).F32(51.5f).I16(1815).U8(12).U8(10).U8(13).U8(14).U8(15).U8(0);
    b.F32(-1.5f).Text("GMT", 5).At(160).U8(2);
    b.At(164).U8(4).Text("AA", 2).Text("Birth record", 30);
    b.At(198).U8(7).U8(9).F32(5.25f).U8(2);
    b.At(208).I32(0x01020304);
    // BaseDetails repeats the layout of Details 172 bytes further on: the name moves from 40 to
    // 212, the place from 92 to 264 and the zone abbreviation from 152 to 324.
    b.At(212).Text("Second", 50).At(264).Text("", 20).Text("", 20);
    b.At(324).Text("EST", 5);
    // OptionBits (3) lies between TypeParam2 and TypeParam3 in the file, so the order of bytes
    // here is 11, 12, 13, 3, 14.
    b.At(338).U8(11).U8(12).U8(13).U8(3).U8(14);
    b.At(344).F64(2.5);
    b.At(352).Fill(196, '\x5a');
    b.At(548).U8(41).At(552).F32(30.0f).F32(1.75f).U8(99);
    b.At(562).I16(-1).I16(2).I16(3).I16(4);
    b.At(572).Fill(800, '\x6b');
    b.At(1372).Text("Biwheel", 80);
    b.At(1452).U8(1).At(1454).I16(-7).U8(2);
    // The rule starts with its base at 1458. The year needs an even offset and so begins at 1460,
    // leaving one byte of padding after the base; the same happens before the -42 at 1470.
    b.At(1458).U8(3).At(1460).I16(2001).U8(2).U8(3).U8(4).U8(5).U8(6).U8(0);
    b.U8(5).At(1470).I16(-42).U8(1);
    b.At(1474).Text("/home/u/Charts/mine.dat", 255);
    // This is the last field with a value and ends at 1732. The remaining 744 bytes up to 2476
    // still belong to the step, so a following step cannot start earlier.
    b.At(1730).I16(5);
    return b.Str();
}

// Checks both directions against the hand-built bytes. Encoding alone could match while decoding
// drops a field, so the decoded step is compared with the original and then encoded again.
TEST(TaskStepCodec, EveryFieldAtItsOffset)
{
    const TaskStep step = FullStep();
    const std::string bytes = EncodeTaskStep(step);
    ASSERT_EQ(bytes.size(), 2476u);
    EXPECT_EQ(bytes, FullStepBytes());
    TaskStep back;
    ASSERT_TRUE(DecodeTaskStep(bytes, 0, back));
    EXPECT_EQ(back, step);
    EXPECT_EQ(EncodeTaskStep(back), bytes);
    const ChartRecord chart = DecodeTaskChartRecord(back.ChartRec);
    EXPECT_EQ(chart.Details.Name, "Ada Lovelace");
    EXPECT_EQ(chart.BaseDetails.Name, "Second");
    EXPECT_EQ(chart.Details.DateTime.year, 1815);
    EXPECT_EQ(chart.TypeValue, 2.5);
}

// The two states differ in the file: text that was never set is written as 80 NUL bytes, while "P"
// becomes one letter followed by 79 blanks. A codec that treated both alike would change the bytes
// of an untouched field.
TEST(TaskStepCodec, UnsetTextIsNulAndSetTextBlankPadded)
{
    TaskStep s;
    std::string bytes = EncodeTaskStep(s);
    EXPECT_EQ(bytes.substr(1372, 80), std::string(80, '\0'));
    SetTaskText(s.ItemName, "P");
    bytes = EncodeTaskStep(s);
    EXPECT_EQ(bytes.substr(1372, 80), "P" + std::string(79, ' '));
}

TEST(TaskHeaderCodec, FieldsAtTheirOffsets)
{
    TaskListHeader h;
    SetTaskText(h.Name, "Transit pages");
    SetTaskText(h.Description, "Every morning");
    SetTaskText(h.FilePath, "/t/a.tsk");
    h.Saved = -1;
    h.BaseChartCount = 2;
    h.StepCount = 3;
    // The three texts take 80 + 255 + 255 = 590 bytes and the three 16-bit numbers 6 more, which
    // gives the 596 bytes of the header with no padding between fields.
    const std::string expected = Bytes(596)
                                     .Text("Transit pages", 80)
                                     .Text("Every morning", 255)
                                     .Text("/t/a.tsk", 255)
                                     .I16(-1)
                                     .I16(2)
                                     .I16(3)
                                     .Str();
    EXPECT_EQ(EncodeTaskHeader(h), expected);
    TaskListHeader back;
    ASSERT_TRUE(DecodeTaskHeader(expected, back));
    EXPECT_EQ(back, h);
}

class TaskFileTest : public ::testing::Test {
  protected:
    // The slash is added here so that the tests can append a bare file name to folder_.
    void SetUp() override { folder_ = test::MakeTempFolder("tasks") + "/"; }
    std::string folder_;
};

TEST_F(TaskFileTest, SaveLoadRoundTripKeepsUnknownRequestBytes)
{
    TaskList list;
    ClearTaskList(list, {{2024, 5, 6}, 7, 8, 9, 0});
    TaskStep s = FullStep();
    // FullStep counts 15 charts with ids from 100 and a made chart 321. The step is cut down to
    // one chart with id 1 and no made chart before it goes into a list that is saved and loaded.
    s.ChartCount = 1;
    s.Charts[0] = 1;
    s.NewChart = 0;
    s.SubsidRequest[150] = '\x7f'; // a byte no field of ours names
    s.DynRequest[799] = '\x01';
    list.steps = {s, s};
    list.header.StepCount = 2;
    std::string error;
    ASSERT_TRUE(SaveTaskFile(folder_ + "a.tsk", list, error)) << error;
    // Saving writes the flag back into the caller's list as well as into the file, which is why
    // the list is passed without const.
    EXPECT_EQ(list.header.Saved, -1);
    const std::string first = test::ReadFileBytes(folder_ + "a.tsk");
    ASSERT_EQ(first.size(), 596u + 2 * 2476u);

    TaskList loaded;
    ASSERT_TRUE(LoadTaskFile(folder_ + "a.tsk", loaded, error)) << error;
    EXPECT_EQ(loaded.StepCount(), 2);
    // Step counts from 1, so Step(2) is steps[1]. Looking at the second step also proves that the
    // loader advances by the full 2476 bytes.
    EXPECT_EQ(loaded.Step(2).SubsidRequest, s.SubsidRequest);
    EXPECT_EQ(loaded.Step(2).DynRequest, s.DynRequest);
    EXPECT_EQ(TaskText(loaded.header.FilePath), folder_ + "a.tsk");
    EXPECT_EQ(loaded.header.Saved, -1);

    // Saved again with the header it was loaded with: only path and flag differ.
    ASSERT_TRUE(SaveTaskFile(folder_ + "b.tsk", loaded, error));
    const std::string second = test::ReadFileBytes(folder_ + "b.tsk");
    EXPECT_EQ(second.substr(596), first.substr(596));
}

TEST_F(TaskFileTest, SavingOverALongerFileLeavesNoTail)
{
    // An empty list needs 596 bytes. If the old file were overwritten in place and not shortened,
    // 19404 of the x bytes would stay behind the header.
    test::WriteFileBytes(folder_ + "c.tsk", std::string(20000, 'x'));
    TaskList list;
    ClearTaskList(list, {});
    std::string error;
    ASSERT_TRUE(SaveTaskFile(folder_ + "c.tsk", list, error));
    EXPECT_EQ(test::ReadFileBytes(folder_ + "c.tsk").size(), 596u);
}

TEST_F(TaskFileTest, FailedSaveKeepsSavedOff)
{
    TaskList list;
    ClearTaskList(list, {});
    std::string error;
    // The folders in this path do not exist, so the save has to fail. The flag must then still be
    // 0, or the list would pass for saved without a file behind it.
    EXPECT_FALSE(SaveTaskFile(folder_ + "missing/folder/x.tsk", list, error));
    EXPECT_EQ(list.header.Saved, 0);
    EXPECT_FALSE(error.empty());
}

TEST_F(TaskFileTest, LoadedBaseZeroRuleBecomesFixedAndTrailingBytesIgnored)
{
    TaskStep s;
    s.Rule.base = 0;
    TaskListHeader h;
    h.StepCount = 1;
    // The file is 596 + 2476 + 4 bytes long. The header's count of 1 decides how much is read, so
    // the four extra bytes are no error, unlike a file that is too short for its count.
    test::WriteFileBytes(folder_ + "d.tsk", EncodeTaskHeader(h) + EncodeTaskStep(s) + "junk");
    TaskList list;
    std::string error;
    ASSERT_TRUE(LoadTaskFile(folder_ + "d.tsk", list, error)) << error;
    EXPECT_EQ(list.StepCount(), 1);
    EXPECT_EQ(list.Step(1).Rule.base, 1);
}

// The name becomes part of the test's name, so it has to be unique in the suite and made of
// letters, digits or underscores.
struct DamagedCase {
    const char* name;
    std::string bytes;
};

class DamagedTaskFile : public TaskFileTest, public ::testing::WithParamInterface<DamagedCase> {};

// stepCount is what the header claims and steps is how many are really appended. FileWith(2, 1)
// claims two steps but holds 596 + 2476 = 3072 bytes, where 5548 would be needed.
std::string FileWith(int stepCount, int steps, int chartCount = 0, int kind = 0, int base = 0)
{
    TaskListHeader h;
    h.StepCount = static_cast<std::int16_t>(stepCount);
    h.BaseChartCount = static_cast<std::int16_t>(base);
    TaskStep s;
    s.ChartCount = static_cast<std::int16_t>(chartCount);
    s.Kind = static_cast<std::uint8_t>(kind);
    std::string bytes = EncodeTaskHeader(h);
    for (int i = 0; i < steps; ++i)
        bytes += EncodeTaskStep(s);
    return bytes;
}

// One step whose bytes at `offset` (from the step's start) are replaced.
std::string StepPatched(std::size_t offset, const std::string& patch)
{
    std::string bytes = FileWith(1, 1);
    // As many bytes are taken out as are put in, so the file keeps its length and can be refused
    // for the patched value alone.
    bytes.replace(kTaskHeaderBytes + offset, patch.size(), patch);
    return bytes;
}

TEST_P(DamagedTaskFile, IsRefusedAndTheListKept)
{
    const std::string path = folder_ + "bad.tsk";
    test::WriteFileBytes(path, GetParam().bytes);
    TaskList list;
    ClearTaskList(list, {});
    // The list starts with one step, and the header count is set to match. With an empty list the
    // test could not tell a kept list from one that the failed load had cleared.
    list.steps.resize(1);
    list.header.StepCount = 1;
    const TaskList before = list;
    std::string error;
    EXPECT_FALSE(LoadTaskFile(path, list, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(list.header, before.header);
    EXPECT_EQ(list.steps, before.steps);
}

// Each case breaks one limit: 595 bytes is one short of a header, and 16 charts is one over the 15
// slots. Patches with zero bytes need an explicit length, since a C string would end at the first
// zero. Numbers are little-endian: ea 07 is the year 2026, followed by month 13, and ff ff is the
// year -1. The bytes 00 00 c0 7f form a float NaN, which compares false with any limit and so
// needs its own check.
INSTANTIATE_TEST_SUITE_P(
    Tasks, DamagedTaskFile,
    ::testing::Values(
        DamagedCase{"ShortHeader", std::string(595, '\0')},
        DamagedCase{"NegativeStepCount", FileWith(-1, 0)},
        DamagedCase{"StepCountPastTheEnd", FileWith(2, 1)},
        DamagedCase{"SixteenCharts", FileWith(1, 1, 16)},
        DamagedCase{"KindThirteen", FileWith(1, 1, 0, 13)},
        DamagedCase{"SixteenBaseCharts", FileWith(0, 0, 0, 0, 16)},
        // ruler: 1458 base, 1460 year (i16), month, day,
        // hour, minute, second
        DamagedCase{"RuleDateOutOfRange",
                    StepPatched(1458, std::string("\x01\x00\xff\xff\xff\xff\xff\xff\x3b", 9))},
        DamagedCase{"RuleMonth13",
                    StepPatched(1458, std::string("\x01\x00\xea\x07\x0d\x01\x00\x00\x00", 9))},
        DamagedCase{"RuleBaseNine", StepPatched(1458, "\x09")},
        DamagedCase{"NaNModulus", StepPatched(552, std::string("\x00\x00\xc0\x7f", 4))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskFileTest, ListingIsSortedByNameAndUnlimited)
{
    // The files are created from 30 down to 1, so creation order cannot pass for sorted order.
    // File names are padded but task names are not: sorted by task name, "Task 9" would come last,
    // and the check for t30.tsk would fail.
    for (int i = 30; i >= 1; --i) {
        TaskListHeader h;
        SetTaskText(h.Name, "Task " + std::to_string(i));
        test::WriteFileBytes(folder_ + "t" + (i < 10 ? "0" : "") + std::to_string(i) + ".tsk",
                             EncodeTaskHeader(h));
    }
    test::WriteFileBytes(folder_ + "notes.txt", "x");
    const auto files = ListTaskFiles(folder_);
    ASSERT_EQ(files.size(), 30u);
    EXPECT_EQ(files.front().file, "t01.tsk");
    EXPECT_EQ(files.front().name, "Task 1");
    EXPECT_EQ(files.back().file, "t30.tsk");
}

// Charts used and made by steps, as recorded with chart-list ids.
TaskStep Uses(std::initializer_list<int> charts, int made = 0)
{
    TaskStep s;
    // ChartCount serves as the next free slot and as the final count: Uses({9, 12}) fills slots 0
    // and 1 and ends with 2. There is no bound check, so a call may pass at most 15 ids.
    for (int c : charts)
        s.Charts[static_cast<std::size_t>(s.ChartCount++)] = static_cast<std::int16_t>(c);
    s.NewChart = static_cast<std::int16_t>(made);
    return s;
}

// The steps are the input; charts, made and base are the expected result. charts and made need one
// entry per step, with 0 in made for a step that makes no chart.
struct NormaliseCase {
    const char* name;
    std::vector<TaskStep> steps;
    std::vector<std::vector<int>> charts; // per step
    std::vector<int> made;
    int base;
};

class Normalise : public ::testing::TestWithParam<NormaliseCase> {};

// Charts that are used but made by no step get the first numbers, in order of use, and made charts
// follow. In TwoUsedOneMade, 7 and 12 come from outside and become 1 and 2, while 9 is made by the
// first step and becomes 3. The second step's {9, 12} therefore turns into {3, 2}.
TEST_P(Normalise, RenumbersBaseChartsFirst)
{
    const NormaliseCase& c = GetParam();
    TaskList list;
    list.steps = c.steps;
    list.header.StepCount = static_cast<std::int16_t>(c.steps.size());
    NormaliseTaskCharts(list);
    EXPECT_EQ(list.header.BaseChartCount, c.base);
    for (std::size_t n = 0; n < c.steps.size(); ++n) {
        const TaskStep& s = list.steps[n];
        // Only the first ChartCount slots are compared; what the slots beyond them hold is not
        // part of the result.
        std::vector<int> got(s.Charts.begin(), s.Charts.begin() + s.ChartCount);
        EXPECT_EQ(got, c.charts[n]) << "step " << n + 1;
        EXPECT_EQ(s.NewChart, c.made[n]) << "step " << n + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, Normalise,
    ::testing::Values(
        NormaliseCase{"TwoUsedOneMade", {Uses({7}, 9), Uses({9, 12})}, {{1}, {3, 2}}, {3, 0}, 2},
        NormaliseCase{"BaseIdsAboveMadeIds",
                      {Uses({20}, 3), Uses({3, 30}, 4), Uses({4})},
                      {{1}, {3, 2}, {4}},
                      {3, 4, 0},
                      2},
        NormaliseCase{"NoCharts", {Uses({}), Uses({})}, {{}, {}}, {0, 0}, 0},
        // A Select file step keeps the chart whose file it chose as its chart.
        NormaliseCase{"SelectFileChart", {Uses({5}, 8), Uses({8})}, {{1}, {2}}, {2, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordTaskStep, RefusesOverLimitsAndKeepsTheList)
{
    TaskList list;
    ClearTaskList(list, {});
    const DateTimeRecord today{{2024, 6, 1}, 10, 0, 0, 0};
    ASSERT_EQ(RecordTaskStep(list, TaskCastChart, today), 1);
    EXPECT_EQ(list.Step(1).Rule.base, 1);
    // The new rule takes the date of today but not its time: 10:00 becomes midnight.
    EXPECT_EQ(list.Step(1).Rule.dateTime, (DateTimeRecord{{2024, 6, 1}, 0, 0, 0, 0}));

    int n = RecordTaskStep(list, TaskSaveChart, today);
    // Sixteen charts do not fit in a step. The check also takes the refused step off the list
    // again, which is why the count below is back to 1.
    list.Step(n).ChartCount = 16;
    std::string error;
    EXPECT_FALSE(CheckRecordedStep(list, n, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(list.StepCount(), 1);

    // Each step uses a chart that no step made, so the list reaches 15 different base charts, the
    // most it may have. Together with the first step it now has 16 steps.
    for (int i = 1; i <= 15; ++i) {
        n = RecordTaskStep(list, TaskSaveChart, today);
        list.Step(n).ChartCount = 1;
        list.Step(n).Charts[0] = static_cast<std::int16_t>(i);
        error.clear();
        ASSERT_TRUE(CheckRecordedStep(list, n, error)) << i;
    }
    n = RecordTaskStep(list, TaskSaveChart, today);
    list.Step(n).ChartCount = 1;
    // The step itself is within its limits, but chart 16 would be the sixteenth base chart of the
    // list, so the step is refused and the count stays at 16.
    list.Step(n).Charts[0] = 16;
    EXPECT_FALSE(CheckRecordedStep(list, n, error));
    EXPECT_EQ(list.StepCount(), 16);

    // Only the count is raised, not the steps, so header and steps no longer agree. This has to
    // stay the last check on this list. The result 0 means that no step was added, as step numbers
    // start at 1.
    list.header.StepCount = kTaskMaxSteps;
    EXPECT_EQ(RecordTaskStep(list, TaskSaveChart, today), 0);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/report_writer_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "calc/chart/radix_chart.h"
#include "core/settings/calc_settings.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/helper_libs.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// A report writer folder: the program, three reports (one a synastry
// report, one without a caption) and a file that is no report.
class ReportWriterTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The program state is reset before the temporary home exists; TearDown goes the other
        // way, dropping the home first and resetting the state last.
        test::ResetProgramState();
        home_ = std::make_unique<test::TempHome>();
        folder_ = test::MakeTempFolder("lumivar");
        // The listing depends on this file being present: the first test removes it and then
        // expects no entries, although the report files are still there.
        test::WriteFileBytes(folder_ + kReportWriterProgram, "#!/bin/sh\n");
        // The upper-case extension is deliberate, since this report must be listed along with the
        // lower-case ones.
        test::WriteFileBytes(folder_ + "b.LVR", "[Report]\r\nCaption=Beta\r\n");
        // SelectCaption wins over Caption here, so the menu shows "alpha pair", and Synastry=1 is
        // what makes the entry ask for two charts.
        test::WriteFileBytes(folder_ + "a.lvr",
                             "[Report]\r\nCaption=Ignored\r\nSelectCaption=alpha pair\r\n"
                             "Synastry=1\r\n");
        test::WriteFileBytes(folder_ + "c.lvr", "[Report]\r\nOther=1\r\n");
        test::WriteFileBytes(folder_ + "notes.txt", "[Report]\r\nCaption=Not a report\r\n");
    }
    void TearDown() override
    {
        home_.reset();
        test::ResetProgramState();
    }
    static ChartRecord Chart(const std::string& name)
    {
        ChartRecord c;
        InitChartRecord(c, CalcOptions());
        c.Details.Name = name;
        c.Details.DateTime.year = 1971;
        c.Details.DateTime.month = 3;
        c.Details.DateTime.day = 4;
        return c;
    }
    // The fallback "(none)" tells a value that was never written from one that was, which the
    // refused run below relies on.
    std::string Start(const std::string& value)
    {
        return GetRegValue(kReportWriterKey, "Start", value, "(none)");
    }
    std::unique_ptr<test::TempHome> home_;
    std::string folder_;
};

TEST_F(ReportWriterTest, ReportsAreListedByCaptionCaseBlind)
{
    // ListLumivarReports takes its folder from this stored path, whereas ListLumivarReportsIn is
    // handed one directly.
    SetRegValue(kReportWriterKey, "System", "Path", folder_);
    const ReportWriterMenu menu = ListLumivarReports();
    EXPECT_EQ(menu.program, folder_ + kReportWriterProgram);
    ASSERT_EQ(menu.order.size(), 3u);
    // Positions count from 1. The order is "-", "alpha pair", "Beta"; a case-sensitive sort would
    // put "Beta" before "alpha pair", because 'B' (66) is below 'a' (97).
    EXPECT_EQ(ReportWriterEntryAt(menu, 1)->menuText, "- [c.lvr]");
    EXPECT_EQ(ReportWriterEntryAt(menu, 2)->menuText, "alpha pair [a.lvr]");
    EXPECT_EQ(ReportWriterEntryAt(menu, 2)->charts, 2);
    EXPECT_EQ(ReportWriterEntryAt(menu, 3)->menuText, "Beta [b.lvr]");
    EXPECT_EQ(ReportWriterEntryAt(menu, 3)->charts, 1);
    // Positions just outside 1..3 give a null pointer rather than a neighbouring entry.
    EXPECT_EQ(ReportWriterEntryAt(menu, 0), nullptr);
    EXPECT_EQ(ReportWriterEntryAt(menu, 4), nullptr);

    // No program, or no folder: no reports.
    std::filesystem::remove(folder_ + kReportWriterProgram);
    EXPECT_TRUE(ListLumivarReports().entries.empty());
    EXPECT_TRUE(ListLumivarReportsIn("").entries.empty());
}

TEST_F(ReportWriterTest, RunWritesTheStartChartsAndValues)
{
    const ReportWriterMenu menu = ListLumivarReportsIn(folder_);
    // Leftover bytes are put where the start file goes, so reading back exactly two charts later
    // shows that they were replaced.
    test::WriteFileBytes(folder_ + kReportStartFile, "old bytes of an earlier run");
    // A synastry report needs two charts: one starts nothing.
    EXPECT_TRUE(PrepareLumivarReport(menu, 2, {Chart("One")}).empty());
    // The refusal comes before anything is stored: even the report name is still unset.
    EXPECT_EQ(Start("Report"), "(none)");

    const std::vector<std::string> command =
        PrepareLumivarReport(menu, 2, {Chart("First"), Chart("Second")});
    EXPECT_EQ(command, (std::vector<std::string>{folder_ + kReportWriterProgram, "DoStart"}));
    const std::string path = folder_ + kReportStartFile;
    EXPECT_EQ(Start("Report"), "a.lvr");
    // Both charts share one file and are told apart only by their index, 1 and 2.
    EXPECT_EQ(Start("ChartFile"), path);
    EXPECT_EQ(Start("ChartIndex"), "1");
    EXPECT_EQ(Start("ChartFile2"), path);
    EXPECT_EQ(Start("ChartIndex2"), "2");
    EXPECT_EQ(Start("Done"), "0");

    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ASSERT_NE(file, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ChartFileTitle(ChartFileV5, file), "ZN5 Charts");
    ChartRecord read;
    ASSERT_TRUE(ReadChartFileRecord(ChartFileV5, file, 1, read));
    EXPECT_EQ(TrimBlanks(read.Details.Name), "First"); // a 50-character field
    EXPECT_EQ(read.Details.DateTime.year, 1971);
    ASSERT_TRUE(ReadChartFileRecord(ChartFileV5, file, 2, read));
    EXPECT_EQ(TrimBlanks(read.Details.Name), "Second");
    // Closed before the next run writes the same path and before the variable takes a new handle.
    CloseChartFile(ChartFileV5, file);

    // A one-chart report after it: the one chart, its values.
    EXPECT_FALSE(PrepareLumivarReport(menu, 3, {Chart("Alone")}).empty());
    EXPECT_EQ(Start("Report"), "b.LVR");
    file = OpenChartFile(path, count);
    // One chart, not three: the second run replaces the earlier two instead of appending to them.
    EXPECT_EQ(count, 1);
    CloseChartFile(ChartFileV5, file);
}

} // namespace
} // namespace zn

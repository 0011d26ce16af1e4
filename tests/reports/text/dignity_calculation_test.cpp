// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/dignity_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "calc/chart/ephemeris_path.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/date_time_record.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/dignities_report.h"
#include "reports/text/report_points.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Casts one real chart with the Swiss Ephemeris and the shipped rulership file, then tests the
// essential dignities report and the calculations under it. SetUp leaves the chart's number in
// slot, which both tests read. One test sends it through the global report slots and the line
// buffer to plain text, the other calls the planetary hour and almuten functions directly. Both
// look at the recorded messages, so SetUp has to clear those of the chart calculation last.
class DignityCalculationTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpSettings]);
        test::WriteFileBytes(
            FolderPaths[fpSettings] + "rulers2.fil",
            test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "User Files/Settings/rulers2.fil"));
        InitVocabulary();
        InitBuiltinTables();
        // The rulership file has to be in the Settings folder before this load.
        LoadRulershipTables();
        SetSwissEphPath(FolderPaths[fpSwissEph], CalcOptions());
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Anna Example";
        r.Details.DateTime.year = 1990;
        r.Details.DateTime.month = 7;
        r.Details.DateTime.day = 15;
        r.Details.DateTime.hour = 14;
        r.Details.DateTime.minute = 30;
        // Zone and longitude count west as positive: -2 is two hours east of Greenwich, and
        // -8.5417 below is an east longitude.
        r.Details.Zone = MakeZoneRecord(-2, "CEST");
        r.Details.Latitude = 47.3769f;
        r.Details.Longitude = -8.5417f;
        slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // invalid slot.
        ASSERT_GE(slot, 1);
        // Column 1 is the selection for the report's first chart.
        for (int p : {1, 3, 5, 6, 7, 8, 9})
            ReportPointSelection.Select(p, 1, true);
        // The library's notice of the asteroid files the test data lacks.
        messages->Clear();
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    std::optional<test::TempHome> home;
    ScopedRecordingMessages messages;
    int slot = 0;
};

// The essential dignities report with the real calculation: the day and
// hour, the house almutens, the table and the hylegs, and no message. The
// report is kept as text for a person to read.
TEST_F(DignityCalculationTest, DignitiesReportShowsTheRealCalculation)
{
    ReportChartSlot = static_cast<std::int16_t>(slot);
    ReportSecondSlot = 0;
    BuildEssentialDignitiesReport(ReportSettingsOf(ProgramSettings));
    const std::vector<std::string> lines = ReportPlainLines(TheReportBuffer());
    auto has = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_FALSE(has("not available"));
    EXPECT_FALSE(has("No Planetary Day"));
    // Glyphs do not show in plain lines; the hylegs and scores do.
    EXPECT_TRUE(has("Hyleg (Sect and almuten):          The Sun"));
    EXPECT_TRUE(has("-10p"));
    // Turning each message into a failure puts its text in the test log.
    for (const MessageRequest& m : messages->shown)
        ADD_FAILURE() << m.text;
    // The checks above do not stop the test, so the text is written even when one of them fails,
    // which is when it is most useful.
    const std::string folder = std::string(ZN_BUILD_DIR) + "report_artifacts/";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder + "dignities_report.txt");
    for (const std::string& line : lines)
        out << line << "\n";
}

TEST_F(DignityCalculationTest, PlanetaryHourAndAFailedCount)
{
    const PlanetaryHour hour = ChartPlanetaryHour(slot);
    EXPECT_EQ(hour.dayRuler, ptSun); // a Sunday afternoon
    // At 14:30 in July the Sun is still up, so the hour must be one of the day's twelve.
    EXPECT_LT(hour.hour, 12);
    AlmutenType type;
    type.Description = "Bad part";
    // The parts file does not exist, so the count for this type fails.
    type.PartsFile = "no such file";
    type.Places[1] = 301;
    type.Weights[1] = 1;
    const AlmutenResult result = ChartAlmutens(slot, type, CalcOptions());
    // A failed count still returns a result, with 0 in the first rank.
    EXPECT_EQ(result.Ranking[1], 0);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_NE(messages->Last().text.find("Error during almuten calculation: \r\nBad part"),
              std::string::npos);
    EXPECT_EQ(messages->Last().title, "Zenthra");
    // The failure must also release the temporary chart slots; one left held would be lost to
    // later calculations.
    for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
        EXPECT_FALSE(IsTempChartSlotHeld(s));
}

} // namespace
} // namespace zn

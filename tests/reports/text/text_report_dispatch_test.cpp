// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/text_report_dispatch.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/report_task_recorder.h"
#include "support/program_state.h"
#include "support/temp_home.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// The points the displayed selection holds in column 1 (its flags; its count
// is not kept up by a point file read over an earlier selection).
int UserSelected()
{
    // Counts the flags of column 1 one by one, so the result stays right when a point file has
    // been read over an earlier selection.
    int n = 0;
    for (int p = 1; p <= kMaxPoints; ++p)
        n += DisplayedPoints.Selected(p, 1) ? 1 : 0;
    return n;
}

// Each test starts with two filled chart slots and two point files of different lengths, so the
// points selected tell which file a selection came from: 5 for the user's own, 20 for chart A's.
class TextReportDispatchTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        InitBuiltinTables();
        // The recorders go in after the reset and before the point file is read, so a complaint
        // about that file lands in messages, where the check below finds it.
        InstallMessageSink(messages);
        InstallReportTaskRecorder(recorder);
        settings = ReportSettingsOf(ProgramSettings);
        settings.PointFileName = "user";
        // The point files live in the test's own home, not the working folder.
        FolderPaths[fpPointsColors] = home.Path();
        // The user's own selection: points 1..5; chart A's own file: 1..20.
        WritePointFile("user", 5);
        WritePointFile("own", 20);
        ReadPointFileIntoDisplayed(FolderPaths[fpPointsColors] + "user.pts");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // selection that was not read.
        ASSERT_EQ(UserSelected(), 5) << FolderPaths[fpPointsColors];
        ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
        // The chart ids become 11 and 12. Point 2 stands at 8 degrees in slot 1 and at 9 in slot
        // 2, so the two charts differ by one degree at each point.
        for (int slot : {1, 2}) {
            ChartSlot(slot).ChartId = static_cast<std::int16_t>(10 + slot);
            for (int p = 1; p <= kMaxPoints; ++p)
                ChartSlot(slot).Longitude[p] = 3.5 * p + slot;
        }
        ChartSlot(1).PointFile = "own";
        ReportChartSlot = 1;
        ReportSecondSlot = 2;
    }
    void TearDown() override
    {
        // Resetting the program state does not take the message sink out, so that is done here by
        // hand.
        InstallMessageSink(nullptr);
        test::ResetProgramState();
    }

    void WritePointFile(const std::string& name, int last)
    {
        // Folder and name are joined without a separator, so FolderPaths must be set first and end
        // in one. The temporary stream closes at the end of its statement, so the file is complete
        // before anything reads it.
        PointSelection s;
        for (int p = 1; p <= last; ++p)
            s.Select(p, 1, true);
        std::ofstream(FolderPaths[fpPointsColors] + name + ".pts", std::ios::binary)
            << PointFileBytes(s);
    }

    test::TempHome home;
    std::shared_ptr<RecordingMessageSink> messages = std::make_shared<RecordingMessageSink>();
    std::shared_ptr<RecordingReportTaskRecorder> recorder =
        std::make_shared<RecordingReportTaskRecorder>();
    ReportSettings settings;
};

TEST_F(TextReportDispatchTest, NumbersOutsideTheKindsRunNothingButPutTheSelectionBack)
{
    // With these two settings the point selection also looks at chart B, as the failing report
    // below shows, so a refused kind has both charts within its reach.
    settings.SuperType = 2;
    settings.SuperShowImposed = true;
    ChartSlot(2).Longitude[22] = 200;
    const auto before = ChartSlot(2).Longitude;
    // A finished report is put in the buffer first. Finding its text still there afterwards shows
    // that a refused kind neither clears the buffer nor writes to it.
    ReportClear({});
    ReportAddText(true, "earlier report", rfkText, 0, 0.01F);
    ReportEnd();

    for (int kind : {0, 24}) {
        EXPECT_FALSE(GenerateTextReport(kind, settings));
        // The number is stored even when it is refused, so CurrentReportKind alone does not show
        // that a report was made.
        EXPECT_EQ(CurrentReportKind, kind);
        EXPECT_EQ(ReportPlainLines(TheReportBuffer())[0], " earlier report");
        EXPECT_EQ(UserSelected(), 5) << "the user's selection is back";
        EXPECT_EQ(ChartSlot(2).Longitude, before);
    }
    EXPECT_TRUE(TheReportBuffer().Closed);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_TRUE(recorder->text.empty()) << "a task could never make these again";
}

TEST_F(TextReportDispatchTest, AKindNotBuiltYetSaysSoInAClosedReport)
{
    // The report of a kind whose routine is still to come (called directly:
    // the kinds in the table are built one by one).
    WriteReportNotAvailable(trkStarParans, settings);
    const auto lines = ReportPlainLines(TheReportBuffer());
    // The count is checked fatally because the lines are indexed next.
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0], " *** STAR PARANS ***");
    EXPECT_EQ(lines[2], "  The Star Parans report is not part of this version.");
    EXPECT_TRUE(TheReportBuffer().Closed);

    // A kind that is built runs its own report.
    ASSERT_TRUE(GenerateTextReport(trkAspectsList, settings));
    EXPECT_TRUE(TheReportBuffer().Closed);
    for (const std::string& line : ReportPlainLines(TheReportBuffer()))
        EXPECT_EQ(line.find("not available"), std::string::npos) << line;
}

// The selection a report sees: chart A's own file with points above 50
// dropped only for the midpoint kinds.
TEST_F(TextReportDispatchTest, MidpointKindsDropPointsAbove50)
{
    // Ten extra points bring points above 50 into use. The count must be set before the user's
    // file is read again, since that reading then selects them too.
    SetExtraPointCount(10);
    WritePointFile("own", 60);
    ReadPointFileIntoDisplayed(FolderPaths[fpPointsColors] + "user.pts");
    const int userPoints = UserSelected(); // 1..5 and the points above 50 in use
    struct Seen {
        int kind;
        bool point55;
    };
    // Point 55 shows whether the points above 50 were dropped. Point 20 must stay in both cases,
    // and as the user's file stops at 5, it also proves that chart A's file was the one used.
    for (const Seen& c : {Seen{trkMidpointListing, false}, Seen{trkMidpointAxes, false},
                          Seen{trkMidpointTrees, false}, Seen{trkMidpointModes, false},
                          Seen{trkMidpointWeighting, false}, Seen{trkDifferenceListing, false},
                          Seen{trkArabicParts, true}, Seen{trkChartAnalysis, true}}) {
        GenerateTextReport(c.kind, settings);
        EXPECT_EQ(ReportPointSelection.Selected(55, 1), c.point55) << c.kind;
        EXPECT_TRUE(ReportPointSelection.Selected(20, 1)) << c.kind;
    }
    EXPECT_EQ(UserSelected(), userPoints);
}

TEST_F(TextReportDispatchTest, AFailingReportEndsClosedWithReportError)
{
    // A chart B slot outside the list makes the selection throw after chart
    // A's file was read: the report fails before it starts.
    settings.SuperType = 2;
    settings.SuperShowImposed = true;
    ReportSecondSlot = 500;
    // The result is true although the report fails: false is for numbers that are no kind, while a
    // failure is told through the message and the closing line.
    ASSERT_TRUE(GenerateTextReport(trkChartAnalysis, settings));
    const ReportLineBuffer& b = TheReportBuffer();
    EXPECT_TRUE(b.Closed);
    EXPECT_EQ(ReportPlainLines(b).back(), " *** END REPORT ***");
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_EQ(messages->Last().title, "Report Error");
    EXPECT_EQ(messages->Last().style, msg::Critical);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text and leaves the details after it open.
    EXPECT_EQ(messages->Last().text.rfind(
                  "Unexpected error encountered during report generation.\r\n\r\n", 0),
              0U);
    EXPECT_EQ(UserSelected(), 5) << "the user's selection is back";
    // A failed report of a valid kind is still recorded as a task, unlike the refused numbers
    // above.
    EXPECT_EQ(recorder->text.size(), 1U);
}

TEST_F(TextReportDispatchTest, ChartKindsForTheReports)
{
    struct Case {
        int chartClass, chartType;
        bool synthetic, group;
    };
    // Class and type count together. The Combined class gives three different pairs of answers
    // depending on type, and the group type that is synthetic there is not synthetic under the
    // Return class.
    for (const Case& c :
         {Case{ChartClassNatal, 1, false, false}, Case{ChartClassDirected, 8, true, false},
          Case{ChartClassHarmonic, 1, true, false}, Case{ChartClassAntiscia, 1, true, false},
          Case{ChartClassVedic, 1, true, false},
          Case{ChartClassCombined, ChartTypeDavison, false, false},
          Case{ChartClassCombined, ChartTypeMidpoints, true, false},
          Case{ChartClassCombined, ChartTypeGroupDerivedAsc, true, true},
          Case{ChartClassReturn, ChartTypeGroupDerivedAsc, false, false}}) {
        ChartSlot(4).Chart.ChartClass = static_cast<std::uint8_t>(c.chartClass);
        ChartSlot(4).Chart.ChartType = static_cast<std::uint8_t>(c.chartType);
        EXPECT_EQ(IsSyntheticChart(4), c.synthetic) << c.chartClass << "/" << c.chartType;
        EXPECT_EQ(IsGroupComposite(4), c.group) << c.chartClass << "/" << c.chartType;
    }
}

// The new Moon before 1 January 2000 12:00 TT, checked with the Swiss
// Ephemeris: at the moment found the Moon and Sun stand together.
TEST_F(TextReportDispatchTest, LunarPhaseBeforeTheChart)
{
    const double jd = 2451545.0;
    // The Moshier model is computed inside the library, so no ephemeris data files are needed.
    // swe_calc fills six values, of which the first is the longitude in degrees.
    auto longitude = [](double t, int body) {
        double xx[6] = {};
        char error[256] = {};
        swe_calc(t, body, SEFLG_MOSEPH, xx, error);
        return xx[0];
    };
    CalcChartSlot& chart = ChartSlot(4);
    chart.EphemerisJulianDay = jd;
    chart.Longitude[ptMoon] = longitude(jd, SE_MOON);
    chart.Longitude[ptSun] = longitude(jd, SE_SUN);
    double moon = 0;
    double phaseJd = 0;
    // Phase 0 is the new Moon and -1 searches backwards, as the checks below confirm.
    ASSERT_TRUE(FindChartLunarPhase(4, 0, -1, CalcSettings{}, moon, phaseJd));
    EXPECT_LT(phaseJd, jd);
    // A lunation averages about 29.53 days, so a result further back would mean that a nearer new
    // Moon was passed over.
    EXPECT_GT(phaseJd, jd - 29.6);
    // The remainder brings the difference into -180 to 180. Without it, a Moon at 359.995 and a
    // Sun at 0.003 would seem 359.992 apart instead of -0.008.
    const double gap =
        std::remainder(longitude(phaseJd, SE_MOON) - longitude(phaseJd, SE_SUN), 360);
    // The Moon gains about 12 degrees a day on the Sun, so 0.01 degree allows an error of a little
    // over a minute of time.
    EXPECT_NEAR(gap, 0, 0.01);
    EXPECT_NEAR(std::remainder(moon - longitude(phaseJd, SE_MOON), 360), 0, 0.01);
}

} // namespace
} // namespace zn

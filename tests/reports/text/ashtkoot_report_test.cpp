// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/ashtkoot_report.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/ashtkoot.h"
#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "support/program_state.h"

namespace zn {
namespace {

// The two partners' chart slots. The male chart is also the report's first chart and the female
// its second, which makes them CHART A and CHART B in the headings.
constexpr int kMale = 3;
constexpr int kFemale = 4;
constexpr int kSiderealZodiac = 3; // any zodiac but the tropical one: no offset

// Each test starts with two sidereal natal charts already entered as partners. A test may then
// change a slot and either enter the partner again, which fills AshtkootRecord afresh, or go
// straight to the report to see what it reads from the slot itself.
class AshtkootReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        InitBuiltinTables();
        messages = std::make_shared<RecordingMessageSink>();
        InstallMessageSink(messages);
        settings = ReportSettingsOf(ProgramSettings);
        for (int slot : {kMale, kFemale}) {
            CalcChartSlot& s = ChartSlot(slot);
            s.ChartId = static_cast<std::int16_t>(40 + slot);
            s.Chart.Details.Name = slot == kMale ? "Arun" : "Bela";
            s.Chart.ChartClass = ChartClassNatal;
            s.Chart.Coordinates = 1;
            s.Chart.Zodiac = kSiderealZodiac;
            // Only the points counted here belong to the chart. The Moon is entry 2, so lowering
            // the count to 1 takes it away although its longitude stays set.
            s.DisplayedPointCount = 2;
            s.DisplayedPoints[1] = ptSun;
            s.DisplayedPoints[2] = ptMoon;
        }
        Moons(260, 220); // Sagittarius 20, Scorpio 10
        ReportChartSlot = kMale;
        ReportSecondSlot = kFemale;
        // Comes after the longitudes, zodiac and ids are set, because entering a partner works out
        // its record from the slot.
        Partners();
        SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = false});
    }
    void TearDown() override
    {
        InstallMessageSink(nullptr);
        test::ResetProgramState();
    }
    static void Moons(double male, double female)
    {
        ChartSlot(kMale).Longitude[ptMoon] = male;
        ChartSlot(kFemale).Longitude[ptMoon] = female;
    }
    static void Partners()
    {
        SetAshtkootPartner(kMale, true, "Male");
        SetAshtkootPartner(kFemale, true, "Female");
    }
    static std::vector<std::string> Lines() { return ReportPlainLines(TheReportBuffer(), 120); }
    // Returns the first line holding the text anywhere, not just at its start, so a short key such
    // as "2." must not occur in an earlier line. With no match the result is empty and a search in
    // it fails the test.
    static std::string Find(const std::string& start)
    {
        for (const std::string& line : Lines())
            if (line.find(start) != std::string::npos)
                return line;
        return {};
    }
    // The last word of the total line.
    static std::string Total()
    {
        const std::string line = Find("Total ....");
        // When no total line exists, find_last_of gives npos, which plus 1 wraps to 0, so the
        // result is an empty string and not an exception.
        return line.substr(line.find_last_of(' ') + 1);
    }

    std::shared_ptr<RecordingMessageSink> messages;
    ReportSettings settings;
};

// Sagittarius 20 takes sign row 13 (Kshtriya, quadruped, Jupiter) but the
// nakshatra of 240 + 20 = 260: Purva Ashadha (19.5 spans of 13 1/3).
TEST_F(AshtkootReportTest, SecondHalfOfSagittariusInTheDetailedReport)
{
    AshtkootReport(1, settings);
    ASSERT_TRUE(TheReportBuffer().Closed);
    EXPECT_EQ(AshtkootRecord.Male.Varna, "Kshtriya");
    EXPECT_EQ(AshtkootRecord.Male.Lord, "Jupiter");
    // Row 13 serves only the lookups; the sign shown is still the ninth, counted from 1.
    EXPECT_EQ(AshtkootRecord.Male.Sign, SignNames[9]);
    const std::string names = Find("Koot");
    EXPECT_NE(names.find("Arun"), std::string::npos);
    EXPECT_NE(names.find("Bela"), std::string::npos);
    EXPECT_NE(Find("2.").find("Quadruped/Chatushpada"), std::string::npos);
    EXPECT_NE(Find("3.").find("Purva Ashadha"), std::string::npos);
    // Scorpio 10 is 220 degrees, 16.5 spans of 13 1/3, hence the 17th nakshatra.
    EXPECT_NE(Find("3.").find("Anuradha"), std::string::npos);
    EXPECT_NE(Find("*** Ashtkoot Detailed Report ***").find("(sidereal Moon position)"),
              std::string::npos);
}

// 0 10' Aries in a tropical chart, at a moment where the sidereal offset is
// -24.1: the minutes become 0.17, and 0.17 - 24.1 + 30 = 6.07 in Pisces.
TEST_F(AshtkootReportTest, ATropicalMoonIsMadeSiderealIntoTheSignBefore)
{
    CalcChartSlot& s = ChartSlot(kMale);
    s.Chart.Zodiac = kTropicalZodiac;
    s.EphemerisJulianDay = 2457986.0; // August 2017
    // Pins the offset first, so a change in the ayanamsa fails here and not as a puzzling degree
    // below. The tolerance is under half a hundredth, which keeps 6.07 the same after rounding to
    // two places.
    ASSERT_NEAR(ZodiacOffset(settings.calc.sidAyanamsa, s.EphemerisJulianDay, false, settings.calc),
                -24.1, 0.004);
    s.Longitude[ptMoon] = 10.0 / 60;
    SetAshtkootPartner(kMale, "Male", settings.calc);
    EXPECT_EQ(AshtkootRecord.Male.MoonDegree, "6.07");
    // 0.17 - 24.1 is below zero, so the sign steps back from 1 and must wrap to 12, not 0.
    EXPECT_EQ(AshtkootRecord.Male.MoonSign, "12");
    // 12 30' of a sidereal chart stays 12.50.
    ChartSlot(kFemale).Longitude[ptMoon] = 42.5;
    SetAshtkootPartner(kFemale, "female", settings.calc);
    EXPECT_EQ(AshtkootRecord.Female.MoonDegree, "12.50");
    EXPECT_EQ(AshtkootRecord.Female.MoonSign, "2");
}

TEST_F(AshtkootReportTest, BothLayoutsShowTheSameTotal)
{
    ASSERT_TRUE(GenerateTextReport(trkAshtkootSummary, settings));
    // Kept now because the next report replaces the lines in the shared buffer.
    const std::string summary = Total();
    EXPECT_NE(Find("Total ....").find(" 36 "), std::string::npos);
    ASSERT_TRUE(GenerateTextReport(trkAshtkootDetailed, settings));
    EXPECT_EQ(Total(), summary);
    // By hand from the tables: Varna 0 (Brahmin below Kshtriya), Vasya 2,
    // Tara 1.5 + 1.5, Yoni 2 (Monkey, Hare), Graha Maitri 5 (Jupiter,
    // Mars), Gana 6 (Manushya, Deva), Rasi 0 (Scorpio the 12th from
    // Sagittarius), Nadi 0 (both Madhya).
    EXPECT_EQ(summary, "18.0");
    // GenerateTextReport can return true even when the report failed and a "Report Error" was
    // shown, so the empty message list is what proves both runs succeeded.
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(AshtkootReportTest, TheHeadingsComeFromThePartnersCharts)
{
    SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = true});
    // Renamed after the partners were entered and not entered again, so the new name can only come
    // from the chart slot at report time.
    ChartSlot(kFemale).Chart.Details.Name = "Bela Renamed";
    AshtkootReport(0, settings);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(lines[0], " CHART A - Across");
    EXPECT_NE(Find("CHART B - Down"), "");
    EXPECT_NE(Find("Bela Renamed"), "");
}

TEST_F(AshtkootReportTest, AChartWithoutItsMoonCannotBeComputed)
{
    // The partner records still hold the values from SetUp; the report has to notice the lost Moon
    // in the chart itself.
    ChartSlot(kFemale).DisplayedPointCount = 1; // the Sun alone
    for (int mode : {0, 1}) {
        AshtkootReport(mode, settings);
        ASSERT_TRUE(TheReportBuffer().Closed);
        // The last word of the refusal text stands where the total would be.
        EXPECT_EQ(Total(), "compute");
        EXPECT_NE(Find("Total ....").find(kAshtkootCannotCompute), std::string::npos);
    }
}

TEST_F(AshtkootReportTest, EveryRefusalClosesTheReport)
{
    // One chart: the three lines.
    ReportSecondSlot = 0;
    AshtkootReport(0, settings);
    ASSERT_TRUE(TheReportBuffer().Closed);
    const std::vector<std::string> one = {
        "", "Ashtkoot Compatibility requires two charts for comparision", "", "",
        " *** END REPORT ***"};
    EXPECT_EQ(Lines(), one);

    // A partner not entered, or its chart gone: nothing but the end.
    ReportSecondSlot = kFemale;
    // An empty id marks a partner as not entered, even though its chart is still in the slot.
    AshtkootRecord.Female.ChartId.clear();
    AshtkootReport(1, settings);
    ASSERT_TRUE(TheReportBuffer().Closed);
    const std::vector<std::string> empty = {"", " *** END REPORT ***"};
    EXPECT_EQ(Lines(), empty);

    // Through a chart window: a message, the partners emptied.
    Partners();
    // Both partners are complete again here, so the emptied male id checked below is the work of
    // this refusal.
    settings.AshtkootFromChartWindow = true;
    AshtkootReport(0, settings);
    ASSERT_TRUE(TheReportBuffer().Closed);
    // The sink is not cleared within this test, so a count of one also shows that the earlier
    // refusals sent no message.
    ASSERT_EQ(messages->shown.size(), 1U);
    EXPECT_EQ(messages->shown[0].text,
              "Ashtkoot Compatibility Report is not available through Chart");
    EXPECT_EQ(messages->shown[0].title, "Ashtkoot");
    EXPECT_EQ(AshtkootRecord.Male.ChartId, "");
}

} // namespace
} // namespace zn

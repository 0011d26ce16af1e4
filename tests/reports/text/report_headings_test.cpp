// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/report_headings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/planet_order.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "support/case_names.h"
#include "support/program_state.h"

namespace zn {
namespace {

// Puts one known chart into a chart slot and checks the lines written about it: the chart details
// text in its three modes, the short and full report headings, and a zodiac position split into
// segments. Most expected lines are put together from the program's own name tables and date, time
// and angle functions, so the tests fix which lines appear, their order and their separators
// rather than the spelling of a date. The vocabulary and built-in tables must therefore be loaded
// before a test runs. ChartDetailsText and the report buffer are shared, so the helpers clear them
// before building.
constexpr int kHeadingSlot = 3;

// The place gets three trailing blanks on purpose: the expected lines read "London England", so
// the text under test has to trim them.
ChartDetails Details(const std::string& name, const std::string& place, int year)
{
    ChartDetails d;
    d.Name = name;
    d.Place = place + "   ";
    d.Country = "England";
    d.Latitude = 51.5F;
    d.Longitude = 0.25F;
    d.DateTime.year = static_cast<std::int16_t>(year);
    d.DateTime.month = 3;
    d.DateTime.day = 4;
    d.DateTime.hour = 14;
    d.DateTime.minute = 5;
    d.Zone = MakeZoneRecord(0, "GMT");
    return d;
}

class ReportHeadingsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        InitBuiltinTables();
        settings = ReportSettingsOf(ProgramSettings);
        CalcChartSlot& slot = ChartSlot(kHeadingSlot);
        slot.Chart.Details = Details("Anna", "London", 1990);
        // These numbers are the table indexes the expected lines use: HouseSystemNames[5],
        // ZodiacNames[1] and CoordinateSystemNames[1]. The node type -1 below gives "True Node".
        slot.Chart.HouseSystem = 5;
        slot.Chart.Zodiac = 1;
        slot.Chart.Coordinates = 1;
        slot.NodeType = -1;
        ChartDetailsText.clear();
    }
    void TearDown() override { test::ResetProgramState(); }

    // Builds the details text afresh and cuts it at line break plus blank. The text of a named
    // chart opens with such a break, so entry 0 is empty, the name line is entry 1 and the first
    // line after it is entry 2.
    std::vector<std::string> DetailLines(int mode)
    {
        ChartDetailsText.clear();
        BuildChartDetailsText(kHeadingSlot, mode);
        std::vector<std::string> lines;
        std::string text = ChartDetailsText;
        std::size_t at = 0;
        while ((at = text.find("\r\n ")) != std::string::npos) {
            lines.push_back(text.substr(0, at));
            // The separator is three characters long: carriage return, line feed and the blank.
            text.erase(0, at + 3);
        }
        lines.push_back(text);
        return lines;
    }
    std::vector<std::string> HeadingLines(bool fullHeaders, bool omitHouses = false)
    {
        SetReportSwitches({false, true, true, fullHeaders});
        ReportClear({});
        WriteReportHeading(kHeadingSlot, omitHouses, settings);
        ReportEnd();
        auto lines = ReportPlainLines(TheReportBuffer(), 200);
        // Relies on ReportEnd having added these two lines; with fewer than two the subtraction
        // would wrap round.
        lines.resize(lines.size() - 2); // the empty line and "*** END REPORT ***"
        // Indentation is not compared. For a line of blanks alone find_first_not_of gives npos,
        // and the erase empties the whole line.
        for (std::string& line : lines)
            line.erase(0, line.find_first_not_of(' '));
        return lines;
    }

    ReportSettings settings;
    // As a member it is in force from before SetUp until after TearDown, so expected and actual
    // texts are formed under the same regional settings.
    ScopedRegionalSettings regional{false, true};
};

// Takes town and country as fixed words, so it fits only charts whose place is London. The details
// text separates the parts with ", ", the report heading with a blank.
std::string Place(const ChartDetails& d, const std::string& sep)
{
    return "London England" + sep + LatitudeText(d.Latitude) + sep + LongitudeText(d.Longitude);
}

// The date comes in ready-made, so that the same helper serves single dates and dual dates with a
// second one in brackets.
std::string When(const ChartDetails& d, const std::string& date)
{
    return date + ", " + TimeRecordText(d.DateTime) + ", " + TimeZoneRecordText(d.Zone);
}

struct ClassCase {
    const char* name;
    int chartClass, chartType;
    // baseLines counts only in mode kDetailsWithBase; the other two modes leave the base details
    // out for every class.
    bool dateLine, placeLine, baseLines;
};

class ChartDetailsModes : public ReportHeadingsTest,
                          public ::testing::WithParamInterface<ClassCase> {};

TEST_P(ChartDetailsModes, LinesByModeAndChartKind)
{
    const ClassCase& c = GetParam();
    CalcChartSlot& slot = ChartSlot(kHeadingSlot);
    slot.Chart.ChartClass = static_cast<std::uint8_t>(c.chartClass);
    slot.Chart.ChartType = static_cast<std::uint8_t>(c.chartType);
    // Base details are filled in for every case, so where their lines are missing, the chart class
    // is the reason and not an empty record.
    slot.Chart.BaseDetails = Details("", "London", 1960);
    const ChartDetails& d = slot.Chart.Details;
    const std::string zodiac = CoordinateSystemNames[1] + " " + ZodiacNames[1] + " Zodiac";
    // The two blanks before "True Node" belong to the details text; the report heading has one
    // there.
    const std::string houses = HouseSystemNames[5] + " Houses,  True Node";

    for (int mode : {kDetailsWithHouses, kDetailsWithBase, kDetailsPlain}) {
        SCOPED_TRACE(mode);
        std::vector<std::string> expected{"", "Anna - " + ChartTypeDescription(slot.Chart)};
        if (c.dateLine)
            expected.push_back(When(d, DateRecordText(d.DateTime)));
        if (c.placeLine)
            expected.push_back(Place(d, ", "));
        if (mode == kDetailsWithBase && c.baseLines) {
            const ChartDetails& b = slot.Chart.BaseDetails;
            expected.push_back("Base Details: " + When(b, DateRecordText(b.DateTime)));
            expected.push_back(Place(b, ", "));
        }
        expected.push_back(zodiac);
        if (mode == kDetailsWithHouses)
            expected.push_back(houses);
        EXPECT_EQ(DetailLines(mode), expected);
    }
}

// The three combined cases share a class and differ in type: midpoints have neither date nor
// place, Davison has both, and the derived kind has a place without a date.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartDetailsModes,
    ::testing::Values(
        ClassCase{"natal", ChartClassNatal, ChartTypeChart, true, true, false},
        ClassCase{"progressed", ChartClassSecondaryProgressed, ChartTypeChart, true, true, true},
        ClassCase{"composite midpoints", ChartClassCombined, ChartTypeMidpoints, false, false,
                  false},
        ClassCase{"Davison", ChartClassCombined, ChartTypeDavison, true, true, false},
        ClassCase{"other combined", ChartClassCombined, ChartTypeDerivedAsc, false, true, false}),
    test::NameOfCase{});

TEST_F(ReportHeadingsTest, NamelessChartStartsWithItsType)
{
    // A name field of 50 NUL characters counts as empty. The text then starts directly with " - ",
    // without the line break that precedes a name; rfind from position 0 looks for a match at the
    // very start.
    ChartSlot(kHeadingSlot).Chart.Details.Name = std::string(50, '\0');
    BuildChartDetailsText(kHeadingSlot, kDetailsPlain);
    EXPECT_EQ(
        ChartDetailsText.rfind(" - " + ChartTypeDescription(ChartSlot(kHeadingSlot).Chart), 0), 0U);
}

TEST_F(ReportHeadingsTest, ConverseLineKeepsItsBlank)
{
    ChartSlot(kHeadingSlot).Chart.OptionBits = OptionConverse;
    EXPECT_EQ(DetailLines(kDetailsPlain)[2], "Converse ");
    // With both options set the texts share one line, and the blank kept after "Converse"
    // separates them.
    ChartSlot(kHeadingSlot).Chart.OptionBits = OptionConverse | OptionPrecessionCorrected;
    EXPECT_EQ(DetailLines(kDetailsPlain)[2], "Converse Precession Corrected");
}

TEST_F(ReportHeadingsTest, ShortAndFullHeadings)
{
    CalcChartSlot& slot = ChartSlot(kHeadingSlot);
    slot.Chart.BaseDetails.Name = "Second";
    slot.MoonParallax = -1;
    const ChartDetails& d = slot.Chart.Details;
    const std::string nameLine = "Anna - " + ChartTypeDescription(slot.Chart);
    // With an empty description the comparisons below would no longer show that the chart type is
    // written.
    ASSERT_NE(ChartTypeDescription(slot.Chart), "");
    EXPECT_EQ(HeadingLines(false), (std::vector<std::string>{"Second", nameLine}));
    EXPECT_EQ(HeadingLines(true),
              (std::vector<std::string>{
                  "Second", nameLine, When(d, DateRecordText(d.DateTime)), Place(d, " "),
                  CoordinateSystemNames[1] + " " + ZodiacNames[1] + " Zodiac",
                  HouseSystemNames[5] + " Houses, True Node, Parallax Moon"}));
    // Omitting the houses takes the last of the six lines away, and node and parallax go with it.
    EXPECT_EQ(HeadingLines(true, true).size(), 5U);
}

TEST_F(ReportHeadingsTest, DualDatesAndSuperimposedChartB)
{
    CalcChartSlot& slot = ChartSlot(kHeadingSlot);
    slot.Chart.ChartClass = ChartClassSecondaryProgressed;
    // The chart's own style comes first and the other follows in brackets: 2 then 1 here, 1 then 2
    // for the base details.
    slot.Chart.Details.CalendarStyle = 2;
    slot.Chart.BaseDetails = Details("", "York", 1500);
    slot.Chart.BaseDetails.CalendarStyle = 1;
    // Makes the heading's own slot chart B of the report, which is what brings in the
    // superimposition caption.
    ReportSecondSlot = kHeadingSlot;
    settings.SuperType = 2;
    settings.SuperShowImposed = true;
    const ChartDetails& d = slot.Chart.Details;
    const ChartDetails& b = slot.Chart.BaseDetails;
    const auto lines = HeadingLines(true);
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[1],
              SuperimpositionCaption(2, settings.SuperPoint, settings.SuperPoint2, PointLabel));
    EXPECT_EQ(lines[2],
              When(d, DateRecordText(d.DateTime, 2) + " (" + DateRecordText(d.DateTime, 1) + ")"));
    EXPECT_EQ(lines[4], "Base Chart Details");
    EXPECT_EQ(lines[5],
              When(b, DateRecordText(b.DateTime, 1) + " (" + DateRecordText(b.DateTime, 2) + ")"));
    // The two searches can agree only when neither mark is found, so this asks for at least one of
    // them in the line.
    EXPECT_NE(lines[2].find("OS"), lines[2].find("NS")) << lines[2];

    settings.SuperShowImposed = false;
    EXPECT_EQ(HeadingLines(false).size(), 1U) << "chart B is not shown turned";
}

TEST_F(ReportHeadingsTest, ZodiacPositionInThreeRunsOfTheSignColour)
{
    // 45.5 lies in the second sign, which runs from 30 to 60, so this colour has to appear on all
    // three segments. 45.5 - 30 = 15.5 is written as 15 degrees and 30 minutes.
    SignColours[2] = 0x00FF00;
    SetReportSwitches({false, true, true, false});
    ReportClear({});
    ReportZodiacPosition(true, 45.5, true, "", rfkText, rfkGlyph, 0.3F);
    ReportEnd();
    const ReportLineBuffer& b = TheReportBuffer();
    ASSERT_EQ(b.EndSegment(1) - b.FirstSegment(1), 3);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(b.SegColor[s], 0x00FF00);
    EXPECT_EQ(b.SegFont[2], rfkGlyph);
    EXPECT_FLOAT_EQ(b.SegX[1], 0.3F);
    // The first segment carries the position; -1 makes the sign follow it without a gap.
    EXPECT_FLOAT_EQ(b.SegX[2], -1.0F);
    EXPECT_EQ(b.SegText[1] + b.SegText[2] + b.SegText[3], "15\u00B0" + SignAbbreviations[2] + "30");
    EXPECT_EQ(SignAbbreviations[2].size(), 2U);
}

} // namespace
} // namespace zn

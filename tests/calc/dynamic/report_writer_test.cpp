// SPDX-License-Identifier: AGPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/report_writer.h"
#include "calc/search/place_zone.h"
#include "core/basic/vb.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/values/chart_points.h"

namespace zn {
namespace {

// An atlas that knows one place and puts it on summer time from 1 April.
class SummerTimeAtlas : public PlaceZoneLookup {
  public:
    // Knows Berlin alone, by exact name; other places get kNoAtlasPlaceCode for both codes.
    // Counting the calls lets a test show that a fixed-zone header asks the atlas nothing.
    void FindCity(const KVPlaceClass& place, std::int16_t& codeA, std::int16_t& codeB) override
    {
        ++finds;
        codeA = place.Placename() == "Berlin" ? 7 : kNoAtlasPlaceCode;
        codeB = place.Placename() == "Berlin" ? 8 : kNoAtlasPlaceCode;
    }
    // Keeps the moments asked for, so a test can check the UT the writer derived. The changeover
    // 2460401.5 is 0h on 1 April 2024. The check on codeA shows that the code found by FindCity
    // travelled on in the context.
    ZoneRecord ZoneAtDate(double jd, const PlaceZoneContext& context) override
    {
        asked.push_back(jd);
        EXPECT_EQ(context.codeA, 7);
        // Zones are hours to add to local time to reach UT, so places east of Greenwich are
        // negative: -1 is CET and -2 is CEST.
        return jd >= 2460401.5 ? MakeZoneRecord(-2, "CEST") : MakeZoneRecord(-1, "CET");
    }
    int finds = 0;
    std::vector<double> asked;
};

// Shares one radix chart, the global DynamicState and one writer among its helpers. A test sets
// its points, modes and extra switches, calls Run to fill the request block, report and data, and
// then has the writer build its headers from them. ApplyHeader puts the result into DynamicState,
// where the tests compare it.
class ReportWriterTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        InitVocabulary();
        InitBuiltinTables();
        // The expected header text lists the nine aspects enabled here, so a change to the
        // standard set changes that text too.
        MakeStandardAspectSet(CurrentAspectSet);
        calc = CalcOptions();
        radixSlot = Radix("Anna Example", 1990, 6, 15, 12, 30);
        report = DynamicReport.get();
        DynamicState.DynamicPointFiles[PointFileIndex(DynamicPointFileRole::TransitAspects)] =
            "standard";
        DynamicState.DynamicPointFiles[PointFileIndex(DynamicPointFileRole::ProgressedAspects)] =
            "standard";
    }

    // Returns the slot in the chart list, which is not the ChartId the report and the requests are
    // given. Western longitude is positive: -13.4 prints as 013°E24'.
    int Radix(const char* name, int year, int month, int day, int hour, int minute)
    {
        ChartRecord record;
        record.Details.Name = name;
        record.Details.Place = "Berlin";
        record.Details.Country = "Germany";
        record.Details.Latitude = 52.5167f;
        record.Details.Longitude = -13.4f;
        record.Details.Zone = MakeZoneRecord(-2, "CEST");
        record.Details.DateTime.year = static_cast<std::int16_t>(year);
        record.Details.DateTime.month = static_cast<std::uint8_t>(month);
        record.Details.DateTime.day = static_cast<std::uint8_t>(day);
        record.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
        record.Details.DateTime.minute = static_cast<std::uint8_t>(minute);
        record.HouseSystem = 5;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, calc);
        EXPECT_GT(slot, 0);
        return slot;
    }

    // A one-request run of 2024 from Berlin on the given charts with the
    // switches on, and the transiting points Sun..Saturn.
    void Run(std::vector<int> switches, int posSlot = 0)
    {
        // A reference, so the values stay in DynamicState after Run. Fields not assigned here,
        // such as Mode and RateAndModulus, keep what a test set before the call; StartDate is
        // overwritten, so a test changes it afterwards.
        DynamicRequestBlock& b = DynamicState.Blocks[drtReport];
        b.StartDate.year = 2024;
        b.StartDate.month = 1;
        b.StartDate.day = 1;
        b.Period = 1;
        // With Period 1 this makes the run one year long: 1 Jan 2024 to 1 Jan 2025 in the header.
        b.PeriodCode = PackPeriodCode(dpuYears, 0);
        b.Place = "Berlin";
        b.Country = "Germany";
        b.Longitude = -13.4f;
        b.Latitude = 52.5167f;
        b.ZoneOffset = -1;
        b.ZoneAbbreviation = "CET";
        b.Description = "Transits 2024";
        // Switches are turned on with -1, the Visual Basic True, and none is turned off, so codes
        // a test stored in other switches beforehand survive.
        for (int n : switches)
            DynamicState.DynamicSwitches[static_cast<std::size_t>(n)] = -1;
        DynamicState.RunUsesTransits = true;
        // Slot 0 stands for no position chart and gives chart id 0; another slot is translated to
        // its ChartId.
        int pos = posSlot ? ChartSlot(posSlot).ChartId : 0;
        report->SetCharts(ChartSlot(radixSlot).ChartId, pos);
        report->SetDatesFromDynRequest(b);
        DynamicRequestListEntry entry;
        // The entry takes a copy of the block as it is now. A later edit of the block does not
        // reach the request list.
        entry.Request = b;
        entry.RadixChartId = ChartSlot(radixSlot).ChartId;
        entry.PosChartId = static_cast<std::int16_t>(pos);
        DynamicState.RequestList.push_back(entry);
        DynamicPointSet& set = report->PointSet();
        // The points are read here, so a test that wants others must replace the member before
        // calling Run.
        for (const int p : points)
            set.AddDynamicUserPoint(dpkChartPoint, p, 0, 0, 0, 0, 0, "", "", "");
        data = std::make_unique<DynamicDataClass>(DynamicState, calc);
        // The range counts from 1 to the number of points just added, so it must follow the final
        // list.
        data->SetPointRanges(1, static_cast<int>(points.size()), 0);
    }

    std::vector<int> points = {ptSun, ptMoon, ptMercury, ptSaturn};
    // A user whose dates read day first, on the 24-hour clock.
    ScopedRegionalSettings regional{false, true};
    // Declared before data, which is built with it: members are destroyed in reverse order, so
    // these settings go last.
    CalcSettings calc;
    int radixSlot = 0;
    // Borrowed from the global DynamicReport, which keeps the ownership.
    DynamicReportClass* report = nullptr;
    std::unique_ptr<DynamicDataClass> data;
    ReportWriter writer{DynamicState};
};

TEST_F(ReportWriterTest, FullAndBriefHeadersOfATransitRun)
{
    // The three switches come back as the three lines under Selected Events.
    Run({dsTransitsToRadix, dsSignIngress, dsEnteringLeaving});
    writer.CreateDynamicReportHeader(drtReport, *report, *data);
    writer.ApplyHeader(false);
    // Both headers open with this block, so it is written once. 52.5167 degrees prints as 52°N31'
    // because 0.5167 x 60 is 31 minutes.
    const std::string chart = "Dynamic Chart (1):\r\n Anna Example - Natal Chart"
                              "\r\n 15 Jun 1990, 12:30, CEST -2:00"
                              "\r\n Berlin Germany, 52°N31', 013°E24'"
                              "\r\n Geocentric Tropical Zodiac"
                              "\r\n Placidus Houses,  True Node\r\n";
    // The brief header closes with the request's description instead of the points, aspects,
    // events and period.
    EXPECT_EQ(writer.Brief(), chart + "\r\nSelection: Transits 2024");
    EXPECT_EQ(writer.Header(),
              chart +
                  "\r\nTransiting Points:\r\n Sun Mon Mer Sat"
                  "\r\n\r\nTransiting Aspects:\r\n"
                  " Cnj  Opp  Tri  Sqr  Sxt  SSq  Sqq  SSx  Qnx "
                  "\r\n\r\nSelected Events:"
                  "\r\n Transits to Radix\r\n Sign Ingress\r\n Entering/Leaving Orb of Event"
                  "\r\n\r\nReport Period: 1 Jan 2024 to 1 Jan 2025, Time Zone CET -1:00 (Fixed)");
    EXPECT_EQ(DynamicState.DynamicHeaderText, writer.Header());
    EXPECT_EQ(DynamicState.DynamicBriefText, writer.Brief());
    // The request's Mode lacks the automatic daylight saving code, so its own zone holds for the
    // whole report.
    EXPECT_TRUE(DynamicState.DynamicReportZone.FixedZone);
    // The period ends on 1 Jan 2025; the bound lies one year past that end year.
    EXPECT_EQ(DynamicState.DynamicReportZone.YearBound, 2026);
}

// Directions to radix from a second chart's positions: the position chart's
// block after a blank line, the direction method with its user rate and
// multiplier, the converse method, and a report location because the
// Ascendant moves.
TEST_F(ReportWriterTest, DirectionRunNamesBothChartsMethodsAndLocation)
{
    const int second = Radix("Second", 1985, 3, 1, 6, 0);
    // Replaced before Run, which adds these points to the set. The Ascendant is what calls for a
    // location in the header.
    points = {ptSun, ptAscendant};
    DynamicState.DirectionMethod = dmUserRate;
    DynamicState.UserDirRate = 1.0;
    // This switch carries a combination of codes instead of -1, and one switch yields two event
    // lines: eclipses and the void of course Moon.
    DynamicState.DynamicSwitches[dsEclipsesAndVoid] =
        kEclipseCodeEclipses | kEclipseCodeVoidOfCourse;
    DynamicState.Blocks[drtReport].RateAndModulus = 1000; // rate code 1: x2
    ReportWriterOptions options;
    options.ConverseMethodName = "Symbolic";
    options.EclipseExactLunarPhase = true;
    writer.SetOptions(options);
    Run({dsDirectionsToRadix, dsConverse}, second);
    writer.CreateDynamicReportHeader(drtReport, *report, *data);
    const std::string& h = writer.Header();
    // The first chart's block already ends in a line break, so one more makes the blank line
    // before the second block.
    EXPECT_NE(h.find("Placidus Houses,  True Node\r\n\r\nRadix Positions Chart (2):\r\n Second - "),
              std::string::npos)
        << h;
    // Expected as one string to fix the order as well as the wording: events, converse timing,
    // direction type with rate and multiplier, then the converse method in brackets.
    EXPECT_NE(h.find("\r\n Directions to Radix\r\n Solar & Lunar Eclipses     (Exact Lunar Phase)"
                     "\r\n Void of Course Moon\r\n Converse Timing\r\n"
                     " Direction Type: User Arc: 1°00'/yr x2\r\n  (Symbolic)\r\n"),
              std::string::npos)
        << h;
    // Writing the header also decodes the block's rate code into DynamicState, so the multiplier
    // is a side effect of this call and not just text.
    EXPECT_EQ(DynamicState.ArcRateMultiplier, 2.0);
    // The location must close the header. Unlike the chart block, it has no comma between latitude
    // and longitude.
    EXPECT_TRUE(h.ends_with("\r\nReport Location:  Berlin Germany, 52°N31' 013°E24'")) << h;
    // The brief header names the charts only.
    EXPECT_EQ(writer.Brief().find("Direction Type"), std::string::npos);
    EXPECT_NE(writer.Brief().find("Radix Positions Chart (2):"), std::string::npos);
}

// A position chart is handed to the report and the request, yet transits to radix do not use it,
// so the header must leave it out. The direction run above shows the opposite case.
TEST_F(ReportWriterTest, TransitsOnlyRunHasNoPositionChartBlock)
{
    const int second = Radix("Second", 1985, 3, 1, 6, 0);
    Run({dsTransitsToRadix}, second);
    writer.CreateDynamicReportHeader(drtReport, *report, *data);
    EXPECT_EQ(writer.Header().find("Radix Positions Chart"), std::string::npos);
}

// AddAspectRec is called on a fresh writer without Run, so the header holds the aspect list alone
// and its length can be counted.
TEST_F(ReportWriterTest, AspectListBreaksBeforeThe16thEnabledAspect)
{
    for (int n = 1; n <= 24; ++n)
        CurrentAspectSet.Record(n).Enabled = n <= 16;
    writer.AddAspectRec();
    const std::string& h = writer.Header();
    const auto cut = h.find("\r\n");
    ASSERT_NE(cut, std::string::npos);
    // An aspect takes five characters, as in " Cnj ", so 15 of them put the break at 75. The 16th
    // leaves 5 characters after the two of the break, 82 in all.
    EXPECT_EQ(cut, 15u * 5);
    EXPECT_EQ(h.size() - cut - 2, 5u);
    EXPECT_EQ(h.find("\r\n", cut + 1), std::string::npos);
}

TEST_F(ReportWriterTest, AtlasZoneWithDaylightSavingAndFixedZone)
{
    SummerTimeAtlas atlas;
    ReportWriterOptions options;
    options.Zones = &atlas;
    writer.SetOptions(options);
    // Set before Run, so that the entry copied into the request list carries the mode too.
    DynamicState.Blocks[drtReport].Mode = kDynamicModeAutoDST;
    Run({dsTransitsToRadix});
    // Must follow Run, which writes January. The report took its dates from the block during Run,
    // so they have to be set again from the changed block.
    DynamicState.Blocks[drtReport].StartDate.month = 6; // the period starts in summer
    report->SetDatesFromDynRequest(DynamicState.Blocks[drtReport]);
    writer.CreateDynamicReportHeader(drtReport, *report, *data);
    // The block still says CET -1; the summer zone in the text can come from the atlas alone.
    EXPECT_TRUE(writer.Header().ends_with("Time Zone CEST -2:00 (Auto DST)")) << writer.Header();
    EXPECT_EQ(DynamicState.DynamicReportZone.Zone, MakeZoneRecord(-2, "CEST"));
    // Local midnight of 1 June 2024 in the request's zone (CET), as UT.
    ASSERT_EQ(atlas.asked.size(), 1u);
    // 2460462.5 is 0h UT on 1 June, and one hour less is midnight in CET. That lies after
    // 2460401.5, so the atlas answers CEST.
    EXPECT_NEAR(atlas.asked[0], 2460462.5 - 1.0 / 24, 1e-9);
    // Lines of the report find their zone through the same atlas.
    EXPECT_EQ(DynamicState.DynamicReportZone.ZoneAt(2460300.5).abbreviation.substr(0, 3), "CET");

    // The atlas stays installed; with the mode cleared the header must return to the block's own
    // CET and ask the atlas neither for the city nor for a date.
    DynamicState.Blocks[drtReport].Mode = 0;
    atlas.finds = 0;
    atlas.asked.clear();
    writer.CreateDynamicReportHeader(drtReport, *report, *data);
    EXPECT_TRUE(writer.Header().ends_with("Time Zone CET -1:00 (Fixed)")) << writer.Header();
    EXPECT_EQ(atlas.finds, 0);
    EXPECT_TRUE(atlas.asked.empty());
}

// ApplyHeader(true) appends the writer's header to the text already in DynamicState, while false
// replaces that text. With one run applied twice, the same header stands on both sides of the
// merge line.
TEST_F(ReportWriterTest, MergedHeadersAndStoppedRunMarkBothHeaders)
{
    Run({dsTransitsToRadix});
    writer.CreateDynamicReportHeader(drtReport, *report, *data);
    writer.ApplyHeader(false);
    const std::string first = writer.Header();
    const std::string firstBrief = writer.Brief();
    writer.ApplyHeader(true);
    EXPECT_EQ(DynamicState.DynamicHeaderText, first + "\r\n\r\nMerged Report:\r\n" + first);
    EXPECT_EQ(DynamicState.DynamicBriefText,
              firstBrief + "\r\n\r\nMerged Report:\r\n" + firstBrief);

    // Drops the merged text first, so the stop note is checked against a single header. The note
    // is added to the texts in DynamicState, and the stop date also becomes the report's end date.
    writer.ApplyHeader(false);
    writer.MarkReportStopped(*report, "3 Mar 2024");
    EXPECT_EQ(DynamicState.DynamicHeaderText, first + "\r\n\r\nReport was stopped at 3 Mar 2024");
    EXPECT_EQ(DynamicState.DynamicBriefText,
              firstBrief + "\r\n\r\nReport was stopped at 3 Mar 2024");
    EXPECT_EQ(report->EndDate(), "3 Mar 2024");
}

// Slot 0 and slot 115 must throw before the output is touched, so a caller's text keeps its old
// content.
TEST_F(ReportWriterTest, ChartSlotOutsideTheListFails)
{
    std::string text = "kept";
    EXPECT_THROW(writer.DescribeChartDetails(0, 0, text), VbError);
    EXPECT_THROW(writer.DescribeChartDetails(115, 0, text), VbError);
    EXPECT_EQ(text, "kept");
}

TEST_F(ReportWriterTest, BaseDetailsOfADerivedChartInModeOne)
{
    // Turns the fixture's natal chart into a derived one in place: the class changes and its own
    // details become the base details, so the expected date and place are those of the radix.
    ChartSlot(radixSlot).Chart.ChartClass = ChartClassSecondaryProgressed;
    ChartSlot(radixSlot).Chart.BaseDetails = ChartSlot(radixSlot).Chart.Details;
    ChartSlot(radixSlot).Chart.BaseDetails.Name = "";
    std::string text;
    writer.DescribeChartDetails(radixSlot, 1, text);
    EXPECT_NE(text.find("\r\n Base Details: 15 Jun 1990, 12:30, CEST -2:00\r\n Berlin Germany"),
              std::string::npos)
        << text;
    // Mode 1 leaves the houses out.
    EXPECT_EQ(text.find("Houses"), std::string::npos);
}

// Progress goes to the callback as a percentage; a stop answer asks the run
// to end, and a cancel pending from a button survives later progress.
TEST_F(ReportWriterTest, ProgressNeverClearsAPendingCancel)
{
    // Collects the percentages passed to the callback, including those sent by InitializeReport
    // and CompleteReport themselves.
    std::vector<std::int64_t> seen;
    bool stop = false;
    ReportWriterOptions options;
    options.Progress = [&](std::int64_t done, std::int64_t total) {
        EXPECT_EQ(total, 100);
        seen.push_back(done);
        return !stop;
    };
    writer.SetOptions(options);
    DynamicState.DynamicRunCaller = dcCalendar;
    writer.InitializeReport();
    EXPECT_TRUE(writer.Display().ProgressDialogShown);
    // The fraction is cut to a whole percentage, not rounded up: 0.255 gives 25. A value above 1,
    // such as the 1.7 below, is held at 100.
    EXPECT_TRUE(writer.ShowDynamicProgress(0.255));
    EXPECT_EQ(writer.Display().Percent, 25);
    EXPECT_TRUE(writer.ShowDynamicProgress(1.7));
    EXPECT_EQ(writer.Display().Percent, 100);

    stop = true; // the Cancel button, as the window's callback answers it
    EXPECT_FALSE(writer.ShowDynamicProgress(0.5));
    stop = false; // a stop once asked stays for the rest of the run
    // The callback now answers true, yet the result stays false: the earlier stop is remembered by
    // the writer.
    EXPECT_FALSE(writer.ShowDynamicProgress(0.6));
    writer.CompleteReport();
    EXPECT_FALSE(writer.Display().ProgressDialogShown);
    // 0 comes from InitializeReport and the last 100 from CompleteReport. The 60 shows that the
    // callback is still called after a stop.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 25, 100, 50, 60, 100}));

    // The next run starts with no stop pending.
    writer.InitializeReport();
    EXPECT_TRUE(writer.ShowDynamicProgress(0.1));
}

TEST_F(ReportWriterTest, ReportWindowDisplayAtStartAndEnd)
{
    DynamicState.DynamicRunCaller = dcReportWindow;
    DynamicState.DynSort = 3;
    ReportWriterOptions options;
    // Without a printer, printing must stay disabled at the end even though the other controls
    // come back.
    options.PrinterAvailable = false;
    writer.SetOptions(options);
    writer.InitializeReport();
    EXPECT_EQ(writer.Display().Status, "Initialising");
    EXPECT_FALSE(writer.Display().ControlsEnabled);
    EXPECT_TRUE(writer.Display().CancelEnabled);
    EXPECT_EQ(writer.Display().Percent, 0);
    writer.CompleteReport();
    EXPECT_EQ(writer.Display().Status, "Finished");
    EXPECT_EQ(writer.Display().Percent, 100);
    EXPECT_TRUE(writer.Display().ControlsEnabled);
    EXPECT_FALSE(writer.Display().PrintEnabled);
    EXPECT_FALSE(writer.Display().CancelEnabled);
    // The finished window takes its sort choice from DynSort, set to 3 above.
    EXPECT_EQ(writer.Display().SortIndex, 3);

    // For the print queue the same call ends on a sorting message instead of "Finished".
    DynamicState.DynamicRunCaller = dcPrintQueue;
    writer.CompleteReport();
    EXPECT_EQ(writer.Display().Status, "Sorting report by date...");
}

// The run driver with the program's writer: a run stopped by the progress
// callback keeps the writer's headers and marks both.
TEST_F(ReportWriterTest, AStoppedRunMarksBothOfTheWritersHeaders)
{
    Run({dsTransitsToRadix});
    DynamicState.RequestList.resize(1);
    ReportWriterOptions options;
    // Refuses to go on from the first call, so the run is cancelled at its first progress report.
    options.Progress = [](std::int64_t, std::int64_t) { return false; };
    writer.SetOptions(options);
    DynamicRunContext context{DynamicState, calc};
    context.writer = &writer;
    context.selectionFolder = "/nonexistent/";
    // The driver builds and applies the headers itself through context.writer; the test does not
    // call CreateDynamicReportHeader.
    const DynamicRunRecord record =
        CalcDynamic(drtReport, ChartSlot(radixSlot).ChartId, 0, false, context);
    EXPECT_TRUE(record.cancelled);
    const std::string& full = DynamicState.DynamicHeaderText;
    const std::string& brief = DynamicState.DynamicBriefText;
    // Compared by their beginnings because the stop note goes to the texts in DynamicState and not
    // into the writer's own headers.
    EXPECT_TRUE(full.starts_with(writer.Header())) << full;
    EXPECT_TRUE(brief.starts_with(writer.Brief())) << brief;
    EXPECT_NE(writer.Header().find("Report Period: 1 Jan 2024"), std::string::npos);
    // The note is rebuilt from the end date, which stopping a report sets to the stop date, so the
    // test need not know where the run ended.
    const std::string note = "\r\n\r\nReport was stopped at " + report->EndDate();
    EXPECT_TRUE(full.ends_with(note)) << full;
    EXPECT_TRUE(brief.ends_with(note)) << brief;
    EXPECT_TRUE(DynamicState.DynamicRunStopped);
    // The columns are set up even for a run that was stopped.
    EXPECT_EQ(DynamicState.DynamicReportColumns.Count, 11);

    // The writer holds no stop for the next run: it runs whole.
    options.Progress = [](std::int64_t, std::int64_t) { return true; };
    writer.SetOptions(options);
    DynamicState.RequestList.resize(1);
    // The same writer serves both runs. A stop kept from the first would cancel this one although
    // the callback now agrees to go on.
    EXPECT_FALSE(CalcDynamic(drtReport, ChartSlot(radixSlot).ChartId, 0, false, context).cancelled);
    EXPECT_EQ(DynamicState.DynamicHeaderText.find("Report was stopped"), std::string::npos);
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/ephemeris_path.h"
#include "calc/search/chart_search.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "ui/search/electional_results_model.h"
#include "ui/search/found_charts_model.h"
#include "ui/search/search_test_env.h"

namespace zn {
namespace {

// Checks what the search result windows do with their findings: the copied text, the pairing of
// rows into periods, the chart made from a found moment, the row keys, the sort order, the print
// scope and the copying of found charts. Most tests call one function on hand-made events or
// entries and compare exact results. The copy tests use a fixture that writes real chart files
// into the temporary charts folder, runs CopyFoundCharts and reads the records back. FoundCharts,
// FolderPaths and CurrentChartFileKind are shared program state, so the base set-up has to run
// before a test touches them.
class ResultsModelsTest : public test::SearchWindowTest {};

// Builds a moment in March 2024 at a quarter past the hour, GMT. The date and time go into the
// same local record through two calls, and dateStyle keeps its default. The condition counts from
// 0, so 1 is shown as [2].
FoundEvent Event(std::int32_t kind, int day, int hour, std::int32_t condition = 0)
{
    FoundEvent e;
    e.kind = kind;
    MakeDateRecord(2024, 3, day, e.local);
    MakeTimeRecord(hour, 15, 0, e.local);
    e.zone = MakeZoneRecord(0, "GMT");
    e.condition = condition;
    return e;
}

// Covers March 2024, ending on 1 April. Only the dates are filled in; the times of day keep the
// defaults of the specification.
ElectionalSearchSpec Range()
{
    ElectionalSearchSpec spec;
    MakeDateRecord(2024, 3, 1, spec.StartTime);
    MakeDateRecord(2024, 4, 1, spec.EndTime);
    return spec;
}

// The copied text of a one-condition search and of an OR search, byte for
// byte. Dates and times follow the regional settings, so each moment's texts
// come from the date and time routines the window shows them with.
TEST_F(ResultsModelsTest, CopyTextOfOneConditionAndOfAnOrSearch)
{
    // The heading carries the current date, so the expected text asks for it at run time instead
    // of spelling it out.
    const std::string today = DateRecordText(CurrentDateTimeRecord());
    const ElectionalSearchSpec range = Range();
    // Gives date, time and bracketed zone separated by tabs. It uses the event's own date style,
    // while the search period below is written in style 0.
    auto moment = [](const FoundEvent& e) {
        return DateRecordText(e.local, e.dateStyle) + "\t" + TimeRecordText(e.local) + "\t(" +
               TimeZoneRecordText(e.zone) + ")";
    };
    const std::string head = "Zenthra v9  " + today + "\r\n\r\nElectional Search Results\r\n\r\n";
    // The labels are padded to 13 characters, as is "Status:", so the values line up in the copied
    // text.
    const std::string period = "Search From: " + DateRecordText(range.StartTime, 0) + "  " +
                               TimeRecordText(range.StartTime) +
                               "\r\nSearch To:   " + DateRecordText(range.EndTime, 0) + "  " +
                               TimeRecordText(range.EndTime) + "\r\n";

    // Neither condition 0 nor -1 puts a bracketed number before the label. The three labels of
    // this search are each padded to eight characters.
    const std::vector<FoundEvent> one = {Event(fekEnters, 2, 6), Event(fekExact, 3, 7, -1),
                                         Event(fekLeaves, 4, 8)};
    // The criteria text is added unchanged after "Criteria: ", so its own leading space gives two
    // spaces here and "c" below gives one. Rows are joined by line breaks, with none after the
    // last row.
    EXPECT_EQ(ElectionalResultsText(" FIND  (Moon in Aries)", "3 events found", range, one),
              head + "Criteria:  FIND  (Moon in Aries)\r\n" + period +
                  "\r\nStatus:      3 events found\r\n\r\nEnters  \t" + moment(one[0]) +
                  "\r\nIs Exact\t" + moment(one[1]) + "\r\n  Leaves\t" + moment(one[2]));

    // Condition 1 on the exact event gives "[2] Is Exact". Kind 9 has no label, so its row starts
    // directly with the date, without a tab in front.
    const std::vector<FoundEvent> either = {Event(fekEnteredBefore, 1, 0), Event(fekExact, 5, 9, 1),
                                            Event(fekLeavesAfter, 31, 23), Event(9, 31, 23)};
    EXPECT_EQ(ElectionalResultsText("c", "s", range, either),
              head + "Criteria: c\r\n" + period + "\r\nStatus:      s\r\n\r\nEntered before  \t" +
                  moment(either[0]) + "\r\n[2] Is Exact\t" + moment(either[1]) +
                  "\r\n  Leaves after\t" + moment(either[2]) + "\r\n" + moment(either[3]));
}

// Rows belong together as 1 and 2, 3 and 4, and so on, whichever of the two is picked: position 4
// of 4 gives 3 and 4.
TEST_F(ResultsModelsTest, RefinePairsRows)
{
    struct Case {
        int position, rows, first, second;
    };
    // Position 5 of 5 has no partner after it, so second is 0. Position 0 means no row and gives 0
    // for both.
    for (const Case& c : {Case{1, 4, 1, 2}, Case{2, 4, 1, 2}, Case{3, 4, 3, 4}, Case{4, 4, 3, 4},
                          Case{5, 5, 5, 0}, Case{0, 5, 0, 0}}) {
        const RefinePeriod p = RefineRows(c.position, c.rows);
        EXPECT_EQ(p.first, c.first) << c.position;
        EXPECT_EQ(p.second, c.second) << c.position;
    }
}

TEST_F(ResultsModelsTest, FoundMomentChartAndKeys)
{
    ElectionalSearchSpec spec = Range();
    spec.Place = "Paris";
    spec.Country = "France";
    // East longitude is negative in these records: Paris is -2.35, while the fixture gives London
    // a positive value.
    spec.Longitude = -2.35f;
    spec.Latitude = 48.86f;
    spec.Zodiac = 3;
    spec.HouseSystem = 6;
    spec.Coordinates = 2;
    // EnteredBefore and LeavesAfter share the name "Within Electional Period", so the chart name
    // alone doesn't tell them apart. Everything else checked in the loop is the same for each
    // kind.
    for (auto [kind, name] : {std::pair{fekEnters, "Enters Electional Period"},
                              std::pair{fekLeaves, "Leaves Electional Period"},
                              std::pair{fekEnteredBefore, "Within Electional Period"},
                              std::pair{fekLeavesAfter, "Within Electional Period"},
                              std::pair{fekExact, "Exact Electional Event"}}) {
        const FoundEvent e = Event(kind, 9, 10);
        const ChartRecord r = FoundMomentChartRecord(e, spec);
        EXPECT_EQ(r.Details.Name, name);
        EXPECT_EQ(r.Details.DateTime, e.local);
        EXPECT_EQ(r.Details.Place, "Paris");
        EXPECT_EQ(r.Zodiac, 3);
        EXPECT_EQ(r.HouseSystem, 6);
        EXPECT_EQ(r.Coordinates, 2);
        EXPECT_EQ(r.EventType, EventTypeEvent);
        EXPECT_EQ(r.ChartClass, ChartClassNatal);
    }
    // The number is taken from the digits in front of "Key". Without digits the result is 0, which
    // can't be mistaken for a row because rows count from 1.
    EXPECT_EQ(FoundEventNumberOfKey("12Key"), 12);
    EXPECT_EQ(FoundEventNumberOfKey("Key"), 0);
    // A key must give back the number it was made from. A negative number in a key is turned into
    // 0.
    EXPECT_EQ(FoundChartNumberOfKey(FoundChartKey(7)), 7);
    EXPECT_EQ(FoundChartNumberOfKey("K-3"), 0);
}

// The first click on a column gives false and each further click on it flips the answer. Changing
// column starts again at false, so the earlier order of column 2 has no effect on column 1.
TEST_F(ResultsModelsTest, SortOrderOfHeaderClicks)
{
    FoundChartsSort sort;
    EXPECT_FALSE(sort.Click(2));
    EXPECT_TRUE(sort.Click(2));
    EXPECT_FALSE(sort.Click(1));
    EXPECT_TRUE(sort.Click(1));
    EXPECT_FALSE(sort.Click(1));
    // Checks both directions: the eight types named here sort by value, and the others from 0 to
    // 18 must not.
    for (int type = 0; type <= 18; ++type)
        EXPECT_EQ(SortsByValue(type), type == 2 || type == 3 || type == 4 || type == 7 ||
                                          type == 8 || type == 15 || type == 16 || type == 18)
            << type;
    // With selected only, the count is that of the selected rows, 2; otherwise it is all 9, even
    // when nothing is selected.
    EXPECT_EQ(PrintScopeCount(true, 2, 9), 2);
    EXPECT_EQ(PrintScopeCount(false, 0, 9), 9);
}

class FoundChartsCopyTest : public ResultsModelsTest {
  protected:
    void SetUp() override
    {
        // The base set-up makes the private folders, so the charts path can be read only after it.
        ResultsModelsTest::SetUp();
        SetSwissEphPath("/usr/share/libswe/ephe", CalcOptions());
        folder = FolderPaths[fpCharts];
    }
    // A file of the kind holding charts named prefix 1..n, each with a
    // comment "note i" when comments is set.
    void MakeFile(const std::string& name, int kind, int n, const std::string& prefix,
                  bool comments, std::vector<std::uint8_t> classes = {})
    {
        const std::string path = folder + name;
        // Starts at -1 so that a creation that never reports a status fails the check below
        // instead of passing as 0.
        int status = -1;
        CreateChartFile(path, kind, "Test", status);
        ASSERT_EQ(status, 0);
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        ASSERT_NE(file, 0);
        for (int i = 1; i <= n; ++i) {
            ChartRecord r;
            r.Details.Name = prefix + std::to_string(i);
            r.Details.DateTime.year = 1980;
            r.Details.DateTime.month = 5;
            // The day follows the chart number, so n has to stay within the days of May.
            r.Details.DateTime.day = static_cast<std::uint8_t>(i);
            r.Details.DateTime.hour = 12;
            r.Details.Latitude = 51.5f;
            // A class list shorter than n leaves the remaining charts with their default class.
            if (static_cast<size_t>(i) <= classes.size())
                r.ChartClass = classes[static_cast<size_t>(i - 1)];
            if (comments) {
                std::int32_t link = kind == ChartFileV67 ? i : 0;
                WriteChartComment(kind, path, link, "note " + std::to_string(i));
                // The link must be in the record before the record is written, because ReadName
                // finds the comment through it.
                r.CommentLink = link;
            }
            ASSERT_TRUE(WriteChartFileRecord(kind, file, i, r));
        }
        CloseChartFile(kind, file);
    }
    // Record numbers count from 1, matching the order in which MakeFile writes the charts.
    FoundChartEntry Entry(const std::string& name, int n) const
    {
        FoundChartEntry e;
        e.Folder = folder;
        e.FileName = name;
        e.RecordNumber = n;
        return e;
    }
    // Returns the chart's name without trailing blanks, or "?" when the record can't be read, so a
    // failed read shows up as a wrong name.
    std::string ReadName(const std::string& path, int n, std::string* comment = nullptr) const
    {
        std::int32_t count = 0;
        int file = OpenChartFile(path, count);
        ChartRecord r;
        const bool read = ReadChartFileRecord(CurrentChartFileKind, file, n, r);
        // Taken after OpenChartFile, since the current kind belongs to the file opened last.
        const int kind = CurrentChartFileKind;
        if (comment != nullptr)
            *comment = ReadChartComment(kind, path, r.CommentLink);
        CloseChartFile(kind, file);
        // For a name of blanks alone, find_last_not_of gives npos, and adding 1 wraps to 0, so the
        // result is empty.
        return read ? r.Details.Name.substr(0, r.Details.Name.find_last_not_of(' ') + 1) : "?";
    }
    std::string folder;
};

TEST_F(FoundChartsCopyTest, ThreeChartsFollowTheTenOfTheDestinationWithTheirComments)
{
    MakeFile("source.ZNcht", ChartFileV67, 3, "Found ", true);
    MakeFile("target.ZNcht", ChartFileV67, 10, "Old ", false);
    const std::vector<FoundChartEntry> found = {Entry("source.ZNcht", 1), Entry("source.ZNcht", 2),
                                                Entry("source.ZNcht", 3)};
    // The copy gets pointers into found, so the vector must not grow or go away before the call
    // returns.
    const FoundChartsCopy copy =
        CopyFoundCharts({&found[0], &found[1], &found[2]}, folder + "target.ZNcht");
    EXPECT_TRUE(copy.opened);
    EXPECT_EQ(copy.copied, 3);
    EXPECT_EQ(copy.skipped, 0);
    std::int32_t count = 0;
    // Opened again only to get the record count from the file itself: 10 old charts and 3 new ones
    // make 13.
    int file = OpenChartFile(folder + "target.ZNcht", count);
    CloseChartFile(CurrentChartFileKind, file);
    EXPECT_EQ(count, 13);
    for (int i = 1; i <= 3; ++i) {
        std::string comment;
        // Source record i must arrive as record 10 + i with its own comment, although its number
        // has changed.
        EXPECT_EQ(ReadName(folder + "target.ZNcht", 10 + i, &comment),
                  "Found " + std::to_string(i));
        EXPECT_EQ(comment, "note " + std::to_string(i));
    }
    EXPECT_EQ(ReadName(folder + "target.ZNcht", 10), "Old 10");
    // The message shows the path it is given, so a made-up path is enough here.
    EXPECT_EQ(FoundChartsCopyText(copy, "/x/target.ZNcht"),
              "All selected charts have been copied successfully into chart file: "
              "\r\n\r\n/x/target.ZNcht");
}

TEST_F(FoundChartsCopyTest, AnOstrelFileTakesOnlyTheNatalChart)
{
    // The classes go to charts 1 and 2 in turn, so only "Mixed 2" is natal.
    MakeFile("mixed.ZNcht", ChartFileV67, 2, "Mixed ", false,
             {ChartClassSecondaryProgressed, ChartClassNatal});
    MakeFile("wheel.ost", ChartFileOstrel, 0, "", false);
    const std::vector<FoundChartEntry> found = {Entry("mixed.ZNcht", 1), Entry("mixed.ZNcht", 2)};
    const FoundChartsCopy copy = CopyFoundCharts({&found[0], &found[1]}, folder + "wheel.ost");
    EXPECT_EQ(copy.copied, 1);
    EXPECT_EQ(copy.skipped, 1);
    // The natal chart was second in the selection but becomes record 1: a skipped chart leaves no
    // gap.
    EXPECT_EQ(ReadName(folder + "wheel.ost", 1).substr(0, 7), "Mixed 2");
    EXPECT_NE(FoundChartsCopyText(copy, "p").find("1 chart was skipped"), std::string::npos);
}

// A listing prints the rows' charts in the order the list shows them, each
// with its position there; a number the search did not find is left out but
// its row still counts.
TEST_F(ResultsModelsTest, PrintScopeKeepsTheListsOrderAndPositions)
{
    FoundCharts.assign(3, FoundChartEntry{});
    for (size_t i = 0; i < FoundCharts.size(); ++i)
        FoundCharts[i].ChartName = std::string(1, static_cast<char>('A' + i));
    // The list sorted as C, a number not found, A, B.
    const std::vector<int> rows = {3, 9, 1, 2};
    // Runs parallel to rows, not to FoundCharts: the third row, chart A, is the one not selected.
    const std::vector<bool> selected = {true, true, false, true};
    struct Case {
        bool selectedOnly;
        std::string names;
        std::vector<int> positions;
    };
    // Number 9 is beyond the three entries, so position 2 is missing from both results. All rows
    // give C at 1, A at 3 and B at 4; the selection also drops A.
    for (const Case& c : {Case{false, "CAB", {1, 3, 4}}, Case{true, "CB", {1, 4}}}) {
        std::vector<FoundChartEntry> charts;
        std::vector<int> positions;
        FoundChartsInPrintScope(rows, selected, c.selectedOnly, charts, positions);
        std::string names;
        for (const FoundChartEntry& e : charts)
            names += e.ChartName;
        EXPECT_EQ(names, c.names) << "selected only: " << c.selectedOnly;
        EXPECT_EQ(positions, c.positions) << "selected only: " << c.selectedOnly;
    }
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/subsid_entry_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/progressed_chart.h"
#include "calc/derived/return_chart.h"
#include "calc/derived/subsidiary_request_bytes.h"
#include "core/basic/numeric.h"
#include "core/messages/text_input.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "data/places/place_lists.h"
#include "data/tasks/task_list.h"
#include "entry_test_env.h"
#include "support/case_names.h"
#include "ui/common/place_settings.h"
#include "ui/database/new_chart.h"
#include "ui/entry/returns_dialog.h"
#include "ui/entry/returns_model.h"
#include "ui/entry/subsid_entry_dialog.h"
#include "ui/ui_pictures.h"

#include "support/swiss_ephemeris.h"

namespace zn::test {
namespace {

using F = ChartEntryField;

// Tests the window for derived charts, first through its model and then through the real dialogs.
// The fixture lists natal charts, opens the model for a chart group, selects base charts and a
// method row, and presses OK or Apply. What comes out is caught by recording doubles: the host
// notes hiding and focus, the calculator notes bases and requests. A few tests swap in the
// engine's calculator and compare the charts with the Swiss Ephemeris or the task list. The
// advanced returns tests go one window further and start from the request the first window
// prepared.
class RecordingSubsidHost : public SubsidEntryHost {
  public:
    void HideWindow() override { ++hides; }
    void FocusControl(const std::string& control) override { focused.push_back(control); }
    void SetBusy(bool) override {}
    void ShowReturns() override { ++returnsShown; }
    bool EditLifeEvents(EventList&, const std::string&) override { return false; }
    void ProcessEvents() override {}
    void Repaint() override {}

    int hides = 0, returnsShown = 0;
    std::vector<std::string> focused;
};

// The engine's checks, with every calculation recorded instead of made: each
// "made" chart is named 200 + its number so a second step can be traced to it.
class RecordingCalculator : public SubsidiaryCalculator {
  public:
    // Notes the slot before it decides, so refused bases are recorded too. Apart from the one slot
    // a test names in refuse, the engine's own rules decide, and the tests therefore see the real
    // refusals.
    bool CheckBase(int slot, int chartClass, int chartType, std::string& text) override
    {
        checks.push_back(slot);
        if (slot == refuse) {
            text = "Refused.";
            return false;
        }
        return CheckSubsidiaryBase(slot, chartClass, chartType, text);
    }
    // The request is stored before the number is formed, so the first chart is 201 and the third
    // 203. No chart is made or listed, and ChartIdCounter does not move.
    int Calc(int baseSlot, const SubsidiaryRequestRecord& request) override
    {
        bases.push_back(baseSlot);
        requests.push_back(request);
        return 200 + static_cast<int>(requests.size());
    }
    // The ids count from 1 and element 0 is skipped: a count of 2 copies ids[1] and ids[2]. The
    // vector must therefore hold at least count + 1 elements.
    int CalcCombined(const std::vector<std::int16_t>& ids, int count, const std::string& t1,
                     const std::string& t2, const SubsidiaryRequestRecord& request) override
    {
        combined.push_back(std::vector<std::int16_t>(ids.begin() + 1, ids.begin() + 1 + count));
        titles = {t1, t2};
        requests.push_back(request);
        return 1;
    }
    bool TaskRecording() override { return recording; }
    void RecordTaskStep(const SubsidiaryRequestRecord&, std::int16_t baseId,
                        std::int16_t nextId) override
    {
        steps.push_back({baseId, nextId});
    }

    // Matches no chart until a test sets it, as the slots of calculated charts start at 1.
    int refuse = -1;
    bool recording = false;
    std::vector<int> checks, bases;
    std::vector<SubsidiaryRequestRecord> requests;
    std::vector<std::vector<std::int16_t>> combined;
    std::vector<std::string> titles;
    std::vector<std::pair<int, int>> steps;
};

// Gives a birth on 14 June at 9:30 local time. Zone and longitude both count westward, so New York
// has zone 5 and longitude 74, while Tokyo has -9 and -139.7.
ChartDetails SubsidBirth(const std::string& name, int year, float zone, float longitude,
                         float latitude, const std::string& place)
{
    ChartDetails d;
    d.Name = name;
    d.Place = place;
    d.Country = "Land";
    d.DateTime.year = static_cast<std::int16_t>(year);
    d.DateTime.month = 6;
    d.DateTime.day = 14;
    d.DateTime.hour = 9;
    d.DateTime.minute = 30;
    d.Zone = MakeZoneRecord(zone, zone == 0 ? "GMT" : "LT");
    d.Longitude = longitude;
    d.Latitude = latitude;
    return d;
}

class SubsidEntryTest : public EntryTest {
  protected:
    // Form_Load runs once for each test, after the shared set-up; Open repeats just the later
    // steps, as when a loaded window is shown again.
    void SetUp() override
    {
        EntryTest::SetUp();
        ProgramSettings.SidAyanamsa = 3;
        model.Form_Load();
    }

    // A natal chart calculated and listed as the program lists a new chart.
    int AddChart(const ChartDetails& details, int house = 1, int zodiac = 1, int chartClass = 1,
                 int eventType = 1)
    {
        // The defaults give house system 1, a tropical zodiac (1), the natal class and event type
        // 1. Event type 2 makes a female chart, which the prenatal request case relies on.
        ChartRecord record;
        record.Details = details;
        record.HouseSystem = static_cast<std::uint8_t>(house);
        record.Zodiac = static_cast<std::uint8_t>(zodiac);
        record.EventType = static_cast<std::uint8_t>(eventType);
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        // Overwritten after the calculation and before listing, so a natal chart can pose as
        // another class, such as a progressed one, without running that engine.
        ChartSlot(slot).Chart.ChartClass = static_cast<std::uint8_t>(chartClass);
        KeepNewChart(slot, 0, false);
        return slot;
    }

    // Shows the window for a group as if it had not been active before, then clicks the base
    // charts. The group has to be set first because Setup dresses the window from it. The default
    // selection also works with an empty chart list, as Select skips rows that do not exist.
    void Open(int group, const std::vector<int>& selectedRows = {0})
    {
        SubsidChartGroup = static_cast<std::int16_t>(group);
        model.WindowActivated = false;
        model.Setup();
        model.Form_Activate();
        Select(selectedRows);
    }

    // Replaces the earlier selection and runs the click handler once per row, as a user adding
    // charts one at a time would. For rows 0, 1 and 2 the handler sees one, then two, then three
    // charts selected, so limits are met on the way.
    void Select(const std::vector<int>& rows)
    {
        // Rows count from 0 here, while ChartListIds counts from 1: row 0 is ChartListIds[1].
        model.ChartSelected.assign(static_cast<size_t>(ChartListCount), false);
        for (int row : rows) {
            if (row >= ChartListCount)
                continue;
            model.ChartSelected[static_cast<size_t>(row)] = true;
            model.ChartIndex = row;
            model.ChartList_Click();
        }
    }

    // Moves the row first, because the handler works on the row that is current when it runs.
    void Method(int row)
    {
        model.MethodIndex = row;
        model.MethodList_Click();
    }

    RecordingSubsidHost host;
    RecordingCalculator calc;
    // Declared after the host and the calculator whose addresses it takes, so it is destroyed
    // before them.
    SubsidEntryModel model{&host, &calc};
};

// ---- Set-up -------------------------------------------------------------

struct SetupCase {
    // Becomes part of the test's name, so it has to be unique within the table and made of letters
    // and digits.
    const char* name;
    int group;
    const char* caption;
    int help;
    const char* frameEvents;
    size_t rows;
    // May be shorter than rows: the rising and setting case checks 4 of its 42 rows.
    std::vector<int> firstItems; // item data of the first rows
    bool time, date, place;      // enabled field groups
    bool harmonic, retFrame, sex, special, titles, pairs;
};

// Joins the window fixture to the table, so every group starts from a fresh model.
class SubsidSetupTable : public SubsidEntryTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SubsidSetupTable, DressesTheWindowForTheGroup)
{
    const SetupCase& c = GetParam();
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    Open(c.group);
    EXPECT_EQ(model.WindowCaption, c.caption);
    EXPECT_EQ(model.HelpTopic, c.help);
    EXPECT_EQ(model.Caption("FrameEvents"), c.frameEvents);
    // Stops the test on a wrong count, since the loop below indexes the rows.
    ASSERT_EQ(model.MethodRows.size(), c.rows);
    for (size_t i = 0; i < c.firstItems.size(); ++i)
        EXPECT_EQ(model.MethodRows[i].itemData, c.firstItems[i]) << "row " << i;
    EXPECT_EQ(model.Enabled("ChartTime"), c.time);
    EXPECT_EQ(model.Enabled("ChartDate"), c.date);
    EXPECT_EQ(model.Enabled("Placename"), c.place);
    EXPECT_EQ(model.Visible("FrameHarmonic"), c.harmonic);
    EXPECT_EQ(model.Visible("RetFrame"), c.retFrame);
    EXPECT_EQ(model.Visible("FrameSex"), c.sex);
    EXPECT_EQ(model.Visible("FrameSpecial"), c.special);
    EXPECT_EQ(model.Visible("FrameCombinedTitle"), c.titles);
    EXPECT_EQ(model.Visible("lstPairs"), c.pairs);
    EXPECT_EQ(model.MethodIndex, 0);
    // After set-up the model must again take changes as the user's own.
    EXPECT_TRUE(model.UserKey);
}

// In each case the first three flags are the time, date and place fields, and the other six are
// the harmonic, which-one, sex, special, title and pair controls. Rising and setting, for
// instance, has false, true, true: it searches a whole day at a place, so it needs a date but no
// time.
INSTANTIATE_TEST_SUITE_P(Groups, SubsidSetupTable,
                         ::testing::Values(SetupCase{"Progressions",
                                                     2,
                                                     "Transits, Progressions & Directions",
                                                     1000001856,
                                                     "Progress Base Chart To:",
                                                     13,
                                                     {12, 1, 2, 5, 3, 4, 6, 7, 8, 9, 10, 11, 15},
                                                     true,
                                                     true,
                                                     true,
                                                     false,
                                                     false,
                                                     false,
                                                     true,
                                                     false,
                                                     false},
                                           SetupCase{"Returns",
                                                     4,
                                                     "Returns & Ingresses",
                                                     1000001872,
                                                     "Return Search Start Date:",
                                                     5,
                                                     {5, 6, 44, 45, 7},
                                                     true,
                                                     true,
                                                     true,
                                                     false,
                                                     true,
                                                     false,
                                                     true,
                                                     false,
                                                     false},
                                           SetupCase{"Combined",
                                                     5,
                                                     "Combined Charts",
                                                     1000001904,
                                                     "Location Details:",
                                                     5,
                                                     {2, 3, 14, 15, 37},
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     true,
                                                     false},
                                           SetupCase{"Harmonics",
                                                     6,
                                                     "Harmonics, Transforms & Analogues",
                                                     1000001888,
                                                     "Progress Base Chart To:",
                                                     17,
                                                     {1, 12, 13, 38, 48, 49, 70},
                                                     false,
                                                     false,
                                                     false,
                                                     true,
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     false},
                                           SetupCase{"Prenatal",
                                                     8,
                                                     "Prenatal Charts",
                                                     1000001920,
                                                     "Search for Prenatal Epoch:",
                                                     21,
                                                     {16, 17, 18, 19, 20},
                                                     false,
                                                     false,
                                                     true,
                                                     true,
                                                     false,
                                                     true,
                                                     false,
                                                     false,
                                                     false},
                                           SetupCase{"RiseSet",
                                                     9,
                                                     "Rising & Setting",
                                                     1000001936,
                                                     "Day to Search:",
                                                     42,
                                                     {1, 3, 4, 5},
                                                     false,
                                                     true,
                                                     true,
                                                     false,
                                                     false,
                                                     true,
                                                     false,
                                                     false,
                                                     false},
                                           SetupCase{"Phases",
                                                     10,
                                                     "Lunar Phases & Eclipses",
                                                     1000001952,
                                                     "Search for Phases Around:",
                                                     12,
                                                     {1, 2, 3},
                                                     true,
                                                     true,
                                                     true,
                                                     true,
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     false},
                                           SetupCase{"Locality",
                                                     14,
                                                     "Locality",
                                                     1000001968,
                                                     "Create Chart For:",
                                                     7,
                                                     {1, 2, 3, 4, 5, 6, 7},
                                                     false,
                                                     false,
                                                     true,
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     false,
                                                     false},
                                           SetupCase{
                                               "Vedic",
                                               16,
                                               "Vedic Charts",
                                               1000001984,
                                               "Base Chart Details:",
                                               21,
                                               {1, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 69, 60},
                                               false,
                                               false,
                                               false,
                                               false,
                                               false,
                                               false,
                                               false,
                                               false,
                                               false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubsidEntryTest, MethodListsHoldTheirNamedRows)
{
    // Prenatal: types 16..36; rising and setting with 50 points: no 2, no 20..26.
    std::vector<int> prenatal;
    for (const SubsidMethodRow& row : SubsidMethodRows(8))
        prenatal.push_back(row.itemData);
    // Types 16 to 36 with both ends counted are 21 rows.
    ASSERT_EQ(prenatal.size(), 21u);
    EXPECT_EQ(prenatal.front(), 16);
    EXPECT_EQ(prenatal.back(), 36);
    // The next count holds for 50 points: leaving out point 2 and the seven points 20 to 26 gives
    // 50 - 1 - 7 = 42 rows.
    ASSERT_EQ(PointCount, 50);
    const std::vector<SubsidMethodRow> rise = SubsidMethodRows(9);
    EXPECT_EQ(rise.size(), 42u);
    for (const SubsidMethodRow& row : rise)
        EXPECT_TRUE(row.itemData != 2 && (row.itemData < 20 || row.itemData > 26)) << row.text;
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // text begins with these words.
    EXPECT_EQ(rise.front().text.rfind("Rise/Set of ", 0), 0u);
    const std::vector<SubsidMethodRow> locality = SubsidMethodRows(14);
    EXPECT_EQ(locality[0].text, "Relocated");
    // The fourth locality row repeats the name of the third with "User " before it.
    EXPECT_EQ(locality[3].text, "User " + locality[2].text);
    EXPECT_EQ(SubsidMethodRows(16)[0].text, "Vedic Natal");
    EXPECT_EQ(SubsidMethodRows(4)[4].text, "Advanced & Ingress...");
}

TEST_F(SubsidEntryTest, RemembersTheRowPerGroupAndFallsBackToTheFirst)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    Open(2);
    // Leaves row 5 behind for group 2; opening group 4 in between must not disturb it.
    Method(5);
    Open(4);
    Open(2);
    EXPECT_EQ(model.MethodIndex, 5);
    // Group 2 has 13 rows, so 40 lies past the end and -3 before the start. Both must open on row
    // 0 instead of being used as an index.
    for (int remembered : {40, -3}) {
        SubsidLastMethod[2] = static_cast<std::int16_t>(remembered);
        Open(2);
        EXPECT_EQ(model.MethodIndex, 0) << remembered;
    }
}

TEST_F(SubsidEntryTest, EmptyChartListChoosesRelocatedAndDisablesTheLocation)
{
    // These are the groups whose place field is enabled in the set-up table; groups 5, 6 and 16
    // have no location to choose.
    for (int group : {2, 4, 8, 9, 10, 14}) {
        Open(group, {});
        EXPECT_TRUE(model.OptionReloc) << group;
        EXPECT_FALSE(model.OptionNatal) << group;
        EXPECT_FALSE(model.Enabled("OptionNatal")) << group;
        EXPECT_FALSE(model.Enabled("FrameLocation")) << group;
    }
    // With a chart in the list, the next opening goes back to the natal location and lets the user
    // choose.
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    Open(2);
    EXPECT_TRUE(model.OptionNatal);
    EXPECT_TRUE(model.Enabled("FrameLocation"));
}

// ---- Method rows and boxes ------------------------------------------------

struct RowCase {
    const char* name;
    int group, row;
    // The one control a case looks at; its visibility is checked after the row's handler has run.
    const char* control;
    bool visible;
    const char* okCaption;
    const char* returnNumber; // "" not checked
};

// Uses the same fixture with one method row per case.
class SubsidRowTable : public SubsidEntryTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SubsidRowTable, RowShowsItsControls)
{
    const RowCase& c = GetParam();
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    Open(c.group);
    Method(c.row);
    EXPECT_EQ(model.Visible(c.control), c.visible) << c.control;
    EXPECT_EQ(model.Caption("OKButton"), c.okCaption);
    // Tests the first character, so an empty string skips the check for rows whose number does not
    // matter.
    if (*c.returnNumber) {
        EXPECT_EQ(model.ReturnNumber, c.returnNumber);
    }
}

// The number proposed depends on the row and not just on the group: in group 8 row 0 offers 10 and
// row 1 offers 5. The caption of OK changes for the row that leads to a further window instead of
// a calculation.
INSTANTIATE_TEST_SUITE_P(
    Rows, SubsidRowTable,
    ::testing::Values(RowCase{"SolarArcMultiplier", 2, 6, "btnMultiplier", true, "&OK", ""},
                      RowCase{"SecondaryNoMultiplier", 2, 1, "btnMultiplier", false, "&OK", ""},
                      RowCase{"AdvancedReturns", 4, 4, "RetFrame", true, "&Options...", ""},
                      RowCase{"WynnKeyNoWhichOne", 4, 2, "RetFrame", false, "&OK", ""},
                      RowCase{"ArcTransformPairs", 6, 3, "lstPairs", true, "&OK", ""},
                      RowCase{"HarmonicNumber", 6, 0, "FrameHarmonic", true, "&OK", "2"},
                      RowCase{"AgeSpecial", 6, 4, "FrameSpecial", true, "&OK", ""},
                      RowCase{"QuickeningFive", 8, 1, "FrameHarmonic", true, "&OK", "5"},
                      RowCase{"ConceptionSex", 8, 0, "FrameSex", true, "&OK", "10"},
                      RowCase{"BirthQNoSex", 8, 3, "FrameSex", false, "&OK", "5"},
                      RowCase{"JayneNoCycles", 8, 4, "ReturnNumber", false, "&OK", ""},
                      RowCase{"ProgressedPhases", 10, 0, "FrameHarmonic", true, "&OK", "5"},
                      RowCase{"PhaseReturns", 10, 2, "FrameHarmonic", true, "&OK", "14"},
                      RowCase{"NewMoonWhichOne", 10, 9, "RetFrame", true, "&OK", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubsidEntryTest, RowEffectsOnOptionsAndCaptions)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    Open(10);
    // An eclipse row reuses the number frame under another caption, while row 3 of the same group
    // hides it.
    Method(5);
    EXPECT_EQ(model.Caption("FrameHarmonic"), "Eclipses to Find");
    Method(3);
    EXPECT_FALSE(model.Visible("FrameHarmonic"));
    Open(14);
    // The relocated row makes no sense at the birthplace, so it forces the other option and greys
    // this one; the next row gives the choice back.
    Method(0);
    EXPECT_TRUE(model.OptionReloc);
    EXPECT_FALSE(model.Enabled("OptionNatal"));
    Method(1);
    EXPECT_TRUE(model.Enabled("OptionNatal"));
    Open(4);
    Method(2);
    EXPECT_EQ(model.Caption("FrameEvents"), "Return Calculation Date:");
    Open(2);
    // Menu index 5 is the multiplier -0.5 and index 2 is 0.5. The caption must follow both the
    // sign and the size.
    model.mnuMult_Click(5);
    EXPECT_EQ(model.Caption("btnMultiplier"), "x-0.5");
    model.mnuMult_Click(2);
    EXPECT_EQ(model.Caption("btnMultiplier"), "x0.5");
}

TEST_F(SubsidEntryTest, HarmonicBoxLimits)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    Open(6);
    // The first step down gives 2, the second stays there, since 2 is the lowest harmonic.
    model.ReturnNumber = "3";
    model.Spin1_Click(-1);
    model.Spin1_Click(-1);
    EXPECT_EQ(model.ReturnNumber, "2");
    // One step up would give 9999.5, so the value is cut to the upper limit 9999 and stays there
    // on the next step.
    model.ReturnNumber = "9998.5";
    model.Spin1_Click(1);
    model.Spin1_Click(1);
    EXPECT_EQ(model.ReturnNumber, "9999");
    // Zero, text and a negative number all fall back to 2 when the box loses focus.
    for (const char* typed : {"0", "abc", "-4"}) {
        model.ReturnNumber = typed;
        model.ReturnNumber_LostFocus();
        EXPECT_EQ(model.ReturnNumber, "2") << typed;
    }
    // A fraction above the lower limit is a valid harmonic and is kept as typed.
    model.ReturnNumber = "2.5";
    model.ReturnNumber_LostFocus();
    EXPECT_EQ(model.ReturnNumber, "2.5");
    // The lunar phase group shares the box but has another lower limit, 1 instead of 2.
    Open(10);
    model.ReturnNumber = "1";
    model.Spin1_Click(-1);
    EXPECT_EQ(model.ReturnNumber, "1");
}

// ---- Base charts ----------------------------------------------------------

TEST_F(SubsidEntryTest, CombinedSelectionLimits)
{
    for (int i = 0; i < 20; ++i)
        AddChart(SubsidBirth("Person " + std::to_string(i), 1960 + i, 0, 0.1f, 51.5f, "London"));
    // One chart is too few to combine, so OK waits for the second.
    Open(5, {0});
    EXPECT_FALSE(model.Enabled("OKButton"));
    Select({0, 1});
    EXPECT_TRUE(model.Enabled("OKButton"));
    EXPECT_FALSE(model.ChartTit1.empty());
    messages->Clear();
    // The third click breaks the limit of two for this row. The message must come from this
    // selection, which is why the earlier ones were cleared.
    Select({0, 1, 2});
    EXPECT_FALSE(model.Enabled("OKButton"));
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_EQ(messages->Last().title, "Selection Limit");
    EXPECT_EQ(messages->Last().text, "Too many charts have been selected for this method.");
    Method(2); // "Group - Drv Asc"
    messages->Clear();
    std::vector<int> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(i);
    // A group method takes many charts: OK is enabled, and none of the twenty clicks brings a
    // message.
    Select(twenty);
    EXPECT_TRUE(model.Enabled("OKButton"));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(SubsidEntryTest, CombinedActivationCopiesTwoMainSelectionsAndWarnsAboutMore)
{
    for (int i = 0; i < 3; ++i)
        AddChart(SubsidBirth("Person " + std::to_string(i), 1960 + i, 0, 0.1f, 51.5f, "London"));
    // Does by hand what Open does, because here the rows selected in the main window are passed to
    // Form_Activate.
    SubsidChartGroup = 5;
    model.Setup();
    messages->Clear();
    model.Form_Activate({0, 2});
    EXPECT_EQ(model.ChartSelected, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(messages->shown.empty());
    // Three selected charts are too many for a pair. The window warns once and keeps the pair 0
    // and 2 it already had, instead of taking the first two.
    model.Form_Activate({0, 1, 2});
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Selection Limit");
    EXPECT_EQ(model.ChartSelected, (std::vector<bool>{true, false, true}));
}

TEST_F(SubsidEntryTest, RefusedBaseGreysTheSummarySilently)
{
    // Calculated as a natal chart and relabelled as progressed, a class the engine's rules refuse
    // as the base of a return.
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"), 1, 1,
             ChartClassSecondaryProgressed);
    messages->Clear();
    Open(4);
    EXPECT_TRUE(model.SummaryGrey);
    EXPECT_FALSE(model.Enabled("OKButton"));
    EXPECT_FALSE(model.Enabled("ApplyButton"));
    // A refusal while selecting is shown by the grey summary and the disabled buttons alone; a
    // message on each click would be in the way.
    EXPECT_TRUE(messages->shown.empty());
    AddChart(SubsidBirth("Ben", 1982, 5, 74.0f, 40.7f, "New York"));
    // Selecting a natal chart has to undo the grey state completely.
    Select({1});
    EXPECT_FALSE(model.SummaryGrey);
    EXPECT_TRUE(model.Enabled("OKButton"));
}

TEST_F(SubsidEntryTest, EventsCaptionAndLifeEventMovesTheClockAcrossMidnight)
{
    // Base chart in a zone 5 hours west; its life event at 23:30 in GMT.
    const int slot = AddChart(SubsidBirth("Ben", 1982, 5, 74.0f, 40.7f, "New York"));
    // The same event is listed three times, because the caption of the button shows the number of
    // events.
    EventRecord event;
    event.Details = SubsidBirth("Wedding", 2001, 0, 0.1f, 51.5f, "London");
    event.Details.DateTime.hour = 23;
    event.Details.DateTime.minute = 30;
    ChartSlotEvents(slot).Events = {event, event, event};
    Open(2);
    EXPECT_EQ(model.Caption("btnEvents"), "3 &Events...");
    EXPECT_EQ(model.EventItems.size(), 3u);

    // Choosing a life event fills the fields with its own time, name and place, so the location
    // switches to relocated.
    model.cmbEventName_Click(0);
    EXPECT_TRUE(model.OptionReloc);
    EXPECT_EQ(model.Text(F::ChartTime), "11:30 pm");
    EXPECT_EQ(model.Text(F::ChartName), "Wedding");
    model.OptionNatal_Click();
    // 23:30 GMT is 18:30 at five hours west: the same moment.
    EXPECT_EQ(model.Text(F::ChartTime), "6:30 pm");
    // 23:30 less five hours is 18:30 on the same day, so the date does not move.
    EXPECT_EQ(model.Text(F::ChartDate), "14 Jun 2001");
    // Back to the default place (Greenwich time): the same moment again.
    ASSERT_FLOAT_EQ(DefaultPlaceOfSettings().zone.hours, 0);
    model.OptionReloc_Click();
    EXPECT_EQ(model.Text(F::ChartTime), "11:30 pm");
    EXPECT_EQ(model.Text(F::ChartDate), "14 Jun 2001");

    // A typed time is no life event: the switch keeps it.
    model.ChartTime_Typed("10:00 am");
    model.OptionNatal_Click();
    EXPECT_EQ(model.Text(F::ChartTime), "10:00 am");
}

// ---- Calculation --------------------------------------------------------

struct RequestCase {
    const char* name;
    int group, row;
    int chartClass, chartType;
    // The expected multiplier or arc; harmonic rows carry their harmonic number here.
    double rate;
    // Expected Occurrence, Alternative and ParamC of the request; cases where an option has no
    // meaning expect 0.
    int occurrence, alternative, paramC;
    float phases;
};

// Runs one request through the recording calculator for each case.
class SubsidRequestTable : public SubsidEntryTest,
                           public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SubsidRequestTable, FillsTheRequestOfTheRow)
{
    const RequestCase& c = GetParam();
    // Event type 2 marks the chart female, and the prenatal case expects this as Alternative 1.
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"), 1, 1, 1, 2);
    // Turns up as the chart type 3 of the secondary progression.
    ProgramSettings.ProgAngles = 3;
    // The base chart is tropical, and with the warning on the Vedic case would stop at a question
    // before it calculated.
    ProgramSettings.VedicWarnTropical = false;
    Open(c.group);
    Method(c.row);
    // Groups 4 and 10 get one option each, which the table expects as occurrence 2 and 1; the
    // other groups expect 0.
    model.OptionNext = c.group == 4;
    model.OptionNearest = c.group == 10;
    if (c.group == 9)
        model.OptionFemale = true; // "Visual"; group 8 follows the base chart's sex
    // Set for every case, so the flags must hold converse and nothing else.
    model.CheckConverse = true;
    // Index 4 is the multiplier -2. It is chosen for all group 2 rows, but just the solar arc case
    // expects it; profection keeps its 30 and the others their 1.
    if (c.group == 2)
        model.mnuMult_Click(4);
    model.OKButton_Click();
    ASSERT_EQ(calc.requests.size(), 1u);
    const SubsidiaryRequestRecord& r = calc.requests[0];
    EXPECT_EQ(r.ChartClass, c.chartClass);
    EXPECT_EQ(r.ChartType, c.chartType);
    EXPECT_DOUBLE_EQ(r.Rate, c.rate);
    EXPECT_EQ(r.Occurrence, c.occurrence);
    EXPECT_EQ(r.Alternative, c.alternative);
    EXPECT_EQ(r.ParamC, c.paramC);
    EXPECT_FLOAT_EQ(r.LunarPhaseValue, c.phases);
    EXPECT_EQ(r.OptionFlags, OptionConverse);
    EXPECT_EQ(host.hides, 1);
}

// Numbers left at their defaults show where the box ends up: harmonic 2 goes to the rate, prenatal
// 10 to ParamC and phases 5 to LunarPhaseValue.
INSTANTIATE_TEST_SUITE_P(
    Rows, SubsidRequestTable,
    ::testing::Values(
        RequestCase{"Transits", 2, 0, ChartClassTransits, 0, 1.0, 0, 0, 0, 0},
        RequestCase{"Secondary", 2, 1, ChartClassSecondaryProgressed, 3, 1.0, 0, 0, 0, 0},
        RequestCase{"SolarArcTimesMinus2", 2, 6, ChartClassDirected, ChartTypeSolarArc, -2.0, 0, 0,
                    0, 0},
        RequestCase{"Profection", 2, 11, ChartClassDirected, ChartTypeProfection, 30.0, 0, 0, 0, 0},
        RequestCase{"VanDam", 2, 12, ChartClassVanDam, 1, 1.0, 0, 0, 0, 0},
        RequestCase{"LunarReturnNext", 4, 1, ChartClassReturn, 2, 0, 2, 0, 0, 0},
        RequestCase{"HarmonicTwo", 6, 0, ChartClassHarmonic, 1, 2.0, 0, 0, 0, 0},
        RequestCase{"Contrascia", 6, 2, ChartClassHarmonic, 13, 2.0, 0, 0, 0, 0},
        RequestCase{"PrenatalFemale", 8, 0, ChartClassPreNatal, 16, 0, 0, 1, 10, 0},
        RequestCase{"RiseVisual", 9, 1, ChartClassRiseSet, 3, 0, 0, 1, 0, 0},
        RequestCase{"PhasesNearest", 10, 0, ChartClassLunarPhase, 1, 0, 1, 0, 0, 5},
        RequestCase{"Johndro", 14, 1, ChartClassLocality, 2, 0, 0, 0, 0, 0},
        RequestCase{"VedicRow8", 16, 8, ChartClassVedic, 57, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubsidEntryTest, UserArcProposesTheLastArcAndACancelMakesNothing)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    // The last arc used, which the question has to propose.
    ProgramSettings.UserDirArc = 12.5;
    calc.recording = true;
    Open(2);
    Method(10);
    {
        ScopedRecordingTextInput input;
        input->Cancel();
        model.OKButton_Click();
        ASSERT_EQ(input->asked.size(), 1u);
        EXPECT_EQ(input->asked[0].title, "User Direction Arc");
        // 12.5 + 0.00007 degrees: 12 30' 00" (0.25 arc second rounds away).
        EXPECT_EQ(input->asked[0].proposed.find("12"), 0u);
        EXPECT_NE(input->asked[0].proposed.find("30"), std::string::npos);
        // A cancelled question leaves no request and no task step, and the window stays open for
        // another try.
        EXPECT_TRUE(calc.requests.empty());
        EXPECT_TRUE(calc.steps.empty());
        EXPECT_EQ(host.hides, 0);
    }
    {
        ScopedRecordingTextInput input;
        // Seven degrees and 15 minutes, which is 7 + 15/60 = 7.25.
        input->Confirm("7 15");
        model.OKButton_Click();
        ASSERT_EQ(calc.requests.size(), 1u);
        EXPECT_DOUBLE_EQ(calc.requests[0].Rate, 7.25);
        // The accepted arc is kept in the settings as the next proposal.
        EXPECT_DOUBLE_EQ(ProgramSettings.UserDirArc, 7.25);
        ASSERT_EQ(calc.steps.size(), 1u);
        EXPECT_EQ(calc.steps[0].first, ChartListIds[1]);
        // The step names the chart about to be made by the next free id. The recording calculator
        // makes no chart, so the counter still stands one below it.
        EXPECT_EQ(calc.steps[0].second, ChartIdCounter + 1);
    }
}

TEST_F(SubsidEntryTest, NatalLocationGivesEachBaseChartItsOwnPlaceAndZone)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    AddChart(SubsidBirth("Ben", 1982, 5, 74.0f, 40.7f, "New York"));
    AddChart(SubsidBirth("Cho", 1990, -9, -139.7f, 35.7f, "Tokyo"));
    // Three bases in zones 1 hour east, 5 west and 9 east, so a place or zone carried over from
    // one base to the next would show.
    Open(2, {0, 1, 2});
    ASSERT_TRUE(model.OptionNatal);
    // Apply calculates for each selected chart in list order, so request i belongs to row i.
    model.ApplyButton_Click();
    ASSERT_EQ(calc.requests.size(), 3u);
    const char* places[] = {"London", "New York", "Tokyo"};
    const float zones[] = {-1, 5, -9};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calc.requests[i].Details.Place, places[i]);
        EXPECT_FLOAT_EQ(calc.requests[i].Details.Zone.hours, zones[i]);
    }
    EXPECT_EQ(host.hides, 0); // Apply keeps the window open
    EXPECT_FALSE(model.WindowActivated);
}

TEST_F(SubsidEntryTest, RefusalStopsTheLoopAndKeepsWhatWasMade)
{
    const int first = AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    const int second = AddChart(SubsidBirth("Ben", 1982, 5, 74.0f, 40.7f, "New York"));
    AddChart(SubsidBirth("Cho", 1990, -9, -139.7f, 35.7f, "Tokyo"));
    Open(2, {0, 1, 2});
    // Set after Open, so the chart is accepted while it is being selected and refused when Apply
    // checks it again.
    calc.refuse = second;
    messages->Clear();
    model.ApplyButton_Click();
    // The first chart stands, the second is refused and the third is not tried. The single message
    // proves that the loop stopped.
    ASSERT_EQ(calc.bases, std::vector<int>{first});
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text, "Refused.");
    EXPECT_EQ(messages->Last().title, "Zenthra");
}

TEST_F(SubsidEntryTest, BadNumbersAreRefusedBeforeAnythingIsCalculated)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    struct Bad {
        int group, row;
        const char* text;
    };
    // The limits differ by group: 256 and 300 pass the 255 limit of groups 8 and 10, while
    // harmonics go up to 9999. The value 2.5 is refused here although a harmonic may be a
    // fraction.
    for (const Bad& b : {Bad{8, 0, "256"}, Bad{8, 0, "2.5"}, Bad{8, 0, "-1"}, Bad{10, 0, "0"},
                         Bad{10, 1, "300"}, Bad{6, 0, "10000"}, Bad{6, 0, "x"}}) {
        Open(b.group);
        Method(b.row);
        model.ReturnNumber = b.text;
        // Cleared for each case, because the check below compares the whole list.
        host.focused.clear();
        messages->Clear();
        model.OKButton_Click();
        EXPECT_TRUE(calc.requests.empty()) << b.group << " " << b.text;
        EXPECT_EQ(messages->shown.size(), 1u) << b.group << " " << b.text;
        // The cursor goes back to the box that holds the wrong number.
        EXPECT_EQ(host.focused, std::vector<std::string>{"ReturnNumber"});
    }
    Open(8);
    // The largest number accepted, one below the first refused value.
    model.ReturnNumber = "255";
    model.OKButton_Click();
    ASSERT_EQ(calc.requests.size(), 1u);
    EXPECT_EQ(calc.requests[0].ParamC, 255);
}

TEST_F(SubsidEntryTest, CombinedChecksInOrderAndDavisonAcceptsUnlikeHouses)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"), 1);
    // Differs from the first chart in the house system, 2 instead of 1, while the zodiac is the
    // same.
    AddChart(SubsidBirth("Ben", 1982, 5, 74.0f, 40.7f, "New York"), 2);
    Open(5, {0, 1});
    messages->Clear();
    model.OKButton_Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Incompatible Charts");
    EXPECT_NE(messages->Last().text.find("house systems"), std::string::npos);
    EXPECT_TRUE(calc.combined.empty());
    // An incompatible pair sends the user back to the chart list, and nothing is combined.
    EXPECT_EQ(host.focused.back(), "ChartList");

    Method(3); // "- Davison"
    // Selected again after the change of method, so the click handler checks the pair by the rule
    // of the new row.
    Select({0, 1});
    messages->Clear();
    model.OKButton_Click();
    EXPECT_TRUE(messages->shown.empty());
    ASSERT_EQ(calc.combined.size(), 1u);
    EXPECT_EQ(calc.combined[0], (std::vector<std::int16_t>{ChartListIds[1], ChartListIds[2]}));
    // The row carries item data 15, yet the request has type 4, so the item data is not the chart
    // type itself.
    EXPECT_EQ(calc.requests[0].ChartType, 4);
    EXPECT_EQ(host.hides, 1);

    // A zodiac difference is named first, whatever else differs.
    ChartSlot(ChartSlotOfId(ChartListIds[2])).Chart.Zodiac = 3;
    messages->Clear();
    // Davison is still the method, so it accepts unlike house systems but not unlike zodiacs. The
    // houses differ as well, and the message still names the zodiac.
    model.OKButton_Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("zodiac systems"), std::string::npos);
}

TEST_F(SubsidEntryTest, VedicQuestions)
{
    // A sidereal base chart and Vedic Natal: OK creates it anyway.
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"), 1, 3);
    // Zodiac 3 makes the base sidereal, and row 0 is Vedic Natal itself.
    Open(16);
    messages->Answer(msg::Cancel);
    model.OKButton_Click();
    // Cancel ends the run before the calculator is called.
    EXPECT_TRUE(calc.requests.empty());
    EXPECT_EQ(messages->Last().title, "Create Chart Anyway?");
    messages->Answer(msg::OK);
    model.OKButton_Click();
    ASSERT_EQ(calc.requests.size(), 1u);
    EXPECT_EQ(calc.requests[0].ChartType, ChartTypeChart);

    // A tropical base chart and a divisional row: Yes makes the Vedic Natal
    // chart first and the divisional chart from it.
    calc.requests.clear();
    calc.bases.clear();
    AddChart(SubsidBirth("Ben", 1982, 5, 74.0f, 40.7f, "New York"), 1, 1);
    Open(16, {1});
    Method(8);
    messages->Clear();
    // The second argument goes with the answer, and the warning setting is found switched off
    // afterwards, so the question is not repeated in later runs.
    messages->Answer(msg::Yes, true);
    model.OKButton_Click();
    EXPECT_EQ(messages->Last().title, "Create Vedic Natal Chart First?");
    EXPECT_FALSE(ProgramSettings.VedicWarnTropical);
    ASSERT_EQ(calc.requests.size(), 2u);
    EXPECT_EQ(calc.requests[0].ChartType, ChartTypeChart);
    // The first request makes the Vedic Natal chart, the second takes the type of the row the user
    // chose.
    EXPECT_EQ(calc.requests[1].ChartType, SubsidRowChartType(16, 8));
    EXPECT_EQ(calc.bases[0], ChartSlotOfId(ChartListIds[2]));
    EXPECT_EQ(calc.bases[1], 201); // the chart the first step made
}

TEST_F(SubsidEntryTest, EachSelectedBaseGetsItsOwnVedicNatalChart)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    AddChart(SubsidBirth("Ben", 1982, 5, 74.0f, 40.7f, "New York"));
    Open(16, {0, 1});
    Method(1);
    messages->Answer(msg::Yes);
    model.OKButton_Click();
    // Two bases with two steps each. The charts are numbered 201 to 204 in the order made, so the
    // second base's natal chart is 203; a base of 201 in the last place would mean the first natal
    // chart was used twice.
    ASSERT_EQ(calc.bases.size(), 4u);
    EXPECT_EQ(calc.bases[0], ChartSlotOfId(ChartListIds[1]));
    EXPECT_EQ(calc.bases[1], 201);
    EXPECT_EQ(calc.bases[2], ChartSlotOfId(ChartListIds[2]));
    EXPECT_EQ(calc.bases[3], 203);
}

TEST_F(SubsidEntryTest, TransitingLunarPhasesNeedNoBaseChart)
{
    // No chart is listed or selected, and OK must be enabled all the same for this row.
    Open(10, {});
    Method(1);
    EXPECT_TRUE(model.Enabled("OKButton"));
    model.OKButton_Click();
    // Base 0 stands for no base chart.
    ASSERT_EQ(calc.bases, std::vector<int>{0});
    EXPECT_EQ(calc.requests[0].ChartType, 2);
    // With no chart to take a location from, the default place is used, without the blanks around
    // its name.
    EXPECT_EQ(calc.requests[0].Details.Place, TrimBlanks(DefaultPlaceOfSettings().placeName));
}

TEST_F(SubsidEntryTest, AdvancedReturnsRowOpensTheReturnWindowInstead)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    Open(4);
    Method(4);
    model.OKButton_Click();
    // OK hides this window and shows the other one without calculating. The request it prepared
    // stays in the shared SubsidiaryRequest, which already carries the return class.
    EXPECT_EQ(host.returnsShown, 1);
    EXPECT_EQ(host.hides, 1);
    EXPECT_TRUE(calc.requests.empty());
    EXPECT_EQ(SubsidiaryRequest.ChartClass, ChartClassReturn);
}

// ---- End to end with the engines ----------------------------------------

TEST_F(SubsidEntryTest, SecondaryProgressionTenYearsOnMatchesTheEphemeris)
{
    // Zone 0 makes the clock times Universal Time, so they can be compared directly with the
    // Julian days below.
    const int base = AddChart(SubsidBirth("Ann", 1985, 0, 0.1f, 51.5f, "London"));
    EngineSubsidiaryCalculator engine;
    // The engine takes the place of the recording calculator, so OK makes and lists a real chart.
    model.SetCalculator(&engine);
    Open(2);
    Method(1);
    model.SetText(F::ChartDate, "14 Jun 1995");
    model.SetText(F::ChartTime, "9:30 am");
    const int listed = ChartListCount;
    model.OKButton_Click();
    ASSERT_EQ(ChartListCount, listed + 1);
    // The ids count from 1, so the index ChartListCount is the newest chart.
    const CalcChartSlot& chart = ChartSlot(ChartSlotOfId(ChartListIds[ChartListCount]));
    EXPECT_EQ(chart.Chart.ChartClass, ChartClassSecondaryProgressed);
    // A day per tropical year after birth.
    const double birthUT = swe_julday(1985, 6, 14, 9.5, SE_GREG_CAL);
    const double nowUT = swe_julday(1995, 6, 14, 9.5, SE_GREG_CAL);
    // Ten years are 3652 days; divided by the tropical year of about 365.2422 days they give
    // nearly 9.999 days after birth, so the progressed sky is that of 24 June 1985.
    const double progressedUT = birthUT + (nowUT - birthUT) / kTropicalYear;
    double xx[6];
    char serr[256];
    // The library answers below zero on failure and puts the reason in serr.
    ASSERT_GE(swe_calc_ut(progressedUT, SE_SUN, SEFLG_SWIEPH, xx, serr), 0) << serr;
    // The Sun must agree to one arc second, and Norm180 keeps the difference small across 0 Aries.
    EXPECT_NEAR(Norm180(chart.Longitude[ptSun] - xx[0]), 0, 1 / 3600.0);
    EXPECT_NE(ChartSlotOfId(ChartListIds[ChartListCount]), base);
}

// While the user's actions are recorded, the engines' calculator puts a
// Calculate step into the program's task list before the chart is made: it
// names the base chart and the chart about to be made, which become task
// charts 1 and 2 when recording stops.
TEST_F(SubsidEntryTest, RecordingKeepsACalculateStepOfTheProgression)
{
    const int base = AddChart(SubsidBirth("Ann", 1985, 0, 0.1f, 51.5f, "London"));
    EngineSubsidiaryCalculator engine;
    model.SetCalculator(&engine);
    // The list is emptied and recording started before the window opens, so the single step found
    // later can have come from OK alone.
    ClearTaskList();
    StartRecording();
    Open(2);
    Method(1);
    model.SetText(F::ChartDate, "14 Jun 1995");
    model.SetText(F::ChartTime, "9:30 am");
    model.OKButton_Click();
    const std::int16_t made = ChartListIds[ChartListCount];
    TaskList& list = CurrentTaskList();
    ASSERT_EQ(list.StepCount(), 1);
    // A copy, taken before recording stops, because StopRecording rewrites the chart numbers
    // inside the list.
    const TaskStep recorded = list.Step(1);
    StopRecording();

    EXPECT_EQ(recorded.Kind, TaskCalculate);
    EXPECT_EQ(recorded.ChartCount, 1);
    // While recording, the step names the program's own chart ids.
    EXPECT_EQ(recorded.Charts[0], ChartSlot(base).ChartId);
    EXPECT_EQ(recorded.NewChart, made);
    // The request is kept in the step as bytes; decoding it shows that it describes the chart that
    // was made.
    const SubsidiaryRequestRecord request = DecodeTaskSubsidiaryRequest(recorded.SubsidRequest);
    EXPECT_EQ(request.ChartClass, ChartSlot(ChartSlotOfId(made)).Chart.ChartClass);
    // The date progressed to, not the birth date.
    EXPECT_EQ(recorded.Rule.dateTime.year, 1995);
    EXPECT_EQ(list.header.BaseChartCount, 1);
    // The same step now uses the task's numbering: 1 for the base chart and 2 for the new one.
    EXPECT_EQ(list.Step(1).Charts[0], 1);
    EXPECT_EQ(list.Step(1).NewChart, 2);
}

// ---- Advanced returns -----------------------------------------------------

class RecordingReturnsHost : public ReturnsHost {
  public:
    void HideWindow() override { ++hides; }
    void SetBusy(bool) override {}
    int hides = 0;
};

// Adds the return window's model to the first window's fixture; both share the recording
// calculator, so requests from either window land in the same list.
class ReturnsTest : public SubsidEntryTest {
  protected:
    // The derived-chart window on "Advanced & Ingress..." with the first
    // chart selected: OK prepares the request and opens the return window.
    void OpenReturns()
    {
        Open(4);
        Method(4);
        model.OKButton_Click();
        // Expects exactly one showing, so a test that calls this again must first set returnsShown
        // back to 0.
        ASSERT_EQ(host.returnsShown, 1);
        returns.Form_Load();
        // The return window reads the base chart and options from the first window's model, which
        // must already have gone through OK.
        returns.Form_Activate(model);
    }

    RecordingReturnsHost returnsHost;
    ReturnsModel returns{&returnsHost, &calc};
};

TEST_F(ReturnsTest, PointListFollowsTheCoordinateSystem)
{
    const int slot = AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    OpenReturns();
    ASSERT_GE(returns.RowMap.size(), 3u);
    EXPECT_EQ(returns.RowMap[0], ptSun);
    EXPECT_EQ(returns.RowMap[1], ptMoon);
    EXPECT_EQ(returns.RowMap[2], ptVulcan);
    // Looks at as many map entries as the list has rows, because the map can be longer than the
    // list and its tail does not belong to a shown row.
    auto listed = [this](int p) {
        return std::find(returns.RowMap.begin(),
                         returns.RowMap.begin() + static_cast<long>(returns.Planet1List.size()),
                         p) !=
               returns.RowMap.begin() + static_cast<long>(returns.Planet1List.size());
    };
    // Seen from the Earth, the Earth has no position to return to.
    EXPECT_FALSE(listed(ptEarth));
    for (int p : {20, 26, 36, 44, 48})
        EXPECT_FALSE(listed(p)) << p;
    EXPECT_EQ(returns.FramePosition.rfind("Return ", 0), 0u);

    // Changed on the listed chart itself; the next activation must rebuild the list from it, with
    // the Earth in place of the Sun and Moon.
    ChartSlot(slot).Chart.Coordinates = CoordinatesHeliocentric;
    returns.Form_Activate(model);
    EXPECT_EQ(returns.RowMap[0], ptEarth);
    EXPECT_FALSE(listed(ptSun));
    EXPECT_FALSE(listed(ptMoon));

    // More points in use while the window stays loaded: the map grows.
    SetExtraPointCount(5);
    returns.Form_Activate(model);
    EXPECT_EQ(returns.RowMap.size(), 56u);
    EXPECT_TRUE(listed(55));
}

TEST_F(ReturnsTest, BoxesStayWithinAByte)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    OpenReturns();
    // A first start offers 0, 30 ... 330 degrees.
    ASSERT_EQ(returns.UserPositions.size(), 12u);
    for (int j = 0; j < 12; ++j)
        EXPECT_DOUBLE_EQ(returns.UserPositions[static_cast<size_t>(j)], 30.0 * j);
    struct Case {
        const char* typed;
        const char* harmonic;
        const char* returnsCount;
    };
    // Both boxes hold a number from 1 to 255: "0" and "-3" rise to 1, "300" drops to 255, and 7
    // stays.
    for (const Case& c : {Case{"0", "1", "1"}, Case{"300", "255", "255"}, Case{"-3", "1", "1"},
                          Case{"7", "7", "7"}}) {
        returns.Harmonic = c.typed;
        returns.Harmonic_LostFocus();
        EXPECT_EQ(returns.Harmonic, c.harmonic) << c.typed;
        returns.NumReturns = c.typed;
        returns.NumReturns_LostFocus();
        EXPECT_EQ(returns.NumReturns, c.returnsCount) << c.typed;
    }
    // The first step reaches 255, the second must not pass it, as 256 does not fit in a byte.
    returns.Harmonic = "254";
    returns.SpinHarmonic_Click(1);
    returns.SpinHarmonic_Click(1);
    EXPECT_EQ(returns.Harmonic, "255");
    returns.NumReturns = "1";
    returns.SpinNumRets_Click(-1);
    EXPECT_EQ(returns.NumReturns, "1");
    returns.NumReturns = "255";
    returns.SpinNumRets_Click(1);
    EXPECT_EQ(returns.NumReturns, "255");
}

TEST_F(ReturnsTest, OkFillsTheRequestPerWhichOne)
{
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    struct Case {
        bool current, nearest, next;
        int occurrence;
    };
    // The last case has no option set and must act as nearest, occurrence 1.
    for (const Case& c : {Case{true, false, false, 0}, Case{false, true, false, 1},
                          Case{false, false, true, 2}, Case{false, false, false, 1}}) {
        calc.requests.clear();
        OpenReturns();
        // OpenReturns has just counted one showing; it is reset for the next round, where exactly
        // one is expected again.
        host.returnsShown = 0;
        returns.OptionCurrent = c.current;
        returns.OptionNearest = c.nearest;
        returns.OptionNext = c.next;
        // Put in without leaving the box, so OK itself has to bring 300 down to 255 and the 0
        // returns up to 1.
        returns.Harmonic = "300";
        returns.NumReturns = "0";
        returns.OKButton_Click(model);
        ASSERT_EQ(calc.requests.size(), 1u);
        const SubsidiaryRequestRecord& r = calc.requests[0];
        EXPECT_EQ(r.Occurrence, c.occurrence);
        EXPECT_EQ(r.ChartClass, ChartClassReturn);
        EXPECT_EQ(r.ChartType, kReturnOfPoint);
        EXPECT_EQ(r.ParamA, ptSun);
        EXPECT_EQ(r.ParamC, 255);
        EXPECT_EQ(r.NumberOfReturns, 1);
        EXPECT_DOUBLE_EQ(r.TargetPosition, ReturnToBasePosition);
    }
    // A typed position: an ingress to 0 Cancer.
    calc.requests.clear();
    returns.OptionUserPosition_Click();
    // Cancer is the fourth sign, so its first degree starts at 3 x 30 = 90.
    returns.Positions = "0 Cn";
    returns.OKButton_Click(model);
    ASSERT_EQ(calc.requests.size(), 1u);
    EXPECT_DOUBLE_EQ(calc.requests[0].TargetPosition, 90.0);
}

TEST_F(ReturnsTest, TwoSolarReturnsAtTheLibrarysCrossings)
{
    const int base = AddChart(SubsidBirth("Ann", 1985, 0, 0.1f, 51.5f, "London"));
    EngineSubsidiaryCalculator engine;
    model.SetCalculator(&engine);
    // Each window has its own calculator pointer, and the charts are made from this one.
    returns.SetCalculator(&engine);
    Open(4);
    Method(4);
    model.SetText(F::ChartDate, "1 Jan 2000");
    model.SetText(F::ChartTime, "12:00 pm");
    // Both options are plain fields here, so the old one has to be cleared by hand.
    model.OptionNext = true;
    model.OptionNearest = false;
    model.OKButton_Click();
    returns.Form_Load();
    returns.Form_Activate(model);
    ASSERT_EQ(returns.CurrentPoint, ptSun);
    returns.NumReturns = "2";
    const int listed = ChartListCount;
    returns.OKButton_Click(model);
    ASSERT_EQ(ChartListCount, listed + 2);
    double after = swe_julday(2000, 1, 1, 12, SE_GREG_CAL);
    char serr[AS_MAXCH] = {0};
    for (int k = 1; k <= 2; ++k) {
        const CalcChartSlot& chart = ChartSlot(ChartSlotOfId(ChartListIds[listed + k]));
        // Finds the Sun's next crossing of the natal longitude after the given moment,
        // independently of the search under test.
        const double expected = swe_solcross_ut(ChartSlot(base).Longitude[ptSun], after, 0, serr);
        EXPECT_EQ(chart.Chart.ChartClass, ChartClassReturn);
        // The chart keeps ephemeris time; taking off DeltaT, which is in hours, gives the
        // Universal Time of the library. The two may differ by one second.
        EXPECT_NEAR(chart.EphemerisJulianDay - chart.DeltaT / 24, expected, 1.0 / 86400) << k;
        // One day past the crossing the Sun is about a degree further on, so the next call finds
        // the following year's return and not the same one.
        after = expected + 1;
    }
}

// ---- The window ------------------------------------------------------------

TEST_F(SubsidEntryTest, WindowFollowsItsModelAndHidesOnEscape)
{
    SubsidEntryDialog window(nullptr);
    window.SetCalculator(&calc);
    for (const char* name : {"Ann", "Ben"}) {
        AddChart(SubsidBirth(name, 1985, -1, 0.1f, 51.5f, "London"));
        // The dialog's list widget is filled by hand to match the charts added, because AddChart
        // lists them in the program's chart list and not in the widget.
        window.ChartList->addItem(QString(name) + "\tNatal");
    }
    // This chart class has the number of group 2, as the title and the remembered row show.
    SubsidChartGroup = ChartClassSecondaryProgressed;
    window.ShowForGroup();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Transits, Progressions & Directions");
    ASSERT_EQ(window.MethodList->count(), 13);
    EXPECT_TRUE(window.ChartList->item(0)->isSelected());
    EXPECT_FALSE(window.Summary->text().isEmpty());
    EXPECT_FALSE(window.btnMultiplier->isVisible());

    // A row chosen in code runs the row's handler.
    window.MethodList->setCurrentRow(6);
    EXPECT_TRUE(window.btnMultiplier->isVisible());
    EXPECT_EQ(SubsidLastMethod[2], 6);
    // Adds the second row to the selection. The next call then moves just the current row, and
    // NoUpdate keeps it from dropping the first.
    window.ChartList->item(1)->setSelected(true);
    window.ChartList->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(window.Model().ChartSelected, (std::vector<bool>{true, true}));

    QImage picture(window.size(), QImage::Format_ARGB32);
    window.render(&picture);
    // The picture is left as an artifact to look at; its content is not compared.
    picture.save(QString::fromStdString(ArtifactPath("subsid_entry_progressions.png")));

    // Esc hides; the fields stay for the next time.
    auto* date = window.findChild<QLineEdit*>("ChartDate");
    ASSERT_NE(date, nullptr);
    // Typed before Esc, to show that hiding the window does not reset its fields.
    date->setText("1 Jan 2000");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(window.isVisible());
    // Cleared on hiding, so the next showing counts as a new activation.
    EXPECT_FALSE(window.Model().WindowActivated);
    EXPECT_EQ(date->text(), "1 Jan 2000");

    // The same window object is dressed again for another group, so controls left over from the
    // first group would show here.
    SubsidChartGroup = ChartClassCombined;
    window.ShowForGroup();
    EXPECT_EQ(window.windowTitle(), "Combined Charts");
    EXPECT_TRUE(window.ChartTit1->isVisible());
    EXPECT_FALSE(window.findChild<QLineEdit*>("ChartTime")->isEnabled());
    window.render(&picture);
    picture.save(QString::fromStdString(ArtifactPath("subsid_entry_combined.png")));
}

// The arc transform pairs are of the chosen chart's points: a heliocentric
// chart has as many pairs as a geocentric one, of other points.
TEST_F(SubsidEntryTest, ArcTransformPairsShowTheChosenChartsPoints)
{
    SubsidEntryDialog window(nullptr);
    window.SetCalculator(&calc);
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    const int helio = AddChart(SubsidBirth("Ben", 1990, -1, 0.1f, 51.5f, "London"));
    ChartSlot(helio).Chart.Coordinates = CoordinatesHeliocentric;
    for (const char* name : {"Ann", "Ben"})
        window.ChartList->addItem(QString(name) + "\tNatal");
    DisplayedPoints = PointSelection{};
    // Selection 1 is the one used for the geocentric chart and selection 2 for the heliocentric
    // one. Both hold three points, so their pair lists are equally long and the count alone would
    // not reveal a list that was not renewed.
    for (int p : {ptSun, ptMoon, ptMars})
        DisplayedPoints.Select(p, 1, true);
    for (int p : {ptEarth, ptVenus, ptMars})
        DisplayedPoints.Select(p, 2, true);
    SubsidChartGroup = ChartClassHarmonic;
    window.ShowForGroup();
    window.MethodList->setCurrentRow(3); // arc transform
    std::vector<std::string> firstPairs;
    // Goes back to the first chart at the end, so the list has to be renewed in both directions.
    for (int row : {0, 1, 0}) {
        // As the user clicks the chart.
        QTest::mouseClick(window.ChartList->viewport(), Qt::LeftButton, {},
                          window.ChartList->visualItemRect(window.ChartList->item(row)).center());
        // Lets pending events run before the widget is compared with the model.
        QApplication::processEvents();
        const std::vector<SubsidMethodRow>& pairs = window.Model().Pairs;
        ASSERT_EQ(window.lstPairs->count(), static_cast<int>(pairs.size())) << row;
        for (int i = 0; i < window.lstPairs->count(); ++i)
            EXPECT_EQ(window.lstPairs->item(i)->text().toStdString(),
                      pairs[static_cast<size_t>(i)].text)
                << "chart " << row << ", pair " << i;
        // The first pair is read next, so an empty list has to stop the test.
        ASSERT_FALSE(pairs.empty());
        firstPairs.push_back(pairs[0].text);
    }
    // One chart pairs the Sun and Moon, the other the Earth and Venus.
    ASSERT_EQ(firstPairs.size(), 3u);
    EXPECT_NE(firstPairs[0], firstPairs[1]);
    EXPECT_EQ(firstPairs[0], firstPairs[2]);
}

TEST_F(SubsidEntryTest, AdvancedReturnRowOpensTheReturnWindow)
{
    SubsidEntryDialog window(nullptr);
    window.SetCalculator(&calc);
    AddChart(SubsidBirth("Ann", 1985, -1, 0.1f, 51.5f, "London"));
    window.ChartList->addItem("Ann\tNatal");
    SubsidChartGroup = ChartClassReturn;
    window.ShowForGroup();
    window.MethodList->setCurrentRow(4);
    EXPECT_EQ(window.OKButton->text(), "&Options...");
    // Set in the first window to follow it through: the return window must show it checked and the
    // final request must carry it.
    window.CheckConverse->setChecked(true);
    window.OKButton->click();
    EXPECT_FALSE(window.isVisible());
    ReturnsDialog& returns = window.Returns();
    ASSERT_TRUE(returns.isVisible());
    EXPECT_TRUE(returns.CheckConverse->isChecked());
    // The return window opens with the Sun as the current point.
    EXPECT_EQ(returns.Planet1List->currentItem()->text().toStdString(), PointNames[ptSun]);
    QImage picture(returns.size(), QImage::Format_ARGB32);
    returns.render(&picture);
    picture.save(QString::fromStdString(ArtifactPath("returns_window.png")));

    // Entered in the widget and confirmed with its own button, so the path from the dialog through
    // its model to the calculator is covered.
    returns.NumReturns->setText("2");
    returns.OKButton->click();
    EXPECT_FALSE(returns.isVisible());
    // Just the second window's OK produces a request; the first one's merely opened it.
    ASSERT_EQ(calc.requests.size(), 1u);
    EXPECT_EQ(calc.requests[0].NumberOfReturns, 2);
    EXPECT_EQ(calc.requests[0].OptionFlags, OptionConverse);
}

} // namespace
} // namespace zn::test

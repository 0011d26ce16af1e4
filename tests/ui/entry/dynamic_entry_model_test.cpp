// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/dynamic_setups.h"
#include "calc/dynamic/shipped_dynamic_setups.h"
#include "core/files/settings_access.h"
#include "core/settings/file_kinds.h"
#include "core/values/zodiac_text.h"
#include "entry_test_env.h"
#include "platform/record_io.h"
#include "support/case_names.h"
#include "ui/database/new_chart.h"
#include "ui/entry/dynamic_entry_queue.h"

namespace zn::test {
namespace {

// The four doubles here let the tests drive DynamicEntryModel without a real window. This one
// appends each request from the model to a vector or counter, so a test can check what was asked
// and in what order. AskText keeps the caption and the proposed text joined by "|", and returns
// `answer`, which is empty until a test sets it. SelectMainRow only records the row:
// MainCurrentRow goes on returning `mainRow`.
class RecordingDynamicHost : public DynamicEntryHost {
  public:
    void HideWindow() override { ++hides; }
    void FocusControl(const std::string& control) override { focused.push_back(control); }
    bool WindowVisible() const override { return visible; }
    std::string AskText(const std::string& caption, const std::string&,
                        const std::string& proposed) override
    {
        asked.push_back(caption + "|" + proposed);
        return answer;
    }
    int MainCurrentRow() override { return mainRow; }
    void SelectMainRow(int row) override { selectedRows.push_back(row); }

    int hides = 0;
    bool visible = false;
    int mainRow = 0;
    std::string answer;
    std::vector<std::string> focused, asked;
    std::vector<int> selectedRows;
};

// Nothing is calculated: a run leaves only its arguments behind, so an empty vector means that the
// model refused to run. Ephemeris runs have no merge argument and store 0 as the third number,
// which lets both vectors share one element type.
class ScriptedRunner : public DynamicEntryRunner {
  public:
    void RunReport(int radixRow, int positionRow, bool merge) override
    {
        reports.push_back({radixRow, positionRow, merge ? 1 : 0});
    }
    void RunEphemeris(int radixRow, int positionRow) override
    {
        ephemerides.push_back({radixRow, positionRow, 0});
    }
    std::vector<std::array<int, 3>> reports, ephemerides;
};

// The description counts the jobs held at the moment of the call. A prompt that says 0 items
// therefore shows that the text was fetched before the new job was added.
class RecordingQueue : public DynamicPrintQueue {
  public:
    std::string QueueDescription() const override
    {
        return "There are " + std::to_string(jobs.size()) + " items on the print queue.";
    }
    void AddToQueue(const DynamicQueueJob& job) override { jobs.push_back(job); }
    std::vector<DynamicQueueJob> jobs;
};

// The file manager: answers with `choice` (a path) or, when empty, as a
// cancelled choice; records the kind and subkind asked for.
class ScriptedChooser : public FileChooserUi {
  public:
    void ShowFileList(const FileListRequest& request) override
    {
        asked.push_back(request.displayName);
        // The result travels through the global FileManagerChoice, not a return value. It is
        // assigned on every call, even with an empty string, so that an earlier choice can't pass
        // for the current one.
        FileManagerChoice = choice;
    }
    std::string choice;
    std::vector<std::string> asked;
};

// Only the name and the year vary between test charts. East counts as negative in these records:
// Paris is stored as longitude -2.35 and its zone as -1.
ChartDetails DynamicBirth(const std::string& name, int year)
{
    ChartDetails d;
    d.Name = name;
    d.Place = "Paris";
    d.Country = "France";
    d.DateTime.year = static_cast<std::int16_t>(year);
    d.DateTime.month = 6;
    d.DateTime.day = 14;
    d.DateTime.hour = 9;
    d.DateTime.minute = 30;
    d.Zone = MakeZoneRecord(-1, "CET");
    d.Longitude = -2.35f;
    d.Latitude = 48.85f;
    return d;
}

class DynamicEntryTest : public EntryTest {
  protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        MakeFolderPath(FolderPaths[fpSettings]);
        MakeFolderPath(FolderPaths[fpPointsColors]);
        // No stored setups unless a test writes some (a new user would get
        // the shipped ones).
        for (int kind : {dskReport, dskEphemeris})
            EXPECT_TRUE(WriteFileAtomically(DynamicSetupPath(kind), {}));
        chooser = std::make_shared<ScriptedChooser>();
        InstallFileChooserUi(chooser);
        // DynamicState is global and outlives each model, so the mode is put back to reports
        // before every test.
        DynamicState.DynamicEntryMode = 0;
    }
    void TearDown() override
    {
        // The installed chooser is taken out before the base fixture is torn down, the reverse of
        // the order in SetUp.
        InstallFileChooserUi(nullptr);
        EntryTest::TearDown();
    }

    // Returns the slot of the new chart, counted from 1, while the model's ChartIndex and
    // AltRadixIndex count rows from 0. The check on the slot is an EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value.
    int AddChart(const ChartDetails& details, int zodiac = 1, int chartClass = 1, int chartType = 1)
    {
        ChartRecord record;
        record.Details = details;
        record.HouseSystem = 1;
        record.Zodiac = static_cast<std::uint8_t>(zodiac);
        record.EventType = 1;
        const int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        // Class and type are overwritten after the calculation but before KeepNewChart, so the
        // chart is already marked, for example as class 5, when it is kept.
        ChartSlot(slot).Chart.ChartClass = static_cast<std::uint8_t>(chartClass);
        ChartSlot(slot).Chart.ChartType = static_cast<std::uint8_t>(chartType);
        KeepNewChart(slot, 0, false);
        return slot;
    }

    // The window loaded, shown in a mode, with the first chart chosen.
    void Open(int mode)
    {
        // Loading happens once per model. Tests that change mode later repeat only PrepareForMode
        // and Form_Activate, in that order, and keep the model and what was typed into it.
        model.Form_Load();
        model.PrepareForMode(mode);
        model.Form_Activate();
    }

    // Returns the number attached to each row, in the order shown. Comparing the whole vector
    // checks both which methods are offered and how they are sorted, since the numbers need not
    // follow the rows.
    std::vector<double> ItemData(const std::string& list)
    {
        std::vector<double> data;
        for (const auto& item : model.List(list).items)
            data.push_back(item.second);
        return data;
    }

    // Replaces the whole file with the records packed end to end, so the first element becomes
    // record 1. The ASSERT leaves only this helper when it fails; the calling test goes on.
    void WriteSetups(int kind, const std::vector<DynamicSetupRecord>& records)
    {
        std::string bytes;
        for (const DynamicSetupRecord& r : records)
            bytes += PackDynamicSetupRecord(r);
        ASSERT_TRUE(WriteFileAtomically(DynamicSetupPath(kind), bytes));
    }

    // The period is the usual way to tell records apart after a load, so tests give each record
    // its own. The packed rate 360 means rate code 0 with a modulus of 360, because the code is
    // stored in the thousands.
    static DynamicSetupRecord Setup(const std::string& name, int period = 1)
    {
        DynamicSetupRecord r;
        r.Name = name;
        r.StartDate = "1 Mar 2024";
        r.Period = static_cast<std::int16_t>(period);
        r.PeriodUnit = 2;
        r.Switches[1] = 1;
        r.PackedRate = 360;
        r.PointFiles = {"allpoint", "plan&ch", "plan&ch", "standard", "standard", "", "", ""};
        return r;
    }

    // Joins each name with its record number, as in "Beta#2". The window sorts by name while the
    // file keeps the order of saving, so row and record number can differ and both need checking.
    std::vector<std::string> SetupNames()
    {
        std::vector<std::string> names;
        for (const auto& item : model.List("SetupList").items)
            names.push_back(item.first + "#" + std::to_string(static_cast<int>(item.second)));
        return names;
    }

    RecordingDynamicHost host;
    ScriptedRunner runner;
    RecordingQueue queue;
    std::shared_ptr<ScriptedChooser> chooser;
    DynamicEntryModel model{&host, &runner};
};

// ---- The dialog ----

TEST_F(DynamicEntryTest, DirectionListsPerModeAndPrimaryTypesLeftFromReportsBecomeSolarArc)
{
    AddChart(DynamicBirth("Ann", 1985));
    Open(0);
    EXPECT_EQ(model.WindowCaption, "Dynamic Reports Selection");
    // The numbers are direction types and not row positions: the last three rows hold 8, 7 and 6.
    // Code that took the row for the type would go wrong from the sixth row on.
    EXPECT_EQ(ItemData("cmbDirns"), (std::vector<double>{1, 2, 3, 4, 5, 8, 7, 6}));
    // rfind with position 0 is a prefix test, so whatever follows "User Arc: 1" in the row is left
    // open.
    EXPECT_EQ(model.List("cmbDirns").items[3].first.rfind("User Arc: 1", 0), 0u);
    EXPECT_TRUE(model.Visible("cmbDirMethod"));
    EXPECT_TRUE(model.Visible("chkMerge"));
    EXPECT_EQ(model.HelpContext, 1000003792);
    EXPECT_EQ(ItemData("cmbProgs"), (std::vector<double>{1, 2, 3, 4, 13, 14}));

    // Types 5, 7 and 8 are in the report list but not in the ephemeris list, which has only 1, 2,
    // 3, 4 and 6. Switching mode with one of them chosen must fall back to type 1, both in
    // DynamicState and in the list box.
    for (int type : {5, 7, 8}) {
        DynamicState.DirectionMethod = static_cast<std::int16_t>(type);
        model.PrepareForMode(1);
        model.Form_Activate();
        EXPECT_EQ(model.WindowCaption, "Graphic Ephemeris Selection");
        EXPECT_EQ(ItemData("cmbDirns"), (std::vector<double>{1, 2, 3, 4, 6}));
        EXPECT_EQ(DynamicState.DirectionMethod, 1) << type;
        EXPECT_EQ(model.List("cmbDirns").ItemData(), 1);
        EXPECT_FALSE(model.Visible("cmbDirMethod"));
        EXPECT_FALSE(model.Visible("chkMerge"));
        EXPECT_FALSE(model.Visible("frmReport"));
        EXPECT_TRUE(model.Visible("ModAng"));
        // Back to reports, so that the next type is again set while the report list is showing.
        model.PrepareForMode(0);
        model.Form_Activate();
    }
}

TEST_F(DynamicEntryTest, ModulusAnglesListedAndReadBack)
{
    Open(1);
    const auto& items = model.List("ModAng").items;
    ASSERT_EQ(items.size(), 13u);
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(item.first);
    // The marks of the glyph set in use.
    const std::string full = FormatSignedDMS(1 + 1 / 60.0 + 1 / 3600.0 + 0.00001, 0, 1, VbTrue,
                                             VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
    // The sample angle reads 1, 01, 01 with the marks between, and the small addition keeps the
    // seconds from falling to 00. The degree mark is what stands between the leading digit and the
    // first "01", the minute mark lies between the two "01", and the second mark is the rest.
    // Cutting by position works for marks of any byte length.
    const std::string d = full.substr(1, full.find("01", 1) - 1);
    const std::string m =
        full.substr(full.find("01", 1) + 2, full.rfind("01") - full.find("01", 1) - 2);
    const std::string s = full.substr(full.rfind("01") + 2);
    EXPECT_EQ(texts[0], "22" + d + "30" + m);
    EXPECT_EQ(texts[1], "30" + d + "00" + m);
    EXPECT_EQ(texts[2], "32" + d + "43" + m + "38" + s);
    // This equals 360/7 = 51.428571 degrees, or 51 degrees 25 minutes 42.86 seconds. The seconds
    // are cut to 42 and not rounded to 43.
    EXPECT_EQ(texts[6], "51" + d + "25" + m + "42" + s);
    EXPECT_EQ(texts[12], "360" + d + "00" + m);
    EXPECT_EQ(model.Text("ModAng"), "45" + d + "00" + m);
    // Leaving the field rewrites what was typed instead of refusing it: 0 becomes 10 minutes, 400
    // becomes 40 degrees and not 360, and 90 only gains its marks.
    for (const auto& [typed, shown] :
         {std::pair{"0", "0" + d + "10" + m}, std::pair{"400", "40" + d + "00" + m},
          std::pair{"90", "90" + d + "00" + m}}) {
        model.SetText("ModAng", typed);
        model.ModAng_LostFocus();
        EXPECT_EQ(model.Text("ModAng"), shown) << typed;
    }
}

TEST_F(DynamicEntryTest, CompositeAndSiderealChartsDisableTheirBoxesAndCountThemOff)
{
    AddChart(DynamicBirth("Natal", 1985));
    AddChart(DynamicBirth("Composite", 1986), 1, 5, 1);
    AddChart(DynamicBirth("Sidereal", 1987), 2);
    Open(0);
    EXPECT_EQ(host.selectedRows, (std::vector<int>{0}));
    EXPECT_TRUE(model.Enabled("OKButton"));
    for (int i = 1; i <= 17; ++i)
        EXPECT_TRUE(model.Enabled("CheckDyn" + std::to_string(i))) << i;
    EXPECT_NE(model.Summary.at(0).find("Natal"), std::string::npos) << model.Summary.at(0);

    // Setting ChartIndex alone is not enough; ChartList_Click is what brings the boxes and the
    // second chart into line with the new row.
    model.ChartIndex = 1;
    model.ChartList_Click();
    // For the class 5 chart boxes 3 to 7 go grey, while 1, 2 and 8 to 17 stay usable.
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(model.Enabled("CheckDyn" + std::to_string(i)), i < 3 || i > 7) << i;
    EXPECT_EQ(model.AltRadixIndex, 1);
    EXPECT_TRUE(model.AltRadixGrey);
    model.SetCheck("CheckDyn1", 1);
    // Box 5 is ticked although it is disabled. Collecting must then give 0 for it and -1 for the
    // enabled box 1, so a tick counts only while its box is enabled.
    model.SetCheck("CheckDyn5", 1);
    ASSERT_TRUE(CollectDynamicEntrySettings(model, DynamicState.Blocks[0], DynamicState));
    EXPECT_EQ(DynamicState.DynamicSwitches[1], -1);
    EXPECT_EQ(DynamicState.DynamicSwitches[5], 0);

    model.ChartIndex = 2;
    model.ChartList_Click();
    // The sidereal chart disables box 15, and box 5 is usable again. The enabled state is worked
    // out afresh for each chart and does not pile up from one click to the next.
    EXPECT_FALSE(model.Enabled("CheckDyn15"));
    EXPECT_TRUE(model.Enabled("CheckDyn5"));
    // The natal place comes with the chart.
    EXPECT_EQ(model.Text("Placename"), "Paris");
}

// One double-click on a period unit. `shift` true steps forward and false steps back; `to` is the
// text expected in the date field afterwards.
struct StepCase {
    const char* name;
    const char* option;
    const char* from;
    bool shift;
    const char* to;
};

class DateStepTable : public DynamicEntryTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DateStepTable, DoubleClickOnAUnitStepsTheStartDate)
{
    const StepCase& c = GetParam();
    // The window is neither loaded nor activated here, so the step must work from the date text
    // and the unit alone.
    model.SetText("ChartDate", c.from);
    model.PeriodUnit_DblClick(c.option, c.shift);
    EXPECT_EQ(model.Text("ChartDate"), c.to);
}

// Month and year steps land on the first day of a unit. Going back from 15 Mar gives 1 Mar, the
// start of the same month, and only from 1 Mar does it reach 1 Feb. Going forward from 15 Dec
// gives 1 Jan of the next year for either unit. Day steps move by exactly one day and cross month
// ends, including 29 Feb in a leap year. A date that can't be read stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Units, DateStepTable,
    ::testing::Values(StepCase{"MonthFromFirst", "OptionMonth", "1 Mar 2024", false, "1 Feb 2024"},
                      StepCase{"MonthFromMid", "OptionMonth", "15 Mar 2024", false, "1 Mar 2024"},
                      StepCase{"MonthForward", "OptionMonth", "15 Dec 2024", true, "1 Jan 2025"},
                      StepCase{"YearForward", "OptionYear", "15 Dec 2024", true, "1 Jan 2025"},
                      StepCase{"YearFromFirst", "OptionYear", "1 Jan 2024", false, "1 Jan 2023"},
                      StepCase{"DayBackOverMonth", "OptionDay", "1 Mar 2024", false, "29 Feb 2024"},
                      StepCase{"DayOverYear", "OptionDay", "31 Dec 2024", true, "1 Jan 2025"},
                      StepCase{"Unreadable", "OptionDay", "31 Foo", true, "31 Foo"}),
    NameOfCase());

TEST_F(DynamicEntryTest, ParallelsAreExclusiveAndTheToggleCarriesTheCheck)
{
    Open(0);
    EXPECT_TRUE(model.Visible("CheckDyn10"));
    EXPECT_FALSE(model.Visible("CheckDyn11"));
    // SetCheck lets both boxes be on at once; it is the click handler that makes them exclusive,
    // by clearing the partner of the box it is called for.
    model.SetCheck("CheckDyn10", 1);
    model.SetCheck("CheckDyn11", 1);
    model.CheckDyn_Click(11);
    EXPECT_EQ(model.Check("CheckDyn10"), 0);
    model.CheckDyn_Click(10);
    EXPECT_EQ(model.Check("CheckDyn11"), 0);

    model.SetCheck("CheckDyn10", 1);
    // The two boxes share one place in the window. The toggle swaps which is visible and moves the
    // tick along, so a choice can't stay behind on the hidden box.
    model.TogglePlls();
    EXPECT_FALSE(model.Visible("CheckDyn10"));
    EXPECT_TRUE(model.Visible("CheckDyn11"));
    EXPECT_EQ(model.Check("CheckDyn10"), 0);
    EXPECT_EQ(model.Check("CheckDyn11"), 1);
    model.TogglePlls();
    EXPECT_TRUE(model.Visible("CheckDyn10"));
    EXPECT_EQ(model.Check("CheckDyn10"), 1);
    EXPECT_EQ(model.Check("CheckDyn11"), 0);
}

TEST_F(DynamicEntryTest, ViewCollectsTheWindowAndRunsInBothModes)
{
    AddChart(DynamicBirth("Ann", 1985));
    Open(0);
    model.SetText("ChartDate", "1 Jan 2024");
    model.SetText("Period", "2");
    model.SetCheck("chkAutoDST", 1);
    model.SetCheck("CheckDyn1", 1);
    model.SetCheck("CheckDyn13", 1);
    model.SetCheck("CheckDyn17", 1);
    model.SetCheck("chkMerge", 1);
    model.mnuMult_Click(3);
    EXPECT_EQ(model.Caption("btnMultiplier"), "x-1");
    model.OKButton_Click();
    // A refused run leaves `reports` empty, so the last message is added to the failure output to
    // show the reason.
    ASSERT_EQ(runner.reports.size(), 1u) << (messages->shown.empty() ? "" : messages->Last().text);
    EXPECT_EQ(runner.reports[0], (std::array<int, 3>{0, 0, 1}));
    const DynamicRequestBlock& b = DynamicState.Blocks[0];
    EXPECT_EQ(b.Mode, 0 + 4);
    // Multiplier code 3 times 1000 plus modulus 360 for a report. The ephemeris run below keeps
    // the same multiplier but takes its modulus from the ModAng field, which gives 3000 + 45 =
    // 3045.
    EXPECT_EQ(b.RateAndModulus, 3360.0f);
    EXPECT_EQ(b.Period, 2);
    // Boxes 13 and 17 share entry 13, which holds 3 when both are ticked.
    EXPECT_EQ(DynamicState.DynamicSwitches[13], 3);

    model.PrepareForMode(1);
    model.Form_Activate();
    model.SetOption("optEphem2", true);
    model.SetListIndex("cmbEphemType", 2);
    model.SetCheck("CheckDyn15", 1);
    // Ticks chkEph0 and chkEph4 to chkEph6 and clears 1 to 3, so that the checks below see some
    // options on and others off.
    for (int i = 0; i <= 6; ++i)
        model.SetCheck("chkEph" + std::to_string(i), i == 0 || i >= 4 ? 1 : 0);
    model.SetText("ModAng", "45");
    model.OKButton_Click();
    ASSERT_EQ(runner.ephemerides.size(), 1u);
    const DynamicRequestBlock& e = DynamicState.Blocks[1];
    EXPECT_EQ(e.RateAndModulus, 3045.0f);
    const auto& sw = DynamicState.DynamicSwitches;
    // CheckDyn1 was ticked for the report, yet entry 1 is 0. In ephemeris mode the method comes
    // from the option buttons, and optEphem2 sets entry 7 instead.
    EXPECT_EQ(sw[1], 0);
    EXPECT_EQ(sw[7], -1);
    EXPECT_EQ(sw[11], -1);
    EXPECT_EQ(sw[10], 0);
    EXPECT_EQ(sw[15], 1);
    EXPECT_EQ(sw[8], 1);
    // Entry 14 packs several options as bits; here all four low bits are set, making 15.
    EXPECT_EQ(sw[14], 1 + 2 + 4 + 8);
}

TEST_F(DynamicEntryTest, RefusedSettingsRunNothingAndSayWhy)
{
    AddChart(DynamicBirth("Ann", 1985));
    Open(0);
    model.SetText("ChartDate", "1 Jan 2024");
    model.SetCheck("CheckDyn1", 1);
    model.SetText("Period", "0");
    model.OKButton_Click();
    EXPECT_EQ(messages->Last().text, "Period must be non-zero.");
    EXPECT_EQ(messages->Last().title, "Invalid Period");
    // Besides the message, focus goes to the field to be corrected.
    EXPECT_EQ(host.focused.back(), "Period");

    model.SetText("Period", "1");
    model.SetCheck("CheckDyn1", 0);
    // Box 9 on its own is not enough for a report, so the period is made valid first to be sure
    // that the refusal comes from the choice of boxes.
    model.SetCheck("CheckDyn9", 1);
    model.OKButton_Click();
    EXPECT_EQ(messages->Last().title, "Cannot Generate Report");
    EXPECT_TRUE(runner.reports.empty());
}

TEST_F(DynamicEntryTest, LunationsAreWrittenButNotReadAtLoad)
{
    // Explicit zeros are written first, so a box found ticked later can't owe that to a default.
    for (int i = 0; i <= 6; ++i)
        WriteIniString(kMainSection, "GE_Check" + std::to_string(i), "0");
    Open(1);
    model.SetCheck("chkEph6", 1);
    model.chkEph_Click(6);
    model.SetCheck("chkEph2", 1);
    model.chkEph_Click(2);
    // The click handler writes the setting at once, and stores a ticked box as -1.
    EXPECT_EQ(ReadIniString(kMainSection, "GE_Check6"), "-1");
    EXPECT_EQ(ReadIniString(kMainSection, "GE_Check2"), "-1");

    // A second model reads the same settings. Box 2 comes back ticked, but box 6 stays off even
    // though -1 is stored for it, which is the exception this test pins down.
    DynamicEntryModel again(&host, &runner);
    again.Form_Load();
    EXPECT_EQ(again.Check("chkEph2"), 1);
    EXPECT_EQ(again.Check("chkEph6"), 0);
    EXPECT_EQ(again.Check("chkEph0"), 0);
}

TEST_F(DynamicEntryTest, DateOptionsSayTheRulesAreMissingAndKeepTheTypedDate)
{
    Open(0);
    model.SetText("ChartDate", "3 Feb 2024");
    model.btnDate_Click();
    EXPECT_EQ(messages->Last().title, "Date Options");
    // The rule is filled from the typed date before it is applied, so applying it writes the same
    // date back.
    EXPECT_EQ(model.DateRule().Day, 3);
    model.ApplyDateRule();
    EXPECT_EQ(model.Text("ChartDate"), "3 Feb 2024");
    model.SetText("ChartDate", "nonsense");
    model.btnDate_Click();
    EXPECT_EQ(host.focused.back(), "ChartDate");
}

// ---- The file grid ----

TEST_F(DynamicEntryTest, GridRowsAndSlotsWithThePairGaps)
{
    const DynamicGridLayout l{195, 3000}; // row height 285
    // Slots count from 1, and 0 means that nothing was hit. The array has one element more than
    // there are slots, so that a slot number can be used directly as the index.
    std::array<bool, kDynamicFileSlots + 1> on{};
    on.fill(true);
    struct Hit {
        int grid, y, slot;
    };
    // Rows come in pairs with a gap of 45 after each pair: two rows of 285 end at 570 and the
    // third starts at 615. The first grid runs through slots 1, 6, 2 and 7 from the top, so a
    // slot's neighbour below is not the next number. A click in the gap, such as y 600, counts for
    // the row beneath it. Three pairs end at 3 * 570 + 2 * 45 = 1800, and 1801 hits nothing. The
    // second grid has two rows.
    for (const Hit& h :
         {Hit{0, 0, 1}, Hit{0, 285, 1}, Hit{0, 286, 6}, Hit{0, 570, 6}, Hit{0, 600, 2},
          Hit{0, 900, 2}, Hit{0, 901, 7}, Hit{0, 1800, 8}, Hit{0, 1801, 0}, Hit{0, 5000, 0},
          Hit{1, 100, 4}, Hit{1, 400, 5}, Hit{1, 700, 0}})
        EXPECT_EQ(DynamicGridSlotAt(h.grid, l, h.y, true, on), h.slot) << h.grid << " " << h.y;
    EXPECT_EQ(DynamicGridSlotAt(0, l, 10, false, on), 0);
    on[1] = false;
    EXPECT_EQ(DynamicGridSlotAt(0, l, 10, true, on), 0);
    EXPECT_EQ(l.LabelWidth(), 1071);
    EXPECT_EQ(l.RowTop(3), 615);
}

// `slotsOn` lists the file slots expected to be enabled, counted from 1; the others must be off.
// `progs` and `dirns` say whether the progression and direction lists are enabled.
struct EnableCase {
    const char* name;
    int mode;
    std::vector<int> boxes; // mode 0: CheckDyn; mode 1: option index then chkEph0
    std::vector<int> slotsOn;
    bool progs, dirns;
};

class GridEnableTable : public DynamicEntryTest,
                        public ::testing::WithParamInterface<EnableCase> {};

TEST_P(GridEnableTable, SlotsAndMethodListsFollowTheChosenMethods)
{
    const EnableCase& c = GetParam();
    Open(c.mode);
    // Everything that could enable a slot is cleared first, so the result depends only on the
    // boxes of the case.
    for (int i = 1; i <= 7; ++i)
        model.SetCheck("CheckDyn" + std::to_string(i), 0);
    model.SetCheck("chkEph0", 0);
    if (c.mode == 0) {
        for (int box : c.boxes)
            model.SetCheck("CheckDyn" + std::to_string(box), 1);
    } else {
        model.SetOption("optEphem" + std::to_string(c.boxes[0]), true);
        // In ephemeris cases the first number picks the option button. A second one ticks chkEph0
        // by its mere presence, so {1, 1} means option 1 with the box ticked.
        model.SetCheck("chkEph0", c.boxes.size() > 1 ? 1 : 0);
    }
    // The boxes were set directly, without their click handlers, so the enabled state is
    // recalculated by hand before it is checked.
    model.RefreshSelectionState();
    for (int slot = 1; slot <= kDynamicFileSlots; ++slot) {
        const bool on = std::find(c.slotsOn.begin(), c.slotsOn.end(), slot) != c.slotsOn.end();
        EXPECT_EQ(model.SlotEnabled[static_cast<size_t>(slot)], on) << "slot " << slot;
    }
    EXPECT_EQ(model.Enabled("cmbProgs"), c.progs);
    EXPECT_EQ(model.Enabled("cmbDirns"), c.dirns);
}

// A slot is on when a chosen method needs its file. Box 2 enables slots 1, 4 and 6 and neither
// list, while box 3 brings in slots 2, 5 and 7 as well and the progression list with them. For the
// ephemeris, ticking chkEph0 along with the progressions adds slots 3 and 8 to 2 and 7.
INSTANTIATE_TEST_SUITE_P(
    Methods, GridEnableTable,
    ::testing::Values(EnableCase{"TransitsToTransits", 0, {2}, {1, 4, 6}, false, false},
                      EnableCase{"TransitsToProgs", 0, {3}, {1, 2, 4, 5, 6, 7}, true, false},
                      EnableCase{"DirectionsToRadix", 0, {7}, {2, 3, 5, 7, 8}, false, true},
                      EnableCase{"EphemerisTransits", 1, {0}, {1, 6}, false, false},
                      EnableCase{"EphemerisProgsWithRadix", 1, {1, 1}, {2, 3, 7, 8}, true, false},
                      EnableCase{"EphemerisDirections", 1, {2}, {2, 7}, false, true}),
    NameOfCase());

TEST_F(DynamicEntryTest, AFileChoiceFillsTheSlotAndACancelledOneKeepsIt)
{
    Open(0);
    // A click opens the chooser only for an enabled slot, and box 1 with a refresh is what enables
    // slot 1. At y 10 the click falls in that slot, whose file is element 0 of DynamicPointFiles.
    model.SetCheck("CheckDyn1", 1);
    model.RefreshSelectionState();
    DynamicState.DynamicPointFiles[0] = "allpoint";
    const DynamicGridLayout l{195, 3000};
    chooser->choice.clear();
    model.picPoints_MouseDown(0, true, 10, l);
    EXPECT_EQ(chooser->asked, (std::vector<std::string>{"Transiting Points"}));
    EXPECT_EQ(DynamicState.DynamicPointFiles[0], "allpoint");
    chooser->choice = FolderPaths[fpPointsColors] + "outer.trp";
    model.picPoints_MouseDown(0, true, 10, l);
    // Only the bare name is kept: both the folder and the extension are taken off the chosen path.
    EXPECT_EQ(DynamicState.DynamicPointFiles[0], "outer");
    // A disabled slot and the right button open nothing.
    model.picPoints_MouseDown(0, true, 700, l);
    model.picPoints_MouseDown(0, false, 10, l);
    // The two entries come from the two left clicks on slot 1. At y 700 the click falls in slot 2,
    // which box 1 does not enable.
    EXPECT_EQ(chooser->asked.size(), 2u);
}

// ---- Saved selections, on the real setup files ----

TEST_F(DynamicEntryTest, SavingAsksBeforeOverwritingANameOfAnotherCase)
{
    WriteSetups(dskReport, {Setup("Alpha"), Setup("Beta")});
    Open(0);
    EXPECT_EQ(SetupNames(), (std::vector<std::string>{"Alpha#1", "Beta#2"}));
    model.SetText("Period", "7");
    // Differs from the stored "Beta" only in case, and must still count as the same name and ask
    // before overwriting.
    host.answer = "BETA";
    messages->Answer(2); // Cancel
    model.SetupButton_Click();
    EXPECT_EQ(messages->Last().title, "Confirm Overwrite");
    std::int16_t failed = 0;
    ASSERT_EQ(ListDynamicSetups(dskReport, failed).size(), 2u);

    model.SetupButton_Click(); // OK this time
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(DynamicSetupPath(dskReport), bytes));
    // Records are 870 bytes long, so byte 870 starts record 2. Its period of 7 shows that the
    // second record was replaced in place; the list still shows the old spelling "Beta".
    EXPECT_EQ(UnpackDynamicSetupRecord(std::string_view(bytes).substr(870)).Period, 7);
    EXPECT_EQ(SetupNames(), (std::vector<std::string>{"Alpha#1", "Beta#2"}));
}

TEST_F(DynamicEntryTest, SavingANewNameAppendsAndChoosesItWithoutReloading)
{
    WriteSetups(dskReport, {Setup("Beta"), Setup("Delta")});
    Open(0);
    model.SetText("Period", "9");
    host.answer = "Gamma";
    model.SetupButton_Click();
    // The new record is number 3 and also sorts last, at row index 2. The period stays at 9, where
    // loading one of the records written above would have put 1.
    EXPECT_EQ(SetupNames(), (std::vector<std::string>{"Beta#1", "Delta#2", "Gamma#3"}));
    EXPECT_EQ(model.List("SetupList").index, 2);
    EXPECT_EQ(model.Text("Period"), "9");
    EXPECT_TRUE(model.SettingsReady);
}

TEST_F(DynamicEntryTest, DeletingRenumbersTheLaterRecordsAndTheLastEmptiesTheList)
{
    // The names are stored in reverse order, so that list row and record number run in opposite
    // directions and a mix-up of the two would show.
    WriteSetups(dskReport,
                {Setup("E", 1), Setup("D", 2), Setup("C", 3), Setup("B", 4), Setup("A", 5)});
    Open(0);
    EXPECT_EQ(SetupNames(), (std::vector<std::string>{"A#5", "B#4", "C#3", "D#2", "E#1"}));
    model.List("SetupList").index = 2; // C, record 3
    // Key code 46 is Delete. Row 2 holds record 3, so it is that record that must go: records 4
    // and 5 become 3 and 4, while D and E in front of it keep their numbers. The first row is then
    // chosen and loaded, which is why the period becomes 5.
    model.SetupList_KeyDown(46);
    EXPECT_EQ(messages->Last().title, "Confirm Deletion");
    EXPECT_EQ(SetupNames(), (std::vector<std::string>{"A#4", "B#3", "D#2", "E#1"}));
    EXPECT_EQ(model.List("SetupList").index, 0);
    EXPECT_EQ(model.Text("Period"), "5"); // A loaded

    WriteSetups(dskReport, {Setup("Only")});
    // The file was replaced behind the model's back, so the model is reset before it is activated
    // and reads the list again.
    model.ResetSettingsFile();
    model.Form_Activate();
    model.SetupList_KeyDown(46);
    EXPECT_TRUE(SetupNames().empty()) << SetupNames().size();
    EXPECT_EQ(model.List("SetupList").index, -1);
    messages->Clear();
    // With an empty list and index -1 the Delete key must not even ask for confirmation.
    model.SetupList_KeyDown(46);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(DynamicEntryTest, ARememberedPositionOutsideTheListChoosesTheFirst)
{
    WriteSetups(dskReport, {Setup("A", 3), Setup("B", 4)});
    // The remembered position counts from 1, while the list index counts from 0. With two setups
    // "2" gives index 1, and both "0" and "3" fall outside and give index 0.
    for (const char* remembered : {"0", "3", "2"}) {
        WriteIniString(kMainSection, "DynSelection", remembered);
        DynamicEntryModel fresh(&host, &runner);
        fresh.Form_Load();
        // Wrapping the literal in std::string makes this compare the characters; two const char
        // pointers would be compared by address.
        EXPECT_EQ(fresh.List("SetupList").index, remembered == std::string("2") ? 1 : 0)
            << remembered;
    }
}

TEST_F(DynamicEntryTest, StoredMethodsOutOfRangeBecomeTheFirstAndEphemerisSetupsTickAutoDst)
{
    DynamicSetupRecord odd = Setup("Odd");
    odd.ProgressionMethod = 16;
    odd.DirectionMethod = 9;
    // The stored flag is the reverse of the box: -1 here leaves chkAutoDST without a tick.
    odd.NoAutoDST = -1;
    DynamicSetupRecord zero = Setup("Zero");
    zero.ProgressionMethod = 0;
    WriteSetups(dskReport, {odd, zero});
    Open(0);
    EXPECT_EQ(DynamicState.ProgressionMethod, 1);
    EXPECT_EQ(DynamicState.DirectionMethod, 1);
    EXPECT_EQ(model.List("cmbProgs").ItemData(), 1);
    EXPECT_EQ(model.Check("chkAutoDST"), 0);
    model.List("SetupList").index = 1;
    model.SetupList_Click();
    EXPECT_EQ(DynamicState.ProgressionMethod, 1);
    EXPECT_EQ(ReadIniString(kMainSection, "DynSelection"), "2");

    WriteSetups(dskEphemeris, {Setup("Eph")});
    // The tick is removed first, so that finding it set afterwards must come from loading the
    // ephemeris setup.
    model.SetCheck("chkAutoDST", 0);
    model.PrepareForMode(1);
    model.Form_Activate();
    EXPECT_EQ(model.Check("chkAutoDST"), 1);
}

TEST_F(DynamicEntryTest, ASetupThatFailsToReadLeavesTheWindowAsItWas)
{
    // Each source has its own period: 1 in the untouched window, 2 in "Good" and 4 here. The
    // expected text thus tells whose values arrived. The odd file name serves the same purpose for
    // the point files.
    DynamicSetupRecord bad = Setup("Bad date", 4);
    bad.StartDate = "99 Foo";
    bad.PointFiles[0] = "elsewhere";
    WriteSetups(dskReport, {Setup("Good", 2), bad});
    Open(0); // chooses the first entry, "Bad date": nothing changes
    EXPECT_EQ(model.Text("Period"), "1");
    EXPECT_EQ(ReadIniString(kMainSection, "DynSelection"), "");
    model.List("SetupList").index = 1;
    model.SetupList_Click();
    EXPECT_EQ(model.Text("Period"), "2");
    model.List("SetupList").index = 0;
    model.SetupList_Click();
    // A failed load also puts the list back on the setup that is still in force, and leaves the
    // remembered position at 2.
    EXPECT_EQ(model.List("SetupList").index, 1);
    EXPECT_EQ(model.Text("Period"), "2");
    EXPECT_EQ(DynamicState.DynamicPointFiles[0], "allpoint");
    EXPECT_EQ(ReadIniString(kMainSection, "DynSelection"), "2");
}

// ---- The print queue ----

TEST_F(DynamicEntryTest, QueueCarriesTheTwoChartIdsAndSignIngressAloneQueuesNothing)
{
    AddChart(DynamicBirth("Ann", 1985));
    AddChart(DynamicBirth("Bob", 1990));
    Open(0);
    model.SetPrintQueue(&queue);
    model.ChartIndex = 0;
    model.ChartList_Click();
    // The second chart is set after ChartList_Click, since that click can change AltRadixIndex
    // itself.
    model.AltRadixIndex = 1;
    for (int i = 1; i <= 17; ++i)
        model.SetCheck("CheckDyn" + std::to_string(i), i == 9 ? 1 : 0);
    messages->Clear();
    model.QueueButton_Click();
    // With only box 9 ticked the queue button does nothing and says nothing, unlike
    // OKButton_Click, which explains the refusal in a message.
    EXPECT_TRUE(queue.jobs.empty());
    EXPECT_TRUE(messages->shown.empty());

    model.SetCheck("CheckDyn5", 1);
    model.QueueButton_Click();
    EXPECT_EQ(messages->Last().title, "Add to Print Queue?");
    EXPECT_EQ(messages->Last().text.rfind("There are 0 items on the print queue.\r\n\r\n", 0), 0u);
    ASSERT_EQ(queue.jobs.size(), 1u);
    const DynamicQueueJob& job = queue.jobs[0];
    EXPECT_EQ(job.jobType, "Transits");
    // Element 0 stays unused: the first chart's id is at 1 and the second's at 2. ChartListIds
    // also counts from 1, so these are rows 0 and 1.
    for (size_t i = 0; i < job.chartIds.size(); ++i)
        EXPECT_EQ(job.chartIds[i], i == 1 ? ChartListIds[1] : i == 2 ? ChartListIds[2] : 0) << i;
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(job.dynamic.typeFlags[5], -1);
    EXPECT_EQ(job.dynamic.typeFlags[9], -1);

    // Answer 2 is Cancel, so the prompt appears but the count of jobs stays at 1.
    messages->Answer(2);
    model.QueueButton_Click();
    EXPECT_EQ(queue.jobs.size(), 1u);

    model.PrepareForMode(1);
    model.Form_Activate();
    model.SetListIndex("cmbEphemType", 1);
    model.QueueButton_Click();
    ASSERT_EQ(queue.jobs.size(), 2u);
    EXPECT_EQ(queue.jobs[1].jobType, "Ephemeris");
    EXPECT_EQ(queue.jobs[1].dynamic.typeFlags[10], 0);
}

TEST_F(DynamicEntryTest, WithoutAQueueOrAChartQueueSaysSoOrDoesNothing)
{
    Open(0);
    messages->Clear();
    model.QueueButton_Click();
    EXPECT_TRUE(messages->shown.empty());
    AddChart(DynamicBirth("Ann", 1985));
    // Activating again lets the model take up the chart added since it was opened. Only with a
    // chart to queue does the lack of a queue lead to a message.
    model.Form_Activate();
    model.SetCheck("CheckDyn1", 1);
    model.QueueButton_Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("not available in this version"), std::string::npos);
}

TEST_F(DynamicEntryTest, TheProgramsQueueKeepsTheFieldsAndTheyComeBackIntoTheForm)
{
    AddChart(DynamicBirth("Ann", 1985));
    AddChart(DynamicBirth("Bob", 1990));
    Open(0);
    // ProgramDynamicPrintQueue adds its jobs to this global queue. It is created here and released
    // at the end of the test, so that later tests don't find the job in it.
    ThePrintQueue = std::make_unique<PrintQueue>();
    ProgramDynamicPrintQueue programQueue;
    model.SetPrintQueue(&programQueue);
    model.ChartIndex = 0;
    model.ChartList_Click();
    model.AltRadixIndex = 1;
    model.SetText("ChartDate", "1 Mar 2024");
    model.SetText("Period", "3");
    model.SetOption("OptionMonth", true);
    model.SetText("Placename", "Zurich");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break the "30" would be read as part of the escape for the last byte of the degree sign.
    model.SetText("ModAng", "22\xC2\xB0"
                            "30\xE2\x80\xB2");
    ProgramPrimaryDirections().SetPrimaryRateKey(4);
    ProgramPrimaryDirections().SetConverse(true);
    for (int i = 1; i <= 17; ++i)
        model.SetCheck("CheckDyn" + std::to_string(i), i == 1 || i == 5 ? 1 : 0);
    model.QueueButton_Click();
    ASSERT_EQ(ThePrintQueue->JobCount(), 1);
    const QueueItem& job = ThePrintQueue->Jobs()[0];
    EXPECT_EQ(job.JobName, "Transits");
    // Charts count from 0 in the stored job, while DynamicQueueJob keeps them from element 1.
    EXPECT_EQ(job.JobCharts[0], ChartListIds[1]);
    EXPECT_EQ(job.JobCharts[1], ChartListIds[2]);
    ASSERT_TRUE(job.Dynamic);
    // A copy is taken, so that the changes made to the form below can't reach the state to be
    // restored.
    const DynamicEntryState kept = *job.Dynamic;
    EXPECT_EQ(kept, CaptureDynamicEntryState(model));
    EXPECT_EQ(kept.ChartDate, "1 Mar 2024");
    EXPECT_EQ(kept.Period, 3);
    EXPECT_TRUE(kept.OptionMonth);
    EXPECT_EQ(kept.PrimaryRateKey, 4);
    EXPECT_EQ(kept.Converse, -1);
    // The saved switches count from 0, so box 1 is element 0 and box 5 is element 4.
    EXPECT_EQ(kept.Switches[0], -1);
    EXPECT_EQ(kept.Switches[4], -1);

    // Other fields meanwhile; the kept ones come back whole.
    model.SetText("ChartDate", "5 May 2030");
    model.SetText("Period", "9");
    model.SetOption("OptionYear", true);
    model.SetText("Placename", "Lima");
    ProgramPrimaryDirections().SetPrimaryRateKey(1);
    ProgramPrimaryDirections().SetConverse(false);
    DynamicState.DynamicSwitches.fill(0);
    // Comparing a new capture with the kept one covers every field that takes part in the
    // equality, including the primary rate key and the converse setting, which live outside the
    // form.
    RestoreDynamicEntryState(model, kept, false);
    EXPECT_EQ(CaptureDynamicEntryState(model), kept);
    EXPECT_EQ(model.Text("Placename"), "Zurich");

    // An ephemeris job unpacks the graph settings and the option bits of
    // entry 14 as a stored setup does.
    DynamicEntryState eph = kept;
    eph.EntryMode = 1;
    eph.Switches[7] = 2;   // entry 8
    eph.Switches[8] = 3;   // entry 9
    eph.Switches[11] = 4;  // entry 12
    eph.Switches[12] = 5;  // entry 13
    eph.Switches[13] = 10; // entry 14: bits 2 and 4
    RestoreDynamicEntryState(model, eph, true);
    // The first four values come from entries 8, 9, 13 and 12, with 13 ahead of 12. The last four
    // are the bits of entry 14, lowest first: 10 is 2 + 8, so the second and fourth become -1 and
    // the others 0.
    EXPECT_EQ(DynamicState.EphemerisSwitches,
              (std::array<std::int16_t, 8>{2, 3, 5, 4, 0, -1, 0, -1}));
    ThePrintQueue.reset();
}

// ---- The shipped setups ----

TEST_F(DynamicEntryTest, ShippedSetupFilesAreTheToolsOutputAndReadBack)
{
    for (const auto& [kind, name] :
         {std::pair{dskReport, "dynsetup.fil"}, std::pair{dskEphemeris, "ephsetup.fil"}}) {
        std::string shipped;
        ASSERT_TRUE(
            ReadWholeFile(std::string(ZN_RESOURCES_DIR) + "User Files/Settings/" + name, shipped));
        EXPECT_EQ(shipped, ShippedDynamicSetupBytes(kind)) << name;
        // A new user gets them, and every one loads into the window.
        std::filesystem::remove(DynamicSetupPath(kind));
        // The setup kind doubles as the entry mode, so this makes FillSetupList work on the file
        // just removed.
        DynamicState.DynamicEntryMode = static_cast<std::int16_t>(kind);
        model.FillSetupList();
        const std::size_t count = ShippedDynamicSetups(kind).size();
        ASSERT_EQ(model.List("SetupList").items.size(), count) << name;
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t failed = 0;
            ReadDynamicSetup(model, DynamicState, static_cast<std::int16_t>(i + 1), kind, failed);
            EXPECT_EQ(failed, 0) << name << " " << i;
            // Each named file must exist among the resources under the folder and extension of its
            // slot, or a shipped setup would point to nothing. Slot 4 holds aspects and has a
            // folder of its own; slots 1 to 3 share one folder and differ by extension.
            for (int slot : {1, 2, 3, 4})
                EXPECT_TRUE(
                    FileExists(std::string(ZN_RESOURCES_DIR) + "User Files/" +
                               (slot == 4 ? "Aspects/" : "Points & Colors/") +
                               DynamicState.DynamicPointFiles[static_cast<size_t>(slot) - 1] +
                               (slot == 1   ? ".trp"
                                : slot == 2 ? ".prp"
                                : slot == 3 ? ".pts"
                                            : ".asp")))
                    << name << " slot " << slot;
        }
    }
}

} // namespace
} // namespace zn::test

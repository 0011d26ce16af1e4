// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/interps_model.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/settings_access.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/values/chart_points.h"
#include "platform/helper_libs.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "reports/interpretations/interp_compiler.h"
#include "reports/interpretations/interp_file.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/interps_window.h"

namespace zn {
namespace {

// Checks the model behind the interpretation window without opening a window. The fixture writes
// small interpretation files to a temporary folder and fills chart slots 1 and 2. The tests then
// call free functions on an InterpsModel and look at both the model and the program's global
// state, chiefly InterpTopic and InterpFiles. A simulated click has to come first, then
// MakeInterpsModel, then ActivateInterps, because activation picks chart or general mode and the
// first topic from what the click left. The settings test at the end works without the fixture and
// resets the global state itself.
class InterpsModelTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reset comes first because everything below writes to global state that it would
        // otherwise wipe out.
        test::ResetProgramState();
        InitVocabulary();
        InitBuiltinTables();
        InitRaysDefaults();
        UseBuiltinRulerships();
        const std::string folder = test::MakeTempFolder("interpsmodel");
        InterpFiles.Choice.folder = folder;
        InterpFileContents c;
        c.aspects = {{1, "Conjunction"}, {4, "Square"}, {3, "Trine"}};
        for (auto& b : c.balances)
            b = {0, 0.5F, 1.5F};
        // The first number of a key is the section code, not the info type: info type 15, point in
        // house and sign, reads section 17. The second is the point and the third a house in
        // section 16 or a sign in section 17, so {17, ptMars, 4, 0} is Mars in Cancer, the fourth
        // sign.
        c.texts[{1, 0, 0, 0}] = "Intro text.";
        c.texts[{15, ptMars, 0, 0}] = "Mars text.";
        c.texts[{16, ptMars, 4, 0}] = "Mars in the fourth.";
        c.texts[{17, ptMars, 4, 0}] = "Mars in Cancer.";
        c.texts[{16, ptSun, 1, 0}] = "Sun in the first.";
        c.texts[{17, ptSun, 1, 0}] = "Sun in Aries.";
        std::string bytes, error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its files.
        ASSERT_TRUE(BuildInterpFile(c, bytes, error)) << error;
        // Both files get the same bytes, so standard and synastry tests find the same texts.
        test::WriteFileBytes(folder + "standard.int", bytes);
        test::WriteFileBytes(folder + "synastry.int", bytes);
        InterpFiles.InterpType = itStandard;

        CalcChartSlot& s = ChartSlot(1);
        s.Chart.Details.Name = "Ann Lee";
        s.Chart.EventType = EventTypeFemale;
        // Equal houses starting at 0 degrees make house and sign numbers agree: cusp 4 is at 90
        // degrees, where Cancer begins.
        for (int h = 1; h <= 12; ++h)
            s.Cusps[static_cast<std::size_t>(h)] = (h - 1) * 30.0;
        // Starting from an empty selection leaves the Sun and Mars as the two points shown, and
        // the item counts below depend on that.
        DisplayedPoints = PointSelection{};
        Place(ptSun, 10.0);
        Place(ptMars, 100.0);
        // The copy is made after both points are placed, so the charts differ just in name and
        // event type.
        ChartSlot(2) = ChartSlot(1);
        ChartSlot(2).Chart.Details.Name = "Bob Ray";
        ChartSlot(2).Chart.EventType = EventTypeMale;
    }
    void TearDown() override { test::ResetProgramState(); }

    static void Place(int point, double longitude)
    {
        CalcChartSlot& s = ChartSlot(1);
        s.Longitude[static_cast<std::size_t>(point)] = longitude;
        // Follows the cusps set in SetUp: 100.0 / 30 is cut to 3, plus 1 gives house 4. This holds
        // for longitudes from 0 up to but not including 360.
        s.PointHouse[static_cast<std::size_t>(point)] =
            static_cast<std::int16_t>(static_cast<int>(longitude / 30) + 1);
        DisplayedPoints.Select(point, 1, true);
    }

    // A wheel click on a point of chart 1 (and chart 2 for a pair).
    static void ClickPoint(int point, int slot2 = 0)
    {
        // Clearing first keeps fields of an earlier click out of this one. The fields must be
        // filled before TakeInterpSelection, and a slot2 of 0 means a single chart.
        InterpSelection = {};
        InterpSelection.slot1 = 1;
        InterpSelection.slot2 = static_cast<std::int16_t>(slot2);
        InterpSelection.point1 = static_cast<std::int16_t>(point);
        InterpSelection.kind = 1;
        TakeInterpSelection();
    }

    // Leaves out hidden lists and keeps the order of the rest, so an empty result means that no
    // list is visible.
    static std::vector<int> Kinds(const InterpsModel& m)
    {
        std::vector<int> kinds;
        for (const InterpItemList& l : m.lists)
            if (l.visible)
                kinds.push_back(l.kind);
        return kinds;
    }

    ScopedRecordingMessages messages;
};

TEST_F(InterpsModelTest, ListKindsOfEveryInfoTypeInBothModes)
{
    struct Case {
        int info;
        std::vector<int> chart, general;
    };
    // The preset lists are 14, 7, 4, so an expected {} shows that the lists were really hidden and
    // not just left as they were. General mode expects exactly the preset for types 16 and 17.
    const std::vector<Case> cases = {
        {1, {}, {}},
        {2, {14}, {2, 4}},
        {3, {14}, {3, 4}},
        {4, {}, {4, 24}},
        {5, {}, {5, 24}},
        {6, {}, {6, 24}},
        {7, {}, {7, 24}},
        {8, {}, {8, 24}},
        {9, {}, {9, 24}},
        {10, {14, 14}, {10}},
        {11, {}, {11, 24}},
        {12, {}, {12}},
        {13, {7}, {4, 7}},
        {14, {14}, {14}},
        {15, {14}, {14, 7, 4}},
        {16, {14}, {14, 7, 4}}, // disabled in general mode: lists unchanged
        {17, {14}, {14, 7, 4}},
        {18, {14}, {14, 10, 14}},
        {19, {14}, {14}},
        {20, {14, 14}, {14, 14}},
        {21, {14, 14, 14}, {14, 14, 14}},
        {22, {14, 14, 14}, {14, 14, 14}},
    };
    // No click is made here, so the chart slot is set by hand to the one SetUp filled.
    InterpTopic.InterpChart1 = 1;
    for (const Case& c : cases) {
        for (bool chart : {true, false}) {
            InterpsModel m = MakeInterpsModel();
            m.chartMode = chart;
            // A list state to see which types leave the lists alone.
            FillItemLists(m, 14, 7, 4, 3);
            InterpFiles.InterpInfoType = static_cast<std::int16_t>(c.info);
            ChooseItemLists(m);
            EXPECT_EQ(Kinds(m), chart ? c.chart : c.general) << c.info << (chart ? " chart" : "");
        }
    }
}

TEST_F(InterpsModelTest, GeneralListsSelectFromTheTopicAndReadBack)
{
    InterpsModel m = MakeInterpsModel();
    InterpTopicItems& t = InterpTopic;
    // Longitude and sign disagree on purpose of the check: 45.7 lies in Taurus while the sign is
    // Scorpio. Degree and decanate follow the longitude, 15.7 degrees into its sign, giving items
    // 15 and 1. Element and mode follow the sign, quadrant and hemisphere the house.
    t.InterpLongitude = 45.7;
    t.InterpSign = 8; // Scorpio
    t.InterpHouse = 10;
    struct Case {
        int info;
        int selected;
        const char* item;
    };
    // The literals are split after \xB0 because a hex escape would otherwise take in the digits
    // that follow it.
    const Case cases[] = {
        {iiDegree, 15,
         "15\xC2\xB0"
         "00'-15\xC2\xB0"
         "59'"},
        {iiDecanate, 1,
         "10\xC2\xB0"
         "00'-19\xC2\xB0"
         "59'"},
        {iiElement, 3, "Water"},
        {iiMode, 1, "Fixed"},
        {iiQuadrant, 3, "4th Quadrant"},
        {iiHemisphere, 3, "Southern"},
        {iiHouse, 9, "10th House"},
    };
    for (const Case& c : cases) {
        InterpFiles.InterpInfoType = static_cast<std::int16_t>(c.info);
        ChooseItemLists(m);
        // Fatal, because the next line uses the selection as an index.
        ASSERT_EQ(m.lists[0].selected, c.selected) << c.info;
        EXPECT_EQ(m.lists[0].items[static_cast<std::size_t>(c.selected)], c.item) << c.info;
    }
    // Reading back: the 16th degree of Taurus, then an element choice
    // carried by its sign, a hemisphere by its first house.
    InterpFiles.InterpInfoType = iiDegree;
    ChooseItemLists(m);
    m.lists[1].selected = 1;
    ReadItemChoices(m);
    // 30 for Taurus plus 15 for the item still selected in the first list plus 0.5: the middle of
    // the degree is stored, not the earlier 45.7.
    EXPECT_DOUBLE_EQ(t.InterpLongitude, 45.5);
    EXPECT_EQ(t.InterpSign, 2);
    InterpFiles.InterpInfoType = iiElement;
    ChooseItemLists(m);
    m.lists[0].selected = 3;
    m.lists[1].selected = 2;
    ReadItemChoices(m);
    // Item 3 is Water, and its first sign is Cancer, number 4. The emphasis keeps its item index
    // unchanged.
    EXPECT_EQ(t.InterpSign, 4);
    EXPECT_EQ(t.InterpEmphasis, 2);
    InterpFiles.InterpInfoType = iiHemisphere;
    ChooseItemLists(m);
    m.lists[0].selected = 2;
    ReadItemChoices(m);
    EXPECT_EQ(t.InterpHouse, 7);
    // Point's Aspects: the third aspect of the file.
    InterpFiles.InterpInfoType = iiPointAspects;
    // The aspect names come from the interpretation file, so it has to be open before the lists
    // are filled.
    ASSERT_TRUE(OpenInterpFile());
    ChooseItemLists(m);
    ASSERT_EQ(m.lists[1].items, (std::vector<std::string>{"Conjunction", "Square", "Trine"}));
    m.lists[1].selected = 2;
    ReadItemChoices(m);
    EXPECT_EQ(t.InterpAspect, 3);
}

TEST_F(InterpsModelTest, WheelClickOpensThePointInHouseAndSign)
{
    ClickPoint(ptMars);
    InterpsModel m = MakeInterpsModel();
    ActivateInterps(m);
    EXPECT_TRUE(m.chartMode);
    EXPECT_EQ(InterpFiles.InterpInfoType, iiPointInHouseSign);
    EXPECT_EQ(m.caption, "Natal - Ann Lee");
    EXPECT_EQ(Kinds(m), std::vector<int>{14});
    ASSERT_EQ(m.lists[0].items.size(), 2U);
    EXPECT_EQ(m.lists[0].items[static_cast<std::size_t>(m.lists[0].selected)], "Mars");
    EXPECT_EQ(m.title, "Mars in 4th House / Cancer");
    EXPECT_NE(m.text.find("Mars in Cancer."), std::string::npos) << m.text;
    EXPECT_FALSE(m.infoEnabled[iiPointToMidpoint]);
    EXPECT_FALSE(m.genderVisible);
    // Choosing the Sun in the list shows its topic.
    const int sun = m.lists[0].selected == 0 ? 1 : 0;
    // The list number counts from 1 here, while m.lists counts from 0.
    ClickInterpItem(m, 1, sun);
    EXPECT_EQ(InterpTopic.InterpPoint, ptSun);
    EXPECT_EQ(m.title, "The Sun in 1st House / Aries");

    // General mode from there: 16 and 17 off, 21 and 22 on.
    EnterInterpGeneralMode(m);
    EXPECT_EQ(m.caption, "General Interpretations");
    EXPECT_FALSE(m.infoEnabled[iiPointRulingHouse]);
    EXPECT_TRUE(m.infoEnabled[iiMidpointToPoint]);
}

TEST_F(InterpsModelTest, PointsMissingFromTheChartAndOneItemLists)
{
    // A point the chart does not show: the second item and "no interpretation".
    ClickPoint(ptJupiter);
    InterpsModel m = MakeInterpsModel();
    ActivateInterps(m);
    EXPECT_EQ(m.lists[0].selected, 1);
    EXPECT_EQ(m.title, "No interpretation");
    EXPECT_EQ(m.text, "Selected symbol information: There is no interpretation available.");
    // With one point shown, the only item is selected.
    DisplayedPoints.Select(ptSun, 1, false);
    ClickPoint(ptJupiter);
    InterpsModel one = MakeInterpsModel();
    ActivateInterps(one);
    ASSERT_EQ(one.lists[0].items.size(), 1U);
    EXPECT_EQ(one.lists[0].selected, 0);
    EXPECT_EQ(InterpTopic.InterpPoint, ptMars);
}

TEST_F(InterpsModelTest, SynastryGendersChangeTheTextsNeverTheCharts)
{
    // The type is set before the click so that activation finds a synastry with two charts.
    CurrentInterpType = itSynastry;
    ClickPoint(ptSun, 2);
    InterpsModel m = MakeInterpsModel();
    ActivateInterps(m);
    ASSERT_TRUE(m.genderVisible);
    EXPECT_EQ(m.genderCaptions[0], "Ann's Gender");
    EXPECT_EQ(m.genderCaptions[1], "Bob's Gender");
    EXPECT_EQ(InterpFiles.InterpChartSexes[0], 1);
    SelectInterpInfoType(m, iiAspect);
    EXPECT_EQ(m.caption, "Synastry - Ann to Bob");
    // Together the two choices turn Ann's stored gender from 1 to 0 and set Bob's to 1, while the
    // event types in the chart slots stay as they were.
    ChooseInterpGender(m, 1, 1);
    ChooseInterpGender(m, 0, 0);
    EXPECT_EQ(InterpFiles.InterpChartSexes[1], 1);
    EXPECT_EQ(InterpFiles.InterpChartSexes[0], 0);
    EXPECT_EQ(ChartSlot(1).Chart.EventType, EventTypeFemale);
    EXPECT_EQ(ChartSlot(2).Chart.EventType, EventTypeMale);
}

TEST_F(InterpsModelTest, InfoScrollWrapsAndSkipsDisabledTypes)
{
    InterpsModel m = MakeInterpsModel();
    ActivateInterps(m); // no chart: general mode
    ASSERT_FALSE(m.chartMode);
    EXPECT_FALSE(m.chartModeEnabled);
    EXPECT_EQ(InterpFiles.InterpInfoType, iiIntroduction);
    // 0 scrolls back and 1 scrolls forward; going back from type 1 wraps to 22.
    ScrollInterpInfoType(m, 0);
    EXPECT_EQ(InterpFiles.InterpInfoType, 22);
    ScrollInterpInfoType(m, 1);
    EXPECT_EQ(InterpFiles.InterpInfoType, 1);
    SelectInterpInfoType(m, 15);
    ScrollInterpInfoType(m, 1);
    EXPECT_EQ(InterpFiles.InterpInfoType, 18); // 16 and 17 skipped
    EXPECT_EQ(InterpTopic.InterpSelectionKind, 0);
    SelectInterpInfoType(m, iiHouse);
    EXPECT_EQ(InterpTopic.InterpSelectionKind, 5);
}

TEST_F(InterpsModelTest, ArrowKeysWrapAndMoveBetweenLists)
{
    InterpsModel m = MakeInterpsModel();
    ActivateInterps(m);
    SelectInterpInfoType(m, iiSignOnCusp); // general: signs, houses
    m.lists[1].selected = 0;
    bool handled = false;
    // Returns the number of the list that has the focus afterwards, counted from 1. Wrapping from
    // item 0 to 11 also updates the topic, to house 12.
    EXPECT_EQ(InterpListArrow(m, 2, InterpArrow::Up, handled), 2);
    EXPECT_TRUE(handled);
    EXPECT_EQ(m.lists[1].selected, 11);
    EXPECT_EQ(InterpTopic.InterpHouse, 12);
    EXPECT_EQ(InterpListArrow(m, 2, InterpArrow::Down, handled), 2);
    EXPECT_EQ(m.lists[1].selected, 0);
    // The focus stays put, yet the key still counts as handled.
    EXPECT_EQ(InterpListArrow(m, 2, InterpArrow::Right, handled), 2); // list 3 hidden
    EXPECT_TRUE(handled);
    EXPECT_EQ(InterpListArrow(m, 1, InterpArrow::Right, handled), 2);
    EXPECT_EQ(InterpListArrow(m, 3, InterpArrow::Right, handled), 3);
    EXPECT_TRUE(handled);
    EXPECT_EQ(InterpListArrow(m, 2, InterpArrow::Left, handled), 1);
    m.lists[1].selected = 4;
    InterpListArrow(m, 2, InterpArrow::Down, handled);
    // The flag was true after the Right key on list 3, so this also shows that it gets cleared and
    // not just set.
    EXPECT_FALSE(handled); // an ordinary step is the list's own
}

// A speech engine that returns the result given to it and keeps the last text. The caller takes 0
// as started; 1 makes SpeakInterpTopic return false.
class FakeSpeech : public SpeechService {
  public:
    explicit FakeSpeech(int16_t result) : result_(result) {}
    bool Available() override { return true; }
    int16_t Speak(const std::string& text) override
    {
        spoken = text;
        return result_;
    }
    void Stop() override { ++stops; }
    std::string spoken;
    int stops = 0;

  private:
    int16_t result_;
};

TEST_F(InterpsModelTest, SpeechAndEditorCodes)
{
    InterpsModel m = MakeInterpsModel();
    m.title = "Mars";
    m.text = "Mars text.";
    EXPECT_FALSE(SpeakInterpTopic(m)); // no speech engine installed
    EXPECT_FALSE(SpeechStarted);
    auto failing = std::make_shared<FakeSpeech>(1);
    InstallSpeechService(failing);
    EXPECT_FALSE(SpeakInterpTopic(m));
    auto speech = std::make_shared<FakeSpeech>(0);
    InstallSpeechService(speech);
    m.text = "Mars text.\r\nSecond paragraph.";
    EXPECT_TRUE(SpeakInterpTopic(m));
    EXPECT_TRUE(SpeechStarted);
    // Title and paragraphs are joined by "; ", which also replaces the line break.
    EXPECT_EQ(speech->spoken, "Mars; Mars text.; Second paragraph.");
    StopInterpSpeech();
    EXPECT_EQ(speech->stops, 1);
    InstallSpeechService(nullptr);

    // Entry i - 1 belongs to info type i. Several types share a section, such as 14, 16 and 17
    // with code 15, so a code does not lead back to one type. Types 20 to 22 give 0.
    const std::vector<int> codes = {1,  4,  5,  14, 8,  9,  13, 6,  7, 11, 10,
                                    12, 18, 15, 17, 15, 15, 19, 10, 0, 0,  0};
    for (int i = 1; i <= 22; ++i)
        EXPECT_EQ(InterpEditorSectionCode(i), codes[static_cast<std::size_t>(i - 1)]) << i;
}

// The editor gets the file and the section code as arguments of their own
// (a path with blanks and quotes stays one argument); a program that cannot
// start is error 53, and the interpretation file is closed either way.
TEST_F(InterpsModelTest, TheEditorStartsWithAnArgumentListAndFreesTheFile)
{
    // A shell would split this path at the blank and expand $(x); it has to arrive unchanged.
    const std::string file = "/home/a b/Inter\"pre'tations/$(x).int";
    const ProcessRequest request = InterpEditorRequest("/opt/zenthra/", file, iiPointInHouseSign);
    EXPECT_EQ(request.program, std::string("/opt/zenthra/") + kInterpEditorProgram);
    EXPECT_EQ(request.arguments, (std::vector<std::string>{file, "17", "1", "1", "1"}));
    EXPECT_EQ(InterpEditorRequest("/p/", "f.int", iiMidpoint).arguments[1], "0");

    // Records requests in place of starting a program, so the path above need not exist.
    ScopedRecordingProcessRunner runner;
    InterpFiles.FileOpen = true;
    EXPECT_TRUE(StartInterpEditor(request));
    ASSERT_EQ(runner->started.size(), 1u);
    EXPECT_EQ(runner->started[0].arguments[0], file);
    EXPECT_FALSE(InterpFiles.FileOpen);
    EXPECT_TRUE(messages->shown.empty());

    runner->refuse = true;
    // Set again because the successful start above cleared it.
    InterpFiles.FileOpen = true;
    EXPECT_FALSE(StartInterpEditor(request));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("Error 53: "), std::string::npos);
    EXPECT_EQ(messages->Last().title, "Task Error");
    EXPECT_FALSE(InterpFiles.FileOpen);
}

// The window's settings come back as the program reads them at start-up;
// a maximised window leaves the last normal placement in place.
TEST(InterpsSettings, StoredPlacementAndFontAreReadBackAtStartUp)
{
    test::TempHome home;
    // The path must be set before LoadSettings, which reads from it.
    MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini";
    LoadSettings();
    ProgramSettings.InterpFont = "DejaVu Serif";
    ProgramSettings.InterpFontCol = 255;
    ProgramSettings.InterpFontSize = 9.5F;
    ProgramSettings.InterpFontBold = true;
    ProgramSettings.InterpFontItalic = false;
    ProgramSettings.InterpAutoSpeak = true;
    StoreInterpsSettings(InterpsPlacement{1200, 900, 9000, 6000});
    // Differs from the 1200 just stored, to show that a call without a placement writes the values
    // held in ProgramSettings.
    ProgramSettings.InterpLeft = 15;
    StoreInterpsSettings(std::nullopt);
    // Wiping the values in memory means that what is checked below can come only from loading.
    ProgramSettings = ProgramSettingsData{};
    LoadSettings();
    const ProgramSettingsData& s = ProgramSettings;
    EXPECT_EQ(s.InterpLeft, 15);
    EXPECT_EQ(s.InterpTop, 900);
    EXPECT_EQ(s.InterpWidth, 9000);
    EXPECT_EQ(s.InterpHeight, 6000);
    EXPECT_EQ(s.InterpFont, "DejaVu Serif");
    EXPECT_EQ(s.InterpFontCol, 255);
    EXPECT_EQ(s.InterpFontSize, 9.5F) << "a half point is kept";
    EXPECT_TRUE(s.InterpFontBold);
    EXPECT_FALSE(s.InterpFontItalic);
    EXPECT_TRUE(s.InterpAutoSpeak);
    test::ResetProgramState();
}

} // namespace
} // namespace zn

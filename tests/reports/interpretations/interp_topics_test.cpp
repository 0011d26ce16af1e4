// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_topics.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/calc_test_env.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/text/regional_settings.h"
#include "core/time/date_text.h"
#include "core/values/chart_points.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_balances.h"
#include "reports/interpretations/interp_chart_names.h"
#include "reports/interpretations/interp_compiler.h"
#include "reports/interpretations/interp_file.h"
#include "reports/interpretations/interp_reports.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Texts that name their own entry ("c16:3,5"), so a test sees which
// category and items a topic read.
std::string Key(int c, int a, int b, int d)
{
    // Trailing zeros are dropped, so an entry with emphasis 0 reads "c13:2", but a zero in front
    // of a later non-zero item would be kept.
    std::string k = "c" + std::to_string(c);
    if (a != 0 || b != 0 || d != 0)
        k += ":" + std::to_string(a);
    if (b != 0 || d != 0)
        k += "," + std::to_string(b);
    if (d != 0)
        k += "," + std::to_string(d);
    return k;
}

// Gives the topic tests a file whose texts are their own keys and a simple chart in slot 1. A test
// sets the items in InterpTopic, calls Topic() and reads from the result which entry was used. The
// chart, the displayed points, the open file and the items are global state, so SetUp starts from
// a reset and then loads the tables before the chart is filled.
class InterpTopicTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        FolderPaths[fpSwissEph] = test::EphemerisFolder() + "/";
        InitVocabulary();
        InitBuiltinTables();
        InitRaysDefaults();
        UseBuiltinRulerships();
        folder = test::MakeTempFolder("interptopic");
        InterpFiles.Choice.folder = folder;

        InterpFileContents c;
        c.pairOrder = -1;
        c.aspects = {{1, "Conjunction"}, {4, "Square"}};
        for (auto& b : c.balances)
            b = {0, 0.5F, 1.5F};
        // The entry and its text come from the same four numbers, so an expected string in a test
        // can be read as the category and items that were looked up.
        auto add = [&](int cat, int a, int b, int d) {
            c.texts[{cat, a, b, d}] = Key(cat, a, b, d);
        };
        for (int cat : {1, 2, 3})
            add(cat, 0, 0, 0);
        for (int item = 1; item <= 12; ++item)
            for (int e = 0; e <= 2; ++e)
                for (int cat : {6, 7, 8, 9, 10, 13, 14})
                    add(cat, item, e, 0);
        // Degree 360 and decanate 36 are the highest numbers, so a lookup that is one too low or
        // too high finds no text.
        add(4, 360, 0, 0);
        add(5, 36, 0, 0);
        add(11, 4, 0, 0);
        add(12, 3, 0, 0);
        add(15, ptMars, 0, 0);
        add(16, ptMars, 10, 0);
        add(17, ptMars, 4, 0);
        add(18, 4, 10, 0);
        // The 2 is the file's number for Square, which is second in the aspect list above although
        // the program's number is 4.
        add(19, ptSun, 2, ptMars);
        add(20, ptSun, ptMars, 0);
        add(21, ptSun, ptMoon, ptMars);
        add(22, ptMoon, ptMars, ptSun);
        std::string bytes, error;
        ASSERT_TRUE(BuildInterpFile(c, bytes, error)) << error;
        test::WriteFileBytes(folder + "standard.int", bytes);
        InterpFiles.InterpType = itStandard;
        ASSERT_TRUE(OpenInterpFile());

        // Slot 1: a hand-made chart. Cusps every 30 degrees from 0 Aries.
        CalcChartSlot& s = ChartSlot(1);
        s.Chart.Details.Name = "Ann Lee";
        for (int h = 1; h <= 12; ++h)
            s.Cusps[static_cast<std::size_t>(h)] = (h - 1) * 30.0;
        DisplayedPoints = PointSelection{};
        Place(ptSun, 10.0);   // Aries, house 1
        Place(ptMars, 100.0); // Cancer, house 4, square the Sun
        InterpTopic.InterpChart1 = 1;
    }
    void TearDown() override { test::ResetProgramState(); }

    // The house is worked out for the fixture's equal 30 degree cusps: 100 / 30 is 3 when cut to a
    // whole number, plus 1 gives house 4. It is stored once and does not follow when a test moves
    // a cusp later.
    void Place(int point, double longitude, int slot = 1)
    {
        CalcChartSlot& s = ChartSlot(slot);
        s.Longitude[static_cast<std::size_t>(point)] = longitude;
        // Declinations far apart: no parallels unless a test makes one.
        s.Declination[static_cast<std::size_t>(point)] = point * 5.0 - 20.0;
        s.PointHouse[static_cast<std::size_t>(point)] =
            static_cast<std::int16_t>(static_cast<int>(longitude / 30) + 1);
        DisplayedPoints.Select(point, 1, true);
    }

    // The topic is chosen through the global InterpInfoType and not through the options, so the
    // choice stays in force after the call.
    InterpTopicResult Topic(int info, bool chartMode)
    {
        InterpFiles.InterpInfoType = static_cast<std::int16_t>(info);
        InterpTopicOptions o;
        o.chartMode = chartMode;
        o.shown = true;
        return InterpTopicText(o);
    }

    std::string folder;
    ScopedRecordingMessages messages;
};

// Each general info type reads its own category and items.
TEST_F(InterpTopicTest, GeneralTopicsReadTheirEntries)
{
    InterpTopicItems& t = InterpTopic;
    t.InterpSign = 4;
    t.InterpHouse = 10;
    t.InterpRay = 2;
    t.InterpEmphasis = 1;
    t.InterpAspect = 4;
    t.InterpLunarPhase = 3;
    t.InterpPoint = ptSun;
    t.InterpPoint2 = ptMars;
    // 359.5 falls in the last degree and the last decanate: 359 whole degrees plus 1 is entry 360,
    // and 35 whole tens plus 1 is entry 36.
    t.InterpLongitude = 359.5;
    struct Case {
        int info;
        const char* title;
        const char* text;
    };
    // Several topics derive their item from another one: sign 4 gives element 4 (Water) and mode 1
    // (Cardinal), and house 10 gives quadrant 4 and hemisphere 4. The trailing 1 in many keys is
    // InterpEmphasis.
    const Case cases[] = {
        {iiDegree, "30th Degree of Pisces", "c4:360"},
        {iiSign, "Sign Cancer", "c14:4,1"},
        {iiElement, "Water Element", "c8:4,1"},
        {iiMode, "Cardinal Mode", "c9:1,1"},
        {iiHouse, "10th House", "c13:10,1"},
        {iiQuadrant, "4th Quadrant", "c6:4,1"},
        {iiHemisphere, "Southern Hemisphere", "c7:4,1"},
        {iiAspect, "Square Aspect", "c11:4"},
        {iiRay, "2nd Ray", "c10:2,1"},
        {iiLunarPhase, "Lunar Phase: First Quarter", "c12:3"},
        {iiSignOnCusp, "Cancer on 10th House Cusp", "c18:4,10"},
        {iiMidpoint, "Sun/Mars Midpoint", "c20:3,7"},
    };
    for (const Case& c : cases) {
        const InterpTopicResult r = Topic(c.info, false);
        EXPECT_EQ(r.title, c.title) << c.info;
        EXPECT_EQ(r.text, c.text) << c.info;
    }
    const InterpTopicResult decanate = Topic(iiDecanate, false);
    EXPECT_EQ(decanate.title, "3rd Decanate of Pisces");
    // Just the end is compared, because a line on the decanate's ruler stands before the file
    // text.
    EXPECT_TRUE(decanate.text.ends_with(" decanate ruler is Pluto\r\nc5:36")) << decanate.text;
    // Point's Aspects takes a file aspect number: the file's second, Square;
    // one beyond the file's aspects falls back to its first.
    t.InterpAspect = 2;
    EXPECT_EQ(Topic(iiPointAspects, false).title, "The Sun Square Mars");
    EXPECT_EQ(Topic(iiPointAspects, false).text, "c19:3,2,7");
    t.InterpAspect = 3;
    EXPECT_EQ(Topic(iiPointAspects, false).title, "The Sun Conjunction Mars");

    t.InterpPoint = ptSun;
    t.InterpPoint2 = ptMoon;
    t.InterpPoint3 = ptMars;
    // Category 21 names the single point first and the midpoint's pair after it; category 22, read
    // below, has the pair first and the point last.
    EXPECT_EQ(Topic(iiPointToMidpoint, false).text, "c21:3,1,7");
    t.InterpPoint = ptMoon;
    t.InterpPoint2 = ptMars;
    t.InterpPoint3 = ptSun;
    EXPECT_EQ(Topic(iiMidpointToPoint, false).text, "c22:1,7,3");
    EXPECT_EQ(Topic(iiMidpointToPoint, true).text, "");
    const InterpTopicResult intro = Topic(iiIntroduction, false);
    EXPECT_EQ(intro.text, "c1\r\n\r\n(c) c2\r\n\r\nc3");
}

// The standard file the program ships answers the Degree, Decanate and
// Aspect topics of the Interpretations window for every degree of the
// zodiac, every decanate and every aspect of the standard set: each with
// the text its source writes under the very heading the window shows.
TEST_F(InterpTopicTest, ShippedFileGivesEveryDegreeDecanateAndAspectItsText)
{
    // The fixture's own standard.int is still open under the same type, so it is closed before the
    // folder changes to the shipped files.
    CloseInterpFile();
    const std::string resources = ZN_RESOURCES_DIR;
    InterpFiles.Choice.folder = resources + "User Files/Interpretations/";
    ASSERT_TRUE(OpenInterpFile());
    std::string source, error;
    ASSERT_TRUE(ReadWholeFile(resources + "interpretations/standard.txt", source));
    // The shipped source is compiled again here and serves as the expected side, while the topics
    // read the binary file. The two have to agree.
    InterpFileContents shipped;
    ASSERT_TRUE(CompileInterpSource(source, "standard", shipped, error)) << error;
    // The source's text under a heading spelled as the window's title.
    auto textUnder = [&](const std::string& title) {
        // A tiny source with this one heading is compiled just to learn which key the heading
        // stands for, and that key then looks up the shipped text. On failure a message is
        // returned in place of a text, so the caller's comparison fails and prints the reason.
        InterpFileContents one;
        std::string why;
        if (!CompileInterpSource("aspect 1 Conjunction\n[" + title + "]\nx\n", "t", one, why))
            return "unknown heading: " + why;
        const auto found = shipped.texts.find(one.texts.begin()->first);
        return found == shipped.texts.end() ? "no text for " + title : found->second;
    };
    InterpTopicItems& t = InterpTopic;
    for (int degree = 0; degree < 360; ++degree) {
        // The middle of the degree keeps rounding from moving the value into a neighbour.
        t.InterpLongitude = degree + 0.5;
        const InterpTopicResult r = Topic(iiDegree, false);
        ASSERT_EQ(r.text, textUnder(r.title)) << degree;
    }
    EXPECT_EQ(Topic(iiDegree, false).title, "30th Degree of Pisces");
    for (int decanate = 0; decanate < 36; ++decanate) {
        t.InterpLongitude = decanate * 10 + 5.0;
        const InterpTopicResult r = Topic(iiDecanate, false);
        // The first line names the decanate's ruler and is not part of the file text, so the
        // comparison starts after its line break.
        const std::size_t ruler = r.text.find("\r\n");
        ASSERT_NE(ruler, std::string::npos) << r.text;
        ASSERT_EQ(r.text.substr(ruler + 2), textUnder(r.title)) << decanate;
    }
    for (int aspect = 1; aspect <= kStandardAspectCount; ++aspect) {
        t.InterpAspect = static_cast<std::int16_t>(aspect);
        const InterpTopicResult r = Topic(iiAspect, false);
        ASSERT_EQ(r.text, textUnder(r.title)) << aspect;
    }
}

// One sign on each cusp from Aries: Venus rules two houses (Taurus, Libra),
// the Sun one (Leo), Chiron none. The Chart Point and Point Ruling House
// topics name exactly those, and a point without a house says so.
TEST_F(InterpTopicTest, RulershipsOfPointsRulingNoneOneAndTwoHouses)
{
    Place(ptVenus, 40.0);
    Place(ptChiron, 200.0);
    struct Case {
        int point;
        const char* ruling; // the Chart Point line
        const char* title;  // of Point Ruling House
        const char* houses; // its text
    };
    const Case cases[] = {
        {ptVenus, "Ruling: 2nd 7th House", "Houses ruled by Venus",
         "RULES 2ND HOUSE (Modern)\r\nc13:2\r\nRULES 7TH HOUSE (Modern)\r\nc13:7"},
        {ptSun, "Ruling: 5th House", "House ruled by The Sun", "RULES 5TH HOUSE (Modern)\r\nc13:5"},
        {ptChiron, "Ruling: Has No Rulerships", "Houses ruled by Chiron",
         "Has No Modern Rulerships."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        InterpTopic.InterpPoint = static_cast<std::int16_t>(c.point);
        // The stored house is passed on, so the items describe the point as it stands in the
        // chart: Venus at 40 degrees in house 2, Chiron at 200 in house 7.
        InterpTopic.InterpHouse = ChartSlot(1).PointHouse[static_cast<std::size_t>(c.point)];
        const InterpTopicResult point = Topic(iiChartPoint, true);
        // Searching with the line breaks on both sides makes the whole line count, so an extra
        // house at its end would be noticed.
        EXPECT_NE(point.text.find(std::string("\r\n") + c.ruling + "\r\n"), std::string::npos)
            << point.text;
        // "0th" would be a house number 0 in words. The search also matches the end of "10th" or
        // "20th", so points added to the table must not bring such ordinals into their text.
        EXPECT_EQ(point.text.find("0th"), std::string::npos) << point.text;
        const InterpTopicResult ruled = Topic(iiPointRulingHouse, true);
        EXPECT_EQ(ruled.title, c.title);
        EXPECT_EQ(ruled.text, c.houses);
    }
    // Gemini on the 2nd cusp: Taurus is intercepted in the 1st, and its
    // heading stands on a line of its own like any other.
    ChartSlot(1).Cusps[2] = 75;
    InterpTopic.InterpPoint = ptVenus;
    // Houses ruled through their cusp come first and intercepted ones after them, which is why the
    // 7th stands before the 1st.
    EXPECT_NE(Topic(iiChartPoint, true).text.find("\r\nRuling: 7th 1st (Intercepted) House\r\n"),
              std::string::npos);
    const InterpTopicResult ruled = Topic(iiPointRulingHouse, true);
    EXPECT_EQ(ruled.title, "Houses ruled by Venus");
    EXPECT_EQ(ruled.text, "RULES 7TH HOUSE (Modern)\r\nc13:7\r\nRULES 1ST HOUSE BY "
                          "INTERCEPTION\r\nc13:1");
}

TEST_F(InterpTopicTest, PointInHouseAndSignWithUserText)
{
    std::filesystem::create_directories(folder + "extra");
    // The user's text is found by the point's name, so Mars needs Mars.txt in the extra folder.
    test::WriteFileBytes(folder + "extra/Mars.txt", "Own words\r\non Mars.\r\n");
    InterpTopicItems& t = InterpTopic;
    t.InterpPoint = ptMars;
    t.InterpHouse = 10;
    t.InterpSign = 4;
    InterpFiles.InterpInfoType = iiPointInHouseSign;
    // The options are filled by hand because Topic() has no parameter for the folder with the
    // user's texts.
    InterpTopicOptions o;
    o.shown = true;
    o.extraInterpFolder = folder + "extra/";
    const InterpTopicResult r = InterpTopicText(o);
    EXPECT_EQ(r.title, "Mars in 10th House / Cancer");
    EXPECT_EQ(r.text, "Own wordson Mars.\r\n\r\nMARS IN THE 10TH HOUSE\r\nc16:7,10\r\n\r\n"
                      "MARS IN CANCER\r\nc17:7,4");
}

TEST_F(InterpTopicTest, AspectBetweenPointsMappedOrNot)
{
    InterpTopic.InterpPoint = ptSun;
    InterpTopic.InterpPoint2 = ptMars;
    InterpTopicResult r = Topic(iiAspect, true);
    EXPECT_EQ(r.title, "The Sun Square Mars");
    // Sun at 10 and Mars at 100 are exactly 90 degrees apart, so the orb is zero. The literal is
    // split after the degree sign because a hex escape takes in every hex digit that follows, and
    // the zeros of the minutes would become part of it.
    EXPECT_EQ(r.text, "Orb 0\xC2\xB0"
                      "00' Separating\r\nAspect is Square\r\nc19:3,2,7");
    // A trine is found but the file has no texts for it.
    Place(ptMars, 130.0);
    r = Topic(iiAspect, true);
    EXPECT_EQ(r.title, "The Sun Trine Mars");
    // The program's aspects and the file's are separate lists: the trine is found and named in the
    // title, but has no number in this file, so a notice replaces the text.
    EXPECT_NE(r.text.find("\r\nThis aspect is not included in this set of interpretations.\r\n"),
              std::string::npos);
    // None at all.
    Place(ptMars, 47.0);
    r = Topic(iiAspect, true);
    // 37 degrees match no aspect, so the title joins the two points with "to".
    EXPECT_EQ(r.title, "The Sun to Mars");
    EXPECT_EQ(r.text, "No aspect found.");
}

TEST_F(InterpTopicTest, AspectListsAndSubsequentPoints)
{
    InterpTopicItems& t = InterpTopic;
    t.InterpPoint = ptSun;
    InterpTopicResult r = Topic(iiPointAspects, true);
    EXPECT_EQ(r.title, "Aspects of The Sun");
    // 36 counts bytes: 18 up to the zero of the orb, 2 for the degree sign in UTF-8, 14 for the
    // minutes and "Separating", and 2 for the line break.
    EXPECT_EQ(r.text.substr(0, 36), "SQUARE MARS  Orb 0\xC2\xB0"
                                    "00' Separating\r\n");
    EXPECT_NE(r.text.find("\r\nc19:3,2,7\r\n\r\n"), std::string::npos);
    // After the list is made, InterpPoint2 holds the Sun itself and not Mars, the partner that was
    // found.
    EXPECT_EQ(t.InterpPoint2, ptSun);
    // Mars is the higher-numbered point: nothing after it.
    t.InterpPoint = ptMars;
    t.InterpSubsequentOnly = true;
    r = Topic(iiPointAspects, true);
    EXPECT_EQ(r.text, "Mars has no aspects to subsequent chart points.");
    // Without the limit to later points the wording changes too: the message now says that Mars
    // has no aspects at all.
    t.InterpSubsequentOnly = false;
    Place(ptMars, 47.0);
    EXPECT_EQ(Topic(iiPointAspects, true).text, "Mars is unaspected.");
}

TEST_F(InterpTopicTest, RaysOfAPointAndOfADispositorWithoutOne)
{
    InterpTopic.InterpPoint = ptSun;
    // The ray comes from the default table and may be 0, in which case the sentence with the
    // ordinal is not expected.
    const int sunRay = PointRays[ptSun];
    InterpTopicResult r = Topic(iiPointRays, false);
    if (sunRay != 0) {
        // The fixed words take 22 characters. The two after them, the start of the ordinal, are
        // copied from the result, so they are not checked here.
        EXPECT_EQ(r.text.substr(0, 24),
                  "Ray of The Sun is the " + std::string("") + r.text.substr(22, 2));
    }
    // A ray of 0 stands for not known and must lead to a message instead of a lookup.
    PointRays[ptSun] = 0;
    r = Topic(iiPointRays, false);
    EXPECT_EQ(r.text, "Own Ray not known");
    // The Sun in Aries: Mars disposes of it; with no ray for Mars the chart
    // variant says so instead of reading a text for ray 0.
    PointRays[ptMars] = 0;
    r = Topic(iiPointRays, true);
    EXPECT_NE(r.text.find("Dispositor (Mars): Own Ray not known"), std::string::npos) << r.text;
}

TEST_F(InterpTopicTest, ElementBalanceOfAFireAndAirChart)
{
    PointWeights.fill(1);
    Place(ptMoon, 50.0);
    // The Moon keeps its place in Taurus but is no longer displayed, so Earth has to stay at 0.
    // This shows that the count goes by the selection and not by the stored longitudes.
    DisplayedPoints.Select(ptMoon, 1, false);
    Place(ptMars, 130.0);   // Leo
    Place(ptMercury, 70.0); // Gemini
    Place(ptVenus, 190.0);  // Libra
    InterpTopicResult r = Topic(iiElement, true);
    EXPECT_EQ(r.title, "Balance of Elements");
    // Sun in Aries and Mars in Leo give Fire 2, Mercury in Gemini and Venus in Libra give Air 2.
    // With limits 0.5 and 1.5 the twos read strong (emphasis 2) and the zeros weak (emphasis 1).
    EXPECT_EQ(r.text, "Scores: Fire 2; Earth 0; Air 2; Water 0\r\n"
                      "FIRE STRONG\r\nc8:1,2\r\nEARTH WEAK\r\nc8:2,1\r\n"
                      "AIR STRONG\r\nc8:3,2\r\nWATER WEAK\r\nc8:4,1\r\n");
    // An empty sign reads "Empty".
    r = Topic(iiSign, true);
    EXPECT_NE(r.text.find("TAURUS EMPTY\r\nc14:2,1\r\n"), std::string::npos);
}

TEST_F(InterpTopicTest, BalanceCountingRules)
{
    PointWeights.fill(1);
    // Hemispheres: house 1 counts Northern (2) and Eastern (1); the
    // Ascendant counts for no house.
    DisplayedPoints = PointSelection{};
    Place(ptSun, 10.0);
    Place(ptAscendant, 0.0);
    BalanceResult b = BalanceScores(1, iiHemisphere, 4, false, 0.5F, 1.5F);
    // Index 0 is unused, so the item numbers can serve as indexes. The Sun alone adds 1 to items 1
    // and 2, and the Ascendant, although displayed, adds nothing.
    EXPECT_EQ(b.scores, (std::vector<int>{0, 1, 1, 0, 0}));
    // Equal shares are balanced.
    DisplayedPoints = PointSelection{};
    Place(ptSun, 10.0);
    Place(ptMoon, 40.0);
    Place(ptMars, 70.0);
    b = BalanceScores(1, iiMode, 3, false, 0.5F, 1.5F);
    // 10, 40 and 70 degrees are Aries, Taurus and Gemini: one cardinal, one fixed and one mutable
    // point. Emphasis 0 is neither weak nor strong.
    EXPECT_EQ(b.emphasis, (std::vector<int>{0, 0, 0, 0}));
    InterpFiles.InterpInfoType = iiMode;
    EXPECT_EQ(
        BalanceText(1, iiMode, 9, 3, ibModes, {"", "Cardinal", "Fixed", "Mutable"}, "Mode"),
        "Scores: Cardinal 1; Fixed 1; Mutable 1\r\nThe modes are balanced in this chart.\r\n");
    // Weighted with every weight 0: every share 0, so every item is Weak.
    PointWeights.fill(0);
    b = BalanceScores(1, iiMode, 3, true, 0.5F, 1.5F);
    EXPECT_EQ(b.emphasis, (std::vector<int>{0, 1, 1, 1}));
}

TEST(InterpChartNames, NamesSlotsAndDisplayedPoints)
{
    // This test has no fixture, so it resets the global state itself, here and again at its end.
    test::ResetProgramState();
    ChartSlot(1).Chart.Details.Name = "Ann Lee";
    ChartSlot(2).Chart.Details.Name = "Ann Moss";
    ChartSlot(3).Chart.Details.Name = "Bob Ray";
    // Slot 4 gets its name in BaseDetails, unlike the other three, and the lookup further down has
    // to find it there.
    ChartSlot(4).Chart.BaseDetails.Name = "Cy Twin";
    ChartSlot(2).Chart.EventType = EventTypeFemale;
    SetInterpChartNames(1, 2);
    // Both people are called Ann, so first names would not tell them apart and the full names are
    // used. With Bob as the second person the first names are enough.
    EXPECT_EQ(InterpFiles.InterpChartNames[0], "Ann Lee");
    EXPECT_EQ(InterpFiles.InterpChartNames[1], "Ann Moss");
    EXPECT_EQ(InterpFiles.InterpChartSexes[1], 1);
    SetInterpChartNames(1, 3);
    EXPECT_EQ(InterpFiles.InterpChartNames[0], "Ann");
    EXPECT_EQ(InterpFiles.InterpChartNames[1], "Bob");
    // The same chart on both sides is no clash of names, so the short form stays.
    SetInterpChartNames(1, 1);
    EXPECT_EQ(InterpFiles.InterpChartNames[1], "Ann");
    SetInterpChartNames(4, 0);
    EXPECT_EQ(InterpFiles.InterpChartNames[0], "Cy");

    // PointCount is global and the expected position depends on it, so it is fixed at 36 here and
    // put back afterwards.
    const std::int16_t saved = PointCount;
    PointCount = 36;
    int position = 0;
    EXPECT_TRUE(FindPointSlot(1, 103, position));
    // Numbers above 100 come after the ordinary points: 36 + (103 - 100) = 39.
    EXPECT_EQ(position, 39);
    EXPECT_FALSE(FindPointSlot(0, 3, position));
    // A failed search still writes the position, and it writes 1.
    EXPECT_EQ(position, 1);
    PointCount = saved;

    DisplayedPoints = PointSelection{};
    DisplayedPoints.Select(ptSun, 1, true);
    DisplayedPoints.Select(ptMars, 1, true);
    EXPECT_EQ(NthDisplayedPoint(1, 2), ptMars);
    // Two points are displayed, so there is no third, and the answer falls back to 1.
    EXPECT_EQ(NthDisplayedPoint(1, 3), 1);
    test::ResetProgramState();
}

bool TopicBracesBalance(const std::string& rtf)
{
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        // A backslash makes the next character literal or starts a control word, so that character
        // is skipped and an escaped brace does not count.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        // Stopping below zero rejects a text such as "}{", whose total would still come out as 0.
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

// Adds what the full reports need: fixed regional settings, a birth date in slot 1 and a second
// chart for Bob Ray. The output is plain text by default, so that the tests can search it
// directly.
class InterpReportTest : public InterpTopicTest {
  protected:
    void SetUp() override
    {
        InterpTopicTest::SetUp();
        regional.emplace(false, true);
        CalcChartSlot& s = ChartSlot(1);
        s.Chart.Details.DateTime.year = 1990;
        s.Chart.Details.DateTime.month = 6;
        s.Chart.Details.DateTime.day = 15;
        s.Chart.Details.DateTime.hour = 12;
        // The copy is made after the date is set and takes over points and cusps too. Later
        // changes to slot 1 do not reach slot 2, so a test has to place points there itself.
        ChartSlot(2) = s;
        ChartSlot(2).Chart.Details.Name = "Bob Ray";
        options.rtf = false;
        options.topic.chartMode = true;
        // 255 has its eight lowest bits set, which switches on the sections they stand for.
        options.sections = InterpSectionsOfBits(255);
    }
    std::size_t At(const std::string& doc, const std::string& what)
    {
        const std::size_t at = doc.find(what);
        // EXPECT is used because an ASSERT needs a function that returns nothing. When the text is
        // missing, npos goes back to the caller and the failure is already recorded.
        EXPECT_NE(at, std::string::npos) << what;
        return at;
    }
    // Held as an optional so that the settings start after the reset in the base SetUp and last as
    // long as the fixture.
    std::optional<ScopedRegionalSettings> regional;
    FullInterpReportOptions options;
};

// A selected point the calculation could not give (no ephemeris file for
// it: a negative longitude) is left out of the report instead of standing
// at "0th Degree of Aries"; once the chart has its position it is written
// like any other.
TEST_F(InterpReportTest, APointWithoutAPositionIsLeftOut)
{
    DisplayedPoints.Select(ptEris, 1, true);
    // A selected point with a negative longitude is what the calculation leaves when it has no
    // position to give.
    ChartSlot(1).Longitude[ptEris] = -1.0;
    std::string doc = FullInterpReportText(1, options);
    EXPECT_EQ(doc.find("ERIS"), std::string::npos) << doc;
    EXPECT_EQ(doc.find("0TH DEGREE"), std::string::npos);
    Place(ptEris, 100.5);
    doc = FullInterpReportText(1, options);
    At(doc, "ERIS IN CANCER");
}

TEST_F(InterpReportTest, OneChartReportSectionsInOrderAndStateBack)
{
    // These two values are unlike anything the report needs at its end, so the checks below show
    // that it puts the caller's state back.
    InterpTopic.InterpPoint = ptMars;
    InterpFiles.InterpInfoType = iiSign;
    const std::string doc = FullInterpReportText(1, options);
    // The search starts at the top for each part, so it finds the first occurrence. A new part
    // whose words already appear further up would fail the order check even if its own section is
    // in the right place.
    std::size_t last = 0;
    for (const char* part :
         {"ZENTHRA INTERPRETATIONS REPORT", "c1", "(c) c2", "c3", "CHART DETAILS",
          "BACKGROUND INFORMATION", "BALANCE OF SIGNS", "LUNAR PHASE: NEW MOON", "BALANCE OF RAYS",
          "THE HOUSES", "CAPRICORN ON 10TH HOUSE CUSP", "CHART POINTS", "THE SUN", "MARS",
          "MARS IN CANCER\r\nc17:7,4", "MARS IN THE 4TH HOUSE",
          "HOUSE RULED BY MARS\r\nRULES 1ST HOUSE (Modern)\r\nc13:1"}) {
        const std::size_t at = At(doc, part);
        EXPECT_GE(at, last) << part;
        last = at;
    }
    // Each aspect once, under its lower-numbered point.
    EXPECT_NE(doc.find("SQUARE MARS  Orb"), std::string::npos);
    // The Sun has the lower number, so the square is listed under it, and listing it again under
    // Mars would be a repetition.
    EXPECT_EQ(doc.find("SQUARE THE SUN  Orb"), std::string::npos);
    EXPECT_EQ(InterpTopic.InterpPoint, ptMars);
    EXPECT_EQ(InterpFiles.InterpInfoType, iiSign);
    EXPECT_FALSE(InterpTopic.InterpSubsequentOnly);

    // General mode leaves out what belongs to one chart but keeps the introduction texts.
    options.generalMode = true;
    const std::string general = FullInterpReportText(1, options);
    EXPECT_EQ(general.find("CHART DETAILS"), std::string::npos);
    EXPECT_NE(general.find("c3"), std::string::npos);
}

TEST_F(InterpReportTest, TwoChartReportMakesBothPasses)
{
    InterpTopic.InterpChart2 = 2;
    Place(ptSun, 200.0, 2);
    const std::string doc = FullInterpReportText(1, options);
    const std::size_t first = At(doc, "ANN LEE'S PLANETS IN BOB RAY'S HOUSES");
    const std::size_t second = At(doc, "BOB RAY'S PLANETS IN ANN LEE'S HOUSES");
    EXPECT_LT(first, second);
    // Mars at 100 degrees falls in the second chart's 4th house; the file
    // has a text for Mars in the 10th only, so no placement line is written.
    EXPECT_EQ(doc.find("Ann's Mars in Bob's"), std::string::npos);
    At(doc, "ASPECTS FROM ANN LEE TO BOB RAY");
    // The second pass runs with the charts the other way round, so this checks that the first
    // chart is back in its place.
    EXPECT_EQ(InterpTopic.InterpChart1, 1);
}

TEST_F(InterpReportTest, RichTextReportIsWrittenWholeAndReadsBack)
{
    // The name holds a letter outside ASCII, both braces and a backslash, which would all damage
    // the RTF if written as they are. They must come out as \'eb, \{, \} and \\.
    ChartSlot(1).Chart.Details.Name = "Zo\xC3\xAB {x}\\y";
    options.rtf = true;
    const std::string path = folder + "interps.rtf";
    ASSERT_TRUE(BuildFullInterpReport(1, path, options, false));
    std::string doc;
    ASSERT_TRUE(ReadWholeFile(path, doc));
    EXPECT_TRUE(doc.starts_with("{\\rtf1\\ansi"));
    EXPECT_TRUE(doc.ends_with("\r\n\\par }"));
    EXPECT_TRUE(TopicBracesBalance(doc));
    EXPECT_NE(doc.find("Zo\\'eb \\{x\\}\\\\y"), std::string::npos);
    const std::string out = folder + "unrtf.txt";
    // An independent reader has to make sense of the file. The test needs unrtf on the path, and
    // the single quotes allow spaces in the folder name but not a quote.
    const std::string command = "unrtf --text '" + path + "' > '" + out + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string text;
    ASSERT_TRUE(ReadWholeFile(out, text));
    EXPECT_NE(text.find("ZENTHRA INTERPRETATIONS REPORT"), std::string::npos);
    EXPECT_NE(text.find("MARS IN CANCER"), std::string::npos);
    EXPECT_NE(text.find("{x}"), std::string::npos);
}

// Adds a firdaria file to the report fixture, with a text for each of nine rulers on their own and
// one for the Sun with Venus. The tests then move the clock, because the reports start from the
// period that is running now.
class FirdariaReportTest : public InterpReportTest {
  protected:
    void SetUp() override
    {
        InterpReportTest::SetUp();
        InterpFileContents c;
        c.pairOrder = -1;
        c.aspects = {{1, "Conjunction"}};
        for (int p : {ptSun, ptMoon, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptNorthNode,
                      ptSouthNode})
            c.texts[{15, p, 0, 0}] = "Alone " + std::to_string(p) + ".";
        // The markers switch bold on and off. In plain text they have to vanish, so the test
        // expects "Sun with Venus."
        c.texts[{19, ptSun, 1, ptVenus}] = "Sun with <BOLDON>Venus<BOLDOFF>.";
        std::string bytes, error;
        ASSERT_TRUE(BuildInterpFile(c, bytes, error)) << error;
        test::WriteFileBytes(folder + "firdaria.int", bytes);
        // A day birth: the Sun above the horizon.
        Place(ptSun, 10.0);
        Place(ptAscendant, 100.0);
    }
    int Periods(const std::string& text)
    {
        int n = 0;
        // Moving one character on after a match stops the search from finding the same heading
        // again and never ending.
        for (std::size_t at = 0; (at = text.find("Planetary Period: ", at)) != std::string::npos;
             ++at)
            ++n;
        return n;
    }
    void Now(int year, int month, int day, int hour)
    {
        // A fixed clock makes the current period the same on every run.
        InstallClock(std::make_shared<FixedClock>(LocalTime{year, month, day, hour, 0, 0}));
    }
};

TEST_F(FirdariaReportTest, RangesAndTheCurrentPeriod)
{
    FirdariaReportOptions o;
    o.rtf = false;
    std::string text;
    // Six months after birth: the Sun's first subperiod, the Sun alone.
    Now(1990, 12, 15, 12);
    ASSERT_TRUE(BuildFirdariaInterpReport(1, 0, 0, o, text));
    EXPECT_EQ(Periods(text), 1);
    EXPECT_NE(text.find("Planetary Period: The Sun\r\n"), std::string::npos);
    // In a day birth the Sun rules the first ten years, shared by seven subperiods: 10 / 7 is
    // about 1.43, printed as 1.4.
    EXPECT_NE(text.find("Age 0.0yrs to 1.4yrs"), std::string::npos) << text;
    EXPECT_NE(text.find("Alone 3."), std::string::npos);
    ASSERT_TRUE(BuildFirdariaInterpReport(1, 0, 1, o, text));
    // Range 1 adds the Venus subperiod to the Sun's own. Range 2 lists 79 periods, and range 3
    // succeeds with none.
    EXPECT_EQ(Periods(text), 2);
    EXPECT_NE(text.find("The Sun subperiod Venus\r\n"), std::string::npos);
    EXPECT_NE(text.find("Sun with Venus."), std::string::npos);
    ASSERT_TRUE(BuildFirdariaInterpReport(1, 0, 2, o, text));
    EXPECT_EQ(Periods(text), 79);
    ASSERT_TRUE(BuildFirdariaInterpReport(1, 0, 3, o, text));
    EXPECT_EQ(Periods(text), 0);
    // The report switches the global file type and leaves it so. Code that wants another file
    // afterwards has to set InterpType again.
    EXPECT_EQ(InterpFiles.InterpType, itFirdaria);
}

TEST_F(FirdariaReportTest, BirthAndPresentAreBothUniversalTime)
{
    FirdariaReportOptions o;
    o.rtf = false;
    std::string text;
    // 22:00 at five hours west of Greenwich is 03:00 on the 16th.
    CalcChartSlot& s = ChartSlot(1);
    s.Chart.Details.DateTime.hour = 22;
    // A positive zone means west of Greenwich, so the hours are added: 22 + 5 = 27, which is 03:00
    // on the next day.
    s.Chart.Details.Zone = MakeZoneRecord(5, "EST");
    Now(1990, 12, 15, 12);
    ASSERT_TRUE(BuildFirdariaInterpReport(1, 0, 0, o, text));
    EXPECT_NE(text.find("From " + FormatDateText(16, 6, 1990) + " to "), std::string::npos) << text;
    // A present before birth: the rows are dated in the cycle before it.
    Now(1950, 1, 1, 12);
    ASSERT_TRUE(BuildFirdariaInterpReport(1, 0, 0, o, text));
    EXPECT_EQ(Periods(text), 1);
    EXPECT_NE(text.find("yrs to"), std::string::npos);
    // 1950 is forty years before the birth, so the ages in the rows are negative.
    EXPECT_NE(text.find("Age -"), std::string::npos) << text;
}

TEST_F(InterpReportTest, GeneralMidpointsListEachPairOnceInPointOrder)
{
    InterpFileContents c;
    c.pairOrder = -1;
    c.texts[{1, 0, 0, 0}] = "Midpoint texts";
    c.texts[{2, 0, 0, 0}] = "Notice";
    // The general report starts this preface at the phrase about the midpoints and drops "Chart
    // part.", while the report on planets to midpoints prints it whole.
    c.texts[{3, 0, 0, 0}] = "Chart part. The Zenthra Midpoint way.";
    c.texts[{20, ptMoon, ptSun, 0}] = "Moon and Sun.";
    std::string bytes, error;
    ASSERT_TRUE(BuildInterpFile(c, bytes, error)) << error;
    test::WriteFileBytes(folder + "midpoints.int", bytes);
    Place(ptMoon, 200.0);
    ReportSettings settings;
    settings.PointFileName = "";
    std::string text;
    FirdariaReportOptions o;
    o.rtf = false;
    ASSERT_TRUE(BuildMidpointInterpReport(1, 1, 45, 1, settings, o, text));
    const std::size_t a = At(text, "Moon / Sun\r\nMoon and Sun.");
    // No text was written for this pair, yet its heading is expected. The pairs follow the point
    // numbers Moon 1, Sun 3 and Mars 7.
    const std::size_t b = At(text, "Moon / Mars\r\n");
    const std::size_t d = At(text, "Sun / Mars\r\n");
    EXPECT_LT(a, b);
    EXPECT_LT(b, d);
    EXPECT_NE(text.find(" The Zenthra Midpoint way."), std::string::npos);
    EXPECT_EQ(text.find("Chart part."), std::string::npos);

    // Planets to midpoints: the Moon stands on the Sun/Mars midpoint.
    Place(ptMoon, 55.0);
    // The contents from above are used again with one more text, so the file has to be built and
    // written anew.
    c.texts[{21, ptMoon, ptSun, ptMars}] = "Moon on Sun and Mars.";
    ASSERT_TRUE(BuildInterpFile(c, bytes, error)) << error;
    test::WriteFileBytes(folder + "midpoints.int", bytes);
    // The earlier report left midpoints.int open, and a file that is already open under its name
    // is not read again. Without closing it the new text would not be found.
    CloseInterpFile();
    ASSERT_TRUE(BuildMidpointInterpReport(1, 0, 90, 1, settings, o, text));
    At(text, "PLANETS TO MIDPOINTS");
    At(text, "Chart part. The Zenthra Midpoint way.");
    // The midpoint of Sun at 10 and Mars at 100 is 55, where the Moon now stands. The line that
    // states this has to come before its text.
    const std::size_t tree = At(text, "Moon  =  Sun / Mars    ");
    EXPECT_LT(tree, At(text, "Moon on Sun and Mars."));
    EXPECT_EQ(text.find("Moon / Sun\r\n"), std::string::npos);
}

// The firdaria and midpoint files the program ships give both reports
// their texts: the pair texts of the firdaria and the midpoint texts.
TEST_F(InterpReportTest, ShippedFilesGiveTheFirdariaAndMidpointReportsTheirTexts)
{
    CloseInterpFile();
    InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
    std::string text;
    // The test does not open a file first; after the folder change this call finds the firdaria
    // texts by itself.
    EXPECT_TRUE(FirdariaPairText(ptSaturn, ptVenus, text));
    // Position 0 means that the text begins with this sentence, while whatever follows it may
    // change freely.
    EXPECT_EQ(text.find("Venus's subperiod softens Saturn's period with affection and loyalty."),
              0u)
        << text;
    // A ruler paired with itself gives the text on the period as a whole.
    EXPECT_TRUE(FirdariaPairText(ptSouthNode, ptSouthNode, text));
    EXPECT_EQ(text.find("A period ruled by the South Node"), 0u) << text;

    Place(ptMoon, 55.0);
    ReportSettings settings;
    settings.PointFileName = "";
    FirdariaReportOptions o;
    o.rtf = false;
    ASSERT_TRUE(BuildMidpointInterpReport(1, 0, 90, 1, settings, o, text));
    At(text, "Midpoints in the birth chart");
    At(text, "Moon  =  Sun / Mars    ");
    At(text, "Feelings drive your actions strongly. You react quickly and fight for those you "
             "care about.");
    ASSERT_TRUE(BuildMidpointInterpReport(1, 1, 45, 1, settings, o, text));
    At(text, "Sun / Mars\r\nThis midpoint turns vitality into action.");
    EXPECT_EQ(text.find("A midpoint is the point halfway"), std::string::npos)
        << "the general report starts the preface at the phrase";
}

} // namespace
} // namespace zn

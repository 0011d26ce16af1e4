// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/pattern_finding.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Planets without luminary orbs and without axis partners, so that the orbs
// are the "other" natal orbs of the standard set (conjunction and trine 9).
constexpr int kFigurePoints[] = {ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus};

// Common ground for the pattern tests: reset state, a temporary home and recorded messages. Chart
// turns a list of longitudes into the matrix the pattern search works on.
class PatternTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        CurrentAspectSet.Record(10).Enabled = true; // the quintile, for the Grand Quintile
    }
    void TearDown() override { test::ResetProgramState(); }

    // Puts the longitudes on the figure points of slot 1 and builds the
    // matrix over those points alone.
    AspectMatrix Chart(const std::vector<double>& longitudes)
    {
        ClearChartSlot(1);
        // Indexed by point number. Only the points given a longitude are flagged with -1, so the
        // others, though present in the slot, form no aspects. At most six longitudes fit, one for
        // each entry of kFigurePoints.
        std::vector<std::int16_t> flags(kFixedPoints + 1, 0);
        for (std::size_t k = 0; k < longitudes.size(); ++k) {
            ChartSlot(1).Longitude[kFigurePoints[k]] = longitudes[k];
            flags[kFigurePoints[k]] = -1;
        }
        AspectMatrix matrix;
        BuildAspectMatrix(1, 1, flags, flags, matrix, false);
        return matrix;
    }

    // Optional, so that SetUp can create it after the program state has been reset.
    std::optional<test::TempHome> home;
    // Keeps the messages the program would show, so tests can count them and search their text.
    ScopedRecordingMessages messages;
};

// Finds a loaded pattern by name, so LoadAspectPatterns must have run. It returns a reference into
// the shared list, which the next load may change. An unknown name throws, which fails the test
// with that name in the report.
const AspectPatternDef& Shipped(const std::string& name)
{
    // The pattern list counts from 1; place 0 is not a pattern.
    for (int i = 1; i <= AspectPatternCount; ++i)
        if (AspectPatterns[i].Name == name)
            return AspectPatterns[i];
    throw std::runtime_error("no pattern " + name);
}

TEST_F(PatternTest, ShippedFileLoadsEveryPatternWithItsFixedId)
{
    LoadAspectPatterns();
    EXPECT_TRUE(messages->shown.empty());
    ASSERT_EQ(AspectPatternCount, 13);
    std::set<std::int32_t> ids;
    for (int i = 1; i <= AspectPatternCount; ++i) {
        // An empty text means the definition has no problem.
        EXPECT_EQ(AspectPatternDefProblem(AspectPatterns[i]), "") << AspectPatterns[i].Name;
        ids.insert(AspectPatterns[i].ID);
    }
    // Thirteen patterns and a set of thirteen ids together show that no id occurs twice.
    EXPECT_EQ(ids, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(PatternName(1), "T-Square");
    EXPECT_EQ(PatternName(4), "Yod");
    EXPECT_EQ(Shipped("Yod").OtherNames.front(), "Finger of God");
    EXPECT_FALSE(Shipped("Cradle").IsClosed);
    // An id without a pattern gives a text that names the id, not an empty string.
    EXPECT_EQ(PatternName(0), "Unknown Pattern (ID=0)");
}

// Longitudes of the figure's points, in degrees, as an astrologer draws it.
struct FigureCase {
    const char* name;
    std::vector<double> longitudes;
};
void PrintTo(const FigureCase& c, std::ostream* os)
{
    *os << c.name;
}

// Runs each figure on the fixture that builds its chart.
class ShippedPattern : public PatternTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(ShippedPattern, OccursExactlyOnceInItsFigure)
{
    LoadAspectPatterns();
    const FigureCase& c = GetParam();
    // Turned away from 0 Aries so that nothing relies on a wrap at 360.
    std::vector<double> longitudes;
    for (double l : c.longitudes)
        longitudes.push_back(std::fmod(l + 17, 360));
    const AspectMatrix matrix = Chart(longitudes);
    // Starts at -1, so a search that never sets the count cannot pass.
    std::int16_t count = -1;
    std::vector<FoundAspectPattern> found;
    ASSERT_TRUE(FindAspectPattern(Shipped(c.name), matrix, true, count, found));
    ASSERT_EQ(count, 1);
    // Compared as sets, because the order of the points depends on where the pattern's chain
    // begins.
    std::set<int> points(found[0].Points.begin(), found[0].Points.end());
    // Chart fills the figure points from the front, so a figure of n longitudes uses the first n
    // of them.
    std::set<int> expected(kFigurePoints, kFigurePoints + c.longitudes.size());
    EXPECT_EQ(points, expected);
    // The figures are drawn exactly, so no orb is left after the turn by 17.
    EXPECT_EQ(found[0].Stats.MaxOrb, 0);

    std::int16_t first = 0;
    // The same search with the third argument false must find the figure too and set the count to
    // 1.
    EXPECT_TRUE(FindAspectPattern(Shipped(c.name), matrix, false, first, found));
    EXPECT_EQ(first, 1);
}

// Each list holds exact angles. In the Yod, 0 and 60 are 60 apart and 210 is 150 from both. In
// Thor's Hammer, 0 and 90 are square and 225 is 135 from both. The Kite adds 180 to a grand trine,
// opposite 0 and 60 from both 120 and 240.
INSTANTIATE_TEST_SUITE_P(
    Figures, ShippedPattern,
    ::testing::Values(
        FigureCase{"T-Square", {0, 180, 90}}, FigureCase{"Grand Trine", {0, 120, 240}},
        FigureCase{"Grand Cross", {0, 90, 180, 270}}, FigureCase{"Yod", {0, 60, 210}},
        FigureCase{"Kite", {0, 120, 240, 180}}, FigureCase{"Mystic Rectangle", {0, 60, 180, 240}},
        FigureCase{"Grand Sextile", {0, 60, 120, 180, 240, 300}},
        FigureCase{"Cradle", {0, 60, 120, 180}}, FigureCase{"Boomerang", {0, 60, 210, 30}},
        FigureCase{"Minor Grand Trine", {0, 120, 60}}, FigureCase{"Thor's Hammer", {0, 90, 225}},
        FigureCase{"Wedge", {0, 180, 120}}, FigureCase{"Grand Quintile", {0, 72, 144, 216, 288}}),
    test::NameOfCase{});

// Mercury 0, Venus 121, Mars 240: two trines 1 degree wide of an orb of 9,
// one exact. Mean orb 2/3; score sqrt((sqrt(1/9) + sqrt(1/9) + 0) / 3) =
// sqrt(2/9).
TEST_F(PatternTest, RotationsAreOneOccurrenceWithItsOrbStatistics)
{
    LoadAspectPatterns();
    const AspectMatrix matrix = Chart({0, 121, 240});
    std::int16_t count = 0;
    std::vector<FoundAspectPattern> found;
    ASSERT_TRUE(FindAspectPattern(Shipped("Grand Trine"), matrix, true, count, found));
    ASSERT_EQ(count, 1);
    // The triangle could be read from any of its three corners; it is reported once, beginning
    // with Mercury.
    EXPECT_EQ(found[0].Points, (std::vector<std::int16_t>{ptMercury, ptVenus, ptMars}));
    EXPECT_EQ(found[0].Stats.NumAspects, 3);
    EXPECT_NEAR(found[0].Stats.MeanOrb, 2.0 / 3, 1e-6);
    EXPECT_NEAR(found[0].Stats.MaxOrb, 1, 1e-6);
    EXPECT_NEAR(found[0].Stats.MaxOrbRatio, 1.0 / 9, 1e-6);
    EXPECT_NEAR(found[0].Stats.OrbScore, std::sqrt(2.0 / 9), 1e-6);
}

// Builds a pattern without a file. IsClosed keeps its default, so the chain stays open and n
// elements join n + 1 points.
AspectPatternDef OpenChain(std::vector<AspectPatternElement> elements)
{
    AspectPatternDef def;
    def.Name = "Test";
    def.Elements = std::move(elements);
    // Must agree with the size of Elements, as the definition carries both.
    def.NumElements = static_cast<std::int16_t>(def.Elements.size());
    return def;
}

TEST_F(PatternTest, AChainNeverRunsBackToAPointItHolds)
{
    // Two points in opposition: A-B-A would need Mercury twice.
    const AspectMatrix matrix = Chart({10, 190});
    const AspectPatternDef def = OpenChain({{aspOpposition}, {aspOpposition}});
    std::int16_t count = -1;
    std::vector<FoundAspectPattern> found;
    // The only way to place the second opposition is back to the first point, so the search must
    // fail and set the count to 0.
    EXPECT_FALSE(FindAspectPattern(def, matrix, true, count, found));
    EXPECT_EQ(count, 0);
}

TEST_F(PatternTest, DirectionOfASquareIsPartOfTheElement)
{
    // Venus 270 ahead of Mercury (90 behind it).
    const AspectMatrix matrix = Chart({10, 280});
    std::int16_t count = 0;
    std::vector<FoundAspectPattern> found;
    // With false the second point lies 90 ahead of the first: from Venus at 280 forward to Mercury
    // at 10. With true it lies behind, so the same square is read from Mercury to Venus.
    ASSERT_TRUE(FindAspectPattern(OpenChain({{aspSquare, false}}), matrix, true, count, found));
    EXPECT_EQ(found[0].Points, (std::vector<std::int16_t>{ptVenus, ptMercury}));
    ASSERT_TRUE(FindAspectPattern(OpenChain({{aspSquare, true}}), matrix, true, count, found));
    EXPECT_EQ(found[0].Points, (std::vector<std::int16_t>{ptMercury, ptVenus}));
}

TEST_F(PatternTest, NoAspectElementsAreNotMeasuredAndNothingDividesByZero)
{
    // Mercury and Venus 100 degrees apart form no aspect.
    const AspectMatrix matrix = Chart({10, 110});
    std::int16_t count = 0;
    std::vector<FoundAspectPattern> found;
    // Aspect 0 in an element asks for two points without an aspect. It matches here but adds
    // nothing to the statistics, so their count is 0 and the means must come out as 0.
    ASSERT_TRUE(FindAspectPattern(OpenChain({{0}}), matrix, true, count, found));
    EXPECT_EQ(found[0].Stats.NumAspects, 0);
    EXPECT_EQ(found[0].Stats.MeanOrb, 0);
    EXPECT_EQ(found[0].Stats.OrbScore, 0);

    AspectMatrix exact = matrix;
    // With an allowed orb of 0 the orb ratio would be 0 / 0. The aspect must still be counted,
    // with a ratio of 0 and a score that is a number.
    exact(ptMercury, ptVenus) = {aspConjunction, 0, 0, 0, 0}; // an orb of 0 allowed
    const PatternOrbStats s =
        ComputePatternOrbStats(exact, OpenChain({{aspConjunction}}), {ptMercury, ptVenus});
    EXPECT_EQ(s.NumAspects, 1);
    EXPECT_FALSE(std::isnan(s.OrbScore));
    EXPECT_EQ(s.MaxOrbRatio, 0);
}

// A T-square of Mercury 0 and Venus 180 with Mars at 90 and Jupiter at 92
// beside it: two occurrences, differing by the apex, which are conjunct.
TEST_F(PatternTest, OccurrencesDifferingByAConjunctPointGroupUnlessKeptApart)
{
    LoadAspectPatterns();
    const AspectMatrix matrix = Chart({0, 180, 90, 92});
    std::int16_t count = 0;
    std::vector<FoundAspectPattern> found;
    ASSERT_TRUE(FindAspectPattern(Shipped("T-Square"), matrix, true, count, found));
    // One occurrence has Mars as its apex, the other Jupiter, 2 degrees from the exact square.
    ASSERT_EQ(count, 2);

    std::int16_t groupCount = -1;
    std::vector<PatternGroup> groups;
    // The last argument decides: false joins occurrences that differ by conjunct points, true
    // keeps each one apart.
    GroupAspectPatterns(count, found, matrix, groupCount, groups, false);
    ASSERT_EQ(groupCount, 1);
    int alternatives = 0;
    // Mercury and Venus stand alone in their slots; exactly one slot may hold two alternatives,
    // the two apexes.
    for (const PatternGroupSlot& slot : groups[0].Slots) {
        if (slot.NumAlternatives == 2) {
            ++alternatives;
            EXPECT_EQ(std::set<int>(slot.Points.begin(), slot.Points.end()),
                      (std::set<int>{ptMars, ptJupiter}));
        }
    }
    EXPECT_EQ(alternatives, 1);

    GroupAspectPatterns(count, found, matrix, groupCount, groups, true);
    EXPECT_EQ(groupCount, 2);

    groupCount = -1;
    // The list still holds two occurrences, so this shows that the count passed in decides, not
    // the size of the list.
    GroupAspectPatterns(0, found, matrix, groupCount, groups, false);
    EXPECT_EQ(groupCount, 0);
}

// Mercury is square to both Venus at 90 and Mars at 92, which are conjunct. In a larger pattern
// such occurrences would join, but with two points each they stay two groups.
TEST_F(PatternTest, TwoPointGroupsAbsorbNothing)
{
    const AspectMatrix matrix = Chart({0, 90, 92});
    std::int16_t count = 0;
    std::vector<FoundAspectPattern> found;
    ASSERT_TRUE(FindAspectPattern(OpenChain({{aspSquare, false}}), matrix, true, count, found));
    ASSERT_EQ(count, 2);
    std::int16_t groupCount = 0;
    std::vector<PatternGroup> groups;
    GroupAspectPatterns(count, found, matrix, groupCount, groups, false);
    EXPECT_EQ(groupCount, 2);
}

TEST_F(PatternTest, PatternPointsAreTheFigureLinesOfOneChartOnly)
{
    LoadAspectPatterns();
    // The returned matrix is not needed: FindPatternPoints takes chart slots, so only the
    // longitudes left in slot 1 matter.
    Chart({0, 180, 90});
    std::int16_t pairCount = -1;
    std::vector<PointPair> pairs;
    // Two different charts give no pairs, and the count must be set to 0 rather than left at -1.
    FindPatternPoints(1, 2, FindPatternIndex(1), pairCount, pairs, false);
    EXPECT_EQ(pairCount, 0);

    // The flags used in Chart do not reach FindPatternPoints, so the three points are selected
    // here, in the column of chart 1.
    DisplayedPoints = PointSelection{};
    for (int p : {ptMercury, ptVenus, ptMars})
        DisplayedPoints.Select(p, 1, true);
    FindPatternPoints(1, 1, FindPatternIndex(1), pairCount, pairs, false);
    ASSERT_EQ(pairCount, 3);
    std::set<std::pair<int, int>> lines;
    // The pairs count from 1. They are gathered in a set because their order is not part of the
    // check; Lower and Upper are.
    for (int i = 1; i <= pairCount; ++i)
        lines.insert({pairs[i].Lower, pairs[i].Upper});
    EXPECT_EQ(lines, (std::set<std::pair<int, int>>{
                         {ptMercury, ptVenus}, {ptMercury, ptMars}, {ptVenus, ptMars}}));
}

// Adds a helper that writes a pattern file into the temporary home, so each test reads exactly the
// text it shows.
class PatternFile : public PatternTest {
  protected:
    std::string Write(const std::string& text)
    {
        const std::string path = *home / "AspPat.ini";
        test::WriteFileBytes(path, text);
        return path;
    }
};

// The first and third sections carry no ID. They are numbered 1 and 2 among themselves, so the
// third gets 2 although it stands in place 3. The explicit 1 of the second section then clashes
// with the first, and a look-up of 1 finds the earlier one.
TEST_F(PatternFile, MissingIdsCountFromOneAndTheFirstOfEqualIdsWins)
{
    const std::string path = Write("[First]\r\nNumElements=1\r\nElement1AspectID=3\r\n"
                                   "[Second]\r\nID=1\r\nNumElements=1\r\nElement1AspectID=4\r\n"
                                   "[Third]\r\nNumElements=1\r\nElement1AspectID=4\r\n");
    ASSERT_TRUE(ReadAspectPatternFile(path, AspectPatternCount, AspectPatterns));
    ASSERT_EQ(AspectPatternCount, 3);
    EXPECT_EQ(AspectPatterns[1].ID, 1);
    EXPECT_EQ(AspectPatterns[2].ID, 1);
    EXPECT_EQ(AspectPatterns[3].ID, 2);
    EXPECT_EQ(FindPatternIndex(1), 1);
    EXPECT_EQ(PatternName(2), "Third");
}

// Three sections, each leaving out or bending different keys, to pin what a missing or odd value
// turns into.
TEST_F(PatternFile, KeysReadAsNumbersWithTheirDefaults)
{
    const std::string path =
        Write("[A]\r\nOtherName2=Later\r\nIsClosed=1\r\nNumElements=3\r\n"
              "[B]\r\nIsClosed=-1\r\nNumElements=2\r\nElement1AspectID=1\r\nEnabled=0\r\n"
              "[C]\r\nIsClosed=True\r\nNumElements=1\r\nOtherName1=Other\r\n");
    ASSERT_TRUE(ReadAspectPatternFile(path, AspectPatternCount, AspectPatterns));
    ASSERT_EQ(AspectPatternCount, 3);
    const AspectPatternDef& a = AspectPatterns[1];
    // OtherName2 without an OtherName1 is not taken: the names end at the first gap.
    EXPECT_EQ(a.NumOtherNames, 0);
    // Any number but 0 counts as true, so both 1 here and -1 in the next section close the
    // pattern.
    EXPECT_TRUE(a.IsClosed);
    ASSERT_EQ(a.Elements.size(), 3u);
    // Elements announced without keys of their own become "no aspect" with the direction flag off.
    for (const AspectPatternElement& e : a.Elements) {
        EXPECT_EQ(e.AspectID, 0);
        EXPECT_FALSE(e.P2Behind);
    }
    EXPECT_TRUE(a.Enabled);
    EXPECT_TRUE(AspectPatterns[2].IsClosed);
    // Derived while reading: the first element of this section is aspect 1, the conjunction.
    EXPECT_TRUE(AspectPatterns[2].HasConjunctionElement);
    EXPECT_FALSE(AspectPatterns[2].Enabled);
    // The word True is not a number, so it reads as 0 and the pattern stays open.
    EXPECT_FALSE(AspectPatterns[3].IsClosed);
    EXPECT_EQ(AspectPatterns[3].OtherNames, std::vector<std::string>{"Other"});
}

// Each bad section breaks another rule: no elements, far too many, a closed pattern of a single
// element, and an extra element spanning positions 0 to 3 where two elements join only three
// points. The read still succeeds and keeps the good section.
TEST_F(PatternFile, InvalidDefinitionsAreDroppedWithOneMessage)
{
    const std::string path =
        Write("[Empty]\r\nNumElements=0\r\n"
              "[Huge]\r\nNumElements=70000\r\n"
              "[Good]\r\nNumElements=1\r\nElement1AspectID=2\r\n"
              "[Closed One]\r\nIsClosed=-1\r\nNumElements=1\r\nElement1AspectID=2\r\n"
              "[Far Extra]\r\nNumElements=2\r\nElement1AspectID=3\r\nElement2AspectID=3\r\n"
              "NumExtraElements=1\r\nExtraElement1AspectID=3\r\nExtraElement1P1=0\r\n"
              "ExtraElement1P2=3\r\n");
    ASSERT_TRUE(ReadAspectPatternFile(path, AspectPatternCount, AspectPatterns));
    ASSERT_EQ(AspectPatternCount, 1);
    EXPECT_EQ(AspectPatterns[1].Name, "Good");
    // One message names all the dropped sections, so a bad file does not bring a row of boxes.
    ASSERT_EQ(messages->shown.size(), 1u);
    for (const char* name : {"Empty", "Huge", "Closed One", "Far Extra"})
        EXPECT_NE(messages->Last().text.find(name), std::string::npos) << name;
}

// Counts far above the limits: the definitions are refused without a look-up
// of each element key they announce (20 x 32767 keys took minutes).
TEST_F(PatternFile, CountsAboveTheLimitsAreRefusedWithoutReadingTheirElements)
{
    std::string text;
    for (int section = 1; section <= 20; ++section) {
        text += "[Long" + std::to_string(section) + "]\r\nNumElements=32767\r\n";
        // 300 keys are present of the 32767 announced; the announced count alone must be enough to
        // refuse the section.
        for (int k = 1; k <= 300; ++k)
            text += "Element" + std::to_string(k) + "AspectID=3\r\n";
    }
    // The number of elements is acceptable here, so this section can only be refused for its extra
    // elements.
    text += "[Many Extras]\r\nNumElements=2\r\nNumExtraElements=32767\r\n";
    text += "[Good]\r\nNumElements=1\r\nElement1AspectID=2\r\n";
    const std::string path = Write(text);
    ASSERT_TRUE(ReadAspectPatternFile(path, AspectPatternCount, AspectPatterns));
    ASSERT_EQ(AspectPatternCount, 1);
    EXPECT_EQ(AspectPatterns[1].Name, "Good");
    ASSERT_EQ(messages->shown.size(), 1u);
    // Checks the last of the twenty sections, so the message must carry on through all of them.
    EXPECT_NE(messages->Last().text.find("Long20: it has more than 12 elements"),
              std::string::npos);
    EXPECT_NE(messages->Last().text.find("Many Extras: it has more than 78 extra elements"),
              std::string::npos);
}

// Writes the flag, reads the file again and checks both the definition and the raw text, so the
// value is known to come from the file and not from memory.
TEST_F(PatternFile, EnabledIsTheOneKeyWrittenBack)
{
    const std::string path = Write("[Kept]\r\nAbbr=K\r\nNumElements=1\r\nElement1AspectID=2\r\n");
    ASSERT_TRUE(ReadAspectPatternFile(path, AspectPatternCount, AspectPatterns));
    AspectPatterns[1].Enabled = false;
    ASSERT_TRUE(WriteAspectPatternEnabled(path, AspectPatterns[1]));
    ASSERT_TRUE(ReadAspectPatternFile(path, AspectPatternCount, AspectPatterns));
    EXPECT_FALSE(AspectPatterns[1].Enabled);
    // The abbreviation survives the write, so the other keys of the section are left in place.
    EXPECT_EQ(AspectPatterns[1].Abbr, "K");
    EXPECT_NE(test::ReadFileBytes(path).find("Enabled=0\r\n"), std::string::npos);
}

// A failed read must also set the count to 0, so that the look-ups below find nothing.
TEST_F(PatternFile, MissingFileLeavesNoPatterns)
{
    EXPECT_FALSE(ReadAspectPatternFile(*home / "none.ini", AspectPatternCount, AspectPatterns));
    EXPECT_EQ(AspectPatternCount, 0);
    // Places count from 1, so index 0 means that no pattern has the id.
    EXPECT_EQ(FindPatternIndex(0), 0);
    EXPECT_EQ(PatternName(5), "Unknown Pattern (ID=5)");
}

} // namespace
} // namespace zn

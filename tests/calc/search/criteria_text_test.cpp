// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/criteria_text.h"

#include <string>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/chart_shapes.h"
#include "calc/calc_test_env.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/search/search_state.h"
#include "core/basic/vb.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"

namespace zn {
namespace {

// Start-up order of the name tables the texts read.
class CriteriaTextTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        // The base set-up runs first, and the tables below are filled on top of it.
        test::CalcTest::SetUp();
        InitVocabulary();
        InitChartShapeNames();
        UseBuiltinRulerships();
        InitModifierNames();
        glyphs_.point = [](int p) { return "P" + std::to_string(p); };
        glyphs_.sign = [](int s) { return "S" + std::to_string(s); };
    }

    SearchTextGlyphs glyphs_;
};

// The arguments follow the reading order of a criterion: point, operand, second point. All other
// fields keep their defaults, and cases that need them set them afterwards.
SearchCriterion Make(std::int32_t type, std::int16_t p1, std::int16_t op, std::int16_t p2 = 0)
{
    SearchCriterion c;
    c.Type = type;
    c.Point1 = p1;
    c.Operand = op;
    c.Point2 = p2;
    return c;
}

TEST_F(CriteriaTextTest, CriterionTextOfEveryType)
{
    // Names and glyphs are taken from the same tables that the text reads, so the cases check how
    // a sentence is put together and not the wording of the tables.
    const std::string modern = RulershipSystemNames.at(1);
    const std::string glyph1 = SearchAspectSet.Record(1).Glyph;
    struct Case {
        const char* name;
        SearchCriterion c;
        std::string text;
    };
    // The criterion is taken by value and returned changed, which lets a case with extra fields
    // remain a single expression in the table.
    auto with = [](SearchCriterion c, auto change) {
        change(c);
        return c;
    };
    // Type decides what the other fields mean. For type 0 the hundreds of Operand choose the kind
    // and the rest the entry: 1 is a sign, 101 element 1, 203 mode 3. An unknown code such as 13
    // leaves the name empty. For type 1 a positive Operand is a certain aspect, while -1 to -5
    // stand for any, soft, hard, none and the radix angle.
    const Case cases[] = {
        {"SignPoint", Make(0, 3, 1), "P3 in S1"},
        {"SignElement", Make(0, 1, 101), "P1 in " + ElementNames[1] + " Signs"},
        {"SignMode", Make(0, 1, 203), "P1 in " + ModeNames[3] + " Signs"},
        {"SignFeminine", Make(0, 1, 302), "P1 in Feminine Signs"},
        {"SignUnknown", Make(0, 1, 13), "P1 in "},
        {"CuspAlmuten", with(Make(0, 110, 5), [](auto& c) { c.Modifier1 = 5; }),
         "Almuten of 10th Cusp in S5"},
        {"RulerOf", with(Make(0, 1, 5), [](auto& c) { c.Modifier1 = 1; }),
         modern + " Ruler of P1 in S5"},
        {"Antiscia", with(Make(0, 1, 5), [](auto& c) { c.Modifier1 = 6; }), "Antiscia of P1 in S5"},
        {"Contra", with(Make(0, 1, 5), [](auto& c) { c.Modifier1 = 7; }),
         "Contra-antiscia of P1 in S5"},
        {"AspectSpecific", Make(1, 3, 1, 1), "P3  " + glyph1 + " P1"},
        {"AspectApplyingSpecific", with(Make(1, 3, 1, 1), [](auto& c) { c.AspectMode = 1; }),
         "P3  Applying " + glyph1 + " P1"},
        {"AspectAny", Make(1, 3, -1, 1), "P3  Any Aspect P1"},
        {"AspectSoftSeparating", with(Make(1, 3, -2, 1), [](auto& c) { c.AspectMode = 2; }),
         "P3  Any Separating Soft Aspect P1"},
        {"AspectHardPartile", with(Make(1, 3, -3, 1), [](auto& c) { c.AspectMode = 3; }),
         "P3  Any Applying or Partile Hard Aspect P1"},
        {"AspectNone", Make(1, 3, -4, 1), "P3  No Aspect P1"},
        {"RadixAngle", Make(1, 3, -5, 1), "P3  Radix Angle P1"},
        {"RadixAngleApplying", with(Make(1, 3, -5, 1), [](auto& c) { c.AspectMode = 1; }),
         "P3  Applying Radix Angle P1"},
        {"AspectOfRadixNegated",
         with(Make(1, 3, -1, 1),
              [](auto& c) {
                  // The radix wording belongs to the criterion itself, so "Not" goes around the
                  // whole sentence, including "of Radix Chart".
                  c.OfRadix = -1;
                  c.Negate = -1;
              }),
         "Not (P3  Any Aspect P1 of Radix Chart)"},
        {"House", Make(2, 1, 10), "P1 in 10th House"},
        {"HouseKind", Make(2, 1, 102), "P1 in " + HouseKindNames[2] + " Houses"},
        {"HouseAbove", Make(2, 1, 202), "P1 in Above Horizon Houses"},
        {"HouseBelow", Make(2, 1, 201), "P1 in Below Horizon Houses"},
        {"AtPosition", with(Make(3, 3, -1), [](auto& c) { c.Value = 15.5; }),
         "P3  Any Aspect " +
             FormatSignedDMS(15.5, 1, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse)},
        {"Pattern", Make(4, 12345, 0), "Chart contains " + PatternName(12345)},
        {"Phase4", Make(5, 1, 13, 3), "P1 in phase 3 of 4 with P3"},
        {"Phase8", Make(5, 1, 28, 3), "P1 in phase 8 of 8 with P3"},
        {"PhaseCode3", Make(5, 1, 3, 3), "P1 in phase 3 of 2 with P3"},
        {"QuantityDecl",
         with(Make(6, 1, 6),
              [](auto& c) {
                  // Comparison 3 is written as ">=", and 0 as "<" in the field case further down.
                  c.Comparison = 3;
                  c.Value = 5;
              }),
         "Declination of P1 >= " +
             FormatSignedDMS(5, 0, 1, VbTrue, VbFalse, VbFalse, VbTrue, VbFalse, VbFalse)},
        {"DignityWithSet", Make(7, 5, 12, 1), "P5 Is Peregine (" + modern + ")"},
        {"DignityFall", Make(7, 5, 11, 1), "P5 In Fall (" + modern + ")"},
        {"DignityNoSet", Make(7, 5, 2, 1), "P5 In Triplicity (Ptolemy/In Sect)"},
        {"FieldText",
         with(Make(8, 1, 0),
              [](auto& c) {
                  // Field 1 holds text, so TextMatch chooses the wording and Text supplies the
                  // quoted part.
                  c.TextMatch = 2;
                  c.Text = "Jo";
              }),
         "Name contains word 'Jo'"},
        {"FieldNumber",
         with(Make(8, 15, 0),
              [](auto& c) {
                  // Field 15 is numeric and uses Comparison and Value instead of the text fields.
                  // A whole number is written without decimals.
                  c.Comparison = 0;
                  c.Value = 12;
              }),
         "# < 12"},
        {"Sky", Make(9, 2, 0), "Moon is Waxing"},
        {"SkyNegated", with(Make(9, 0, 0), [](auto& c) { c.Negate = -1; }),
         "Not (Moon is Void of Course)"},
        {"IsPoint",
         with(Make(10, 3, 0, 5),
              [](auto& c) {
                  // Modifier1 puts the ruler wording before the first point. The Modifier2 value
                  // of 6 adds nothing to this sentence, although 6 in Modifier1 reads "Antiscia
                  // of" in a case above.
                  c.Modifier1 = 1;
                  c.Modifier2 = 6;
              }),
         modern + " Ruler of P3 is P5"},
        {"ShapeLead", with(Make(11, 3, 5), [](auto& c) { c.Modifier2 = 0; }),
         "Chart contains " + ShapeNames[3] + " (P5 as " + ShapePlanetLabels[3] + ")"},
        {"ShapeNoLead", Make(11, 1, 5), "Chart contains " + ShapeNames[1]},
        {"MidpointSamePoint",
         with(Make(12, 303, 0, 105),
              [](auto& c) {
                  // Both sides are point pairs, first * 100 + second: 105 is P1|P5. 303 pairs
                  // point 3 with itself and is written as the single point P3.
                  c.Modulus = 90;
                  c.Orb = 1;
              }),
         "P3 (Mod " +
             FormatSignedDMS(90, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse) + " ±" +
             FormatSignedDMS(1, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse) +
             ") to P1|P5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CriterionText(c.c, glyphs_), c.text) << c.name;
}

// A window may write the number of a chart field its own way (the decimal
// mark of its desktop); without a way of its own the number keeps '.'.
TEST_F(CriteriaTextTest, AFieldNumberIsWrittenTheWindowsWay)
{
    SearchCriterion zone = Make(8, 4, 0);
    zone.Comparison = 0;
    zone.Value = 5.5;
    // No number callback is set yet, so this is the default form with '.'.
    EXPECT_EQ(CriterionText(zone, glyphs_), "Zone < 5.5");
    // The callback receives the finished number as text, so it can change the decimal mark without
    // formatting the value again.
    glyphs_.number = [](const std::string& number) {
        std::string text = number;
        for (char& c : text)
            if (c == '.')
                c = ',';
        return text;
    };
    EXPECT_EQ(CriterionText(zone, glyphs_), "Zone < 5,5");
}

TEST_F(CriteriaTextTest, QuantityValueForms)
{
    // The value comes first and the quantity code second. Quantity 10 has no value text at all, 4
    // and 8 share one form, and 2 differs from 4 in showing a plus sign.
    EXPECT_EQ(QuantityValueText(10, 10), "");
    EXPECT_EQ(QuantityValueText(45, 4), QuantityValueText(45, 8));
    EXPECT_EQ(QuantityValueText(1.5, 2)[0], '+');
    EXPECT_NE(QuantityValueText(45, 4)[0], '+');
}

TEST_F(CriteriaTextTest, LinesAndWholeLists)
{
    SearchCriteria criteria;
    // An empty list gives an empty text, without the word FIND.
    EXPECT_EQ(CriteriaText(criteria, glyphs_), "");
    criteria.Count = 1;
    criteria.Criteria = {Make(9, 2, 0)};
    // The whole-list text puts each criterion in parentheses of its own, while the line form
    // leaves them out and separates the leading word with a tab.
    EXPECT_EQ(CriteriaText(criteria, glyphs_), " FIND  (Moon is Waxing)");
    EXPECT_EQ(CriterionLineText(criteria, 1, true, glyphs_), "FIND\tMoon is Waxing");

    criteria.Count = 3;
    criteria.Criteria = {Make(9, 2, 0), Make(9, 3, 0), Make(9, 6, 0)};
    // A positive Brackets value opens that many groups before the criterion and a negative one
    // closes that many after it. Here 2 - 1 - 1 = 0, so the list balances. The three opening
    // parentheses in the full text are these two plus the criterion's own.
    criteria.Criteria[0].Brackets = 2;
    // AndWithPrevious is 0 for OR and -1 for AND, and joins a criterion to what stands before it.
    // The first one has nothing before it and reads FIND.
    criteria.Criteria[1].AndWithPrevious = 0;
    criteria.Criteria[1].Brackets = -1;
    criteria.Criteria[2].AndWithPrevious = -1;
    criteria.Criteria[2].Brackets = -1;
    EXPECT_EQ(CriterionLineText(criteria, 2, true, glyphs_), "OR\tMoon is Fast)");
    EXPECT_EQ(CriterionLineText(criteria, 3, true, glyphs_), "AND\tSun is Above Horizon)");
    EXPECT_EQ(CriteriaText(criteria, glyphs_),
              " FIND  (((Moon is Waxing)  OR  (Moon is Fast))  AND  (Sun is Above Horizon))");
    // Line numbers count from 1, and a number past the last criterion gives an empty line instead
    // of failing.
    EXPECT_EQ(CriterionLineText(criteria, 4, true, glyphs_), "");

    criteria.UseRadix = true;
    const int slot = 5;
    criteria.RadixSlot = slot;
    // The surrounding blanks must be gone from the expected text, which shows that the radix
    // chart's name is trimmed.
    ChartSlot(slot).Chart.Details.Name = "  Jo  ";
    // Only the tail is compared, as the criteria themselves were checked above. If the radix part
    // were absent, find would return npos and substr would throw, so the test would fail.
    EXPECT_EQ(
        CriteriaText(criteria, glyphs_).substr(CriteriaText(criteria, glyphs_).find("  USING")),
        "  USING RADIX CHART " + SlotChartTypeName(slot) + " - Jo");
}

TEST(SearchCodes, PhaseCodesAndListPositions)
{
    std::int16_t phase = 0, divisions = 0, code = 0;
    // The tens digit gives the number of divisions (0 for 2, 1 for 4, 2 for 8) and the units digit
    // the phase, so 28 is phase 8 of 8. Code 3 passes through as phase 3 of 2 without being
    // refused.
    const struct {
        std::int16_t code, phase, divisions;
    } codes[] = {{1, 1, 2}, {2, 2, 2}, {3, 3, 2}, {11, 1, 4}, {14, 4, 4}, {21, 1, 8}, {28, 8, 8}};
    for (const auto& c : codes) {
        PhaseOfCode(c.code, phase, divisions);
        EXPECT_EQ(phase, c.phase) << c.code;
        EXPECT_EQ(divisions, c.divisions) << c.code;
    }
    // The list has 2 + 4 + 8 = 14 positions. At each one, the code that is returned must decode to
    // the same phase and divisions that came with it.
    for (std::int16_t position = 1; position <= 14; ++position) {
        PhaseFromListIndex(position, phase, divisions, code);
        std::int16_t p = 0, d = 0;
        PhaseOfCode(code, p, d);
        EXPECT_EQ(p, phase) << position;
        EXPECT_EQ(d, divisions) << position;
    }
    // Position 7 is the first of the eight-part phases, after the 2 + 4 = 6 entries of the other
    // two groups. Position 3 likewise opens the four-part group.
    PhaseFromListIndex(7, phase, divisions, code);
    EXPECT_EQ(code, 21);
    PhaseFromListIndex(3, phase, divisions, code);
    EXPECT_EQ(code, 11);
}

TEST(SearchCodes, PointPairsRoundTripAndRefuseCodesAbove99)
{
    std::int16_t pair = 0, a = 0, b = 0;
    // A cusp is packed as the number of points in use plus the cusp number, so each half fits two
    // digits: with 50 points, 110 becomes 60 and the pair 360. Unpacking needs the same 50 to turn
    // 60 back into 110.
    ASSERT_TRUE(PackPointPair(3, 110, 50, pair));
    EXPECT_EQ(pair, 3 * 100 + 60);
    UnpackPointPair(pair, 50, a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 110);
    // Cusp 12 after 87 points gives 99, the largest half that fits. The pair is 99 * 100 + 88 =
    // 9988.
    ASSERT_TRUE(PackPointPair(112, 101, 87, pair));
    UnpackPointPair(pair, 87, a, b);
    EXPECT_EQ(a, 112);
    EXPECT_EQ(b, 101);
    // 88 points in use: cusp 12 would be 100 and read back as point 1 of the next pair.
    EXPECT_FALSE(PackPointPair(3, 112, 88, pair));
    // Cusp 11 after 88 points is 99 again, so this pair is still accepted.
    EXPECT_TRUE(PackPointPair(3, 111, 88, pair));
    // The limit holds for the first half too: cusp 1 after 100 points would be 101.
    EXPECT_FALSE(PackPointPair(101, 3, 100, pair));
}

TEST(SearchCodes, SinglePatternAndAngularQuantities)
{
    SearchCriteria criteria;
    std::int32_t pattern = 0;
    // On failure the output is set to -1, so an earlier pattern number cannot be mistaken for a
    // result.
    EXPECT_FALSE(SinglePatternCriterion(criteria, pattern));
    EXPECT_EQ(pattern, -1);
    criteria.Count = 2;
    // Criteria of other types may stand beside the pattern; what counts is that there is a single
    // pattern criterion.
    criteria.Criteria = {Make(4, 7, 0), Make(0, 1, 1)};
    EXPECT_TRUE(SinglePatternCriterion(criteria, pattern));
    EXPECT_EQ(pattern, 7);
    // A negated pattern names one that the chart must not contain, so it does not count.
    criteria.Criteria[0].Negate = -1;
    EXPECT_FALSE(SinglePatternCriterion(criteria, pattern));
    // Two patterns leave no single answer, and the 7 from the earlier call is replaced by -1.
    criteria.Criteria = {Make(4, 7, 0), Make(4, 8, 0)};
    EXPECT_FALSE(SinglePatternCriterion(criteria, pattern));
    EXPECT_EQ(pattern, -1);
    for (int q = 0; q <= 10; ++q)
        EXPECT_EQ(IsAngularQuantity(q), q == 0 || q == 4 || q == 8) << q;
}

} // namespace
} // namespace zn

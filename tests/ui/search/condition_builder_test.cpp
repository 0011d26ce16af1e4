// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/condition_builder_model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "calc/search/search_state.h"
#include "core/tables/planet_order.h"
#include "core/tables/vocabulary.h"
#include "core/time/date_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "ui/search/search_test_env.h"

namespace zn {
namespace {

// These tests drive a ConditionBuilderModel the way its window would and check the lists, captions
// and criterion that come out. TabClick chooses a condition type and fills the lists, a test then
// sets a code or index and calls the matching click handler, and typed values go in through
// ValueChanged and ValueLeft. BuildCriterionFromControls turns the controls into a
// SearchCriterion, and ShowCriterionInControls goes the other way. Setting a list's selection and
// telling the model about it are separate steps, so their order matters. The fixture's builder is
// the non-electional one; electional tests make their own. Refusals are read from the recorded
// messages.
class ConditionBuilderTest : public test::SearchWindowTest {
  protected:
    // The base fixture must be set up first, because the builder is then made on top of the
    // program state it leaves.
    void SetUp() override
    {
        test::SearchWindowTest::SetUp();
        builder = Make(false);
    }
    // The glyph callbacks return plain tags, "g1" for point 1 and "s1" for sign 1, so expected
    // texts can be written without the real glyph set. The modifier lists are filled and the
    // frames arranged before the first TabClick, and a test that makes its own builder gets the
    // same start.
    static ConditionBuilderModel Make(bool electional)
    {
        BuilderEnvironment env;
        env.electional = electional;
        env.pointGlyph = [](int p) { return "g" + std::to_string(p); };
        env.signGlyph = [](int s) { return "s" + std::to_string(s); };
        ConditionBuilderModel b(env);
        b.FillModifierLists();
        b.ArrangeConditionFrames(false);
        return b;
    }
    // The codes come back in list order, so comparing them with a vector checks the order as well
    // as the contents.
    static std::vector<int> Codes(const ComboModel& combo)
    {
        std::vector<int> codes;
        for (const ComboEntry& e : combo.entries)
            codes.push_back(e.code);
        return codes;
    }
    // The start value -999 survives if Code leaves its argument alone, and it can't be confused
    // with the small negative codes of the generic aspects.
    static int CodeOf(const ComboModel& combo)
    {
        int code = -999;
        combo.Code(code);
        return code;
    }
    ConditionBuilderModel builder;
};

TEST_F(ConditionBuilderTest, InSignListsPointsCuspsAndTwentyOneSignEntries)
{
    builder.TabClick(sctInSign);
    EXPECT_EQ(builder.lblItem1, "Point or Cusp");
    // The points come first and the twelve house cusps follow. Cusp codes are 100 plus the house
    // number, so the last entry is 112.
    ASSERT_EQ(builder.item1.entries.size(), static_cast<size_t>(PointCount + 12));
    EXPECT_EQ(builder.item1.entries[0].text, "g1 " + PointNames[1]);
    EXPECT_EQ(builder.item1.entries.back().text, "12th House Cusp");
    EXPECT_EQ(builder.item1.entries.back().code, 112);
    // Twelve signs fill indexes 0 to 11, which puts the first sign group at index 12 and leaves
    // nine group entries. Groups have codes of their own, such as 302 for the last.
    ASSERT_EQ(builder.item2.entries.size(), 21u);
    EXPECT_EQ(builder.item2.entries[0].text, "s1 " + SignNames[1]);
    EXPECT_EQ(builder.item2.entries[12].text, "Fire Signs");
    EXPECT_EQ(builder.item2.entries.back().text, "Feminine Signs");
    EXPECT_EQ(builder.item2.entries.back().code, 302);
    EXPECT_FALSE(builder.item3.visible);
    EXPECT_FALSE(builder.txtItemVisible);
    EXPECT_FALSE(builder.radixFrameVisible);
}

TEST_F(ConditionBuilderTest, AspectListsOfferTheSetsAspectsInUse)
{
    AspectSet set;
    MakeStandardAspectSet(set);
    // With aspects 1 to 3 switched on and the rest off, an entry for a disabled aspect would show
    // up as an extra code at the end of the list.
    for (int n = 1; n <= set.Count; ++n)
        set.Record(n).Enabled = n <= 3;
    // The environment holds a pointer, so the set must outlive its use by the builder. It is put
    // in place before TabClick, which is what fills the aspect list from it.
    builder.Environment().aspects = &set;
    // The generic entries have negative codes and come before the numbered aspects. An aspect
    // condition has five of them and At Position four, so the second list is expected to be -1,
    // -2, -3, -4, 1, 2, 3.
    for (auto [type, generic] : {std::pair{sctAspect, std::vector<int>{-1, -2, -3, -4, -5}},
                                 std::pair{sctAtPosition, std::vector<int>{-1, -2, -3, -4}}}) {
        builder.TabClick(type);
        std::vector<int> want = generic;
        for (int n : {1, 2, 3})
            want.push_back(n);
        EXPECT_EQ(Codes(builder.item2), want) << type;
        EXPECT_EQ(builder.item2.entries.back().text,
                  set.Record(3).Glyph + " " + set.Record(3).Name);
    }
    // At Position: the value box in the place of item 3, labelled "With".
    EXPECT_TRUE(builder.txtItemVisible);
    EXPECT_TRUE(builder.txtItemAtItem3);
    EXPECT_EQ(builder.lblItem3, "With");
    EXPECT_EQ(builder.txtItem, "0°Ar00'");
}

TEST_F(ConditionBuilderTest, ElectionalAspectNamesTheTransitAndShowsTheRadixChoice)
{
    ConditionBuilderModel electional = Make(true);
    electional.TabClick(sctAspect);
    EXPECT_EQ(electional.lblItem1, "Transiting Point or Cusp");
    EXPECT_TRUE(electional.radixFrameVisible);
    // The number follows the condition type: 3 for an aspect, which uses a third list, then 2 for
    // a house. Going through the types on one model also checks that the frame moves and
    // disappears again.
    EXPECT_EQ(electional.radixFrameBelow, 3);
    electional.TabClick(sctInHouse);
    EXPECT_EQ(electional.radixFrameBelow, 2);
    electional.TabClick(sctInSign);
    EXPECT_FALSE(electional.radixFrameVisible);
    // Chart Details: only the time of a moment is worth testing.
    electional.TabClick(sctChartField);
    ASSERT_EQ(electional.item1.entries.size(), 1u);
    EXPECT_EQ(electional.item1.entries[0].text, "Time");
    // The entry keeps its field code 3 although it now stands at index 0, so code and index can't
    // be used for each other here.
    EXPECT_EQ(electional.item1.entries[0].code, 3);
}

TEST_F(ConditionBuilderTest, CoordinatesDefaultTextFollowsTheKind)
{
    builder.TabClick(sctQuantity);
    EXPECT_EQ(builder.lblItem3, "Comparison Type");
    EXPECT_EQ(builder.item3.Text(), "=");
    EXPECT_TRUE(builder.lblItem4Visible);
    EXPECT_EQ(builder.lblItem4, "Comparison Value");
    EXPECT_FALSE(builder.txtItemAtItem3);
    struct Case {
        int kind;
        std::string text;
    };
    // Kind 0 starts as a zodiac position, 4 and 8 as an unsigned angle, 6 and 1 with a plus sign.
    // One builder serves all the kinds, so each default must replace the text the previous kind
    // left in the box.
    for (const Case& c : {Case{0, "0°Ar00'"}, Case{4, "0°00'"}, Case{6, "+0°00"}, Case{1, "+0°00'"},
                          Case{8, "0°00'"}}) {
        builder.item2.SelectCode(c.kind);
        builder.Item2Click();
        EXPECT_EQ(builder.txtItem, c.text) << c.kind;
    }
}

TEST_F(ConditionBuilderTest, DignityShowsTheRulershipLevelForFiveKinds)
{
    builder.TabClick(sctDignity);
    // The kinds run in sequence on one builder, so the third list has to come and go: shown for 0
    // and 1, hidden from 2 to 9, shown again for 10 and 11, and once more for 19.
    for (int kind = 0; kind <= 20; ++kind) {
        builder.item2.SelectCode(kind);
        builder.Item2Click();
        const bool takesSet = kind == 0 || kind == 1 || kind == 10 || kind == 11 || kind == 19;
        EXPECT_EQ(builder.item3.visible, takesSet) << kind;
        if (takesSet) {
            EXPECT_EQ(builder.lblItem3, "Rulership Level");
            // The level list must have a selection as soon as it appears, and that is code 1.
            EXPECT_EQ(CodeOf(builder.item3), 1);
        }
    }
}

TEST_F(ConditionBuilderTest, IsPlanetAlwaysShowsTheRestrictedModifiers)
{
    builder.TabClick(sctIsPoint);
    EXPECT_TRUE(builder.modifiersFrameVisible);
    EXPECT_TRUE(builder.pointModifier1.visible);
    // These modifiers are offered although the advanced switch is off, which is the difference
    // from the other types.
    EXPECT_EQ(Codes(builder.pointModifier1), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(builder.pointModifier1.entries.back().text, "Almuten of");
    EXPECT_EQ(builder.lblItem3, "Is");
    for (const ComboEntry& e : builder.item3.entries)
        EXPECT_TRUE(e.code >= 1 && e.code <= 12) << e.code;

    // Back on In Sign with the advanced switch off, the modifier is gone.
    builder.pointModifier1.SelectCode(5);
    // Modifier 5 is still the last choice made when the type changes. The build must give 0, or a
    // modifier the user no longer sees would end up in the criterion.
    builder.TabClick(sctInSign);
    SearchCriterion c;
    ASSERT_TRUE(builder.BuildCriterionFromControls(c));
    EXPECT_EQ(c.Modifier1, 0);
}

TEST_F(ConditionBuilderTest, IsPlanetKeepsTheRememberedPlanetUnderAnotherPlanetOrder)
{
    // The table is cleared and then filled with points 1 and 14 swapped: position 1 holds 14,
    // position 14 holds 1, and the others hold their own number. Point 14 is outside the planet
    // codes 1 to 12, so positions in the table and in the planet list no longer agree. A choice
    // remembered by position instead of by code could come back as another planet.
    PlanetOrderTable = {};
    PlanetOrderTable[1] = 14; // a non-planet point first
    for (int n = 2; n <= PointCount; ++n)
        PlanetOrderTable[static_cast<size_t>(n)] = static_cast<std::int16_t>(n == 14 ? 1 : n);
    builder.TabClick(sctIsPoint);
    builder.item3.SelectCode(5);
    builder.Item3Click();
    // Leaving the type and returning makes the builder restore the third list from what Item3Click
    // remembered.
    builder.TabClick(sctInSign);
    builder.TabClick(sctIsPoint);
    EXPECT_EQ(CodeOf(builder.item3), 5);
}

TEST_F(ConditionBuilderTest, ChartShapeCaptionsAndRememberedShape)
{
    builder.TabClick(sctShape);
    EXPECT_EQ(builder.lblItem1, "Shape Name");
    ASSERT_EQ(builder.item1.entries.size(), 8u);
    EXPECT_EQ(builder.item1.entries[0].text, "Splash");
    EXPECT_FALSE(builder.item2.visible);
    struct Case {
        int shape;
        bool planet;
        std::string caption;
    };
    // The second list depends on the shape: a bowl or locomotive asks for a lead planet, a sling
    // or bucket for a handle planet, and a splay for none. The splay comes last, so the list must
    // be hidden after having been shown.
    for (const Case& c :
         {Case{shBowl, true, "Lead Planet"}, Case{shLocomotive, true, "Lead Planet"},
          Case{shSling, true, "Handle Planet"}, Case{shBucket, true, "Handle Planet"},
          Case{shSplay, false, ""}}) {
        builder.item1.SelectCode(c.shape);
        builder.Item1Click();
        EXPECT_EQ(builder.item2.visible, c.planet) << c.shape;
        if (c.planet) {
            EXPECT_EQ(builder.lblItem2, c.caption);
            EXPECT_EQ(builder.item2.entries[0].text, "Any Planet");
        }
    }
    builder.item1.SelectCode(shBowl);
    builder.Item1Click();
    builder.TabClick(sctInSign);
    builder.TabClick(sctShape);
    // Returning to the type must restore the shape and also the planet list that depends on it,
    // without another Item1Click.
    EXPECT_EQ(CodeOf(builder.item1), shBowl);
    EXPECT_TRUE(builder.item2.visible);
}

TEST_F(ConditionBuilderTest, MidpointLabelsStartAtMoonAndSun)
{
    builder.TabClick(sctMidpoint);
    EXPECT_TRUE(builder.midpointFrameVisible);
    // A tag packs both points of a midpoint into one number, 100 times point A plus point B. So
    // 101 is point 1 with point 1, and 303 is point 3 with point 3.
    EXPECT_EQ(builder.midpointTag1, 101);
    EXPECT_EQ(builder.midpointTag2, 303);
    EXPECT_EQ(builder.midpointCaption1, "g1 | g1");
    EXPECT_EQ(builder.midpointCaption2, "g3 | g3");
    EXPECT_EQ(builder.ModulusText(), "360°00'");
    EXPECT_EQ(builder.OrbText(), "1°00'");
    EXPECT_EQ(builder.midpointModulus.entries[3].text, "90°00'");

    // Point B of midpoint 2 becomes the Moon.
    builder.MidpointButton(3);
    // Button 3 stands for point B of the second midpoint, and the picker opens on the point it
    // holds now, 3 from tag 303.
    EXPECT_EQ(CodeOf(builder.midpointPicker), 3);
    builder.midpointPicker.SelectCode(2);
    // MidpointChosen takes the index in the picker and not the point code. Choosing point 2
    // changes the last digits of the tag, 303 to 302, leaves point A alone and closes the picker.
    builder.MidpointChosen(builder.midpointPicker.index);
    EXPECT_EQ(builder.midpointTag2, 302);
    EXPECT_EQ(builder.midpointCaption2, "g3 | g2");
    EXPECT_FALSE(builder.midpointPicker.visible);
}

TEST_F(ConditionBuilderTest, MidpointBoundsOfTheBoxesAndOfTheBuild)
{
    builder.TabClick(sctMidpoint);
    struct Case {
        const char* modulus;
        const char* orb;
        std::string modulusShown, orbShown;
    };
    // Leaving a box rewrites its text within the box's limits: a modulus of 0 becomes 10 arc
    // minutes, an orb of 45 becomes 30 degrees, and an orb of 0 becomes one arc minute.
    for (const Case& c :
         {Case{"0", "45", "0°10'", "30°00'"}, Case{"400", "0", "40°00'", "0°01'"}}) {
        builder.ModulusLeft(c.modulus);
        builder.OrbLeft(c.orb);
        EXPECT_EQ(builder.ModulusText(), c.modulusShown);
        EXPECT_EQ(builder.OrbText(), c.orbShown);
    }
    // The build's own bounds: one arc minute at least, 30 degrees of orb at most.
    builder.modulusText = "0";
    // The texts are set directly, without ModulusLeft and OrbLeft, so the values reach the build
    // unlimited and its own bounds have to act.
    builder.orbText = "45";
    SearchCriterion c;
    ASSERT_TRUE(builder.BuildCriterionFromControls(c));
    // The lower bound is the literal 0.016667, one sixtieth rounded to six places.
    // EXPECT_DOUBLE_EQ is tight enough to tell it from 1.0 / 60.
    EXPECT_DOUBLE_EQ(c.Modulus, 0.016667);
    EXPECT_DOUBLE_EQ(c.Orb, 30);
}

TEST_F(ConditionBuilderTest, ValueFormatsParseAndShow)
{
    struct Case {
        int type;
        int item; // the coordinate kind or chart field
        std::string typed, shown;
        double value;
    };
    // Each row gives the typed text, the text after leaving the box and the value built. Minutes
    // become fractions, so 15Ar30 is 15.5 and 0.25 is shown as 15 minutes. East longitude is
    // negative: 2E30 gives -2.5. In field 15, text that is no number becomes 0 and is accepted.
    const std::vector<Case> cases = {
        {sctQuantity, 0, "15Ar30", "15°Ar30'", 15.5}, {sctQuantity, 6, "-5.5", "-5°30'", -5.5},
        {sctQuantity, 6, "12", "+12°00'", 12},        {sctQuantity, 4, "12", "12°00'", 12},
        {sctQuantity, 1, "0.25", "+0°15'", 0.25},     {sctChartField, 7, "35N30", "35°N30'", 35.5},
        {sctChartField, 8, "2E30", "002°E30'", -2.5}, {sctChartField, 15, "12.5", "12.5", 12.5},
        {sctChartField, 15, "abc", "0", 0},
    };
    for (const Case& c : cases) {
        builder.TabClick(c.type);
        // A coordinate kind is chosen in the second list and a chart field in the first, so the
        // selection and its click handler differ by type.
        if (c.type == sctQuantity) {
            builder.item2.SelectCode(c.item);
            builder.Item2Click();
        } else {
            builder.item1.SelectCode(c.item);
            builder.Item1Click();
        }
        builder.ValueChanged(c.typed);
        EXPECT_TRUE(builder.ValueLeft()) << c.typed;
        EXPECT_EQ(builder.txtItem, c.shown) << c.typed;
        SearchCriterion built;
        ASSERT_TRUE(builder.BuildCriterionFromControls(built)) << c.typed;
        EXPECT_NEAR(built.Value, c.value, 1e-9) << c.typed;
    }
    // None of the rows may raise a message, not even "abc" in the number field.
    EXPECT_TRUE(messages->shown.empty());

    // Text, date and time fields.
    builder.TabClick(sctChartField);
    builder.item1.SelectCode(1);
    builder.Item1Click();
    EXPECT_EQ(builder.item2.entries.size(), 3u);
    builder.item2.index = 1;
    builder.ValueChanged("Jo");
    // The preview already holds the typed text here, before ValueLeft is called.
    EXPECT_NE(builder.lblCriterion.find("'Jo'"), std::string::npos);
    SearchCriterion name;
    ASSERT_TRUE(builder.BuildCriterionFromControls(name));
    EXPECT_EQ(name.TextMatch, 1);
    EXPECT_EQ(name.Text, "Jo");

    builder.item1.SelectCode(2);
    builder.Item1Click();
    EXPECT_EQ(builder.item2.Text(), "=");
    // The box starts at the current date, so the expected text is taken from the clock as well.
    EXPECT_EQ(builder.txtItem, DateRecordText(CurrentDateTimeRecord()));
    builder.ValueChanged("31 Feb 2001");
    EXPECT_FALSE(builder.ValueLeft());
    EXPECT_EQ(messages->Last().title, "Error in Date");
    bool focus = false;
    SearchCriterion date;
    // The refused date also stops the build, and the optional flag tells the caller to put the
    // focus back on the value box.
    EXPECT_FALSE(builder.BuildCriterionFromControls(date, &focus));
    EXPECT_TRUE(focus);
}

TEST_F(ConditionBuilderTest, AtPositionLeavesTheBoxAtTheSecond)
{
    builder.TabClick(sctAtPosition);
    builder.ValueChanged("15Ar30");
    EXPECT_TRUE(builder.ValueLeft());
    EXPECT_EQ(builder.txtItem, "15°Ar30'00''");
    SearchCriterion c;
    ASSERT_TRUE(builder.BuildCriterionFromControls(c));
    EXPECT_NEAR(c.Value, 15.5, 1e-9);

    // Unlike the number field, an unreadable angle is refused with a message, and the box falls
    // back to the text for zero degrees.
    builder.ValueChanged("xyz");
    EXPECT_FALSE(builder.ValueLeft());
    EXPECT_EQ(builder.txtItem, ZodiacDegMinSecText(0));
    EXPECT_EQ(messages->Last().title, "Error in Angle");
}

TEST_F(ConditionBuilderTest, AnEmptyAspectListFailsTheBuildAndLeavesTheTarget)
{
    AspectSet none;
    MakeStandardAspectSet(none);
    builder.Environment().aspects = &none;
    builder.TabClick(sctAspect);
    // Index -1 means nothing is chosen in the aspect list, which leaves the build without an
    // operand.
    builder.item2.index = -1;
    SearchCriterion target;
    // Values that differ from the defaults make it visible if a failed build clears or partly
    // fills its target.
    target.Point1 = 7;
    target.Text = "kept";
    const SearchCriterion before = target;
    EXPECT_FALSE(builder.BuildCriterionFromControls(target));
    EXPECT_EQ(target, before);
    builder.ShowCriterionPreview();
    // When the build fails, the preview falls back to the text of a default criterion.
    EXPECT_EQ(builder.lblCriterion,
              " FIND   " + CriterionText(SearchCriterion{}, builder.Glyphs()));
}

TEST_F(ConditionBuilderTest, ThirdListNeverPairsAPointWithItself)
{
    builder.TabClick(sctAspect);
    const int last = static_cast<int>(builder.item1.entries.size()) - 1;
    builder.item1.index = last;
    builder.item3.index = last;
    // When both lists stand on the same entry, the first list gives way and the one just clicked
    // keeps its choice. The first moves to the next entry and wraps round at the end: from the
    // last to 0, then from 0 to 1.
    builder.Item3Click();
    EXPECT_EQ(builder.item1.index, 0);
    builder.item3.index = 0;
    builder.Item3Click();
    EXPECT_EQ(builder.item1.index, 1);
}

// Every type shown in the controls and built back is the same criterion.
TEST_F(ConditionBuilderTest, ShownCriteriaBuildBackUnchanged)
{
    AspectSet& set = SearchAspectSet;
    auto make = [](std::int32_t type, std::int16_t p1, std::int16_t op, std::int16_t p2) {
        SearchCriterion c;
        c.Type = type;
        c.Point1 = p1;
        c.Operand = op;
        c.Point2 = p2;
        return c;
    };
    // The rows mix plain points with the coded operands: 105 and 107 are house cusps, 203 is a
    // sign group, -2 a generic aspect, and 102 and 305 are midpoint tags. Dignity appears twice
    // because kind 10 carries a rulership level and kind 13 has none.
    std::vector<SearchCriterion> cases = {
        make(sctInSign, 2, 203, 0),     make(sctAspect, 1, 4, 105),
        make(sctInHouse, 107, 102, 0),  make(sctAtPosition, 3, -2, 0),
        make(sctPattern, 3, 0, 0),      make(sctPhase, 2, 23, 1),
        make(sctQuantity, 5, 6, 0),     make(sctDignity, 4, 10, 1),
        make(sctDignity, 4, 13, 0),     make(sctChartField, 2, 0, 0),
        make(sctChartField, 5, 0, 0),   make(sctSky, 4, 0, 0),
        make(sctIsPoint, 104, 0, 6),    make(sctShape, shBucket, 7, 0),
        make(sctMidpoint, 102, 0, 305),
    };
    // The fields that make() doesn't set are filled by position in the list, so inserting or
    // moving a row above means changing these indexes too.
    cases[1].AspectMode = 2;
    cases[1].Modifier2 = 6;
    cases[3].Value = 123.25;
    cases[6].Value = -7.5;
    cases[6].Comparison = 4;
    cases[9].Comparison = 3;
    MakeDateRecord(1990, 7, 14, cases[9].DateValue);
    cases[10].TextMatch = 2;
    cases[10].Text = "Paris";
    cases[12].Modifier1 = 5;
    cases[14].Modulus = 45;
    cases[14].Orb = 1.5;
    // The second row uses aspect 4, which the aspect list offers only while it is enabled in the
    // set.
    ASSERT_TRUE(set.Record(4).Enabled);
    for (const SearchCriterion& c : cases) {
        ASSERT_TRUE(builder.ShowCriterionInControls(c)) << c.Type;
        EXPECT_EQ(builder.ConditionType(), c.Type);
        // A fresh criterion is filled each time, so a field the controls lose stays at its default
        // and fails the comparison. The builder is shared by all rows, which also catches values
        // left over from the row before.
        SearchCriterion back;
        ASSERT_TRUE(builder.BuildCriterionFromControls(back)) << c.Type;
        EXPECT_EQ(back, c) << c.Type << " " << CriterionText(c, builder.Glyphs()) << " / "
                           << CriterionText(back, builder.Glyphs());
    }
    // A modifier switched the advanced options on, and the choice stayed.
    EXPECT_TRUE(builder.advanced);
}

TEST_F(ConditionBuilderTest, ElectionalRefusesToShowAChartDetailOtherThanTime)
{
    ConditionBuilderModel electional = Make(true);
    // A type other than Chart Details is chosen first, so that a refusal which had already
    // switched the type would be noticed.
    electional.TabClick(sctInHouse);
    SearchCriterion name;
    name.Type = sctChartField;
    name.Point1 = 1;
    // Field 1 isn't among the electional entries, where code 3 stands alone. The refusal must
    // leave the type as it was and show exactly one message.
    EXPECT_FALSE(electional.ShowCriterionInControls(name));
    EXPECT_EQ(electional.ConditionType(), sctInHouse);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Zenthra");
}

} // namespace
} // namespace zn

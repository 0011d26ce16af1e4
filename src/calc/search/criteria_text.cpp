// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/criteria_text.h"

#include <cstdlib>

#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/chart_shapes.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/search/search_state.h"
#include "core/basic/vb.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/number_text.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Turns search criteria into the text a window shows. CriteriaText strings the whole list together
// from CriterionLineText, which adds connectors and brackets; CriterionText below it adds the
// negation and radix words, and TypeText chooses the wording by the criterion's Type. Point and
// sign names come through the callbacks in SearchTextGlyphs, so the same criterion can read
// differently in different windows. Nothing here changes a criterion, but the aspect glyphs may
// come from the shared SearchAspectSet and the radix chart's name from its chart slot.
template <size_t N>
const std::string& TableText(const std::array<std::string, N>& table, long long index)
{
    // Static because the function returns a reference: a local string would be gone before the
    // caller reads it. Callers pass a code plus 1, so code 0 reads entry 1 and code -1 reads entry
    // 0.
    static const std::string empty;
    return index >= 0 && index < static_cast<long long>(N) ? table[static_cast<size_t>(index)]
                                                           : empty;
}

std::string ZodiacPositionText(double value)
{
    return FormatSignedDMS(value, 1, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
}

std::string PlainDegreesText(double value)
{
    return FormatSignedDMS(value, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
}

std::string SignedDegreesText(double value)
{
    return FormatSignedDMS(value, 0, 1, VbTrue, VbFalse, VbFalse, VbTrue, VbFalse, VbFalse);
}

// The hundreds of the code choose the group and the remainder the member: 5 is a single sign, 103
// gives ElementNames[3] + " Signs", 202 gives ModeNames[2] + " Signs". A remainder outside its
// group, as in 105, gives empty text.
std::string SignCodeText(std::int16_t code, const SearchTextGlyphs& glyphs)
{
    const int n = code % 100;
    switch (code / 100) {
    case 0:
        return n >= 1 && n <= 12 && glyphs.sign ? glyphs.sign(n) : std::string();
    case 1:
        return n >= 1 && n <= 4 ? ElementNames[n] + " Signs" : std::string();
    case 2:
        return n >= 1 && n <= 3 ? ModeNames[n] + " Signs" : std::string();
    case 3:
        return n >= 1 && n <= 2 ? PolarityNames[n] + " Signs" : std::string();
    default:
        return {};
    }
}

// Coded like the signs: 10 gives "10th House", 102 gives HouseKindNames[2] + " Houses", 201 gives
// HorizonHalfNames[1] + " Houses". Remainders outside the group give empty text.
std::string HouseCodeText(std::int16_t code)
{
    const int n = code % 100;
    switch (code / 100) {
    case 0:
        return n >= 1 && n <= 12 ? OrdinalText(n) + " House" : std::string();
    case 1:
        return n >= 1 && n <= 3 ? HouseKindNames[n] + " Houses" : std::string();
    case 2:
        return n >= 1 && n <= 2 ? HorizonHalfNames[n] + " Houses" : std::string();
    default:
        return {};
    }
}

std::string ChartFieldValueText(const SearchCriterion& c, const SearchTextGlyphs& glyphs)
{
    // Field numbers start at 0 while their columns start at entry 1, hence the + 1. The column's
    // kind decides which member of the criterion holds the value to show.
    const auto& column = ChartListColumns.at(static_cast<size_t>(c.Point1 + 1));
    // Text columns are worded by TextMatch; the other kinds use Comparison at the end of the
    // function.
    if (column.kind == 0)
        return " " + TableText(SearchTextMatches, c.TextMatch + 1) + " '" + c.Text + "'";
    std::string value;
    switch (column.kind) {
    case 2:
        value = DateRecordText(c.DateValue);
        break;
    case 3:
        value = TimeRecordText(c.TimeValue);
        break;
    case 4:
        value = LatitudeText(c.Value);
        break;
    case 5:
        value = LongitudeText(c.Value);
        break;
    default:
        value = GeneralNumberText(c.Value);
        // Only plain numbers go through the window's number format. The test is needed because
        // calling an empty std::function throws.
        if (glyphs.number)
            value = glyphs.number(value);
        break;
    }
    return " " + TableText(SearchComparisons, c.Comparison + 1) + " " + value;
}

std::string RulershipSetName(int set)
{
    return set >= 1 && set < static_cast<int>(RulershipSystemNames.size())
               ? RulershipSystemNames[static_cast<size_t>(set)]
               : std::string();
}

std::string PairText(std::int16_t pair, const SearchTextGlyphs& glyphs)
{
    std::int16_t first = 0;
    std::int16_t second = 0;
    UnpackPointPair(pair, PointCount, first, second);
    std::string text = PointCodeText(first, 0, glyphs);
    // A pair made of the same point twice stands for that point alone, so it is named once.
    if (first != second)
        text += "|" + PointCodeText(second, 0, glyphs);
    return text;
}

std::string ShapeText(const SearchCriterion& c, const SearchTextGlyphs& glyphs)
{
    const std::int16_t index = FindShapeIndex(c.Point1);
    std::string text = "Chart contains " + ShapeNames[static_cast<size_t>(index)];
    // The planet is named only when the shape has one and the criterion asks for a particular one;
    // Operand 0 leaves it open. Its modifier is Modifier2, not Modifier1.
    if (ShapeHasPlanet[static_cast<size_t>(index)] && c.Operand > 0)
        text += " (" + PointCodeText(c.Operand, c.Modifier2, glyphs) + " as " +
                ShapePlanetLabels[static_cast<size_t>(index)] + ")";
    return text;
}

std::string TypeText(const SearchCriterion& c, const SearchTextGlyphs& glyphs)
{
    // Both point texts are built before the type is known. Types that keep something else in
    // Point1 or Point2, such as a pattern number or a packed pair, don't use them.
    const std::string t1 = PointCodeText(c.Point1, c.Modifier1, glyphs);
    const std::string t2 = PointCodeText(c.Point2, c.Modifier2, glyphs);
    switch (c.Type) {
    case sctInSign:
        return t1 + " in " + SignCodeText(c.Operand, glyphs);
    case sctAspect:
        return t1 + " " + AspectOperandText(c.Operand, c.AspectMode, glyphs) + " " + t2;
    case sctInHouse:
        return t1 + " in " + HouseCodeText(c.Operand);
    case sctAtPosition:
        return t1 + " " + AspectOperandText(c.Operand, c.AspectMode, glyphs) + " " +
               ZodiacPositionText(c.Value);
    case sctPattern:
        return "Chart contains " + PatternName(c.Point1);
    case sctPhase: {
        std::int16_t phase = 0;
        std::int16_t divisions = 0;
        PhaseOfCode(c.Operand, phase, divisions);
        return t1 + " in phase " + GeneralNumberText(static_cast<double>(phase)) + " of " +
               GeneralNumberText(static_cast<double>(divisions)) + " with " + t2;
    }
    case sctQuantity:
        return TableText(SearchPositionKinds, c.Operand + 1) + " of " + t1 + " " +
               TableText(SearchComparisons, c.Comparison + 1) + " " +
               QuantityValueText(c.Value, c.Operand);
    case sctDignity: {
        std::string text = t1 + " " + TableText(SearchPointConditions, c.Operand + 1);
        // For these conditions Point2 holds the number of a rulership set rather than a point, so
        // the set is named after the condition.
        if (c.Operand == 0 || c.Operand == 1 || c.Operand == 10 || c.Operand == 11 ||
            c.Operand == 12)
            text += " (" + RulershipSetName(c.Point2) + ")";
        return text;
    }
    case sctChartField:
        // This check guards the unchecked column index below and the one in ChartFieldValueText:
        // fields 0 to 18 use columns 1 to 19.
        if (c.Point1 < 0 || c.Point1 > 18)
            return {};
        return ChartListColumns[static_cast<size_t>(c.Point1 + 1)].name +
               ChartFieldValueText(c, glyphs);
    case sctSky:
        return TableText(SearchChartConditions, c.Point1 + 1);
    case sctIsPoint:
        return t1 + " is " + PointCodeText(c.Point2, 0, glyphs);
    case sctShape:
        return ShapeText(c, glyphs);
    case sctMidpoint:
        return PairText(c.Point1, glyphs) + " (Mod " + PlainDegreesText(c.Modulus) + " " + "±" +
               PlainDegreesText(c.Orb) + ") to " + PairText(c.Point2, glyphs);
    default:
        return {};
    }
}

} // namespace

std::string PointCodeText(std::int16_t code, std::int32_t modifier, const SearchTextGlyphs& glyphs)
{
    std::string text;
    if (code / 100 == 0)
        text = glyphs.point ? glyphs.point(code % 100) : std::string();
    else if (code / 100 == 1)
        text = OrdinalText(code % 100) + " Cusp";
    // The modifier's words stand before the point: code 110 gives "10th Cusp" with
    // ModifierNames[modifier] in front. Values outside 1 to 7 add nothing.
    if (modifier >= 1 && modifier <= 7)
        text = ModifierNames[static_cast<size_t>(modifier)] + " " + text;
    return text;
}

std::string AspectOperandText(std::int16_t code, std::int32_t mode, const SearchTextGlyphs& glyphs)
{
    static const std::array<std::string, 4> modeTexts = {"", " Applying", " Separating",
                                                         " Applying or Partile"};
    // Each mode text but the first carries its own leading blank, so it can follow "Any" or "No"
    // directly, and mode 0 leaves no double blank.
    const std::string m = mode >= 0 && mode <= 3 ? modeTexts[static_cast<size_t>(mode)] : "";
    switch (code) {
    case kAnyAspect:
        return " Any" + m + " Aspect";
    case kAnySoftAspect:
        return " Any" + m + " Soft Aspect";
    case kAnyHardAspect:
        return " Any" + m + " Hard Aspect";
    case kNoAspect:
        return " No" + m + " Aspect";
    case kRadixAngle:
        return " " + TrimBlanks(m + " Radix Angle");
    default:
        break;
    }
    // The special codes have been dealt with above; what is left must be a 1-based number in the
    // aspect set.
    if (code <= 0)
        return {};
    const AspectSet& set = glyphs.aspects != nullptr ? *glyphs.aspects : SearchAspectSet;
    const std::string glyph = code <= set.Count ? set.Record(code).Glyph : std::string();
    // Trimming and then adding one blank gives the same start for each mode: mode 1 yields "
    // Applying " and the glyph, mode 0 a single blank and the glyph.
    return " " + TrimLeadingBlanks(m + " ") + glyph;
}

std::string QuantityValueText(double value, std::int32_t quantity)
{
    if (quantity < 0 || quantity > 9)
        return {};
    if (quantity == 0)
        return ZodiacPositionText(value);
    if (quantity == 4 || quantity == 8)
        return PlainDegreesText(value);
    return SignedDegreesText(value);
}

std::string CriterionText(const SearchCriterion& criterion, const SearchTextGlyphs& glyphs)
{
    const bool negate = criterion.Negate != 0;
    std::string text = (negate ? "Not (" : "") + TypeText(criterion, glyphs);
    // The radix words are added before the closing bracket, so the negation covers them too: "Not
    // (... of Radix Chart)".
    if (criterion.OfRadix != 0)
        text += " of Radix Chart";
    if (negate)
        text += ")";
    return text;
}

std::string CriterionLineText(const SearchCriteria& criteria, int index, bool withConnector,
                              const SearchTextGlyphs& glyphs)
{
    const SearchCriterion* c = CriterionAt(criteria, index);
    if (c == nullptr)
        return {};
    std::string text;
    // The first criterion reads "FIND" whatever its join says. After that, -1 means AND and any
    // other value OR.
    if (withConnector)
        text = std::string(index == 1 ? "FIND" : c->AndWithPrevious == -1 ? "AND" : "OR") + "\t";
    // The sign of Brackets tells the side and its size the number: 2 puts "((" before the
    // criterion, -1 puts ")" after it.
    if (c->Brackets > 0)
        text += std::string(static_cast<size_t>(c->Brackets), '(');
    text += CriterionText(*c, glyphs);
    if (c->Brackets < 0)
        text += std::string(static_cast<size_t>(-c->Brackets), ')');
    return text;
}

std::string CriteriaText(const SearchCriteria& criteria, const SearchTextGlyphs& glyphs)
{
    std::string text;
    for (int i = 1; i <= criteria.Count; ++i) {
        const SearchCriterion* c = CriterionAt(criteria, i);
        // Stops at the first missing record, so a Count larger than the list shows just the
        // criteria that exist.
        if (c == nullptr)
            break;
        text += i == 1 ? " FIND  " : c->AndWithPrevious == -1 ? "  AND  " : "  OR  ";
        text += "(" + CriterionLineText(criteria, i, false, glyphs) + ")";
    }
    // PrepareSearch sets both values; RadixSlot 0 means no chart was found. The range check must
    // come before ChartSlot is asked for the slot.
    if (criteria.UseRadix && criteria.RadixSlot >= 1 && criteria.RadixSlot <= kChartSlots) {
        const ChartRecord& radix = ChartSlot(criteria.RadixSlot).Chart;
        std::string name = TrimBlanks(radix.Details.Name);
        if (name.empty())
            name = TrimBlanks(radix.BaseDetails.Name);
        text += "  USING RADIX CHART " + SlotChartTypeName(criteria.RadixSlot) + " - " + name;
    }
    return text;
}

} // namespace zn

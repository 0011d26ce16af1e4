// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/condition_builder_model.h"

#include <algorithm>

#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/chart_shapes.h"
#include "calc/search/search_state.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/planet_order.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/number_text.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/value_text_settings.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Keeps the state of a form that edits one search condition and converts between its lists and a
// SearchCriterion. A tab click or the advanced switch goes through ArrangeConditionFrames to
// SetupConditionType, which fills the first, second and third list and then the value box, in that
// order, because later ones read earlier choices. The click handlers note the chosen codes in
// remembered, so a rebuilt list can return to them, and finish with ShowCriterionPreview.
// ShowCriterionInControls runs the other way, from a stored criterion to the controls.
// setupComplete_ and fillingLists_ hold the preview back while the lists are half filled.
constexpr double kArcMinute = 0.016667;
// The value shown for a zodiac position: moved away from zero so that a
// value stored a fraction of a second below a whole second shows at it.
constexpr double kShowNudge = 0.00007;

double Nudged(double value)
{
    return value > 0 ? value + kShowNudge : value < 0 ? value - kShowNudge : value;
}

// The column for a field code stands one place further on in ChartListColumns, so code 3 reads
// entry 4. A code outside 0 to 18 is not a text field.
bool IsTextField(int field)
{
    return field >= 0 && field <= 18 && ChartListColumns[static_cast<size_t>(field) + 1].kind == 0;
}

// A code outside 0 to 18 gives 0, the same as a text column, and so ends as vfText in
// ConditionValueFormat.
int FieldKind(int field)
{
    return field >= 0 && field <= 18 ? ChartListColumns[static_cast<size_t>(field) + 1].kind : 0;
}

// Dignity kinds that name a rulership set.
bool KindTakesSet(int kind)
{
    // The numbers are the codes SetupItem2 gives the dignity list, which follow the order of
    // SearchPointConditions. Reordering that table means changing this line too.
    return kind == 0 || kind == 1 || kind == 10 || kind == 11 || kind == 19;
}

std::string Mark(int which)
{
    const ValueTextSettings& s = CurrentValueTextSettings();
    return which == 0 ? s.degreeMark : s.minuteMark;
}

} // namespace

// Returns false and leaves code untouched when nothing is selected or index lies past the end.
// Callers lean on this to keep a default they set beforehand.
bool ComboModel::Code(int& code) const
{
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return false;
    code = entries[static_cast<size_t>(index)].code;
    return true;
}

std::string ComboModel::Text() const
{
    return index >= 0 && index < static_cast<int>(entries.size())
               ? entries[static_cast<size_t>(index)].text
               : std::string();
}

// The first entry with the code wins. On a miss the selection stays where it was, so the caller
// must decide on a fallback.
bool ComboModel::SelectCode(int code)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].code == code) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

void ComboModel::SelectCodeOrFirst(int code)
{
    if (entries.empty())
        return;
    if (!SelectCode(code))
        index = 0;
}

// The number beside each caption is the condition type, not the tab's place: "In House" stands
// second with 2 and "In Aspect" third with 1. Tabs can be moved without touching stored criteria
// as long as the pairs stay together.
const std::vector<ConditionTab>& ConditionTabs()
{
    static const std::vector<ConditionTab> tabs = {
        {"In Sign", 0},        {"In House", 2},    {"In Aspect", 1},     {"In Phase", 5},
        {"At Position", 3},    {"In Dignity", 7},  {"Is Planet", 10},    {"Consideration", 9},
        {"Aspect Pattern", 4}, {"Coordinates", 6}, {"Chart Details", 8}, {"Chart Shape", 11},
        {"Midpoint", 12}};
    return tabs;
}

// Just two things depend on the format: the zodiac form sets the sign mode and the two signed
// forms ask for a plus. vfSigned and vfSignedNoMinuteMark therefore give the same text here,
// although their defaults in DefaultValueText differ by the minute mark.
std::string AngleFormText(double value, int format)
{
    const int signMode = format == vfZodiac ? 1 : 0;
    const VbBool plus = format == vfSigned || format == vfSignedNoMinuteMark ? VbTrue : VbFalse;
    return FormatSignedDMS(value, signMode, 1, VbTrue, VbFalse, VbFalse, plus, VbFalse, VbTrue);
}

// Date and time start from the moment of the call, so two calls can differ. vfText has no case of
// its own and gets the empty string from the default branch.
std::string DefaultValueText(int format)
{
    switch (format) {
    case vfAngle:
        return "0" + Mark(0) + "00" + Mark(1);
    case vfZodiac:
        return "0" + Mark(0) + SignAbbreviations[1] + "00" + Mark(1);
    case vfSigned:
        return "+0" + Mark(0) + "00" + Mark(1);
    case vfSignedNoMinuteMark:
        return "+0" + Mark(0) + "00";
    case vfDate:
        return DateRecordText(CurrentDateTimeRecord());
    case vfTime:
        return TimeRecordText(CurrentDateTimeRecord());
    case vfLongitude:
        return "0" + Mark(0) + "W00" + Mark(1);
    case vfLatitude:
        return "0" + Mark(0) + "N00" + Mark(1);
    case vfNumber:
        return "0";
    default:
        return {};
    }
}

// For sctAtPosition the format is ignored and the text carries seconds, which is why the value is
// nudged first. Types without a value box give an empty string.
std::string ConditionValueText(int type, int format, const SearchCriterion& c)
{
    if (type == sctAtPosition)
        return ZodiacDegMinSecText(Nudged(c.Value));
    if (type != sctQuantity && type != sctChartField)
        return {};
    switch (format) {
    case vfText:
        return c.Text;
    case vfAngle:
    case vfZodiac:
    case vfSigned:
    case vfSignedNoMinuteMark:
        return AngleFormText(c.Value, format);
    case vfDate:
        return DateRecordText(c.DateValue);
    case vfTime:
        return TimeRecordText(c.TimeValue);
    case vfLongitude:
        return LongitudeText(c.Value);
    case vfLatitude:
        return LatitudeText(c.Value);
    case vfNumber:
        return GeneralNumberText(c.Value);
    default:
        return {};
    }
}

ConditionBuilderModel::ConditionBuilderModel(BuilderEnvironment environment)
    : env_(std::move(environment))
{
}

// Changes the flag alone. Lists already filled keep their entries until the next
// SetupConditionType, which reads it again.
void ConditionBuilderModel::SetElectional(bool electional)
{
    env_.electional = electional;
}

// Returns a reference, and Glyphs stores its address, so a set supplied through the environment
// must stay alive as long as those glyphs are in use.
const AspectSet& ConditionBuilderModel::Aspects() const
{
    return env_.aspects != nullptr ? *env_.aspects : SearchAspectSet;
}

SearchTextGlyphs ConditionBuilderModel::Glyphs() const
{
    SearchTextGlyphs glyphs;
    glyphs.point = env_.pointGlyph ? env_.pointGlyph : PointGlyphOrBlank;
    glyphs.sign = env_.signGlyph ? env_.signGlyph : [](int sign) {
        // TheGlyphSet is looked up at each call and not when the function is made, so a glyph set
        // created later is still picked up. Until then a space stands in for the sign.
        return TheGlyphSet ? TheGlyphSet->Sign(static_cast<std::int16_t>(sign)) : std::string(" ");
    };
    glyphs.aspects = &Aspects();
    glyphs.number = env_.shownNumber;
    return glyphs;
}

// Names exist for codes 0 to 100. Beyond that the entry is the glyph and a space with no name,
// which avoids reading past PointNames.
std::string ConditionBuilderModel::PointEntry(int point) const
{
    const std::string glyph = env_.pointGlyph ? env_.pointGlyph(point) : PointGlyphOrBlank(point);
    const std::string name =
        point >= 0 && point <= 100 ? PointNames[static_cast<size_t>(point)] : std::string();
    return glyph + " " + name;
}

namespace {

// The selection rule of the point lists: the wanted code, else the position
// held before the list was cleared, else the first entry.
template <typename Fill> void RefillKeepingPosition(ComboModel& combo, int wanted, Fill fill)
{
    // Read before Clear, since the old place is the fallback below. An unselected list, with index
    // -1, counts as standing at the first entry.
    const int noted = std::max(combo.index, 0);
    combo.Clear();
    fill();
    if (combo.entries.empty())
        return;
    // A wanted code of -1 means the caller has no wish, so the list goes straight to the old
    // position.
    if (wanted != -1 && combo.SelectCode(wanted))
        return;
    // The new list may be shorter: position 30 in a list refilled with 12 entries would point at
    // nothing, so it becomes 0.
    combo.index = noted < static_cast<int>(combo.entries.size()) ? noted : 0;
}

} // namespace

void ConditionBuilderModel::FillPointAndCuspList(ComboModel& combo, int wanted) const
{
    RefillKeepingPosition(combo, wanted, [&] {
        for (int n = 1; n <= PointCount; ++n) {
            const int p = PointInPlanetOrder(n);
            combo.Add(PointEntry(p), p);
        }
        // Cusps get the codes 101 to 112, which sets them apart from the points and lets both
        // kinds share one field of the criterion.
        for (int n = 1; n <= 12; ++n)
            combo.Add(OrdinalText(n) + " House Cusp", 100 + n);
    });
}

void ConditionBuilderModel::FillPointList(ComboModel& combo, int wanted) const
{
    RefillKeepingPosition(combo, wanted, [&] {
        for (int n = 1; n <= PointCount; ++n) {
            const int p = PointInPlanetOrder(n);
            combo.Add(PointEntry(p), p);
        }
    });
}

void ConditionBuilderModel::FillPlanetList(ComboModel& combo, int wanted) const
{
    RefillKeepingPosition(combo, wanted, [&] {
        for (int n = 1; n <= PointCount; ++n) {
            const int p = PointInPlanetOrder(n);
            // The loop runs over the whole planet order because that order decides where codes 1
            // to 12 turn up. Filtering here keeps their entries in it.
            if (p >= 1 && p <= 12)
                combo.Add(PointEntry(p), p);
        }
    });
}

void ConditionBuilderModel::FillAnyPlanetList(ComboModel& combo, int wanted) const
{
    RefillKeepingPosition(combo, wanted, [&] {
        combo.Add("Any Planet", 0);
        for (int n = 1; n <= 50; ++n) {
            const int p = PointInPlanetOrder(n);
            // Codes 2 and 4 are left out of this list although FillPlanetList takes them. Code 0
            // is already used for "Any Planet".
            if (p == 1 || p == 3 || (p >= 5 && p <= 12))
                combo.Add(PointEntry(p), p);
        }
    });
}

void ConditionBuilderModel::FillPointModifierList(ComboModel& combo, bool restricted) const
{
    combo.Clear();
    for (int code = 0; code <= 7; ++code) {
        // Without codes 0, 6 and 7 the first entry has code 1, so position and code differ in the
        // restricted list. Read the choice through Code, not through index.
        if (restricted && (code == 0 || code == 6 || code == 7))
            continue;
        combo.Add(ModifierNames[static_cast<size_t>(code)], code);
    }
    combo.index = 0;
}

// SetupConditionType shows or hides these lists but does not fill them, so they stay empty until
// this has run. fillingLists_ keeps the preview from reading them half built.
void ConditionBuilderModel::FillModifierLists()
{
    fillingLists_ = true;
    aspectModifier.Clear();
    for (int code = 0; code <= 3; ++code)
        aspectModifier.Add(SearchAspectModifiers[static_cast<size_t>(code) + 1], code);
    aspectModifier.index = 0;
    FillPointModifierList(pointModifier2, false);
    midpointModulus.Clear();
    // The code is the divisor and the text is the angle: n = 4 shows 90 degrees and n = 12 shows
    // 30. BuildCriterionFromControls parses the text, so the wording must remain something
    // ParseAngle can read.
    for (int n = 1; n <= 12; ++n)
        midpointModulus.Add(AngleFormText(360.0 / n, vfAngle), n);
    midpointOrb.Clear();
    for (int n = 1; n <= 5; ++n)
        midpointOrb.Add(AngleFormText(n, vfAngle), n);
    fillingLists_ = false;
}

// One list holds four kinds of choice, told apart by the hundreds of the code: single signs 1 to
// 12, elements 101 to 104, modes 201 to 203 and polarities 301 and 302. The criterion stores that
// code in Operand, so the offsets must not change.
void ConditionBuilderModel::FillSignList()
{
    const SearchTextGlyphs glyphs = Glyphs();
    item2.Clear();
    for (int n = 1; n <= 12; ++n)
        item2.Add(glyphs.sign(n) + " " + SignNames[static_cast<size_t>(n)], n);
    for (int n = 1; n <= 4; ++n)
        item2.Add(ElementNames[static_cast<size_t>(n)] + " Signs", 100 + n);
    for (int n = 1; n <= 3; ++n)
        item2.Add(ModeNames[static_cast<size_t>(n)] + " Signs", 200 + n);
    for (int n = 1; n <= 2; ++n)
        item2.Add(PolarityNames[static_cast<size_t>(n)] + " Signs", 300 + n);
}

void ConditionBuilderModel::FillAspectList(bool withRadixAngle)
{
    item2.Clear();
    item2.Add("Any Aspect", kAnyAspect);
    item2.Add("Any Soft Aspect", kAnySoftAspect);
    item2.Add("Any Hard Aspect", kAnyHardAspect);
    item2.Add("No Aspect", kNoAspect);
    if (withRadixAngle)
        item2.Add("Radix Angle", kRadixAngle);
    const AspectSet& set = Aspects();
    for (int n = 1; n <= set.Count; ++n) {
        const AspectRecord& record = set.Record(n);
        // Disabled aspects are skipped but the code stays the place in the set. With record 2
        // disabled, the entries read 1, 3, 4 and a stored code still means the same aspect.
        if (record.Enabled)
            item2.Add(record.Glyph + " " + record.Name, n);
    }
}

void ConditionBuilderModel::FillComparisonList(bool text)
{
    // The old flag is put back at the end instead of false, because ShowCriterionInControls gets
    // here through Item1Click with the flag already set and still needs it.
    const bool filling = fillingLists_;
    fillingLists_ = true;
    item2.Clear();
    if (text) {
        for (int n = 0; n <= 2; ++n)
            item2.Add(SearchTextMatches[static_cast<size_t>(n) + 1], n);
        item2.index = 0;
    } else {
        for (int n = 0; n <= 4; ++n)
            item2.Add(SearchComparisons[static_cast<size_t>(n) + 1], n);
        item2.index = 2;
    }
    fillingLists_ = filling;
}

void ConditionBuilderModel::FillRulershipSets()
{
    item3.Clear();
    for (int n = 1; n <= RulershipSystemCount && n < static_cast<int>(RulershipSystemNames.size());
         ++n)
        item3.Add(RulershipSystemNames[static_cast<size_t>(n)], n);
    // A set below 1 is raised in env_ itself, so later fills start from a valid number. If that
    // set is not in the list, the first entry is selected.
    if (env_.rulershipSet < 1)
        env_.rulershipSet = 1;
    item3.SelectCodeOrFirst(env_.rulershipSet);
}

bool ConditionBuilderModel::DignityTakesSet() const
{
    int kind = 0;
    return item2.Code(kind) && KindTakesSet(kind);
}

void ConditionBuilderModel::RefreshMidpointLabel(std::int16_t& tag, std::string& caption) const
{
    std::int16_t a = 0, b = 0;
    UnpackPointPair(tag, PointCount, a, b);
    // Packing the pair again brings the tag into the form PackPointPair gives. If the pair is
    // refused the tag keeps its old value, and the caption shows the points as unpacked.
    std::int16_t packed = 0;
    if (PackPointPair(a, b, PointCount, packed))
        tag = packed;
    const SearchTextGlyphs glyphs = Glyphs();
    caption = PointCodeText(a, 0, glyphs) + " | " + PointCodeText(b, 0, glyphs);
}

void ConditionBuilderModel::SetupItem1(int type)
{
    const std::string pointCaption = TransitPrefix() + "Point or Cusp";
    item1.visible = true;
    switch (type) {
    case sctPattern: {
        lblItem1 = "Pattern Name";
        item1.Clear();
        for (int n = 1; n <= AspectPatternCount && n < static_cast<int>(AspectPatterns.size()); ++n)
            if (AspectPatterns[static_cast<size_t>(n)].Enabled)
                item1.Add(AspectPatterns[static_cast<size_t>(n)].Name,
                          AspectPatterns[static_cast<size_t>(n)].ID);
        break;
    }
    case sctChartField:
        lblItem1 = "Chart Details";
        item1.Clear();
        for (int n = 0; n <= 18; ++n)
            if (!env_.electional || n == 3)
                item1.Add(ChartListColumns[static_cast<size_t>(n) + 1].name, n);
        item1.SelectCodeOrFirst(remembered.field);
        break;
    case sctSky:
        lblItem1 = "Considerations";
        item1.Clear();
        for (int n = 0; n <= 6; ++n)
            item1.Add(SearchChartConditions[static_cast<size_t>(n) + 1], n);
        item1.SelectCodeOrFirst(remembered.consideration);
        break;
    case sctIsPoint:
        lblItem1 = pointCaption;
        FillPointAndCuspList(item1, remembered.point1);
        // The restricted list is shown here even without advanced, because ArrangeConditionFrames
        // keeps the modifiers frame open for this type.
        FillPointModifierList(pointModifier1, true);
        pointModifier1.visible = true;
        break;
    case sctShape:
        lblItem1 = "Shape Name";
        item1.Clear();
        for (int n = 1; n < kShapeCount; ++n)
            item1.Add(ShapeNames[static_cast<size_t>(n)], ShapeIDs[static_cast<size_t>(n)]);
        break;
    case sctMidpoint:
        midpointFrameVisible = true;
        RefreshMidpointLabel(midpointTag1, midpointCaption1);
        RefreshMidpointLabel(midpointTag2, midpointCaption2);
        midpointModulus.index = midpointModulus.entries.empty() ? -1 : 0;
        midpointOrb.index = midpointOrb.entries.empty() ? -1 : 0;
        // Leaves before Item1Click, as a midpoint condition takes its points from the two tags and
        // not from item1.
        return;
    default:
        if (type > sctMidpoint || type < 0) {
            item1.visible = false;
            return;
        }
        lblItem1 = pointCaption;
        FillPointAndCuspList(item1, remembered.point1);
        if (advanced) {
            FillPointModifierList(pointModifier1, false);
            pointModifier1.visible = true;
        }
        break;
    }
    if (type == sctPattern || type == sctShape) {
        const int wanted = type == sctPattern ? remembered.pattern : remembered.shape;
        if (!item1.entries.empty()) {
            int position = wanted - 1;
            if (position < 0 || position >= static_cast<int>(item1.entries.size()))
                position = 0;
            item1.index = position;
        }
    }
    // The selection above was made by code, so the click handler is called by hand to note it in
    // remembered and to fill what depends on it. For sctChartField that includes item2. No preview
    // appears yet, since setupComplete_ is false.
    Item1Click();
}

void ConditionBuilderModel::SetupItem2(int type)
{
    item2.visible = true;
    switch (type) {
    case sctInSign:
        lblItem2 = "In";
        FillSignList();
        item2.SelectCodeOrFirst(remembered.sign);
        break;
    case sctAspect:
    case sctAtPosition:
        lblItem2 = "In";
        // "Radix Angle" is offered for an aspect between two points but not for sctAtPosition,
        // though both types share remembered.aspect. If the noted code is missing from the list,
        // the first entry is taken.
        FillAspectList(type == sctAspect);
        item2.SelectCodeOrFirst(remembered.aspect);
        if (advanced)
            aspectModifier.visible = true;
        break;
    case sctInHouse:
        lblItem2 = "In";
        item2.Clear();
        // Houses are 1 to 12, the three house kinds 101 to 103 and the two horizon halves 201 and
        // 202, all stored in the same Operand.
        for (int n = 1; n <= 12; ++n)
            item2.Add(OrdinalText(n) + " House", n);
        for (int n = 1; n <= 3; ++n)
            item2.Add(HouseKindNames[static_cast<size_t>(n)] + " Houses", 100 + n);
        for (int n = 1; n <= 2; ++n)
            item2.Add(HorizonHalfNames[static_cast<size_t>(n)] + " Houses", 200 + n);
        item2.SelectCodeOrFirst(remembered.house);
        break;
    case sctPhase:
        lblItem2 = "In Phase";
        item2.Clear();
        for (std::int16_t k = 1; k <= 14; ++k) {
            std::int16_t phase = 0, divisions = 0, code = 0;
            PhaseFromListIndex(k, phase, divisions, code);
            // The entry carries the packed code and not the list place k, so a stored criterion
            // does not depend on the order of this list.
            item2.Add("Phase " + std::to_string(phase) + " of " + std::to_string(divisions), code);
        }
        item2.SelectCodeOrFirst(remembered.phase);
        break;
    case sctQuantity:
        lblItem2 = "Coordinate Type";
        item2.Clear();
        for (int n = 0; n <= 9; ++n)
            item2.Add(SearchPositionKinds[static_cast<size_t>(n) + 1], n);
        item2.SelectCodeOrFirst(remembered.quantity);
        break;
    case sctDignity:
        lblItem2 = "Dignity Type";
        item2.Clear();
        for (int n = 0; n <= 20; ++n)
            item2.Add(SearchPointConditions[static_cast<size_t>(n) + 1], n);
        item2.SelectCodeOrFirst(remembered.dignity);
        break;
    case sctChartField:
        // Filled by the chart field's click.
        lblItem2 = "Comparison Type";
        return;
    case sctShape:
        ShowShapePlanet();
        // ShowShapePlanet decides by itself whether item2 is visible, so the shared ending is
        // skipped.
        return;
    default:
        item2.visible = false;
        return;
    }
    // Called by hand for the same reason as Item1Click. For a dignity it also prepares item3,
    // which SetupItem3 then settles.
    Item2Click();
}

void ConditionBuilderModel::SetupItem3(int type)
{
    item3.visible = true;
    switch (type) {
    case sctAspect:
    case sctPhase:
        lblItem3 = "With";
        if (type == sctAspect)
            FillPointAndCuspList(item3, remembered.point3);
        else
            FillPointList(item3, remembered.point3);
        if (advanced)
            pointModifier2.visible = true;
        // Runs the check for two equal points, which may move item1 on by one entry.
        Item3Click();
        break;
    case sctQuantity:
        lblItem3 = "Comparison Type";
        item3.Clear();
        for (int n = 0; n <= 4; ++n)
            item3.Add(SearchComparisons[static_cast<size_t>(n) + 1], n);
        item3.index = 2;
        break;
    case sctDignity:
        // Reads the choice in item2, so this works only after SetupItem2 has filled that list.
        if (DignityTakesSet()) {
            lblItem3 = "Rulership Level";
            FillRulershipSets();
        } else {
            item3.visible = false;
        }
        break;
    case sctIsPoint:
        lblItem3 = "Is";
        FillPlanetList(item3, remembered.point3);
        Item3Click();
        break;
    default:
        item3.visible = false;
        break;
    }
}

// Must come after the lists are filled: ConditionValueFormat reads item2 for a quantity and item1
// for a chart field to decide how the default is written.
void ConditionBuilderModel::SetupValueBox(int type)
{
    lblItem4Visible = false;
    txtItemVisible = false;
    switch (type) {
    case sctAtPosition:
        txtItemAtItem3 = true;
        lblItem3 = "With";
        txtItemVisible = true;
        txtItem = DefaultValueText(ConditionValueFormat());
        break;
    case sctQuantity:
        // A quantity needs item3 for its comparison, so the box moves to a place of its own with
        // lblItem4. The other two types put it where item3 would be.
        txtItemAtItem3 = false;
        lblItem4 = "Comparison Value";
        lblItem4Visible = true;
        txtItemVisible = true;
        txtItem = DefaultValueText(ConditionValueFormat());
        break;
    case sctChartField:
        txtItemAtItem3 = true;
        lblItem3 = "Comparison Value";
        txtItemVisible = true;
        txtItem = DefaultValueText(ConditionValueFormat());
        break;
    default:
        break;
    }
}

void ConditionBuilderModel::SetupConditionType(int type)
{
    // The click handlers called during the setup all end in ShowCriterionPreview. This flag makes
    // those calls do nothing until the lists agree with the new type.
    setupComplete_ = false;
    conditionType_ = type;
    pointModifier1.visible = false;
    pointModifier2.visible = false;
    aspectModifier.visible = false;
    radixFrameVisible = false;
    midpointFrameVisible = false;
    midpointPicker.visible = false;
    patternsButtonVisible = type == sctPattern;

    SetupItem1(type);
    SetupItem2(type);
    SetupItem3(type);
    SetupValueBox(type);
    if (type == sctMidpoint) {
        // SetupItem1 switched item1 on before it reached the midpoint case, so it has to be hidden
        // again here.
        item1.visible = item2.visible = item3.visible = false;
        FillPointAndCuspList(midpointPicker, -1);
    }
    if (env_.electional &&
        (type == sctAspect || type == sctInHouse || type == sctPhase || type == sctMidpoint)) {
        radixFrameVisible = true;
        radixFrameBelow = type == sctInHouse ? 2 : type == sctMidpoint ? 12 : 3;
    }
    setupComplete_ = true;
    ShowCriterionPreview();
}

void ConditionBuilderModel::ArrangeConditionFrames(bool advancedOn)
{
    const int t = conditionType_;
    // The frame is fixed for six types, on for sctIsPoint and off for the five named next, and
    // follows the switch for the others. It is settled before SetupConditionType because the
    // preview at the end of that call ignores modifiers while the frame is hidden.
    if (t == sctIsPoint)
        modifiersFrameVisible = true;
    else if (t == sctPattern || t == sctChartField || t == sctSky || t == sctShape ||
             t == sctMidpoint)
        modifiersFrameVisible = false;
    else
        modifiersFrameVisible = advancedOn;
    SetupConditionType(conditionType_);
}

void ConditionBuilderModel::TabClick(int type)
{
    conditionType_ = type;
    ArrangeConditionFrames(advanced);
}

void ConditionBuilderModel::SetAdvanced(bool on)
{
    // Switching rebuilds the whole form. List choices noted in remembered come back, but the value
    // box returns to its default text and the comparison lists to their third entry.
    advanced = on;
    ArrangeConditionFrames(on);
}

void ConditionBuilderModel::ShowShapePlanet()
{
    int shape = 0;
    const bool chosen = item1.Code(shape);
    const std::int16_t index = chosen ? FindShapeIndex(shape) : std::int16_t{0};
    // The index is checked against both ends before it is used on the table. A shape without a
    // planet hides item2, and BuildCriterionFromControls then leaves Operand alone.
    if (chosen && index >= 0 && index < kShapeCount && ShapeHasPlanet[static_cast<size_t>(index)]) {
        item2.visible = true;
        lblItem2 = ShapePlanetLabels[static_cast<size_t>(index)];
        FillAnyPlanetList(item2, remembered.shapePlanet);
    } else {
        item2.visible = false;
    }
}

void ConditionBuilderModel::Item1Click()
{
    int code = 0;
    const bool chosen = item1.Code(code);
    switch (conditionType_) {
    case sctChartField:
        if (chosen) {
            // Text fields and other fields compare differently, so a new field swaps the entries
            // of item2 and resets the value box, whose old text may not fit the new format.
            FillComparisonList(IsTextField(code));
            item2.visible = true;
            txtItem = DefaultValueText(ConditionValueFormat());
            remembered.field = code;
        }
        break;
    case sctShape:
        ShowShapePlanet();
        if (chosen)
            remembered.shape = code;
        break;
    case sctPattern:
        if (chosen)
            remembered.pattern = code;
        break;
    case sctSky:
        if (chosen)
            remembered.consideration = code;
        break;
    case sctMidpoint:
        break;
    default:
        if (chosen)
            remembered.point1 = code;
        break;
    }
    ShowCriterionPreview();
}

void ConditionBuilderModel::Item2Click()
{
    int code = 0;
    if (item2.Code(code)) {
        switch (conditionType_) {
        case sctQuantity:
            remembered.quantity = code;
            // The coordinate type sets the format of the value, so whatever was typed is replaced
            // by the default of the new type.
            txtItem = DefaultValueText(ConditionValueFormat());
            break;
        case sctDignity:
            remembered.dignity = code;
            if (KindTakesSet(code)) {
                // The label tells whether item3 already holds rulership sets or was left by
                // another type. Moving between two kinds that both take a set therefore keeps the
                // set the user picked.
                if (item3.entries.empty() || lblItem3 != "Rulership Level") {
                    lblItem3 = "Rulership Level";
                    FillRulershipSets();
                }
                item3.visible = true;
            } else {
                item3.visible = false;
            }
            break;
        case sctInSign:
            remembered.sign = code;
            break;
        case sctInHouse:
            remembered.house = code;
            break;
        case sctPhase:
            remembered.phase = code;
            break;
        case sctShape:
            remembered.shapePlanet = code;
            break;
        case sctAspect:
        case sctAtPosition:
            remembered.aspect = code;
            break;
        default:
            break;
        }
    }
    ShowCriterionPreview();
}

void ConditionBuilderModel::Item3Click()
{
    const int t = conditionType_;
    // Positions are compared, not codes. That works because item1 and item3 list the points in the
    // same order, with cusps after them where present. Against the radix a point may be paired
    // with itself, so the rule is dropped there.
    if ((t == sctAspect || t == sctPhase) && !(radixFrameVisible && radixOption == 1) &&
        item3.index >= 0 && item3.index == item1.index && !item3.entries.empty()) {
        // Moves item1 and not the list just clicked. With both at position 4, item1 goes to 5; at
        // the last entry of item3 it wraps round to 0.
        item1.index = (item1.index + 1) % static_cast<int>(item3.entries.size());
        Item1Click();
    }
    int code = 0;
    // Three types share point3, so a point chosen for an aspect is offered again for a phase.
    if ((t == sctAspect || t == sctPhase || t == sctIsPoint) && item3.Code(code))
        remembered.point3 = code;
    ShowCriterionPreview();
}

void ConditionBuilderModel::RadixOptionClick(int option)
{
    radixOption = option;
    ShowCriterionPreview();
}

void ConditionBuilderModel::ValueChanged(const std::string& text)
{
    txtItem = text;
    // Text can be previewed at every keystroke. A half-typed angle or date is not worth parsing,
    // so the other formats wait for ValueLeft.
    if (ConditionValueFormat() == vfText)
        ShowCriterionPreview();
}

// Rewrites the box in its normal form and returns whether the text could be read. An unreadable
// position is replaced by the text for zero.
bool ConditionBuilderModel::ValueLeft()
{
    bool keep = true;
    if (conditionType_ == sctAtPosition) {
        double value = 0;
        VbBool error = VbFalse;
        ParseAngle(txtItem, value, error);
        if (error != VbFalse) {
            txtItem = ZodiacDegMinSecText(0);
            keep = false;
        } else {
            txtItem = ZodiacDegMinSecText(Nudged(value));
        }
    } else if (conditionType_ == sctQuantity || conditionType_ == sctChartField) {
        // Parsed into a throwaway criterion, since just the normalised text and the verdict are
        // wanted here.
        SearchCriterion scratch;
        std::string normalised;
        keep = ParseConditionValue(txtItem, scratch, normalised);
        txtItem = normalised;
    }
    ShowCriterionPreview();
    return keep;
}

void ConditionBuilderModel::MidpointButton(int button)
{
    if (button < 0 || button > 3)
        return;
    // The digit names the midpoint and the letter its end: button 2 gives "2A", the first point of
    // midpointTag2. MidpointChosen takes the tag apart in the same way.
    static const char* const tags[] = {"1A", "1B", "2A", "2B"};
    midpointPickerTag = tags[button];
    std::int16_t a = 0, b = 0;
    UnpackPointPair(button < 2 ? midpointTag1 : midpointTag2, PointCount, a, b);
    if (!midpointPicker.SelectCode(button % 2 == 0 ? a : b))
        midpointPicker.index = midpointPicker.entries.empty() ? -1 : 0;
    midpointPicker.visible = true;
}

void ConditionBuilderModel::MidpointChosen(int index)
{
    midpointPicker.index = index;
    int point = 0;
    // A choice made before any button was pressed finds no tag and changes no midpoint. The picker
    // is closed in either case.
    if (midpointPickerTag.size() == 2 && midpointPicker.Code(point)) {
        const bool first = midpointPickerTag[0] == '1';
        std::int16_t& tag = first ? midpointTag1 : midpointTag2;
        std::int16_t a = 0, b = 0;
        UnpackPointPair(tag, PointCount, a, b);
        if (midpointPickerTag[1] == 'A')
            a = static_cast<std::int16_t>(point);
        else
            b = static_cast<std::int16_t>(point);
        std::int16_t packed = 0;
        // Tag and caption change together or not at all, so a pair that cannot be packed leaves
        // the old midpoint standing on both sides.
        if (PackPointPair(a, b, PointCount, packed)) {
            tag = packed;
            const SearchTextGlyphs glyphs = Glyphs();
            (first ? midpointCaption1 : midpointCaption2) =
                PointCodeText(a, 0, glyphs) + " | " + PointCodeText(b, 0, glyphs);
        }
    }
    midpointPicker.visible = false;
    ShowCriterionPreview();
}

void ConditionBuilderModel::ModulusLeft(const std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    // The smallest modulus is 0.16667 degrees, ten arc minutes. The test sits slightly lower, so
    // an entry of exactly ten minutes is not treated as too small.
    if (value < 0.1666)
        value = 0.16667;
    // Larger angles wrap round: 450 becomes 90. The test is strict, so a full 360 stays.
    if (value > 360)
        value = ModReal(value, 360);
    // Clearing the selection makes ModulusText return the typed text instead of a list entry.
    midpointModulus.index = -1;
    modulusText = AngleFormText(value, vfAngle);
}

void ConditionBuilderModel::OrbLeft(const std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    // The orb is held between one arc minute and 30 degrees. Unlike the modulus it does not wrap:
    // 45 becomes 30.
    if (value < kArcMinute)
        value = kArcMinute;
    if (value > 30)
        value = 30;
    midpointOrb.index = -1;
    orbText = AngleFormText(value, vfAngle);
}

// An index of -1 means the user typed a value, which ModulusLeft or ShowCriterionInControls left
// in modulusText. OrbText follows the same rule with orbText.
std::string ConditionBuilderModel::ModulusText() const
{
    return midpointModulus.index >= 0 ? midpointModulus.Text() : modulusText;
}

std::string ConditionBuilderModel::OrbText() const
{
    return midpointOrb.index >= 0 ? midpointOrb.Text() : orbText;
}

// Derives the format from the current choice and stores nothing, so it must be asked again after a
// change of item1 or item2. With nothing chosen it answers vfText, which cannot fail to parse.
int ConditionBuilderModel::ConditionValueFormat() const
{
    int code = 0;
    switch (conditionType_) {
    case sctAtPosition:
        return vfZodiac;
    case sctQuantity:
        if (!item2.Code(code))
            return vfText;
        // The cases are codes of the coordinate list in SetupItem2, which follow the order of
        // SearchPositionKinds. Codes not named here are written with a sign.
        switch (code) {
        case 0:
            return vfZodiac;
        case 4:
        case 8:
            return vfAngle;
        case 6:
            return vfSignedNoMinuteMark;
        default:
            return vfSigned;
        }
    case sctChartField:
        if (!item1.Code(code))
            return vfText;
        switch (FieldKind(code)) {
        case 1:
            return vfNumber;
        case 2:
            return vfDate;
        case 3:
            return vfTime;
        case 4:
            return vfLatitude;
        case 5:
            return vfLongitude;
        default:
            return vfText;
        }
    default:
        return vfText;
    }
}

// Writes the parsed value into target and its normal form into normalised even when the text is
// faulty, so the return value alone tells whether to use them. Condition types without a typed
// value return true with normalised empty.
bool ConditionBuilderModel::ParseConditionValue(const std::string& text, SearchCriterion& target,
                                                std::string& normalised) const
{
    normalised.clear();
    if (conditionType_ != sctQuantity && conditionType_ != sctChartField)
        return true;
    const int format = ConditionValueFormat();
    VbBool error = VbFalse;
    switch (format) {
    case vfText:
        target.Text = text;
        normalised = text;
        return true;
    case vfAngle:
    case vfZodiac:
    case vfSigned:
    case vfSignedNoMinuteMark:
        ParseAngle(text, target.Value, error);
        // Formatted from the stored value and not from the input, so the box shows what the search
        // will really use.
        normalised = AngleFormText(target.Value, format);
        break;
    case vfDate: {
        int day = 0, month = 0, year = 0, style = 0;
        ParseDate(text, day, month, year, error, style, true, 1, 0);
        normalised = FormatDateText(day, month, year);
        MakeDateRecord(year, month, day, target.DateValue);
        break;
    }
    case vfTime: {
        int hour = 0, minute = 0, second = 0;
        ParseClockTime(text, hour, minute, second, error, true);
        normalised = FormatTimeText(hour, minute, second);
        MakeTimeRecord(hour, minute, second, target.TimeValue);
        break;
    }
    case vfLongitude:
        ParseLongitude(text, target.Value, error);
        normalised = LongitudeText(target.Value);
        break;
    case vfLatitude:
        ParseLatitude(text, target.Value, error);
        normalised = LatitudeText(target.Value);
        break;
    case vfNumber:
        // ValOr reports no error, so a number field is never refused and unreadable text counts as
        // 0.
        target.Value = ValOr(text, 0);
        normalised = GeneralNumberText(target.Value);
        break;
    default:
        break;
    }
    return error == VbFalse;
}

// Returns false if a value could not be read, yet target is filled as far as possible, which the
// preview relies on. valueFocus, when given, is set if the fault lies in the value box of a
// quantity or chart field.
bool ConditionBuilderModel::BuildCriterionFromControls(SearchCriterion& target,
                                                       bool* valueFocus) const
{
    if (valueFocus != nullptr)
        *valueFocus = false;
    const int t = conditionType_;
    int code = 0;
    // An aspect condition without a chosen aspect, or with code 0, is refused before target is
    // touched.
    if (t == sctAspect && (!item2.Code(code) || code == 0))
        return false;
    target.Type = t;
    target.AndWithPrevious = -1;
    // A list with nothing selected leaves the field as the caller passed it, so a fresh
    // SearchCriterion keeps its defaults.
    auto take = [](const ComboModel& combo, std::int16_t& field) {
        int value = 0;
        if (combo.Code(value))
            field = static_cast<std::int16_t>(value);
    };
    bool error = false;
    switch (t) {
    case sctAspect:
    case sctPhase:
    case sctDignity:
        take(item1, target.Point1);
        take(item2, target.Operand);
        // Dignities without a rulership set hide item3 but do not empty it. The test stops a
        // leftover entry from reaching Point2.
        if (t != sctDignity || item3.visible)
            take(item3, target.Point2);
        break;
    case sctAtPosition: {
        take(item1, target.Point1);
        take(item2, target.Operand);
        VbBool bad = VbFalse;
        ParseAngle(txtItem, target.Value, bad);
        error = bad != VbFalse;
        break;
    }
    case sctPattern:
    case sctSky:
        take(item1, target.Point1);
        break;
    case sctQuantity:
        take(item1, target.Point1);
        take(item2, target.Operand);
        if (item3.index >= 0)
            target.Comparison = item3.index;
        break;
    case sctChartField:
        take(item1, target.Point1);
        if (item2.index >= 0) {
            // Needs Point1 from the line above: the same list position means a text match for a
            // text field and a numeric comparison for the rest.
            if (!IsTextField(target.Point1))
                target.Comparison = item2.index;
            else
                target.TextMatch = item2.index;
        }
        break;
    case sctIsPoint:
        take(item1, target.Point1);
        take(item3, target.Point2);
        break;
    case sctShape:
        take(item1, target.Point1);
        if (item2.visible)
            take(item2, target.Operand);
        break;
    case sctMidpoint: {
        target.Point1 = midpointTag1;
        target.Point2 = midpointTag2;
        VbBool bad = VbFalse;
        double modulus = 0;
        // Goes through the text, which covers list entries and typed values alike. The limits are
        // applied again because the text may not have passed through ModulusLeft or OrbLeft.
        ParseAngle(ModulusText(), modulus, bad);
        if (modulus < kArcMinute)
            modulus = kArcMinute;
        if (modulus > 360)
            modulus = ModReal(modulus, 360);
        target.Modulus = modulus;
        double orb = 0;
        bad = VbFalse;
        ParseAngle(OrbText(), orb, bad);
        target.Orb = std::clamp(orb, kArcMinute, 30.0);
        error = bad != VbFalse;
        break;
    }
    default:
        take(item1, target.Point1);
        take(item2, target.Operand);
        break;
    }
    if (t == sctQuantity || t == sctChartField) {
        std::string normalised;
        if (!ParseConditionValue(txtItem, target, normalised)) {
            error = true;
            if (valueFocus != nullptr)
                *valueFocus = true;
        }
    }
    auto modifierOf = [this](const ComboModel& combo) {
        // Hidden lists keep their last selection, so a modifier counts only while its list and the
        // frame are both visible. Otherwise it is 0.
        int value = 0;
        return combo.visible && modifiersFrameVisible && combo.Code(value) ? value : 0;
    };
    target.Modifier1 = modifierOf(pointModifier1);
    target.AspectMode = modifierOf(aspectModifier);
    target.Modifier2 = modifierOf(pointModifier2);
    // radixOption keeps its value when the frame disappears, so the frame has to be visible as
    // well.
    target.OfRadix = radixFrameVisible && radixOption == 1 ? -1 : 0;
    return !error;
}

bool ConditionBuilderModel::ShowCriterionInControls(const SearchCriterion& c)
{
    // Refused before any control changes, so the form still shows the previous condition.
    if (env_.electional && c.Type == sctChartField && c.Point1 != 3) {
        ShowMessage("This type of search condition is not relevant in an electional search, and "
                    "will be disregarded during the search if left as is.",
                    msg::Information, "Zenthra");
        return false;
    }
    conditionType_ = c.Type;
    // Set ahead of the Item3Click below, which would otherwise push item1 away from a point
    // compared with its own radix place.
    radixOption = c.OfRadix != 0 ? 1 : 0;
    // Without advanced the modifier lists stay hidden and BuildCriterionFromControls would read
    // them as 0, losing the stored modifiers.
    if ((c.Modifier1 != 0 || c.Modifier2 != 0 || c.AspectMode != 0) && !advanced)
        advanced = true;
    // Fills the lists for the new type first, since SelectCode can only find entries that are
    // already there.
    ArrangeConditionFrames(advanced);
    fillingLists_ = true;
    if (c.Type == sctMidpoint) {
        midpointTag1 = c.Point1;
        midpointTag2 = c.Point2;
        const SearchTextGlyphs glyphs = Glyphs();
        for (auto [tag, caption] : {std::pair{midpointTag1, &midpointCaption1},
                                    std::pair{midpointTag2, &midpointCaption2}}) {
            std::int16_t a = 0, b = 0;
            UnpackPointPair(tag, PointCount, a, b);
            *caption = PointCodeText(a, 0, glyphs) + " | " + PointCodeText(b, 0, glyphs);
        }
        // No list entry is selected, so the stored angles are shown as text even where they match
        // none of the presets.
        midpointModulus.index = -1;
        midpointOrb.index = -1;
        modulusText = AngleFormText(c.Modulus, vfAngle);
        orbText = AngleFormText(c.Orb, vfAngle);
    } else {
        // The order of item1, item2, item3 matters: Item1Click fills the comparison list of a
        // chart field, and Item2Click prepares the rulership sets of a dignity.
        if (item1.SelectCode(c.Point1))
            Item1Click();
        pointModifier1.SelectCode(c.Modifier1);
        pointModifier2.SelectCode(c.Modifier2);
    }
    if (c.Type == sctChartField) {
        item2.SelectCode(IsTextField(c.Point1) ? c.TextMatch : c.Comparison);
    } else {
        if (item2.SelectCode(c.Operand))
            Item2Click();
        aspectModifier.SelectCode(c.AspectMode);
    }
    if (c.Type == sctQuantity) {
        item3.SelectCode(c.Comparison);
    } else if (item3.SelectCode(c.Point2)) {
        Item3Click();
    }
    // Comes after the clicks, because Item1Click and Item2Click put the default text into the box.
    if (c.Type == sctAtPosition || c.Type == sctQuantity || c.Type == sctChartField)
        txtItem = ConditionValueText(c.Type, ConditionValueFormat(), c);
    fillingLists_ = false;
    ShowCriterionPreview();
    return true;
}

void ConditionBuilderModel::ShowCriterionPreview()
{
    // Both flags are tested, as a setup and a refill can each be under way without the other.
    if (!setupComplete_ || fillingLists_)
        return;
    SearchCriterion fresh;
    // The result is ignored on purpose: an unfinished condition is previewed with the parts that
    // could be read and defaults for the rest.
    BuildCriterionFromControls(fresh);
    lblCriterion = " FIND   " + CriterionText(fresh, Glyphs());
}

} // namespace zn

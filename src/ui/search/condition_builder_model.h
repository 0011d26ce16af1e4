// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/search/criteria_text.h"
#include "calc/search/search_criteria.h"

namespace zn {

struct AspectSet;

// One entry of an item list: its text (glyph bytes and UTF-8) and its code.
struct ComboEntry {
    std::string text;
    int code = 0;
};

// A list control as the criteria editor's rules see it: entries, the
// selected position (-1 none) and whether it shows.
struct ComboModel {
    std::vector<ComboEntry> entries;
    int index = -1;
    bool visible = false;

    void Clear()
    {
        entries.clear();
        index = -1;
    }
    void Add(std::string text, int code) { entries.push_back({std::move(text), code}); }
    // The code of the selection; false (and code untouched) when none.
    bool Code(int& code) const;
    // The selection's text, empty when none.
    std::string Text() const;
    // Selects the entry of that code; a missing code leaves the selection.
    bool SelectCode(int code);
    // The entry of that code, else the first; nothing on an empty list.
    void SelectCodeOrFirst(int code);
};

// Condition types in tab order, and the tabs' captions.
struct ConditionTab {
    const char* caption;
    int type;
};
const std::vector<ConditionTab>& ConditionTabs();

// Value format codes of the value box.
enum ValueFormat : int {
    vfText = 0,
    vfAngle = 1,
    vfZodiac = 2,
    vfSigned = 3,
    vfSignedNoMinuteMark = 4,
    vfDate = 5,
    vfTime = 6,
    vfLongitude = 7,
    vfLatitude = 8,
    vfNumber = 9,
};

// What the builder takes from the program: the search mode, the search's
// aspect set, the current rulership set and the point and sign glyphs.
struct BuilderEnvironment {
    bool electional = false;
    const AspectSet* aspects = nullptr; // nullptr: SearchAspectSet
    int rulershipSet = 1;
    std::function<std::string(int)> pointGlyph; // empty: the glyph set's
    std::function<std::string(int)> signGlyph;
    // How the window writes a plain number (SearchTextGlyphs::number).
    std::function<std::string(const std::string&)> shownNumber;
};

// The default text of a value format; dates and times are today's.
std::string DefaultValueText(int format);
// A value in the angle form of format 1..4.
std::string AngleFormText(double value, int format);
// The value box's text of a criterion under a format (types 6 and 8); type
// 3 is its zodiac position to the second.
std::string ConditionValueText(int type, int format, const SearchCriterion& criterion);

// The condition builder of the criteria editor: the tab, the item lists,
// the value box, the modifiers, the midpoint pickers and the preview line,
// with the rules that set them up for each condition type, that build a
// criterion from them and show one in them. Lists filled by code run their
// click rules explicitly where a selection must remember or fill.
class ConditionBuilderModel {
  public:
    explicit ConditionBuilderModel(BuilderEnvironment environment = {});

    BuilderEnvironment& Environment() { return env_; }
    void SetElectional(bool electional);

    // The controls.
    ComboModel item1, item2, item3, pointModifier1, pointModifier2, aspectModifier;
    ComboModel midpointModulus, midpointOrb, midpointPicker;
    std::string lblItem1, lblItem2, lblItem3, lblItem4;
    bool lblItem4Visible = false;
    std::string txtItem;
    bool txtItemVisible = false;
    bool txtItemAtItem3 = false; // in the place of item 3, else below it
    bool radixFrameVisible = false;
    int radixOption = 0;     // 0 transiting or same chart, 1 radix chart
    int radixFrameBelow = 0; // the control the radix frame qualifies: 2, 3 or 12
    bool midpointFrameVisible = false;
    std::int16_t midpointTag1 = 101, midpointTag2 = 303;
    std::string midpointCaption1, midpointCaption2;
    std::string midpointPickerTag; // "1A", "1B", "2A", "2B"
    bool patternsButtonVisible = false;
    bool modifiersFrameVisible = false;
    bool advanced = false;
    std::string lblCriterion;

    int ConditionType() const { return conditionType_; }
    std::string TransitPrefix() const { return env_.electional ? "Transiting " : ""; }
    bool ItemLabel1Visible() const { return item1.visible; }
    bool ItemLabel2Visible() const { return item2.visible; }
    bool ItemLabel3Visible() const { return item3.visible || txtItemVisible; }

    // Set up and arrangement.
    void SetupConditionType(int type);
    void ArrangeConditionFrames(bool advancedOn);
    void TabClick(int type);
    void SetAdvanced(bool on);
    void FillModifierLists();

    // The item lists' click rules (the user's choice, or one made by code).
    void Item1Click();
    void Item2Click();
    void Item3Click();
    void ModifierClick() { ShowCriterionPreview(); }
    void RadixOptionClick(int option);

    // The value box: typing, and leaving it (false: the focus goes back).
    void ValueChanged(const std::string& text);
    bool ValueLeft();

    // Midpoint pickers: a button 0..3 opens the picker on its point; a
    // choice replaces that point.
    void MidpointButton(int button);
    void MidpointChosen(int index);
    // Leaving the modulus or orb box: the text read as an angle and bounded.
    void ModulusLeft(const std::string& text);
    void OrbLeft(const std::string& text);
    // The texts of the modulus and orb boxes (a list entry or a typed value).
    std::string ModulusText() const;
    std::string OrbText() const;
    std::string modulusText, orbText;

    int ConditionValueFormat() const;
    // Parses the typed text by the current format (types 6 and 8) into the
    // criterion's value fields; false (message shown) when the text does not
    // read. `normalised` is the text to show.
    bool ParseConditionValue(const std::string& text, SearchCriterion& target,
                             std::string& normalised) const;
    // Fills the target from the controls; false when the controls do not
    // describe a whole criterion (the focus then belongs in the value box
    // when valueFocus is set).
    bool BuildCriterionFromControls(SearchCriterion& target, bool* valueFocus = nullptr) const;
    // Shows a criterion; false when the message said it does not apply.
    bool ShowCriterionInControls(const SearchCriterion& criterion);
    void ShowCriterionPreview();

    SearchTextGlyphs Glyphs() const;

    // Remembered choices (codes of the last choices).
    struct Remembered {
        int point1 = 0, point3 = 0, aspect = 0, sign = 0, house = 0, phase = 0, quantity = 0,
            dignity = 0, pattern = 0, consideration = 0, field = 0, shape = 0, shapePlanet = 0;
    } remembered;

  private:
    std::string PointEntry(int point) const;
    void FillPointAndCuspList(ComboModel& combo, int wanted) const;
    void FillPointList(ComboModel& combo, int wanted) const;
    void FillPlanetList(ComboModel& combo, int wanted) const;
    void FillAnyPlanetList(ComboModel& combo, int wanted) const;
    void FillPointModifierList(ComboModel& combo, bool restricted) const;
    void FillSignList();
    void FillAspectList(bool withRadixAngle);
    void FillComparisonList(bool text);
    void FillRulershipSets();
    void SetupItem1(int type);
    void SetupItem2(int type);
    void SetupItem3(int type);
    void SetupValueBox(int type);
    void RefreshMidpointLabel(std::int16_t& tag, std::string& caption) const;
    void ShowShapePlanet();
    bool DignityTakesSet() const;
    const AspectSet& Aspects() const;

    BuilderEnvironment env_;
    int conditionType_ = 0;
    bool setupComplete_ = false;
    bool fillingLists_ = false;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "calc/aspects/aspect_set.h"

namespace zn {

// The aspect set editor's rules: a working copy of one ".asp" file, the
// detail and orb boxes as texts, the list selection, and the orb options.
// Nothing reaches the file before Save.
//
// Orb box i (0..11) shows kind i / 4 (natal, progressed, transiting),
// column (i / 2) % 2 (luminary or aspect orbs, other or current planet) and
// phase i % 2 (applying, separating); the file keeps the orbs at
// kind + 3 column + 6 phase.
class AspectEditModel {
  public:
    static constexpr int kOrbBoxes = 12;
    static constexpr int kMaxUserAspects = 26; // glyphs A to Z
    static constexpr float kMaxOrb = 30;
    static constexpr double kMaxAngle = 180;
    static constexpr float kMaxRatio = 5;

    // Reads folder + editFile + ".asp". False (the reader's message shown)
    // when the reader refuses the file or finds none: no window opens. An
    // empty file opens as the standard set.
    bool Open(const std::string& folder, const std::string& editFile);
    // Commits the shown aspect, joins the orb mode word and writes the file
    // through the atomic writer; false (reported) when it cannot be written.
    bool Save();

    const AspectSet& Set() const { return set_; }
    AspectSet& Set() { return set_; }
    const std::string& FileName() const { return fileName_; }
    std::string Path() const;
    int Count() const { return set_.Count; }
    // "+ " glyph " " name for an enabled aspect, three blanks for a disabled one.
    std::string EntryText(int n) const;
    bool IsUserAspect(int n) const;
    int Current() const { return current_; }

    // The list: selection (0-based entries) and the focused entry.
    std::vector<bool> selected;
    int focused = 0;
    int SelectedCount() const;

    // The detail boxes as shown.
    std::string nameText, abbText, angleText;
    std::array<std::string, kOrbBoxes> orbText{};

    // Aspects_Click: commits the shown aspect, then shows the focused one.
    void Aspects_Click();
    void CommitAspectDetails(int a);
    // Angle box lost the focus: absolute value, at most 180.
    void NormaliseAngle();
    // An orb typed into box i: absolute value, at most 30, to the targets.
    void EditOrbBox(int box, const std::string& text);
    bool OrbBoxEnabled(int box) const;
    bool DetailsEditable() const { return IsUserAspect(current_); }

    bool CanAdd() const;
    void btnAdd_Click();
    void btnDel_Click();
    void SetEnabled(bool enabled); // Disable / Enable of the selected entries
    void Aspects_DblClick();
    // A typed character (code 32 or more) or the first one pasted becomes
    // the glyph of a shown user aspect.
    void TypeGlyph(const std::string& character);
    void SetColour(std::int32_t colour);
    // The colour of the shown aspect as `choose` answers from its colour and
    // the title "Select Color of " and its name; kept without a chooser.
    using ColourChooser =
        std::function<std::int32_t(std::int32_t colour, const std::string& title)>;
    void ChooseColour(const ColourChooser& choose);
    void StepLineStyle(int d);
    bool RemoveEnabled() const;
    bool RestoreEnabled() const;

    // Orb options and the advanced panels.
    int orbType = 0;
    bool signAlso = false;
    bool panelsShown = false;
    bool AdvancedOptionsInUse() const;
    void ChooseOrbType(int k);
    void SetUnidirectional(bool on);
    void SetMoieties(bool on);
    void SetTrueBody(bool on);
    bool SignAlsoEnabled() const { return orbType != 2; }
    bool OrbBoxesVisible() const { return orbType != 2; }
    std::string LuminaryHeading() const;
    std::string OtherHeading() const;

    // Point ratios: the list (points 1..pointCount), its selection and the
    // current point.
    int pointCount = 0;
    std::vector<bool> pointSelected;
    int pointFocused = 0;
    int currentPoint = 1;
    std::string ratioText;
    std::string RatioEntryText(int point, const std::string& glyph, const std::string& name) const;
    void Points_Click();
    void EditRatio(const std::string& text);

    // Whether leaving the box of that object name, with the text it holds,
    // acts on the model: an orb box, the angle, the ratio, and the name of
    // a user aspect.
    bool LeavingBoxActs(const std::string& box) const;
    void LeaveBox(const std::string& box, const std::string& text);

    // The stored orb of a box for aspect n.
    double& Orb(int n, int box);
    static int OrbIndex(int box);
    static std::string FormatAngle(double value);
    static std::string FormatRatio(float ratio);

  private:
    void ShowOrbs(int n);
    void SelectOnly(int entry);

    AspectSet set_;
    std::string folder_, fileName_;
    int current_ = 0;
};

// The pen of a line style code: dash style max(0, code) and width
// |min(-1, code)|.
int LineStyleDash(int code);
int LineStyleWidth(int code);

// The window's buttons that act on the model alone, by object name; the
// window takes the boxes' texts first and shows the model after.
struct AspectModelCommand {
    const char* name;
    void (*action)(AspectEditModel& model);
};
std::span<const AspectModelCommand> AspectModelCommands();
// The window's switches that each show and set one option of the model.
struct AspectModelSwitch {
    const char* name;
    void (*set)(AspectEditModel& model, bool on);
    bool (*get)(const AspectEditModel& model);
};
std::span<const AspectModelSwitch> AspectModelSwitches();

} // namespace zn

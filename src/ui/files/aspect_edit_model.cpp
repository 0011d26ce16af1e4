// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/aspect_edit_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "calc/aspects/aspect_files.h"
#include "core/basic/numeric.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Holds an aspect set while it is edited, together with the text of the boxes that show one of its
// aspects, and carries changes between the two. Open reads the .asp file and sets up the state;
// Save writes it back. Many edits end in Aspects_Click, which stores the boxes into the aspect
// shown so far (current_) and then loads the focused one. Code that moves or removes records must
// therefore correct current_, or set it to 0, before that call. Records, current_ and currentPoint
// count from 1, while the selection lists and focus fields count from 0.
constexpr int kParallelId = 25;
constexpr int kContraparallelId = 26;
constexpr int kStandardCount = 26;

// A box number packs three choices: four boxes to each chart kind, two to each column, one to each
// phase. Box 7 gives kind 1, column 1, phase 1.
int KindOfBox(int box)
{
    return box / 4;
}
int ColumnOfBox(int box)
{
    return (box / 2) % 2;
}
int PhaseOfBox(int box)
{
    return box % 2;
}

} // namespace

// One code carries both dash and width: positive codes pick a dash at width 1, negative ones a
// width with dash 0. Code 3 is dash 3, width 1; code -3 is dash 0, width 3.
int LineStyleDash(int code)
{
    return std::max(0, code);
}

int LineStyleWidth(int code)
{
    return std::abs(std::min(-1, code));
}

// The record orders its orbs by phase, then column, then kind, unlike the boxes, so each access by
// box goes through this mapping. Box 7 becomes 1 + 3 + 6 = 10.
int AspectEditModel::OrbIndex(int box)
{
    return KindOfBox(box) + 3 * ColumnOfBox(box) + 6 * PhaseOfBox(box);
}

double& AspectEditModel::Orb(int n, int box)
{
    return set_.Record(n).Orbs[static_cast<size_t>(OrbIndex(box))];
}

std::string AspectEditModel::FormatAngle(double value)
{
    // No sign, unpadded degrees, the marks, seconds only when not zero.
    return FormatSignedDMS(value, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse, VbFalse);
}

// std::to_chars ignores the locale, so the decimal mark is a point everywhere; 0.5 gives
// "0.50000".
std::string AspectEditModel::FormatRatio(float ratio)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(ratio),
                                   std::chars_format::fixed, 5);
    return std::string(text, end.ptr);
}

// The folder is joined as it stands, so it must already end in a separator.
std::string AspectEditModel::Path() const
{
    return folder_ + TrimTrailingBlanks(fileName_) + ".asp";
}

// When this returns false, the folder, file name and set have already been replaced, but the
// selection lists and box texts have not been rebuilt for them.
bool AspectEditModel::Open(const std::string& folder, const std::string& editFile)
{
    folder_ = folder;
    fileName_ = TrimTrailingBlanks(editFile);
    set_ = AspectSet{};
    std::string bytes;
    // An existing file of zero length counts as a new set: its read error is passed over and the
    // standard aspects are filled in, with the planet ratios of the set in use.
    const bool emptyFile = ReadWholeFile(Path(), bytes) && bytes.empty();
    std::int16_t result = -1;
    ReadAspectFile(Path(), true, false, set_, result);
    if (result != 0 && !emptyFile)
        return false;
    if (emptyFile && set_.Count < kStandardCount) {
        MakeStandardAspectSet(set_);
        set_.PlanetOrbRatios = CurrentAspectSet.PlanetOrbRatios;
    }
    SetAspectColours(set_);
    panelsShown = set_.OrbMode != 0 || set_.TrueBody;
    // Keeps the point list within the ratio table, whatever the global count says.
    pointCount = std::clamp<int>(PointCount, 0, kPlanetOrbRatioCount);
    pointSelected.assign(static_cast<size_t>(pointCount), false);
    pointFocused = 0;
    selected.assign(static_cast<size_t>(set_.Count), false);
    focused = 0;
    // The boxes may still hold an aspect of the previous file; with 0 here, the first
    // Aspects_Click loads without storing them into the new set.
    current_ = 0;
    // The low two bits of OrbMode hold the orb type and bit 4 the sign switch: mode 5 is type 1
    // with signAlso on. Save packs them the same way.
    orbType = set_.OrbMode & 3;
    signAlso = (set_.OrbMode & 4) != 0;
    // The point comes first because it sets ratioText, which ShowOrbs multiplies by when the orb
    // type is 1.
    if (pointCount > 0)
        Points_Click();
    Aspects_Click();
    ChooseOrbType(orbType);
    return true;
}

bool AspectEditModel::Save()
{
    // Stores what the boxes show, so that an edit not yet committed reaches the file.
    Aspects_Click();
    set_.OrbMode = static_cast<std::int16_t>(orbType + (signAlso ? 4 : 0));
    std::string error;
    if (!WriteFileAtomically(Path(), AspectSetBytes(set_), &error)) {
        ShowMessage(Path() + "\r\n\r\n" + error, msg::OKOnly | msg::Critical, "File Open Error");
        return false;
    }
    return true;
}

std::string AspectEditModel::EntryText(int n) const
{
    const AspectRecord& r = set_.Record(n);
    return (r.Enabled ? "+ " : "   ") + r.Glyph + " " + TrimTrailingBlanks(r.Name);
}

// User aspects sit between the first 24 standard ones and the two parallels, which stay last. With
// 26 records there are none; with 28, records 25 and 26 are the user's.
bool AspectEditModel::IsUserAspect(int n) const
{
    return n >= kStandardCount - 1 && n <= set_.Count - 2;
}

int AspectEditModel::SelectedCount() const
{
    return static_cast<int>(std::count(selected.begin(), selected.end(), true));
}

// An entry outside the list leaves nothing selected; Aspects_Click then clamps the focus and
// selects that entry.
void AspectEditModel::SelectOnly(int entry)
{
    std::fill(selected.begin(), selected.end(), false);
    if (entry >= 0 && entry < static_cast<int>(selected.size()))
        selected[static_cast<size_t>(entry)] = true;
    focused = entry;
}

void AspectEditModel::Aspects_Click()
{
    if (set_.Count < 1)
        return;
    // current_ still names the aspect the boxes belong to, so this must run before the boxes are
    // refilled and current_ moves on.
    if (current_ > 0 && current_ <= set_.Count)
        CommitAspectDetails(current_);
    focused = std::clamp(focused, 0, set_.Count - 1);
    const int n = focused + 1;
    if (SelectedCount() == 0)
        selected[static_cast<size_t>(focused)] = true;
    const AspectRecord& r = set_.Record(n);
    nameText = TrimBlanks(r.Name);
    abbText = TrimBlanks(r.Abbreviation);
    angleText = FormatAngle(r.Angle);
    ShowOrbs(n);
    current_ = n;
}

void AspectEditModel::ShowOrbs(int n)
{
    const double ratio = NumberFromText(ratioText);
    for (int box = 0; box < kOrbBoxes; ++box) {
        double value = static_cast<float>(Orb(n, box));
        // With planet ratios the second column is calculated, not stored: box - 2 is the same row
        // and phase in the first column. A first-column orb of 8 and a ratio of 0.5 show as 4.
        if (orbType == 1 && ColumnOfBox(box) == 1)
            value = ratio * static_cast<float>(Orb(n, box - 2));
        orbText[static_cast<size_t>(box)] = FormatAngle(value);
    }
}

bool AspectEditModel::OrbBoxEnabled(int box) const
{
    if (current_ < 1 || !set_.Record(current_).Enabled)
        return false;
    return !(orbType == 1 && ColumnOfBox(box) == 1);
}

// Standard aspects keep their name, abbreviation and angle; only their orbs are taken from the
// boxes. Orbs are stored just for an enabled aspect and never from the calculated column, which
// would overwrite the record's own second-column orbs.
void AspectEditModel::CommitAspectDetails(int a)
{
    AspectRecord& r = set_.Record(a);
    if (IsUserAspect(a)) {
        NormaliseAngle();
        r.Angle = AngleTextValue(angleText);
        r.Name = TrimBlanks(nameText).substr(0, 20);
        r.Abbreviation = TrimBlanks(abbText).substr(0, 4);
    }
    // Aspects by sign only use no orbs, so the stored ones are left as they are.
    if (orbType == 2)
        return;
    for (int box = 0; box < kOrbBoxes; ++box)
        if (r.Enabled && !(orbType == 1 && ColumnOfBox(box) == 1))
            Orb(a, box) = AngleTextValue(orbText[static_cast<size_t>(box)]);
}

// Drops the sign and caps the value at kMaxAngle, so -60 becomes 60. Only the text changes here;
// the record gets the angle in CommitAspectDetails.
void AspectEditModel::NormaliseAngle()
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(angleText, value, error);
    value = std::fabs(value);
    if (value > kMaxAngle)
        value = kMaxAngle;
    angleText = FormatAngle(value);
}

void AspectEditModel::EditOrbBox(int box, const std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    value = std::fabs(value);
    if (static_cast<float>(value) > kMaxOrb)
        value = kMaxOrb;
    orbText[static_cast<size_t>(box)] = FormatAngle(value);
    std::vector<int> targets;
    // With one entry selected the edit goes to the shown aspect; otherwise every selected aspect
    // gets the same orb.
    if (current_ > 0 && SelectedCount() == 1)
        targets.push_back(current_);
    else
        for (int i = 0; i < set_.Count; ++i)
            if (selected[static_cast<size_t>(i)])
                targets.push_back(i + 1);
    // Flipping the lowest bit gives the other phase of the same row and column: 8 and 9 are
    // partners, as are 10 and 11.
    const int partner = box ^ 1;
    for (int t : targets) {
        Orb(t, box) = value;
        // The parallels are known by their Number, since their position shifts as user aspects are
        // added.
        const int id = set_.Record(t).Number;
        // Transiting orbs and the parallels have one orb for both phases.
        if (KindOfBox(box) == 2 || id == kParallelId || id == kContraparallelId) {
            // The partner's text must follow for the shown aspect, or the next commit would write
            // the old text back over this value.
            Orb(t, partner) = value;
            if (t == current_)
                orbText[static_cast<size_t>(partner)] = orbText[static_cast<size_t>(box)];
        }
    }
}

bool AspectEditModel::CanAdd() const
{
    return set_.Count - kStandardCount < kMaxUserAspects;
}

void AspectEditModel::btnAdd_Click()
{
    if (!CanAdd() || set_.Count < 2)
        return;
    const int oldCount = set_.Count;
    const int position = oldCount - 1; // just before the two parallels
    AspectRecord added;
    added.Number = 0;
    added.Name = "New Aspect";
    added.Abbreviation = "New";
    // The first added aspect brings the count to 27 and gets 65, "A"; the next gets "B".
    added.Glyph = std::string(1, static_cast<char>(65 + (oldCount + 1) - 27));
    added.Angle = 0;
    added.Priority = 1;
    added.Harmonic = 1.0f;
    added.Enabled = true;
    added.Colour = 0;
    added.LineStyle = 0;
    // Element 0 of Aspects lies before record 1, so the record number serves as the offset here,
    // while the selection list needs one less.
    set_.Aspects.insert(set_.Aspects.begin() + position, added);
    set_.Count = static_cast<std::int16_t>(oldCount + 1);
    selected.insert(selected.begin() + (position - 1), false);
    // The shown aspect keeps what its boxes show, at its new place.
    if (current_ >= position)
        ++current_;
    if (current_ > 0)
        CommitAspectDetails(current_);
    // The new aspect starts with the orbs of the record after it, the first parallel. The commit
    // above comes earlier so that orbs edited on that parallel are copied too.
    set_.Record(position).Orbs = set_.Record(position + 1).Orbs;
    SelectOnly(position - 1);
    // The boxes still show another aspect; 0 keeps Aspects_Click from storing them into the new
    // one.
    current_ = 0;
    Aspects_Click();
}

void AspectEditModel::btnDel_Click()
{
    if (!IsUserAspect(current_))
        return;
    const int position = current_;
    set_.Aspects.erase(set_.Aspects.begin() + position);
    set_.Count = static_cast<std::int16_t>(set_.Count - 1);
    selected.erase(selected.begin() + (position - 1));
    SelectOnly(position - 1);
    // The next record has moved into this position, and the deleted aspect's box texts must not be
    // stored into it.
    current_ = 0;
    Aspects_Click();
}

void AspectEditModel::SetEnabled(bool enabled)
{
    for (int i = 0; i < set_.Count; ++i)
        if (selected[static_cast<size_t>(i)])
            set_.Record(i + 1).Enabled = enabled;
    Aspects_Click();
}

// The focused aspect decides the new state, and all selected ones take it, even if they differed
// before.
void AspectEditModel::Aspects_DblClick()
{
    SetEnabled(!set_.Record(focused + 1).Enabled);
}

void AspectEditModel::TypeGlyph(const std::string& character)
{
    if (!IsUserAspect(current_) || character.empty())
        return;
    const std::string bytes = Utf8ToCp1252(character);
    // Control characters are refused, as are characters whose conversion yields nothing; of longer
    // input only the first byte is kept.
    if (bytes.empty() || static_cast<unsigned char>(bytes[0]) < 32)
        return;
    set_.Record(current_).Glyph = bytes.substr(0, 1);
    Aspects_Click();
}

void AspectEditModel::SetColour(std::int32_t colour)
{
    if (IsUserAspect(current_))
        set_.Record(current_).Colour = colour;
}

void AspectEditModel::StepLineStyle(int d)
{
    if (current_ < 1)
        return;
    std::int16_t& s = set_.Record(current_).LineStyle;
    int v = s + d;
    // Code -1 would look the same as 0 (dash 0, width 1), so it is skipped: up from -2 goes to 0,
    // down from 0 goes to -2. The ends wrap, 4 to -5 and back.
    if (v == -1)
        v = d - 1;
    if (v < -5)
        v = 4;
    if (v >= 5)
        v = -5;
    s = static_cast<std::int16_t>(v);
}

// With several aspects selected both this and RestoreEnabled are true, since the selection may mix
// enabled and disabled ones.
bool AspectEditModel::RemoveEnabled() const
{
    return SelectedCount() > 1 || (current_ > 0 && set_.Record(current_).Enabled);
}

bool AspectEditModel::RestoreEnabled() const
{
    return SelectedCount() > 1 || (current_ > 0 && !set_.Record(current_).Enabled);
}

bool AspectEditModel::AdvancedOptionsInUse() const
{
    return orbType != 0 || set_.TrueBody;
}

void AspectEditModel::ChooseOrbType(int k)
{
    orbType = k;
    // "Sign only" and "sign as well as orb" exclude each other, so a file with mode 6 opens as
    // type 2 with the switch off.
    if (k == 2)
        signAlso = false;
    Aspects_Click();
}

// Unidirectional orbs and moieties exclude each other: turning one on turns the other off, while
// turning one off leaves the other alone.
void AspectEditModel::SetUnidirectional(bool on)
{
    set_.Unidirectional = on;
    if (on)
        set_.UseMoieties = false;
}

void AspectEditModel::SetMoieties(bool on)
{
    set_.UseMoieties = on;
    if (on)
        set_.Unidirectional = false;
}

void AspectEditModel::SetTrueBody(bool on)
{
    set_.TrueBody = on;
}

std::string AspectEditModel::LuminaryHeading() const
{
    return orbType == 0 ? "- Luminary Orbs -" : "- Aspect Orbs -";
}

std::string AspectEditModel::OtherHeading() const
{
    return orbType == 0 ? "- Other Orbs -" : "- Current Planet -";
}

std::string AspectEditModel::RatioEntryText(int point, const std::string& glyph,
                                            const std::string& name) const
{
    return glyph + " " + name + "\t" +
           FormatRatio(set_.PlanetOrbRatios[static_cast<size_t>(point)]);
}

void AspectEditModel::Points_Click()
{
    if (pointCount < 1)
        return;
    pointFocused = std::clamp(pointFocused, 0, pointCount - 1);
    const int p = pointFocused + 1;
    if (std::none_of(pointSelected.begin(), pointSelected.end(), [](bool b) { return b; }))
        pointSelected[static_cast<size_t>(pointFocused)] = true;
    // ratioText must be set before Aspects_Click, which works out the second orb column from it.
    ratioText = FormatRatio(set_.PlanetOrbRatios[static_cast<size_t>(p)]);
    if (set_.Count > 0)
        Aspects_Click();
    currentPoint = p;
}

void AspectEditModel::EditRatio(const std::string& text)
{
    double r = NumberFromText(text);
    // Written as a negation so that a NaN also becomes 0.
    if (!(r >= 0))
        r = 0;
    if (r > kMaxRatio)
        r = kMaxRatio;
    ratioText = FormatRatio(static_cast<float>(r));
    // If the focus is still on the shown point, the ratio goes to all selected points. If it has
    // already moved, the edit belongs to the point shown before, and only that one is changed.
    if (pointFocused + 1 == currentPoint) {
        for (int i = 0; i < pointCount; ++i)
            if (pointSelected[static_cast<size_t>(i)])
                set_.PlanetOrbRatios[static_cast<size_t>(i) + 1] = static_cast<float>(r);
    } else {
        set_.PlanetOrbRatios[static_cast<size_t>(currentPoint)] = static_cast<float>(r);
    }
    Aspects_Click();
}

namespace {

// The orb box of an object name "AspOrb0".."AspOrb11", else -1.
int OrbBoxOfName(const std::string& box)
{
    constexpr std::string_view kPrefix = "AspOrb";
    if (box.size() <= kPrefix.size() || box.compare(0, kPrefix.size(), kPrefix) != 0)
        return -1;
    int n = 0;
    for (size_t i = kPrefix.size(); i < box.size(); ++i) {
        if (box[i] < '0' || box[i] > '9')
            return -1;
        n = 10 * n + (box[i] - '0');
    }
    return n < AspectEditModel::kOrbBoxes ? n : -1;
}

} // namespace

// Needs a shown aspect. Without a chooser the colour stays as it is, and SetColour ignores any
// choice for a standard aspect.
void AspectEditModel::ChooseColour(const ColourChooser& choose)
{
    const AspectRecord& r = set_.Record(current_);
    const std::string title = "Select Color of " + TrimBlanks(r.Name);
    SetColour(choose ? choose(r.Colour, title) : r.Colour);
}

bool AspectEditModel::LeavingBoxActs(const std::string& box) const
{
    return OrbBoxOfName(box) >= 0 || box == "AspectAng" || box == "txtRatio" ||
           (box == "AspectNam" && IsUserAspect(current_));
}

// Only the orb and ratio boxes use `text`; the angle and name are read from angleText and
// nameText, which must already hold what was typed.
void AspectEditModel::LeaveBox(const std::string& box, const std::string& text)
{
    if (const int orb = OrbBoxOfName(box); orb >= 0)
        EditOrbBox(orb, text);
    else if (box == "AspectAng")
        NormaliseAngle();
    else if (box == "AspectNam")
        Aspects_Click();
    else if (box == "txtRatio")
        EditRatio(text);
}

// The table is static, so the returned span stays valid after the call; the same holds for the
// switches below.
std::span<const AspectModelCommand> AspectModelCommands()
{
    static constexpr std::array<AspectModelCommand, 7> kCommands{{
        {"btnAdd", [](AspectEditModel& m) { m.btnAdd_Click(); }},
        {"btnDel", [](AspectEditModel& m) { m.btnDel_Click(); }},
        {"RemoveButton", [](AspectEditModel& m) { m.SetEnabled(false); }},
        {"RestoreButton", [](AspectEditModel& m) { m.SetEnabled(true); }},
        {"UpDown1Up", [](AspectEditModel& m) { m.StepLineStyle(1); }},
        {"UpDown1Down", [](AspectEditModel& m) { m.StepLineStyle(-1); }},
        {"btnAdvanced", [](AspectEditModel& m) { m.panelsShown = !m.panelsShown; }},
    }};
    return kCommands;
}

std::span<const AspectModelSwitch> AspectModelSwitches()
{
    static constexpr std::array<AspectModelSwitch, 4> kSwitches{{
        {"chkSignAlso", [](AspectEditModel& m, bool on) { m.signAlso = on; },
         [](const AspectEditModel& m) { return m.signAlso; }},
        {"chkUniDirect", [](AspectEditModel& m, bool on) { m.SetUnidirectional(on); },
         [](const AspectEditModel& m) { return m.Set().Unidirectional; }},
        {"chkUseMoeity", [](AspectEditModel& m, bool on) { m.SetMoieties(on); },
         [](const AspectEditModel& m) { return m.Set().UseMoieties; }},
        {"chkTrueBody", [](AspectEditModel& m, bool on) { m.SetTrueBody(on); },
         [](const AspectEditModel& m) { return m.Set().TrueBody; }},
    }};
    return kSwitches;
}

} // namespace zn

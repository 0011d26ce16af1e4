// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/aspects/aspect_display_filter.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "ui/common/control_table.h"

namespace zn {

struct ProgramSettingsData;

// "Aspect Highlighting & Filtering": the dialog works on a copy of the
// program-wide highlighting and filter records and copies it back on Apply
// (or auto apply) and OK only.

// The most orb bands of the absolute highlight type.
constexpr int kMaxOrbBands = 10;

// One item of a list: its text and item data.
struct AspHighItem {
    std::string text;
    int data = 0;
};

struct AspHighModel {
    AspectHighlightRule highlight; // bands: MaxOrb and Multipliers, one entry each
    AspectFilterRule filter;
    bool loading = false;   // Apply does nothing while the dialog loads
    std::string aspectFile; // the aspect set file cmbAspect was built from
    int tag = -1;           // zero-based tab; -1 before the first activation
    int selectedBand = -1;  // zero-based line of lstOrbs; -1 none
    std::vector<AspHighItem> harmonics, aspects, patterns, points;

    int BandCount() const { return static_cast<int>(highlight.MaxOrb.size()); }
};

// The dialog's copy of the program-wide records. Values are held within
// the dialog's ranges (bands 0..10, widths and multiplier 1..10, percent
// 5..100, harmonic 1..12, applying mode 0..2) whatever the settings file
// held; with no band three are made: 1 degree width 6, 2 width 4, 3 width 2.
AspHighModel LoadAspHigh(const ProgramSettingsData& settings);

// The line of band n in lstOrbs: "Orb < 1°00'     LineWidth = 6".
std::string OrbBandLine(const AspHighModel& model, int band);
// An orb as the text boxes show it (degrees and minutes).
std::string OrbText(double orb);

// What is enabled for the highlight and filter types.
struct AspHighEnabling {
    bool multiplier = false; // txtMaxThickness, udMaxThickness, its label
    bool bands = false;      // lstOrbs, txtOrb, "Max Orb"
    bool add = false, del = false;
    bool percent = false, maxOrb = false, harmonic = false, aspect = false, pattern = false,
         point = false, appSep = false;
};
AspHighEnabling AspHighEnabled(const AspHighModel& model);

// The highlight type; for type 5 the first band becomes selected. Never
// applies by itself.
void ChooseHighlightType(AspHighModel& model, int type);
// The value udMaxThickness shows: the selected band's width in type 5, else
// the multiplier.
int ThicknessShown(const AspHighModel& model);

// "Add": a last band one degree beyond the last with its width less one
// (never below 1), selected. Nothing at 10 bands.
void AddOrbBand(AspHighModel& model);
// "Del": the selected band goes and the first is selected. Nothing with one
// band left.
void DeleteOrbBand(AspHighModel& model);

// Leaving txtOrb with band `band` selected. A text that is not an angle has
// shown the parser's message and gives false (the focus goes back). An orb
// not above the previous band's is set to that + 0.02, one not below the
// next band's to that - 0.01, each after its message.
bool SetBandOrb(AspHighModel& model, int band, const std::string& text);
// Leaving txtMaxThickness (or a step of its up-down): the rounded value
// within 1..10 becomes the selected band's width in type 5, else the
// multiplier; returns it.
int SetThickness(AspHighModel& model, double value);

// Where the dialog asks the chart windows to draw again, in order: the main
// window, the chart page window, the animated chart window, the preview
// window. A window that is not loaded reports itself not visible.
struct AspHighWindow {
    std::function<bool()> visible;
    std::function<void()> redraw;
};
using AspHighWindows = std::vector<AspHighWindow>;
bool AnyChartWindowVisible(const AspHighWindows& windows);
// The chart windows the dialog redraws, installed by the main window (tests
// install spies); none until then.
void InstallAspHighWindows(AspHighWindows windows);
const AspHighWindows& CurrentAspHighWindows();

// Apply: both working records into the program-wide ones, then a redraw of
// every visible chart window. Nothing while loading.
void ApplyAspHigh(const AspHighModel& model, ProgramSettingsData& settings,
                  const AspHighWindows& windows);
// Auto apply: Apply when "Auto apply changes" is on.
void AutoApplyAspHigh(const AspHighModel& model, ProgramSettingsData& settings,
                      const AspHighWindows& windows);
// The filter type, then auto apply.
void ChooseFilterType(AspHighModel& model, int type, ProgramSettingsData& settings,
                      const AspHighWindows& windows);
// OK: the highlighting record goes over; with "Switch filtering off after
// close" the filter type becomes 0 (auto applied); then the filter record
// goes over. No redraw of its own.
void ConfirmAspHigh(AspHighModel& model, ProgramSettingsData& settings,
                    const AspHighWindows& windows);
// Cancel, Esc or closing: nothing of the working copy is kept; when the
// program-wide auto reset is on, the program-wide filter type becomes 0 and
// the visible chart windows draw again.
void CloseAspHigh(ProgramSettingsData& settings, const AspHighWindows& windows);

// Leaving txtOrbPercent: the rounded value within 5..100, stored; returns it.
int SetFilterPercent(AspHighModel& model, double value);
// Leaving txtMaxOrb: false for a text that is not an angle (message shown).
bool SetFilterMaxOrb(AspHighModel& model, const std::string& text);

// cmbHarmonic: "1st Harmonic" .. "12th Harmonic", data 1..12.
std::vector<AspHighItem> HarmonicItems();
// cmbAspect from the aspect set read from `file`: aspects 2 to Count - 2 by
// name (20 characters), data the aspect number. Rebuilt only when the file
// differs (without regard to case) from the one the list came from; the
// filter's aspect is then kept when listed, else it becomes the first.
// True when rebuilt.
bool RefreshAspectList(AspHighModel& model, const AspectSet& set, const std::string& file);
// cmbAspectPattern: the patterns in use, data the pattern's position.
std::vector<AspHighItem> PatternItems();
// cmbPoint: the points in use in planet order that exist in coordinate
// system `coordinates` (1 geocentric, 2 heliocentric), data the point.
std::vector<AspHighItem> PointItems(int coordinates);
// The coordinate system of the current chart: heliocentric, or geocentric
// for every other and with no current chart.
int CurrentChartCoordinates();
// The index of the item with this data; -1 when none has it.
int ItemIndexOf(const std::vector<AspHighItem>& items, int data);

// Ctrl+Tab: the next tab, from the last back to the first.
int NextAspHighTab(int tag);

// The window's two pages in tab order. Highlighting: the six types across
// the page, then the orb bands with their orb and line width (the width's
// box and spinner share a cell, made between the two tables), the band
// buttons and the line switches.
inline constexpr ControlCell kHighlightTypeCells[] = {
    {"", ControlKind::RadioButton, "&No highlighting", 0, 0, 1, 3},
    {"", ControlKind::RadioButton, "By relative tightness of orb (linear)", 1, 0, 1, 3},
    {"", ControlKind::RadioButton, "By relative tightness of orb (sqr)", 2, 0, 1, 3},
    {"", ControlKind::RadioButton, "By relative tightness of orb (sqr*sqr)", 3, 0, 1, 3},
    {"", ControlKind::RadioButton, "Partile aspects only (same degree)", 4, 0, 1, 3},
    {"", ControlKind::RadioButton, "By absolute tightness of orb:", 5, 0, 1, 3},
    {.name = "lstOrbs", .kind = ControlKind::ListBox, .row = 6, .rowSpan = 4, .minWidth = 260},
    {"lblMaxOrb", ControlKind::Label, "Max Orb", 6, 1},
    {"txtOrb", ControlKind::LineEdit, "", 6, 2},
    {"lblMaxThickness", ControlKind::Label, "Line Width Multiplier", 7, 1},
};
// The width's box and its spinner (1 to 10) in one row.
inline constexpr ControlCell kMaxThicknessCells[] = {
    {"", ControlKind::LineEdit},
    {.name = "", .kind = ControlKind::SpinBox, .minimum = 1, .maximum = 10},
};
inline constexpr ControlCell kHighlightOptionCells[] = {
    {.name = "btnAdd",
     .kind = ControlKind::Button,
     .text = "Add",
     .row = 8,
     .column = 1,
     .autoDefault = false},
    {.name = "btnDel",
     .kind = ControlKind::Button,
     .text = "Del",
     .row = 8,
     .column = 2,
     .autoDefault = false},
    {"chkDrawConjunction", ControlKind::CheckBox, "Display conjunction aspect lines", 10, 0, 1, 3},
    {"chkAppSepStyle", ControlKind::CheckBox, "App=Solid Sep=Dotted", 11, 0, 1, 3},
};
// Filtering: the eight types down the first column, each with the value it
// filters by beside it (the percentage's box and spinner share a cell, made
// between the two tables), then the two switches.
inline constexpr ControlCell kFilterTypeCells[] = {
    {"", ControlKind::RadioButton, "&No filtering", 0, 0},
    {"", ControlKind::RadioButton, "By applying/separating", 1, 0},
    {"", ControlKind::RadioButton, "By % of maximum orb", 2, 0},
    {"", ControlKind::RadioButton, "By absolute maximum orb", 3, 0},
    {"", ControlKind::RadioButton, "By aspect harmonic", 4, 0},
    {"", ControlKind::RadioButton, "By individual aspect", 5, 0},
    {"", ControlKind::RadioButton, "By aspect pattern", 6, 0},
    {"", ControlKind::RadioButton, "By chart point", 7, 0},
};
// The bottom row: the transparency switch at the left, the buttons at the
// right (column 1 takes the room between), none of them taking Enter.
inline constexpr ControlCell kAspHighButtonCells[] = {
    {.name = "chkTransparent", .kind = ControlKind::CheckBox, .text = "&Transparent"},
    {.name = "btnOK", .kind = ControlKind::Button, .text = "OK", .column = 2, .autoDefault = false},
    {.name = "btnApply",
     .kind = ControlKind::Button,
     .text = "Apply",
     .column = 3,
     .autoDefault = false},
    {.name = "btnCancel",
     .kind = ControlKind::Button,
     .text = "Cancel",
     .column = 4,
     .autoDefault = false},
};
// The percentage's box and its spinner (5 to 100) in one row.
inline constexpr ControlCell kOrbPercentCells[] = {
    {"", ControlKind::LineEdit},
    {.name = "", .kind = ControlKind::SpinBox, .minimum = 5, .maximum = 100},
};
inline constexpr ControlCell kFilterOptionCells[] = {
    {"txtMaxOrb", ControlKind::LineEdit, "", 3, 1},
    {"cmbHarmonic", ControlKind::ComboBox, "", 4, 1},
    {"cmbAspect", ControlKind::ComboBox, "", 5, 1},
    {"cmbAspectPattern", ControlKind::ComboBox, "", 6, 1},
    {"cmbPoint", ControlKind::ComboBox, "", 7, 1},
    {"cmbAppSep", ControlKind::ComboBox, "", 8, 1},
    {"chkAutoApply", ControlKind::CheckBox, "Auto apply changes", 9, 0, 1, 2},
    {"chkAutoReset", ControlKind::CheckBox, "Switch filtering off after close", 10, 0, 1, 2},
};

} // namespace zn

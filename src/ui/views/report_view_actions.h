// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/common/control_table.h"
#include "ui/print/print_wait_model.h"
#include "ui/views/chart_image_formats.h"
#include "ui/views/chart_options_rows.h"
#include "ui/views/report_view_model.h"

class QWidget;

namespace zn {

// What the report window's buttons and boxes do beyond their widgets: the
// commands it hands on, the print requests it makes and the settings they
// change.

// The report style's switches, in one column.
inline constexpr ControlCell kReportStyleCells[] = {
    {"checkHeader", ControlKind::CheckBox, "&Full Headers", 0, 0},
    {"checkBold", ControlKind::CheckBox, "&Bold Text", 1, 0},
    {"checkGlyphs", ControlKind::CheckBox, "Use &Glyphs", 2, 0},
    {"checkColours", ControlKind::CheckBox, "Use C&olors", 3, 0},
    {.name = "checkZodiacSort",
     .kind = ControlKind::CheckBox,
     .text = "Zodiac Sort",
     .row = 4,
     .toolTip = "Asteroids Zodiacal sort"},
};
// The option boxes beside the report style, in one column: the rulership
// system, the modulus and the orb, each under its label, then the releasing
// table's target date and start (shown with that table only).
inline constexpr ControlCell kReportOptionCells[] = {
    {"", ControlKind::Label, "Rulerships", 0, 0},
    {"rulers", ControlKind::ComboBox, "", 1, 0},
    {"", ControlKind::Label, "Modulus", 2, 0},
    {"modAng", ControlKind::EditableComboBox, "", 3, 0},
    {"", ControlKind::Label, "Orb", 4, 0},
    {"orbAng", ControlKind::LineEdit, "", 5, 0},
    {.name = "targetDate",
     .kind = ControlKind::LineEdit,
     .row = 6,
     .hidden = true,
     .placeholder = "Target date"},
    {.name = "ZodiacalStart", .kind = ControlKind::ComboBox, .row = 7, .hidden = true},
};
// The command buttons in one column: Patterns, Charts, the Firdaria
// table's Interps (shown with that table only), Print, Copy and Quit.
inline constexpr ControlCell kReportButtonCells[] = {
    {"", ControlKind::Button, "P&atterns..."},
    {"", ControlKind::Button, "C&harts..."},
    {.name = "", .kind = ControlKind::Button, .text = "&Interps...", .hidden = true},
    {"", ControlKind::Button, "&Print..."},
    {"", ControlKind::Button, "&Copy"},
    {"", ControlKind::Button, "&Quit"},
};

// On activation the report is made again when its charts changed or a
// redraw waits; once shown it records the charts and no redraw waits.
bool ReportNeedsRefresh(const ReportViewState& state);
void MarkReportShown(ReportViewState& state);

// The lines of the report store the window shows: a closed report's count;
// an open one shows nothing.
int ShownReportLineCount();

// The fonts of the report lines: the screen's and the printer's as the font
// manager holds them ("Default" before it is made), and the glyph font.
std::string ReportScreenFontName();
std::string ReportPrinterFontName();
std::string ReportAstroFontName();

// The modulus and orb boxes' texts (with the program's decimal mark) into
// the settings the report writers read.
void StoreReportAngles(const std::string& modulus, const std::string& orb);

// A modulus or orb typed (with the program's decimal mark): the box's text
// as it then reads and whether the report must be made again, the value
// differing from the setting. Not taken, with its message said, when the
// text cannot be read.
struct ReportAngleEntry {
    bool Taken = false;
    std::string Text;
    bool Changed = false;
    bool operator==(const ReportAngleEntry&) const = default;
};
ReportAngleEntry EnterReportModulus(const std::string& typed);
ReportAngleEntry EnterReportOrb(const std::string& typed);

// The rulership systems of the Rulerships box, from the first, and the
// entry (from 0) of the system set, within the box's `count` entries.
std::vector<std::string> ReportRulershipEntries();
int ReportRulershipIndex(int count);
// A rulership system chosen in the box (from 0).
void ChooseReportRulership(int index);

// The releasing table's start chosen by its text: taken, and kept in the
// settings file.
void ChooseReleasingStart(const std::string& text);

// The Patterns button: the pattern choice from its first pattern; nothing
// while the main window has installed none.
void ShowReportPatterns(QWidget* parent);
// The Charts button: the chart choice for the report chart; a choice
// applied makes the current chart the report chart (and no chart B), then
// runs `reDisplay`. Nothing while none is installed.
void ChooseReportCharts(const std::function<void()>& reDisplay);

// The Firdaria button's interps, by range (current period, the periods
// around it, the lifetime).
inline constexpr std::array<const char*, 3> kFirdariaInterpCaptions = {
    "Interps for &current period...", "Interps for &prev/cur/next...", "&Lifetime interps..."};
// That button's menu: each range's interps for the current chart, in the
// variant of the table shown (`variant`, asked when an item is chosen).
std::vector<ChartOptionsMenuEntry> FirdariaInterpEntries(const std::function<int()>& variant);

// Print: a tabulation goes to the printer whole; the request lacks only how
// a copy is drawn. A report asks about its page count and may join the
// queue; each copy prints the report store with the print options of now.
PrintJobRequest TabulationPrintRequest();
PrintJobRequest ReportPrintRequest(const ReportPrintCount& count);
// The shown report joins the print queue with its kind and charts.
bool QueueShownReport(int copies);

// Copy of a tabulation: the name and filter of the file question, the
// image format of the chosen path (false, said, without an image
// extension), the question before a file is replaced, and the outcome said.
inline constexpr const char* kTabulationSaveCaption = "Save Tabulation As";
inline constexpr const char* kTabulationSaveFilter = "Images (*.png *.jpg *.bmp)";
inline constexpr const char* kTabulationSaveName = "ZNTable.png";
bool TabulationSaveFormat(const std::string& path, ChartImageFormat& format);
bool ConfirmTabulationReplace(const std::string& file);
void ReportTabulationSaved(const std::string& path, bool written, bool cancelled,
                           const std::string& error);

// The right button's menu of the report and tabulation boxes: the chart
// window's display switches in "D&isplay Options" (a switch tells every
// window, this one included, to redraw; the nodal opposition changes no
// report, so it is shown greyed), then the superimposition (the report
// made again after it) and the aspect highlighting.
std::vector<ChartOptionsMenuEntry>
ReportDisplayMenuEntries(const std::function<void()>& superimpose,
                         const std::function<void()>& aspectHighlighting);

} // namespace zn

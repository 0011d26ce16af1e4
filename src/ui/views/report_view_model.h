// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// The rules of the report window, without a window.

// The report list holds the two Ashtkoot reports (set by the chart
// selection that offers them, cleared by the chart window's report button).
extern bool AshtkootReportMode;
// The asteroid reports sort by zodiac position; not stored, off at start.
extern bool ReportZodiacSort;

// Which option controls a report kind uses.
struct ReportKindControls {
    bool Modulus = false;
    bool Orb = false;
    bool Rulers = false;
    bool Patterns = false;
    bool operator==(const ReportKindControls&) const = default;
};
ReportKindControls ControlsOfReportKind(int kind);

// The entries of the report list: the standard kinds, or the two Ashtkoot
// reports while the Ashtkoot mode is on.
std::vector<std::string> ReportListEntries(bool ashtkoot);
// The kind a list entry (from 0) generates; the Ashtkoot list's two entries
// are the kinds after the standard ones.
int ReportKindOfEntry(int entry, bool ashtkootList);

// Angles of the modulus and orb boxes: degrees and minutes with marks.
std::string ReportAngleText(double degrees);
// 22°30', then 360/n for n = 12 down to 1.
std::vector<std::string> ModulusEntries();
// The box texts for the stored values: the modulus or, when it is not above
// 0, 45°; the orb or 1°00'.
std::string ModulusBoxText(float modulus);
std::string OrbBoxText(double orb);
// A typed modulus: below 0.1666 it becomes 0.16667 (0°10'), above 360 it is
// taken modulo 360. A typed orb: above 10 it becomes 10. A text that cannot
// be read has shown its message and sets `refused`.
double ModulusFromText(const std::string& text, bool& refused);
double OrbFromText(const std::string& text, bool& refused);

// What a style check box does to the report on show.
enum class ReportStyleBox { Bold, Colours, Glyphs, Header, ZodiacSort };
enum class ReportStyleEffect { Redraw, Regenerate };
ReportStyleEffect EffectOfStyleBox(ReportStyleBox box);
// A style box clicked: its setting (kept in the settings file, save the
// zodiac sort, which is not stored) and the switches the writers take.
void StoreReportStyleBox(ReportStyleBox box, bool on);
// The report switches as the settings hold them, handed to the writers.
void TakeReportSwitches();
// The style boxes' control names, in ReportStyleBox's order.
inline constexpr std::array<const char*, 5> kReportStyleBoxNames = {
    "checkBold", "checkColours", "checkGlyphs", "checkHeader", "checkZodiacSort"};
// Whether a style box opens checked, from its setting; the zodiac sort,
// not stored, opens as it is made (false here).
bool ReportStyleStored(ReportStyleBox box);

// Printing: lines per page of a usable height (three lines kept back), and
// the pages of a report with the lines on its last page.
int ReportPrintLinesPerPage(double usableHeight, double letterHeight);
struct ReportPrintCount {
    int Pages = 0;
    int LastPageLines = 0;
    bool operator==(const ReportPrintCount&) const = default;
};
ReportPrintCount CountReportPrintPages(int lineCount, int linesPerPage);
std::string ReportPrintQuestion(const ReportPrintCount& count);
// The printed pages of a report of `lineCount` lines on pages `pageHeight`
// high (half a percent of it kept free above and below): each page's first
// line (from 1) and its number of lines. The last page takes what is left,
// the count having kept three lines of each page in reserve for it.
struct ReportPrintPage {
    int First = 0;
    int Lines = 0;
    bool operator==(const ReportPrintPage&) const = default;
};
std::vector<ReportPrintPage> ReportPrintPages(int lineCount, double pageHeight,
                                              double letterHeight);

// Clickable cells of a tabulation: rectangles in page pixels with their
// row and column; the first one added that holds a point wins.
struct ReportLink {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Row = 0, Column = 0;
};
class ReportLinkList {
  public:
    void Clear() { links_.clear(); }
    void Add(int left, int right, int top, int bottom, int row, int column);
    int Count() const { return static_cast<int>(links_.size()); }
    // The link at a point, or null.
    const ReportLink* At(int x, int y) const;
    const ReportLink& Link(int i) const { return links_.at(static_cast<std::size_t>(i)); }

  private:
    std::vector<ReportLink> links_;
};

// What a tabulation (entry 1-based in the page report list) uses of the
// window: the modulus box for its midpoint tables, the orb box for its
// aspect and midpoint tables, the rulers for entry 26, the firdaria interps
// (variant 0 normal, 1 nodal; -1 none) and the releasing target and start
// for a table of the releasing periods (page object kind 85).
struct TabulationControls {
    bool Modulus = false;
    bool Orb = false;
    bool Rulers = false;
    bool Releasing = false;
    int FirdariaVariant = -1;
    bool operator==(const TabulationControls&) const = default;
};
TabulationControls ControlsOfTabulation(int entry);
bool TabulationHoldsReleasing(int entry);
// The releasing start's choices: the Lot of Spirit, the Lot of Fortune and
// the twelve signs.
std::vector<std::string> ReleasingStartEntries();
// The releasing table's target date as typed (trimmed): a date, or no text,
// becomes the target and the periods follow it again. A text
// that is not a date is said here, when the box is left, never while the
// table is drawn. False when nothing changed.
bool TakeReleasingTarget(const std::string& text);

// What the window shows and whether a change asks for a new report.
struct ReportViewState {
    int ShownKind = 0;
    int ShownChartSlot = 0;
    int ShownSecondSlot = 0;
    // A new report of `kind` starts at the top; the same kind again keeps
    // the scroll position. Records the kind.
    bool TakeKind(int kind);
    // On activation: regenerate when the charts changed or a redraw waits.
    bool NeedsRefresh(int chartSlot, int secondSlot, bool redrawPending) const;
    void Shown(int chartSlot, int secondSlot);
};

// The report charts' ids (ReportChartSlot, ReportSecondSlot; 0 for none)
// as a queued report keeps them, from index 0.
std::array<std::int16_t, 12> QueuedReportCharts();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/report_view_model.h"

#include <algorithm>
#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/zodiacal_releasing.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/time/date_input.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "pages/model/page_object_classes.h"
#include "pages/text/page_report_list.h"
#include "platform/program_state.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"

namespace zn {

// Works out what a report window offers, how typed angles and dates are taken, how lines fall on
// printed pages and when a report must be made anew. The angle and paging functions work from
// their arguments, while the style, releasing and queue functions read or change program-wide
// settings and slots. Paging runs in three steps: lines per page, then the page count, then the
// list of pages. ReportViewState remembers the kind and chart slots last shown, so that later
// calls can compare new ones with them.
bool AshtkootReportMode = false;
bool ReportZodiacSort = false;

ZN_PROGRAM_STATE_RESET(kResetUi + 9, ReportViewModes, [] {
    AshtkootReportMode = false;
    ReportZodiacSort = false;
});

// Each control is tested by itself, so a kind can use several: kinds 10 and 11 use both modulus
// and orb. A kind named in no test uses none.
ReportKindControls ControlsOfReportKind(int k)
{
    ReportKindControls c;
    c.Modulus = k == 7 || k == 9 || k == 10 || k == 11 || k == 20;
    c.Orb = k == 5 || k == 10 || k == 11 || k == 15;
    c.Rulers = k == 2 || k == 13;
    c.Patterns = k == 6;
    return c;
}

// Index 0 of ReportNames is never listed, so entry e of the standard list is name e + 1. The order
// must match ReportKindOfEntry, which turns the entry back into a kind.
std::vector<std::string> ReportListEntries(bool ashtkoot)
{
    std::vector<std::string> entries;
    if (ashtkoot) {
        entries.push_back(ReportNames[static_cast<std::size_t>(ReportCount) + 1]);
        entries.push_back(ReportNames[static_cast<std::size_t>(ReportCount) + 2]);
        return entries;
    }
    for (int k = 1; k <= ReportCount; ++k)
        entries.push_back(ReportNames[static_cast<std::size_t>(k)]);
    return entries;
}

// Entry 0 gives kind 1 in the standard list and ReportCount + 1 in the Ashtkoot list, the same
// index its name was taken from. An entry of -1 gives 0, which is no listed kind.
int ReportKindOfEntry(int entry, bool ashtkootList)
{
    const int k = entry + 1;
    if (ashtkootList && (k == 1 || k == 2))
        return ReportCount + k;
    return k;
}

std::string ReportAngleText(double degrees)
{
    return FormatSignedDMS(degrees, 0, 1, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse);
}

std::vector<std::string> ModulusEntries()
{
    std::vector<std::string> entries{ReportAngleText(22.5)};
    for (int n = 12; n >= 1; --n)
        entries.push_back(ReportAngleText(360.0 / n));
    return entries;
}

std::string ModulusBoxText(float modulus)
{
    if (modulus > 0)
        return ReportAngleText(modulus);
    // Entry 0 is 22.5° and entry i after it is 360 / (13 - i), so entry 5 is 360 / 8 = 45°. Adding
    // or moving entries changes this default.
    return ModulusEntries()[5];
}

std::string OrbBoxText(double orb)
{
    return orb > 0 ? ReportAngleText(orb) : ReportAngleText(1.0);
}

double ModulusFromText(const std::string& text, bool& refused)
{
    double a = 0;
    VbBool error = VbFalse;
    ParseAngle(text, a, error);
    // The limits below are applied to a refused text too, so the caller must look at `refused`
    // before using the result.
    refused = error != VbFalse;
    if (a < 0.1666)
        a = 0.16667;
    // Exactly 360 stays as it is; 400 becomes 40.
    if (a > 360)
        a = ModReal(a, 360);
    return a;
}

double OrbFromText(const std::string& text, bool& refused)
{
    double o = 0;
    VbBool error = VbFalse;
    ParseAngle(text, o, error);
    refused = error != VbFalse;
    return std::min(o, 10.0);
}

ReportStyleEffect EffectOfStyleBox(ReportStyleBox box)
{
    return box == ReportStyleBox::Bold || box == ReportStyleBox::Colours
               ? ReportStyleEffect::Redraw
               : ReportStyleEffect::Regenerate;
}

// With a usable height of 660 and letters 10 high, 66 lines fit and 63 are returned. The result is
// at least 1, and a letter height of zero or less never reaches the division.
int ReportPrintLinesPerPage(double usableHeight, double letterHeight)
{
    if (letterHeight <= 0)
        return 1;
    return std::max(1, static_cast<int>(std::floor(usableHeight / letterHeight)) - 3);
}

ReportPrintCount CountReportPrintPages(int lineCount, int linesPerPage)
{
    const int n = std::max(1, linesPerPage);
    ReportPrintCount c;
    // One or two lines left over open no new page. At 60 lines per page, 62 lines give floor(59 /
    // 60) + 1 = 1 page, while 63 give floor(60 / 60) + 1 = 2, the last with 3 lines. The division
    // is done in double because integer division would round a negative value towards zero.
    c.Pages = static_cast<int>(std::floor(static_cast<double>(lineCount - 3) / n)) + 1;
    // Adding n and reducing again keeps the remainder from going negative when lineCount is 0.
    c.LastPageLines = ((lineCount - 1) % n + n) % n + 1;
    if (c.LastPageLines < 3)
        c.LastPageLines = n;
    // A report of one or two lines is one page holding them, not none: the
    // reserve of three lines must not swallow the only page.
    if (lineCount > 0) {
        c.Pages = std::max(c.Pages, 1);
        c.LastPageLines = std::min(c.LastPageLines, lineCount);
    }
    return c;
}

std::string ReportPrintQuestion(const ReportPrintCount& count)
{
    return "Send " + std::to_string(count.Pages) + " pages to printer? (Last page has " +
           std::to_string(count.LastPageLines) + " lines)";
}

std::vector<ReportPrintPage> ReportPrintPages(int lineCount, double pageHeight, double letterHeight)
{
    const int perPage = ReportPrintLinesPerPage(pageHeight * (1 - 2 * 0.005), letterHeight);
    const ReportPrintCount count = CountReportPrintPages(lineCount, perPage);
    std::vector<ReportPrintPage> pages;
    int first = 1;
    // The second test ends the loop when no line is left, so an empty report gives no pages.
    for (int p = 1; p <= count.Pages && first <= lineCount; ++p) {
        // The last page takes the whole rest, which can exceed perPage by up to the lines held in
        // reserve. With 122 lines at 60 per page the pages are {1, 60} and {61, 62}.
        const int n = p == count.Pages ? lineCount - first + 1 : perPage;
        pages.push_back({first, n});
        first += n;
    }
    return pages;
}

void ReportLinkList::Add(int left, int right, int top, int bottom, int row, int column)
{
    links_.push_back({left, top, right, bottom, row, column});
}

// Left and top edges belong to the cell, right and bottom edges do not, so adjoining cells share
// no pixel. The pointer leads into the list's own storage and must not be kept across Add or
// Clear.
const ReportLink* ReportLinkList::At(int x, int y) const
{
    for (const ReportLink& link : links_)
        if (link.Left <= x && x < link.Right && link.Top <= y && y < link.Bottom)
            return &link;
    return nullptr;
}

// ShownKind starts at 0, so the first report of another kind also counts as new.
bool ReportViewState::TakeKind(int kind)
{
    const bool reset = kind != ShownKind;
    ShownKind = kind;
    return reset;
}

bool ReportViewState::NeedsRefresh(int chartSlot, int secondSlot, bool redrawPending) const
{
    return redrawPending || chartSlot != ShownChartSlot || secondSlot != ShownSecondSlot;
}

// To be called once the report is up: until then NeedsRefresh goes on comparing with the slots of
// the earlier report.
void ReportViewState::Shown(int chartSlot, int secondSlot)
{
    ShownChartSlot = chartSlot;
    ShownSecondSlot = secondSlot;
}

void TakeReportSwitches()
{
    const ProgramSettingsData& s = ProgramSettings;
    // The values are matched by position, and all four are bool, so a changed order would still
    // compile.
    SetReportSwitches({s.RepGlyphsOn, s.RepColorsOn, s.RepBoldOn, s.RepHeaderOn});
}

bool ReportStyleStored(ReportStyleBox box)
{
    const ProgramSettingsData& s = ProgramSettings;
    switch (box) {
    case ReportStyleBox::Bold:
        return s.RepBoldOn;
    case ReportStyleBox::Colours:
        return s.RepColorsOn;
    case ReportStyleBox::Glyphs:
        return s.RepGlyphsOn;
    case ReportStyleBox::Header:
        return s.RepHeaderOn;
    case ReportStyleBox::ZodiacSort:
        break;
    }
    return false;
}

// Sets the field first, then hands the switches to the writers, then writes the one setting to
// file. The zodiac sort leaves `key` null, which skips the write.
void StoreReportStyleBox(ReportStyleBox box, bool on)
{
    ProgramSettingsData& s = ProgramSettings;
    const char* key = nullptr;
    switch (box) {
    case ReportStyleBox::Bold:
        s.RepBoldOn = on;
        key = "RepBoldOn";
        break;
    case ReportStyleBox::Colours:
        s.RepColorsOn = on;
        key = "RepColorsOn";
        break;
    case ReportStyleBox::Glyphs:
        s.RepGlyphsOn = on;
        key = "RepGlyphsOn";
        break;
    case ReportStyleBox::Header:
        s.RepHeaderOn = on;
        key = "RepHeaderOn";
        break;
    case ReportStyleBox::ZodiacSort:
        ReportZodiacSort = on;
        break;
    }
    TakeReportSwitches();
    if (key)
        WriteLoadedSetting(key);
}

bool TabulationHoldsReleasing(int entry)
{
    if (entry < 1 || entry > static_cast<int>(PageReportList.size()))
        return false;
    for (const PageReportItem& i : PageReportList[static_cast<std::size_t>(entry) - 1].Items) {
        // An item whose class has no page object kind is passed over.
        const PageObjectClassPtr& kind = PageObjectKindOf(i.ClassId);
        if (kind && kind->ObjectType == 85)
            return true;
    }
    return false;
}

// Adds up the needs of all items in the tabulation, so one item of class 35 turns on both modulus
// and orb. If several firdaria items occur, the last one sets the variant. An entry outside the
// list has no items to look at.
TabulationControls ControlsOfTabulation(int entry)
{
    TabulationControls uses;
    uses.Rulers = entry == 26;
    uses.Releasing = TabulationHoldsReleasing(entry);
    if (entry < 1 || entry > static_cast<int>(PageReportList.size()))
        return uses;
    for (const PageReportItem& i : PageReportList[static_cast<std::size_t>(entry) - 1].Items) {
        const int id = i.ClassId;
        if (id == 34 || id == 35)
            uses.Modulus = true;
        if (id == 23 || id == 24 || id == 35 || id == 38)
            uses.Orb = true;
        if (id == 45 || id == 46)
            uses.FirdariaVariant = id == 46 ? 1 : 0;
    }
    return uses;
}

// The position carries the meaning: 0 is Spirit, 1 is Fortune, and 2 to 13 are signs 1 to 12.
std::vector<std::string> ReleasingStartEntries()
{
    std::vector<std::string> entries = {ReleasingStartText(rsSpirit),
                                        ReleasingStartText(rsFortune)};
    for (std::int16_t sign = 1; sign <= 12; ++sign)
        entries.push_back(ReleasingStartText(rsFixedSign, sign));
    return entries;
}

// The second chart keeps index 1 even when there is no first one, and unused places stay 0.
std::array<std::int16_t, 12> QueuedReportCharts()
{
    std::array<std::int16_t, 12> charts{};
    if (ReportChartSlot > 0)
        charts[0] = ChartSlot(ReportChartSlot).ChartId;
    if (ReportSecondSlot > 0)
        charts[1] = ChartSlot(ReportSecondSlot).ChartId;
    return charts;
}

// Leaving the box with its text unchanged returns at once, so the selection in the table is kept.
// A text that fails to parse leaves the old target standing.
bool TakeReleasingTarget(const std::string& text)
{
    if (text == ZodiacalReleasing.TargetText)
        return false;
    if (!text.empty()) {
        int day = 0, month = 0, year = 0, style = 0;
        VbBool error = VbFalse;
        // The parsed parts serve only as a check; the target is kept as text.
        ParseDate(text, day, month, year, error, style, true, 1, 0);
        if (error != VbFalse)
            return false;
    }
    ZodiacalReleasing.TargetText = text;
    // Comes after the new target is stored, so the reset already finds it.
    ResetReleasingSelection();
    return true;
}

} // namespace zn

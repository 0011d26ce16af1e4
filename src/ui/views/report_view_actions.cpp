// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/report_view_actions.h"

#include <algorithm>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/zodiacal_releasing.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/tables/rulers.h"
#include "core/values/angle_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/print/print_queue.h"
#include "pages/print/print_routines.h"
#include "pages/wheel/display_options.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "ui/common/pattern_selection.h"
#include "ui/common/report_chart_choice.h"
#include "ui/print/print_options_now.h"
#include "ui/print/queue_print_host.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/interp_commands.h"
#include "ui/views/report_view_commands.h"
#include "ui/views/superimpose_model.h"

namespace zn {

// Holds the report window's logic that needs no widgets of its own: it reads and writes the shared
// settings and chart slots, checks typed angles, and builds print requests and menu entries as
// plain data. Entries and requests carry callbacks, which read the current chart, report buffer or
// print options when they run and not when they are built. For a redraw, ReportNeedsRefresh
// compares the slots and the pending flag with the view's state, and MarkReportShown then records
// them as drawn, so it belongs after the drawing.
int ReportViewChartSlot()
{
    return ReportChartSlot;
}

int ReportViewSecondSlot()
{
    return ReportSecondSlot;
}

// Only stores the pair; a changed pair reaches the page through the next ReportNeedsRefresh check
// or an explicit redisplay.
void SetReportViewSlots(int chartSlot, int secondSlot)
{
    ReportChartSlot = static_cast<std::int16_t>(chartSlot);
    ReportSecondSlot = static_cast<std::int16_t>(secondSlot);
}

// Falls back to "Default" while no font manager exists, so it can be called before one is set up.
std::string ReportScreenFontName()
{
    return TheFontManager ? TheFontManager->ScreenFont() : std::string("Default");
}

std::string ReportPrinterFontName()
{
    return TheFontManager ? TheFontManager->PrinterFont() : "Default";
}

std::string ReportAstroFontName()
{
    return FontManager::kStdAstFont;
}

// Writes both settings at once, whereas EnterReportModulus and EnterReportOrb only check a typed
// text and leave the settings untouched.
void StoreReportAngles(const std::string& modulus, const std::string& orb)
{
    ProgramSettings.RepModulus = AngleTextValue(modulus);
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(orb, value, error);
    ProgramSettings.RepOrb = value;
}

// A refused text gives an empty entry. Otherwise the entry carries the value written back as angle
// text and whether it differs from the stored setting.
ReportAngleEntry EnterReportModulus(const std::string& typed)
{
    bool refused = false;
    const double a = ModulusFromText(typed, refused);
    if (refused)
        return {};
    // Narrowed to float before comparing, so digits beyond float precision don't count as a
    // change.
    return {true, ReportAngleText(a), static_cast<float>(a) != ProgramSettings.RepModulus};
}

ReportAngleEntry EnterReportOrb(const std::string& typed)
{
    bool refused = false;
    const double o = OrbFromText(typed, refused);
    if (refused)
        return {};
    return {true, ReportAngleText(o), o != ProgramSettings.RepOrb};
}

// Lines count only once the buffer is closed; a report still being filled reports 0.
int ShownReportLineCount()
{
    const ReportLineBuffer& b = TheReportBuffer();
    return b.Closed ? b.LineCount : 0;
}

std::vector<std::string> ReportRulershipEntries()
{
    std::vector<std::string> entries;
    // The name table is used from index 1, so list entry 0 is system 1. The second bound stops the
    // loop at the table's end should the count be larger.
    for (int n = 1; n <= RulershipSystemCount && n < static_cast<int>(RulershipSystemNames.size());
         ++n)
        entries.push_back(RulershipSystemNames[static_cast<std::size_t>(n)]);
    return entries;
}

int ReportRulershipIndex(int count)
{
    // Levels count from 1 and list entries from 0. With 5 entries, level 3 gives index 2 and level
    // 9 is held at 4. The inner max keeps the upper bound at 0 for an empty list, since std::clamp
    // needs its bounds in order.
    return std::clamp(ProgramSettings.RulershipLevel - 1, 0, std::max(0, count - 1));
}

bool ReportNeedsRefresh(const ReportViewState& state)
{
    return state.NeedsRefresh(ReportViewChartSlot(), ReportViewSecondSlot(), ReportRedrawPending);
}

void MarkReportShown(ReportViewState& state)
{
    state.Shown(ReportViewChartSlot(), ReportViewSecondSlot());
    // Left set, the flag would be passed to every later NeedsRefresh check although the redraw is
    // done.
    ReportRedrawPending = false;
}

// The reverse of ReportRulershipIndex: entry 0 stores level 1.
void ChooseReportRulership(int index)
{
    ProgramSettings.RulershipLevel = static_cast<std::int16_t>(index + 1);
}

void ChooseReleasingStart(const std::string& text)
{
    SetReleasingStart(text);
    // Saves the text read back after setting, so the ini file holds the start actually in force.
    WriteIniString(kReleasingSection, kReleasingStartKey, ReleasingStartText());
}

void ShowReportPatterns(QWidget* parent)
{
    // The main window installs the pattern choice; without one there is
    // nothing to choose from.
    if (!ShowAspectPatterns)
        return;
    StartPatternIndex = 1;
    ShowAspectPatterns(parent);
}

void ChooseReportCharts(const std::function<void()>& reDisplay)
{
    if (!ReportViewChooseChart)
        return;
    const int slot = ReportViewChartSlot();
    // Slots count from 1; with no chart in the slot the chooser gets id 0.
    const int id = slot >= 1 ? ChartSlot(slot).ChartId : 0;
    ReportViewChooseChart(id, [reDisplay] {
        // The current slot is read when the choice is made. The second chart is dropped, and the
        // slots must be stored before reDisplay, which otherwise would still find the old pair.
        SetReportViewSlots(CurrentChartSlot, 0);
        reDisplay();
    });
}

PrintJobRequest TabulationPrintRequest()
{
    PrintJobRequest request;
    request.Source = "TabulationView";
    request.Caption = "Print Current Tabulation";
    request.Prompt = "Send tabulation to printer?";
    request.PdfHoldsOneCopy = true;
    return request;
}

PrintJobRequest ReportPrintRequest(const ReportPrintCount& count)
{
    PrintJobRequest request;
    request.Source = "ReportView";
    request.Caption = "Print Current Report";
    request.Prompt = ReportPrintQuestion(count);
    request.Queue = [](int copies) { return QueueShownReport(copies); };
    // Prints whatever the report buffer holds when the copy is made, with options fetched afresh
    // for each copy; only the colour count comes from the caller, cut to a whole number.
    request.PrintCopy = [](PrinterPort& port, float colours, std::string& error) {
        PrintOptions options = PrintOptionsNow();
        options.ColourCount = static_cast<int>(colours);
        const PrintResult printed =
            PrintTextReport(port, TheReportBuffer(), options, "Zenthra Report", ShowPrintStatus);
        error = printed.Error;
        return printed.Ok;
    };
    return request;
}

bool QueueShownReport(int copies)
{
    QueuePrintHost settings;
    // Without a print queue the result is false and nothing is added. The job is named by report
    // kind, so kind 12 becomes "report12".
    return ThePrintQueue &&
           ThePrintQueue->AddToQueue(settings, "report" + std::to_string(CurrentReportKind),
                                     QueuedReportCharts(), 0, 0, copies, false);
}

bool TabulationSaveFormat(const std::string& path, ChartImageFormat& format)
{
    if (TabulationImageFormatOf(path, format))
        return true;
    // The user has been told by the time false is returned, so a caller needs no message of its
    // own.
    ShowMessage(FileWriteFailureText(path, "the file name has no image extension"),
                msg::Exclamation, "Zenthra");
    return false;
}

bool ConfirmTabulationReplace(const std::string& file)
{
    return ShowMessage("Replace " + file + "?", msg::YesNo | msg::Question, "Zenthra") == msg::Yes;
}

void ReportTabulationSaved(const std::string& path, bool written, bool cancelled,
                           const std::string& error)
{
    // A cancelled save that wrote nothing ends silently; only a real failure shows the message.
    if (!written && !cancelled)
        ShowMessage(FileWriteFailureText(path, error), msg::Exclamation, "Zenthra");
    else if (written)
        BeepIfSoundsOn();
}

std::vector<ChartOptionsMenuEntry>
ReportDisplayMenuEntries(const std::function<void()>& superimpose,
                         const std::function<void()>& aspectHighlighting)
{
    const std::string display = "D&isplay Options";
    std::vector<ChartOptionsMenuEntry> entries;
    for (const DisplaySwitchRow& s : kDisplaySwitchRows) {
        DisplayMenuItem item{s.caption, false};
        // The caption and check mark are taken from the item after this call, so the entry shows
        // the switch's present state.
        TheDisplayOptions().MenuUpdate(item, s.param);
        ChartOptionsMenuEntry entry{display, item.Caption, "", true, item.Checked, {}};
        // This switch is listed but disabled, and its run stays empty.
        if (s.param == 5)
            entry.enabled = false;
        else
            entry.run = [item, param = s.param]() mutable {
                TheDisplayOptions().MenuToggle(item, param);
            };
        entries.push_back(std::move(entry));
    }
    entries.push_back({display, "Multiwheel &Superimposition...", "", false, false, superimpose});
    // In a Qt menu "&&" shows as one ampersand, while a single "&" marks the shortcut letter.
    entries.push_back(
        {display, "Aspect &Highlighting && Filtering...", "", false, false, aspectHighlighting});
    return entries;
}

std::vector<ChartOptionsMenuEntry> FirdariaInterpEntries(const std::function<int()>& variant)
{
    std::vector<ChartOptionsMenuEntry> entries;
    int range = 0;
    for (const char* caption : kFirdariaInterpCaptions) {
        // The range is copied into each entry, so the first caption passes 0 and the second 1;
        // reordering the captions changes which range they open. The variant is asked for only on
        // the pick.
        entries.push_back({"", caption, "", false, false, [variant, range] {
                               ShowFirdariaInterps(CurrentChartSlot, variant(), range);
                           }});
        ++range;
    }
    return entries;
}

} // namespace zn

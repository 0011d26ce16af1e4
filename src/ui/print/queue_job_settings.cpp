// SPDX-License-Identifier: AGPL-3.0-or-later
// The queue host without the event pass: the settings a job is queued with
// and put back with, the dynamic entry's fields, each job's copy on the
// port, and the host's answers and messages.
#include "ui/print/queue_print_host.h"

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/nakshatra_set.h"
#include "pages/print/print_routines.h"
#include "pages/print/print_state.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "reports/buffer/report_line_buffer.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_model.h"
#include "ui/print/queue_copies.h"

namespace zn {

namespace {

// The chart windows' wheel or dial choice, held by the window layer above.
std::function<int()> g_wheelTypeNow;
// Carries a queued job's settings between the program and the queue, and prints each job's copy.
// QueueSettingsNow gathers the settings into one record and RestoreQueueSettings puts them back,
// names first and then the files they name, so the two must agree on every field and array
// position. PrintCopy sends a job to the report, page or dynamic printer. The wheel choice and the
// dynamic printing come from functions installed at run time, and each is tested before it is
// called.
std::function<void(int)> g_setWheelType;

} // namespace

DynamicJobServices& InstalledDynamicJobServices()
{
    // Built on first use, so it is ready whenever a caller first asks for it.
    static DynamicJobServices services;
    return services;
}

// A program state reset puts empty functions back, which the callers here treat as not installed.
ZN_PROGRAM_STATE_RESET(kResetUi + 40, DynamicJobServices, [] {
    InstallDynamicJobServices({});
    InstallWheelTypeAccess({}, {});
});

void InstallDynamicJobServices(DynamicJobServices services)
{
    InstalledDynamicJobServices() = std::move(services);
}

void InstallWheelTypeAccess(std::function<int()> now, std::function<void(int)> set)
{
    g_wheelTypeNow = std::move(now);
    g_setWheelType = std::move(set);
}

QueueSavedSettings QueueSettingsNow()
{
    const ProgramSettingsData& p = ProgramSettings;
    QueueSavedSettings s;
    s.RepModulus = p.RepModulus;
    s.RepOrb = p.RepOrb;
    s.RulershipLevel = p.RulershipLevel;
    // Without an installed reader the wheel type is recorded as 0.
    s.WheelType = static_cast<std::int16_t>(g_wheelTypeNow ? g_wheelTypeNow() : 0);
    s.RepGlyphsOn = p.RepGlyphsOn;
    s.RepHeaderOn = p.RepHeaderOn;
    s.DynFullHeaderOn = p.DynFullHeaderOn;
    s.PointFileName = p.PointFileName;
    s.AspPntFileName = p.AspPntFileName;
    s.PartsFileName = p.PartsFileName;
    s.StarFileName = p.StarFileName;
    // Entries 0 to 4 are the designs for one to five charts.
    for (std::size_t i = 0; i < 5; ++i) {
        s.WheelFiles[i] = p.WheelFile[i];
        s.DialFiles[i] = p.DialFile[i];
    }
    // Slot 1 is the printer's scheme; the screen's colours are not part of a job.
    const ColourSchemeRecord& printer = ColourSchemeTable[1];
    // The order counts: RestoreQueueSettings reads these six back by index, from Points at 0 to
    // NakshatraFill at 5.
    s.ColourFiles = {printer.Points,   printer.Aspects,   printer.Signs,
                     printer.SignFill, printer.Nakshatra, printer.NakshatraFill};
    // Base, parts, stars, asteroids: the same order as the type list used when restoring.
    s.AspectFiles = {TheAspectManager.BaseAspectFile(), TheAspectManager.PartFile(),
                     TheAspectManager.StarFile(), TheAspectManager.AsteroidFile()};
    return s;
}

QueueSavedSettings QueuePrintHost::CaptureSettings()
{
    return QueueSettingsNow();
}

void RestoreQueueSettings(const QueueSavedSettings& s, const NakshatraColourReader& readNakshatra)
{
    ProgramSettingsData& p = ProgramSettings;
    p.RepModulus = s.RepModulus;
    p.RepOrb = s.RepOrb;
    p.RulershipLevel = s.RulershipLevel;
    if (g_setWheelType)
        g_setWheelType(s.WheelType);
    p.RepGlyphsOn = s.RepGlyphsOn;
    p.RepHeaderOn = s.RepHeaderOn;
    p.DynFullHeaderOn = s.DynFullHeaderOn;
    p.PointFileName = s.PointFileName;
    p.AspPntFileName = s.AspPntFileName;
    p.PartsFileName = s.PartsFileName;
    p.StarFileName = s.StarFileName;
    for (std::size_t i = 0; i < 5; ++i) {
        p.WheelFile[i] = s.WheelFiles[i];
        p.DialFile[i] = s.DialFiles[i];
    }
    ColourSchemeRecord& printer = ColourSchemeTable[1];
    printer.Points = s.ColourFiles[0];
    printer.Aspects = s.ColourFiles[1];
    printer.Signs = s.ColourFiles[2];
    printer.SignFill = s.ColourFiles[3];
    printer.Nakshatra = s.ColourFiles[4];
    printer.NakshatraFill = s.ColourFiles[5];
    // The aspect files are named without loading; the set in force is
    // loaded once below.
    const std::int32_t types[4] = {aftBase, aftParts, aftStars, aftAsteroids};
    // An empty name leaves the aspect manager's present file of that type in place.
    for (std::size_t i = 0; i < 4; ++i)
        if (!s.AspectFiles[i].empty())
            TheAspectManager.SetAspectFile(s.AspectFiles[i], types[i], false);
    // From here on the names set above take effect, so every field must already be in place.
    ApplySettingsSnapshots();
    // The transit point file is not among the job's settings, so the program's present one is
    // used.
    LoadPointSelectionFiles({p.PointFileName, p.AspPntFileName, p.WheelTransitFileName});
    std::int16_t loaded = 0;
    LoadAspectSet(false, loaded);
    // The colour files are loaded only while the printer scheme is the one in force. Otherwise the
    // new names just wait in the table, and the colours in use stay as they are.
    if (LastAppliedSchemeSlot == 1)
        LoadSchemeColourFiles(printer, readNakshatra);
}

std::optional<DynamicEntryState> QueuePrintHost::CaptureDynamicEntry()
{
    DynamicJobServices& dynamic = InstalledDynamicJobServices();
    // No installed capture function gives an empty result, and a job without these fields is later
    // passed over by PrintDynamicCopy.
    return dynamic.Capture ? dynamic.Capture() : std::nullopt;
}

void QueuePrintHost::RestoreDynamicEntry(const DynamicEntryState& state, bool ephemeris)
{
    DynamicJobServices& dynamic = InstalledDynamicJobServices();
    if (dynamic.Restore)
        dynamic.Restore(state, ephemeris);
}

// Reading the answer clears it, so one cancelled copy is reported once and does not carry over to
// the next.
bool QueuePrintHost::LastCopyCancelled()
{
    const bool cancelled = copyCancelled_;
    copyCancelled_ = false;
    return cancelled;
}

bool QueuePrintHost::AskContinueAfterCorrupt(const std::string& text)
{
    return ShowMessage(text, msg::OKCancel | msg::Exclamation, "Corrupt Print Queue") == msg::OK;
}

void QueuePrintHost::RunStarted()
{
    // Clears a cancel left from an earlier run, which would otherwise halt this one at its first
    // check.
    CancelRequest = false;
}

void QueuePrintHost::ShowHalted(const std::string& text)
{
    ShowMessage(text, msg::OKOnly | msg::Information, "Printing Halted");
}

void QueuePrintHost::ReportError(const std::string& text)
{
    ShowMessage("The print queue stopped: " + text, msg::OKOnly | msg::Exclamation, "Print Queue");
}

bool QueuePrintHost::PrintCopy(const QueueItem& job, std::string& error)
{
    // A host made without a port can still capture and restore settings, but refuses to print.
    if (port_ == nullptr) {
        error = "no printer";
        return false;
    }
    if (job.IsReport()) {
        // The report is made anew for every copy into the shared report buffer, which is what
        // PrintTextReport prints below.
        if (!MakeQueuedReport(job, ProgramReportGlyphs(), error))
            return false;
        PrintOptions options = PrintOptionsNow();
        // The colour depth comes from the current print run and replaces the one in the general
        // options.
        options.ColourCount = static_cast<int>(PrintColourCount);
        const PrintResult printed =
            PrintTextReport(*port_, TheReportBuffer(), options, "Zenthra Report", ShowPrintStatus);
        error = printed.Error;
        return printed.Ok;
    }
    if (job.IsPage())
        return PrintQueuedPageCopy(*port_, job, error);
    return PrintDynamicCopy(job, error);
}

void QueuePrintHost::ShowProgress(const std::string& prompt)
{
    ShowPrintStatus(prompt);
}

void QueuePrintHost::Beep()
{
    SoundBeep();
}

void QueuePrintHost::RestoreSettings(const QueueSavedSettings& s)
{
    RestoreQueueSettings(s, ReadNakshatraColourFile);
}

bool QueuePrintHost::PrintDynamicCopy(const QueueItem& job, std::string& error)
{
    // A dynamic or ephemeris job without its entry form's fields, or
    // without the dynamic windows, prints nothing and counts as done.
    DynamicJobServices& dynamic = InstalledDynamicJobServices();
    // Returning true keeps the run going, as false would mark the job as failed.
    if (!job.Dynamic || !dynamic.PrintCopy)
        return true;
    bool cancelled = false;
    const bool ok = dynamic.PrintCopy(job, *port_, cancelled, error);
    // Kept for LastCopyCancelled, since the return value alone can't tell a cancelled copy from a
    // printed one.
    copyCancelled_ = cancelled;
    // A cancelled copy is not a failure: ok false with cancelled true still returns true.
    return ok || cancelled;
}

} // namespace zn

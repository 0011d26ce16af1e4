// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_queue.h"

#include <cmath>

#include "calc/directions/primary_directions_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "ui/print/queue_print_host.h"

namespace zn {

namespace {

// Carries the dynamic entry window's fields into print jobs and back. EntryStateOf flattens the
// form's parameters, with the display switches taken from the global DynamicState, into a
// DynamicEntryState; RestoreDynamicEntryState spreads such a state over the form, DynamicState and
// the program's primary directions object. ProgramDynamicPrintQueue wraps a flattened state in a
// FieldsHost, so the print queue gets its fields without going back to the form. The two
// directions must stay matched in their index shifts and in the -1/0 flags made here.
std::int16_t VbFlag(bool on)
{
    return on ? std::int16_t{-1} : std::int16_t{0};
}

// The period as the form's text holds it, as a whole number.
std::int16_t PeriodOf(const std::string& text)
{
    // NAN as the fallback sends text without a number into the same exit as an infinite value.
    const double value = ValOr(text, NAN);
    // The range is tested before the cast, because converting a double that does not fit is
    // undefined. A period of 40000 gives 0, not a wrapped number.
    if (!std::isfinite(value) || value > 32767 || value < -32768)
        return 0;
    // Fix cuts toward zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<std::int16_t>(Fix(value));
}

// A queue host that hands in fields already taken from the form.
class FieldsHost : public QueuePrintHost {
  public:
    explicit FieldsHost(DynamicEntryState state) : state_(std::move(state)) {}
    // Returns a copy, so the queue may ask more than once and gets the same fields each time.
    std::optional<DynamicEntryState> CaptureDynamicEntry() override { return state_; }

  private:
    DynamicEntryState state_;
};

} // namespace

DynamicEntryState EntryStateOf(const DynamicQueueParameters& p)
{
    const DynamicSettings& s = DynamicState;
    DynamicEntryState e;
    e.ChartDate = p.startDate;
    e.Period = PeriodOf(p.period);
    e.OptionDay = p.optionDay;
    e.OptionMonth = p.optionMonth;
    e.OptionYear = p.optionYear;
    e.Placename = p.place;
    e.Country = p.country;
    e.TimezoneEntry = p.zone;
    e.Longitude = p.longitude;
    e.Latitude = p.latitude;
    // The display switches are not among the parameters; they are read from DynamicState as it
    // stands at this call.
    e.DynGlyphsOn = s.DynGlyphsOn != 0;
    e.DynBoldOn = s.DynBoldOn != 0;
    e.DynColorsOn = s.DynColorsOn != 0;
    e.ProgressionMethod = static_cast<std::int16_t>(p.progressionMethod);
    e.DirectionKind = static_cast<std::int16_t>(p.directionType);
    // The parameters count setups from 1 and the list from 0: setup 1 is stored as 0, and 0
    // becomes -1. The restore hands the stored value to the list unchanged.
    e.SetupIndex = static_cast<std::int16_t>(p.setupIndex - 1);
    e.AutoDst = VbFlag(p.autoDST);
    e.ModulusAngle = p.modulusText;
    e.EntryMode = static_cast<std::int16_t>(p.mode);
    e.PrimaryRateKey = p.primaryRateKey;
    e.PrimaryDirectionType = p.primaryType;
    e.PrimaryDirectionMethod = p.primaryMethod;
    e.Converse = VbFlag(p.converse);
    // Stops at the shorter of the two, so entries without a file name keep their default.
    for (std::size_t i = 0; i < e.PointFiles.size() && i < p.fileNames.size(); ++i)
        e.PointFiles[i] = p.fileNames[i];
    // typeFlags counts from 1: Switches[0] takes typeFlags[1]. It must therefore hold one entry
    // more than Switches.
    for (std::size_t i = 0; i < e.Switches.size(); ++i)
        e.Switches[i] = p.typeFlags[i + 1];
    return e;
}

DynamicEntryState CaptureDynamicEntryState(const DynamicEntryModel& model)
{
    return EntryStateOf(model.QueueParametersNow());
}

void RestoreDynamicEntryState(DynamicEntryModel& model, const DynamicEntryState& e, bool ephemeris)
{
    model.SetText("ChartDate", e.ChartDate);
    model.SetText("Period", std::to_string(e.Period));
    model.SetText("Placename", e.Placename);
    model.SetText("Country", e.Country);
    model.SetText("TimezoneEntry", e.TimezoneEntry);
    model.SetText("Longitude", e.Longitude);
    model.SetText("Latitude", e.Latitude);
    model.SetOption("OptionDay", e.OptionDay);
    model.SetOption("OptionMonth", e.OptionMonth);
    model.SetOption("OptionYear", e.OptionYear);

    DynamicSettings& s = DynamicState;
    s.DynGlyphsOn = VbFlag(e.DynGlyphsOn);
    s.DynBoldOn = VbFlag(e.DynBoldOn);
    s.DynColorsOn = VbFlag(e.DynColorsOn);
    s.DynamicEntryMode = e.EntryMode;
    s.ProgressionMethod = e.ProgressionMethod;
    s.DirectionMethod = e.DirectionKind;
    s.DynamicAutoDST = e.AutoDst != 0;
    model.SetListIndex("SetupList", e.SetupIndex);
    model.SetText("ModAng", e.ModulusAngle);
    model.SetCheck("chkAutoDST", e.AutoDst != 0 ? 1 : 0);
    // No change when the list holds no such entry.
    model.SelectByItemData("cmbProgs", e.ProgressionMethod);
    model.SelectByItemData("cmbDirns", e.DirectionKind);

    PrimaryDirectionsClass& primary = ProgramPrimaryDirections();
    // These values go into the program-wide object, so the restore changes them for every user of
    // it, not just for this form.
    primary.SetPrimaryRateKey(static_cast<std::int16_t>(e.PrimaryRateKey));
    primary.SetPrimaryDirectionType(static_cast<std::int16_t>(e.PrimaryDirectionType));
    primary.SetPrimaryDirectionMethod(static_cast<std::int16_t>(e.PrimaryDirectionMethod));
    primary.SetConverse(e.Converse != 0);

    // Point files keep their index, while the switches below move up by one, undoing the shift
    // made in EntryStateOf.
    for (std::size_t i = 0; i < e.PointFiles.size(); ++i)
        s.DynamicPointFiles[i] = e.PointFiles[i];
    for (std::size_t i = 0; i < e.Switches.size(); ++i)
        s.DynamicSwitches[i + 1] = e.Switches[i];
    if (ephemeris) {
        // The ephemeris graph settings and option flags the switches carry.
        const auto& sw = s.DynamicSwitches;
        auto& eph = s.EphemerisSwitches;
        // Read after the switches were copied above, or the values would be those of the earlier
        // setup. Entries 2 and 3 are crossed on purpose of the layout: sw[12] goes to eph[3] and
        // sw[13] to eph[2].
        eph[0] = sw[8];
        eph[1] = sw[9];
        eph[3] = sw[12];
        eph[2] = sw[13];
        // One switch carries four flags in its low bits. With sw[14] = 5, eph[4] and eph[6] become
        // -1, eph[5] and eph[7] become 0.
        for (int bit = 0; bit < 4; ++bit)
            eph[4 + static_cast<std::size_t>(bit)] = VbFlag((sw[14] & (1 << bit)) != 0);
    }
}

std::string ProgramDynamicPrintQueue::QueueDescription() const
{
    return ThePrintQueue ? ThePrintQueue->QueueDescription()
                         : "There are 0 items on the print queue.";
}

void ProgramDynamicPrintQueue::AddToQueue(const DynamicQueueJob& job)
{
    // Without a print queue the job is dropped silently.
    if (!ThePrintQueue)
        return;
    std::array<std::int16_t, 12> charts{};
    // chartIds counts from 1, so charts[0] takes chartIds[1] and charts[11] takes chartIds[12].
    for (std::size_t i = 0; i < charts.size(); ++i)
        charts[i] = job.chartIds[i + 1];
    FieldsHost host(EntryStateOf(job.dynamic));
    if (!ThePrintQueue->AddToQueue(host, job.jobType, charts, 0, 0, job.copies, job.includeDynamic))
        ShowMessage("The job could not be added: the print queue holds at most 32767 jobs and "
                    "32767 copies.",
                    msg::OKOnly | msg::Exclamation, "Print Queue");
}

} // namespace zn

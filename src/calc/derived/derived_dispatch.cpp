// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/derived_dispatch.h"

#include <vector>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/van_dam_chart.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "platform/message_service.h"

namespace zn {

// Turns a subsidiary request or a stored chart record into a calculated chart. CalcChartRecord
// sends radix kinds straight to CalcRadixChart and the rest to CalcStoredDerivedChart, which turns
// the record back into a request, calculates the base chart into a temporary slot and passes both
// to the caller's door or to CalcSubsidiaryChart, where the request's class picks the calculation.
// Combined charts branch off before that, because they need two natal charts with ids of their
// own. CombinedComponentFlag is state shared with the radix calculation and is nonzero here only
// while such a component is being calculated.
const char* const kStoredBaseMissingText =
    "The chart cannot be recalculated because the details of its base chart are missing.";

namespace {

std::string TrimmedName(const ChartDetails& details)
{
    return TrimBlanks(StripAtNull(details.Name));
}

// Details from which a chart can be calculated: a real calendar date.
bool HasChartData(const ChartDetails& details)
{
    // The ranges of month and day are the whole test, so details with month 0 or day 0 count as
    // missing; year, time and place are not looked at.
    const DateTimeRecord& t = details.DateTime;
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31;
}

void Keep(const KeepChartCallback& keep, int targetSlot, int slot)
{
    // A chart calculated into a given target already belongs to the caller, so only new charts are
    // reported; slot 0 (nothing made) and an empty callback are passed over.
    if (targetSlot == 0 && slot > 0 && keep)
        keep(slot);
}

int StoredCombinedChart(const ChartRecord& stored, SubsidiaryRequestRecord& request,
                        const std::string& comment, const EventList& events,
                        const std::string& savedPath, std::int32_t recordNumber, int target,
                        const DerivedChartSettings& settings, const KeepChartCallback& keep)
{
    const int kind = CombinedKindOfChartType(stored.ChartType);
    if (kind == 0)
        return 0;
    // Both halves are tested before either is calculated, so a missing second half does not leave
    // a lone first component in the list.
    if (!HasChartData(stored.Details) || !HasChartData(stored.BaseDetails)) {
        ShowMessage(kStoredBaseMissingText, msg::Exclamation, "Zenthra");
        return 0;
    }
    // The two components as natal charts; each is known by its own chart id
    // from here on, whatever else the list holds.
    std::vector<std::int16_t> ids(3, 0);
    std::string names[2];
    for (int c = 0; c < 2; ++c) {
        // Component 0 comes from the record's own details, component 1 from its base details;
        // their ids go to elements 1 and 2 because element 0 is unused.
        ChartRecord r = stored;
        if (c == 1)
            r.Details = stored.BaseDetails;
        r.BaseDetails.Name.clear();
        r.ChartClass = ChartClassNatal;
        r.ChartType = ChartTypeChart;
        // Set around this one call and cleared before the result is tested, so a failed component
        // cannot leave the flag on for the next radix chart.
        CombinedComponentFlag = -1;
        // The target here is 0 even when the combined chart has one: the components need list
        // slots of their own to be found by id.
        const int slot =
            CalcRadixChart(r, comment, events, savedPath, recordNumber, 0, settings.calc);
        CombinedComponentFlag = 0;
        if (slot < 1)
            return 0;
        ids[static_cast<size_t>(c) + 1] = ChartSlot(slot).ChartId;
        names[c] = TrimmedName(r.Details);
        Keep(keep, target, slot);
    }
    // The record stores a chart type but CalcCombinedChart expects a request kind: a stored type
    // 15 goes in as kind 4.
    request.ChartType = static_cast<std::uint8_t>(kind);
    const int slot = CalcCombinedChart(ids, 2, names[0], names[1], target, request,
                                       settings.combined, settings.calc);
    Keep(keep, target, slot);
    return slot;
}

} // namespace

DerivedChartSettings DerivedChartOptions(const CalcSettings& options)
{
    DerivedChartSettings s;
    s.calc = options;
    s.progression = ProgressionOptions(options);
    s.combined = CombinedOptions(options);
    s.harmonic = HarmonicOptions(options);
    s.locality = LocalityOptions(options);
    return s;
}

int CalcSubsidiaryChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                        const DerivedChartSettings& settings, const KeepChartCallback& keep)
{
    // Without this a cancel left over from an earlier chart would still be standing when this one
    // starts.
    SubsidiaryCancelFlag = false;
    int slot = 0;
    switch (request.ChartClass) {
    case ChartClassLocality:
        slot = CalcLocalityChart(baseSlot, targetSlot, request, settings.locality, settings.calc);
        break;
    case ChartClassSecondaryProgressed:
    case ChartClassDirected:
    case ChartClassTertiaryProgressed:
    case ChartClassMinorProgressed:
    case ChartClassUserProgressed:
    case ChartClassTrueTertiaryProgressed:
    case ChartClassTransits:
        slot =
            CalcProgressedChart(baseSlot, targetSlot, request, settings.progression, settings.calc);
        break;
    case ChartClassHarmonic:
    case ChartClassAntiscia:
    case ChartClassVedic:
        // The exception ends here as a message and a 0; the early return also skips Keep.
        try {
            slot = CalcHarmonic(baseSlot, targetSlot, request, settings.harmonic, settings.calc);
        } catch (const UnknownMethodError& e) {
            ShowMessage(e.what(), msg::Critical, UnknownMethodError::kSource);
            return 0;
        }
        break;
    case ChartClassVanDam:
        slot = CalcVanDamChart(baseSlot, targetSlot, request, settings.progression, settings.calc);
        break;
    default:
        // Natal requests, combined charts and the listing searches, which
        // have their own doors.
        return 0;
    }
    Keep(keep, targetSlot, slot);
    return slot;
}

int CalcChartRecord(const ChartRecord& record, const std::string& comment, const EventList& events,
                    const std::string& savedPath, std::int32_t recordNumber, int target,
                    const CalcSettings& options, const KeepChartCallback& keepOthers,
                    PlaceZoneLookup* zones, const SubsidiaryChartDoor& door)
{
    // A private copy, so the input stays unchanged even if the caller passed the record of the
    // very slot being recalculated.
    const ChartRecord copy = record;
    if (IsRadixChartKind(copy.ChartClass, copy.ChartType)) {
        CombinedComponentFlag = 0;
        return CalcRadixChart(copy, comment, events, savedPath, recordNumber, target, options);
    }
    // Which slot is the result is known only at the end, so kept slots are collected first and
    // sorted out afterwards. With components in slots 4 and 5 and the composite in 6, made holds
    // 4, 5, 6 and keepOthers receives 4 and 5.
    std::vector<int> made;
    const int slot = CalcStoredDerivedChart(
        copy, comment, events, savedPath, recordNumber, target, DerivedChartOptions(options),
        [&made](int kept) { made.push_back(kept); }, zones, door);
    if (keepOthers)
        for (int kept : made)
            if (kept != slot)
                keepOthers(kept);
    return slot;
}

int CalcStoredDerivedChart(const ChartRecord& record, const std::string& comment,
                           const EventList& events, const std::string& savedPath,
                           std::int32_t recordNumber, int target,
                           const DerivedChartSettings& settings, const KeepChartCallback& keep,
                           PlaceZoneLookup* zones, const SubsidiaryChartDoor& door)
{
    // r is about to become the record of the base chart, so the request has to take the derived
    // chart's values from it before the switch changes them.
    ChartRecord r = record;
    SubsidiaryRequestRecord request;
    request.ChartClass = r.ChartClass;
    request.ChartType = r.ChartType;
    request.Details = r.Details;
    request.ProgressionDayType = r.TypeVariant;
    request.ParamA = r.TypeParam1;
    request.ParamB = r.TypeParam2;
    request.OptionFlags = r.OptionBits;
    request.ParamC = r.TypeParam3;
    request.Rate = r.TypeValue;

    // Decides which details of the record describe the base chart, its own or its base details,
    // and translates stored types into request kinds where the two differ.
    switch (r.ChartClass) {
    case ChartClassCombined:
        return StoredCombinedChart(r, request, comment, events, savedPath, recordNumber, target,
                                   settings, keep);
    case ChartClassHarmonic:
    case ChartClassAntiscia:
    case ChartClassVedic:
        // Age charts take their base from the second details; the request keeps the first ones
        // copied above.
        if (r.ChartType == ChartTypeAge || r.ChartType == ChartTypeAgePlus1)
            r.Details = r.BaseDetails;
        break;
    case ChartClassReturn:
        if (r.ChartType == ChartTypeWynnKey || r.ChartType == ChartTypeProgressedSolar) {
            request.ChartType =
                r.ChartType == ChartTypeWynnKey ? kReturnWynnKey : kReturnProgressedSolar;
            r.Details = r.BaseDetails;
        }
        break;
    case ChartClassLocality:
        switch (r.ChartType) {
        case ChartTypeJohndroRA:
            request.ChartType = kLocalityJohndroRA;
            break;
        case ChartTypeJohndroLongitude:
            request.ChartType = kLocalityJohndroLongitude;
            break;
        case ChartTypeGeodeticLongitude:
            request.ChartType = kLocalityGeodeticLongitude;
            break;
        case ChartTypeRelocated:
            request.ChartType = kLocalityRelocated;
            break;
        default: // 41 and 0
            request.ChartType = kLocalityGeodeticRA;
            break;
        }
        break;
    default: {
        // For the remaining classes the base details are the base chart. If they carry no name,
        // the derived chart's name is used so that the base is not left nameless.
        const std::string firstName = TrimmedName(r.Details);
        r.Details = r.BaseDetails;
        if (TrimmedName(r.Details).empty() && !firstName.empty())
            r.Details.Name = firstName;
        break;
    }
    }
    // Tested after the switch, because only now does r.Details hold the details the base chart
    // will be calculated from.
    if (!HasChartData(r.Details)) {
        ShowMessage(kStoredBaseMissingText, msg::Exclamation, "Zenthra");
        return 0;
    }

    r.ChartClass = ChartClassNatal;
    r.ChartType = ChartTypeChart;
    CombinedComponentFlag = 0;
    // temp has to stay in scope until the derived chart is made, since both calls below read the
    // base chart from its slot.
    TempChartSlot temp("CalcChartRecord");
    if (!temp)
        return 0;
    if (CalcRadixChart(r, comment, events, savedPath, recordNumber, temp.number(), settings.calc) <
        1)
        return 0;
    if (door)
        return door(temp.number(), target, request, settings, keep, {}, zones);
    return CalcSubsidiaryChart(temp.number(), target, request, settings, keep);
}

} // namespace zn

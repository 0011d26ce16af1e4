// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/special_chart_search.h"

#include <string>
#include <vector>

#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "ui/common/search_cancel.h"

namespace zn {

namespace {

// Runs the searches behind lunar phase, rise and set, prenatal and return charts, and picks one by
// the request's chart class. The first three find their moments, offer them in a
// ChartSelectionList and make charts of the lines chosen, while returns are searched and charted
// one at a time through ReturnChartSearch. Lines keep the order of the moments, so flag n always
// belongs to moment n. Cancelling a list clears CancelRequested and raises SubsidiaryCancelFlag,
// which RunSubsidiaryChart lowers again before each of these searches.
constexpr int kChartSelectionHelp = 1000001952;
constexpr int kRiseSetSelectionHelp = 1000001936;

// An empty message shows nothing, so callers can pass on a search's message without testing it.
void ShowSearchMessage(const SearchMessage& message)
{
    if (!message.empty())
        ShowMessage(message.text, message.style, message.title);
}

// The returned run holds no charts, so RunSubsidiaryChart turns it into 0.
SpecialChartRun Failed(const SearchMessage& message)
{
    ShowSearchMessage(message);
    SpecialChartRun run;
    run.failed = true;
    return run;
}

SpecialChartRun Cancelled()
{
    // The request has been acted on and is cleared, while SubsidiaryCancelFlag stays up after the
    // return to show that the run was cancelled.
    CancelRequested = false;
    SubsidiaryCancelFlag = true;
    SpecialChartRun run;
    run.cancelled = true;
    return run;
}

void PreselectFirst(ChartSelectionList& list)
{
    // The flags must be as many as the lines, since they are read by the same index. With no lines
    // there is no flag to set.
    list.selected.assign(list.lines.size(), false);
    if (!list.selected.empty())
        list.selected[0] = true;
}

std::string MoonPositionText(double longitude)
{
    return FormatSignedDMS(longitude, 1, 2, VbFalse, VbTrue, VbFalse, VbFalse, VbFalse, VbTrue);
}

std::string PlaceText(const SubsidiaryRequestRecord& request)
{
    return TrimBlanks(StripAtNull(request.Details.Place));
}

// Tab stops and the text above the list, by type.
void FrameLunarPhaseList(const SubsidiaryRequestRecord& request, const LunarPhaseMoments& found,
                         ChartSelectionList& list)
{
    // The stops belong to the columns LunarPhaseLine writes and have to change with them: a
    // transiting line has three tabs and gets three stops, a progressed line has two of each.
    switch (found.type) {
    case kPhaseProgressed:
        list.tabStops = {60, 120};
        list.label = "Progressed Lunar Phases\r\n" + found.baseName;
        break;
    case kPhaseTransiting:
        list.tabStops = {30, 80, 110};
        list.label = "Lunar Phases - " + PlaceText(request);
        break;
    case kPhaseReturns:
        list.tabStops = {80, 120};
        list.label = "Lunar Phase Returns\r\n" + found.baseName;
        break;
    case kPhaseFamilyNew:
    case kPhaseFamilyInProgress:
        list.tabStops = {30, 80, 130};
        list.label = "Lunar Phase Family";
        break;
    case kPhaseEclipseList:
        list.tabStops = {80, 120};
        list.label = "Eclipses - " + PlaceText(request);
        break;
    default:
        // The types that yield a single moment come here and get no text above the list.
        list.tabStops = {60, 100};
        break;
    }
}

std::string LunarPhaseLine(const SubsidiaryRequestRecord& request, const LunarPhaseMoments& found,
                           size_t j)
{
    const LunarPhaseMoment& m = found.moments[j];
    ZoneRecord zone;
    // The call takes a zone besides the moment, but the line shows only the date and time.
    const DateTimeRecord t = LunarPhaseLocalTime(m, zone);
    const std::string date = FormatDateText(t.day, t.month, t.year, request.Details.CalendarStyle);
    const std::string time = FormatTimeText(t.hour, t.minute, t.second);
    const std::string position = MoonPositionText(m.moonLongitude);
    // Successive moments carry successive names: with firstName 2 the first three lines use 2, 3
    // and 4. The transiting list asks LunarQuarterName for one number higher than the family lists
    // do.
    const int name = found.firstName + static_cast<int>(j);
    switch (found.type) {
    case kPhaseProgressed:
        return LunarPhaseName(name) + "  \t" + date + "\t" + position;
    case kPhaseTransiting:
        return LunarQuarterName(name + 1) + "\t" + date + "\t" + time + "\t" + position;
    case kPhaseReturns:
        return date + "\t" + time;
    case kPhaseEclipseList:
        return date + "\t" + m.description;
    case kPhaseEclipseAny:
    case kPhaseEclipseSolar:
    case kPhaseEclipseLunar:
    case kPhaseNewMoon:
    case kPhaseFullMoon:
    case kPhaseSyzygy:
        // A single moment, named by what was found there.
        return date + "\t" + time + "\t" + (m.description.empty() ? position : m.description);
    default:
        return LunarQuarterName(name) + "\t" + date + "\t" + time + "\t" + position;
    }
}

std::string BaseDetailsText(const CalcChartSlot& c, bool withZone)
{
    const ChartDetails& d = c.Chart.Details;
    std::string text =
        DateRecordText(d.DateTime, d.CalendarStyle) + " " + TimeRecordText(d.DateTime);
    // The zone is shown for the base chart only, when PrenatalFoundText asks for it.
    if (withZone)
        text += " " + TrimTrailingBlanks(d.Zone.abbreviation);
    return text;
}

std::string PositionsText(const CalcChartSlot& c)
{
    return "Asc " + ZodiacDegMinText(c.Longitude[ptAscendant]) + "\r\nMon " +
           ZodiacDegMinText(c.Longitude[ptMoon]) + "\r\nSun " +
           ZodiacDegMinText(c.Longitude[ptSun]);
}

// The one chart of a run, shown for the user to confirm.
std::string PrenatalFoundText(const PrenatalSearch& search, const CalcChartSlot& made)
{
    return StripAtNull(search.record.Details.Name) + "\r\n\r\nBase Details: \r\n" +
           BaseDetailsText(search.base, true) + "\r\n" + PositionsText(search.base) +
           "\r\n\r\nDerived Details: \r\n" + BaseDetailsText(made, false) + "\r\n" +
           PositionsText(made);
}

// False when the user does not confirm the sex the chart indicates.
bool ConfirmSex(int indication)
{
    // Only -1 puts "FE" before "MALE"; every other value reads as male. Any answer but Cancel
    // counts as a confirmation.
    return ShowMessage("This chart indicates that the sex of the subject will be " +
                           std::string(indication == -1 ? "FE" : "") + "MALE.",
                       msg::OKCancel | msg::Information, "Confirm Sex") != msg::Cancel;
}

PrenatalRun PrenatalFailed(PrenatalRun run, const SearchMessage& message)
{
    // The run comes in by value and goes back with what it already held, so candidates stored
    // before the failure still reach the caller.
    ShowSearchMessage(message);
    run.failed = true;
    return run;
}

// The charts of the candidates picked, each listed and kept as it is made.
void MakePrenatalCharts(const PrenatalSearch& search, const std::vector<size_t>& picked,
                        const CalcSettings& options, const SpecialChartKeep& keep, PrenatalRun& run)
{
    PrenatalChartMaker maker(search);
    // Without a working maker the run fails without a message from here.
    if (!maker.Ready()) {
        run.failed = true;
        return;
    }
    // A single chart is shown for confirmation before it is listed. With two or more picked there
    // is no question for each one.
    const bool confirm = picked.size() == 1;
    for (size_t i : picked) {
        if (!maker.Cast(search.candidates[i], options)) {
            run.failed = true;
            return;
        }
        // The question stands between Cast and List, so cancelling returns before the chart is
        // listed or passed to keep.
        if (confirm &&
            ShowMessage(PrenatalFoundText(search, maker.made()), msg::OKCancel | msg::Information,
                        "Prenatal Chart Found") == msg::Cancel) {
            run.cancelled = true;
            return;
        }
        const int listed = maker.List();
        // Anything below 1 means the chart could not be listed. Charts from earlier passes remain
        // in run.charts although the run is marked failed.
        if (listed < 1) {
            run.failed = true;
            return;
        }
        run.charts.push_back(listed);
        // `keep` may be an empty function, and calling one would throw.
        if (keep)
            keep(listed);
    }
}

constexpr const char* kReturnCaption = "Return Selection";

std::vector<std::string> CrossingLines(const ReturnCrossings& crossings)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < crossings.moments.size(); ++i) {
        const DateTimeRecord local =
            LocalDateTimeOfJulianDay(crossings.moments[i], crossings.zone, 0);
        // Direct and retrograde crossings alternate, beginning with a direct one: three moments
        // read Direct, Retrograde, Direct.
        lines.push_back(DateRecordText(local) + "\t" + (i % 2 == 0 ? "Direct" : "Retrograde"));
    }
    return lines;
}

// One return searched and its charts made: false when the run ends here.
bool SearchOneReturn(ReturnChartSearch& search, ReturnSelection& window)
{
    if (search.StartsPass() && search.Count() > 1)
        window.ShowProgress(kReturnCaption, "");
    window.ShowProgress(kReturnCaption, "Calculating Return " + std::to_string(search.Number()) +
                                            " of " + std::to_string(search.Count()) +
                                            "\r\nPlease Wait...");
    ReturnCrossings crossings;
    // Every other result ends the loop in RunReturnSearch, which then gets the outcome from
    // Finish.
    if (search.Next(crossings) != ReturnStep::Found)
        return false;
    // The first crossing is the default. It is taken without asking when it is the only one or
    // when no selection window is available.
    std::vector<bool> chosen(crossings.moments.size(), false);
    if (!chosen.empty())
        chosen[0] = true;
    if (crossings.moments.size() >= 2 && window.Available()) {
        // The progress display is put away before the question is asked.
        window.Hide();
        BeepIfSoundsOn();
        if (!window.ChooseReturns(CrossingLines(crossings), chosen)) {
            // The search is told of the cancel before the loop ends, because RunReturnSearch still
            // calls Finish on it.
            search.Cancel();
            return false;
        }
    }
    search.Take(chosen);
    return search.More();
}

} // namespace

ReturnRun RunReturnSearch(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                          const ProgressionSettings& settings, const CalcSettings& options,
                          const KeepChartCallback& keep, const ProgressCallback& progress,
                          PlaceZoneLookup* zones)
{
    ReturnChartSearch search(baseSlot, targetSlot, request, settings, options, keep, progress,
                             zones);
    ReturnSelection& window = CurrentReturnSelection();
    // Noted before the loop, since More() is false after a completed run. The window is hidden
    // only if a pass could have shown progress in it.
    const bool searched = search.More();
    while (search.More() && SearchOneReturn(search, window)) {
    }
    // Finish is reached on every way out of the loop, whether the returns ran out, a search failed
    // or the user cancelled.
    ReturnRun run = search.Finish();
    ShowSearchMessage(run.message);
    if (searched)
        window.Hide();
    return run;
}

ChartSelectionList PrenatalSelectionList(const PrenatalSearch& search)
{
    ChartSelectionList list;
    list.caption = "Prenatal Selection";
    // This kind offers no choice. The list stays without lines, which RunPrenatalSearch takes to
    // mean that every candidate is charted.
    if (search.kind == PrenatalListKind::Quickening)
        return list;
    for (const PrenatalCandidate& p : search.candidates) {
        if (search.kind == PrenatalListKind::Bailey)
            list.lines.push_back(SignedDaysText(p.key) + " Days - Rectified Time " +
                                 p.rectifiedTime);
        else
            list.lines.push_back(SignedTenthsText(p.days) + " Days / " +
                                 SignedTenthsText(p.deviation) + " Degs");
    }
    list.selected.assign(list.lines.size(), false);
    // An index beyond the last line, or any index with no lines, preselects nothing.
    if (search.preselected < list.selected.size())
        list.selected[search.preselected] = true;
    list.label = (search.kind == PrenatalListKind::Bailey ? "Original Natal Chart:\r\n"
                                                          : "Original Chart:\r\n") +
                 BaseDetailsText(search.base, false);
    return list;
}

PrenatalRun RunPrenatalSearch(int baseSlot, const SubsidiaryRequestRecord& request,
                              const CalcSettings& options, const SpecialChartKeep& keep,
                              PlaceZoneLookup* zones)
{
    PrenatalRun run;
    PrenatalSearch search = StartPrenatalSearch(baseSlot, request, options, zones);
    if (search.failed)
        return PrenatalFailed(run, search.message);
    // The question comes before the candidates are searched, so a refusal saves that work.
    if (search.confirmSex && !ConfirmSex(search.sexIndication)) {
        run.cancelled = true;
        return run;
    }
    FindPrenatalCandidates(search, request, options);
    // Copied before the failure test, so a failed run also reports the candidates found so far.
    run.candidates = search.candidates;
    if (search.failed)
        return PrenatalFailed(run, search.message);
    ChartSelectionList list = PrenatalSelectionList(search);
    // The user is asked only if there are lines; an empty list is not a cancel.
    if (!list.lines.empty() && !ChooseChartLines(list)) {
        run.cancelled = true;
        CancelRequested = false;
        SubsidiaryCancelFlag = true;
        return run;
    }
    std::vector<size_t> picked;
    // The test for no lines must come first: `selected` is then empty too, and indexing it would
    // read out of range.
    for (size_t i = 0; i < search.candidates.size(); ++i)
        if (list.lines.empty() || list.selected[i])
            picked.push_back(i);
    MakePrenatalCharts(search, picked, options, keep, run);
    return run;
}

ChartSelectionList LunarPhaseSelectionList(const SubsidiaryRequestRecord& request,
                                           const LunarPhaseMoments& found)
{
    ChartSelectionList list;
    list.caption = "Chart Selection";
    list.helpContext = kChartSelectionHelp;
    FrameLunarPhaseList(request, found, list);
    // A single moment gets its own line too: a blank row to confirm left the
    // user guessing what would be charted.
    for (size_t j = 0; j < found.moments.size(); ++j)
        list.lines.push_back(LunarPhaseLine(request, found, j));
    PreselectFirst(list);
    return list;
}

SpecialChartRun RunLunarPhaseSearch(int baseSlot, const SubsidiaryRequestRecord& request,
                                    const ProgressionSettings& settings,
                                    const CalcSettings& options, const SpecialChartKeep& keep,
                                    PlaceZoneLookup* zones)
{
    const LunarPhaseMoments found =
        FindLunarPhaseMoments(baseSlot, request, settings, options, zones);
    if (found.failed)
        return Failed(found.message);
    ChartSelectionList list = LunarPhaseSelectionList(request, found);
    // The choice comes back in list.selected, one flag for each moment, and is handed on unchanged
    // to the chart maker.
    if (!ChooseChartLines(list))
        return Cancelled();
    return MakeLunarPhaseCharts(baseSlot, request, found, list.selected, settings, options, keep);
}

ChartSelectionList RiseSetSelectionList(const SubsidiaryRequestRecord& request,
                                        const RiseSetMoments& found)
{
    ChartSelectionList list;
    list.caption = "Chart Selection";
    list.helpContext = kRiseSetSelectionHelp;
    for (const RiseSetMoment& m : found.moments)
        list.lines.push_back(FormatTimeText(m.local.hour, m.local.minute, m.local.second) + "\t" +
                             m.name);
    // The lines carry only a time and a name, so the day and place they share stand once above the
    // list.
    const DateTimeRecord& day = request.Details.DateTime;
    list.label = FormatDateText(day.day, day.month, day.year, request.Details.CalendarStyle) + " " +
                 PlaceText(request);
    PreselectFirst(list);
    return list;
}

SpecialChartRun RunRiseSetSearch(const SubsidiaryRequestRecord& request,
                                 const CalcSettings& options, const SpecialChartKeep& keep,
                                 PlaceZoneLookup* zones)
{
    const RiseSetMoments found = FindRiseSetMoments(request, options, zones);
    if (found.failed) {
        // A cancel request still pending is dropped here, so it does not outlast the failed
        // search.
        CancelRequested = false;
        return Failed(found.message);
    }
    // Missing times only bring a warning. The run goes on with the moments that were found.
    if (!found.unsettled.empty()) {
        std::string names;
        for (const std::string& name : found.unsettled)
            names += "\r\n" + name;
        ShowMessage("These times could not be found; they are not listed:" + names,
                    msg::Exclamation, "Cannot Calculate");
    }
    ChartSelectionList list = RiseSetSelectionList(request, found);
    if (!ChooseChartLines(list))
        return Cancelled();
    return MakeRiseSetCharts(request, found, list.selected, options, keep);
}

int RunSubsidiaryChart(int baseSlot, int targetSlot, const SubsidiaryRequestRecord& request,
                       const DerivedChartSettings& settings, const KeepChartCallback& keep,
                       const ProgressCallback& progress, PlaceZoneLookup* zones)
{
    // A run without charts, whether failed, cancelled or simply empty, gives 0; otherwise the last
    // chart made is returned.
    auto last = [](const SpecialChartRun& run) {
        return run.charts.empty() ? 0 : run.charts.back();
    };
    switch (request.ChartClass) {
    case ChartClassLunarPhase:
        SubsidiaryCancelFlag = false;
        return last(RunLunarPhaseSearch(baseSlot, request, settings.progression, settings.calc,
                                        keep, zones));
    case ChartClassRiseSet:
        SubsidiaryCancelFlag = false;
        return last(RunRiseSetSearch(request, settings.calc, keep, zones));
    case ChartClassPreNatal:
        SubsidiaryCancelFlag = false;
        return last(RunPrenatalSearch(baseSlot, request, settings.calc, keep, zones));
    case ChartClassReturn: {
        // The search hands each chart to keep itself.
        SubsidiaryCancelFlag = false;
        const ReturnRun run = RunReturnSearch(baseSlot, targetSlot, request, settings.progression,
                                              settings.calc, keep, progress, zones);
        if (!run.slots.empty())
            return run.slots.back();
        // With no slots reported, a run that neither failed nor was cancelled returns the target
        // slot it was given: target 4 gives 4, but 0 after a cancel.
        return targetSlot != 0 && !run.failed && !run.cancelled ? targetSlot : 0;
    }
    default:
        // Every other class is calculated directly, without a selection list, and
        // SubsidiaryCancelFlag is not reset here.
        return CalcSubsidiaryChart(baseSlot, targetSlot, request, settings, keep);
    }
}

} // namespace zn

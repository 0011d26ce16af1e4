// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/animate_model.h"

#include <algorithm>
#include <cmath>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/search/stationary_points.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/number_text.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/zodiac_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/atlas_library.h"
#include "data/places/personal_atlas.h"
#include "data/places/zone_calendar.h"
#include "pages/model/page_class.h"
#include "pages/model/page_file.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_renderer.h"
#include "pages/render/wheel_hit.h"
#include "platform/message_service.h"
#include "ui/common/animated_charts.h"
#include "ui/database/chart_db_services.h"
#include "ui/print/page_print.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/chart_window_tables.h"

namespace zn {

namespace {

// Keeps a set of chart wheels moving through time: one shared moment is stepped, typed or read
// from the clock, and the wheels are recalculated for it and redrawn through a callback. The
// wheels live in the global AnimatedCharts, which a menu command or a selection fills.
// AssignChartSlots must then run before PrepareAnimatedCharts, which builds the moving charts
// using the slots handed out; from then on RecalcCharts repeats the calculation for each new
// moment. Moment, Zone and MovingName are the state these steps share. The free functions fit,
// draw and print the page and store the settings.
constexpr double kStepYearDays = 365.24219907;
// The settings file's section of the window's speed and steps.
constexpr const char* kAnimationSection = "Animation";

// Wheel numbers run from 1 to kAnimWheels and index AnimatedCharts directly, without subtracting
// 1. The at() call throws on a number outside the array.
AnimWheelRecord& Entry(int n)
{
    return AnimatedCharts.at(static_cast<size_t>(n));
}

// The cut at the null comes first, so that blanks standing before the null are at the end of the
// text when TrimBlanks sees it.
std::string Trimmed(const std::string& text)
{
    return TrimBlanks(StripAtNull(text));
}

// The moment from a Julian day as the stepping reads it back: a millionth
// of a day against single-precision loss, the day's whole part, and the
// time from the fraction with 3e-6 more, so that whole seconds stay whole.
DateTimeRecord MomentOfJulianDay(double jd)
{
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(jd, day, month, year, false);
    const int whole = static_cast<int>(std::floor(day));
    int hour = 0, minute = 0, second = 0;
    // Near the end of a month neighbouring float values lie about 1.9e-6 day apart, 0.16 seconds,
    // so a whole second can come out slightly low and be cut to the one before. The added 3e-6 day
    // is about 0.26 seconds, enough to cover that without reaching the next second.
    DayFractionToHMS(day - static_cast<float>(whole) + 3e-6f, hour, minute, second);
    DateTimeRecord r;
    MakeDateRecord(year, month, whole, r);
    MakeTimeRecord(hour, minute, second, r);
    return r;
}

bool Whole(double amount)
{
    return amount == std::floor(amount);
}

// The personal atlas entry, the atlas library's place, or the user's pick
// among places of the same name; nothing found leaves found false.
RememberedAtlasPlace FindAtlasPlace(const std::string& place, const std::string& country,
                                    const AnimateServices& services, int& questions)
{
    RememberedAtlasPlace remembered;
    // The personal atlas is asked first, so an entry there takes precedence over the atlas
    // library's place of the same name, and no question about duplicates is put.
    if (std::optional<PlaceEntry> personal = FindPersonalAtlasPlace(place, country)) {
        remembered.found = true;
        remembered.place = *personal;
        return remembered;
    }
    std::string city = AtlasTextBuffer(), county = AtlasTextBuffer(), state = AtlasTextBuffer();
    AtlasCityData data{};
    const std::int32_t result =
        CurrentAtlasLibrary().ZFindCityA(place + ", " + country, city, county, state, data);
    if (result < 0)
        return remembered;
    const std::int32_t code = data[AtlasPlaceCodeSlot];
    // The duplicate mark can be the whole code or its last three digits, so both are tested.
    if (IsAtlasDuplicateCode(code) || IsAtlasDuplicateCode(code % 1000)) {
        // One question per place for the window's lifetime: the pick is
        // remembered with the place.
        ++questions;
        PlaceEntry picked;
        // Without a picker, or when the user declines, found stays false. LookUpChartZone
        // remembers that result too, so the question is not repeated for the same place.
        if (services.PickDuplicatePlace && services.PickDuplicatePlace(place, country, picked)) {
            remembered.found = true;
            remembered.place = picked;
        }
        return remembered;
    }
    remembered.found = true;
    PlaceEntry& p = remembered.place;
    p.placeName = SimplifyAnsiLetters(Trimmed(city));
    p.country = Trimmed(state);
    // The library gives coordinates in seconds of arc: 185400 / 3600 is 51.5 degrees.
    p.latitude = static_cast<float>(data[AtlasLatitudeSlot] / 3600.0);
    p.longitude = static_cast<float>(data[AtlasLongitudeSlot] / 3600.0);
    p.source = psAtlas;
    p.firstCode = static_cast<std::int16_t>(data[AtlasCodeASlot]);
    p.secondCode = static_cast<std::int16_t>(data[AtlasCodeBSlot]);
    return remembered;
}

} // namespace

const std::array<const char*, 7>& StepUnitNames()
{
    static const std::array<const char*, 7> names = {"Seconds", "Minutes", "Hours", "Days",
                                                     "Weeks",   "Months",  "Years"};
    return names;
}

// Steps of fixed length go through the Julian day. Whole months and years are counted on the
// calendar instead, so that the day of the month and the clock time stay the same, with the day
// lowered only where the target month is too short. An unknown unit returns the moment unchanged.
// Negative amounts step backwards.
DateTimeRecord SteppedMoment(const DateTimeRecord& moment, int unit, double amount)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    SplitDateRecord(moment, year, month, day);
    SplitTimeRecord(moment, hour, minute, second);
    // The day of the month with the time as its fraction, the form JulianDayWithStyle takes: the
    // 15th at 12:00:00 becomes 15.5.
    const float dayValue =
        static_cast<float>(day) +
        ((static_cast<float>(second) / 60.0f + static_cast<float>(minute)) / 60.0f +
         static_cast<float>(hour)) /
            24.0f;
    auto byDays = [&](double days) {
        return MomentOfJulianDay(JulianDayWithStyle(dayValue, month, year, false) + days + 1e-6);
    };
    switch (unit) {
    case asuSeconds:
        return byDays(amount / 86400);
    case asuMinutes:
        return byDays(amount / 1440);
    case asuHours:
        return byDays(amount / 24);
    case asuDays:
        return byDays(amount);
    case asuWeeks:
        return byDays(amount * 7);
    case asuMonths: {
        // Part of a month has no calendar meaning, so it is taken as a share of the mean year:
        // half a month is 0.5 * 365.24219907 / 12, about 15.2 days.
        if (!Whole(amount))
            return byDays(amount * kStepYearDays / 12);
        // Integer division rounds towards zero, which is why the two directions need different
        // formulas. November plus 3 gives m = 14: one year on, month 13 % 12 + 1 = 2. February
        // minus 3 gives m = -1: 0 - 1 is one year back, month -1 + 12 = 11. When m is 0 the result
        // is December of the year before.
        const int m = month + static_cast<int>(amount);
        if (m > 12) {
            year += (m - 1) / 12;
            month = (m - 1) % 12 + 1;
        } else if (m < 1) {
            year += m / 12 - 1;
            month = m % 12 + 12;
        } else {
            month = m;
        }
        break;
    }
    case asuYears:
        if (!Whole(amount))
            return byDays(amount * kStepYearDays);
        year += static_cast<int>(amount);
        // Deliberately 28 February for 29 February in a common year, as the
        // month step gives: a 29 February that does not exist would be read
        // as 1 March by the calculation.
        break;
    default:
        return moment;
    }
    // Runs after the year and month are final, since the length of February depends on both: 31
    // January plus one month gives 28 or 29 February.
    day = std::min<int>(
        day, DaysInMonth(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month)));
    DateTimeRecord r;
    MakeDateRecord(year, month, day, r);
    MakeTimeRecord(hour, minute, second, r);
    return r;
}

// Subtracts the hours from the clock time, or adds them with negate: 12:00 with hours 5 becomes
// 07:00. The Julian day carries the change over midnight, month and year ends. The source is read
// completely before the target is written, so both may be the same record, as ApplyLocationChanges
// passes them.
void ShiftDateTimeByZone(float hours, const DateTimeRecord& source, DateTimeRecord& target,
                         bool negate)
{
    // Copying for a zero shift keeps the record exactly as it is, without the rounding of a trip
    // through the Julian day.
    if (hours == 0) {
        target = source;
        return;
    }
    const double h = negate ? -hours : hours;
    const double jd = JulianDayOfDate(source.day, source.month, source.year) +
                      (source.hour + source.minute / 60.0 + source.second / 3600.0) / 24.0 -
                      h / 24.0;
    target = MomentOfJulianDay(jd);
}

// The slider works on a logarithmic scale, 20 * 10^(value / 500) milliseconds: 0 gives 20, 500
// gives 200 and 1000 gives 2000. Equal movements thus change the speed by equal factors.
int TimerIntervalOfSlider(int value)
{
    return static_cast<int>(std::nearbyint(20.0 * std::exp(value / 1000.0 * 2 * std::log(10.0))));
}

// Trailing zeros are removed before the point, and the point ends that loop, so zeros of the whole
// number survive: 10000 goes from "10.00" through "10." to "10s", and 1500 gives "1.5s".
std::string SpeedToolTip(int intervalMs)
{
    std::string text = FormatFixed(intervalMs / 1000.0, 2);
    // "#.##": no trailing zeros and no bare point.
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text + "s";
}

// On a screen wider than it is high, the height is limited to the width less the panel: with a
// panel of 200 pixels, a window of 1000 by 900 becomes 800 high. On other screens the height is
// returned as given. Fifteen twips make one pixel at 96 dots per inch.
int AnimateWindowHeight(int width, int height, int screenWidth, int screenHeight)
{
    const int panel = static_cast<int>(kAnimatePanelTwips / 15);
    return screenWidth > screenHeight && height > width - panel ? width - panel : height;
}

// A count of 0 would leave the animation standing still, so it becomes 1, as does text from which
// ValOr reads no number. Negative counts are kept and run backwards.
double StepCountOfText(const std::string& text)
{
    const double value = ValOr(text, 0);
    return value == 0 ? 1.0 : value;
}

AnimateModel::AnimateModel()
{
    MakeDateRecord(2000, 1, 1, Moment);
}

// Only the InUse flags are cleared; the other fields keep their old contents. Whoever takes a
// wheel into use therefore assigns a fresh AnimWheelRecord first.
void AnimateModel::ClearAnimCharts()
{
    for (int n = 1; n <= kAnimWheels; ++n)
        Entry(n).InUse = false;
}

// One moving wheel without a base chart. Method -1 marks a chart cast directly for Moment, in
// contrast to the subsidiary methods, which are derived from a base chart. Only the wheel is
// described here; slots and charts follow in AssignChartSlots and PrepareAnimatedCharts.
void AnimateModel::SetTransitsOnly()
{
    ClearAnimCharts();
    AnimWheelRecord& e = Entry(1);
    e = AnimWheelRecord{};
    e.InUse = true;
    e.Method = -1;
    e.BaseChartId = 0;
}

// Wheel 1 holds the user's chart still and wheel 2 moves around it. The order matters, because
// loops such as AssignChartSlots stop at the first wheel not in use.
void AnimateModel::SetTransitsToBaseChart(int baseChartId)
{
    ClearAnimCharts();
    AnimWheelRecord& fixed = Entry(1);
    fixed = AnimWheelRecord{};
    fixed.InUse = true;
    fixed.Fixed = true;
    fixed.BaseChartId = static_cast<std::int16_t>(baseChartId);
    AnimWheelRecord& moving = Entry(2);
    moving = AnimWheelRecord{};
    moving.InUse = true;
    moving.Method = -1;
}

void AnimateModel::InitializeToSingleChart(int baseChartId, int method)
{
    ClearAnimCharts();
    AnimWheelRecord& e = Entry(1);
    e = AnimWheelRecord{};
    e.InUse = true;
    e.Method = static_cast<std::int16_t>(method);
    e.BaseChartId = static_cast<std::int16_t>(baseChartId);
    AssignChartSlots();
    PrepareAnimatedCharts();
    AnimationMode = true;
}

// Fills the wheels from a 1-based list of chart ids, element 0 being unused. Returns true when the
// page has positions left without a chart, either because too few were selected or because an id
// is 0. Selected charts beyond kAnimWheels are ignored.
bool AnimateModel::FillFromSelection(std::vector<std::int16_t> ids, int numSelected, int positions)
{
    bool incomplete = numSelected < positions;
    // The list may be shorter than either count; padding it with zeros keeps both loops below
    // within its bounds, and makes the added positions count as missing.
    if (ids.size() < static_cast<size_t>(std::max(positions, numSelected)) + 1)
        ids.resize(static_cast<size_t>(std::max(positions, numSelected)) + 1, 0);
    for (int a = 1; a <= positions; ++a)
        incomplete = incomplete || ids[static_cast<size_t>(a)] == 0;
    ClearAnimCharts();
    for (int a = 1; a <= numSelected && a <= kAnimWheels; ++a) {
        AnimWheelRecord& e = Entry(a);
        e = AnimWheelRecord{};
        e.InUse = true;
        e.BaseChartId = ids[static_cast<size_t>(a)];
        bool transit = false;
        if (e.BaseChartId > 0)
            if (const int slot = ChartSlotOfId(e.BaseChartId); slot >= 1) {
                const ChartRecord& chart = ChartSlot(slot).Chart;
                transit = chart.EventType == kTransitEventType &&
                          LowerCaseAscii(StripAtNull(chart.Details.Name)).find("transit") !=
                              std::string::npos;
            }
        // A single chart moves itself; of several only the first can stay
        // fixed.
        const bool moving = transit || numSelected == 1 || a > 1;
        // Three birth charts give wheel 1 fixed and wheels 2 and 3 moving with method -1. If the
        // first chart is a transit chart, wheel 1 moves as well.
        e.Fixed = !moving;
        e.Method = static_cast<std::int16_t>(moving ? -1 : 0);
    }
    return incomplete;
}

// Rebuilds EntryCount, Slots and AnimationChartTable from the wheels in use. A fixed wheel shows
// its chart from the list's own slot, while a moving wheel gets a slot reserved for its number, so
// that recalculating it cannot overwrite a chart of the user's list. The scan ends at the first
// wheel not in use, and EntryCount is 1 even when there is none.
void AnimateModel::AssignChartSlots()
{
    EntryCount = 1;
    Slots.fill(0);
    AnimationChartTable = {};
    for (int n = 1; n <= kAnimWheels; ++n) {
        AnimWheelRecord& e = Entry(n);
        if (!e.InUse)
            break;
        EntryCount = n;
        AnimationEntry& table = AnimationChartTable[static_cast<size_t>(n)];
        table.inUse = true;
        table.chartId = e.BaseChartId;
        if (e.Fixed && e.BaseChartId > 0) {
            const int slot = ChartSlotOfId(e.BaseChartId);
            Slots[static_cast<size_t>(n)] = slot;
            table.fixedChart = slot >= 1;
            if (slot >= 1)
                e.Chart = ChartSlot(slot).Chart;
        } else {
            Slots[static_cast<size_t>(n)] = MovingSlotOf(n);
        }
    }
}

// Fills the global SubsidiaryRequest for one wheel: place, zone and coordinates from the base
// chart, the moment from the caller and the name from MovingName. It is cleared first, because the
// record is shared and would otherwise keep values of an earlier request. The base slot must be
// valid, as it is read without a check.
void AnimateModel::SetSubsidiaryRequest(int baseSlot, int entry, const DateTimeRecord& when)
{
    const AnimWheelRecord& e = Entry(entry);
    ClearSubsidiaryRequest();
    SubsidiaryRequestRecord& r = SubsidiaryRequest;
    const ChartDetails& base = ChartSlot(baseSlot).Chart.Details;
    r.Details.DateTime = when;
    r.Details.Name = MovingName;
    r.Details.Place = base.Place;
    r.Details.Country = base.Country;
    r.Details.Longitude = base.Longitude;
    r.Details.Latitude = base.Latitude;
    r.Details.Zone = base.Zone;
    r.OptionFlags = static_cast<std::uint8_t>((e.Precessed ? OptionPrecessionCorrected : 0) |
                                              (e.Converse ? OptionConverse : 0));
    const ProgramSettingsData& s = ProgramSettings;
    int chartClass = 0, chartType = 0;
    SubsidiaryMethodChartType(e.Method, s.ProgAngles, chartClass, chartType);
    r.ChartClass = static_cast<std::uint8_t>(chartClass);
    r.ChartType = static_cast<std::uint8_t>(chartType);
    r.ProgressionDayType = static_cast<std::uint8_t>(s.ProgDay);
    // This rate stands unless the method has one of its own in the switch below.
    r.Rate = s.UserProgRate;
    switch (e.Method) {
    case 6:
    case 7:
    case 8:
        // A multiplier of 0 would stop the movement, so it is replaced by 1. The change is written
        // to the wheel itself and stays there for later requests.
        if (Entry(entry).Multiplier == 0)
            Entry(entry).Multiplier = 1.0;
        r.Rate = Entry(entry).Multiplier;
        break;
    case 9:
        r.Rate = s.UserDirRate;
        break;
    case 10:
        // The arc last entered in the subsidiary chart window.
        r.Rate = s.UserDirArc;
        break;
    case 11:
        r.Rate = 30.0;
        break;
    default:
        break;
    }
}

// Builds the starting chart of each moving wheel from Moment; AssignChartSlots must have set
// EntryCount and Slots before. There are three cases: a subsidiary chart derived from a base, a
// transit chart without a base, and a copy of a base chart that will move by itself. A base no
// longer in the list leaves the wheel with the default chart.
void AnimateModel::PrepareAnimatedCharts()
{
    const CalcSettings options = CalcOptions();
    for (int n = 1; n <= EntryCount; ++n) {
        AnimWheelRecord& e = Entry(n);
        if (!e.InUse || e.Fixed)
            continue;
        InitChartRecord(e.Chart, options);
        const int slot = Slots[static_cast<size_t>(n)];
        if (e.Method != -1) {
            const int baseSlot = e.BaseChartId > 0 ? ChartSlotOfId(e.BaseChartId) : 0;
            if (baseSlot < 1)
                continue;
            SetSubsidiaryRequest(baseSlot, n, Moment);
            std::string refusal;
            // A base that does not suit the method leaves the default chart,
            // without a message.
            if (CheckSubsidiaryBase(baseSlot, SubsidiaryRequest.ChartClass,
                                    SubsidiaryRequest.ChartType, refusal) &&
                CalcSubsidiaryChart(baseSlot, slot, SubsidiaryRequest, DerivedChartOptions(options),
                                    {}) >= 1)
                e.Chart = ChartSlot(slot).Chart;
        } else if (e.BaseChartId < 1) {
            e.Chart.Details.DateTime = Moment;
            e.Chart.Details.CalendarStyle = 0;
            e.Chart.BaseDetails.Name.clear();
            e.Chart.Details.Name = "Transits";
            e.Chart.EventType = kTransitEventType;
        } else {
            const int baseSlot = ChartSlotOfId(e.BaseChartId);
            if (baseSlot < 1)
                continue;
            // The whole record is copied, so later steps can change its name, moment and zone
            // without touching the chart in the list.
            e.Chart = ChartSlot(baseSlot).Chart;
            const int c = e.Chart.ChartClass;
            // Charts of these classes are turned into plain natal charts, because from here on the
            // wheel is cast directly for Moment.
            if (c == ChartClassCombined || c == ChartClassHarmonic || c == ChartClassAntiscia ||
                c == ChartClassVedic) {
                e.Chart.ChartClass = ChartClassNatal;
                e.Chart.ChartType = ChartTypeChart;
            }
            // This replaces the Moment and MovingName set before the call: StartNow sets the
            // present time, but a single chart with a base and method -1 still starts from its own
            // date and name. With several wheels the shared moment is kept.
            if (EntryCount == 1) {
                // A single chart animated from its own moment.
                Moment = ChartSlot(baseSlot).Chart.Details.DateTime;
                MovingName = Trimmed(ChartSlot(baseSlot).Chart.Details.Name);
            }
        }
    }
    Zone = MovingChartZone();
}

// RecalcCharts copies this name into the moving charts that have a base, so it has to be set
// before they are recalculated.
void AnimateModel::MakeEventName()
{
    MovingName = "Event of " + DateRecordText(Moment);
}

// An amount of 0 recalculates and redraws without renaming, so a single chart keeps its own name
// until it is first moved. The comparison with asuDays relies on the unit constants rising from
// the shortest to the longest.
void AnimateModel::StepAnimation(double amount)
{
    Moment = SteppedMoment(Moment, StepUnit, amount);
    if (amount != 0)
        MakeEventName();
    // Steps shorter than a day never change a chart's zone.
    RecalcAndRedraw(false, StepUnit >= asuDays);
}

void AnimateModel::RecalcAndRedraw(bool reloadPage, bool lookUpZones)
{
    RecalcCharts(lookUpZones);
    if (Services.Redraw)
        Services.Redraw(reloadPage);
}

// Brings the wheels to the current Moment and writes the results into their slots. Fixed wheels
// are skipped unless their place was changed; that flag is cleared here, so such a chart is
// recalculated once. Zones are looked up only when the caller, AutoDST and the program setting all
// allow it.
void AnimateModel::RecalcCharts(bool lookUpZones)
{
    const CalcSettings options = CalcOptions();
    const bool atlas = AutoDST && lookUpZones && ProgramSettings.ACSAtlas;
    for (int n = 1; n <= kAnimWheels; ++n) {
        AnimWheelRecord& e = Entry(n);
        if (!e.InUse || (e.Fixed && !e.ZoneChanged))
            continue;
        const bool zoneChanged = e.ZoneChanged;
        e.ZoneChanged = false;
        if (e.BaseChartId > 0 && !e.Fixed) {
            const int baseSlot = ChartSlotOfId(e.BaseChartId);
            if (e.Method == -1) {
                e.Chart.EventType = kTransitEventType;
                e.Chart.BaseDetails.Name.clear();
            } else if (baseSlot >= 1) {
                e.Chart.BaseDetails.Name = Trimmed(ChartSlot(baseSlot).Chart.Details.Name);
            }
            // A moving wheel without a base chart keeps the name it already has, "Transits" or the
            // one SetAnimEvent gave it.
            e.Chart.Details.Name = MovingName;
        }
        // The moment must be in the chart before LookUpChartZone runs, which reads the date from
        // there to decide between standard and summer time.
        if (!e.Fixed)
            e.Chart.Details.DateTime = Moment;
        if (atlas && !e.Fixed)
            LookUpChartZone(n);
        e.Chart.OptionBits = static_cast<std::uint8_t>(
            (e.Precessed ? OptionPrecessionCorrected : 0) | (e.Converse ? OptionConverse : 0));
        int slot = Slots[static_cast<size_t>(n)];
        if (e.Fixed && zoneChanged) {
            // The user's chart stays as the list holds it: the fixed chart at
            // its new place is calculated into the entry's own slot.
            slot = MovingSlotOf(n);
            Slots[static_cast<size_t>(n)] = slot;
            AnimationChartTable[static_cast<size_t>(n)].fixedChart = false;
        }
        if (slot < 1)
            continue;
        // A step seldom crosses a station: what the wheel's station marks
        // found for the last moment is kept where it still holds.
        const KeptStationCache stations = KeepStationCache(ChartSlot(slot));
        CalcChartRecord(e.Chart, "", EventList{}, "", 0, slot, options);
        if (!e.Fixed)
            RestoreStationCache(stations, ChartSlot(slot));
    }
}

// Searches from the last wheel down, so the last moving wheel decides. The zone is read from the
// base chart in the list and not from the wheel's own chart, because StartNow needs it before
// PrepareAnimatedCharts has filled that chart.
float AnimateModel::BaseChartZone() const
{
    const auto fallback = static_cast<float>(ProgramSettings.DefaultZoneHours);
    if (!AnimationMode)
        return fallback;
    for (int n = kAnimWheels; n >= 1; --n) {
        const AnimWheelRecord& e = Entry(n);
        if (!e.InUse || e.Fixed)
            continue;
        if (e.BaseChartId == 0)
            return fallback;
        const int slot = ChartSlotOfId(e.BaseChartId);
        return slot >= 1 ? ChartSlot(slot).Chart.Details.Zone.hours : fallback;
    }
    return fallback;
}

// The last moving wheel wins: moving wheels with zones 0 and 5 give 5. Unlike BaseChartZone this
// reads the wheels' own charts, so it reflects a changed place or a looked-up zone. Outside
// animation mode, or with no moving wheel, the default zone is returned.
float AnimateModel::MovingChartZone() const
{
    auto zone = static_cast<float>(ProgramSettings.DefaultZoneHours);
    if (!AnimationMode)
        return zone;
    for (int n = 1; n <= kAnimWheels; ++n) {
        const AnimWheelRecord& e = Entry(n);
        if (!e.InUse)
            break;
        if (!e.Fixed)
            zone = e.Chart.Details.Zone.hours;
    }
    return zone;
}

// Returns the local time as a day number. Zone hours count positive to the west, hence the
// subtraction: at 12:00 universal time a zone of 5 gives 07:00.
double AnimateModel::ClockTimeForChart(int entry) const
{
    const bool own = !AnimationMode || (Loading && RTC);
    const float zone = own ? Entry(entry).Chart.Details.Zone.hours
                           : static_cast<float>(ProgramSettings.DefaultZoneHours);
    return UtcNow() - zone / 24.0;
}

void AnimateModel::ClockTick()
{
    // An OLE date counts from 1899 December 30, JD 2415018.5.
    Moment = MomentOfJulianDay(ClockTimeForChart(1) + 2415018.5);
    RecalcAndRedraw(false, true);
}

// Sets zone, and where needed coordinates, of one wheel for the date already in its chart. The
// place is searched only once and remembered, including when it was not found, but the time change
// is worked out on each call because it depends on the date. The clock time stays as it is; only
// the zone attached to it changes.
void AnimateModel::LookUpChartZone(int entry)
{
    AnimWheelRecord& e = Entry(entry);
    ChartDetails& d = e.Chart.Details;
    const std::string place = Trimmed(d.Place);
    const std::string country = Trimmed(d.Country);
    // The tab keeps place and country apart, so that different pairs cannot run together into the
    // same key.
    const std::string key = LowerCaseAscii(place) + "\t" + LowerCaseAscii(country);
    auto found = places_.find(key);
    if (found == places_.end())
        found = places_.emplace(key, FindAtlasPlace(place, country, Services, duplicateQuestions_))
                    .first;
    const RememberedAtlasPlace& remembered = found->second;
    if (!remembered.found)
        return;
    if (remembered.place.source != psAtlas || remembered.place.firstCode == NoAtlasCode) {
        // A place the user picked or keeps in the personal atlas: its
        // coordinates, and its zone when it has no time-change table.
        d.Latitude = remembered.place.latitude;
        d.Longitude = remembered.place.longitude;
    }
    // Must follow the coordinates above, since the longitude is passed along. On an error the
    // chart keeps the zone it had.
    const AtlasTimeChange change = AtlasTimeChangeAt(
        d.DateTime.year, d.DateTime.month, d.DateTime.day, d.DateTime.hour, d.DateTime.minute,
        remembered.place.firstCode, remembered.place.secondCode, d.Longitude);
    if (!change.Error)
        d.Zone = MakeZoneRecord(change.Hours, change.Abbreviation);
}

// Adds the moving charts as they stand to the list of calculated charts. The returned ids start at
// index 1 after a 0, the layout FillFromSelection expects. Fixed wheels contribute the id they
// already have and are not counted in added; a moving chart that cannot be calculated is left out
// of both.
std::vector<std::int16_t> AnimateModel::SaveAnimatedCharts(int& added)
{
    added = 0;
    std::vector<std::int16_t> ids{0};
    const CalcSettings options = CalcOptions();
    for (int n = 1; n <= kAnimWheels; ++n) {
        const AnimWheelRecord& e = Entry(n);
        if (!e.InUse)
            continue;
        if (e.Fixed) {
            ids.push_back(e.BaseChartId);
            continue;
        }
        // A copy is calculated, and into slot 0 and not the wheel's own slot, so the animation can
        // go on from its unchanged record.
        ChartRecord copy = e.Chart;
        copy.Details.DateTime = Moment;
        const int slot = CalcChartRecord(copy, "", EventList{}, "", 0, 0, options);
        if (slot < 1)
            continue;
        ChartSlot(slot).Saved = 0;
        ids.push_back(ChartSlot(slot).ChartId);
        if (Services.KeepNewChart)
            Services.KeepNewChart(slot);
        ++added;
    }
    return ids;
}

// The verb follows the count: 1 gives "1 chart has been added", 0 and 3 give "0 charts have" and
// "3 charts have".
std::string AnimateModel::AddedChartsMessage(int added)
{
    return GeneralNumberText(static_cast<double>(added)) + " chart" +
           (added == 1 ? " has" : "s have") + " been added to the list of calculated charts.";
}

// After a change of place, converts the clock times so that the same instant is kept in the new
// zone. ZoneChanged stays set, because RecalcCharts needs it to recalculate a fixed chart; a
// recalculation therefore has to follow before this is called again, or the times would be shifted
// twice.
void AnimateModel::ApplyLocationChanges()
{
    for (int n = 1; n <= kAnimWheels; ++n) {
        AnimWheelRecord& e = Entry(n);
        if (!e.InUse)
            break;
        if (!e.ZoneChanged)
            continue;
        ChartDetails& d = e.Chart.Details;
        if (e.Fixed) {
            ShiftDateTimeByZone(static_cast<float>(d.Zone.hours - e.PreviousZone), d.DateTime,
                                d.DateTime, false);
        } else {
            // With Zone 0 and Moment 12:00, a new zone of 5 gives 07:00. Zone and Moment are
            // updated at once, so a second moving wheel with the same new zone is shifted by 0 and
            // gets the same time.
            ShiftDateTimeByZone(d.Zone.hours - Zone, Moment, d.DateTime, false);
            Zone = d.Zone.hours;
            Moment = d.DateTime;
        }
        e.PreviousZone = 0;
    }
}

// Moves the animation to a life event, counted from 1. Fixed wheels stay untouched, and an index
// outside the list changes nothing. Nothing is calculated here; the new moment reaches the charts
// with the next RecalcCharts.
bool AnimateModel::SetAnimEvent(const EventList& events, int index)
{
    if (index < 1 || index > events.Count())
        return false;
    const ChartDetails& event = events.At(index).Details;
    for (int n = 1; n <= kAnimWheels; ++n) {
        AnimWheelRecord& e = Entry(n);
        if (!e.InUse)
            break;
        if (e.Fixed)
            continue;
        ChartDetails& d = e.Chart.Details;
        d.Zone = event.Zone;
        d.Place = event.Place;
        d.Country = event.Country;
        d.Longitude = event.Longitude;
        d.Latitude = event.Latitude;
        // Needed for a wheel without a base chart, whose name RecalcCharts does not replace with
        // MovingName.
        d.Name = event.Name;
    }
    Moment = event.DateTime;
    Zone = event.Zone.hours;
    MovingName = Trimmed(event.Name);
    return true;
}

int AnimateModel::FirstEntryInUse() const
{
    for (int n = 1; n <= kAnimWheels; ++n)
        if (Entry(n).InUse)
            return n;
    return 0;
}

int AnimateModel::EventsChartSlot() const
{
    const int n = FirstEntryInUse();
    const AnimWheelRecord* entry = n >= 1 ? &Entry(n) : nullptr;
    // A transits entry without a base chart has no events to offer.
    if (!entry || entry->BaseChartId < 1) {
        ShowMessage("There are no chart events that may be selected.", msg::Exclamation, "Zenthra");
        return 0;
    }
    // A base chart that is no longer in the list also gives 0, in this case without a message.
    return std::max(0, ChartSlotOfId(entry->BaseChartId));
}

// The sign tells the two kinds apart: a positive value is the id of a fixed chart, a negative one
// the slot of a moving chart. A wheel number out of range gives 0.
std::int16_t AnimateModel::ChartMenuReference(int entry) const
{
    if (entry < 1 || entry > kAnimWheels)
        return 0;
    const AnimWheelRecord& e = Entry(entry);
    return e.Fixed ? e.BaseChartId : static_cast<std::int16_t>(-MovingSlotOf(entry));
}

// Zone is worked out after the mode is set, because MovingChartZone returns the default zone
// whenever the mode is off.
void AnimateModel::SetModeState(bool animMode)
{
    AnimationMode = animMode;
    Zone = MovingChartZone();
}

// One row per wheel, from wheel 1 on: the method and whether the wheel stays fixed. Command 3
// gives a fixed chart with methods 1 and 12 around it. Other item numbers return the empty row 0,
// so the caller gets no wheels.
const std::vector<AnimateWheelRow>& AnimateWheelTable(int item)
{
    static const std::array<std::vector<AnimateWheelRow>, 5> table = {{
        {},
        {{-1, false}},
        {{0, true}, {12, false}},
        {{0, true}, {1, false}, {12, false}},
        {{0, true}, {1, false}, {6, false}, {12, false}},
    }};
    return table.at(item >= 1 && item <= 4 ? static_cast<size_t>(item) : 0);
}

// Translates the command number into an index of ProgramSettings.ViewMenu: 1 to 4 become 0, 5, 6
// and 7.
int AnimateViewPageEntry(int item)
{
    static constexpr int entries[] = {0, 0, 5, 6, 7};
    return item >= 1 && item <= 4 ? entries[item] : 0;
}

// All wheels of the command receive the same chart id, as the fixed chart or as the base to derive
// from. An invalid item returns false before anything is changed. Slots are not assigned here.
bool FillAnimateWheels(int item, int chartId, const std::string& currentPage, std::string& pageFile)
{
    if (item < 1 || item > 4)
        return false;
    for (int n = 1; n <= kAnimWheels; ++n)
        AnimatedCharts.at(static_cast<size_t>(n)).InUse = false;
    const std::vector<AnimateWheelRow>& rows = AnimateWheelTable(item);
    for (size_t i = 0; i < rows.size(); ++i) {
        AnimWheelRecord& e = AnimatedCharts.at(i + 1);
        e = AnimWheelRecord{};
        e.InUse = true;
        e.Method = rows[i].method;
        e.Fixed = rows[i].fixed;
        e.BaseChartId = static_cast<std::int16_t>(chartId);
    }
    pageFile = ProgramSettings.ViewMenu.at(static_cast<size_t>(AnimateViewPageEntry(item)));
    // The page already on view is kept when it has exactly as many charts as the command has
    // wheels; otherwise the page from the menu settings is used.
    if (!currentPage.empty() && GetPageChartCount(currentPage) == static_cast<int>(rows.size()))
        pageFile = currentPage;
    return true;
}

// The format that fits the area best (1-based): a screen format when the
// page has one, scored as the chart page window scores them.
int ChooseAnimationFormat(const PageClass& page, int width, int height, bool& printerOnly)
{
    // Becomes false as soon as one format is meant for the screen.
    printerOnly = true;
    for (std::int16_t j = 1; j <= page.NumFormats(); ++j)
        printerOnly = printerOnly && page.GetFormat(j)->ForPrinter;
    double best = 1e12;
    int choice = 1;
    for (std::int16_t j = 1; j <= page.NumFormats(); ++j) {
        const PageFormat& f = *page.GetFormat(j);
        if (f.XPixels <= 0 || f.YPixels <= 0)
            continue;
        // The penalty puts printer formats behind the screen formats of the same page; when there
        // are only printer formats they compete on equal terms.
        const double penalty = !printerOnly && f.ForPrinter ? 10000 : 0;
        const double rx = static_cast<double>(width) / f.XPixels;
        const double ry = static_cast<double>(height) / f.YPixels;
        // Shape weighs more than size. A format of 800 by 600 in an area of 400 by 300 scores (0.5
        // + 0.5) * 10 = 10, but in an area of 800 by 300 it scores 5 + 50 = 55. On equal scores
        // the earlier format wins, and 1 is returned when no format has a usable size.
        const double score =
            penalty + (std::fabs(1 - rx) + std::fabs(1 - ry)) * 10 + std::fabs(1 - ry / rx) * 100;
        if (score < best) {
            best = score;
            choice = j;
        }
    }
    return choice;
}

// Gives the largest centred box with the format's proportions. A format of 600 by 800 in an area
// of 1000 by 500 is limited by the height: width 500 / 1.333 = 375, left 312. In an area of 300 by
// 600 the width limits it: height 400, top 100. A format without a size gets the whole area.
AnimationPictureBox FitFormatInArea(int formatWidth, int formatHeight, int width, int height)
{
    AnimationPictureBox box{0, 0, width, height};
    if (formatWidth <= 0 || formatHeight <= 0)
        return box;
    const double ratio = static_cast<double>(formatHeight) / formatWidth;
    if (static_cast<double>(height) / width > ratio) {
        box.Height = static_cast<int>(std::lround(width * ratio));
        box.Top = (height - box.Height) / 2;
    } else {
        box.Width = static_cast<int>(std::lround(height / ratio));
        box.Left = (width - box.Width) / 2;
    }
    return box;
}

// A page with a screen format fills the whole area, while a page made only for the printer keeps
// its proportions. The format number is handed back so that DrawAnimationPage can ask for the same
// one. The page must have at least one format.
AnimationPictureBox PlaceAnimationPage(const PageClass& page, int width, int height,
                                       int& formatIndex)
{
    bool printerOnly = false;
    formatIndex = ChooseAnimationFormat(page, width, height, printerOnly);
    const PageFormat& f = *page.GetFormat(static_cast<std::int16_t>(formatIndex));
    return printerOnly ? FitFormatInArea(f.XPixels, f.YPixels, width, height)
                       : AnimationPictureBox{0, 0, width, height};
}

bool DrawAnimationPage(WindowBuffer& buffer, const std::shared_ptr<PageClass>& page,
                       int formatIndex)
{
    RenderRequest request;
    request.Kind = pdkScreen;
    request.Target.Window = &buffer;
    request.Window = kAnimateWindow;
    request.PageFile = AnimationPageFile;
    request.PreferredFormat = formatIndex;
    // Positions count from 1, so the list needs one element more than the page has charts.
    request.ChartIds.assign(static_cast<size_t>(page->NumCharts) + 1, 0);
    request.Options = ScreenRenderOptionsNow();
    request.Options.Page = page;
    request.Options.OwnWindow = true;
    return !RenderPage(request).Failed;
}

PrintJobRequest AnimationPrintRequest(const std::string& pageFile)
{
    PrintJobRequest request;
    request.Source = "frmAnimate";
    request.Caption = "Print Current Image";
    // The file name is captured by value because the function runs after this one has returned.
    // The page is read again at that time, and a failure is reported through error.
    request.PrintCopy = [pageFile](PrinterPort& port, float colours, std::string& error) {
        const PagePtr page = ReadPageFile(pageFile, -1, true);
        if (!page) {
            error = "The page " + pageFile + " cannot be read.";
            return false;
        }
        RenderOptions options = PagePrintOptionsNow(WheelType == 1);
        options.Page = page;
        const std::vector<std::int16_t> charts(static_cast<size_t>(page->NumCharts) + 1, 0);
        return PrintPageCopy(port, pageFile, charts, options, colours, error);
    };
    return request;
}

void AnimateModel::LoadStepSettings()
{
    const ProgramSettingsData& s = ProgramSettings;
    StepUnit = s.AnimationStepBy;
    StepCount = s.AnimationInterval;
    AutoDST = s.AnimateAutoDST;
}

// The order is fixed: the slots come first, the zone is needed for the local time, the time for
// the name, and both time and name for the charts.
void AnimateModel::StartNow(const std::string& pageFile)
{
    AssignChartSlots();
    Zone = BaseChartZone();
    Moment = NowInZone(MakeZoneRecord(Zone, ""));
    MakeEventName();
    PrepareAnimatedCharts();
    UpdateDTBoxes = true;
    AnimPageFileUsed = pageFile;
}

// With UpdateDTBoxes set, the wheels are built anew for the current moment. Without it, the date
// already in wheel 1 becomes the moment and the charts are left alone; the flag is then set again,
// so this applies to one choice only.
void AnimateModel::ChartsChosen()
{
    if (UpdateDTBoxes) {
        AssignChartSlots();
        MakeEventName();
        PrepareAnimatedCharts();
    } else {
        Moment = AnimatedCharts[1].Chart.Details.DateTime;
        Zone = MovingChartZone();
        UpdateDTBoxes = true;
    }
}

// Returns false when the page cannot be read, or when charts are missing and chooseMissing is
// unset or refuses. AnimationPageFile has changed by then, and in the second case the wheels as
// well.
bool AnimateModel::ViewCharts(const std::string& pageFile, std::vector<std::int16_t> ids,
                              int numSelected, const std::function<bool()>& chooseMissing)
{
    AnimationPageFile = pageFile;
    const PagePtr page = ReadPageFile(pageFile, 0, true);
    if (!page)
        return false;
    const bool incomplete = FillFromSelection(std::move(ids), numSelected, page->NumCharts);
    if (incomplete && !(chooseMissing && chooseMissing()))
        return false;
    // Taken from the global and not from the parameter, so a page set while chooseMissing ran is
    // carried over.
    AnimPageFileUsed = AnimationPageFile;
    AssignChartSlots();
    MakeEventName();
    PrepareAnimatedCharts();
    AnimationMode = true;
    return true;
}

// AnimationPageFile is shared, so a later activation puts this window's own page back. The first
// activation records the page instead, and returns true when wheel 1 is a chart without a base.
bool AnimateModel::Activate(bool first)
{
    if (!first) {
        AnimationPageFile = AnimPageFileUsed;
        return false;
    }
    AnimPageFileUsed = AnimationPageFile;
    return AnimatedCharts[1].BaseChartId == 0 && AnimatedCharts[1].InUse;
}

// Both names are set, since Activate would otherwise bring the former page back.
void AnimateModel::UsePage(const std::string& pageFile)
{
    AnimationPageFile = pageFile;
    AnimPageFileUsed = pageFile;
    RecalcAndRedraw(true, true);
}

void AnimateModel::BrowsePage(const PageClass* shown)
{
    if (!AnimateBrowsePages) {
        ShowMessage("The page browser is not built yet.", msg::Information, "Zenthra");
        return;
    }
    // Without a page on show, the number of chart positions is counted from the file.
    const int positions = shown ? shown->NumCharts : GetPageChartCount(AnimationPageFile);
    const std::string chosen = AnimateBrowsePages(positions, AnimationPageFile, "frmAnimate");
    if (chosen.empty())
        return;
    UsePage(chosen);
}

// Checks one menu entry and points the dial to its chart. Items count from 1, the menu vector from
// 0. An invalid item leaves menu and dial unchanged. The new pointer is only stored; drawing is
// left to the caller.
bool AnimateModel::PointToChart(std::vector<ChartMenuItem>& menu, int dial, int item) const
{
    if (item < 1 || item > kAnimWheels)
        return false;
    for (size_t i = 0; i < menu.size(); ++i)
        menu[i].checked = static_cast<int>(i) + 1 == item;
    PageWindows.WindowWheelLayout[kAnimateWindow][static_cast<size_t>(dial)].PointerChartRef =
        ChartMenuReference(item);
    return true;
}

// Loads the chart's events into the globals EventChartSlot and CurrentEventList. A return of 0
// means there is nothing to choose and both were left alone. EndEventChoice resets the slot
// afterwards.
int AnimateModel::BeginEventChoice() const
{
    const int slot = EventsChartSlot();
    if (slot < 1)
        return 0;
    EventChartSlot = static_cast<std::int16_t>(slot);
    CurrentEventList = ChartSlotEvents(slot);
    return slot;
}

void AnimateModel::PrepareEventChoice(EventSelModel& selection, int slot,
                                      std::function<void()> apply,
                                      EventSelModel::Editor editor) const
{
    selection.CallingFormName = "frmAnimate";
    selection.applyEvent = std::move(apply);
    selection.editor = std::move(editor);
    // CurrentEventList is read when the function is called, so changes made while the window was
    // open are the ones stored.
    selection.storeEvents = [](int eventSlot) { StoreSlotEvents(eventSlot, CurrentEventList); };
    selection.SetChartName(ChartSlot(slot).Chart.Details.Name);
}

void AnimateModel::EndEventChoice()
{
    EventEditCancelled = false;
    EventChartSlot = 0;
}

// The month and year of the last accepted date serve as defaults for the next entry. Text that
// cannot be read returns false and changes neither Moment nor these defaults. The time of day in
// Moment is kept.
bool AnimateModel::TypeDate(const std::string& text)
{
    int day = 0, month = dateDefaultMonth_, year = dateDefaultYear_, style = 0;
    VbBool error = VbFalse;
    ParseDate(text, day, month, year, error, style, true, dateDefaultMonth_, dateDefaultYear_);
    if (error)
        return false;
    Moment.year = static_cast<std::int16_t>(year);
    Moment.month = static_cast<std::uint8_t>(month);
    Moment.day = static_cast<std::uint8_t>(day);
    dateDefaultMonth_ = month;
    dateDefaultYear_ = year;
    MakeEventName();
    RecalcAndRedraw(false, true);
    return true;
}

bool AnimateModel::TypeTime(const std::string& text)
{
    int hour = 0, minute = 0, second = 0;
    VbBool error = VbFalse;
    ParseClockTime(text, hour, minute, second, error, true);
    if (error)
        return false;
    // Only the time part of Moment is replaced; the date stays.
    MakeTimeRecord(hour, minute, second, Moment);
    RecalcAndRedraw(false, true);
    return true;
}

// Wheel n goes to element n - 1, as the array counts from 0. Wheels not in use are copied too,
// with inUse telling them apart.
void AnimatedChartsToWheels(std::array<AnimationWheel, 5>& wheels)
{
    for (int n = 1; n <= kAnimWheels; ++n) {
        const AnimWheelRecord& e = AnimatedCharts[static_cast<size_t>(n)];
        AnimationWheel& w = wheels[static_cast<size_t>(n - 1)];
        w.inUse = e.InUse;
        w.when = e.Chart.Details.DateTime;
        w.place = TrimBlanks(StripAtNull(e.Chart.Details.Place));
        w.country = TrimBlanks(StripAtNull(e.Chart.Details.Country));
        w.zone = e.Chart.Details.Zone;
        w.latitude = e.Chart.Details.Latitude;
        w.longitude = e.Chart.Details.Longitude;
        w.zoneChanged = e.ZoneChanged;
        w.previousZoneHours = e.PreviousZone;
    }
}

// The moment is not copied back: only place, zone and the change marks return, and
// ApplyLocationChanges converts the times from those. Wheels not in use are skipped.
void WheelsToAnimatedCharts(const std::array<AnimationWheel, 5>& wheels)
{
    for (int n = 1; n <= kAnimWheels; ++n) {
        AnimWheelRecord& e = AnimatedCharts[static_cast<size_t>(n)];
        const AnimationWheel& w = wheels[static_cast<size_t>(n - 1)];
        if (!e.InUse)
            continue;
        e.Chart.Details.Place = w.place;
        e.Chart.Details.Country = w.country;
        e.Chart.Details.Zone = w.zone;
        e.Chart.Details.Latitude = static_cast<float>(w.latitude);
        e.Chart.Details.Longitude = static_cast<float>(w.longitude);
        e.ZoneChanged = w.zoneChanged;
        e.PreviousZone = w.previousZoneHours;
    }
}

// Written to the settings in memory and to the settings file together, so that LoadStepSettings
// finds the new values within the same run.
void StoreAnimationSteps(int speed, int stepUnit, double stepCount)
{
    ProgramSettings.AnimationSpeed = static_cast<std::int16_t>(speed);
    ProgramSettings.AnimationStepBy = static_cast<std::int16_t>(stepUnit);
    ProgramSettings.AnimationInterval = static_cast<float>(stepCount);
    WriteIniString(kAnimationSection, "Speed", std::to_string(speed));
    WriteIniString(kAnimationSection, "StepBy", std::to_string(stepUnit));
    WriteIniString(kAnimationSection, "Interval", GeneralNumberText(stepCount));
}

void StoreAnimateAutoDST(bool on)
{
    ProgramSettings.AnimateAutoDST = on;
    WriteIniString(kAnimationSection, "AnimateAutoDST", on ? "1" : "0");
}

// Returns false when the page cannot be read, when no window is installed, or when the window
// itself returns false. The placements follow the page's chart positions from 1 on, as elements 0
// onwards.
bool AskAnimSelForPage(const std::string& pageFile, bool fromCharts, const AnimSelShower& show)
{
    const PagePtr page = ReadPageFile(pageFile, 0, true);
    if (!page)
        return false;
    std::vector<std::string> placements;
    for (std::int16_t i = 1; i <= page->NumCharts; ++i)
        placements.push_back(page->ChartPlacementDesc(i));
    if (!show) {
        ShowMessage("The animation chart selection window is not built yet.", msg::Information,
                    "Zenthra");
        return false;
    }
    return show(TrimBlanks(page->Description), placements, fromCharts);
}

// Counts up to the first wheel not in use, as AssignChartSlots does, and returns at least 1 for
// the same reason as EntryCount.
int AnimatedWheelsInUse()
{
    int count = 0;
    while (count < kAnimWheels && AnimatedCharts[static_cast<size_t>(count) + 1].InUse)
        ++count;
    return std::max(1, count);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/rectify_model.h"

#include <cmath>

#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/program_settings.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/sidereal_time.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/dialog_state.h"
#include "ui/database/chart_saving.h"

namespace zn {

// Keeps a chart's date, clock time, MC, Ascendant and place in agreement while one of them is
// changed, and writes the result into a chart slot. Load must come first; it copies the values out
// of the slot and records the texts that later comparisons use. Enter and StepField change one
// value: a new date, time or place leads to UpdateAnglesFromTime, a new angle to UpdateTimeFromMC
// or UpdateTimeFromAscendant. Apply then recalculates a copy of the chart. The step indexes,
// CurrentChartSlot and DialogCancelled are shared with the rest of the program.
const std::array<RectifyStep, 5> kRectifyTimeSteps = {
    {{"1 second", 1}, {"10 seconds", 10}, {"1 minute", 60}, {"10 minutes", 600}, {"1 hour", 3600}}};
const std::array<RectifyStep, 5> kRectifyAngleSteps = {{{"10 seconds arc", 10},
                                                        {"1 minutes arc", 60},
                                                        {"10 minutes arc", 600},
                                                        {"1 degree arc", 3600},
                                                        {"10 degrees arc", 36000}}};
std::int16_t RectifyTimeStepIndex = 0;
std::int16_t RectifyAngleStepIndex = 0;

namespace {

// An index outside 1..5 is corrected in the caller's variable, not just for this call: 0 becomes
// 3, which gives 60 seconds in the time list and 600 seconds of arc in the angle list.
int StepAmount(const std::array<RectifyStep, 5>& steps, std::int16_t& index)
{
    if (index < 1 || index > 5)
        index = 3;
    return steps.at(static_cast<std::size_t>(index - 1)).amount;
}

// n moved by step s in a direction (up -1, down +1): by s from a multiple
// of s, else to the next multiple that way.
long MoveByStep(long n, long s, int direction)
{
    // On a multiple the move is one whole step: with s = 60, 120 goes up to 180 or down to 60.
    if (n % s == 0)
        return direction < 0 ? n + s : n - s;
    // Division cuts towards zero, so negative numbers need their own rounding: n = -30, s = 60
    // gives -60, as (30 + 59) / 60 is 1. With n = 95 the multiple below is 60, so up gives 120 and
    // down 60.
    const long below = (n >= 0 ? n / s : -((-n + s - 1) / s)) * s; // the multiple at or below
    return direction < 0 ? below + s : below;
}

} // namespace

void RectifyModel::Load(int slot, const CalcSettings& calc)
{
    calc_ = calc;
    slot_ = slot;
    CurrentChartSlot = static_cast<std::int16_t>(slot);
    const CalcChartSlot& c = ChartSlot(slot);
    // Apply compares the slot's id with this one to tell whether a copy has been made yet.
    startChartId_ = c.ChartId;
    name_ = TrimBlanks(StripAtNull(c.Chart.Details.Name));
    const ChartDetails& d = c.Chart.Details;
    SplitDateRecord(d.DateTime, year_, month_, day_);
    SplitTimeRecord(d.DateTime, hour_, minute_, second_);
    style_ = d.CalendarStyle;
    longitude_ = d.Longitude;
    // The latitude the calculation used, which can differ from the one in the chart's details;
    // Apply converts it back before storing it there.
    latitude_ = c.LatitudeUsed;
    zone_ = d.Zone.hours;
    asc_ = c.Longitude[ptAscendant];
    mc_ = c.Longitude[ptMC];
    zodiacOffset_ = c.ZodiacOffset;
    texts_[rfDate] = TrimBlanks(DateRecordText(d.DateTime, style_));
    texts_[rfTime] = TrimBlanks(TimeRecordText(d.DateTime));
    ShowAngles();
    texts_[rfLat] = TrimBlanks(LatitudeText(latitude_));
    texts_[rfLong] = TrimBlanks(LongitudeText(longitude_));
    // Called for their effect on the indexes alone: the dialog's lists need 1..5.
    StepAmount(kRectifyTimeSteps, RectifyTimeStepIndex);
    StepAmount(kRectifyAngleSteps, RectifyAngleStepIndex);
    // The starting point for Changed and DiffersFromApplied: straight after loading nothing counts
    // as changed.
    applied_ = texts_;
    // Stays true unless Apply runs, so a caller can tell that the chart was left alone.
    DialogCancelled = true;
}

std::string RectifyModel::Caption() const
{
    return "Rectify Assist - " + name_;
}

bool RectifyModel::Changed() const
{
    for (int i = 0; i < kRectifyFields; ++i)
        if (TrimBlanks(texts_.at(static_cast<std::size_t>(i))) !=
            applied_.at(static_cast<std::size_t>(i)))
            return true;
    return false;
}

void RectifyModel::ShowDate()
{
    texts_[rfDate] = TrimBlanks(FormatDateText(day_, month_, year_, style_));
}

void RectifyModel::ShowTime()
{
    texts_[rfTime] = TrimBlanks(FormatTimeText(hour_, minute_, second_));
}

void RectifyModel::ShowAngles()
{
    texts_[rfMC] = TrimBlanks(ZodiacDegMinSecText(mc_));
    texts_[rfAsc] = TrimBlanks(ZodiacDegMinSecText(asc_));
}

// The clock time is the fixed side here: asc_ and mc_ are handed over to be replaced, and the
// typed date, time and place stay as they are.
void RectifyModel::UpdateAnglesFromTime()
{
    CalcAnglesAtTime(day_, month_, year_, hour_, minute_, second_, latitude_, longitude_, zone_,
                     zodiacOffset_, asc_, mc_, calc_);
    ShowAngles();
}

// Turns the MC into its right ascension (RAMC), then finds the clock time at which that stands on
// the meridian. The obliquity is taken for 0h clock time of the date. The Ascendant belonging to
// the RAMC goes into asc_, while the recalculated MC lands in a local variable, so the MC typed is
// not disturbed.
double RectifyModel::ClockTimeForMC()
{
    double j0 = JulianDayOfDate(day_, month_, year_);
    const double eps = ObliquityAt(JulianCenturies1900(j0 + zone_ / 24.0), calc_);
    double ramc = ChartSlot(slot_).RAMC;
    RAMCFromMC(mc_, zodiacOffset_, eps, ramc, latitude_);
    double mc = 0;
    CalcMCAndAscendant(ramc, eps, latitude_, zodiacOffset_, asc_, mc, true);
    // Sidereal hours since 0h universal time, divided by 1.002737 sidereal hours to an hour of
    // clock time, less the zone. For longitude 75 west, zone 5 and a local difference of 12 hours:
    // (5 + 12) / 1.002737 - 5 = 11.9536, shown as 11:57:13.
    auto hours = [&](double jd) {
        return (longitude_ / 15 + ModReal(ramc / 15 - SiderealTimeAt0h(jd), 24)) / 1.002737 - zone_;
    };
    double h = hours(j0);
    // Outside the day the angle stands there one sidereal day later or
    // earlier: measured from the next or the previous day's sidereal time.
    if (h < 0 || h >= 24) {
        // Just the local day number moves; the date fields stay, so a typed MC does not change the
        // date.
        j0 += h < 0 ? 1 : -1;
        h = ModReal(hours(j0), 24);
    }
    return h;
}

// Adds half a second (0.000139 h is 0.5004 s) so that the split rounds to the nearest second.
// 23.9999 hours passes 24 that way and becomes 0:00:00; the date is not moved by this.
void RectifyModel::SetClockHours(double h)
{
    int hh = 0, mm = 0, ss = 0;
    DecimalToDMS(h + 0.000139, hh, mm, ss);
    hour_ = hh % 24;
    minute_ = mm;
    second_ = ss;
    ShowTime();
}

// ClockTimeForMC has already replaced asc_, so both angles are shown after the time.
void RectifyModel::UpdateTimeFromMC()
{
    SetClockHours(ClockTimeForMC());
    ShowAngles();
}

// Searches from the present clock time. Clock time plus zone is universal time and may pass 24
// hours (20:30 in zone 5 gives 25.5), which the Julian day takes up; DeltaT turns it into
// ephemeris time.
void RectifyModel::UpdateTimeFromAscendant()
{
    double jd =
        JulianDayOfDateTime(day_, month_, year_,
                            static_cast<double>(zone_) + hour_ + minute_ / 60.0 + second_ / 3600.0);
    jd += DeltaT(jd);
    const AscendantTime t =
        TimeForAscendant(asc_, longitude_, latitude_, jd, mc_, zodiacOffset_, zone_, calc_);
    // The clock time may fall on the day before or after: the date box
    // shows that day, so Apply applies the chart the window shows.
    if (t.day >= 1) {
        day_ = t.day;
        month_ = t.month;
        year_ = t.year;
        ShowDate();
    }
    SetClockHours(t.clockHours);
    ShowAngles();
}

// The parsers fill local variables, and the members are set once no error is reported, so a
// refused text leaves all values as they were. An accepted one is written back in the program's
// own form, then the values depending on it are derived.
bool RectifyModel::Enter(int field, const std::string& text)
{
    VbBool error = VbFalse;
    switch (field) {
    case rfDate: {
        int d = 0, m = 0, y = 0, style = 0;
        ParseDate(text, d, m, y, error, style, true, 1, 0);
        if (error != VbFalse)
            return false;
        day_ = d;
        month_ = m;
        year_ = y;
        style_ = style;
        ShowDate();
        UpdateAnglesFromTime();
        return true;
    }
    case rfTime: {
        int h = 0, m = 0, s = 0;
        ParseClockTime(text, h, m, s, error, true);
        if (error != VbFalse)
            return false;
        hour_ = h;
        minute_ = m;
        second_ = s;
        ShowTime();
        UpdateAnglesFromTime();
        return true;
    }
    case rfMC:
    case rfAsc: {
        double value = 0;
        ParseAngle(text, value, error);
        if (error != VbFalse)
            return false;
        (field == rfMC ? mc_ : asc_) = Norm360(value);
        ShowAngles();
        if (field == rfMC)
            UpdateTimeFromMC();
        else
            UpdateTimeFromAscendant();
        return true;
    }
    case rfLat:
    case rfLong: {
        double value = 0;
        if (field == rfLat)
            ParseLatitude(text, value, error);
        else
            ParseLongitude(text, value, error);
        if (error != VbFalse)
            return false;
        if (field == rfLat) {
            latitude_ = value;
            texts_[rfLat] = TrimBlanks(LatitudeText(value));
        } else {
            longitude_ = value;
            texts_[rfLong] = TrimBlanks(LongitudeText(value));
        }
        UpdateAnglesFromTime();
        return true;
    }
    default:
        return false;
    }
}

// Up is -1, so subtracting the direction adds a day. Going through the Julian day carries over
// month and year ends: 31 January goes up to 1 February.
void RectifyModel::StepDate(int direction)
{
    const double jd =
        JulianDayWithStyle(static_cast<float>(day_), month_, year_, false) - direction;
    float d = 0;
    DateOfJulianDay(jd, d, month_, year_);
    // The day comes back as a float that may hold a fraction of a day, which is dropped.
    day_ = static_cast<int>(std::floor(d));
    ShowDate();
    UpdateAnglesFromTime();
}

// Works in seconds of the day. From 23:59:30 with a step of 60, up gives 86400, which becomes
// 0:00:00 on the next day; from 0:00:00 down gives -60, which becomes 23:59:00 on the day before.
// The longest step is an hour, so one correction by a day is enough.
void RectifyModel::StepTime(int direction)
{
    const long s = StepAmount(kRectifyTimeSteps, RectifyTimeStepIndex);
    long n = MoveByStep(hour_ * 3600L + minute_ * 60L + second_, s, direction);
    int dayStep = 0;
    if (n < 0) {
        n += 86400;
        dayStep = 1; // down: the day before
    } else if (n >= 86400) {
        n -= 86400;
        dayStep = -1;
    }
    hour_ = static_cast<int>((n / 3600) % 24);
    minute_ = static_cast<int>((n / 60) % 60);
    second_ = static_cast<int>(n % 60);
    ShowTime();
    // StepDate recalculates the angles itself, so one branch or the other is enough.
    if (dayStep != 0)
        StepDate(dayStep);
    else
        UpdateAnglesFromTime();
}

void RectifyModel::StepPlace(int field, int direction)
{
    double value = 0;
    VbBool error = VbFalse;
    if (field == rfLat)
        ParseLatitude(texts_[rfLat], value, error);
    else
        ParseLongitude(texts_[rfLong], value, error);
    if (error != VbFalse)
        return;
    const long a = StepAmount(kRectifyAngleSteps, RectifyAngleStepIndex);
    // Adding 180 keeps the count of arc seconds from going negative, and the extra 0.00001 degree
    // stops floor from losing a second to rounding. 10 degrees gives 684000; up by 3600 is 687600,
    // and the line below turns it into 11.00001.
    const long n =
        MoveByStep(static_cast<long>(std::floor((value + 180.00001) * 3600)), a, direction);
    value = static_cast<double>(n) / 3600.0 - 179.99999;
    if (field == rfLat) {
        // Latitude stops at the poles, while longitude runs on round the circle: 181.00001 becomes
        // -178.99999.
        value = std::min(std::max(value, -90.0), 90.0);
        latitude_ = value;
        texts_[rfLat] = TrimBlanks(LatitudeText(value));
    } else {
        if (value < -180)
            value += 360;
        else if (value > 180)
            value -= 360;
        longitude_ = value;
        texts_[rfLong] = TrimBlanks(LongitudeText(value));
    }
    UpdateAnglesFromTime();
}

void RectifyModel::StepAngle(int field, int direction)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(texts_.at(static_cast<std::size_t>(field)), value, error);
    if (error != VbFalse)
        return;
    // Steps in a degree: 10 minutes of arc (600) gives 6, 10 degrees (36000) gives 0.1.
    const float k =
        3600.0f / static_cast<float>(StepAmount(kRectifyAngleSteps, RectifyAngleStepIndex));
    // Up adds slightly more than a step and down takes off a trifle, so that floor lands on the
    // next multiple. With k = 6, 15°03' (15.05) goes up to 15.2169 and floors to 15°10'; down it
    // floors to 15°00'. The 0.0001 added at the end keeps the text from showing the second below.
    double v = direction < 0 ? value + 1 / (k - 0.01) : value - 0.0001;
    v = ModReal(v, 360);
    v = std::floor(k * v) / k + 0.0001;
    (field == rfMC ? mc_ : asc_) = v;
    ShowAngles();
    if (field == rfMC)
        UpdateTimeFromMC();
    else
        UpdateTimeFromAscendant();
}

void RectifyModel::StepField(int field, int direction)
{
    switch (field) {
    case rfDate:
        StepDate(direction);
        break;
    case rfTime:
        StepTime(direction);
        break;
    case rfLat:
    case rfLong:
        StepPlace(field, direction);
        break;
    case rfMC:
    case rfAsc:
        StepAngle(field, direction);
        break;
    default:
        break;
    }
}

void RectifyModel::Apply(const std::function<bool(int slot)>& showInChartWindow)
{
    bool added = false;
    // The copy gets a new id, so this test fails at the next Apply and the same copy is written
    // again.
    if (ChartSlot(slot_).ChartId == startChartId_) {
        // The first Apply: the adjusted chart is a new chart.
        const int copy = TakeChartSlot();
        CopyChartSlot(slot_, copy, true, true);
        ChartSlot(copy).ChartId = NextChartId();
        slot_ = copy;
        CurrentChartSlot = static_cast<std::int16_t>(copy);
        added = true;
    }
    // The date as the box shows it; an unreadable one keeps the values.
    Enter(rfDate, texts_[rfDate]);
    DialogCancelled = false;

    // Taken after slot_ may have moved to the copy, so the writing below goes there and not into
    // the original.
    CalcChartSlot& c = ChartSlot(slot_);
    ChartRecord& r = c.Chart;
    MakeDateRecord(year_, month_, day_, r.Details.DateTime);
    // A transit chart carries its date in its name, so the name is made anew from the date record,
    // which must be written by then.
    const std::string name = TrimBlanks(StripAtNull(r.Details.Name));
    if (UpperCaseAscii(name.substr(0, 8)) == "TRANSITS")
        r.Details.Name = "Transits " + DateRecordText(r.Details.DateTime, style_);
    MakeTimeRecord(hour_, minute_, second_, r.Details.DateTime);
    // The longitude is compared as the float it is stored as; otherwise rounding alone could look
    // like a change of place. An unchanged place keeps its name.
    if (static_cast<float>(longitude_) != r.Details.Longitude || latitude_ != c.LatitudeUsed) {
        r.Details.Longitude = static_cast<float>(longitude_);
        // A chart with GeocentricLatitude set was calculated with a corrected latitude; the
        // correction is taken off for the details.
        r.Details.Latitude = static_cast<float>(
            c.GeocentricLatitude != 0 ? latitude_ - GeocentricLatitudeCorrection(latitude_)
                                      : latitude_);
        r.Details.Place = "Adjusted";
    }
    RadixMoment moment;
    moment.day = day_;
    moment.month = month_;
    moment.year = year_;
    moment.hour = hour_;
    moment.minute = minute_;
    moment.second = second_;
    moment.zoneHours = zone_;
    moment.latitude = r.Details.Latitude;
    moment.longitude = r.Details.Longitude;
    CalcRadixPositions(moment, r.HouseSystem, slot_, calc_);
    // Set after the calculation, so the slot ends with the model's exact latitude whatever was put
    // there meanwhile.
    c.LatitudeUsed = latitude_;

    // The contents have changed, so the chart counts as unsaved before AutoSave comes into play.
    c.Saved = 0;
    if (ProgramSettings.AutoSave) {
        std::int16_t ask = 0, replace = -1;
        SaveChart(ask, replace);
    }
    RetainChart(slot_, 1, 1);
    // Later Applies rewrite a chart that is already listed, so one opening adds one entry.
    if (added) {
        int listed = slot_;
        AddChartToList(listed, false, false, false);
    }
    if (showInChartWindow)
        showInChartWindow(slot_);
    // With the applied texts recorded, OK straight after Apply closes without applying again.
    for (int i = 0; i < kRectifyFields; ++i)
        applied_.at(static_cast<std::size_t>(i)) =
            TrimBlanks(texts_.at(static_cast<std::size_t>(i)));
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_list.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/basic/vb.h"
#include "core/records/chart_record.h"
#include "core/tables/resource_strings.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"

namespace zn {

namespace {

// Points 1 to 3 of a temporary geocentric slot at a moment (UT).
bool ComputeEclipseSlot(CalcChartSlot& slot, double jd, const CalcSettings& options)
{
    slot.Chart.Coordinates = CoordinatesGeocentric;
    // DeltaT is in days; dividing by the 36525 days of a Julian century brings it to the unit of
    // T, which then counts in ephemeris time.
    const double T = JulianCenturies1900(jd) + DeltaT(jd) / 36525;
    ComputePoint(slot, 1, 3, T, ZodiacOffsetForChart(0, T, options), options);
    return true;
}

// The aspect between a point of one slot and the eclipse's planet.
bool AspectOf(int slot, int eclipseSlot, int point, int planet, EclipseAspect& found)
{
    std::int16_t aspect = 0;
    float orb = 0;
    bool applying = false;
    GetChartAspect(slot, eclipseSlot, point, planet, aspect, ocNatal, false, orb, applying);
    // Aspect 0 means that none was found; found is then left as it was.
    if (aspect == 0)
        return false;
    found.aspect = aspect;
    found.point = static_cast<std::int16_t>(point);
    // The sign of the orb is dropped because the aspects are later ranked by closeness alone.
    found.orb = std::fabs(orb);
    return true;
}

void DateParts(double jd, int& day, int& month, int& year, float& fraction)
{
    // The day comes back with its fraction: 15.75 is split into day 15 and 0.75, or 18:00. Near
    // the end of a month a float resolves about 0.16 seconds of a day, fine enough for a time of
    // day.
    float d = 0;
    DateOfJulianDay(jd, d, month, year);
    day = static_cast<int>(std::floor(d));
    fraction = d - static_cast<float>(day);
}

} // namespace

// Assigning a fresh entry first clears the aspects and the lunar-only fields, so an entry can be
// initialised again with either kind.
void EclipseEntry::InitializeSolar(long record, double jd, std::uint8_t type, std::int16_t saros,
                                   float gamma, float magnitude, double position,
                                   std::int16_t duration)
{
    *this = EclipseEntry{};
    kind_ = kEclipseSolar;
    record_ = record;
    jd_ = jd;
    type_ = type;
    saros_ = saros;
    gamma_ = gamma;
    magnitude_ = magnitude;
    position_ = position;
    duration_ = duration;
    show_ = true;
}

void EclipseEntry::InitializeLunar(long record, double jd, std::uint8_t type, std::int16_t saros,
                                   float gamma, float umbralMagnitude, float penumbralMagnitude,
                                   double position, std::int16_t semiDurationTotal,
                                   std::int16_t semiDurationPartial)
{
    *this = EclipseEntry{};
    kind_ = kEclipseLunar;
    record_ = record;
    jd_ = jd;
    type_ = type;
    saros_ = saros;
    gamma_ = gamma;
    // The shared magnitude field holds the umbral value for a lunar eclipse; the penumbral one has
    // a field of its own.
    magnitude_ = umbralMagnitude;
    penumbralMagnitude_ = penumbralMagnitude;
    position_ = position;
    // For a lunar eclipse this field is half the length of totality in minutes, whereas for a
    // solar one it is the whole duration in seconds. Code that reads it has to check the kind
    // first.
    duration_ = semiDurationTotal;
    semiDurationPartial_ = semiDurationPartial;
    show_ = true;
}

std::string EclipseEntry::EcDate() const
{
    int day = 0, month = 0, year = 0;
    float fraction = 0;
    DateParts(jd_, day, month, year, fraction);
    return FormatDateText(day, month, year, 0, true);
}

std::string EclipseEntry::EcTime() const
{
    int day = 0, month = 0, year = 0;
    float fraction = 0;
    DateParts(jd_, day, month, year, fraction);
    int hours = 0, minutes = 0, seconds = 0;
    DayFractionToHMS(fraction, hours, minutes, seconds);
    return FormatTimeText(hours, minutes, seconds);
}

// Splits by 60 whatever the unit, so it serves both minutes with seconds and hours with minutes:
// 154 gives 2:34 and 65 gives 1:05.
std::string EclipseDurationText(std::int16_t value)
{
    return Format(value / 60, "0") + ":" + Format(std::abs(value % 60), "00");
}

// Gives the text of a cell by column type, 1 to 13. A column that does not apply to the kind of
// eclipse gives an empty text, in line with SolarOnly and LunarOnly of EclipseColumn. SortBy reads
// some of its keys from these texts, so a change of format here can change the sort order.
std::string EclipseEntry::TextDataIn(int column, bool useGlyphs) const
{
    const bool lunar = Lunar();
    switch (column) {
    case 1:
        return lunar ? "Lunar" : "Solar";
    case 2:
        // Solar and lunar type names share one resource group, so the type is added to a different
        // offset for each kind.
        return GetResourceText(1300, (lunar ? 7 : 2) + type_);
    case 3:
        return EcDate();
    case 4:
        return EcTime();
    case 5:
        return FormatSignedDMS(position_, useGlyphs ? 2 : 1, 2, VbFalse, VbTrue, VbFalse, VbFalse,
                               VbFalse, VbTrue);
    case 6:
        return std::to_string(saros_);
    case 7:
        return lunar ? "" : SarosNorthSouthText(saros_);
    case 8:
        return CStr(gamma_);
    case 9:
        return CStr(magnitude_);
    case 10:
        return lunar ? CStr(penumbralMagnitude_) : "";
    case 11:
        return lunar ? "" : EclipseDurationText(duration_);
    case 12:
        return lunar ? EclipseDurationText(duration_) : "";
    case 13:
        return lunar ? EclipseDurationText(semiDurationPartial_) : "";
    default:
        return {};
    }
}

// Computes the eclipse in a temporary slot and leaves the comparison to FindPointAspectIn. A
// caller that already has the eclipse in a slot can call that one directly and spare the
// calculation.
void EclipseEntry::FindPointAspect(double fixedPosition, const CalcSettings& options)
{
    aspects_.clear();
    TempChartSlot eclipse("Eclipse");
    // Without a temporary slot the entry ends up with no aspects, not with those of an earlier
    // call.
    if (!eclipse)
        return;
    ComputeEclipseSlot(eclipse.slot(), jd_, options);
    FindPointAspectIn(fixedPosition, eclipse.number());
}

void EclipseEntry::FindPointAspectIn(double fixedPosition, int eclipseSlot)
{
    aspects_.clear();
    TempChartSlot position("EclipsePosition");
    if (!position)
        return;
    // The aspect routine compares points of two slots, so the fixed position is dressed up as
    // point 1 of an otherwise unused slot.
    position.slot().Longitude[1] = fixedPosition;
    EclipseAspect found;
    if (AspectOf(position.number(), eclipseSlot, 1, Planet(), found)) {
        // Point 0 marks an aspect to the fixed position; chart points are numbered from 1.
        found.point = 0;
        aspects_.push_back(found);
    }
}

// Works like FindPointAspect, but compares the eclipse with the points of an existing chart.
void EclipseEntry::FindChartAspects(int chartSlot, const CalcSettings& options)
{
    aspects_.clear();
    TempChartSlot eclipse("Eclipse");
    if (!eclipse)
        return;
    ComputeEclipseSlot(eclipse.slot(), jd_, options);
    FindChartAspectsIn(chartSlot, eclipse.number());
}

void EclipseEntry::FindChartAspectsIn(int chartSlot, int eclipseSlot)
{
    aspects_.clear();
    // The selection of displayed points is kept in separate columns, the second for heliocentric
    // charts and the first for all others.
    const int column = ChartSlot(chartSlot).Chart.Coordinates == CoordinatesHeliocentric ? 2 : 1;
    for (int i = 1; i <= PointCount; ++i) {
        EclipseAspect found;
        if (DisplayedPoints.Selected(i, column) &&
            AspectOf(chartSlot, eclipseSlot, i, Planet(), found))
            aspects_.push_back(found);
    }
    // The closest aspect comes first, and points with equal orbs stay in point order because the
    // sort is stable.
    std::stable_sort(aspects_.begin(), aspects_.end(),
                     [](const EclipseAspect& a, const EclipseAspect& b) { return a.orb < b.orb; });
}

// Positions run from 1 to Count, and any other gives null. The pointer refers to a row, not to a
// particular eclipse: after SortBy the same place may hold another one, and Clear ends its
// validity.
const EclipseEntry* EclipseSet::Eclipse(int index) const
{
    return Valid(index) ? &entries_[static_cast<size_t>(index - 1)].entry : nullptr;
}

EclipseEntry* EclipseSet::Eclipse(int index)
{
    return Valid(index) ? &entries_[static_cast<size_t>(index - 1)].entry : nullptr;
}

bool EclipseSet::Selected(int index) const
{
    return Valid(index) && entries_[static_cast<size_t>(index - 1)].selected;
}

// Keeps three things in step: the row's flag, the number of selected rows, and singleSelection_,
// which is the position of the selected row when there is exactly one and 0 otherwise.
void EclipseSet::SetSelected(int index, bool value)
{
    if (!Valid(index))
        return;
    bool& flag = entries_[static_cast<size_t>(index - 1)].selected;
    // Setting a flag to the value it already has must not count twice.
    if (flag == value)
        return;
    flag = value;
    numberSelected_ += value ? 1 : -1;
    if (numberSelected_ != 1) {
        singleSelection_ = 0;
    } else if (value) {
        // The count rose from 0 to 1, so this row is the only one.
        singleSelection_ = index;
    } else {
        // The count fell from 2 to 1, so the one left has to be searched for. With rows 2 and 5
        // selected, clearing 5 finds 2.
        singleSelection_ = 0;
        for (int j = 1; j <= Count(); ++j)
            if (entries_[static_cast<size_t>(j - 1)].selected) {
                singleSelection_ = j;
                break;
            }
    }
}

void EclipseSet::ClearSelection()
{
    for (Row& r : entries_)
        r.selected = false;
    numberSelected_ = 0;
    singleSelection_ = 0;
}

// Gives null both when nothing is selected and when several rows are; GetSelectedEclipses handles
// the latter.
const EclipseEntry* EclipseSet::SelectedEclipse() const
{
    return singleSelection_ > 0 ? Eclipse(singleSelection_) : nullptr;
}

// The pointers come in the current list order and refer to the rows themselves, so they should be
// used before the list is sorted or changed.
std::vector<const EclipseEntry*> EclipseSet::GetSelectedEclipses() const
{
    std::vector<const EclipseEntry*> selected;
    for (const Row& r : entries_)
        if (r.selected)
            selected.push_back(&r.entry);
    return selected;
}

bool EclipseSet::Hide(int index) const
{
    return Valid(index) && entries_[static_cast<size_t>(index - 1)].hidden;
}

// Hiding changes neither the position of a row nor its selection, so a hidden row can still be
// selected and is still counted.
void EclipseSet::SetHide(int index, bool value)
{
    if (Valid(index))
        entries_[static_cast<size_t>(index - 1)].hidden = value;
}

void EclipseSet::ClearHide()
{
    for (Row& r : entries_)
        r.hidden = false;
}

void EclipseSet::Clear()
{
    entries_.clear();
    // Zero matches no column, so the next SortBy on a refilled list is not skipped as already
    // done.
    sortColumn_ = 0;
    numberSelected_ = 0;
    singleSelection_ = 0;
}

void EclipseSet::AddSolarEclipse(long record, double jd, std::uint8_t type, std::int16_t saros,
                                 float gamma, float magnitude, double position,
                                 std::int16_t duration)
{
    entries_.emplace_back();
    entries_.back().entry.InitializeSolar(record, jd, type, saros, gamma, magnitude, position,
                                          duration);
}

void EclipseSet::AddLunarEclipse(long record, double jd, std::uint8_t type, std::int16_t saros,
                                 float gamma, float umbralMagnitude, float penumbralMagnitude,
                                 double position, std::int16_t semiDurationTotal,
                                 std::int16_t semiDurationPartial)
{
    entries_.emplace_back();
    entries_.back().entry.InitializeLunar(record, jd, type, saros, gamma, umbralMagnitude,
                                          penumbralMagnitude, position, semiDurationTotal,
                                          semiDurationPartial);
}

namespace {

// A text key of the list: the kind first (lunar before solar), then the
// number the text starts with ("h:mm" counts in minutes), then the text, so
// "10 North" follows "2 North" and negative numbers come in order.
struct TextKey {
    int kind = 0;
    bool number = false;
    double value = 0;
    std::string text;
    bool operator<(const TextKey& o) const
    {
        // False sorts before true, so within one kind the texts that do not start with a number
        // come first.
        return std::tie(kind, number, value, text) < std::tie(o.kind, o.number, o.value, o.text);
    }
};

// Takes a column for each kind because some columns are blank for one of them; the caller names
// another column to order those rows by.
TextKey TextKeyOf(const EclipseEntry& e, int lunarColumn, int solarColumn)
{
    TextKey key;
    key.kind = e.Lunar() ? 0 : 1;
    key.text = e.TextDataIn(e.Lunar() ? lunarColumn : solarColumn, false);
    double value = 0;
    // The result is the number of characters read, and 0 means that the text does not start with a
    // number.
    const size_t used = ReadNumber(key.text, value);
    if (used > 0) {
        key.number = true;
        key.value = value;
        double rest = 0;
        // For 2:34 the value is 2 * 60 + 34 = 154. With a leading minus the second part is
        // subtracted, so -1:30 gives -60 - 30 = -90.
        if (used < key.text.size() && key.text[used] == ':' &&
            ReadNumber(std::string_view(key.text).substr(used + 1), rest) > 0)
            key.value = value * 60 + (key.text[0] == '-' ? -rest : rest);
    }
    return key;
}

} // namespace

void EclipseSet::SortBy(int column)
{
    // The order is ascending only, so asking again for the current column does nothing.
    if (Count() < 2 || column == sortColumn_)
        return;
    sortColumn_ = column;
    // The sort is stable, so rows with equal keys keep their previous order: sorting by date and
    // then by type leaves each type in date order. The key is worked out anew at each comparison.
    auto by = [this](auto key) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [&](const Row& a, const Row& b) { return key(a.entry) < key(b.entry); });
    };
    switch (column) {
    case 1:
        by([](const EclipseEntry& e) { return e.Lunar() ? 0 : 1; });
        break;
    // EcType counts in tens and Type in units, so eclipses are grouped by kind before they are
    // ordered by type.
    case 2:
        by([](const EclipseEntry& e) { return e.EcType() * 10 + e.Type(); });
        break;
    case 3:
    // Date and time share the full Julian day as key, so the time column gives chronological
    // order, not order by time of day.
    case 4:
        by([](const EclipseEntry& e) { return e.EcJD(); });
        break;
    case 5:
        by([](const EclipseEntry& e) { return e.Position(); });
        break;
    case 6:
        by([](const EclipseEntry& e) { return e.Saros(); });
        break;
    // Column 7 is blank for lunar eclipses, so they are ordered by the Saros number of column 6.
    case 7:
        by([](const EclipseEntry& e) { return TextKeyOf(e, 6, 7); });
        break;
    // Gamma is compared with its sign, so negative values come before positive ones.
    case 8:
        by([](const EclipseEntry& e) { return e.Gamma(); });
        break;
    case 9:
        by([](const EclipseEntry& e) { return TextKeyOf(e, 9, 9); });
        break;
    // Solar eclipses have no penumbral magnitude and are ordered by the magnitude of column 9.
    case 10:
        by([](const EclipseEntry& e) { return TextKeyOf(e, 10, 9); });
        break;
    // Lunar rows are blank in this column and use the partial semi-duration instead, which gives
    // the same order as column 13.
    case 11:
        by([](const EclipseEntry& e) { return TextKeyOf(e, 13, 11); });
        break;
    // Lunar rows go by the semi-duration of totality, and solar rows, blank here, by their
    // duration.
    case 12:
        by([](const EclipseEntry& e) { return TextKeyOf(e, 12, 11); });
        break;
    case 13:
        by([](const EclipseEntry& e) { return TextKeyOf(e, 13, 11); });
        break;
    default:
        return;
    }
    // The single selection follows its entry.
    if (singleSelection_ > 0)
        for (int j = 1; j <= Count(); ++j)
            if (entries_[static_cast<size_t>(j - 1)].selected)
                singleSelection_ = j;
}

} // namespace zn

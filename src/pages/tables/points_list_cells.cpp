// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/points_list_cells.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/rise_set_angles.h"
#include "calc/chart/semi_arcs.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/records/chart_record.h"
#include "core/tables/colour_files.h"
#include "core/tables/resource_strings.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/time/duration_text.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/glyph_set.h"
#include "reports/text/extra_point_files.h"

namespace zn {

namespace {

// Builds one table cell of a points list: given a column code and a row, it yields a pending cell
// with text, sort value, font and colour. PointsListCell is the way in; it answers the simple
// columns itself and hands the others, by code, to NodeCell, DiurnalCell, MansionCell, StationCell
// or PositionCell. List-wide values come from the context, the point's own from the row, and the
// chart is looked up by the context's slot. Sign, ruler and orb columns also read global tables,
// and codes 11 and 14 use TheGlyphSet, so it has to exist before they are drawn.
constexpr VbBool kOn = -1;
constexpr VbBool kOff = 0;

// Plain degrees with the glyph marks, 360.0084 and more taken less 360.
std::string Dms(double value, int digits, bool minutesOnly, bool alwaysSeconds, bool plus)
{
    return FormatSignedDMS(value, 0, digits, kOn, minutesOnly ? kOn : kOff,
                           alwaysSeconds ? kOn : kOff, plus ? kOn : kOff, kOff, kOn);
}

PendingCellEntry Plain(const PointsListContext& list, std::string text, float sortValue = 0)
{
    // The sort value travels beside the text, so a column sorts by number and not by its printed
    // form. It is a float, so callers narrow their doubles here.
    PendingCellEntry cell;
    cell.Text = std::move(text);
    cell.Font = list.TextFont;
    cell.SortValue = sortValue;
    return cell;
}

// The text is only the mark "~"; the degree itself travels in SortValue. That field must therefore
// stay a plain longitude in degrees and cannot be swapped for some other sort key. No font is set,
// unlike in Plain.
PendingCellEntry Longitude(double longitude, bool retrograde = false, bool minutesOnly = true)
{
    PendingCellEntry cell;
    cell.Text = "~";
    cell.SortValue = static_cast<float>(longitude);
    cell.Retrograde = retrograde;
    cell.MinutesOnly = minutesOnly;
    return cell;
}

bool Heliocentric(const CalcChartSlot& chart)
{
    return chart.Chart.Coordinates == CoordinatesHeliocentric;
}

// The RAMC of rising, culmination, setting and anti-culmination.
std::array<double, 4> RiseSet(const PointsListContext& list, const PointsListRow& row)
{
    // The order matters: DiurnalCell picks an entry by code minus 29 and takes entries 0 and 2 for
    // rising and setting. A negative entry is a marker, such as kNeverRises, and not an angle.
    std::array<double, 4> a{};
    CalcRiseSetAngles(list.SinLatitude, list.CosLatitude, row.RightAscension, row.Declination, a[0],
                      a[1], a[2], a[3]);
    return a;
}

// All four values are in degrees.
struct Horizon {
    double azimuth = 0, altitude = 0, primeVertical = 0, amplitude = 0;
};

Horizon HorizonOf(const PointsListContext& list, const CalcChartSlot& chart,
                  const PointsListRow& row)
{
    // The hour angle, counted from the meridian: RAMC 10 and right ascension 350 differ by -340,
    // which is the same as 20 degrees past culmination.
    const double h = Norm180(chart.RAMC - row.RightAscension) * DegToRadFactor;
    const double d = row.Declination * DegToRadFactor;
    Horizon r;
    // Both arguments are horizontal components divided by the cosine of the declination. That
    // cosine is positive short of the poles, so the quadrant is kept. Adding 180 before the
    // modulus brings the result into 0 to 360.
    r.azimuth = ModReal(
        ArcTan2(std::cos(h) * list.SinLatitude - std::tan(d) * list.CosLatitude, std::sin(h)) /
                DegToRadFactor +
            180,
        360);
    // On the meridian the bracket reduces to cos(latitude - declination): latitude 50 and
    // declination 20 give cos 30, hence an altitude of 60.
    r.altitude =
        ASin(list.SinLatitude * std::sin(d) + list.CosLatitude * std::cos(d) * std::cos(h)) /
        DegToRadFactor;
    // Has to come last, as it works from the finished azimuth and altitude.
    HorizonToPrimeVertical(r.azimuth, r.altitude, r.primeVertical, r.amplitude);
    return r;
}

std::string RiseSetText(const PointsListContext& list, const CalcChartSlot& chart, double angle)
{
    // The two options change only the printed time; the sort value in RiseSetCell does not depend
    // on them.
    ParanTimeOptions options;
    options.asLST = list.Settings->ParansAsLST;
    options.lstAsTime = list.Settings->ParansLSTAsTime;
    return RiseSetTimeText(chart, angle, options);
}

PendingCellEntry RiseSetCell(const PointsListContext& list, const CalcChartSlot& chart, double a)
{
    // Markers sort outside the day: kNeverRises gets -1, ahead of all times, and any other
    // negative value keeps 25, behind them.
    float sort = 25;
    if (a >= 0) {
        const DateTimeRecord& t = chart.Chart.Details.DateTime;
        const double clock = t.hour + t.minute / 60.0 + t.second / 3600.0;
        // The arc from the chart's RAMC, at 15 degrees an hour, is added to the chart's clock
        // time. With a chart at 22:30, RAMC 100 and an angle of 145, that is 3 + 22.5 = 25.5, so
        // 1.5. Sidereal hours count as clock hours here, so this is an ordering key and not the
        // printed time.
        sort = static_cast<float>(ModReal(Norm360(a - chart.RAMC) / 15 + clock, 24));
    } else if (a == kNeverRises) {
        sort = -1;
    }
    return Plain(list, RiseSetText(list, chart, a), sort);
}

PendingCellEntry NodeCell(int code, const PointsListContext& list, const CalcChartSlot& chart,
                          const PointsListRow& row)
{
    // Nodes need an open node file and a list of kind 10; otherwise the cell stays empty with sort
    // value 0.
    if (list.Nodes == nullptr || !list.Nodes->IsOpen() || list.Kind != 10)
        return Plain(list, "");
    double asc = 0, desc = 0, ascTravel = 0, descTravel = 0;
    std::int16_t found = 0;
    try {
        CalcPlanetaryNodes(row.Number, chart.Chart.Coordinates, list.T, list.T + 1.1408e-6,
                           list.NodeOffset, list.SunLongitude1, list.SunDistance1,
                           list.SunLongitude2, list.SunDistance2, list.Nodes->Read(row.Number), asc,
                           desc, ascTravel, descTravel, found);
    } catch (const std::exception&) {
        // A failed read or calculation is treated like a node that was not found, so it costs one
        // empty cell and not the whole list.
        found = 0;
    }
    if (found == 0)
        return Plain(list, "");
    // 17 and 19 are the two node longitudes, marked retrograde when their travel is negative; 18
    // and, through the default, 20 show that travel with its sign.
    switch (code) {
    case 17:
        return Longitude(asc, ascTravel < 0);
    case 19:
        return Longitude(desc, descTravel < 0);
    case 18:
        return Plain(list, Dms(ascTravel, 2, true, false, true), static_cast<float>(ascTravel));
    default:
        return Plain(list, Dms(descTravel, 2, true, false, true), static_cast<float>(descTravel));
    }
}

PendingCellEntry StationCell(int code, const PointsListContext& list, const CalcChartSlot& chart,
                             const PointsListRow& row)
{
    const StationCacheRecord& s = row.Station;
    const double lon = row.Position.longitude;
    switch (code) {
    case 47:
    case 48: {
        if (!row.HasStations)
            return Plain(list, "-");
        // Days counted from the chart: a station 15 days earlier gives -15, one still to come a
        // positive number.
        const double d =
            (code == 47 ? s.PrevStationDay : s.NextStationDay) - chart.EphemerisJulianDay;
        return Plain(list, DurationText(d, true), static_cast<float>(d));
    }
    case 49:
    case 50:
        if (!row.HasStations)
            return Plain(list, "-");
        return Longitude(code == 49 ? s.PrevStationLong : s.NextStationLong, false, false);
    case 51:
    case 52: {
        if (!row.HasStations)
            return Plain(list, "-");
        // The signed way from the point to the station, folded to the shorter side: station at 359
        // and point at 2 give 357, which becomes -3.
        const double d =
            ModCentered((code == 51 ? s.PrevStationLong : s.NextStationLong) - lon, 360);
        return Plain(list, Dms(d, 1, false, true, true), static_cast<float>(d));
    }
    case 53: {
        // The mean motion is the divisor below, so zero has to leave first.
        if (list.Kind != 10 || s.MeanMotion == 0)
            return Plain(list, "");
        const double r = row.Position.longitudeSpeed / s.MeanMotion;
        // The percent format multiplies by 100, so a ratio of 0.5 prints as 50.0% while the cell
        // sorts by 0.5.
        return Plain(list, Format(r, "0.0%"), static_cast<float>(r));
    }
    default: {
        if (s.MeanMotion == 0)
            return Plain(list, "");
        const double r = row.Position.longitudeSpeed / s.MeanMotion;
        // The wording follows the ratio to the mean motion, but the column sorts by the speed
        // itself. A ratio of exactly 1 counts as "Slow".
        PendingCellEntry cell = Plain(list, "", static_cast<float>(row.Position.longitudeSpeed));
        if (r > 1) {
            cell.Text = "Fast";
            cell.Colour = 65280;
        } else if (r >= 0) {
            cell.Text = "Slow";
            cell.Colour = 33023;
        } else {
            cell.Text = "Retro";
            cell.Colour = SignColours[13];
        }
        // Must follow the speed classes, because it replaces their text and colour. The colour
        // still tells the direction; a speed of exactly zero counts as direct.
        if (list.Kind == 10 && row.HasStations && row.Stationary) {
            cell.Text = "Stat";
            cell.Colour = row.Position.longitudeSpeed >= 0 ? 0 : SignColours[13];
        }
        return cell;
    }
    }
}

PendingCellEntry MansionCell(int code, const PointsListContext& list, const CalcChartSlot& chart,
                             const PointsListRow& row)
{
    // Codes 43 to 45 divide the longitude into equal parts, whereas 46 goes by right ascension and
    // the mansion stars.
    const bool tropical = chart.Chart.Zodiac == 1;
    const CalcSettings& calc = list.Settings->calc;
    // Left as a lambda so that the offset is worked out only when a tropical chart needs it, for
    // codes 44 and 45. It is meant to be added to a tropical longitude.
    const auto sidereal = [&] {
        return ZodiacOffset(calc.sidAyanamsa, chart.EphemerisJulianDay, chart.NodeType != 0, calc);
    };
    const double lon = row.Position.longitude;
    int n = 0;
    std::string name;
    if (code == 43 || code == 44) {
        // Code 43 counts in the tropical zodiac, so a sidereal chart has its own offset taken out
        // again; code 44 counts in the sidereal one, so a tropical chart has the offset put in. In
        // the other two cases the longitude already fits.
        double offset = 0;
        if (code == 43 && !tropical)
            offset = -chart.ZodiacOffset;
        if (code == 44 && tropical)
            offset = sidereal();
        // Mansions are numbered from 1: longitude 100 gives 100 * 28 / 360 = 7.78, hence mansion
        // 8. The modulus keeps the longitude below 360, so the number cannot exceed 28.
        n = static_cast<int>(Int(ModReal(lon + offset, 360) * 28 / 360)) + 1;
        name = ArabicMansionName(n);
    } else if (code == 45) {
        // A sidereal longitude is used as it stands and must already lie from 0 to below 360, or
        // the number would leave 1 to 27.
        const double lambda = tropical ? Norm360(lon + sidereal()) : lon;
        n = static_cast<int>(Int(lambda * 27 / 360)) + 1;
        name = NakshatraName(n);
    } else {
        // Without the mansion stars no mansion is known: never mansion 1.
        if (list.MansionsKnown)
            n = ChineseMansionOfRA(row.RightAscension, list.MansionStarRAs);
        if (n == 0)
            return Plain(list, "-");
        name = ChineseMansionName(n);
    }
    return Plain(list, " " + std::to_string(n) + " " + name, static_cast<float>(n));
}

// Houses 3 and 8 with 5 intercepted give "3, 8, (5)" and a sort value of 3. An intercepted house
// alone leaves the sort value at 0, and no house at all gives "-".
std::string RuledHousesText(int slot, int point, int rulership, float& first)
{
    std::vector<int> houses;
    int intercepted = 0, count = 0;
    HousesRuledBy(slot, point, houses, intercepted, count, rulership);
    std::string text;
    first = 0;
    // The houses stand in slots 1..count.
    for (int i = 1; i <= count && i < static_cast<int>(houses.size()); ++i) {
        if (i == 1)
            first = static_cast<float>(houses[static_cast<size_t>(i)]);
        text += (text.empty() ? "" : ", ") + std::to_string(houses[static_cast<size_t>(i)]);
    }
    if (intercepted > 0)
        text += (text.empty() ? "(" : ", (") + std::to_string(intercepted) + ")";
    return text.empty() ? "-" : text;
}

int RulerOf(const PointsListContext& list, double longitude)
{
    // An out-of-range system is clamped to the nearest valid one. If the table still has no row
    // for it, 0 is returned, meaning no ruler.
    const int system = std::clamp(list.Rulership, 1, static_cast<int>(RulershipSystemCount));
    if (static_cast<size_t>(system) >= SignRulers.size())
        return 0;
    return SignRulers[static_cast<size_t>(system)][static_cast<size_t>(SignOfLongitude(longitude))];
}

PendingCellEntry PositionCell(int code, const PointsListContext& list, const CalcChartSlot& chart,
                              const PointsListRow& row)
{
    const PointRecord& p = row.Position;
    const bool helio = Heliocentric(chart);
    // In a heliocentric chart the text becomes a dash, but the sort value is still the calculated
    // one.
    const auto dashOr = [&](std::string text, double sort) {
        return Plain(list, helio ? "-" : std::move(text), static_cast<float>(sort));
    };
    switch (code) {
    case 4:
    case 42: {
        const int n = row.Number;
        // Column 42 shows seconds for every point, column 4 only for the five numbers listed here.
        const bool seconds = code == 42 || n == 1 || n == 3 || n == 22 || n == 23 || n == 24;
        return Longitude(p.longitude, p.longitudeSpeed < 0, !seconds);
    }
    case 5:
        return Plain(list, CompactSignedAngleText(p.longitudeSpeed),
                     static_cast<float>(p.longitudeSpeed));
    case 6:
    case 58:
        return Plain(list, SignedAngleText(p.latitude, code == 58), static_cast<float>(p.latitude));
    case 7:
    case 59:
        return dashOr(Dms(row.RightAscension, 3, code == 7, code == 59, false), row.RightAscension);
    case 8:
    case 38:
    case 60: {
        // Code 38 sorts by the size of the declination, so -20 and +20 stand together although the
        // text keeps its sign.
        PendingCellEntry cell = dashOr(SignedAngleText(row.Declination, code == 60),
                                       code == 38 ? std::fabs(row.Declination) : row.Declination);
        cell.Colour = static_cast<std::int32_t>(
            OutOfBoundsColor(chart, row.Declination, 0, list.Settings->HighlightOOBPoints,
                             static_cast<std::uint32_t>(list.Settings->HighlightOOBColor)));
        return cell;
    }
    case 9:
    case 10:
    case 40:
    case 41: {
        const Horizon h = HorizonOf(list, chart, row);
        if (code == 9)
            return dashOr(Dms(h.azimuth, 3, true, false, false), h.azimuth);
        if (code == 10)
            return dashOr(SignedAngleText(h.altitude, false), h.altitude);
        if (code == 40)
            return dashOr(Dms(h.primeVertical, 3, true, false, false), h.primeVertical);
        return dashOr(SignedAngleText(h.amplitude, false), h.amplitude);
    }
    case 21:
        // The mirror image across the 90/270 axis: longitude 100 gives 440, so 80. Code 22 mirrors
        // across the 0/180 axis instead, where 100 gives 260.
        return Longitude(ModReal(540 - p.longitude, 360));
    case 22:
        return Longitude(ModReal(360 - p.longitude, 360));
    case 55:
    case 56:
        // The same longitude as in column 4, but never marked retrograde.
        return Longitude(p.longitude, false, code == 55);
    case 57:
        return Longitude(
            LongitudeForDeclination(row.Declination, p.longitude, chart.Obliquity, false));
    default:
        // PointsListCell has dealt with the other codes from 1 to 60, so only zero or a negative
        // code gets here.
        return Plain(list, "!");
    }
}

PendingCellEntry DiurnalCell(int code, const PointsListContext& list, const CalcChartSlot& chart,
                             const PointsListRow& row)
{
    if (code == 24 || code == 25 || code == 39) {
        double q = 0;
        // Starts as nonzero, so a flag that is never set also reads as "no position" and leaves
        // the cell empty.
        std::int16_t flag = -1;
        ChartSemiArcPosition(list.Slot, row.RightAscension, row.Declination, q, flag);
        if (flag != 0)
            return Plain(list, "");
        // Sectors of 10 degrees numbered from 1: 95 gives 9 + 1 = 10. The remainder turns a
        // position of exactly 360 into sector 1 and not 37.
        const int sector = static_cast<int>(Int(q / 10)) % 36 + 1;
        if (code == 24)
            return Plain(list, std::to_string(sector), static_cast<float>(q));
        if (code == 25) {
            const bool plus = sector <= 3 || (sector >= 9 && sector <= 12) || sector == 36;
            return Plain(list, plus ? "+" : ".", static_cast<float>(q));
        }
        // Without this, a position a hair above zero would turn into almost 360 in the reversed
        // count below; now it gives 0.
        if (q < 0.000138)
            q = 0;
        const double w = ModReal(360 - q, 360);
        return Plain(list, Dms(w, 3, true, false, false), static_cast<float>(w));
    }
    const std::array<double, 4> a = RiseSet(list, row);
    if (code >= 29 && code <= 32)
        return RiseSetCell(list, chart, a[static_cast<size_t>(code - 29)]);
    if (code == 34 || code == 36) {
        const double ramc = code == 34 ? a[0] : a[2];
        // A point that does not rise or set has no degree to show, so the marker's text takes its
        // place, with sort value 0.
        if (ramc < 0)
            return Plain(list, "      " + RiseSetText(list, chart, ramc));
        double asc = 0, desc = 0;
        EclipticDegreesOfRA(chart, ramc, ramc, asc, desc);
        return Longitude(code == 34 ? asc : desc);
    }
    // 35 and 37: the ecliptic degree of the same right ascension.
    return Longitude(
        LongitudeOfRA(chart, list.SinObliquity, list.CosObliquity, row.RightAscension));
}

} // namespace

std::string ArabicMansionName(int n)
{
    return GetResourceTextPart(300, n, 2);
}

std::string NakshatraName(int n)
{
    return GetResourceTextPart(700, n, 1);
}

// Unlike the other two lists, both parts of the resource entry are shown, joined by a slash.
std::string ChineseMansionName(int n)
{
    return GetResourceTextPart(730, n, 1) + " / " + GetResourceTextPart(730, n, 2);
}

PendingCellEntry PointsListCell(int code, const PointsListContext& list, const PointsListRow& row)
{
    const CalcChartSlot& chart = ChartSlot(list.Slot);
    const double lon = row.Position.longitude;
    switch (code) {
    case 1:
    case 26: {
        PendingCellEntry cell = Plain(list, row.Symbol);
        cell.Colour = row.Colour;
        // The size counts bytes, so only a one-byte or empty symbol gets the bold font; longer
        // ones use the ordinary symbol font.
        cell.Font = row.Symbol.size() <= 1 ? row.BoldSymbolFont : row.SymbolFont;
        cell.SortText = row.Symbol;
        return cell;
    }
    case 2:
    case 27:
    case 3:
    case 28: {
        const bool name = code == 3 || code == 28;
        const std::string& text = name ? row.Name : row.Abbreviation;
        // The leading space is for display only; SortText gets the name without it.
        PendingCellEntry cell = Plain(list, name ? " " + text : text);
        cell.Colour = row.Colour;
        cell.SortText = text;
        return cell;
    }
    case 11: {
        const int s = SignOfLongitude(lon);
        // The sign number is the sort value, so the column runs in zodiac order and not by glyph
        // character.
        PendingCellEntry cell =
            Plain(list, TheGlyphSet->Sign(static_cast<std::int16_t>(s)), static_cast<float>(s));
        cell.Font = list.SymbolFont;
        cell.Colour = SignColours[static_cast<size_t>(s)];
        return cell;
    }
    case 12: {
        const int h = HouseOfLongitude(lon, chart.Cusps);
        return Plain(list, std::to_string(h), static_cast<float>(h));
    }
    case 13: {
        float first = 0;
        std::string text = RuledHousesText(list.Slot, row.Number, list.Rulership, first);
        return Plain(list, text, first);
    }
    case 14:
    case 15: {
        const int r = RulerOf(list, lon);
        if (code == 15) {
            // A ruler outside 1 to kMaxPoints, including the 0 for no ruler, shows house 0 without
            // reading the array.
            const int house =
                r >= 1 && r <= kMaxPoints ? chart.PointHouse[static_cast<size_t>(r)] : 0;
            return Plain(list, std::to_string(house), static_cast<float>(house));
        }
        PendingCellEntry cell =
            Plain(list, TheGlyphSet->Point(static_cast<std::int16_t>(r)), static_cast<float>(r));
        cell.Font = list.SymbolFont;
        // The colour is looked up only for numbers 0 to 100; others fall back to 0.
        cell.Colour = r >= 0 && r <= 100 ? PointColours[static_cast<size_t>(r)] : 0;
        return cell;
    }
    case 16: {
        // A modulus below 1 has no degree digits, and then no degree mark.
        std::string text = Dms(row.ModulusKey, list.ModulusDigits, true, false, false);
        // Everything before the first digit goes. If there is no digit, the search yields npos,
        // and the minimum then limits the erase to the whole text.
        if (list.ModulusDigits < 1)
            text.erase(0, std::min(text.size(), text.find_first_of("0123456789")));
        return Plain(list, text, row.ModulusKey);
    }
    case 17:
    case 18:
    case 19:
    case 20:
        return NodeCell(code, list, chart, row);
    case 23: {
        const AspectSet& set = CurrentAspectSet;
        // The ratio is read only for a list of kind 10, with the orb mode bit set and a point
        // number the table covers; otherwise the cell reads "n/a".
        if (list.Kind == 10 && TestBit(1, set.OrbMode) && row.Number >= 1 &&
            row.Number <= kPlanetOrbRatioCount) {
            const float orb = set.PlanetOrbRatios[static_cast<size_t>(row.Number)];
            return Plain(list, Format(orb, "0.000"), orb);
        }
        return Plain(list, "n/a");
    }
    case 33:
        // Distances up to 0.005 become a dash, as two decimals could not show them usefully: 0.004
        // would print as 0.00. The sort value keeps the true distance.
        return Plain(list,
                     row.Position.distance > 0.005 ? Format(row.Position.distance, "0.00") : "-",
                     static_cast<float>(row.Position.distance));
    case 24:
    case 25:
    case 39:
    case 29:
    case 30:
    case 31:
    case 32:
    case 34:
    case 35:
    case 36:
    case 37:
        return DiurnalCell(code, list, chart, row);
    case 43:
    case 44:
    case 45:
    case 46:
        return MansionCell(code, list, chart, row);
    default:
        break;
    }
    if (code >= 47 && code <= 54) {
        if (list.Kind != 10) {
            // Lists of other kinds work on a copy with the station data cleared, so whatever the
            // row holds, codes 47 to 52 show "-" and the caller's row stays untouched.
            PointsListRow none = row;
            none.HasStations = false;
            none.Station = StationCacheRecord{};
            return StationCell(code, list, chart, none);
        }
        return StationCell(code, list, chart, row);
    }
    if (code > 60)
        return Plain(list, "!");
    return PositionCell(code, list, chart, row);
}

} // namespace zn

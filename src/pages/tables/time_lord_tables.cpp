// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/time_lord_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/chart/coordinates.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dignities/chinese_year.h"
#include "calc/dignities/dignity_rows.h"
#include "calc/dignities/planetary_hours.h"
#include "calc/dignities/time_lords.h"
#include "calc/directions/primary_directions_class.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/firdaria.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/dignity_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_parts.h"
#include "platform/paths.h"
#include "platform/vedic_periods.h"

namespace zn {

namespace {

// Fills page tables with astrological timing data: period lists, planetary sect, planetary days
// and hours, and the Chinese year. For the period table, a builder first returns a PeriodList for
// the object's kind, and its rows are then laid out in side-by-side blocks. The other tables write
// their cells directly from the chart. A table must be created before its cells, since cells are
// addressed by the number the creating call returned, with rows and columns counted from 1. Charts
// come from shared slots, and the height of a block is kept in the shared BlockRowLimit value.
std::string TrimmedNameAt(const std::array<std::string, 18>& names, int code)
{
    return code >= 0 && code < 18 ? TrimBlanks(names[At(code)]) : "";
}

// The periods and heading of one time-lord kind; `notice` is a line shown
// after the rows.
struct PeriodList {
    std::string heading;
    std::vector<TimeLordPeriod> periods;
    std::string notice;
    // False when the files behind the periods cannot be read. The caller then returns before it
    // creates a table, so not even the heading appears.
    bool draw = true;
};

// Derives the dasas from the Moon's longitude in a sidereal zodiac. A chart whose zodiac is not 1
// supplies its Moon as it stands; a chart in zodiac 1 is converted first.
PeriodList DasaPeriods(int slot, const PageObject& object, int count, double birth,
                       const CalcSettings& options)
{
    PeriodList list;
    const CalcChartSlot& chart = ChartSlot(slot);
    int zodiac = chart.Chart.Zodiac;
    double moon = chart.Longitude[ptMoon];
    if (zodiac == 1) {
        // A tropical chart is turned in a copy: the chart itself never
        // leaves its zodiac, whatever happens on the way.
        zodiac = options.sidAyanamsa;
        // This overwrites the work slot, so a caller must not keep anything there across this
        // call. The copy has to precede the rotation, and the Moon is read again only after both.
        CopyChartSlot(slot, kZodiacWorkSlot, false, false);
        CalcChartSlot& work = ChartSlot(kZodiacWorkSlot);
        RotateChartLongitudes(
            work, ZodiacOffset(zodiac, chart.EphemerisJulianDay, chart.NodeType != 0, options));
        moon = work.Longitude[ptMoon];
    }
    // By now the code is that of the zodiac really used, so a converted chart is headed with its
    // ayanamsa. A code outside 0 to 17 leaves the name empty.
    const std::string name = TrimmedNameAt(ZodiacNames, zodiac);
    list.heading =
        object.HorzBlocks <= 1 ? "DASAS - " + name : "DASAS & BHUKTIS - " + name + " Zodiac";
    list.periods = DasaList(moon, count, birth);
    return list;
}

// Gives DirectedTermsList a callback that directs the Ascendant to a longitude and reports the
// date, so the list builder itself needs no knowledge of primary directions.
PeriodList DirectionPeriods(int slot, const PageObject& object, int count, double birth,
                            const CalcSettings& options)
{
    PeriodList list;
    const std::optional<std::vector<AlmutenType>> types =
        TableAlmutenTypes(AlmutenTypeFilePath(object, "general.alm"), false);
    DignityTables tables;
    // The test for an empty list also protects the front() call below, which needs at least one
    // entry.
    if (!types || types->empty() || !ReadDignityFiles(1, tables)) {
        list.draw = false;
        return list;
    }
    // The first entry alone decides the scheme, which then serves both the heading and the term
    // boundaries, so the two cannot disagree.
    const int scheme = types->front().TermScheme;
    list.heading = std::string("DIRECTIONS") + (scheme == 0   ? " (Ptolemaic)"
                                                : scheme == 1 ? " (Egyptian)"
                                                              : " (User Terms)");
    // A directions object of the table's own, at the program's rate key.
    PrimaryDirectionsClass directions;
    // The program's directions object may be null; the local one then keeps the rate key it was
    // constructed with.
    if (PrimaryDirections)
        directions.SetPrimaryRateKey(PrimaryDirections->PrimaryRateKey());
    directions.SetChart(slot);
    bool failed = false;
    // The callback writes the date through jd and returns false on failure. The flag is captured
    // by reference and holds the outcome of the latest call, which is what the test after the list
    // is built looks at.
    list.periods = DirectedTermsList(ChartSlot(slot).Longitude[ptAscendant], tables.degrees, scheme,
                                     count, birth, [&](double longitude, double& jd) {
                                         double arc = 0;
                                         failed = !directions.DirectAscendant(slot, longitude, arc,
                                                                              jd, options);
                                         return !failed;
                                     });
    // The periods gathered before the failure stay in the list; the notice is printed below them.
    if (failed)
        list.notice = "The directions could not be calculated.";
    return list;
}

} // namespace

// Kinds 53 and 58 have builders of their own. Every other kind falls to the firdaria, with variant
// 1 for kind 40 and variant 0 otherwise, which includes an object without a class. An invalid slot
// leaves the page untouched.
void DrawTimeLordPeriodsTable(int slot, int chartsOnPage, const PageObject& object,
                              const CalcSettings& options)
{
    if (!ValidChartSlot(slot))
        return;
    const int kind = object.POClass() ? object.POClass()->ObjectType : 39;
    const CalcChartSlot& chart = ChartSlot(slot);
    // A negative line count is treated as zero, so the list builders never receive one.
    const int count = std::max<int>(0, object.TextLines);
    const double birth = BirthMoment(chart);
    PeriodList list;
    switch (kind) {
    case 53:
        list = DasaPeriods(slot, object, count, birth, options);
        break;
    case 58:
        list = DirectionPeriods(slot, object, count, birth, options);
        break;
    default: {
        const int variant = kind == 40 ? 1 : 0;
        list.heading = FirdariaTitle(variant);
        list.periods = FirdariaList(variant, IsDayChart(chart), count, birth);
        break;
    }
    }
    if (!list.draw)
        return;
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t head = HeadingTable(1);
    AddTableCell(head, 1, 1, ChartNumberedHeading(list.heading, "", slot, 0, chartsOnPage, object),
                 fonts.text, 0, false);
    SetTableRowStyle(1, 1);
    const auto blocks = std::max<std::int16_t>(1, object.HorzBlocks);
    // A block has five columns: major glyph, slash, minor glyph or sign, date and age. Element 0
    // of each list is a filler, because columns are counted from 1.
    std::vector<float> widths{0, 6, 1, 4, 24, 9};
    std::vector<std::int16_t> alignments{0, 1, 2, 0, 1, 1}, separators{0, 0, 0, 0, 0, 1},
        kinds(widths.size(), 0);
    // The lists start with the columns of one block. They have to be extended here, since the loop
    // below reads entries up to 5 * blocks.
    RepeatTableColumns(5, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(5, blocks, widths);
    const std::int16_t body = AddPageTable(I16(5 * blocks));
    for (int c = 1; c <= 5 * blocks; ++c)
        SetTableColumn(body, I16(c), widths[At(c)], alignments[At(c)], separators[At(c)]);
    // Row 1 belongs to the heading, hence the extra one: with ten rows per block the limit is 11
    // and the periods take rows 2 to 11.
    BlockRowLimit() = I16(RowsPerBlock(count, blocks) + 1);
    const double chartJD = ChartUniversalJD(chart);
    int row = 1, block = 0;
    for (const TimeLordPeriod& p : list.periods) {
        // The row is raised before the test, so the first period lands on row 2. With a limit of
        // 11, the eleventh period would reach row 12 and goes to row 2 of the next block instead,
        // whose first column is 5 * 1 + 1 = 6.
        if (++row > BlockRowLimit()) {
            row = 2;
            ++block;
        }
        const int c = 5 * block + 1;
        // When both rulers are the same point, its glyph is shown once, in the middle of the three
        // glyph columns.
        if (p.major == p.minor) {
            AddTableCell(body, I16(row), I16(c + 1), PointGlyph(p.major), fonts.glyph,
                         PointColour(p.major), false);
        } else {
            AddTableCell(body, I16(row), I16(c), PointGlyph(p.major), fonts.glyph,
                         PointColour(p.major), false);
            // A positive minor is a point number. Otherwise it stands for a zodiac sign stored as
            // a negative number, so -5 selects sign 5.
            if (p.minor > 0) {
                AddTableCell(body, I16(row), I16(c + 1), "/", fonts.text, 0, false);
                AddTableCell(body, I16(row), I16(c + 2), PointGlyph(p.minor), fonts.glyph,
                             PointColour(p.minor), false);
            } else {
                // The clamp keeps the index within the twelve signs; a minor of 0 would give sign
                // 1.
                const int sign = std::clamp(-p.minor, 1, 12);
                AddTableCell(body, I16(row), I16(c + 2), TheGlyphSet->Sign(I16(sign)), fonts.glyph,
                             SignColours[At(sign)], false);
            }
        }
        float day = 0;
        int month = 0, year = 0;
        DateOfJulianDay(p.start, day, month, year);
        // The day carries the time as a fraction, which is dropped here: 14.8 is printed as day
        // 14.
        AddTableCell(body, I16(row), I16(c + 3),
                     FormatDateText(static_cast<int>(std::floor(day)), month, year), fonts.text, 0,
                     false);
        // Ages are in tropical years from the chart's universal time; a period that began before
        // the chart gets a negative age.
        const auto age = static_cast<float>((p.start - chartJD) / kTropicalYearDays);
        AddTableCell(body, I16(row), I16(c + 4), Format(age, "0.0"), fonts.text, 0, false);
    }
    if (!list.notice.empty()) {
        const std::int16_t note = HeadingTable(0);
        AddTableCell(note, I16(row + 1), 1, list.notice, fonts.text, 0, false);
    }
}

// Compares the sect of each planet with three conditions: day or night chart, side of the horizon,
// and sign. With an invalid slot the heading, column titles and legend are still drawn, but no
// planet rows.
void DrawPlanetarySectTable(int slot, int chartsOnPage, const PageObject& object)
{
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t head = HeadingTable(1);
    const std::int16_t body = AddPageTable(7);
    const std::array<float, 8> edges{0, 0.125f, 0.125f, 0.25f, 0.38f, 0.51f, 0.64f, 1.0f};
    const std::array<std::int16_t, 8> alignments{0, 1, 2, 0, 2, 2, 2, 2};
    const std::array<std::int16_t, 8> separators{0, 0, 0, 2, 1, 1, 1, 1};
    for (int c = 1; c <= 7; ++c)
        SetTableColumn(body, I16(c), edges[At(c)], alignments[At(c)], separators[At(c)]);
    AddTableCell(head, 1, 1,
                 ChartNumberedHeading("PLANETARY SECT", "", slot, 0, chartsOnPage, object),
                 fonts.text, 0, false);
    const std::array<const char*, 8> headings{"",    "",    "Planet", "",
                                              "Cht", "Plc", "Sgn",    "Condition"};
    for (int c = 2; c <= 7; ++c)
        if (*headings[At(c)] != '\0')
            AddTableCell(body, 2, I16(c), headings[At(c)], fonts.text, 0, false);
    SetTableRowStyle(2, 1);
    if (ValidChartSlot(slot)) {
        const CalcChartSlot& chart = ChartSlot(slot);
        const double asc = chart.Longitude[ptAscendant];
        // Longitudes more than 180 degrees past the Ascendant are above the horizon. With the
        // Ascendant at 100, a Sun at 350 is 250 degrees past it and makes a day chart, while one
        // at 130 is only 30 past it and makes a night chart. A point exactly on either end of the
        // horizon counts as below.
        auto above = [asc](double l) { return ModReal(l - asc, 360) > 180; };
        const bool chartDay = above(chart.Longitude[ptSun]);
        auto text = [](bool diurnal) { return std::string(diurnal ? "D" : "N"); };
        struct Planet {
            int point;
            bool own;
        };
        // Signed distance of Mercury from the Sun, wrapped to the range -180 to 180 so that it
        // works across 0 degrees. Mercury at 355 and the Sun at 10 give 345 + 180 = 525, then 165,
        // then -15.
        const double mercury =
            ModReal(chart.Longitude[ptMercury] - chart.Longitude[ptSun] + 180, 360) - 180;
        // The flag is true for a diurnal planet. Mercury's depends on the chart: diurnal when it
        // is behind the Sun in longitude or exactly with it, nocturnal when ahead.
        const std::array<Planet, 7> planets{{{ptSun, true},
                                             {ptMoon, false},
                                             {ptMercury, !(mercury > 0)},
                                             {ptVenus, false},
                                             {ptMars, false},
                                             {ptJupiter, true},
                                             {ptSaturn, true}}};
        // The colour numbers hold red in the lowest byte and blue in the third: 16711680 is 255 *
        // 65536.
        constexpr std::int32_t kBlue = 16711680, kRed = 255;
        int row = 2;
        for (const Planet& p : planets) {
            ++row;
            const double l = chart.Longitude[At(p.point)];
            // A planet is placed as diurnal when it is on the same side of the horizon as the Sun.
            // For the Sun itself that comparison would always be true, so it takes the chart's own
            // day or night value.
            const bool place = p.point == ptSun ? chartDay : (above(l) == chartDay);
            const bool sign = SignOfLongitude(l) % 2 == 1;
            AddTableCell(body, I16(row), 1, PointGlyph(p.point), fonts.boldGlyph,
                         PointColour(p.point), false);
            AddTableCell(body, I16(row), 3, text(p.own), fonts.text, 0, false);
            int column = 4;
            // Columns 4 to 6 show the three conditions, blue where they agree with the planet's
            // own sect and red where they do not.
            for (bool value : {chartDay, place, sign})
                AddTableCell(body, I16(row), I16(column++), text(value), fonts.text,
                             value == p.own ? kBlue : kRed, false);
            // Hayz needs all three conditions to match the planet's own sect, and "Ex Cond" needs
            // all three to differ. Jupiter by day, above the horizon and in an odd sign is in
            // hayz; a mixture leaves the column empty.
            if (p.own == chartDay && place == chartDay && sign == chartDay)
                AddTableCell(body, I16(row), 7, "In Hayz", fonts.text, kBlue, false);
            else if (chartDay != p.own && place != p.own && sign != p.own)
                AddTableCell(body, I16(row), 7, "Ex Cond", fonts.text, kRed, false);
        }
    }
    // The seven planets take rows 3 to 9, so the legend goes to row 10.
    AddTableCell(head, 10, 1, "D=Diurnal, N=Nocturnal", fonts.text, 0, false);
}

// Spreads its rows over three tables with different columns: a for pairs of label and glyph, b for
// full-width lines and c for the neighbouring hours. They share one row counter, so each row must
// be taken by one table before the next is started.
void DrawPlanetaryPeriodsTable(int slot, const PageObject& /*object*/, bool cycle36)
{
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t a = AddPageTable(4);
    SetTableColumn(a, 1, 0.38f, 1, 0);
    SetTableColumn(a, 2, 0.5f, 2, 0);
    SetTableColumn(a, 3, 0.88f, 1, 0);
    SetTableColumn(a, 4, 1.0f, 2, 0);
    const std::int16_t b = HeadingTable(0);
    const std::int16_t c = AddPageTable(3);
    SetTableColumn(c, 1, 0.43f, 1, 0);
    SetTableColumn(c, 2, 0.55f, 2, 0);
    SetTableColumn(c, 3, 1.0f, 0, 0);
    if (!ValidChartSlot(slot))
        return;
    const CalcChartSlot& chart = ChartSlot(slot);
    const PlanetaryHour hour = PlanetaryHourRuler(chart);
    int row = 0;
    if (cycle36) {
        // The year for the cycle changes when the Sun enters Aries, not on 1 January. A February
        // chart of 1990 with the Sun at 321 still belongs to 1989; in October the Sun is also past
        // 180, but the month test keeps the year.
        int year = chart.Chart.Details.DateTime.year;
        if (chart.Longitude[ptSun] >= 180 && chart.Chart.Details.DateTime.month < 6)
            --year;
        std::int32_t cycleRuler = 0, yearRuler = 0;
        ++row;
        if (GetCycle36Data(year, cycleRuler, yearRuler)) {
            AddTableCell(a, I16(row), 1, "36Yr of", fonts.text, 0, false);
            AddTableCell(a, I16(row), 2, PointGlyph(cycleRuler), fonts.boldGlyph,
                         PointColour(cycleRuler), false);
            AddTableCell(a, I16(row), 3, "Year of", fonts.text, 0, false);
            AddTableCell(a, I16(row), 4, PointGlyph(yearRuler), fonts.boldGlyph,
                         PointColour(yearRuler), false);
        } else {
            AddTableCell(b, I16(row), 1, "36Yr cycle not available", fonts.text, 0, false);
        }
        SetTableRowStyle(I16(row), 1);
    }
    // Without a day ruler there is no hour either, so the message replaces the remaining rows. A
    // cycle row written above stays.
    if (hour.dayRuler < 1) {
        for (const char* line : {"No Planetary Day", "- Sun does not", "cross horizon"})
            AddTableCell(b, I16(++row), 1, line, fonts.text, 0, false);
        return;
    }
    ++row;
    AddTableCell(a, I16(row), 1, "Day of", fonts.text, 0, false);
    AddTableCell(a, I16(row), 2, PointGlyph(hour.dayRuler), fonts.boldGlyph,
                 PointColour(hour.dayRuler), false);
    AddTableCell(a, I16(row), 3, "Hour of", fonts.text, 0, false);
    AddTableCell(a, I16(row), 4, PointGlyph(hour.hourRuler), fonts.boldGlyph,
                 PointColour(hour.hourRuler), false);
    SetTableRowStyle(I16(row), 1);
    // Hours count from 0 at the start of the day, and the night begins at 12. Hour 14 gives index
    // 2 and is shown as the third hour of the night.
    const bool night = hour.hour >= 12;
    const int index = night ? hour.hour - 12 : hour.hour;
    AddTableCell(b, I16(++row), 1,
                 OrdinalText(static_cast<double>(index + 1)) + " Hour of " +
                     (night ? "Night" : "Day"),
                 fonts.text, 0, false);
    SetTableRowStyle(I16(row), 1);
    const int k = ChaldeanPosition(hour.hourRuler);
    // Steps one place back in the circle of seven, where adding 5 before the remainder avoids a
    // negative number: position 3 gives 8 % 7 + 1 = 2, and position 1 wraps to 7. The next ruler
    // steps forward, with 7 wrapping to 1.
    const int last = ChaldeanRuler((k + 5) % 7 + 1);
    const int next = ChaldeanRuler(k % 7 + 1);
    AddTableCell(c, I16(++row), 1, "Last Hr", fonts.text, 0, false);
    AddTableCell(c, I16(row), 2, PointGlyph(last), fonts.glyph, PointColour(last), false);
    AddTableCell(c, I16(row), 3, "-" + std::to_string(hour.minutesElapsed) + " mins", fonts.text, 0,
                 false);
    AddTableCell(c, I16(++row), 1, "Next Hr", fonts.text, 0, false);
    AddTableCell(c, I16(row), 2, PointGlyph(next), fonts.glyph, PointColour(next), false);
    AddTableCell(c, I16(row), 3, "+" + std::to_string(hour.minutesLeft) + " mins", fonts.text, 0,
                 false);
}

// Lists hour start, hour ruler and day ruler in blocks of three columns. The headings are written
// before the slot is checked, so an invalid slot leaves an empty but titled table.
void DrawPlanetHoursTable(int slot, int chartsOnPage, const PageObject& object)
{
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t head = HeadingTable(1);
    const auto blocks = std::max<std::int16_t>(1, object.HorzBlocks);
    std::vector<float> widths{0, 11, 5, 5};
    std::vector<std::int16_t> alignments{0, 2, 2, 2}, separators{0, 1, 1, 2},
        kinds(widths.size(), 0);
    RepeatTableColumns(3, blocks, widths, alignments, separators, kinds);
    NormaliseColumnWidths(3, blocks, widths);
    const std::int16_t body = AddPageTable(I16(3 * blocks));
    for (int c = 1; c <= 3 * blocks; ++c)
        SetTableColumn(body, I16(c), widths[At(c)], alignments[At(c)], separators[At(c)]);
    AddTableCell(head, 1, 1,
                 ChartNumberedHeading("PLANET HOURS", "", slot, 0, chartsOnPage, object),
                 fonts.text, 0, false);
    for (int b = 0; b < blocks; ++b) {
        AddTableCell(body, 2, I16(3 * b + 1), "Time", fonts.text, 0, false);
        AddTableCell(body, 2, I16(3 * b + 2), "Hr", fonts.text, 0, false);
        AddTableCell(body, 2, I16(3 * b + 3), "Dy", fonts.text, 0, false);
    }
    SetTableRowStyle(2, 1);
    // An object without a class, or whose class sets no positive default, gets the full 24 lines.
    const int lines = object.POClass() && object.POClass()->DefaultTextLines > 0
                          ? object.POClass()->DefaultTextLines
                          : 24;
    // Two rows are added for the heading and the column titles, so the entries of each block begin
    // on row 3.
    BlockRowLimit() = I16(RowsPerBlock(lines, blocks) + 2);
    if (!ValidChartSlot(slot))
        return;
    const PlanetaryDayHours day = CalcPlanetaryHoursOfDay(ChartSlot(slot));
    if (!day.found) {
        // Without a sunrise there are no hours to list.
        int row = 2;
        for (const char* line : {"No Planetary Day", "- Sun does not", "cross horizon"})
            AddTableCell(head, I16(++row), 1, line, fonts.text, 0, false);
        return;
    }
    int row = 2, block = 0;
    // The second test keeps the indexes into the day's 24 starts and rulers in range when the
    // class asks for more lines.
    for (int l = 1; l <= lines && l <= 24; ++l) {
        if (++row > BlockRowLimit()) {
            row = 3;
            ++block;
        }
        int h = 0, m = 0, s = 0;
        DecimalToDMS(day.starts[At(l - 1)], h, m, s);
        // Hours after midnight may run past 24 and are wrapped: a start of 25.5 is shown as 1:30.
        // The seconds are left out.
        AddTableCell(body, I16(row), I16(3 * block + 1), FormatTimeText(h % 24, m, 0), fonts.glyph,
                     0, false);
        const int ruler = day.rulers[At(l - 1)];
        AddTableCell(body, I16(row), I16(3 * block + 2), PointGlyph(ruler), fonts.boldGlyph,
                     PointColour(ruler), false);
        AddTableCell(body, I16(row), I16(3 * block + 3), PointGlyph(day.dayRuler), fonts.boldGlyph,
                     PointColour(day.dayRuler), false);
    }
}

// The cycle number is split into stem and branch; the stem names both polarity and element, the
// branch the animal.
void DrawChineseYearTable(int slot, int chartsOnPage, const PageObject& object,
                          const CalcSettings& options)
{
    const TableFonts fonts = CatalogTableFonts();
    const std::int16_t head = HeadingTable(1);
    const std::int16_t line = HeadingTable(0);
    AddTableCell(head, 1, 1,
                 ChartNumberedHeading("CHINESE YEAR", "", slot, 0, chartsOnPage, object),
                 fonts.text, 0, false);
    const int cycle = ChineseYearCycleNumber(slot, options);
    // A number below 1 means no year was found, and the table keeps just its heading.
    if (cycle < 1)
        return;
    int stem = 0, branch = 0;
    ChineseYearStemBranch(cycle, stem, branch);
    AddTableCell(line, 2, 1,
                 ChineseYinYangName(stem) + " " + ChineseElementName(stem) + " - " +
                     ChineseAnimalName(branch),
                 fonts.text, 0, false);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dignities/almutens.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>
#include <stdexcept>
#include <system_error>

#include "calc/chart/angles.h"
#include "calc/chart/house_systems.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dignities/dignity_rows.h"
#include "calc/dignities/planetary_hours.h"
#include "calc/search/time_searches.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "platform/paths.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Scores points 1 to 50 by the dignities they hold at chosen places of a chart, and ranks them.
// CalcAlmutens checks the sect and the type, obtains the tables and a temporary slot, and lets
// Count work on a copy of the result. Count turns place entries into longitudes through
// PlaceFinder, has ScoreCandidate add the weights place by place, then adds day, hour and house
// weights and ranks. LoadDignityTables uses the same scoring for a single longitude. Tables are
// kept between calls in g_store, and both entry points catch an AlmutenFault thrown during
// scoring.
constexpr int kScored = 50;
constexpr int kNoCandidate = -99;

// A failure of the calculation on its way; its text ends the error message.
class AlmutenFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Saturates instead of wrapping: 40000 is stored as 32767, not as a negative score.
std::int16_t ToInt16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// The reception rows 1, 2, 3, 6, 7 as 1..5; 0 for the others.
int ReceptionIndex(int row)
{
    // The result also picks the reception weight, Weights[9 + k], so these rows use weights 10 to
    // 14; row 6 gives 4 and thus weight 13.
    switch (row) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    default:
        return 0;
    }
}

// The working state of one count.
struct Count {
    std::array<int, 51> scores{};
    // How many rows raised the point's score at the place being counted; Count clears it before
    // each place.
    std::array<int, 51> dignities{};
    // Set to true once before the places and not again for each one, so dignity found at an early
    // place also spares the point the peregrine weight at later places.
    std::array<bool, 51> peregrine{};
    std::array<bool, 51> candidate{};
    AlmutenResult* marks = nullptr; // CalcAlmutens only
};

// A null result is allowed and records nothing, which is how LoadDignityTables scores without
// marks. Each cell holds one character, so a later mark replaces an earlier one.
void Mark(AlmutenResult* result, int point, int row, char mark)
{
    if (result != nullptr && point >= 1 && point <= kScored)
        result->Marks[At(point)][At(row)] = mark;
}

// Scores candidate j at a place whose holders are h.
void ScoreCandidate(int j, const DignityHolderRow& h, const CalcChartSlot& chart,
                    const DignityTables& tables, const AlmutenType& type, bool day, Count& c,
                    bool countDignities)
{
    // A reference into the count, so scores add up from place to place.
    int& score = c.scores[At(j)];
    for (int r = 1; r <= 9; ++r) {
        const int before = score;
        const int k = ReceptionIndex(r);
        if (h[At(r)] == j) {
            score += type.Weights[At(r)];
            Mark(c.marks, j, r, r >= 8 ? '-' : (r == 4 || r == 5) ? ' ' : '+');
            // Only rows 1, 2, 3, 6 and 7 end the peregrine state; rows 4, 5, 8 and 9 add their
            // weight and leave it.
            if (k > 0)
                c.peregrine[At(j)] = false;
        } else if (k > 0) {
            // Reception: j does not hold this row here, but may hold the same row where the holder
            // x stands. If Mars rules the place and stands in a sign ruled by Venus, candidate
            // Venus gets weight 10 for row 1.
            const int x = h[At(r)];
            if (x < 1) {
                // Only the exaltation row may be without a holder; a gap in another reception row
                // ends the calculation.
                if (r != 2)
                    throw AlmutenFault("A dignity table names no point where one is needed.");
            } else {
                const double lx = chart.Longitude[At(x)];
                if (lx >= 0 && DignityHolderOfRow(tables, lx, type, day, r) == j) {
                    score += type.Weights[At(9 + k)];
                    if (type.ReceptionIsDignity[At(k)] != 0)
                        c.peregrine[At(j)] = false;
                    Mark(c.marks, j, r, 'm');
                    // The holder x is marked too, but its own score does not change here.
                    Mark(c.marks, x, r, 'm');
                }
            }
        }
        // Counts rows that raised the score, not rows held: a weight of 5 counts, a weight of 0 or
        // -4 does not.
        if (countDignities && score > before)
            ++c.dignities[At(j)];
    }
    // Tested after all rows, since a reception in a late row can still clear the flag.
    if (c.peregrine[At(j)]) {
        score += type.PeregrineWeight;
        Mark(c.marks, j, 10, 'p');
    }
}

// The cusps of the type's house positions, each moved back by its offset.
void TypeCusps(int slot, int temp, const AlmutenType& type)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    CalcChartSlot& work = ChartSlot(temp);
    const int system = type.HouseSystem;
    // A system below 1 means the chart's own. In that case only the cusps of the temporary slot
    // are filled, so nothing else in it may be relied on.
    if (system < 1 || system == chart.Chart.HouseSystem) {
        work.Cusps = chart.Cusps;
    } else {
        CopyChartSlot(slot, temp, false, false);
        CalcHouses(work, chart.RAMC, chart.Obliquity, chart.LatitudeUsed, system,
                   chart.ZodiacOffset);
    }
    // The three offsets repeat around the wheel: cusps 1, 4, 7 and 10 use the first, cusp 5 uses
    // (5 - 1) % 3 + 1 = 2. A cusp at 3 with an offset of 5 moves to 358.
    for (int n = 1; n <= 12; ++n)
        work.Cusps[At(n)] = ModReal(work.Cusps[At(n)] - type.CuspOffsets[At((n - 1) % 3 + 1)], 360);
}

// A lunation before the chart: the Moon's and the Sun's longitudes in the
// chart's zodiac.
bool PrenatalLunation(const CalcChartSlot& chart, double target, int mode,
                      const CalcSettings& options, double& moon, double& sun)
{
    const double elongation = ModReal(chart.Longitude[ptMoon] - chart.Longitude[ptSun], 360);
    const LunarPhaseResult phase =
        FindLunarPhase(chart.EphemerisJulianDay, chart.Chart.Details.Latitude,
                       chart.Chart.Details.Longitude, elongation, target, -1, mode, options);
    // On failure moon and sun keep the caller's values, so the return value must be checked first.
    if (phase.failed)
        return false;
    // The search results get the chart's zodiac offset unless Zodiac is 1, so that they compare
    // with the chart's longitudes.
    const double offset = chart.Chart.Zodiac != 1 ? chart.ZodiacOffset : 0;
    moon = ModReal(phase.moonLongitude + offset, 360);
    sun = ModReal(phase.sunLongitude + offset, 360);
    return true;
}

double ArcBetween(double a, double b)
{
    return std::fabs(Norm180(a - b));
}

// Turns one place entry of the type into a longitude. A result of -1 means there is no such place
// in this chart, and Count passes over it; faults in the type's data are thrown instead. It holds
// references only, so it must not outlive the call that builds it.
struct PlaceFinder {
    int slot;
    const CalcChartSlot& chart;
    const AlmutenType& type;
    const AlmutenContext& context;
    const DignityTables& tables;
    bool day;

    double Base(int code) const
    {
        const CalcChartSlot& c = chart;
        if (code >= 1 && code <= kScored) {
            // With FortuneDayFormula set, the day formula is used by night as well: an Ascendant
            // of 100, Moon 50 and Sun 200 give -50, that is 310.
            if (code == ptFortune && type.FortuneDayFormula != 0)
                return ModReal(c.Longitude[ptAscendant] + c.Longitude[ptMoon] - c.Longitude[ptSun],
                               360);
            return c.Longitude[At(code)] < 0 ? -1 : c.Longitude[At(code)];
        }
        if (code == 101)
            return ModReal(c.Longitude[ptAscendant] + 180, 360);
        if (code == 102)
            return ModReal(c.Longitude[ptMC] + 180, 360);
        if (code >= 103 && code <= 108) {
            double moon = 0, sun = 0;
            const bool either = code <= 105;
            const double target = code == 107 || code == 108 ? 180 : 0;
            if (!PrenatalLunation(c, target, either ? 1 : 0, context.options, moon, sun))
                throw AlmutenFault("The prenatal lunation could not be found.");
            // Codes 104 and 108 take the Sun, 105 whichever light is nearer the MC, and the
            // remaining 103, 106 and 107 the Moon.
            if (code == 104 || code == 108)
                return sun;
            if (code == 105)
                return ArcBetween(moon, c.Longitude[ptMC]) < ArcBetween(sun, c.Longitude[ptMC])
                           ? moon
                           : sun;
            return moon;
        }
        // These are the chart's own cusps; the type's house system and cusp offsets act only on
        // the house weights in Count.
        if (code >= 201 && code <= 212)
            return c.Cusps[At(code - 200)];
        if (code >= 301)
            return Part(code - 300);
        return -1;
    }

    double Part(int n) const
    {
        const std::string name = TrimBlanks(StripAtNull(type.PartsFile));
        const std::string path =
            ResolveCaseInsensitive(FolderPaths[fpPointsColors] + name + ".arp");
        // Without a loader the count is 0, so a reference to a part ends in the fault below.
        const int count = context.parts.load ? context.parts.load(path) : 0;
        if (n < 1 || n > count)
            throw AlmutenFault(
                "Almuten/diginity file contains an invalid reference to an Arabic Parts file:"
                "\r\n\r\n" +
                path + "\r\n\r\nPart Number " + CStr(n) + " does not exist.");
        const int flag = context.parts.dayNight ? context.parts.dayNight(n) : 0;
        // A part that does not apply to this day or night chart gives -1 and is skipped; it is not
        // an error.
        if (!(flag == 0 || (day && flag != 2) || (!day && flag == 2)))
            return -1;
        double longitude = 0;
        std::string error;
        if (!context.parts.longitude ||
            !context.parts.longitude(slot, n, type.RulershipNumber, longitude, error))
            throw AlmutenFault(error.empty() ? "Part " + CStr(n) + " could not be calculated."
                                             : error);
        return longitude;
    }

    double Place(std::int16_t entry) const
    {
        // An entry is kind * 1000 + code. Kind 0 is the place itself; another kind asks for the
        // position of the point holding a dignity there. Entry 1001 finds point 1, looks up the
        // ruler of its place and returns that ruler's longitude.
        const int kind = entry / 1000;
        const int code = entry % 1000;
        const double base = Base(code);
        if (base < 0 || kind == 0)
            return base;
        // Kinds 1 to 6 stand for holder rows 1, 3, 6, 7, 4 and 5, so kind 3 asks for the term.
        static constexpr std::array<int, 7> kRowOfKind{0, 1, 3, 6, 7, 4, 5};
        if (kind < 0 || kind > 6)
            return -1;
        const DignityHolderRow h = DignityHoldersAt(tables, base, type, day);
        const int holder = h[At(kRowOfKind[At(kind)])];
        if (holder < 1)
            return -1;
        const double l = chart.Longitude[At(holder)];
        return l < 0 ? -1 : l;
    }
};

// Sorts points 1..50 by score, stable, ascending.
std::array<int, 50> AscendingOrder(const std::array<int, 51>& scores)
{
    // Count reads this order from the back. Since the sort is stable, equal scores then come out
    // with the higher point number first: 7 before 3.
    std::array<int, 50> order{};
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&scores](int a, int b) { return scores[At(a)] < scores[At(b)]; });
    return order;
}

// The dignity tables as read, one set per rulership record, each with the
// state of the three files it was read from: a set is read again as soon as
// a file changes, and a file that fails is read (and reported) every time.
struct StoredTables {
    DignityTables tables;
    std::string stamp;
};
std::map<int, StoredTables> g_store;
int g_storeReads = 0;

// A file whose size cannot be read gives "-", so a missing file has a steady stamp that changes
// once the file appears.
std::string FileStamp(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return "-";
    const auto time = std::filesystem::last_write_time(path, ec);
    return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}

std::string DignityFilesStamp()
{
    return FileStamp(ResolveCaseInsensitive(FolderPaths[fpSettings] + "rulers2.fil")) + "|" +
           FileStamp(ResolveCaseInsensitive(FolderPaths[fpProgram] + "tripdig2.fil")) + "|" +
           FileStamp(ResolveCaseInsensitive(FolderPaths[fpProgram] + "degdig2.fil"));
}

void ResetDignityStore()
{
    g_store.clear();
    g_storeReads = 0;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 24, DignityStore, ResetDignityStore);

// The tables of the rulership record: the stored set while the files are
// unchanged, else read afresh (tests hand in their own reader).
const DignityTables* TablesFor(const AlmutenContext& context, int rulership, DignityTables& own)
{
    // The caller's own tables are filled and pointed to here, so own has to live as long as the
    // returned pointer is used.
    if (context.readTables)
        return context.readTables(rulership, own) ? &own : nullptr;
    // Taken before the files are read: if one changes during the read, the stored stamp is already
    // out of date and the next call reads again.
    const std::string stamp = DignityFilesStamp();
    auto stored = g_store.find(rulership);
    if (stored == g_store.end() || stored->second.stamp != stamp) {
        StoredTables fresh;
        ++g_storeReads;
        // Nothing is stored on failure, so the next call tries again; the attempt has already been
        // counted.
        if (!ReadDignityFiles(rulership, fresh.tables))
            return nullptr;
        fresh.stamp = stamp;
        stored = g_store.insert_or_assign(rulership, std::move(fresh)).first;
    }
    return &stored->second.tables;
}

void Count(int slot, const AlmutenType& type, const AlmutenContext& context,
           const DignityTables& tables, AlmutenResult& result, int temp)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const bool day = IsDayChart(chart);
    TypeCusps(slot, temp, type);

    const PlaceFinder finder{slot, chart, type, context, tables, day};
    std::array<double, 51> places{};
    int placeCount = 0;
    // The list ends at its first 0 entry; later entries are not looked at.
    for (int k = 1; k <= 36 && type.Places[At(k)] != 0; ++k)
        places[At(++placeCount)] = finder.Place(type.Places[At(k)]);

    const PlanetaryHour hour = PlanetaryHourRuler(chart);
    // The function Count hides the type of the same name here, hence the word struct.
    struct Count c;
    c.marks = &result;
    c.candidate = DignityCandidates(tables, type);
    for (int ruler : {hour.dayRuler, hour.hourRuler})
        if (ruler >= 1 && ruler <= kScored)
            c.candidate[At(ruler)] = true;
    // Done last, so that the nodes stay out even if the tables or the hour named them.
    c.candidate[ptNorthNode] = c.candidate[ptSouthNode] = false;

    // In per-point mode the positions of the points replace the places found above, though a fault
    // in those places has already ended the calculation.
    if (type.PerPoint != 0) {
        placeCount = kScored;
        for (int p = 1; p <= kScored; ++p)
            places[At(p)] = chart.Longitude[At(p)] < 0 ? -1 : chart.Longitude[At(p)];
    }
    for (int p = 1; p <= kScored; ++p) {
        // Candidates count on from the scores passed in, so a result that is not cleared adds to
        // an earlier count.
        c.scores[At(p)] = c.candidate[At(p)] ? result.Scores[At(p)] : kNoCandidate;
        c.peregrine[At(p)] = true;
    }
    for (int place = 1; place <= placeCount; ++place) {
        const double longitude = places[At(place)];
        if (longitude < 0)
            continue;
        const DignityHolderRow h = DignityHoldersAt(tables, longitude, type, day);
        for (int r = 1; r <= 9; ++r)
            result.Holders[At(place)][At(r)] = ToInt16(h[At(r)]);
        c.dignities.fill(0);
        for (int j = 1; j <= kScored; ++j) {
            if (!c.candidate[At(j)] || (type.PerPoint != 0 && j != place))
                continue;
            ScoreCandidate(j, h, chart, tables, type, day, c, true);
        }
        // The minimum holds for each place by itself. A point that falls short loses its score and
        // its candidacy, so later places no longer add to it.
        for (int p = 1; p <= kScored; ++p)
            if (c.dignities[At(p)] < type.MinDignities) {
                c.scores[At(p)] = 0;
                c.candidate[At(p)] = false;
            }
        // Stored after each place so that a fault at a later one still leaves the scores reached
        // so far.
        for (int p = 1; p <= kScored; ++p)
            result.Scores[At(p)] = ToInt16(c.scores[At(p)]);
    }
    if (hour.dayRuler >= 1 && hour.dayRuler <= kScored)
        c.scores[At(hour.dayRuler)] += type.Weights[15];
    if (hour.hourRuler >= 1 && hour.hourRuler <= kScored)
        c.scores[At(hour.hourRuler)] += type.Weights[16];
    const std::array<double, 13>& cusps = ChartSlot(temp).Cusps;
    for (int k = 1; k <= kScored; ++k) {
        // The test is repeated after the day and hour weights, so that a point already dropped
        // does not keep them. The dignities are those of the last place counted, or 0 if there was
        // none.
        if (c.dignities[At(k)] < type.MinDignities) {
            c.scores[At(k)] = 0;
            c.candidate[At(k)] = false;
        }
        if (c.candidate[At(k)] && chart.Longitude[At(k)] >= 0)
            c.scores[At(k)] +=
                type.HouseWeights[At(HouseOfLongitude(chart.Longitude[At(k)], cusps))];
    }
    for (int p = 1; p <= kScored; ++p)
        result.Scores[At(p)] = ToInt16(c.scores[At(p)]);
    const std::array<int, 50> order = AscendingOrder(c.scores);
    for (int i = 1; i <= kScored; ++i)
        result.Ranking[At(i)] = ToInt16(order[At(kScored - i)]);
}

} // namespace

std::string AlmutenErrorText(const AlmutenType& type, const std::string& failure)
{
    return "Error during almuten calculation: \r\n" + TrimTrailingBlanks(type.Description) +
           "\r\n\r\n" + failure;
}

bool CalcAlmutens(int slot, const AlmutenType& original, const AlmutenContext& context,
                  AlmutenResult& result, std::string& error)
{
    error.clear();
    if (slot < 1 || slot > kChartSlots)
        return true;
    const CalcChartSlot& chart = ChartSlot(slot);
    const bool day = IsDayChart(chart);
    // A restriction of 1 admits day charts only, any other value except 0 night charts only. A
    // chart of the wrong sect counts as success and leaves the result as it was.
    if ((original.SectRestriction == 1 && !day) ||
        (original.SectRestriction != 0 && original.SectRestriction != 1 && day))
        return true;
    AlmutenType type = original;
    if (type.RulershipNumber == 0)
        type.RulershipNumber = 1;
    // A type whose numbers would index past the tables is refused before
    // anything is read.
    if (const std::string fault = AlmutenTypeFault(type); !fault.empty()) {
        error = AlmutenErrorText(type, "The almuten type is damaged: " + fault + ".");
        return false;
    }
    // Declared here because tables may point into it until Count has finished.
    DignityTables own;
    const DignityTables* tables = TablesFor(context, type.RulershipNumber, own);
    if (tables == nullptr)
        return true;
    // Gives the slot back when it goes out of scope, also on the early returns below.
    const TempChartSlot temp("CalcAlmutens");
    if (!temp) {
        error = AlmutenErrorText(type, "No temporary chart slot is free.");
        return false;
    }
    // Count writes to a copy, so the caller's ranking can be kept if it fails halfway.
    AlmutenResult work = result;
    try {
        Count(slot, type, context, *tables, work, temp.number());
    } catch (const std::exception& e) {
        // What was written so far stays; the ranking does not.
        const auto ranking = result.Ranking;
        result = work;
        result.Ranking = ranking;
        error = AlmutenErrorText(type, e.what());
        return false;
    }
    result = work;
    return true;
}

DignityRanking LoadDignityTables(int slot, double longitude, const AlmutenType& type,
                                 const AlmutenContext& context)
{
    DignityRanking ranking;
    if (slot < 1 || slot > kChartSlots || !std::isfinite(longitude) ||
        !AlmutenTypeFault(type).empty())
        return ranking;
    const int rulership = type.RulershipNumber < 1 ? 1 : type.RulershipNumber;
    DignityTables own;
    const DignityTables* stored = TablesFor(context, rulership, own);
    if (stored == nullptr)
        return ranking;
    const DignityTables& tables = *stored;
    const CalcChartSlot& chart = ChartSlot(slot);
    const bool day = IsDayChart(chart);
    const double at = ModReal(longitude, 360);

    // The limit on entries listed: in per-point mode only as many as there are points with a
    // position.
    int n = kScored;
    if (type.PerPoint != 0) {
        n = 0;
        for (int p = 1; p <= kScored; ++p)
            if (chart.Longitude[At(p)] >= 0)
                ++n;
    }
    struct Count c;
    // Unlike Count, this neither adds the rulers of day and hour nor removes the nodes.
    c.candidate = DignityCandidates(tables, type);
    for (int p = 1; p <= kScored; ++p) {
        c.scores[At(p)] = c.candidate[At(p)] ? 0 : kNoCandidate;
        c.peregrine[At(p)] = true;
    }
    const DignityHolderRow h = DignityHoldersAt(tables, at, type, day);
    try {
        for (int j = 1; j <= kScored; ++j)
            if (c.candidate[At(j)])
                ScoreCandidate(j, h, chart, tables, type, day, c, false);
    } catch (const AlmutenFault&) {
        return ranking;
    }
    std::array<int, 50> order{};
    std::iota(order.begin(), order.end(), 1);
    // Sorted downwards and stable, so here equal scores list the lower point number first, the
    // reverse of CalcAlmutens.
    std::stable_sort(order.begin(), order.end(),
                     [&c](int a, int b) { return c.scores[At(a)] > c.scores[At(b)]; });
    for (int i = 1; i <= n; ++i) {
        const int point = order[At(i - 1)];
        ranking.Points[At(i)] = ToInt16(point);
        // The first point with a lower score is already written when the loop stops. Scores 9, 9,
        // 5 fill three entries of Points and give a Count of 2.
        if (i > 1 && c.scores[At(point)] < c.scores[At(order[At(i - 2)])])
            break;
        ++ranking.Count;
    }
    return ranking;
}

int DignityStoreReads()
{
    return g_storeReads;
}

} // namespace zn

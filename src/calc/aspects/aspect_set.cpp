// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/aspect_set.h"

#include <utility>

#include "platform/program_state.h"

namespace zn {

// Holds the aspect set in force together with the tables derived from it, and supplies the
// built-in standard set. A set is filled first, then coloured from AspectColourTable, and
// BuildAspectTables must run after every change to angles, orbs, enabled flags or count.
// FindBracketingAspect sees the set only through the resulting angle order. The last two records
// of a set are the parallels, so work on longitudes stops at Count - 2. ResetAspectSets brings all
// of this to its starting state.
AspectSet CurrentAspectSet;
std::int16_t CurrentAspectCount = 0;
std::int16_t CurrentLongitudeAspectCount = 0;
AspectSet BaseAspectSet;
// Entry 0 is unused, as in the sets themselves.
std::vector<AspectRecord> ExtraAspects(1);
std::array<std::int32_t, kStandardAspectCount + 1> AspectColourTable{};
std::array<std::int16_t, kStandardAspectSlots + 1> AspectOrderTable{};
// Record positions sorted by angle, from entry 1. The first EnabledAspectCount entries are the
// enabled aspects; the disabled ones follow.
std::vector<std::int16_t> AspectsByAngle(1);
std::int16_t EnabledAspectCount = 0;
// Indexed by orb column 1 to 3; entry 0 is unused.
std::array<float, 4> MaxOrbByColumn{};
std::array<std::int16_t, 51> PointOrderTable{};

namespace {

constexpr std::int32_t Rgb(int r, int g, int b)
{
    // Red sits in the lowest byte: Rgb(255, 0, 0) is 255 and Rgb(0, 0, 255) is 16711680.
    return r | (g << 8) | (b << 16);
}

struct StandardAspect {
    const char* name;
    const char* abbreviation;
    double angle;
    float harmonic;
    std::int16_t priority;
    bool enabled;
    std::int32_t colour;
    std::int16_t lineStyle;
    double natalOrb;
};

// Angles are kept as written (51.4286, not 360/7): stored files and the
// searches that step between aspects rely on these exact values.
const StandardAspect kStandard[kStandardAspectCount] = {
    {"Conjunction", "Cnj", 0, 1, 100, true, Rgb(192, 192, 192), 0, 9},
    {"Opposition", "Opp", 180, 2, 95, true, Rgb(255, 0, 0), 0, 9},
    {"Trine", "Tri", 120, 3, 70, true, Rgb(0, 0, 255), 0, 9},
    {"Square", "Sqr", 90, 4, 90, true, Rgb(255, 0, 0), 0, 9},
    {"Sextile", "Sxt", 60, 6, 30, true, Rgb(0, 0, 255), 1, 4},
    {"Semisquare", "SSq", 45, 8, 45, true, Rgb(255, 0, 0), 2, 2},
    {"Sesquisquare", "Sqq", 135, 8, 41, true, Rgb(255, 0, 0), 1, 2.5},
    {"Semisextile", "SSx", 30, 12, 15, true, Rgb(0, 0, 255), 2, 1.5},
    {"Quincunx", "Qnx", 150, 12, 60, true, Rgb(0, 128, 0), 3, 2.5},
    {"Quintile", "Qnt", 72, 5, 50, false, Rgb(0, 255, 255), 0, 2},
    {"BiQuintile", "BQnl", 144, 5, 49, false, Rgb(0, 255, 255), 1, 2},
    {"Decile", "Dec", 36, 10, 25, false, Rgb(0, 255, 255), 2, 1.5},
    {"SesquiQuintile", "SqQn", 108, 10, 24, false, Rgb(0, 255, 255), 3, 1.5},
    {"Septile", "Spt", 51.4286, 7, 40, false, Rgb(255, 0, 255), 0, 1.5},
    {"BiSeptile", "BSpt", 102.8571, 7, 39, false, Rgb(255, 0, 255), 1, 1.5},
    {"TriSeptile", "TSpt", 154.2857, 7, 38, false, Rgb(255, 0, 255), 3, 1.5},
    {"Novile", "Nov", 40, 9, 20, false, Rgb(128, 128, 128), 0, 1.5},
    {"BiNovile", "BNv", 80, 9, 19, false, Rgb(128, 128, 128), 1, 1.5},
    {"QuadriNovile", "QNv", 160, 9, 18, false, Rgb(128, 128, 128), 3, 1.5},
    {"Undecile", "Und", 32.727, 11, 10, false, Rgb(128, 128, 128), 0, 1.5},
    {"BiUndecile", "BiUn", 65.4545, 11, 9, false, Rgb(128, 128, 128), 1, 1.5},
    {"TriUndecile", "TrUn", 98.1818, 11, 8, false, Rgb(128, 128, 128), 2, 1.5},
    {"QuadriUndecile", "QaUn", 130.909, 11, 7, false, Rgb(128, 128, 128), 3, 1.5},
    {"QuinqueUndecile", "QiUn", 163.6363, 11, 6, false, Rgb(128, 128, 128), 4, 1.5},
    {"Parallel", "Pll", 0, 1, 99, true, Rgb(192, 192, 192), 0, 1},
    {"ContraParallel", "Cpl", 0, 2, 89, true, Rgb(192, 192, 192), 0, 1},
};

AspectRecord StandardRecord(int number)
{
    // An aspect's number is its row in kStandard counted from 1, so moving or inserting a row
    // would renumber the aspects after it. number must lie in 1..kStandardAspectCount.
    const StandardAspect& s = kStandard[number - 1];
    AspectRecord r;
    r.Number = static_cast<std::int16_t>(number);
    r.Name = s.name;
    r.Abbreviation = s.abbreviation;
    r.Glyph = " ";
    r.Angle = s.angle;
    r.Priority = s.priority;
    r.Harmonic = s.harmonic;
    r.Enabled = s.enabled;
    r.Colour = s.colour;
    r.LineStyle = s.lineStyle;
    // The natal orb in all four kind and phase groups; progressed and
    // transit orbs 1 degree. The parallels have 1 in all twelve.
    for (int group = 0; group < 4; ++group)
        for (int column = 0; column < 3; ++column)
            r.Orbs[group * 3 + column] = column == 0 ? s.natalOrb : 1.0;
    return r;
}

// Speed order of points 1..50; the nodes share 17.
constexpr std::int16_t kPointOrder[51] = {
    0,  1,  6,  5,  2,  3,  4,  7,  14, 18, 20, 21, 22, 19, 8,  13, 11,
    12, 10, 9,  17, 17, -1, -1, -1, -1, -1, 23, 24, 25, 26, 27, 28, 29,
    30, 31, 16, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 15, 33, 32,
};

} // namespace

namespace {

// Only kept and reported here: StandardAspectGlyph returns the same codes whether it is on or off.
bool g_standardGlyphs = false;

} // namespace

void UseStandardAspectGlyphs(bool on)
{
    g_standardGlyphs = on;
}

bool StandardAspectGlyphsInUse()
{
    return g_standardGlyphs;
}

// The code is 141 plus the number, except for six aspects with codes of their own: 4 gives 145,
// while 16 gives 226 and not 157. The result is one byte above 127, not UTF-8 text. A number out
// of range gives a blank.
std::string StandardAspectGlyph(int aspect)
{
    constexpr int kFirstAspectCode = 141;
    constexpr std::array<std::pair<int, int>, 6> kOwnGlyphs{
        {{1, 223}, {2, 224}, {3, 225}, {16, 226}, {17, 227}, {19, 228}}};
    if (aspect < 1 || aspect > kStandardAspectCount)
        return " ";
    int code = kFirstAspectCode + aspect;
    for (const auto& [number, own] : kOwnGlyphs)
        if (number == aspect)
            code = own;
    return std::string(1, static_cast<char>(code));
}

void MakeStandardAspectSet(AspectSet& set)
{
    set.Version = 1;
    set.Description = "Standard Aspect Set";
    set.OrbMode = omLuminaryOther;
    set.UseMoieties = false;
    set.Count = kStandardAspectCount;
    // One entry more than the count, so that records can be addressed by number from 1.
    set.Aspects.assign(kStandardAspectCount + 1, AspectRecord{});
    for (int i = 1; i <= kStandardAspectCount; ++i)
        set.Aspects[i] = StandardRecord(i);
    // The global counts describe CurrentAspectSet only, so filling another set must not touch
    // them. The angle order and largest orbs are not updated here; that takes BuildAspectTables.
    if (&set == &CurrentAspectSet) {
        CurrentAspectCount = kStandardAspectCount;
        CurrentLongitudeAspectCount = kStandardAspectCount - 2;
    }
}

// Leaves record as it was when the number has no entry, so the caller should fill it with a
// default first.
void GetAspectRecord(int number, AspectRecord& record)
{
    const AspectSet& set = CurrentAspectSet;
    if (number < 1)
        return;
    if (number <= kStandardAspectSlots) {
        if (number <= set.Count)
            record = set.Aspects[number];
    } else if (number == kParallelNumber) {
        // The parallels are found from the end of the set, whatever its count: with 26 records
        // they are 25 and 26.
        if (set.Count >= 2)
            record = set.Aspects[set.Count - 1];
    } else if (number == kContraparallelNumber) {
        if (set.Count >= 1)
            record = set.Aspects[set.Count];
    } else {
        // A number below kStandardAspectCount wraps to a huge unsigned value here and fails the
        // size test.
        std::size_t entry = static_cast<std::size_t>(number - kStandardAspectCount);
        if (entry < ExtraAspects.size())
            record = ExtraAspects[entry];
    }
}

void SetAspectColours(AspectSet& set)
{
    for (int i = 1; i <= set.Count && i < static_cast<int>(set.Aspects.size()); ++i) {
        AspectRecord& r = set.Aspects[i];
        // Coloured by the record's Number, not its position, so a set in another order still gets
        // the right colours. Records with other numbers keep their own colour.
        if (r.Number >= 1 && r.Number <= kStandardAspectCount)
            r.Colour = AspectColourTable[r.Number];
    }
}

void TakeSchemeAspectColours(const std::array<std::int32_t, kStandardAspectCount + 1>& colours)
{
    for (int i = 1; i <= kStandardAspectCount; ++i)
        AspectColourTable[static_cast<std::size_t>(i)] = colours[static_cast<std::size_t>(i)];
    // The table alone changes nothing in records already loaded. Only the current set is
    // recoloured; other sets keep their colours.
    SetAspectColours(CurrentAspectSet);
}

bool IsSignMultipleAspect(int number)
{
    // The aspects whose angle is a multiple of 30 degrees: 0, 30, 60, 90, 120, 150 and 180.
    switch (number) {
    case aspConjunction:
    case aspOpposition:
    case aspTrine:
    case aspSquare:
    case aspSextile:
    case aspSemisextile:
    case aspQuincunx:
        return true;
    default:
        return false;
    }
}

// Finds the next enabled aspect ahead of an arc in 0..360 and the arc at which it becomes exact.
// The table holds angles up to 180 only, so the upper half circle is searched backwards through
// 360 - angle. With no aspect enabled, position is 0 and the other two outputs stay unchanged.
void FindBracketingAspect(float arc, std::int16_t& position, std::int16_t& aspect, float& aspectArc)
{
    const int enabled = EnabledAspectCount;
    auto angleAt = [](int i) {
        return static_cast<float>(CurrentAspectSet.Aspects[AspectsByAngle[i]].Angle);
    };
    position = 0;
    if (arc >= 180) {
        const float mirrored = 360 - arc;
        // The largest angle not above the mirrored arc is the next one reached: with the standard
        // set, arc 250 mirrors to 110, finds the square at 90 and returns 270.
        for (int i = enabled; i >= 1; --i) {
            if (angleAt(i) <= mirrored) {
                position = static_cast<std::int16_t>(i);
                aspect = AspectsByAngle[i];
                aspectArc = 360 - angleAt(i);
                return;
            }
        }
        if (enabled < 1)
            return; // nothing to return to after passing 360
        // No enabled angle is left before 360, so the smallest one of the next turn is taken: if
        // that is 30, arc 340 gives 30.
        position = 1;
        aspect = AspectsByAngle[1];
        aspectArc = angleAt(1);
        return;
    }
    for (int i = 1; i <= enabled; ++i) {
        // Strictly less, so an aspect exactly at arc is passed over: with the standard set, 100
        // gives 120 and 120 gives 135.
        if (arc < angleAt(i)) {
            position = static_cast<std::int16_t>(i);
            aspect = AspectsByAngle[i];
            aspectArc = angleAt(i);
            return;
        }
    }
    if (enabled < 1)
        return;
    // Past the largest enabled angle the next hit is its mirror image: if 150 is the largest, arc
    // 170 gives 210.
    position = static_cast<std::int16_t>(enabled);
    aspect = AspectsByAngle[enabled];
    aspectArc = 360 - angleAt(enabled);
}

void InitPointOrderTable()
{
    for (int i = 0; i <= 50; ++i)
        PointOrderTable[i] = kPointOrder[i];
}

// Must run after CurrentAspectSet is replaced or edited; until then the tables describe the old
// records.
void BuildAspectTables()
{
    AspectSet& set = CurrentAspectSet;
    // Leaves out the two parallels. For a set with fewer than two records this is negative, hence
    // the guards on the sizes below; the loops then do nothing.
    const int n = set.Count - 2;
    CurrentAspectCount = set.Count;
    CurrentLongitudeAspectCount = static_cast<std::int16_t>(n > 0 ? n : 0);

    std::vector<float> key(n > 0 ? n + 1 : 1);
    AspectsByAngle.assign(key.size(), 0);
    EnabledAspectCount = 0;
    for (int i = 1; i <= n; ++i) {
        const AspectRecord& r = set.Aspects[i];
        key[i] = r.Enabled ? static_cast<float>(r.Angle) : 999.0f;
        AspectsByAngle[i] = static_cast<std::int16_t>(i);
        if (r.Enabled)
            ++EnabledAspectCount;
    }
    // Stable insertion sort: disabled aspects (key 999) go last, equal angles
    // keep record order.
    for (int i = 2; i <= n; ++i) {
        // Positions are moved, never the records. With angles 0, 180 and 120 in records 1 to 3,
        // all enabled, the order becomes 1, 3, 2.
        const std::int16_t entry = AspectsByAngle[i];
        const float k = key[entry];
        int j = i - 1;
        while (j >= 1 && key[AspectsByAngle[j]] > k) {
            AspectsByAngle[j + 1] = AspectsByAngle[j];
            --j;
        }
        AspectsByAngle[j + 1] = entry;
    }

    for (int column = 1; column <= 3; ++column) {
        float largest = 0;
        for (int i = 1; i <= n; ++i) {
            const AspectRecord& r = set.Aspects[i];
            if (!r.Enabled)
                continue;
            for (int group = 0; group < 4; ++group) {
                // Column 2 of group 1 is Orbs[4]. The largest value over all four groups is an
                // upper bound for every enabled longitude aspect in that column; the standard set
                // gives 9, 1 and 1.
                const float orb = static_cast<float>(r.Orbs[group * 3 + column - 1]);
                if (orb > largest)
                    largest = orb;
            }
        }
        MaxOrbByColumn[column] = largest;
    }
}

void ResetAspectSets()
{
    g_standardGlyphs = false;
    CurrentAspectSet = AspectSet{};
    BaseAspectSet = AspectSet{};
    // The standard records bring their own colours, so the cleared colour table below does not
    // affect them until SetAspectColours runs.
    MakeStandardAspectSet(CurrentAspectSet);
    MakeStandardAspectSet(BaseAspectSet);
    ExtraAspects.assign(1, AspectRecord{});
    // As at program start: the colour scheme fills the table when it loads.
    AspectColourTable.fill(0);
    for (int i = 1; i <= kStandardAspectSlots; ++i)
        AspectOrderTable[i] = static_cast<std::int16_t>(i);
    InitPointOrderTable();
    // Last, because it reads the set filled above.
    BuildAspectTables();
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 4, AspectSets, ResetAspectSets);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// Aspect numbers: 1..24 the standard slots, 25 parallel, 26 contraparallel,
// 27 and above extra aspects (26 + their position in ExtraAspects).
constexpr int kStandardAspectSlots = 24;
constexpr int kStandardAspectCount = 26;
constexpr int kParallelNumber = 25;
constexpr int kContraparallelNumber = 26;
constexpr int kPlanetOrbRatioCount = 100;

// The glyph of a standard aspect 1..26 in the program's glyph codes: code
// 141 + n, except the six aspects with glyphs of their own (1, 2, 3, 16, 17
// and 19: codes 223..228). A blank outside 1..26.
std::string StandardAspectGlyph(int aspect);
// Whether the standard aspects of a set read from a file take those glyphs
// (true) or blanks (false, the start state). The start sequence turns them on
// once the glyph set that draws them is made.
void UseStandardAspectGlyphs(bool on);
bool StandardAspectGlyphsInUse();

enum AspectNumber : int {
    aspConjunction = 1,
    aspOpposition = 2,
    aspTrine = 3,
    aspSquare = 4,
    aspSextile = 5,
    aspSemisquare = 6,
    aspSesquisquare = 7,
    aspSemisextile = 8,
    aspQuincunx = 9,
};

// Orb columns: the caller of an aspect test chooses one.
enum OrbColumn : int { ocNatal = 1, ocProgressed = 2, ocTransit = 3 };
enum OrbKind : int { okLuminary = 0, okOther = 1 };
enum OrbPhase : int { opApplying = 0, opSeparating = 1 };

// Orb modes of an aspect set.
enum AspectOrbMode : std::int16_t {
    omLuminaryOther = 0,      // luminary and other orbs
    omPlanetRatios = 1,       // orbs times the points' planet orb ratios
    omBySign = 2,             // aspects by sign only
    omLuminaryOtherSigns = 4, // mode 0, and the signs must agree
    omPlanetRatiosSigns = 5,  // mode 1, and the signs must agree
};

// One aspect definition. Texts are UTF-8 without their padding; Glyph is the
// one glyph byte (not text: it never passes the code-page conversion).
struct AspectRecord {
    std::int16_t Number = 0;
    std::string Name;
    std::string Abbreviation;
    std::string Glyph = " ";
    double Angle = 0; // degrees 0..180
    std::int16_t Priority = 0;
    float Harmonic = 0; // 0 for extra aspects read from a file
    bool Enabled = false;
    std::int32_t Colour = 0;    // 0xBBGGRR
    std::int16_t LineStyle = 0; // 0 solid .. 4 dash-dot-dot; negative: solid of width -LineStyle
    // Applying luminary natal, progressed, transit; applying other ...;
    // separating luminary ...; separating other ...
    std::array<double, 12> Orbs{};

    double& Orb(OrbPhase phase, OrbKind kind, int column)
    {
        return Orbs[(phase * 2 + kind) * 3 + (column - 1)];
    }
    double Orb(OrbPhase phase, OrbKind kind, int column) const
    {
        return Orbs[(phase * 2 + kind) * 3 + (column - 1)];
    }
};

// One set of aspect definitions. Aspects[0] is unused: records are 1..Count,
// 1..24 the standard slots, 25..Count-2 the set's extra aspects, Count-1 the
// parallel and Count the contraparallel. PlanetOrbRatios[0] is unused too.
struct AspectSet {
    std::int16_t Version = 1;
    std::string Description;
    std::int16_t OrbMode = omLuminaryOther;
    bool UseMoieties = false;
    bool TrueBody = false;
    bool Unidirectional = false;
    std::int16_t Count = 0;
    std::vector<AspectRecord> Aspects{1};
    std::array<float, kPlanetOrbRatioCount + 1> PlanetOrbRatios{};

    AspectRecord& Record(int position) { return Aspects.at(position); }
    const AspectRecord& Record(int position) const { return Aspects.at(position); }
};

// The set every aspect test uses unless a caller passes another, and the
// tables derived from it when it was last loaded.
extern AspectSet CurrentAspectSet;
extern std::int16_t CurrentAspectCount;          // CurrentAspectSet.Count
extern std::int16_t CurrentLongitudeAspectCount; // Count - 2 (parallels excluded)
// The standard set, filled at start-up and never loaded from a file.
extern AspectSet BaseAspectSet;
// Extra aspects met in any set; entry k (1-based) has aspect number 26 + k
// until the program ends. Element 0 is unused.
extern std::vector<AspectRecord> ExtraAspects;
// Colours of aspect numbers 1..26 (element 0 unused), owned by the colour settings.
extern std::array<std::int32_t, kStandardAspectCount + 1> AspectColourTable;
// The order in which the aspect test tries the 24 standard slots (1..24).
extern std::array<std::int16_t, kStandardAspectSlots + 1> AspectOrderTable;
// Record positions 1..Count-2 sorted by angle, enabled aspects first.
extern std::vector<std::int16_t> AspectsByAngle;
extern std::int16_t EnabledAspectCount;
// Per orb column 1..3, the largest orb over the enabled longitude aspects.
extern std::array<float, 4> MaxOrbByColumn;
// Speed order of points 1..50 (1 fastest, -1 none).
extern std::array<std::int16_t, 51> PointOrderTable;

// Fills the set with the built-in "Standard Aspect Set" of 26 aspects;
// TrueBody, Unidirectional and the planet orb ratios stay as they were.
// On CurrentAspectSet it also sets the two counters to 26 and 24.
void MakeStandardAspectSet(AspectSet& set);

// Copies the record of an aspect number into `record`: 1..24 the slot of the
// current set, 25 and 26 its last two records, 27.. the extra aspect. A
// number below 1 (or an unknown extra aspect) copies nothing.
void GetAspectRecord(int number, AspectRecord& record);

// Records numbered 1..26 take their colour from AspectColourTable.
void SetAspectColours(AspectSet& set);

// Takes the 26 aspect colours of a loaded colour scheme (`colours`[1..26],
// element 0 unused) into AspectColourTable and gives the current aspect set
// its colours. Called after every colour scheme load.
void TakeSchemeAspectColours(const std::array<std::int32_t, kStandardAspectCount + 1>& colours);

// Conjunction, opposition, trine, square, sextile, semisextile, quincunx.
bool IsSignMultipleAspect(int number);

// The next enabled aspect going forward round the circle from `arc`
// (degrees 0..360). Below 180 an aspect exactly at the arc is passed over;
// from 180 up an aspect whose mirrored arc equals the arc is returned. With
// no enabled longitude aspect and an arc below 180, position is 0 and
// aspect and aspectArc are left as they were.
void FindBracketingAspect(float arc, std::int16_t& position, std::int16_t& aspect,
                          float& aspectArc);

void InitPointOrderTable();

// The last step of loading a set into CurrentAspectSet: the two counters,
// AspectsByAngle, EnabledAspectCount and MaxOrbByColumn.
void BuildAspectTables();

// Program start state: the standard set current and as base, no extra
// aspects, the order 1..24, the point order table filled.
void ResetAspectSets();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/builtin_tables.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/records/chart_codes.h"
#include "core/tables/resource_strings.h"
#include "core/tables/rulers.h"
#include "core/tables/weights_rays.h"
#include "platform/program_state.h"

namespace zn {

// Holds the program's fixed tables as globals and fills them with names, codes and colours. The
// globals start empty or zero and are filled by three separate functions: InitBuiltinTables takes
// names from the string resources and from literals, InitModifierNames builds on the rulership
// systems loaded at that moment, and InitRaysDefaults sets the ray values before it calls
// LoadRaysTable. InitBuiltinTables calls neither of the other two, so each has to be run for
// itself, InitModifierNames once the rulership systems are in. ResetBuiltinTables returns the
// tables defined here to their empty state.
std::array<std::string, 6> EventTypeNames;
std::array<std::string, 33> HouseSystemNames;
std::array<std::string, 19> ChartClassNames;
std::array<std::string, 81> ChartTypeNames;
std::array<std::string, 6> ProgressionRateNames;
std::array<std::string, 9> DirectionTypeNames;
std::array<int16_t, 19> OrbColumnOfClass{};
std::array<MethodRow, 16> ProgressionMethodRows{};
std::array<MethodRow, 8> LocalityMethodRows{};
std::array<MethodRow, 6> ReturnMethodRows{};
std::array<MethodRow, 18> HarmonicMethodRows{};
std::array<MethodRow, 22> VedicMethodRows{};
std::array<MethodRow, 6> CombinedMethodRows{};
double DefaultHarmonic = 0;
std::array<std::string, 17> DynamicEventNames;
std::array<std::string, 15> ProgressionNames;
int16_t ReportCount = 0;
std::array<std::string, 24> ReportNames;
std::array<std::string, 89> ConstellationNames;
std::array<std::string, 8> ModifierNames;
std::array<int32_t, 8> RayColours{};
std::array<int16_t, 101> PointRays{};

namespace {

// Loads N - 1 strings into a zero-based buffer and copies them one place up, so loaded[0] becomes
// names[1] and element 0 keeps what it held. The array size decides how many strings are asked
// for: EventTypeNames with 6 elements takes 5.
template <size_t N> void LoadNames(int group, std::array<std::string, N>& names)
{
    std::vector<std::string> loaded(N - 1);
    LoadResourceTextArray(group, loaded, 0);
    std::copy(loaded.begin(), loaded.end(), names.begin() + 1);
}

// Clears the list, then writes the values from row 1 on, which leaves row 0 as class 0, type 0.
// There is no bounds test, so a list may hold at most N - 1 rows: the 15 progression rows exactly
// fill an array of 16. A longer list needs the array enlarged here and in the header.
template <size_t N>
void FillRows(std::array<MethodRow, N>& rows, std::initializer_list<MethodRow> values)
{
    rows = {};
    size_t i = 1;
    for (const MethodRow& row : values)
        rows[i++] = row;
}

// Does not clear the array: names outside the written stretch stay, which lets ProgressionNames be
// filled in two calls. Values that would pass the end are dropped silently.
template <size_t N>
void FillNames(std::array<std::string, N>& names, size_t first,
               std::initializer_list<const char*> values)
{
    for (const char* value : values)
        if (first < N)
            names[first++] = value;
}

// Each pair is chart class, then chart type, and its place in the list is the row number, so
// inserting a pair renumbers the rows after it. A pair may stand in more than one list: {6, 48}
// and {6, 49} are progression rows 13 and 14 and also harmonic rows 5 and 6.
void InitMethodRows()
{
    FillRows(ProgressionMethodRows, {{2, 1},
                                     {11, 1},
                                     {12, 1},
                                     {13, 1},
                                     {15, 1},
                                     {3, 8},
                                     {3, 9},
                                     {3, 10},
                                     {3, 11},
                                     {3, 46},
                                     {3, 47},
                                     {17, 0},
                                     {6, 48},
                                     {6, 49},
                                     {18, 1}});
    // Rows 3 and 4 hold the same pair, as do rows 6 and 7, so here the pair alone does not tell
    // which row it came from.
    FillRows(LocalityMethodRows,
             {{1, 43}, {14, 39}, {14, 41}, {14, 41}, {14, 40}, {14, 42}, {14, 42}});
    FillRows(ReturnMethodRows, {{4, 5}, {4, 6}, {4, 44}, {4, 45}, {4, 7}});
    FillRows(HarmonicMethodRows, {{6, 1},
                                  {7, 12},
                                  {7, 13},
                                  {6, 38},
                                  {6, 48},
                                  {6, 49},
                                  {6, 70},
                                  {6, 71},
                                  {6, 72},
                                  {6, 73},
                                  {6, 74},
                                  {6, 75},
                                  {6, 76},
                                  {6, 77},
                                  {6, 78},
                                  {6, 79},
                                  {6, 80}});
    // Types 50 to 68 run in order, except that 69 is put between 59 and 60. That is why the offset
    // changes from 48 to 47: type 59 goes to row 11, 69 to row 12, 60 to row 13 and 68 to row 21,
    // the last of the array.
    VedicMethodRows = {};
    VedicMethodRows[1] = {1, 1};
    for (int16_t t = 50; t <= 59; ++t)
        VedicMethodRows[t - 48] = {16, t}; // rows 2..11
    VedicMethodRows[12] = {16, 69};
    for (int16_t t = 60; t <= 68; ++t)
        VedicMethodRows[t - 47] = {16, t}; // rows 13..21
    FillRows(CombinedMethodRows, {{5, 2}, {5, 3}, {5, 14}, {5, 15}, {5, 37}});
}

// The 88 constellations recognised by the International Astronomical Union,
// by Latin name in alphabetical order, without diacritics.
constexpr const char* kConstellations[88] = {
    "Andromeda",
    "Antlia",
    "Apus",
    "Aquarius",
    "Aquila",
    "Ara",
    "Aries",
    "Auriga",
    "Bootes",
    "Caelum",
    "Camelopardalis",
    "Cancer",
    "Canes Venatici",
    "Canis Major",
    "Canis Minor",
    "Capricornus",
    "Carina",
    "Cassiopeia",
    "Centaurus",
    "Cepheus",
    "Cetus",
    "Chamaeleon",
    "Circinus",
    "Columba",
    "Coma Berenices",
    "Corona Australis",
    "Corona Borealis",
    "Corvus",
    "Crater",
    "Crux",
    "Cygnus",
    "Delphinus",
    "Dorado",
    "Draco",
    "Equuleus",
    "Eridanus",
    "Fornax",
    "Gemini",
    "Grus",
    "Hercules",
    "Horologium",
    "Hydra",
    "Hydrus",
    "Indus",
    "Lacerta",
    "Leo",
    "Leo Minor",
    "Lepus",
    "Libra",
    "Lupus",
    "Lynx",
    "Lyra",
    "Mensa",
    "Microscopium",
    "Monoceros",
    "Musca",
    "Norma",
    "Octans",
    "Ophiuchus",
    "Orion",
    "Pavo",
    "Pegasus",
    "Perseus",
    "Phoenix",
    "Pictor",
    "Pisces",
    "Piscis Austrinus",
    "Puppis",
    "Pyxis",
    "Reticulum",
    "Sagitta",
    "Sagittarius",
    "Scorpius",
    "Sculptor",
    "Scutum",
    "Serpens",
    "Sextans",
    "Taurus",
    "Telescopium",
    "Triangulum",
    "Triangulum Australe",
    "Tucana",
    "Ursa Major",
    "Ursa Minor",
    "Vela",
    "Virgo",
    "Volans",
    "Vulpecula",
};

} // namespace

void InitBuiltinTables()
{
    LoadNames(200, EventTypeNames);
    LoadNames(630, HouseSystemNames);
    LoadNames(470, ChartClassNames);
    LoadNames(490, ChartTypeNames);
    LoadNames(600, ProgressionRateNames);
    LoadNames(610, DirectionTypeNames);

    // Column 1 goes to each class first and the exceptions follow, so a class not named in the
    // loop uses column 1. Element 0 stands for no class and is set back to 0.
    OrbColumnOfClass.fill(1);
    OrbColumnOfClass[0] = 0;
    for (int cls :
         {ChartClassSecondaryProgressed, ChartClassDirected, ChartClassTertiaryProgressed,
          ChartClassMinorProgressed, ChartClassUserProgressed, ChartClassTrueTertiaryProgressed})
        OrbColumnOfClass[cls] = 2;

    InitMethodRows();
    DefaultHarmonic = 2;

    FillNames(DynamicEventNames, 1,
              {"Transits to Radix", "Transits to Transits", "Transits to Progressions",
               "Transits to Directions", "Progressions to Radix", "Progressions to Progressions",
               "Directions to Radix", "House Ingress", "Sign Ingress", "Parallels of Declination",
               "Parallels of Latitude", "Stationary Points", "Solar & Lunar Eclipses",
               "Entering/Leaving Orb of Event", "Precession Corrected", "Converse Timing"});
    // Cleared because FillNames leaves the gap between its two calls, elements 5 to 12, as it
    // finds it.
    ProgressionNames = {};
    FillNames(ProgressionNames, 1, {"Secondary", "Tertiary", "Minor", "User Prog Rate"});
    FillNames(ProgressionNames, 13, {"Age Harmonic", "Age+1 Harmonic"});

    ReportCount = 21;
    FillNames(ReportNames, 1,
              {"Chart Analysis",
               "Rulerships",
               "Horary",
               "Aspects List",
               "Sorted Aspects",
               "Aspects Analysis",
               "Chart Point Sort",
               "Sensitive Points",
               "MidPoint Listing",
               "MidPoint Axes",
               "MidPoint Trees",
               "MidPoint Modes",
               "Arabic Parts",
               "Star Aspects",
               "Star Parans",
               "Planetary Nodes",
               "Asteroids",
               "Extra Bodies",
               "MWA",
               "Difference Listing",
               "Extra Ring Points"});
    // These two lie past ReportCount, at 22 and 23, so a loop up to ReportCount does not reach
    // them. They take the last places of the array: a higher ReportCount needs a larger
    // ReportNames, as these writes are not bounds-tested.
    ReportNames[ReportCount + 1] = "Ashtkoot Summary";
    ReportNames[ReportCount + 2] = "Ashtkoot Detailed";

    ConstellationNames[0] = "?";
    // The list counts from 0 and the table from 1: Andromeda moves from 0 to 1, Vulpecula from 87
    // to 88.
    for (int i = 0; i < 88; ++i)
        ConstellationNames[i + 1] = kConstellations[i];
}

// The rulership names are copied into the texts, so this has to run again when the loaded systems
// change. Slots are fixed by number: with two systems loaded, 1 and 2 are filled, 3 and 4 stay
// empty and the texts from 5 on keep their places.
void InitModifierNames()
{
    ModifierNames = {};
    ModifierNames[0] = "[No Modifier]";
    for (int n = 1; n <= 4; ++n) {
        // Slot 1 is filled even when RulershipSystemCount is 0. The size test below covers a count
        // larger than the name list; the text is then just " Ruler of".
        if (n == 1 || n <= RulershipSystemCount) {
            std::string name = n < static_cast<int>(RulershipSystemNames.size())
                                   ? RulershipSystemNames[n]
                                   : std::string();
            ModifierNames[n] = name + " Ruler of";
        }
    }
    ModifierNames[5] = "Almuten of";
    ModifierNames[6] = "Antiscia of";
    ModifierNames[7] = "Contra-antiscia of";
}

void InitRaysDefaults()
{
    // With red in the low byte, 0x80FF is red 255, green 128, blue 0, an orange, and 0xFF0000 is
    // blue.
    RayColours = {0, 0xFF, 0xFF0000, 0xFF00, 0xFFFF, 0x80FF, 0xFFFF00, 0xFF00FF};
    PointRays = {};
    // Moon 4, Earth 3, Sun 2, Vulcan 1, Mercury 4, Venus 5, Mars 6, Jupiter 2,
    // Saturn 3, Uranus 7, Neptune 6, Pluto 1, Chiron 2, Vesta 6, Pallas 3,
    // Juno 7, Ceres 2 (points 1 to 17).
    const int16_t rays[17] = {4, 3, 2, 1, 4, 5, 6, 2, 3, 7, 6, 1, 2, 6, 3, 7, 2};
    // Moon at rays[0] goes to point 1; points 18 to 100 keep the 0 set above.
    for (int p = 1; p <= 17; ++p)
        PointRays[p] = rays[p - 1];
    for (int sign = 1; sign <= 12; ++sign)
        SignRaysTable[sign] = BuiltinSignRays(sign);
    // Has to come last: the steps above write all of PointRays and signs 1 to 12 of SignRaysTable,
    // and would undo what the file supplied.
    LoadRaysTable();
}

// SignRaysTable, which InitRaysDefaults also writes, is not cleared here.
void ResetBuiltinTables()
{
    EventTypeNames = {};
    HouseSystemNames = {};
    ChartClassNames = {};
    ChartTypeNames = {};
    ProgressionRateNames = {};
    DirectionTypeNames = {};
    OrbColumnOfClass = {};
    ProgressionMethodRows = {};
    LocalityMethodRows = {};
    ReturnMethodRows = {};
    HarmonicMethodRows = {};
    VedicMethodRows = {};
    CombinedMethodRows = {};
    DefaultHarmonic = 0;
    DynamicEventNames = {};
    ProgressionNames = {};
    ReportCount = 0;
    ReportNames = {};
    ConstellationNames = {};
    ModifierNames = {};
    RayColours = {};
    PointRays = {};
}

ZN_PROGRAM_STATE_RESET(kResetCore + 10, BuiltinTables, ResetBuiltinTables);

} // namespace zn

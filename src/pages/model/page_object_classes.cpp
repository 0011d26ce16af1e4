// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_object_classes.h"

#include <algorithm>

#include "core/basic/vb.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/text/utf8_text.h"

namespace zn {

// Builds the catalogue of page object kinds from a constant table and hands out its shared entries
// by 1-based class id. CreateTypes sizes the array, puts a fresh object in each slot, copies the
// matching table row into it and works out its height/width ratio; a second pass then raises the
// order of grouped kinds by 100 times the group's position. The group names serve both passes: a
// row's number picks the text, and the text later gives the number back. PageObjectKindOf reads
// the program's catalogue, which has to be created and filled first.
const std::array<const char*, 11> PageObjectGroupNames = {
    "Captions", "Chart Wheels",        "Aspect Grids", "Planets",   "Signs", "Houses",
    "Aspects",  "Dignities & Ancient", "Balances",     "Graphical", "Vedic"};

namespace {

// Where a kind's DefaultYRatio comes from: a constant; 3 (F + T) / (L + k)
// with L the longest element, mode or ray name; or numerator / 1.2333.
enum RatioSource { ratioFixed, ratioElements, ratioModes, ratioRays, ratioQuotient };

// The constant defaults of one kind. CreateTypes turns the group number into text and the ratio
// fields into DefaultYRatio, and copies the rest. A row carries no class id, its position supplies
// it, so inserting or moving a row renumbers the kinds behind it.
struct KindRow {
    int16_t objectType;
    const char* abbreviation;
    const char* fullName;
    // From 0 up this is used directly as the subscript of PageObjectGroupNames, so it must not
    // exceed 10.
    int16_t group; // -1: no group
    // Has to stay below 100, or a kind would sort into the next group once the bases are added;
    // the rows use 0 to 17. Equal values within a group do occur.
    int16_t order; // within the group
    // A ShapeCode number: the wheels of object type 1 have 1, the half grid has 2 and the others
    // 0.
    int16_t shape;
    int16_t fixedLines;
    // Rows of all blocks together, not of one block: 105 in 5 blocks means 21 rows in each.
    int16_t textLines;
    // GetObjectRect divides the ratio by the square of this: ratio 17.5 with 5 blocks gives an
    // object of height/width 0.7.
    int16_t blocks;
    RatioSource ratioSource;
    // Rows with a name-sized source hold 0 here and the value is not read for them.
    double ratio;      // the ratio, or the numerator of a quotient
    // Counted in characters and added to the longest name, so a larger value makes the object
    // wider for its height. The graph rows have 10 more than the plain rows of the same names.
    int16_t nameExtra; // k of a name-sized ratio
    int16_t numCharts;
    int32_t frameType;
    // A sum of OCUFlagBits: 0x302 is OCU_GraphicFile, OCU_Bit8 and OCU_FrameType.
    int32_t ocuFlags;
    const char* description;
};

// The 91 kinds in class-id order (row n is kind n).
const KindRow kKinds[kPageObjectKindCount] = {
    {0, "Caption", "User Caption Line", 0, 8, 0, 0, 1, 1, ratioFixed, 0.1, 0, 0, 0, 0x102,
     "Single line containing a caption"},
    {1, "Wheel", "UniWheel", 1, 1, 1, 0, 0, 1, ratioFixed, 1, 0, 1, 2, 0x20038,
     "Wheel containing one chart"},
    {1, "Wheel", "BiWheel", 1, 2, 1, 0, 0, 1, ratioFixed, 1, 0, 2, 2, 0x20018,
     "Wheel containing two concentric charts"},
    {1, "Wheel", "TriWheel", 1, 3, 1, 0, 0, 1, ratioFixed, 1, 0, 3, 2, 0x20018,
     "Wheel containing three concentric charts"},
    {1, "Wheel", "QuadriWheel", 1, 4, 1, 0, 0, 1, ratioFixed, 1, 0, 4, 2, 0x20018,
     "Wheel containing four concentric charts"},
    {2, "Grid1", "Full Grid", 2, 0, 0, 0, 0, 1, ratioFixed, 1, 0, 1, 2, 0x18,
     "Full aspect grid for one chart"},
    {2, "Grid1", "Synastry Grid", 2, 0, 0, 0, 0, 1, ratioFixed, 1, 0, 2, 2, 0x18,
     "Synastry grid for two charts"},
    {3, "Grid2", "Half Grid", 2, 0, 2, 0, 0, 1, ratioFixed, 1, 0, 1, 2, 0x18,
     "Triangular aspect grid for single chart"},
    {4, "Detail1", "Chart Details", 0, 1, 0, 0, 9, 1, ratioFixed, 1, 0, 1, 0, 0x100,
     "Chart name, type and other details for single chart, each item on a separate line"},
    {5, "Detail2", "Chart Title", 0, 4, 0, 0, 2, 1, ratioFixed, 0.2, 0, 1, 0, 0x100,
     "Chart name and type for single chart"},
    {6, "Compli", "Compliments", 0, 7, 0, 0, 6, 1, ratioFixed, 0.5, 0, 0, 0, 0x100,
     "Compliments text lines"},
    {10, "Points", "Points List - Flexible", 3, 0, 0, 2, 14, 1, ratioFixed, 0.5, 0, 1, 2, 0x4007F,
     "Flexible tabulation of chart point data such as longs, lats, rulerships etc."},
    {8, "Cusps1", "House Cusps", -1, 0, 0, 1, 12, 1, ratioFixed, 6, 0, 1, 2, 0x2,
     "Longitudes of house cusps"},
    {9, "Sects", "Planetary Sects", 7, 0, 0, 3, 7, 1, ratioFixed, 0.8, 0, 1, 2, 0x2,
     "Tabulation of condition of traditional planets by sect"},
    {11, "Details", "Chart Details - Boxed", 0, 2, 0, 4, 0, 1, ratioFixed, 0.2, 0, 1, 2, 0x2,
     "Chart name, date, time and other details"},
    {12, "Name", "Chart Name", 0, 5, 0, 1, 0, 1, ratioFixed, 0.1, 0, 1, 1, 0x102,
     "Single line containing the chart name"},
    {13, "ChartID", "Chart Placement", 0, 6, 0, 1, 0, 1, ratioFixed, 0.1, 0, 1, 1, 0x102,
     "Single line containing the chart placement description"},
    {14, "Cusps2", "House Cusps", 5, 0, 0, 1, 12, 1, ratioFixed, 2.3, 0, 1, 2, 0x6,
     "Longitudes of house cusps"},
    {15, "Almut", "House Almutens", 5, 0, 0, 1, 12, 1, ratioFixed, 3, 0, 1, 2, 0x1006,
     "Almutens of house cusps"},
    {16, "Dignity", "Essential Dignities", 7, 0, 0, 2, 14, 1, ratioFixed, 0.75, 0, 1, 2, 0x4100B,
     "Essential dignities of each point"},
    {17, "Sign", "Sign Names", 4, 0, 0, 1, 12, 1, ratioFixed, 2.5, 0, 1, 2, 0x6,
     "Sign symbols with names"},
    {18, "Graphic", "Graphic", 9, 0, 0, 0, 0, 1, ratioFixed, 1, 0, 0, 1, 0x302,
     "A graphic (from a file of type WMF or BMP)"},
    {19, "Aspects", "Nearest Aspects", 6, 0, 0, 1, 12, 1, ratioFixed, 2, 0, 1, 2, 0x40097,
     "List of aspects in order of closeness"},
    {19, "SynAsps", "Nearest Synastry Aspects", 6, 0, 0, 1, 12, 1, ratioFixed, 2, 0, 2, 2, 0x40097,
     "List of synastry aspects in order of closeness"},
    {20, "Quads", "Quadrants", 8, 0, 0, 3, 0, 1, ratioFixed, 0.3, 0, 1, 0, 0x40A,
     "Balance of quadrants and hemispheres"},
    {21, "Elems", "Elements", 8, 0, 0, 1, 4, 1, ratioElements, 0, 7, 1, 2, 0xC0A,
     "Balance of elements"},
    {22, "Modes", "Modes", 8, 0, 0, 1, 3, 1, ratioModes, 0, 6, 1, 2, 0xC0A, "Balance of modes"},
    {23, "Rays", "Rays", 8, 0, 0, 1, 7, 1, ratioRays, 0, 7, 1, 2, 0xC0A, "Balance of rays"},
    {24, "ElemsG", "Elements Graph", 9, 0, 0, 1, 4, 1, ratioElements, 0, 17, 1, 2, 0xC0A,
     "Balance of elements (bar graph)"},
    {25, "ModesG", "Modes Graph", 9, 0, 0, 1, 3, 1, ratioModes, 0, 16, 1, 2, 0xC0A,
     "Balance of modes (bar graph)"},
    {26, "RaysG", "Rays Graph", 9, 0, 0, 1, 7, 1, ratioRays, 0, 17, 1, 2, 0xC0A,
     "Balance of rays (bar graph)"},
    {27, "Aspects", "Aspects (Flexible)", 6, 0, 0, 1, 10, 1, ratioFixed, 1, 0, 1, 2, 0x40017,
     "Flexible tabulation of aspect data such as names, orbs, counts etc."},
    {27, "SynAsps", "Syn Aspects (Flexible)", 6, 0, 0, 1, 9, 1, ratioFixed, 1, 0, 2, 2, 0x40017,
     "Flexible tabulation of synastry aspect data such as names, orbs, counts etc."},
    {28, "MStrip", "Modulus Sort Strip", 9, 0, 0, 4, 0, 1, ratioFixed, 0.1, 0, 1, 2, 0x4A,
     "Graphical strip with planets displayed in modulus sort positions."},
    {29, "MPTrees", "Midpoint Trees", 9, 0, 0, 1, 105, 5, ratioFixed, 17.5, 0, 1, 2, 0xDF,
     "Graphical midpoint trees using user defined modulus."},
    {30, "Dignities/Almutens", "Dignity/Almuten scores", 7, 0, 0, 1, 3, 1, ratioFixed, 0.3, 0, 1, 2,
     0x41803, "List of planetary scores for almuten calculations."},
    {31, "Hour/Day", "Planetary Hour/Day", 7, 0, 0, 4, 0, 1, ratioFixed, 0.5, 0, 1, 2, 0x2,
     "The planet of the chart's day and hour"},
    {32, "Moon Aspects", "Aspects of Moon", 6, 0, 0, 1, 12, 1, ratioFixed, 2, 0, 1, 2, 0x40093,
     "List of aspects of the moon in order of time"},
    {33, "Receptions", "Mutual receptions", 7, 0, 0, 1, 6, 1, ratioFixed, 1, 0, 1, 2, 0x41003,
     "List of mutual receptions in the chart, including mixed receptions."},
    {34, "Star Aspects", "Fixed Star Aspects", 6, 0, 0, 1, 10, 1, ratioFixed, 0.8, 0, 1, 2, 0x4201B,
     "List of aspects from chart points to fixed stars."},
    {35, "Part Aspects", "Arabic Part Aspects", 6, 0, 0, 1, 10, 1, ratioFixed, 0.8, 0, 1, 2,
     0x4403B, "List of aspects from chart points to Arabic Parts."},
    {36, "Asteroid Aspects", "Asteroid Aspects", 6, 0, 0, 1, 10, 1, ratioFixed, 0.8, 0, 1, 2,
     0x4801B, "List of aspects from chart points to Asteroids."},
    {37, "Considerations", "Horary Considerations", 7, 0, 0, 1, 4, 1, ratioFixed, 0.5, 0, 1, 2,
     0x40002, "List of considerations for validity of an horary chart."},
    {38, "Detail (Brief)", "Chart Details - Brief", 0, 3, 0, 0, 7, 1, ratioFixed, 0.777, 0, 1, 0,
     0x100, "Chart name, type and place only, for single chart."},
    {39, "Firdaria", "Firdaria 1", 7, 0, 0, 1, 60, 3, ratioFixed, 6.5, 0, 1, 2, 0x7,
     "List of Firdaria: Greek - Persian planetary periods (as used by Schoener)."},
    {40, "Firdaria", "Firdaria 2", 7, 0, 0, 1, 60, 3, ratioFixed, 6.5, 0, 1, 2, 0x7,
     "List of Firdaria: Greek - Persian planetary periods (nodal variation)."},
    {41, "Page File", "Page File Name", 0, 10, 0, 0, 1, 1, ratioFixed, 0.15, 0, 0, 0, 0x102,
     "The name of this page design file."},
    {42, "Page Desc", "Page Description", 0, 11, 0, 0, 1, 1, ratioFixed, 0.04, 0, 0, 0, 0x102,
     "The description of this page design file."},
    {43, "Program", "Program", 0, 12, 0, 0, 1, 1, ratioFixed, 0.08, 0, 0, 0, 0x102,
     "The name of the program."},
    {44, "Version", "Version", 0, 13, 0, 0, 1, 1, ratioFixed, 0.1, 0, 0, 0, 0x102,
     "The program name and version number."},
    {45, "Date/Time", "Date/Time Stamp", 0, 14, 0, 0, 1, 1, ratioFixed, 0.08, 0, 0, 0, 0x102,
     "The date and time at which this page was produced."},
    {46, "Copyright", "Copyright", 0, 15, 0, 0, 1, 1, ratioFixed, 0.06, 0, 0, 0, 0x102,
     "The copyright notice of the program's maker."},
    {47, "Eclipses", "Nearest Eclipses", 3, 2, 0, 1, 5, 1, ratioFixed, 0.3, 0, 1, 2, 0x102,
     "Pre/PostNatal Eclipses (+/- 6 months)"},
    {48, "Phases", "Lunar Phases", 3, 3, 0, 1, 5, 1, ratioFixed, 0.35, 0, 1, 2, 0x3,
     "Pre/PostNatal Lunar Phases"},
    {49, "TradChart", "Traditional Chart", 1, 6, 0, 0, 0, 1, ratioFixed, 1, 0, 1, 2, 0xA,
     "Traditional Square Chart"},
    {50, "TradChart2", "Traditional Chart 2", 1, 7, 0, 0, 0, 1, ratioFixed, 1, 0, 1, 2, 0xA,
     "Traditional Square Chart 2"},
    {51, "Vedic (S)", "Vedic Chart (S)", 10, 0, 0, 0, 0, 1, ratioFixed, 1, 0, 1, 2, 0xA,
     "Vedic Square Chart - South Indian"},
    {52, "Vedic (N)", "Vedic Chart (N)", 10, 0, 0, 0, 0, 1, ratioFixed, 1, 0, 1, 2, 0xA,
     "Vedic Square Chart - North Indian"},
    {53, "Dasas", "Vedic Dasas", 10, 0, 0, 1, 84, 3, ratioFixed, 6.5, 0, 1, 2, 0x7,
     "List of Dasas and Bhuktis - Vedic planetary periods."},
    {54, "36Year", "Planetary 36Yr Cycle", 7, 0, 0, 5, 0, 1, ratioFixed, 0.625, 0, 1, 2, 0x2,
     "The planetary periods for the chart"},
    {55, "Comments", "Chart Comments", 0, 16, 0, 0, 10, 1, ratioFixed, 1, 0, 1, 1, 0x7,
     "Chart Comments"},
    {56, "Mansions", "Arabic Mansions", 7, 0, 0, 1, 30, 1, ratioFixed, 1.8, 0, 1, 2, 0xC0007,
     "Arabic Lunar Mansions"},
    {57, "Extras", "Extra Points", 3, 0, 0, 1, 20, 1, ratioFixed, 1, 0, 1, 2, 0x60007,
     "Extra Chart Ring Points"},
    {58, "DivDirn", "Direction of Divisions", 7, 0, 0, 1, 15, 1, ratioFixed, 1.5, 0, 1, 2, 0x41007,
     "List of terms encountered by direction of Ascendant"},
    {59, "Extra Body Aspects", "Body Aspects", 6, 0, 0, 1, 10, 1, ratioFixed, 0.8, 0, 1, 2, 0x5001B,
     "List of aspects from chart points to Extra Bodies."},
    {60, "Asteriods", "Asteroid List - Flexible", 3, 0, 0, 2, 14, 1, ratioFixed, 0.5, 0, 1, 2,
     0x48067, "Flexible tabulation of chart point data such as longs, lats, rulerships etc."},
    {61, "Parts", "Arabic Parts List - Flexible", 3, 0, 0, 2, 14, 1, ratioFixed, 0.5, 0, 1, 2,
     0x44067, "Flexible tabulation of chart point data such as longs, lats, rulerships etc."},
    {62, "Stars", "Star List - Flexible", 3, 0, 0, 2, 14, 1, ratioFixed, 0.5, 0, 1, 2, 0x42067,
     "Flexible tabulation of chart point data such as longs, lats, rulerships etc."},
    {63, "Bodies", "Extra Bodies List - Flexible", 3, 0, 0, 2, 14, 1, ratioFixed, 0.5, 0, 1, 2,
     0x50067, "Flexible tabulation of chart point data such as longs, lats, rulerships etc."},
    {64, "Extras", "Ring Points List - Flexible", 3, 0, 0, 2, 14, 1, ratioFixed, 0.5, 0, 1, 2,
     0x60067, "Flexible tabulation of chart point data such as longs, lats, rulerships etc."},
    {65, "SuperImp", "SuperImposition Caption", 0, 17, 0, 0, 1, 1, ratioFixed, 0.1, 0, 2, 0, 0x102,
     "Line indicating superimposition type, if switched on"},
    {66, "Hyleg", "Chart Hylegs", 7, 0, 0, 1, 3, 1, ratioFixed, 0.267, 0, 1, 2, 0x2,
     "Listing of chart hyleg according to various sources"},
    {67, "DetailR", "Chart Details+", 0, 1, 0, 0, 11, 1, ratioFixed, 1, 0, 1, 0, 0x100,
     "Chart name, type and other details for single chart, including rating and source"},
    {68, "DStrip", "Declination Strip", 9, 0, 0, 40, 0, 1, ratioFixed, 7, 0, 1, 2, 0x4A,
     "Graphical strip with planets displayed by declination."},
    {69, "LStrip", "Latitude Strip", 9, 0, 0, 40, 0, 1, ratioFixed, 7, 0, 1, 2, 0x4A,
     "Graphical strip with planets displayed by latitude."},
    {70, "PlanHrs", "Planetary Hours of Day", 7, 0, 0, 2, 24, 1, ratioFixed, 4.6, 0, 1, 2, 0x40006,
     "Table of planetary hours for the day."},
    {71, "Naksh", "Nakshatras", 7, 0, 0, 1, 30, 1, ratioFixed, 1.8, 0, 1, 2, 0x40007, "Nakshatras"},
    {72, "ChiMans", "Chinese Mansions", 7, 0, 0, 1, 30, 1, ratioFixed, 1.8, 0, 1, 2, 0x40007,
     "Chinese Lunar Mansions"},
    {73, "Chinese", "Chinese Year Pillar", 7, 0, 0, 1, 1, 1, ratioFixed, 0.25, 0, 1, 2, 0x2,
     "Chinese animal, element and polarity of lunar year"},
    {1, "Wheel", "QuinquiWheel", 1, 5, 1, 0, 0, 1, ratioFixed, 1, 0, 5, 2, 0x20018,
     "Wheel containing five concentric charts"},
    {74, "AD_Pnt", "Astrodynes - Planets", 3, 0, 0, 3, 12, 1, ratioFixed, 1.5, 0, 1, 2, 0x2,
     "Planet Astrodynes power and harmony scores"},
    {75, "AD_Hse", "Astrodynes - Houses", 5, 0, 0, 3, 12, 1, ratioFixed, 1.5, 0, 1, 2, 0x2,
     "House Astrodynes power and harmony scores"},
    {76, "AD_Sgn", "Astrodynes - Signs", 4, 0, 0, 3, 12, 1, ratioFixed, 1.5, 0, 1, 2, 0x2,
     "Sign Astrodynes power and harmony scores"},
    {77, "AD_HseT", "Astrodynes - House Types", 5, 0, 0, 3, 14, 1, ratioQuotient, 1.7, 0, 1, 2, 0x2,
     "House type Astrodynes power and harmony scores"},
    {78, "AD_SgnT", "Astrodynes - Sign Types", 4, 0, 0, 3, 9, 1, ratioQuotient, 1.2, 0, 1, 2, 0x2,
     "Sign type Astrodynes power and harmony scores"},
    {79, "AD_AspS", "Astrodynes - Strongest Aspects", 6, 0, 0, 3, 9, 1, ratioFixed, 2, 0, 1, 2, 0x2,
     "Strongest Astrodynes aspect powers"},
    {80, "AD_AspS", "Astrodynes - Best Aspects", 6, 0, 0, 3, 9, 1, ratioFixed, 2, 0, 1, 2, 0x2,
     "Most harmonious Astrodynes aspect powers"},
    {81, "AD_AspS", "Astrodynes - Worst Aspects", 6, 0, 0, 3, 9, 1, ratioFixed, 2, 0, 1, 2, 0x2,
     "Least harmonious Astrodynes aspect powers"},
    {82, "Tmpra", "Temperaments", 8, 0, 0, 1, 30, 5, ratioFixed, 1.2, 0, 1, 2, 0x27,
     "Temperaments"},
    {83, "UserDefPts", "User-Defined Points", 3, 0, 0, 1, 30, 1, ratioFixed, 1.7, 0, 1, 2, 0x40007,
     "List of User-Defined Points"},
    {85, "ZR periods", "Zodiacal releasing periods", 7, 0, 0, 1, 150, 4, ratioFixed, 12, 0, 1, 2,
     0x7, "Hellenistic Techniques: the zodiacal releasing periods"},
};

// Walks the half-open range from first up to but not including last and keeps the largest
// TextLength; an empty range gives 0. The unit has to be the same as that of
// kStandardKindNameLengths, since both feed the same formula.
int16_t LongestName(const std::string* first, const std::string* last)
{
    size_t longest = 0;
    for (const std::string* p = first; p != last; ++p)
        longest = std::max(longest, TextLength(*p));
    return static_cast<int16_t>(longest);
}

// Gives the height/width ratio of a table whose width follows its longest name: three times the
// line count, divided by the name length plus extra. The line counts are read from kind, so they
// must be stored there before the call.
float NameSizedRatio(const PageObjectClass& kind, int16_t longestName, int16_t extra)
{
    const int16_t lines = CInt(static_cast<double>(kind.DefaultFixedLines) + kind.DefaultTextLines);
    const int16_t product = CInt(3.0 * lines);
    const int16_t divisor = CInt(static_cast<double>(longestName) + extra);
    // The table's extras for these kinds run from 6 to 17, so lengths of 0 or more can't bring the
    // divisor to 0; only a negative length passed to CreateTypes could.
    if (divisor == 0)
        throw VbError(VbError::DivisionByZero);
    // Both operands are whole numbers, so the division is done in double to keep the fraction: 12
    // / 14 gives about 0.857 and not 0.
    return static_cast<float>(static_cast<double>(product) / divisor);
}

} // namespace

// Measures the vocabulary tables as they stand at the time of the call. They have to be loaded
// before, and kinds already built do not follow a later change of the names.
KindNameLengths LoadedKindNameLengths()
{
    KindNameLengths n;
    // The names are read from index 1, so entry 0 plays no part in the length. The second pointer
    // is one past the last name: index 5 for the four elements.
    n.elements = LongestName(&ElementNames[1], &ElementNames[1] + 4);
    n.modes = LongestName(&ModeNames[1], &ModeNames[1] + 3);
    n.rays = LongestName(&RayNames[1], &RayNames[1] + 7);
    return n;
}

// Returns a reference to the slot itself, not a copy of the pointer. A later SetClass on the same
// index shows through it, and SetCount can leave it dangling, so copy the pointer to hold on to a
// kind. The slot may still be null if nothing was stored in it.
const PageObjectClassPtr& PageObjectClasses::Class(int16_t index) const
{
    // The limit is the array's size and not count_, because SetCount can make the two differ. An
    // empty array refuses every index.
    if (index < 1 || index > static_cast<int>(kinds_.size()))
        throw VbError(VbError::SubscriptOutOfRange);
    return kinds_[index - 1];
}

// Replaces the pointer in an existing slot and never extends the array, so SetCount has to come
// first. Other holders of the previous kind keep it alive. The kind's ClassID is neither compared
// with index nor changed, and a null pointer is stored like any other.
void PageObjectClasses::SetClass(int16_t index, PageObjectClassPtr kind)
{
    if (index < 1 || index > static_cast<int>(kinds_.size()))
        throw VbError(VbError::SubscriptOutOfRange);
    kinds_[index - 1] = std::move(kind);
}

// A count of 0 or below is recorded but leaves the array alone, so Class still reaches the kinds
// held there while Count reports the new value.
void PageObjectClasses::SetCount(int16_t count)
{
    if (count > 0) {
        // The previous count decides, not the array: after SetCount(0) the next positive count
        // starts with null slots only, even if old kinds were still held. Going from 91 to 100
        // keeps the 91 kinds and adds 9 null slots; going down drops the catalogue's hold on the
        // kinds past the new end.
        if (count_ <= 0)
            kinds_.assign(static_cast<size_t>(count), nullptr);
        else
            kinds_.resize(static_cast<size_t>(count));
    }
    count_ = count;
}

// Sizes the six name-dependent kinds from the loaded vocabulary, which therefore has to be in
// place. The other overload takes the lengths from the caller and does not read the vocabulary.
void PageObjectClasses::CreateTypes()
{
    CreateTypes(LoadedKindNameLengths());
}

// Fills the slots in a first pass and adds the group bases in a second. A repeated call puts new
// objects in the slots, so pointers copied earlier stay with the old kinds, and because Order
// starts again from the row, the base is not added twice.
void PageObjectClasses::CreateTypes(const KindNameLengths& names)
{
    // Must come before the loop: SetClass refuses an index beyond the array, and the loop runs to
    // count_.
    SetCount(kPageObjectKindCount);
    for (int16_t i = 1; i <= count_; ++i) {
        auto kind = std::make_shared<PageObjectClass>();
        kind->ClassID = i;
        // General defaults, in force until the table row below replaces them. ClassID has no
        // counterpart in the row and keeps the value set above.
        kind->ObjectType = 0;
        kind->Abbreviation = "Unknown";
        kind->FullName = "Unknown: " + std::to_string(i);
        kind->Description = "Unknown object type";
        kind->Shape = shapeRectangle;
        kind->DefaultHorizontalBlocks = 1;
        kind->DefaultYRatio = 1;
        kind->NumCharts = 1;
        kind->DefaultFrameType = 2;
        // The pointer is copied, so kind stays usable and the assignments below change the object
        // that is already in the catalogue.
        SetClass(i, kind);

        // Class ids start at 1 and rows at 0: kind 12 takes kKinds[11], the flexible points list.
        const KindRow& row = kKinds[i - 1];
        kind->ObjectType = row.objectType;
        kind->Abbreviation = row.abbreviation;
        kind->FullName = row.fullName;
        kind->Description = row.description;
        // A negative number gives a kind without group text; the second pass then finds no match
        // and leaves its Order as the row has it.
        kind->Group = row.group < 0 ? "" : PageObjectGroupNames[row.group];
        kind->Order = row.order;
        kind->Shape = row.shape;
        // Both line counts have to be stored before the switch below, because NameSizedRatio reads
        // them from the kind.
        kind->DefaultFixedLines = row.fixedLines;
        kind->DefaultTextLines = row.textLines;
        kind->DefaultHorizontalBlocks = row.blocks;
        kind->NumCharts = row.numCharts;
        kind->DefaultFrameType = row.frameType;
        kind->OCUFlags = row.ocuFlags;
        // Each RatioSource has its case. A source added without one would leave the ratio at the 1
        // set above.
        switch (row.ratioSource) {
        case ratioFixed:
            kind->DefaultYRatio = static_cast<float>(row.ratio);
            break;
        case ratioElements:
            // With the standard names the longest element has 5 characters: 3 * (1 + 4) / (5 + 7)
            // gives 1.25 for the list, and 15 / 22 about 0.68 for the graph.
            kind->DefaultYRatio = NameSizedRatio(*kind, names.elements, row.nameExtra);
            break;
        case ratioModes:
            // With the standard names: 3 * (1 + 3) / (8 + 6), about 0.857, for the list and 12 /
            // 24 = 0.5 for the graph.
            kind->DefaultYRatio = NameSizedRatio(*kind, names.modes, row.nameExtra);
            break;
        case ratioRays:
            // With the standard names: 3 * (1 + 7) / (7 + 7), about 1.71, for the list and 24 / 24
            // = 1 for the graph.
            kind->DefaultYRatio = NameSizedRatio(*kind, names.rays, row.nameExtra);
            break;
        case ratioQuotient:
            // Divided in double and narrowed to float afterwards: 1.7 gives about 1.378 and 1.2
            // about 0.973.
            kind->DefaultYRatio = static_cast<float>(row.ratio / 1.2333);
            break;
        }
    }

    for (int16_t i = 1; i <= count_; ++i) {
        // Needs no null test, as the loop above has just filled each slot up to count_.
        PageObjectClass& kind = *Class(i);
        const std::string group = TrimBlanks(kind.Group);
        for (size_t g = 0; g < PageObjectGroupNames.size(); ++g) {
            // Compares the text, so a group name must match an entry of PageObjectGroupNames
            // exactly apart from the blanks trimmed above; without a match Order stays as it is.
            if (group == PageObjectGroupNames[g]) {
                // The position counts from 0, so Captions add nothing. The BiWheel, order 2 in
                // group 1, ends at 102, and Lunar Phases, order 3 in group 3, at 303.
                kind.Order = CInt(static_cast<double>(kind.Order) + 100.0 * g);
                break;
            }
        }
    }
}

// Reports a missing catalogue, an id out of range and an empty slot with the same error, so
// callers get a pointer that is not null. It refers to the catalogue's own slot, with the same
// limits on its lifetime as the result of Class.
const PageObjectClassPtr& PageObjectKindOf(int16_t classId)
{
    if (!PageObjectKinds)
        throw VbError(VbError::SubscriptOutOfRange);
    const PageObjectClassPtr& kind = PageObjectKinds->Class(classId);
    // Class returns an empty slot without an error, for example one that SetCount added and
    // nothing has filled, so the test is made here.
    if (!kind)
        throw VbError(VbError::SubscriptOutOfRange);
    return kind;
}

} // namespace zn

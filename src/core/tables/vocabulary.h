// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zn {

// Program-wide constants and name tables built once at start-up by
// InitVocabulary. Arrays are indexed as the program counts them: element 0
// is unused unless said otherwise.

extern const char* const QuoteChar; // the double quote character
// 15 / twips per pixel: 1 at 96 dots per inch. Pixel sizes given for 96 dots
// per inch are multiplied by them.
extern float DpiScaleX, DpiScaleY;
extern bool PrinterAvailable;
extern bool MonthFirstDates; // the locale writes the month before the day
extern bool Clock24Hour;
extern int32_t ContrastForeColour; // black until the settings are read
extern int32_t ChartBackColour;    // white until the settings are read
extern bool EnhancedMetafiles;
extern std::string MetafileExtension; // ".wmf", or ".emf" for the enhanced kind
// The place entry warns that no time-zone table exists for a location while
// this is on; the user turns it off by cancelling that warning.
extern bool NoZoneTableWarning;

extern std::array<std::string, 13> MonthShortNames; // "Jan" ... "Dec"
extern std::array<std::string, 13> MonthLongNames;  // 9 characters, blank-padded
// Signs 1..12 and a 13th entry (string 160, "Retrograde"): abbreviation of 2
// characters, name and a 16-bit value (0 for signs, 255 for the 13th).
// SignColours is the sign colour table 1..14 that the sign colour file fills;
// the set-up makes the 12 signs white.
extern std::array<std::string, 14> SignAbbreviations;
extern std::array<std::string, 14> SignNames;
extern std::array<int16_t, 14> SignValues;
extern std::array<int32_t, 15> SignColours;
// Points 0..100 (0..50 from the string table): abbreviation, name, and long
// name (the third field when the entry has one, else the name).
extern std::array<std::string, 101> PointAbbreviations;
extern std::array<std::string, 101> PointNames;
extern std::array<std::string, 101> PointLongNames;

extern std::array<std::string, 9> LunarPhaseNames;
extern std::array<std::string, 5> HemisphereNames;
extern std::array<std::string, 5> QuadrantNames;
extern std::array<std::string, 5> ElementNames;
extern std::array<std::string, 4> ModeNames;
extern std::array<std::string, 8> RayNames;
extern std::array<std::string, 4> HouseKindNames;
extern std::array<std::string, 4> StrengthNames;
extern std::array<std::string, 3> CoordinateSystemNames;
extern std::array<std::string, 5> TemperamentNames;
extern std::array<std::string, 9> QualityNames;
extern std::array<std::string, 5> SeasonNames;
extern std::array<std::string, 3> PolarityNames;
extern std::array<std::string, 3> HorizonHalfNames;
// Zodiac codes 1..17; 10 is the user's SVP, named when the settings are read.
extern std::array<std::string, 18> ZodiacNames;

extern std::array<std::string, 4> SearchLogicWords;
extern std::array<std::string, 11> SearchPositionKinds;
extern std::array<std::string, 22> SearchPointConditions;
extern std::array<std::string, 8> SearchChartConditions;
extern std::array<std::string, 5> SearchAspectModifiers;
extern std::array<std::string, 6> SearchComparisons;
extern std::array<std::string, 4> SearchTextMatches;

struct ChartListColumn {
    std::string name;
    int16_t width = 0; // pixels at 96 dots per inch
    int16_t kind = 0;
};
extern std::array<ChartListColumn, 20> ChartListColumns; // 1..19

struct DynamicReportColumn {
    std::string longName, shortName;
    int16_t characters = 0;   // width in the text report
    int16_t displayWidth = 0; // width in the list
};
extern std::array<DynamicReportColumn, 25> DynamicReportColumns; // 1..24

// Sort rank of each dynamic point kind 1..26.
extern std::array<int16_t, 27> DynamicPointKindRanks;

// Full paths of the ten standard view pages, index 0..9.
extern std::array<std::string, 10> StandardViewPages;

// Ecliptic longitudes (degrees) where the ecliptic enters the 13
// constellations it crosses, Aries first, Ophiuchus ninth; index 0..12.
extern std::array<double, 13> ConstellationBoundaries;

// What the screen and the printer answer, asked by the window layer before
// the set-up: the screen's dots per inch (96 when it has none to tell) and
// whether a default printer answers (none given: no printer).
struct VocabularyDevices {
    float screenDotsPerInch = 96.0f;
    std::function<bool()> defaultPrinterAnswers;
};

// The whole set-up. Stops after the constants when the Swiss Ephemeris data
// is missing (EphemerisFilesMissing set), leaving every name table empty.
// The aspect sets and the point order are the calculation's: its caller
// makes them once this returns without the ephemeris missing.
void InitVocabulary(const VocabularyDevices& devices = {});

// PrinterAvailable from the printer question; a failing question leaves it off.
void CheckPrinterAvailable(const std::function<bool()>& defaultPrinterAnswers);

// Chooses the metafile kind and its extension.
void SetMetafileKind(bool enhanced);

// What the tables take from the program settings once they are loaded: the
// name of zodiac 10, "SVP " + the user's SVP position.
void ApplySettingsToVocabulary();

// Every table back to empty and the constants to zero (tests).
void ResetVocabulary();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zn {

// Interpretation files (".int"): one file of texts per interpretation type,
// written by the interpretation compiler and only read here.
//
// Layout of version 300 (little-endian, no padding, offsets from 0):
//     0  version (16-bit)             2  section positions 1..22 (22 x 32-bit)
//    90  pair order (32-bit)         94  aspect count K (16-bit, at most 26)
//    96  balance weighted flags (7 x 16-bit)
//   110  balance low thresholds (7 x float)
//   138  balance high thresholds (7 x float)
//   166  aspect map (26 x 16-bit)   218  aspect names (K x 12 bytes, blank padded)
//   218 + 12 K  index entries (text position 32-bit from 1, length 16-bit) and texts
// Versions below 300 have a 154-byte header with 19 section positions; they are
// read into the same state with sections 20..22 absent. Texts are Windows-1252
// in the file and UTF-8 once read.

constexpr int kInterpTypeCount = 12;
constexpr int kInterpCategoryCount = 22;
constexpr int kInterpAspectSlots = 26;
constexpr int kInterpBalanceKinds = 7;
constexpr std::int16_t kInterpCurrentVersion = 300;

// Interpretation types that the dynamic reports and windows name.
enum InterpTypeCode : std::int16_t {
    itStandard = 1,
    itProgressed = 2,
    itSolarReturn = 3,
    itSynastry = 6,
    itTransits = 7,
    itProgressions = 8,
    itDirections = 9,
    itCalendar = 10,
    itFirdaria = 11,
    itMidpoints = 12,
};

// Category numbers of the file that the dynamic texts read.
enum InterpCategoryCode : int {
    icIntroduction = 1,
    icRightsNotice = 2,
    icPreface = 3,
    icLunarPhase = 12,
    icChartPoint = 15,
    icPointInHouse = 16,
    icPointInSign = 17,
    icSignOnCusp = 18,
    icAspect = 19,
};

// The texts of the events a dynamic run reports besides contacts and
// ingresses. No moving point has a house cusp or a lunar phase of its own,
// so a technique's file keeps them under those two categories:
//   category 18, item 1 a point, item 2 deStationRetrograde/deStationDirect:
//     "[Mars Stationary Retrograde]", "[Mars Stationary Direct]";
//   category 18, item 1 the Sun (solar) or the Moon (lunar), item 2 the house
//     the eclipse falls in: "[Solar Eclipse in 7th House]" (neither body ever
//     stations, so their rows are free);
//   category 12, items from deTotalSolarEclipse on, after the eight phases:
//     the eclipse by its type ("[Annular Solar Eclipse]") and the void Moon
//     ("[Moon Void of Course]").
constexpr int icDynamicEvent = icSignOnCusp;
constexpr int icDynamicLunation = icLunarPhase;
enum DynamicEventItem : int {
    deStationRetrograde = 1,
    deStationDirect = 2,
    deTotalSolarEclipse = 11,
    deAnnularSolarEclipse = 12,
    dePartialSolarEclipse = 13,
    deHybridSolarEclipse = 14,
    deTotalLunarEclipse = 15,
    dePartialLunarEclipse = 16,
    dePenumbralLunarEclipse = 17,
    deVoidOfCourseMoon = 18,
};

// One balance kind: whether it is weighted and its two thresholds.
struct InterpBalanceDescriptor {
    std::int16_t weighted = 0;
    float low = 0;
    float high = 0;
};

// The header of a file as the program uses it (converted to the version 300
// layout when the file is older; the version word stays as read).
struct InterpFileHeader {
    std::int16_t version = 0;
    std::array<std::int32_t, kInterpCategoryCount + 1> sections{}; // 1..22
    std::int32_t pairOrder = 0;
    std::int16_t aspectCount = 0;
    std::array<InterpBalanceDescriptor, kInterpBalanceKinds> balances{};
};

// The file names of the twelve types and the folder they are in, as the
// caller takes them from the settings ("InterpFile1".."InterpFile12",
// "InterpPath"). An empty folder is the user Interpretations folder (or
// "InterpPath" of the main settings file when set).
struct InterpFileChoice {
    std::array<std::string, kInterpTypeCount + 1> names{}; // 1..12
    std::string folder;
};
// The default names: "standard" for types 1, 4, 5; "progress" 2, 8, 9;
// "SolReturn" 3; "synastry" 6; "transits" 7; "calendar" 10; "firdaria" 11;
// "midpoints" 12.
InterpFileChoice DefaultInterpFileChoice();

// The one open interpretation file of the program and the topic state that
// the readers share.
struct InterpFileData {
    std::int16_t InterpType = 1;
    std::int16_t OpenInterpType = 0; // below 1: none; -1 after a failed index load
    std::int16_t InterpInfoType = 0;
    std::string InterpFilePath;
    std::string OpenFilePath; // the file whose bytes are held
    bool FileOpen = false;
    std::string Bytes; // the whole open file
    std::int16_t InterpFileVersion = 0;
    std::array<std::int32_t, kInterpCategoryCount + 1> InterpSections{};
    std::int16_t InterpPairOrder = 0;
    std::int16_t InterpAspectCount = 0;
    std::array<InterpBalanceDescriptor, kInterpBalanceKinds> InterpBalanceTable{};
    std::array<std::int16_t, kInterpAspectSlots + 1> InterpAspectMap{};  // 1..26
    std::array<std::string, kInterpAspectSlots + 1> InterpAspectNames{}; // 1..K, trimmed
    std::int32_t InterpIndexBase = 0;
    std::array<std::string, 2> InterpChartNames{};
    std::array<std::uint8_t, 2> InterpChartSexes{};
    InterpFileChoice Choice = DefaultInterpFileChoice();
};
extern InterpFileData InterpFiles;
void ResetInterpFiles();

// The texts the reader returns in place of a topic's text.
inline constexpr char kInterpNoSectionText[] = "No text available for information of this type.";
inline constexpr char kInterpOutOfRangeText[] =
    "No text available - old interpretation file version.";
inline constexpr char kInterpReadErrorText[] =
    "Error whilst attempting to read interpretations file. The file may be corrupt.";
inline constexpr char kInterpNoTextMark[] = "No text included for this topic.";
inline constexpr char kInterpVersionText[] =
    "Interpretation file was created by an incompatible version of the interpretation compiler.";
inline constexpr char kInterpVersionTitle[] = "Version Number Error";

// Points a file covers: 26 below version 200, 36 below 300, else 50.
int InterpBodyCount(int version);
// Aspects the file's aspect map covers, whatever the version: 26.
int InterpAspectTableSize(int version);

// The file of the current type: folder + name (trailing blanks dropped) + ".int".
void SetInterpFilePath();
// The file of a type without changing the state.
std::string InterpFilePathOfType(int type);

// Makes sure the file of InterpType is open with its index loaded. Two types
// naming the same file share it. A file that cannot be read is reported
// (the file-open message) when reportErrors is set. True when the file is
// open with its index (the error flag of the program is its negation).
bool OpenInterpFile(bool reportErrors = true);
// Forgets the open file.
void CloseInterpFile();

// Decodes the header of a file's bytes. False for a version above 300 (the
// version message is shown when reportErrors is set) or bytes too short.
bool ReadInterpHeader(const std::string& bytes, InterpFileHeader& header, int& headerLength,
                      bool reportErrors = true);
// Loads the header, aspect map and names of the open bytes into the state.
// False (OpenInterpType -1) when they cannot be read.
bool LoadInterpIndex(bool reportErrors = true);

// The position (from 1) of a topic's 6-byte index entry in the open file:
// InterpIndexBase + section position + 6 x the entry number; 0 when the file
// has no such section; -1 when an item is out of range. 64-bit, so no
// section or item overflows.
std::int64_t GetInterpIndex(int category, int item1, int item2, int item3);

// The entry number (from 0) of a topic within its category's section for a
// file of that version, pair order and aspect count; -1 when an item is out
// of range (an item below its range included).
std::int64_t InterpEntryNumber(int category, int item1, int item2, int item3, int version,
                               int pairOrder, int aspectCount);

// One topic's text with names and gender choices filled in. noText is set
// when no text was found or an error text is returned.
void ReadInterpText(int category, int item1, int item2, int item3, std::string& text, bool& noText);

} // namespace zn

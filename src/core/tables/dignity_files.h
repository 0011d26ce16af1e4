// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// The traditional dignity files, all fixed-length records without a header,
// records numbered from 1, one byte per chart point number (1 Moon, 3 Sun,
// 5 Mercury .. 12 Pluto, 20 and 21 the nodes; 0 none):
//   rulers2.fil   (user Settings folder)   163-byte RulershipRecord per scheme
//   tripdig2.fil  (program folder)         4 TriplicityRecords, one per element
//   degdig2.fil   (program folder)         360 DegreeRecords, one per degree
//   *.alm         (program folder)         579-byte AlmutenType records
// Signs run 1 (Aries) .. 12 (Pisces); the element of sign s is
// ((s - 1) mod 4) + 1: 1 fire, 2 earth, 3 air, 4 water.

constexpr int kRulershipRecordLength = 163;
constexpr int kTriplicityRecordLength = 9;
constexpr int kDegreeRecordLength2 = 5;
constexpr int kAlmutenTypeLength = 579;
// The highest point number a dignity byte or an almuten value may name.
constexpr int kHighestDignityPoint = 100;

// Nine point bytes of one sign: 0 ruler, 2 exaltation ruler (0 none),
// 5 fall ruler, 6..8 face rulers of the sign's three decans; 1, 3 and 4 are
// not read by the dignity procedures.
using SignRulerBytes = std::array<std::uint8_t, 9>;

struct RulershipRecord {
    std::string name;                      // 40 characters
    std::string shortName;                 // 15 characters
    std::array<SignRulerBytes, 13> sign{}; // 1..12
};

// Byte (role - 1) * 3 + scheme: roles 1 day, 2 night, 3 participating;
// schemes 0 Ptolemy, 1 Lilly, 2 Dorothean.
using TriplicityRecord = std::array<std::uint8_t, 9>;
// Byte 0 Ptolemaic terms, 1 Egyptian terms, 2 the third term set; 3 and 4
// are not read.
using DegreeRecord = std::array<std::uint8_t, 5>;

// One almuten type: the recipe of a dignity count (offsets in the record).
struct AlmutenType {
    std::string Label;                                //   0, 20 characters
    std::string Name;                                 //  20, 40
    std::string Description;                          //  60, 255
    std::array<std::int16_t, 17> Weights{};           // 315, 1..16
    std::array<std::int16_t, 13> HouseWeights{};      // 347, 1..12
    std::int16_t TriplicityScheme = 0;                // 371, 0..2
    std::int16_t TermScheme = 0;                      // 373, 0, 1, other
    std::array<std::int16_t, 6> ReceptionIsDignity{}; // 375, 1..5
    std::int16_t PerPoint = 0;                        // 385
    std::array<std::int16_t, 37> Places{};            // 387, 1..36: type * 1000 + code
    std::int16_t MinDignities = 0;                    // 459
    std::int16_t FortuneDayFormula = 0;               // 461
    std::int16_t RulershipNumber = 0;                 // 463, 0 taken as 1
    std::int16_t HouseSystem = 0;                     // 465, below 1: the chart's own
    std::array<float, 4> CuspOffsets{};               // 467, 1..3 degrees
    std::int16_t DegreeOffset = 0;                    // 479, whole degrees
    std::int16_t SectRestriction = 0;                 // 481
    std::int16_t PeregrineWeight = 0;                 // 483
    std::string PartsFile;                            // 485, 80 characters
    std::string Unread;                               // 565, 14 bytes kept as read
};

// The record as the file holds it: 579 bytes, texts blank padded.
std::string AlmutenTypeBytes(const AlmutenType& type);
// A record of 579 bytes (or more; the rest is ignored) back into its fields;
// texts are cut at their first NUL and trimmed.
AlmutenType ParseAlmutenType(const std::string& bytes);

// Empty when every value lies in its range, else what is wrong. Ranges:
// TriplicityScheme 0..2, RulershipNumber 0..99, HouseSystem at most 32,
// DegreeOffset 0..29, each cusp offset finite within -30..30, and each place
// up to the first 0 of type 0..6 with a code 1..50, 101..108, 201..212 or
// 301 and above.
std::string AlmutenTypeFault(const AlmutenType& type);

// The almuten types of a file (its length divided by 579, rounded down),
// read through OpenDataFile without its message. Nothing when the file is
// missing, cannot be read, holds no whole record or holds a record that
// fails AlmutenTypeFault.
std::optional<std::vector<AlmutenType>> ReadAlmutenTypes(const std::string& path);

// A point byte's range check: 0..kHighestDignityPoint.
bool IsDignityPointByte(std::uint8_t value);

// The three dignity tables as one calculation reads them.
struct DignityTables {
    RulershipRecord rulers;
    std::array<TriplicityRecord, 5> triplicities{}; // 1..4
    std::array<DegreeRecord, 361> degrees{};        // 1..360
};

// Reads record `rulershipNumber` (0 taken as 1) of the user's rulers2.fil
// and the whole of tripdig2.fil and degdig2.fil from the program folder,
// through OpenDataFile with its error report. False when a file cannot be
// opened, is too short, or a byte the dignity procedures read names no
// point (above kHighestDignityPoint); the message of a refused file names it.
bool ReadDignityFiles(int rulershipNumber, DignityTables& tables);

// Position rules shared by every dignity look-up (longitude in degrees
// 0..360, offset in whole degrees subtracted before sign, element and decan
// are taken, not before the degree number).
int DignitySign(double longitude, int degreeOffset);  // 1..12
int DignityElement(int sign);                         // 1..4
int DignityDegreeNumber(double longitude);            // Int(longitude) + 1, 1..360
int DignityDecan(double longitude, int degreeOffset); // 1..3

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/ephemeris/planet_library.h"

namespace zn {

// Fixed-star files (.fst, in the user's Points & Colors folder), little-endian:
//   offset 0                Int16 number of stars n
//   2 + 78 (i - 1)          record of star i, i = 1..n
//   anywhere after them     the stars' texts, each where its record says
// Record of 78 bytes:
//    0 24  name, blank-padded           46 26  catalogue values of the star
//   24  8  designation                             position routine (StarData1-7)
//   32  2  constellation 0..88 (Int16)  72  4  text position (Long, from 1)
//   34 12  catalogue data, not read     76  2  text length (Int16, 0 = none)
// A text may begin with a tag: byte 1, a length L (<= 30), L characters of an
// alternative name.
constexpr int kStarRecordBytes = 78;

struct FixedStarRecord {
    std::string StarName;        // 24 characters as in the file
    std::string StarDesignation; // 8
    std::int16_t StarConstellation = 0;
    std::string CatalogueBytes;   // the 12 bytes at offset 34, kept as read
    StarCatalogueValues StarData; // StarData1-7
    std::int32_t StarTextPos = 0;
    std::int16_t StarTextLen = 0;
};

std::string EncodeFixedStarRecord(const FixedStarRecord& record);
FixedStarRecord DecodeFixedStarRecord(std::string_view bytes);

// The program-wide star table; records and texts are 1-based (entry 0 unused).
struct FixedStarTable {
    std::int16_t StarCount = 0;
    std::vector<FixedStarRecord> StarRecord;
    std::vector<std::string> StarText; // meaningful where StarTextLen >= 1
    std::string LoadedStarFile;
};
extern FixedStarTable FixedStars;

// Reads a star file into the arrays (resized to 1..count when they are
// smaller). failed stays true when the file cannot be opened (the open
// routine reports it) or is damaged: a short or damaged file shows the
// failure's description titled "Zenthra" and keeps the stars read so far.
// A count of 0 or less reads as a successful load of no stars.
void ReadFixedStarFile(const std::string& path, std::string& loadedPath, std::int16_t& count,
                       std::vector<FixedStarRecord>& records, std::vector<std::string>& texts,
                       bool& failed);

// Loads a file into the program-wide table unless it is the loaded one
// (compared without regard to case) and count > 0; then nothing is read and
// the outputs keep their values. A file that cannot be read whole leaves the
// table as it was (count its star count).
void LoadFixedStarFile(const std::string& path, std::string& loadedPath, std::int16_t& count,
                       bool& failed);

// Empties the table (tests).
void ResetFixedStars();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// Rulership systems, loaded from the user's "rulers2.fil" (one 163-byte
// record per system). Point numbers: 1 Moon, 2 Earth, 3 Sun, 4 Vulcan,
// 5 Mercury ... 12 Pluto, 22 Ascendant, 23 Midheaven; 0 none. Signs 1..12.
// Vectors are indexed by system 1..RulershipSystemCount (element 0 unused).
extern int16_t RulershipSystemCount;
extern std::vector<std::string> RulershipSystemNames;
extern std::vector<std::string> RulershipSystemAbbrevs;
extern std::vector<std::array<int16_t, 13>> SignRulers;      // [system][sign]
extern std::vector<std::array<int16_t, 13>> SignExaltations; // 0: none
extern std::vector<std::array<int16_t, 13>> SignFalls;       // 0: none
// Decan j (1..36) is decan (j - 1) mod 3 + 1 of sign (j - 1) div 3 + 1.
extern std::vector<std::array<int16_t, 37>> DecanRulers;

// 360 five-byte records, record d (0-based here) for zodiac degree d from 0
// Aries. The first two bytes are point numbers drawn as degree rings; the
// other three are kept and read nowhere.
extern std::array<std::array<uint8_t, 5>, 360> DegreeDignities;

constexpr int kRulerRecordLength = 163;
constexpr int kDegreeRecordLength = 5;

// Fills the point weights (built-in, then the user's file), the rulership
// systems and the degree table. A rulership file that is missing and cannot
// be restored gives the built-in "Modern" system with a message. A system
// whose record holds a point number outside 0..100 is refused alone: it keeps
// its place and names but takes the modern values, with the same message. A file
// that cannot be opened or holds no whole record leaves the systems as they
// were (the built-in system when there were none). The degree file's faults
// (a record missing, or one whose first byte is 0) show a critical message;
// the records up to the faulty one are kept. A record whose first or second
// byte lies beyond the points (above 100) is faulty too, and is cleared
// rather than kept.
void LoadRulershipTables();

// The built-in "Modern" system alone (the fallback).
void UseBuiltinRulerships();

// The rulership system a chosen level ("RulershipLevel") stands for among
// the loaded systems: the level itself, or 1 when it lies above their count.
// The caller that owns the setting writes it back after loading the tables.
int16_t RulershipLevelWithin(int16_t level);

// Empty tables, count 0 (tests).
void ResetRulershipTables();

} // namespace zn

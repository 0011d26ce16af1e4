// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "calc/derived/extra_points.h"

namespace zn {

// Extra point files: extra ring points (.pte) and user-defined points (.ptu),
// records of 172 bytes, little-endian, texts blank-padded:
//     0  2  kind 0..9 (Int16)          94 24  name
//     2  2  first number               118  7  short name
//     4  2  second number              125  3  glyph characters
//     6  8  longitude (Double, kind 2) 128 40  glyph font; blank = standard
//    14 80  file name (kinds 3-6)      168  4  glyph colour (Int32, RGB)
constexpr int kExtraPointRecordBytes = 172;

struct ExtraPointRecord {
    std::int16_t kind = 0;
    std::int16_t firstNumber = 0;
    std::int16_t secondNumber = 0;
    double longitude = 0;
    std::string fileName;  // 80
    std::string name;      // 24
    std::string shortName; // 7
    std::string glyph;     // 3
    std::string glyphFont; // 40
    std::int32_t glyphColour = 0;
};

std::string EncodeExtraPointRecord(const ExtraPointRecord& record);
ExtraPointRecord DecodeExtraPointRecord(std::string_view bytes);

// What the glyph set gives these routines (the caller's GlyphSet): the
// glyph of a point, of a midpoint pair, an extra glyph by position, the
// remapping of an old glyph (true when it changed it), and the Spirit glyphs
// of the chosen option and of the other one.
struct ExtraPointGlyphs {
    std::function<std::string(std::int16_t)> point;
    std::function<std::string(std::int16_t, std::int16_t)> midpoint;
    std::function<std::string(std::int16_t)> extraChar;
    std::function<bool(std::string&)> extraCharUpdate;
    std::string spiritGlyph;
    std::string otherSpiritGlyph;
};

// Reads a file into points (1-based; entry 0 unused) and count. Nothing is
// done when the path is the one read last (without regard to case) and
// count >= 1. Otherwise points starts as ten blank records and grows by ten
// as the file is read; a missing or unopenable file gives count 0. A damaged
// file keeps the records read so far and is not remembered. Glyphs are
// brought up to date as they are read (remapped asteroid glyphs, the "KV
// Asteroid 1" font renamed to "KV Asteroid 1a", the Spirit glyph of the
// chosen option).
void ReadExtraPointsFile(const std::string& path, std::vector<ExtraPointRecord>& points,
                         std::int32_t& count, const ExtraPointGlyphs& glyphs);

// The prior lunation (kind 7, 1..6) and eclipse (kind 8, 1..4) point names,
// short name and name; empty until FillExtraPointNameTables runs (the extra
// point editor fills them when it loads).
extern std::array<std::array<std::string, 2>, 7> LunationPointNames;
extern std::array<std::array<std::string, 2>, 5> EclipsePointNames;
// The point a record of an extra point file names, as the extra point
// calculation takes it.
ExtraPointEntry ExtraPointEntryOf(const ExtraPointRecord& record);

void FillExtraPointNameTables();

// Name, short name and glyph of a record by its kind (loading its star,
// asteroid or bodies file when needed). Any other kind leaves the outputs;
// numbers outside their tables give empty texts.
void DescribeExtraPoint(const ExtraPointRecord& point, std::string& name, std::string& shortName,
                        std::string& glyph, const ExtraPointGlyphs& glyphs);

// "Part of Fortune" (any case in the first seven characters) -> "Fortune";
// any other text unchanged.
std::string StripPartOfPrefix(const std::string& text);

// The moment of an angle transit (RAMC in degrees) as text: -999 "-" (never
// rises), another negative value "+" (never sets); as sidereal degrees, as
// sidereal hours, or as the local clock time of the chart's day.
struct ParanTimeOptions {
    bool asLST = false;     // "ParansAsLST"
    bool lstAsTime = false; // "ParansLSTAsTime"
};
std::string RiseSetTimeText(const CalcChartSlot& slot, double angle,
                            const ParanTimeOptions& options);

// Forgets the remembered path and empties the name tables (tests).
void ResetExtraPointFiles();

} // namespace zn

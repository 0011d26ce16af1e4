// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calc/aspects/aspect_set.h"

namespace zn {

// Aspect set files (".asp"), version 1, little-endian, no padding:
//   header, 92 bytes: Version Int16 (1), Description 80 bytes, OrbMode,
//     UseMoieties, TrueBody, Unidirectional, Count N (Int16 each);
//   N records of 145 bytes at 92 + 145 (i - 1): Number Int16, Name 20,
//     Abbreviation 4, Glyph 1, Angle Double, Priority Int16, Harmonic Single,
//     Enabled Int16, Colour Int32, LineStyle Int16, 12 orbs as Doubles;
//   100 planet orb ratios as Singles at 92 + 145 N.
// The standard set is 4262 bytes. The older headerless layout (first Int16
// below 1) is consecutive 50-byte records for slots 1..26: Enabled Int16 and
// 12 Singles, column by column, luminary applying, luminary separating,
// other applying, other separating within each column.
constexpr int kAspectFileHeaderSize = 92;
constexpr int kAspectFileRecordSize = 145;
constexpr int kOldAspectRecordSize = 50;

// The file image of a set: header, records 1..Count and 100 ratios.
std::string AspectSetBytes(const AspectSet& set);

// Reads an aspect file into `target`; result 0 read, -1 not read. A missing
// file is -1 silently. An empty file, a file of another version and a file
// that ends inside its header or records or holds fewer than 26 aspects are
// -1 and leave the target as it was (with a message when showMessages); an
// empty file read into a set other than CurrentAspectSet gives that set the
// standard aspects and the current set's ratios. Files are opened read-only.
// With registerExtras, enabled extra aspects are added to ExtraAspects once
// (matched by glyph, name and abbreviation) and take their numbers there.
void ReadAspectFile(const std::string& path, bool showMessages, bool registerExtras,
                    AspectSet& target, std::int16_t& result);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zn {

// Extra-point selection files (".etp" transits, ".epp" progressions, ".erp"
// radix charts), little-endian, in the Points & Colors folder:
//
//   0 version i16 | 2 name(80) | 82 fixed stars(255) | 337 Arabic parts(255)
//   | 592 asteroids(255) | 847 midpoint count i16 | 849 position count i16
//   version 2 only: | 851 extra bodies(255) | 1106 house-cusp flags 12 x i16
//
// then the midpoints (two i16 point numbers each, the smaller first) and the
// fixed positions (a double each, zodiac degrees 0..360). Texts are blank
// padded; a field never set holds zero bytes. File names are given without
// folder and extension. Version 1 ends its header at 851 bytes; a version
// word other than 1 (an empty file too) reads in the version 2 layout.
struct ExtraPointsHeader {
    std::int16_t Version = 2;
    std::string Name;                     // 80 characters
    std::string File1, File2, File3;      // stars, parts, asteroids; 255 each
    std::int16_t Count1 = 0;              // midpoints that follow
    std::int16_t Count2 = 0;              // fixed degrees that follow
    std::string File4;                    // extra bodies; 255
    std::array<std::int16_t, 13> Flags{}; // house cusps 1..12, -1 on
};
constexpr int kExtraPointsHeaderBytesV1 = 851;
constexpr int kExtraPointsHeaderBytesV2 = 1130;

// Reads the header at the start of the file bytes, always as version 2 (a
// version 1 header gets a blank file 4 and zero flags). False when the bytes
// are shorter than the header, or a count is negative or claims more entries
// than the file holds; the runs read only whole files.
bool ReadExtraPointsHeader(std::string_view bytes, ExtraPointsHeader& header);
// The byte offset of the midpoint list after a header of this version.
int ExtraPointsHeaderBytes(std::int16_t version);
// The header in the layout of its version.
std::string WriteExtraPointsHeader(const ExtraPointsHeader& header);

// A whole selection as its editor keeps it.
struct ExtraPointSelection {
    ExtraPointsHeader header;                   // counts as read
    std::vector<std::pair<int, int>> midpoints; // a < b, both 1..50
    std::vector<double> positions;              // zodiac degrees
};

// The editor's reading: as much as the bytes hold. A header cut short reads
// as empty; the counts are bounded by the bytes present; pairs outside 1..50
// or not ascending are passed over; negative counts read as 0.
ExtraPointSelection DecodeExtraPointSelection(std::string_view bytes);

// Version 2 bytes of a selection: the counts are those of its lists.
std::string EncodeExtraPointSelection(const ExtraPointSelection& selection);

} // namespace zn

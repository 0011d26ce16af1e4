// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zn {

// The world atlas file: places of the GeoNames cities list (CC BY 4.0,
// geonames.org) with their coordinates, country or US state, first-level
// division and zone code, written by tools/build_atlas.py. Read once and kept
// in memory.
//
// Layout (little-endian; offsets in bytes):
//   header, 64 bytes:
//     0 magic "ZNATLAS\0"        8 version (u16, 2)     10 reserved (u16)
//     12 revision date yyyymmdd (u32)                    16 entries (u32)
//     20 places (u32)   24 divisions (u32)   28 zone names (u32)
//     32 aliases (u32)  36 text bytes (u32)  40 name index items (u32)
//     44..63 zero
//   zone names, 6 bytes each (code 1 first): text offset (u32), length (u16)
//   entries (countries and US states; entry 0 is blank), 24 bytes each:
//     0 name offset (u32)  4 name length (u16)  6 ISO 3166 code (2 bytes)
//     8 first place (u32)  12 place count (u32)  16 first division (u32)
//     20 division count (u16)  22 reserved
//   divisions, 6 bytes each: text offset (u32), length (u16)
//   aliases, 10 bytes each: text offset (u32), length (u16), ISO code (2
//     bytes), entry (u16; 0: every entry of that ISO code)
//   places, 36 bytes each, by entry, by name within an entry:
//     0 name offset (u32)  4 ASCII name offset (u32)  8 alternates offset
//     (u32)  12 name length (u16)  14 ASCII name length (u16, 0: as the
//     name)  16 alternates length (u16; comma-separated)  18 zone code (u16)
//     20 latitude, seconds of arc, north + (i32)  24 longitude, seconds of
//     arc, WEST + (i32)  28 division number (u16, 1-based within the entry;
//     0 none)  30 duplicate marker (u8: 1 the most populous of a recurring
//     name, 2 the others)  31 reserved  32 population (u32)
//   name index, 12 bytes each, in order of hash, then place: 64-bit FNV-1a
//     hash of a name's FoldAtlasName key (u64), place (u32); one item for
//     each distinct key of a place (name, ASCII name, alternates), written
//     by the builder so that no start folds 138,000 names
//   text: UTF-8, referred to by offset and length.
// Version 1 (no name index, 40..63 zero) is read too; its index is built
// in memory.
// Every count and offset is checked against the file's size when it is read.

constexpr std::string_view AtlasFileName = "zenthra-atlas.bin";

struct AtlasPlaceRecord {
    std::string_view Name;       // as GeoNames writes it, UTF-8
    std::string_view AsciiName;  // its ASCII form
    std::string_view Alternates; // comma-separated, larger places only
    std::uint16_t ZoneCode = 0;
    std::int32_t LatitudeSeconds = 0;
    std::int32_t LongitudeSeconds = 0; // west positive
    std::uint16_t Division = 0;
    std::uint8_t Duplicate = 0;
    std::uint32_t Population = 0;
};

struct AtlasEntryRecord {
    std::string_view Name;
    std::string Iso; // "" for the blank entry 0
    std::uint32_t FirstPlace = 0;
    std::uint32_t PlaceCount = 0;
    std::uint32_t FirstDivision = 0;
    std::uint16_t DivisionCount = 0;
};

struct AtlasAliasRecord {
    std::string_view Text;
    std::string Iso;
    std::uint16_t Entry = 0; // 0: every entry of the ISO code
};

class AtlasFile {
  public:
    // Reads and checks the file; false with a message naming the file and
    // the fault when it is missing, short or damaged (nothing kept then).
    bool Load(const std::string& path, std::string& error);

    std::uint32_t RevisionDate() const { return revision_; }
    const std::vector<AtlasEntryRecord>& Entries() const { return entries_; }
    const std::vector<AtlasPlaceRecord>& Places() const { return places_; }
    const std::vector<AtlasAliasRecord>& Aliases() const { return aliases_; }
    // Division name of an entry's division number; "" for 0 or out of range.
    std::string_view DivisionName(std::size_t entry, std::uint16_t number) const;
    // Zone name of a code; "" when the code is unknown.
    std::string_view ZoneName(std::uint32_t code) const;
    std::size_t ZoneCount() const { return zones_.size(); }
    // Places (indices into Places(), ascending) whose name, ASCII name or an
    // alternate folds to key (FoldAtlasName).
    std::vector<std::uint32_t> PlacesNamed(const std::string& key) const;

  private:
    std::string bytes_;
    std::uint32_t revision_ = 0;
    std::vector<std::string_view> zones_;
    std::vector<AtlasEntryRecord> entries_;
    std::vector<std::string_view> divisions_;
    std::vector<AtlasAliasRecord> aliases_;
    std::vector<AtlasPlaceRecord> places_;
    // (hash of a folded name, place index), sorted: the name index without a
    // copy of the names.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byName_;
};

// The key under which names match: Windows-1252 letters in lower case with
// their accents removed ("Zürich" -> "zurich", "Æbeltoft" -> "aebeltoft"),
// blanks trimmed and blanks in a row made one ("new  york" -> "new york");
// characters outside Windows-1252 become '?'. tools/build_atlas.py
// (name_key) folds the same way for the index it writes: change both.
std::string FoldAtlasName(std::string_view text);

// The atlas file the program uses: the one in the folder of
// ZENTHRA_ATLAS_DIR, else the one the build made or the installation holds
// (BuiltAtlasFolder). "" when neither is there.
std::string FindInstalledAtlasFile();

} // namespace zn

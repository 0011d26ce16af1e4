// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zn {

// Colour files of the Points & Colors folder: a headerless run of entries,
// entry 1 first. A file of at most 2 x N bytes holds 16-bit numbers of the
// 16-colour palette; a longer one 32-bit colour values (red in the low byte).
// Kinds: 0 signs ".csg" (14), 1 sign fills ".csg" (12), 2 points ".cpt" (the
// point count), 3 aspects ".cas" (26), 4 nakshatras and 5 nakshatra fills
// ".cnk" (27, 32-bit values only).

// The colour tables the files fill (element 0 unused). The sign colour table
// is SignColours of the vocabulary.
extern std::array<int32_t, 13> SignFillColours;
extern std::array<int32_t, 101> PointColours;
extern std::array<int32_t, 27> AspectColours;

// The colour value of a 16-colour palette number 0..15.
int32_t PaletteColour(int number);

// Reads up to n entries into table[1..n] (the table must hold n + 1
// elements). status -1: the file could not be opened (reported by
// OpenDataFile; the table keeps its colours); otherwise 0. A short file fills
// only the entries it holds; a palette number outside 0..15 leaves its entry.
void LoadColourFile(const std::string& path, std::span<int32_t> table, int n, int16_t& status);

// Entries of a colour file kind 0..5 (kind 2: PointCount); -1 for others.
int ColourFileEntries(int kind);
// ".csg", ".cpt", ".cas" or ".cnk"; "" for other kinds.
std::string ColourFileExtension(int kind);

// One colour scheme: a colour file of each kind (names without folder or
// extension) and, for the screen, the background.
struct ColourSchemeRecord {
    std::string Name;
    std::string Aspects, Points, Signs, SignFill, Nakshatra, NakshatraFill;
    int32_t BackColor = 0;
    std::string BackGraphic; // a name without folder lies in the program folder
    bool TileGraphic = false;
    uint8_t Palette = 0; // 0..2
};

// Slot 0 screen, 1 printer, 2 and 3 chart art for light and dark backgrounds.
extern std::array<ColourSchemeRecord, 4> ColourSchemeTable;
extern int LastAppliedSchemeSlot;

// Reads a nakshatra ".cnk" colour file into the nakshatra set's colours
// (fill false) or fill colours (fill true). The nakshatra set lives in a layer
// above; the caller that loads a scheme hands its reader in. An empty reader
// reads nothing.
using NakshatraColourReader = std::function<void(const std::string& path, bool fill)>;

// The path of colschem.ini in the Points & Colors folder.
std::string ColourSchemeFile();

// Loads the six colour files the scheme names into the colour tables, the
// two nakshatra files through `readNakshatra`. The settings that name the
// files in force are the caller's to change.
void LoadSchemeColourFiles(const ColourSchemeRecord& scheme,
                           const NakshatraColourReader& readNakshatra);

// Writes a new colour file of `kind` 0..5 (N black entries in the 32-bit
// form). False when the file cannot be written; the caller hands a written
// file to the colour editor.
bool CreateColourFile(const std::string& path, int kind);

void ReadColourScheme(ColourSchemeRecord& scheme, int slot, const std::string& name);
// Fills the four slots: the files and background in force (`current`, the
// printer slot taking only its files), then the stored scheme of each name
// that is not empty.
void InitColourSchemes(const std::array<std::string, 4>& names, const ColourSchemeRecord& current);
void SaveColourScheme(ColourSchemeRecord& scheme, int slot, const std::string& currentName,
                      bool& saved);
void WriteArtSchemeEntry(int slot, const std::string& name);
void DeleteColourScheme(int slot, const std::string& name);
// The scheme names stored for the slot's kind, in file order.
std::vector<std::string> ListColourSchemes(int slot);
bool ColourSchemesEqual(const ColourSchemeRecord& a, const ColourSchemeRecord& b);
// Loads the scheme's colour files and marks its slot as the one last
// applied. Taking the scheme's files and screen background into the
// settings is the caller's part.
void LoadColourScheme(const ColourSchemeRecord& scheme, int slot,
                      const NakshatraColourReader& readNakshatra);
// The scheme's background picture as the settings hold it: a name without a
// folder lies in the program folder.
std::string SchemeBackGraphicPath(const ColourSchemeRecord& scheme);

void ResetColourSchemes();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

// Asteroid selection files (.ast): text, CR LF.
//   line 1     the title
//   line 2     optional location: "ZENTHRA" (our element files), "SWISSEPH"
//              (the Swiss Ephemeris folder) or an existing folder of element
//              files written with its trailing separator; any other text is
//              the first asteroid
//   following  one asteroid a line: identifier, one blank, name. The
//              identifier is the number (1, 2060) or, for an unnumbered
//              asteroid, a designation beginning "U" (its element file's name).

// Where asteroid positions come from besides the Swiss Ephemeris.
enum AsteroidSourceCode : std::int16_t {
    asOwnElementFiles = 0, // the asteroid folder of the program
    asNamedFolder = 1,     // the folder of the location line
    asSwissEphemeris = 2,  // the Swiss Ephemeris folder
};
extern std::int16_t AsteroidSource;

extern const char* const kAllAsteroidsTitle;         // "All Available Asteroids - Do Not Edit"
extern const char* const kNewAsteroidSelectionTitle; // "New Asteroid Selection"

// The loaded selection: lists 1..count (entry 0 unused).
struct AsteroidSelection {
    std::string fileName;
    std::string title;
    int count = 0;
    std::vector<std::string> identifiers;
    std::vector<std::string> names;
};
extern AsteroidSelection LoadedAsteroidSelection;

// Reads the title and the optional location line of a selection file's
// lines, sets AsteroidSource and the asteroid folder of the folder table (a
// named folder as written, with '/' separators and one trailing '/'; the
// Swiss Ephemeris folder for "SWISSEPH"; "ZENTHRA" or no location line leave
// it), and returns the index of the first asteroid line.
size_t ReadAsteroidFileHeader(const std::vector<std::string>& lines, std::string& title);

// Loads a selection unless the same file (compared without regard to case)
// is loaded with the same count, count >= 1. status 0 when it loaded, -1 when
// the file cannot be opened (the open routine reports it) or a line has no
// blank ("Asteroid File Error"); left alone when the loaded one is kept.
void LoadAsteroidSelection(const std::string& fileName, std::string& title, int& count,
                           int& status);

// Creates a selection file that holds only the title "New Asteroid Selection".
bool NewAsteroidSelectionFile(const std::string& path);

// The Swiss Ephemeris asteroid names from "seasnam.txt" of the Swiss
// Ephemeris folder: index = number; lines beginning "#" are skipped, the
// number is the value of the first six characters, the name the text from the
// seventh on. A missing file leaves the list empty.
extern std::vector<std::string> SwissEphAsteroidNames;
void LoadAsteroidNames();
void FreeAsteroidNames();

// The selection of every asteroid on the machine: the element files (*.elm)
// and the Swiss Ephemeris asteroid files (s*.se1 whose name is "se" or "s"
// followed by a digit) under the asteroid folder, plus the asteroids with
// chart points of their own that can be calculated (Astraea and Hygeia only
// while their library file is there). Identifiers are taken from the file names,
// each listed once (the first in text order of equal ones), in the order
// found; nameOf(path, number) names the asteroids without a chart point,
// pointName(point) those with one. Writes `path` through a temporary file;
// the loaded selection is not touched. False when the file cannot be written.
// True when the Swiss Ephemeris folder holds the library's file of numbered
// asteroid `number` (seNNNNN.se1 or its short form, in the folder or in its
// astN subfolder).
bool LibraryAsteroidFileExists(int number);
using AsteroidNameOfFile = std::function<std::string(const std::string& path, int number)>;
using AsteroidPointName = std::function<std::string(int point)>;
bool BuildAllAsteroidsFile(const std::string& path, const AsteroidNameOfFile& nameOf,
                           const AsteroidPointName& pointName);

// Empties the loaded selection, the name list and the source (tests).
void ResetAsteroidSelections();

} // namespace zn

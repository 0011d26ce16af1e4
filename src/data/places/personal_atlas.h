// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"
#include "data/places/place_entry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// The personal atlas: the user's own places kept beside the atlas, searched
// by the atlas look-up before the atlas itself. Kept in the Places folder as
// "kvpa.dat", Windows-1252 text, one place per CR LF line of six TAB-separated
// fields: place name (as its 20-character field), country (20 characters),
// latitude (degrees north), longitude (degrees west), second and first atlas
// time-change codes, and for a place with a fixed zone (no atlas codes) a
// seventh field, the zone ("IST -5:30"). A loaded place has source 2 (atlas)
// when both codes are atlas codes (HasAtlasCodes), else 0.

inline constexpr const char* PersonalAtlasFileName = "kvpa.dat";

// Both time-change codes name an atlas place (neither 0 nor NoAtlasCode).
bool HasAtlasCodes(const PlaceEntry& entry);

// A place of the user's own with a fixed zone (its zone field), as the
// add-place dialog keeps one typed with its zone: both codes NoAtlasCode.
bool HasFixedZone(const PlaceEntry& entry);

// The places in the order they were added.
extern std::vector<PlaceEntry> PersonalAtlas;

// The atlas data folder: "path" of section "ACSATLAS" of "acsatlas.ini" (the
// machine-wide settings folder), with exactly one trailing '/'; "/" when none
// is set.
std::string ReadAtlasIniPath();
// AtlasFolder = ReadAtlasIniPath(); true when a folder is set (two or more
// characters).
extern std::string AtlasFolder;
bool ReadAtlasPath();

// True when the built-in atlas can be opened: the system data folder holds
// its time-change tables ("kvtt.res" or "acstt.dat") or the shipped atlas
// file, or the atlas file is installed where FindInstalledAtlasFile looks.
bool AtlasTimeTablesExist();

// Loads kvpa.dat (start-up). A missing file is an empty atlas. A line without
// six fields (seven with a zone), with a code beyond 16 bits, coordinates
// outside PlaceCoordinatesInRange or a zone that does not read, ends the
// loading there
// with "Error during file read:"; the places before it stay. A place listed
// twice asks whether to replace it, as AddPersonalAtlasPlace does.
void LoadPersonalAtlas(const std::string& folder = FolderPaths[fpPlaces]);

// Degrees, latitude north positive within 90, longitude west positive within
// 180 (the bounds included); NaN and infinities are not.
bool PlaceCoordinatesInRange(double latitude, double longitude);

// Adds a place, or replaces one of the same name and country (blanks trimmed,
// case-insensitive) when the user agrees; Cancel changes nothing. A place
// outside PlaceCoordinatesInRange is refused with a message (its float would
// be saved as a number that reads back as another place). Returns true when
// the atlas changed.
bool AddPersonalAtlasPlace(const PlaceEntry& entry);

// Writes the whole atlas, also when it is empty (a deleted last place stays
// deleted); the old file is replaced only when the new one is complete. A
// failure shows "Error during file write:" and keeps the old file.
bool SavePersonalAtlas(const std::string& folder = FolderPaths[fpPlaces]);

// The first place of that name and country (trimmed, case-insensitive).
std::optional<PlaceEntry> FindPersonalAtlasPlace(const std::string& placeName,
                                                 const std::string& country);

void ResetPersonalAtlas();

} // namespace zn

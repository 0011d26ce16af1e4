// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"
#include "data/places/place_entry.h"

#include <array>
#include <string>
#include <vector>

namespace zn {

// The favourite and the recent places offered by every "Placename" box:
// two lists of at most five places, position 1 at the top. A place is never
// in both lists. Each list is kept in the Places folder as "Place" + list
// number + ".fil": one 66-byte PlaceEntry record per place, in list order,
// no header.

enum PlaceListKind : int {
    plFavourites = 0,
    plRecent = 1,
};
constexpr int PlaceListCapacity = 5;

// PlaceLists[list] holds the entries of a list, top first.
extern std::array<std::vector<PlaceEntry>, 2> PlaceLists;

// The default place of new charts; put at the top of the favourites at
// start-up.
extern PlaceEntry DefaultPlace;

// Position 1..5 of the first entry with the same place name and country
// (exact, case-sensitive); 0 when none. Two places of the same name in
// different countries are different places.
int FindInPlaceList(const PlaceEntry& entry, int list);

// Puts a place at a position (1 or 2) of a list:
// - already first: its data replaces the first entry, nothing else moves;
// - listed lower down: it moves up to the position, the entries between move
//   down one place;
// - not listed: a recent place that is a favourite is not added; a full
//   recent list drops its fifth entry; a full favourites list moves its fifth
//   entry to the top of the recent places; the entries from the position on
//   move down one place. A new favourite leaves the recent places.
void AddToPlaceList(const PlaceEntry& entry, int list, int position);

// Removes the entry at a position (nothing for a position outside 1..count).
void RemoveFromPlaceList(int position, int list);
void ClearPlaceList(int list);

// Loads (save false) or saves a list file. A missing or empty file loads as
// an empty list; more than five records load the first five; a partial last
// record, and records that are no places (control characters in a name, zone
// or coordinates outside a chart's ranges), are reported and not read. Saving replaces the file
// only when it is complete; a file that cannot be written is reported and the list stays in memory.
// Returns false when the file could not be read or written.
bool ReadWritePlaceList(int list, bool save, const std::string& folder = FolderPaths[fpPlaces]);
std::string PlaceListFile(int list, const std::string& folder = FolderPaths[fpPlaces]);

// The items of a "Placename" drop-down list: favourites' names, then the
// recent places' names.
std::vector<std::string> PlaceComboItems();

// Item n (from 1) of that combined list: favourites first, then recent places.
// n outside the list gives an empty entry.
PlaceEntry GetPlaceListEntry(int n);

// Writes the default place to the main section of the main settings file:
// "Place", "Country", "TimeZone", "Longitude", "Latitude".
void SaveDefaultPlace();

// Empties both lists and the default place (tests, start of a run).
void ResetPlaceLists();

} // namespace zn

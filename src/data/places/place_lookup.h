// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"
#include "core/records/date_time_record.h"
#include "data/places/place_entry.h"
#include "data/places/place_file.h"

#include <memory>
#include <string>

namespace zn {

// Looking a typed place up, in the atlas or in the place files, and the zone
// that held at a place on a local clock date and time.

// What the look-ups take from the settings, read once by their caller
// (ui/common/place_settings.h).
struct PlaceLookupOptions {
    std::string placeFileName;       // "PlaceFileName": the current place file
    bool atlasInUse = false;         // "ACSAtlas": the atlas serves look-ups
    bool homeIsAustralasian = false; // the default zone lies 7 to 14 hours east
};

// While true, a place-file place without a zone table warns that its zone
// cannot be checked; Cancel on that warning clears it for the rest of the run.
extern bool WarnNoZoneTable;

// The atlas look-up dialog's work without showing it, installed by the user
// interface. placeText is "Place, Country"; the moment is local clock time.
// With checkDuplicates the dialog asks the user to choose among places of
// the same name; countryChanged tells that the user chose another country.
struct AtlasPlaceRequest {
    std::string placeText;
    DateTimeRecord when;
    bool checkDuplicates = false;
};
struct AtlasPlaceAnswer {
    bool found = false;
    bool duplicate = false;
    bool countryChanged = false;
    // Not found, and the look-up has told the user why (no zone can be given,
    // the atlas is missing).
    bool told = false;
    PlaceEntry place;
};
class AtlasPlaceLookup {
  public:
    virtual ~AtlasPlaceLookup() = default;
    virtual AtlasPlaceAnswer Lookup(const AtlasPlaceRequest& request) = 0;
};
// Without one installed, the atlas finds nothing.
void InstallAtlasPlaceLookup(std::shared_ptr<AtlasPlaceLookup> lookup);

// The country name to give the atlas: the Australian state codes ACT, QLD,
// NSW, NT, SA, TAS and VIC give "Australia", WA only for an Australasian home;
// anything else is returned unchanged (case-sensitive).
std::string AtlasRegionName(const std::string& country, bool homeIsAustralasian);

// Finds a typed place (date and time: local clock time of the place).
// Atlas: through the installed atlas look-up; the typed country is kept
// unless the user chose another; a United Kingdom zone "UT" reads "GMT".
// Place files: the current place file first (loaded when it is not), where a
// place whose name equals the typed one (ignoring case) wins over one whose
// name only begins with it ("Paris" finds Paris, not Paris Plage), and one of
// the typed country (or of one of its State.INI names) over one of another;
// then the other files that the country index lists for the country and for
// each of its State.INI alternates, an equal name first. An empty name finds
// nothing; the current file is loaded when none is. A place file that the
// index lists but that is gone is skipped and never created; a listed name
// with a folder part or ".." is refused. Not found in any place file: "Place
// Not Found". A place-file place gets its zone at the date from its zone
// table (ApplyZoneTable).
bool FindPlace(const std::string& place, const std::string& country, const DateTimeRecord& when,
               PlaceEntry& entry, const PlaceLookupOptions& options,
               const std::string& folder = FolderPaths[fpPlaces]);

// A place-file entry of a record: source 1, trimmed names, parsed latitude,
// longitude and fixed zone (none for a "Uses Table #" text), its zone table;
// then ApplyZoneTable. A record whose latitude or longitude does not parse
// fills nothing: false, after the parse's own message.
bool PlaceEntryOfRecord(const PlaceRecord& record, const DateTimeRecord& when, PlaceEntry& entry,
                        const std::string& folder = FolderPaths[fpPlaces]);

// The zone of an entry's zone table at the date, with "Time Zone Uncertain"
// when the table cannot say; without a table, the "no timezone lookup table"
// warning while WarnNoZoneTable is set (the entry keeps its own zone).
void ApplyZoneTable(PlaceEntry& entry, const DateTimeRecord& when,
                    const std::string& folder = FolderPaths[fpPlaces]);

// The zone of a stored place at another date, by its source: 0 looks the place
// up again (atlas or place files); 1 reads a place without zone table again
// from the place files (never from the atlas) and then takes its zone table
// at the date, or its own zone; 2 asks the atlas's time-change tables; any
// other source leaves `zone` as the caller set it. Returns uncertain, with
// the text the caller shows in `message`.
bool ZoneOfPlaceAtDate(PlaceEntry& entry, const DateTimeRecord& when, ZoneRecord& zone,
                       std::string& message, const PlaceLookupOptions& options,
                       const std::string& folder = FolderPaths[fpPlaces]);

// The place boxes of an entry window, by control name.
struct PlaceFormTexts {
    std::string Placename, Country, ChartDate, ChartTime;
};

// Place and country trimmed, and the date and time the window holds (a box
// that is empty or does not read leaves its part zero).
DateTimeRecord ReadEntryPlaceAndDate(const PlaceFormTexts& form, std::string& place,
                                     std::string& country);

// The texts an entry fills in; false (nothing to fill) for an entry without a
// name.
bool ShowPlaceEntry(const PlaceEntry& entry, PlaceFields& fields);

// Whether the last atlas look-up of LookupPlaceOnForm failed and told the
// user why itself: the window then says nothing more.
bool AtlasLookupFailureTold();

// Looks the window's place up; when found fills `fields`, puts the place at
// the top of the recent places and returns true (the window then refills its
// "Placename" list from PlaceComboItems).
bool LookupPlaceOnForm(const PlaceFormTexts& form, PlaceFields& fields,
                       const PlaceLookupOptions& options,
                       const std::string& folder = FolderPaths[fpPlaces]);

// The choice of item listIndex (from 0) of a "Placename" drop-down list: the
// country, zone and coordinates of the listed place, and, when the window has
// a date (day not 0), its zone at that date. An uncertain zone is told
// ("Zenthra", information) and the listed zone stays. zoneAtDate is true when
// the zone was found for the date: the chart, event and subsidiary entry
// windows then show their look-up success.
struct PlaceListChoice {
    bool chosen = false;
    PlaceEntry entry;
    PlaceFields fields; // Country, TimezoneEntry, Latitude, Longitude
    bool zoneAtDate = false;
};
PlaceListChoice ApplyPlaceListEntry(int listIndex, const DateTimeRecord& when,
                                    const PlaceLookupOptions& options,
                                    const std::string& folder = FolderPaths[fpPlaces]);

// Start-up: the personal atlas, both place lists (the default place, when it
// has a name, is put first among the favourites) and the country index check.
// Unload saves both lists.
void StartPlaces(const PlaceEntry& defaultPlace, const std::string& folder = FolderPaths[fpPlaces]);
void SavePlaceLists(const std::string& folder = FolderPaths[fpPlaces]);

void ResetPlaceLookup();

} // namespace zn

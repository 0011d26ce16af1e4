// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"
#include "data/places/place_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// The current place file as the place database window shows it: its records'
// sort keys, their list order and the record shown. One set, program-wide.

// Sort key of the name order option: city first ("Ci&ty First") or country
// first ("C&ountry First").
enum class PlaceNameOrder { CityFirst, CountryFirst };

struct PlaceFileState {
    std::string fileName; // without folder and extension
    PlaceNameOrder order = PlaceNameOrder::CityFirst;
    std::int16_t PlaceCount = 0;          // records as loaded; at most 32,767
    std::vector<std::string> PlaceKeys;   // 1..PlaceCount (element 0 unused)
    std::vector<std::int16_t> PlaceOrder; // 1..PlaceCount: record numbers in list order
    std::int16_t CurrentPlaceRecord = 0;  // record shown; 0 = none
    PlaceRecord PlaceRecordBuffer;        // the record last read or written
    bool PlaceEdited = false;             // the shown fields were changed
    bool PlaceIsNew = false;              // the fields hold a record not yet in the file
};

extern PlaceFileState PlaceFile;

// Largest number of records a place file can have in the list.
constexpr std::int16_t MaxPlaceRecords = 32767;

// Folder + file name + ".plc".
std::string PlaceFilePath(const std::string& fileName,
                          const std::string& folder = FolderPaths[fpPlaces]);

// City first: the place name without trailing blanks, a TAB and the country
// as its 20-character field; country first: the country without trailing
// blanks, a TAB and the place name as its field.
std::string PlaceSortKey(const PlaceRecord& record, PlaceNameOrder order);

// The place-name part of a sort key (before the TAB city first, after it
// country first), trailing blanks removed.
std::string PlaceNameOfKey(const std::string& key, PlaceNameOrder order);

// Loads PlaceFile.fileName: keys in file order, then the list order sorted
// by key (case-insensitive); the first record of the list becomes current
// (0 for an empty file). A file of more than 32,767 records keeps the first
// 32,767 and says so ("Too Many Places"); stray bytes after the last whole
// record are reported and never read. False (state emptied) when the file
// cannot be read, after the open message.
bool LoadPlaceFile(const std::string& folder = FolderPaths[fpPlaces]);

// Reads record n of the current file into PlaceRecordBuffer. False when the
// file or the record is not there.
bool ReadPlaceRecord(std::int16_t recordNumber, const std::string& folder = FolderPaths[fpPlaces]);

// The five texts a window shows for a record ("Placename", "Country",
// "TimezoneEntry", "Latitude", "Longitude"): names and zone trimmed,
// coordinates in the program's standard form.
struct PlaceFields {
    std::string Placename, Country, TimezoneEntry, Latitude, Longitude;
};
PlaceFields ShowPlaceRecord(const PlaceRecord& record);

// The fields of the current record as the place window shows them: a record
// that follows a zone table shows "Uses Table #" + n (and its zone cannot be
// typed). Empty fields when nothing is loaded.
PlaceFields ShowCurrentPlaceRecord(const std::string& folder = FolderPaths[fpPlaces]);

// 0-based list position of a record number; -1 when it is not listed.
int PlaceListPositionOf(std::int16_t recordNumber);

// What SavePlaceRecord did.
enum class PlaceSaveResult {
    Nothing,   // no change to save
    Saved,     // written (an edited record in place, a new one appended)
    Cancelled, // the user said Cancel
    Refused,   // a field did not parse, or an edit without a current record
    Failed,    // the file could not be written (reported)
};

// Saves the fields of the place window to the current file, asking first
// ("Save Changes?"). An edited record (PlaceEdited) is written over
// CurrentPlaceRecord with its zone table number kept; a new one
// (PlaceIsNew) must have a zone ("Uses Table #" + n, or a zone that
// ParseTimeZone accepts), a latitude and a longitude that parse, is appended
// and becomes current after the file is loaded again. Saving a new record,
// or a changed country, marks the country index stale. At the end
// PlaceEdited and PlaceIsNew are clear, except after a refused new record,
// which the window keeps.
PlaceSaveResult SavePlaceRecord(const PlaceFields& fields,
                                const std::string& folder = FolderPaths[fpPlaces]);

// Empties the state (the file name too).
void ResetPlaceFile();

} // namespace zn

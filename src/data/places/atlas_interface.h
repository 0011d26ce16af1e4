// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/date_time_record.h"
#include "core/records/kv_place_class.h"

#include <cstdint>
#include <string>

namespace zn {

// The program's wrappers of the atlas library (atlas_library.h): initialising
// it, finding a place's time-table codes, the zone of an atlas place at a
// moment, and the nearest atlas place to a point. Zone hours are in the
// program's sign: hours added to local clock time give Universal Time,
// positive west of Greenwich. Longitudes are degrees, west positive.

// The folders InitAtlas hands the library, read by its caller from the
// settings: the separate atlas installation ("path" of acsatlas.ini, with one
// trailing slash, or "" / "/" for none), the personal-places folder
// ("perspath", "" for the atlas folder) and the system data folder.
struct AtlasPaths {
    std::string SeparateFolder;
    std::string PersonalFolder;
    std::string SystemDataFolder;
    // True when the system data folder holds the atlas's time tables.
    bool SystemHasTimeTables = false;
};

// What the last InitAtlas set: the folder handed to the library, whether
// that is the program's own copy, and the library's revision date.
struct AtlasSession {
    std::string Folder;
    bool BuiltIn = false;
    std::string RevisionDate;
};
const AtlasSession& CurrentAtlasSession();

// Initialises the library once per mode (true asks for the built-in data).
// With no separate installation, or when asked, the built-in data are used
// when the system data folder holds them; mode then becomes true, else false.
// True when the library accepted its folders. A second call with the same
// mode returns the remembered answer without calling the library.
bool InitAtlas(bool& mode, const AtlasPaths& paths);

// Code A and code B of "Placename, Country" of place, NoAtlasCode each when
// skip is set or the atlas has no such place.
void FindAtlasCity(const KVPlaceClass& place, std::int16_t& codeA, std::int16_t& codeB, bool skip);

// The zone in force at Julian day jd (its date and time read as Universal
// Time, to the minute) at an atlas place, from its change table up to
// lastYear (-1: the end of the ephemeris range, AtlasLastZoneYear). Before the first change the
// zone is local mean time, longitude / 15 hours, "LMT". A code of NoAtlasCode gives fallback
// unchanged, without asking the library. The duplicate status of a look-up is its caller's
// business: no earlier look-up changes this answer.
ZoneRecord AtlasZoneAtDate(double jd, std::int32_t codeA, std::int32_t codeB, std::int32_t lastYear,
                           const ZoneRecord& fallback, double longitude);

// The result of the library's direct look-up of a local clock moment.
struct AtlasTimeChange {
    float Hours = 0;          // offset with the type's correction applied
    std::string Abbreviation; // "" when the library gave a number
    bool Error = false;       // the look-up failed; Hours stay 0
    // The Illinois rule on recorded birth times applies: the window that
    // asked may warn (IllinoisWarningText); the hours are not changed.
    bool Illinois = false;
};

// The zone at a local clock moment (year, month, day, hour, minute) at an
// atlas place. Type 4 gives longitude / 15 hours and "LMT". Shows nothing,
// so it can run in loops.
AtlasTimeChange AtlasTimeChangeAt(int year, int month, int day, int hour, int minute,
                                  std::int32_t codeA, std::int32_t codeB, double longitude);

// The two paragraphs of the Illinois warning (title "Zenthra", warning icon),
// shown unless the "IllinoisWarning" setting is 0.
std::string IllinoisWarningText();

// Hours added by a change entry's type: -1 for types 1 and 2, -2 for 3,
// -0.5 for 5, 0 for any other type.
float ZoneTypeCorrection(std::int32_t type);

// A place code whose thousands (code \ 1000, towards zero) are 1 or 2: the
// name occurs more than once. 1005 and 2999 yes; 999, 3000, -1500 no.
bool IsAtlasDuplicateCode(std::int32_t placeCode);

// The atlas place nearest (great circle) to a point, degrees (longitude west
// positive). county: only cities of that county (ignoring case), "" for all;
// country: only that atlas country when the atlas knows it, else all. Ties
// keep the first met (countries, then cities, in index order). The outputs
// are written only when a place is found.
bool NearestAtlasPlace(double longitude, double latitude, const std::string& county,
                       const std::string& country, std::int16_t& codeA, std::int16_t& codeB,
                       std::string& place, std::string& countryOut);

// Minute key of a record (seconds ignored); 0 when it overflows 32 bits.
// 1900-03-15 02:00:30 packs and unpacks to 1900-03-15 02:00:00.
std::int32_t AtlasDateKey(const DateTimeRecord& when);
// The record of a key. AtlasEndKey gives year 9999 with all else 0; 0 gives
// 1-1-1 00:00 (a year, month or day of 0 becomes 1). key is left holding the
// minutes.
DateTimeRecord AtlasDateKeyToRecord(std::int32_t& key);
// The same, for a key the caller keeps.
DateTimeRecord DecodeAtlasChangeMoment(std::int32_t key);

// A text buffer for the library: 61 NUL characters.
std::string AtlasTextBuffer();

// "Region > Place" gives "Place" (trimmed, at most 99 characters); a name
// without ">" is returned whole.
std::string AtlasDisplayName(const std::string& name);

// What keeps the installed atlas from being used and how to mend it; "" when
// it is in order (or the library cannot tell).
std::string AtlasInstallProblem();
// True the first time it is asked in a run (or since ResetAtlasInterface):
// the look-up that meets a missing atlas tells it once.
bool TakeAtlasProblemNotice();

// Forgets the initialisation and change-table caches (also done by
// InstallAtlasLibrary).
void ResetAtlasInterface();

} // namespace zn

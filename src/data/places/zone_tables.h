// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"
#include "core/records/date_time_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// Zone tables: the clock-change history of localities that place-file places
// follow by number. Three binary files in the Places folder, little-endian,
// texts Windows-1252 and blank-padded, positions counted from 1:
//
// tztable.ndx: Int32 entry count, then per entry Int32 table number and Int32
//   byte position of the table's header in tztable.bin; ascending numbers.
// tztable.bin: per table a 52-byte header (Int32 number, Int32 continuation,
//   Int32 change count, 40-character name) followed by its 10-byte changes
//   (Int32 zone reference, Int16 year, Int16 month*100+day, Int16
//   hour*100+minute of the local clock), in chronological order.
// tztable.lst: Int32 zone count, then per zone Int32 id, Int16 offset units,
//   5-character abbreviation (11 bytes).
//
// Offsets are in units of 4 seconds (900 to the hour), positive west of
// Greenwich. A zone reference n > 0 is zone id n of the list; n < 0 is a raw
// offset of n + 21600 units without abbreviation.

constexpr int ZoneUnitsPerHour = 900;
constexpr int RawZoneReferenceBias = 21600;
constexpr int ZoneTableHeaderBytes = 52;
constexpr int ZoneChangeBytes = 10;
constexpr int ZoneListEntryBytes = 11;
constexpr int ZoneTableNameChars = 40;

// Continuation of a table after its last change.
// The highest number a place record can name (it keeps it in 16 bits).
constexpr std::int32_t MaxZoneTableNumber = 32767;
constexpr std::int32_t ZoneTableComplete = 0;   // the last zone holds for ever
constexpr std::int32_t ZoneTableUncertain = -1; // later dates are uncertain
// n >= 1: the history goes on in table n.

struct ZoneTableHeader {
    std::int32_t number = 0;
    std::int32_t continuation = 0;
    std::int32_t count = 0;
    std::string name;

    friend bool operator==(const ZoneTableHeader&, const ZoneTableHeader&) = default;
};

struct ZoneChange {
    std::int32_t zoneReference = 0;
    std::int16_t year = 0;
    std::int16_t monthDay = 0;   // month * 100 + day
    std::int16_t hourMinute = 0; // hour * 100 + minute, local clock time

    friend bool operator==(const ZoneChange&, const ZoneChange&) = default;
};

struct ZoneListEntry {
    std::int32_t id = 0;
    std::int16_t units = 0;
    std::string abbreviation;

    friend bool operator==(const ZoneListEntry&, const ZoneListEntry&) = default;
};

struct ZoneTable {
    ZoneTableHeader header;
    std::vector<ZoneChange> changes;
};

// The files of a Places folder (ending in '/'): ZoneTableFile(folder, "ndx").
std::string ZoneTableFile(const std::string& folder, const std::string& extension);

std::string EncodeZoneTableHeader(const ZoneTableHeader& header);
ZoneTableHeader DecodeZoneTableHeader(std::string_view bytes);
std::string EncodeZoneChange(const ZoneChange& change);
ZoneChange DecodeZoneChange(std::string_view bytes);

// Writes the three files of a set of tables (in ascending order of their
// numbers; each header's count is taken from its changes) and a zone list,
// each replaced only when complete. False with the reason in `error`.
bool WriteZoneTableFiles(const std::string& folder, const std::vector<ZoneTable>& tables,
                         const std::vector<ZoneListEntry>& zones, std::string* error = nullptr);

// The zone that held at a place of zone table `table` on a local clock date
// and time. Before the first change of the history: local mean time of the
// place, "LMT" and longitude / 15 hours (longitude in degrees, west
// positive). A moment exactly at a change takes that change. After the last
// change of a table the continuation decides: 0 keeps its last zone, -1 keeps
// it but sets uncertain, n goes on in table n (a moment before table n's
// first change keeps the zone found so far).
// uncertain is also set when the history breaks off (a continuation table
// without index entry or changes, or one already visited: the zone reached so
// far is kept), and, with the outputs left as the caller set them, when the
// files are missing, the table has no index entry or no changes, or a zone
// id is not in the list; a damaged file shows "Error encountered during time
// zone lookup." with the reason.
void LookupZoneOffset(std::int32_t table, std::int16_t year, std::int16_t month, std::int16_t day,
                      std::int16_t hour, std::int16_t minute, double longitude,
                      std::string& abbreviation, float& hours, bool& uncertain,
                      const std::string& folder = FolderPaths[fpPlaces]);

// The byte position (from 1) of a table's header in tztable.bin; 0 when the
// index has no entry for it or cannot be read.
std::int32_t FindZoneTable(const std::string& indexPath, std::int32_t table);

// Sets the abbreviation (trailing blanks removed) and offset units of a zone
// reference. A raw reference (< 0) gives an empty abbreviation; an id that is
// not in the list, and reference 0, leave both unchanged and return false.
bool ZoneOfReference(const std::string& listPath, std::int32_t reference, std::string& abbreviation,
                     std::int32_t& units);

// True when month, day, hour and minute lie strictly before the change's (the
// years are compared by the caller).
bool IsBeforeChange(int month, int day, int hour, int minute, const ZoneChange& change);

// The header at a byte position of tztable.bin and its changes. False when the
// file cannot be read or ends early.
bool LoadZoneTable(const std::string& tablesPath, std::int32_t position, ZoneTableHeader& header,
                   std::vector<ZoneChange>& changes);
bool LoadZoneList(const std::string& listPath, std::vector<ZoneListEntry>& zones);

// The tables as the zone table windows list them: "name - #n" and the number,
// in index order. A damaged file ends the list with the items read so far.
struct ZoneTableListItem {
    std::string text;
    std::int32_t number = 0;
};
std::vector<ZoneTableListItem>
ZoneTableListItems(const std::string& folder = FolderPaths[fpPlaces]);

// Writes a new, changed or deleted table: a header count of 0 (or no
// changes) deletes table `header.number`; a number below 1 adds a new table
// numbered one above the last table (1 for none), which `header.number` then
// holds. Tables stay in ascending order of number. The new files are written
// beside the old ones and replace them only when complete. Returns true when
// it failed (old files unchanged), after "Unable to save changes to time zone
// table." with the reason.
bool RebuildZoneTables(ZoneTableHeader& header, const std::vector<ZoneChange>& changes,
                       const std::string& folder = FolderPaths[fpPlaces]);

// Writes every table as comma-separated text to tztable.asc: a line with the
// quoted name, the number and the continuation; a line per change with the
// quoted zone (abbreviation, or offset units for a raw offset), year,
// month*100+day and hour*100+minute; then "CONT" (continuation -1) or "END"
// and three zeros. False when the tables cannot be read or the file written.
bool ExportZoneTablesText(const std::string& folder = FolderPaths[fpPlaces]);

} // namespace zn

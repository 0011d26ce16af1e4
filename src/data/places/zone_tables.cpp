// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/zone_tables.h"

#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

#include <algorithm>
#include <set>
#include <sys/stat.h>

namespace zn {

namespace {

// Keeps time zone tables in a set of files sharing one base name: "bin" holds the tables one after
// another, "ndx" maps a table number to its position there, "lst" holds the abbreviations and
// offsets that changes refer to, and "asc" is a text export. A lookup goes from the index to a
// table, through its changes in time order, and from the change in force to the list. Edits read
// all tables into memory and write "bin" and "ndx" anew, because positions shift when a table
// grows. Damaged data travels as ShortRecordError, which the functions that load files turn into a
// result or a message.
struct IndexEntry {
    std::int32_t number = 0;
    std::int32_t position = 0; // from 1
};

// Any failure of stat counts as absent, so a folder that cannot be reached looks the same as a
// missing file.
bool PathExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The index entries; a missing file is an empty index. Throws
// ShortRecordError for a damaged file.
bool ReadIndex(const std::string& path, std::vector<IndexEntry>& entries, bool& missing)
{
    entries.clear();
    // Reported apart from the result, because callers differ: LookupZoneOffset gives up without an
    // index, while RebuildZoneTables starts a new one.
    missing = !PathExists(path);
    if (missing)
        return true;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    // A file of no bytes is also an empty index; reading a count from it would count as damage.
    if (bytes.empty())
        return true;
    RecordReader r(bytes);
    const std::int32_t count = r.Int32();
    if (count < 0)
        throw ShortRecordError("negative index count");
    for (std::int32_t i = 0; i < count; ++i) {
        IndexEntry e;
        e.number = r.Int32();
        e.position = r.Int32();
        entries.push_back(e);
    }
    return true;
}

// Decodes the header, then as many changes as its count says. Positions count from 1, so position
// 1 is byte offset 0. Lower ones are refused first, since a negative number cast to size_t would
// become a huge offset.
ZoneTable ReadTableAt(std::string_view bin, std::int32_t position)
{
    if (position < 1)
        throw ShortRecordError("table position before the file");
    RecordReader r(bin, static_cast<size_t>(position - 1));
    ZoneTable t;
    t.header = DecodeZoneTableHeader(r.RawBytes(ZoneTableHeaderBytes));
    if (t.header.count < 0)
        throw ShortRecordError("negative change count");
    for (std::int32_t i = 0; i < t.header.count; ++i)
        t.changes.push_back(DecodeZoneChange(r.RawBytes(ZoneChangeBytes)));
    return t;
}

// An empty file is an empty list. Abbreviations are left as read from their fixed width field;
// ZoneOfReference and the text export strip trailing blanks through ZoneFieldText.
std::vector<ZoneListEntry> DecodeZoneList(std::string_view bytes)
{
    std::vector<ZoneListEntry> zones;
    if (bytes.empty())
        return zones;
    RecordReader r(bytes);
    const std::int32_t count = r.Int32();
    if (count < 0)
        throw ShortRecordError("negative zone count");
    for (std::int32_t i = 0; i < count; ++i) {
        ZoneListEntry z;
        z.id = r.Int32();
        z.units = r.Int16();
        z.abbreviation = r.FixedText(ZoneAbbreviationChars);
        zones.push_back(z);
    }
    return zones;
}

std::string EncodeTables(const std::vector<ZoneTable>& tables, std::string& index)
{
    RecordWriter bin;
    RecordWriter ndx;
    ndx.Int32(static_cast<std::int32_t>(tables.size()));
    for (const ZoneTable& t : tables) {
        ndx.Int32(t.header.number);
        // Taken before the header is written, so it points at the table's first byte. A change
        // takes 10 bytes: after a first table with two changes, the second table's position is the
        // header size plus 21.
        ndx.Int32(static_cast<std::int32_t>(bin.Position() + 1));
        ZoneTableHeader h = t.header;
        // The count written comes from the changes themselves, whatever the caller's header says,
        // because ReadTableAt relies on it to find the table's end.
        h.count = static_cast<std::int32_t>(t.changes.size());
        bin.RawBytes(EncodeZoneTableHeader(h));
        for (const ZoneChange& c : t.changes)
            bin.RawBytes(EncodeZoneChange(c));
    }
    index = ndx.Take();
    return bin.Take();
}

// Replaces the index and the tables file, each through a temporary file: the
// old files stay until the new ones are complete.
bool WriteTablesAndIndex(const std::string& folder, const std::vector<ZoneTable>& tables,
                         std::string* error)
{
    std::string index;
    const std::string bin = EncodeTables(tables, index);
    // The index is replaced only once the tables file has been written, so a failure there leaves
    // both old files in place.
    return WriteFileAtomically(ZoneTableFile(folder, "bin"), bin, error) &&
           WriteFileAtomically(ZoneTableFile(folder, "ndx"), index, error);
}

std::string ZoneFieldText(const std::string& abbreviation)
{
    std::string a = abbreviation;
    while (!a.empty() && a.back() == ' ')
        a.pop_back();
    return a;
}

} // namespace

// Adds no separator, so the folder must already end with one: "data/" and "bin" give
// "data/tztable.bin".
std::string ZoneTableFile(const std::string& folder, const std::string& extension)
{
    return folder + "tztable." + extension;
}

// The order and widths of the fields are the file format; DecodeZoneTableHeader must read them in
// the same order.
std::string EncodeZoneTableHeader(const ZoneTableHeader& header)
{
    RecordWriter w;
    w.Int32(header.number);
    w.Int32(header.continuation);
    w.Int32(header.count);
    w.FixedText(header.name, ZoneTableNameChars);
    return w.Take();
}

ZoneTableHeader DecodeZoneTableHeader(std::string_view bytes)
{
    RecordReader r(bytes);
    ZoneTableHeader h;
    h.number = r.Int32();
    h.continuation = r.Int32();
    h.count = r.Int32();
    h.name = r.FixedText(ZoneTableNameChars);
    return h;
}

// Writes 4 + 2 + 2 + 2 bytes, mirrored by DecodeZoneChange. Month and day share one number, as do
// hour and minute: 29 October 03:00 is 1029 and 300.
std::string EncodeZoneChange(const ZoneChange& change)
{
    RecordWriter w;
    w.Int32(change.zoneReference);
    w.Int16(change.year);
    w.Int16(change.monthDay);
    w.Int16(change.hourMinute);
    return w.Take();
}

ZoneChange DecodeZoneChange(std::string_view bytes)
{
    RecordReader r(bytes);
    ZoneChange c;
    c.zoneReference = r.Int32();
    c.year = r.Int16();
    c.monthDay = r.Int16();
    c.hourMinute = r.Int16();
    return c;
}

bool WriteZoneTableFiles(const std::string& folder, const std::vector<ZoneTable>& tables,
                         const std::vector<ZoneListEntry>& zones, std::string* error)
{
    RecordWriter lst;
    lst.Int32(static_cast<std::int32_t>(zones.size()));
    for (const ZoneListEntry& z : zones) {
        lst.Int32(z.id);
        lst.Int16(z.units);
        lst.FixedText(z.abbreviation, ZoneAbbreviationChars);
    }
    // The list goes first, as the tables refer to its ids. If it cannot be written, the tables and
    // index are left alone.
    return WriteFileAtomically(ZoneTableFile(folder, "lst"), lst.Bytes(), error) &&
           WriteTablesAndIndex(folder, tables, error);
}

// Compares month, day, hour and minute in turn, and the first difference decides. The caller
// compares the year. Against 1029 and 300, 02:59 on 29 October is before the change, but 03:00 is
// not: a change holds from its own minute.
bool IsBeforeChange(int month, int day, int hour, int minute, const ZoneChange& change)
{
    const int fields[4] = {month, day, hour, minute};
    const int limits[4] = {change.monthDay / 100, change.monthDay % 100, change.hourMinute / 100,
                           change.hourMinute % 100};
    for (int i = 0; i < 4; ++i)
        if (fields[i] != limits[i])
            return fields[i] < limits[i];
    return false;
}

// Positions start at 1, which leaves 0 free to mean not found, whether the number is absent or the
// index is missing, unreadable or damaged. If a number occurs twice, its first entry wins.
std::int32_t FindZoneTable(const std::string& indexPath, std::int32_t table)
{
    try {
        std::vector<IndexEntry> entries;
        bool missing = false;
        if (!ReadIndex(indexPath, entries, missing))
            return 0;
        for (const IndexEntry& e : entries)
            if (e.number == table)
                return e.position;
    } catch (const ShortRecordError&) {
    }
    return 0;
}

bool LoadZoneList(const std::string& listPath, std::vector<ZoneListEntry>& zones)
{
    std::string bytes;
    if (!ReadWholeFile(listPath, bytes))
        return false;
    try {
        // Assigned only after the whole list has been decoded, so a damaged file leaves the
        // caller's list as it was.
        zones = DecodeZoneList(bytes);
    } catch (const ShortRecordError&) {
        return false;
    }
    return true;
}

bool ZoneOfReference(const std::string& listPath, std::int32_t reference, std::string& abbreviation,
                     std::int32_t& units)
{
    // A negative reference carries its offset itself and needs no list file. Adding the bias
    // undoes the subtraction made when it was built: an offset of -2700 units comes back as -2700,
    // with no abbreviation.
    if (reference < 0) {
        abbreviation.clear();
        units = reference + RawZoneReferenceBias;
        return true;
    }
    if (reference == 0)
        return false;
    std::vector<ZoneListEntry> zones;
    if (!LoadZoneList(listPath, zones))
        return false;
    for (const ZoneListEntry& z : zones)
        if (z.id == reference) {
            abbreviation = ZoneFieldText(z.abbreviation);
            units = z.units;
            return true;
        }
    return false;
}

bool LoadZoneTable(const std::string& tablesPath, std::int32_t position, ZoneTableHeader& header,
                   std::vector<ZoneChange>& changes)
{
    std::string bytes;
    if (!ReadWholeFile(tablesPath, bytes))
        return false;
    try {
        ZoneTable t = ReadTableAt(bytes, position);
        header = t.header;
        // For a table without changes the caller's vector keeps its former contents, while the
        // header is still replaced. Its count of 0 tells the two cases apart.
        if (!t.changes.empty())
            changes = std::move(t.changes);
    } catch (const ShortRecordError&) {
        return false;
    }
    return true;
}

void LookupZoneOffset(std::int32_t table, std::int16_t year, std::int16_t month, std::int16_t day,
                      std::int16_t hour, std::int16_t minute, double longitude,
                      std::string& abbreviation, float& hours, bool& uncertain,
                      const std::string& folder)
{
    // Set first so that every early return reports an uncertain result and leaves abbreviation and
    // hours as the caller passed them.
    uncertain = true;
    std::string bin;
    if (!PathExists(ZoneTableFile(folder, "bin")) ||
        !ReadWholeFile(ZoneTableFile(folder, "bin"), bin))
        return;
    try {
        std::vector<IndexEntry> index;
        bool missing = false;
        if (!ReadIndex(ZoneTableFile(folder, "ndx"), index, missing) || missing)
            return;
        bool first = true;
        ZoneChange inEffect;
        // The zone of the change in effect; a history that breaks off (a
        // continuation table without index entry or changes, or one already
        // read) keeps it, uncertain. With none in effect the outputs stay.
        auto finish = [&](bool isUncertain) {
            std::string abbr;
            std::int32_t units = 0;
            if (first ||
                !ZoneOfReference(ZoneTableFile(folder, "lst"), inEffect.zoneReference, abbr, units))
                return;
            abbreviation = abbr;
            // West is positive, so -2700 units become -3.0 hours, a zone three hours east of
            // Greenwich.
            hours = static_cast<float>(static_cast<double>(units) / ZoneUnitsPerHour);
            uncertain = isUncertain;
        };
        // Table numbers already followed. Without it, tables that continue each other, say 5 to 9
        // and back to 5, would keep the loop running for ever.
        std::set<std::int32_t> visited;
        for (;;) {
            auto entry = std::find_if(index.begin(), index.end(),
                                      [&](const IndexEntry& e) { return e.number == table; });
            if (!visited.insert(table).second || entry == index.end())
                return finish(true);
            const ZoneTable t = ReadTableAt(bin, entry->position);
            // Index and tables are separate files; this check keeps a stale position from yielding
            // the history of another table.
            if (t.header.number != table)
                throw ShortRecordError("the index does not match the tables file");
            if (t.changes.empty())
                return finish(true);
            // The changes must stand in time order: the scan keeps the latest one reached and
            // stops at the first that is still ahead.
            for (const ZoneChange& c : t.changes) {
                const bool before = year < c.year ||
                                    (year == c.year && IsBeforeChange(month, day, hour, minute, c));
                if (before && first) {
                    // Before all history: local mean time of the place.
                    abbreviation = "LMT";
                    // One degree of longitude is 4 minutes of time, or 60 units, so 15 degrees
                    // give 900 units and 1.0 hour. Rounding to whole units comes before the
                    // division.
                    hours = static_cast<float>(RoundHalfEven(longitude * 60) / ZoneUnitsPerHour);
                    uncertain = false;
                    return;
                }
                if (before)
                    return finish(false);
                inEffect = c;
                first = false;
            }
            // A continuation of 1 or more is the number of the table where the history goes on.
            // The change in effect is carried into it, so a moment before that table's first
            // change still has its zone.
            if (t.header.continuation < 1)
                return finish(t.header.continuation == ZoneTableUncertain);
            table = t.header.continuation;
        }
    } catch (const ShortRecordError&) {
        ShowMessage(std::string("Error encountered during time zone lookup.") + "\r\n\r\n" +
                        "The time zone table files are damaged.",
                    msg::Critical, "Error");
        uncertain = true;
    }
}

std::vector<ZoneTableListItem> ZoneTableListItems(const std::string& folder)
{
    std::vector<ZoneTableListItem> items;
    std::string bin;
    std::vector<IndexEntry> index;
    bool missing = false;
    try {
        if (!ReadIndex(ZoneTableFile(folder, "ndx"), index, missing) ||
            !ReadWholeFile(ZoneTableFile(folder, "bin"), bin))
            return items;
        for (const IndexEntry& e : index) {
            // Raising the position to at least 1 keeps the subtraction from going negative, which
            // as size_t would be a huge offset.
            RecordReader r(bin, static_cast<size_t>(std::max(e.position, 1) - 1));
            const ZoneTableHeader h = DecodeZoneTableHeader(r.RawBytes(ZoneTableHeaderBytes));
            items.push_back({TrimBlanks(h.name) + " - #" + std::to_string(e.number), e.number});
        }
    } catch (const ShortRecordError&) {
    }
    return items;
}

// Replaces, adds or removes one table and rewrites the files. Unlike the other functions here it
// returns true on failure, after showing a message, and false on success. The caller's header is
// changed only on success.
bool RebuildZoneTables(ZoneTableHeader& header, const std::vector<ZoneChange>& changes,
                       const std::string& folder)
{
    auto fail = [](const std::string& reason) {
        ShowMessage(std::string("Unable to save changes to time zone table.") + "\r\n\r\n" + reason,
                    msg::Critical, "Error");
        return true;
    };
    std::vector<IndexEntry> index;
    std::vector<ZoneTable> tables;
    try {
        bool missing = false;
        if (!ReadIndex(ZoneTableFile(folder, "ndx"), index, missing))
            return fail("The index " + ZoneTableFile(folder, "ndx") + " cannot be read.");
        std::string bin;
        // Without index entries there is nothing to read, so the first table can be saved in a
        // folder that has no table files yet.
        if (!index.empty() && !ReadWholeFile(ZoneTableFile(folder, "bin"), bin))
            return fail("The file " + ZoneTableFile(folder, "bin") + " cannot be read.");
        for (const IndexEntry& e : index)
            tables.push_back(ReadTableAt(bin, e.position));
    } catch (const ShortRecordError&) {
        return fail("The time zone table files are damaged.");
    }

    ZoneTable changed;
    changed.header = header;
    changed.header.count = static_cast<std::int32_t>(changes.size());
    changed.changes = changes;
    // A header count of 0 or an empty list of changes means the table is to go: an existing one is
    // erased, and a new one is not added.
    const bool keep = header.count > 0 && !changes.empty();
    if (changed.header.number < 1) {
        // A new table: one above the last table of the index. A place record
        // keeps its table number in 16 bits, so past 32767 the lowest free
        // number is taken (and a last table numbered 2147483647 never wraps).
        const std::int64_t above = tables.empty() ? 1 : std::int64_t{index.back().number} + 1;
        if (above <= MaxZoneTableNumber) {
            changed.header.number = static_cast<std::int32_t>(above);
        } else {
            std::set<std::int32_t> taken;
            for (const IndexEntry& e : index)
                taken.insert(e.number);
            // With 1, 2 and 4 taken this stops at 3. The bound in the loop ends the search when no
            // number is left.
            std::int32_t free = 1;
            while (free <= MaxZoneTableNumber && taken.count(free))
                ++free;
            if (free > MaxZoneTableNumber)
                return fail("Every time zone table number is taken.");
            changed.header.number = free;
        }
        if (keep)
            tables.push_back(changed);
    } else {
        auto at = std::find_if(tables.begin(), tables.end(), [&](const ZoneTable& t) {
            return t.header.number >= changed.header.number;
        });
        // With tables 1, 3 and 5, saving 3 replaces it, or erases it when it is not kept, and
        // saving 4 inserts it before 5.
        const bool same = at != tables.end() && at->header.number == changed.header.number;
        if (same && keep)
            *at = changed;
        else if (same)
            tables.erase(at);
        else if (keep)
            tables.insert(at, changed);
    }
    std::string error;
    if (!WriteTablesAndIndex(folder, tables, &error))
        return fail(error);
    // Hands back the number a new table was given, so the caller's next save replaces that table
    // instead of adding another.
    header.number = changed.header.number;
    header.count = changed.header.count;
    return false;
}

// Writes for each table a line with name, number and continuation, then a line per change, then a
// closing line. The text is gathered in memory first, so damage met halfway leaves an earlier
// export as it was.
bool ExportZoneTablesText(const std::string& folder)
{
    std::vector<ZoneListEntry> zones;
    std::vector<IndexEntry> index;
    std::string bin;
    std::string text;
    try {
        bool missing = false;
        if (!ReadIndex(ZoneTableFile(folder, "ndx"), index, missing) ||
            (!index.empty() && !ReadWholeFile(ZoneTableFile(folder, "bin"), bin)))
            return false;
        // A missing list is accepted: changes that refer to it are then written with an empty zone
        // text. A list that exists but cannot be read stops the export.
        if (PathExists(ZoneTableFile(folder, "lst")) &&
            !LoadZoneList(ZoneTableFile(folder, "lst"), zones))
            return false;
        auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
        for (const IndexEntry& e : index) {
            const ZoneTable t = ReadTableAt(bin, e.position);
            text += quoted(TrimBlanks(t.header.name)) + "," + std::to_string(t.header.number) +
                    "," + std::to_string(t.header.continuation) + "\r\n";
            for (const ZoneChange& c : t.changes) {
                std::string zone;
                if (c.zoneReference > 0) {
                    // The zone of that id (not of that position in the list).
                    for (const ZoneListEntry& z : zones)
                        if (z.id == c.zoneReference) {
                            zone = ZoneFieldText(z.abbreviation);
                            break;
                        }
                } else {
                    // A raw offset is written as its number of units in place of an abbreviation,
                    // for example "-2700".
                    zone = std::to_string(c.zoneReference + RawZoneReferenceBias);
                }
                text += quoted(zone) + "," + std::to_string(c.year) + "," +
                        std::to_string(c.monthDay) + "," + std::to_string(c.hourMinute) + "\r\n";
            }
            text +=
                quoted(t.header.continuation == ZoneTableUncertain ? "CONT" : "END") + ",0,0,0\r\n";
        }
    } catch (const ShortRecordError&) {
        return false;
    }
    return WriteFileAtomically(ZoneTableFile(folder, "asc"), Utf8ToCp1252(text));
}

} // namespace zn

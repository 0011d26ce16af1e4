// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/place_file.h"

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/text/sorting.h"
#include "core/text/text_width.h"
#include "core/text/trim.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "data/places/country_index.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

#include <sys/stat.h>

namespace zn {

// Holds the place file being shown and moves its records between disk, the sorted list and the
// window's texts. The file name and name order must be set before LoadPlaceFile, which builds the
// keys and the list order from them. No record stays in memory but the one in the buffer: reading
// a record opens the file again, and saving reads the whole file, changes its bytes and writes it
// back. Record numbers are file positions from 1, apart from list positions, which PlaceOrder maps
// to them.
PlaceFileState PlaceFile;

namespace {

std::string Padded(const std::string& text, int width)
{
    return FixTextWidth(text, static_cast<std::int16_t>(width));
}

bool FileIsThere(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The standard open message of a file that exists but cannot be read.
void ReportUnreadable(const std::string& path)
{
    // The open is tried for its message alone, so the number is closed at once.
    std::int16_t number = OpenDataFile(path, dfInput, 0, false, true);
    CloseDataFile(number);
}

// Reads the bytes of a place file; a missing file is an empty one.
bool ReadPlaceFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    // Asked first so that a file not yet saved counts as zero records without a message; only a
    // file that is there and fails to read is reported.
    if (!FileIsThere(path))
        return true;
    if (ReadWholeFile(path, bytes))
        return true;
    ReportUnreadable(path);
    return false;
}

// Replaces the whole file and shows the error itself, so callers only pass the failure on.
bool WritePlaceFileBytes(const std::string& path, const std::string& bytes)
{
    std::string error;
    if (WriteFileAtomically(path, bytes, &error))
        return true;
    ShowMessage(path + "\r\n\r\n" + error, msg::Critical, "File Open Error");
    return false;
}

std::string TooManyPlacesText(int count)
{
    return "The selected place database is too big to read into Zenthra. Only the first " +
           std::to_string(count) + " records can be used.";
}

// Padding cuts each text to its field width and the trim takes the blanks off again, so the buffer
// holds no more than the file can keep. Angle symbols go before the cut; otherwise they would use
// up characters of the narrow coordinate fields.
PlaceRecord RecordOfFields(const PlaceFields& fields, std::int16_t zoneTable)
{
    PlaceRecord r;
    r.placeName = TrimTrailingBlanks(Padded(fields.Placename, PlaceNameChars));
    r.country = TrimTrailingBlanks(Padded(fields.Country, PlaceCountryChars));
    r.zoneText = TrimTrailingBlanks(Padded(fields.TimezoneEntry, PlaceZoneTextChars));
    r.latitudeText =
        TrimTrailingBlanks(Padded(StripAngleSymbols(fields.Latitude), PlaceLatitudeChars));
    r.longitudeText =
        TrimTrailingBlanks(Padded(StripAngleSymbols(fields.Longitude), PlaceLongitudeChars));
    r.zoneTable = zoneTable;
    return r;
}

} // namespace

std::string PlaceFilePath(const std::string& fileName, const std::string& folder)
{
    return folder + TrimTrailingBlanks(fileName) + ".plc";
}

// City first, "Bath" in "England" gives "Bath", a TAB, and "England" followed by 13 blanks. The
// leading part is trimmed so that the TAB directly follows it, which is where PlaceNameOfKey
// splits.
std::string PlaceSortKey(const PlaceRecord& record, PlaceNameOrder order)
{
    if (order == PlaceNameOrder::CountryFirst)
        return TrimTrailingBlanks(record.country) + "\t" + Padded(record.placeName, PlaceNameChars);
    return TrimTrailingBlanks(record.placeName) + "\t" + Padded(record.country, PlaceCountryChars);
}

std::string PlaceNameOfKey(const std::string& key, PlaceNameOrder order)
{
    const size_t tab = key.find('\t');
    // A key without a TAB, such as the empty element 0, is taken whole.
    if (tab == std::string::npos)
        return TrimTrailingBlanks(key);
    return TrimTrailingBlanks(order == PlaceNameOrder::CountryFirst ? key.substr(tab + 1)
                                                                    : key.substr(0, tab));
}

bool LoadPlaceFile(const std::string& folder)
{
    PlaceFileState& s = PlaceFile;
    // Emptied before the read, so a failure leaves no entries of the previous file. The edit flags
    // are not touched here.
    s.PlaceCount = 0;
    // Element 0 is a filler that lets record numbers and list positions, both counted from 1,
    // index directly.
    s.PlaceKeys.assign(1, std::string());
    s.PlaceOrder.assign(1, 0);
    s.CurrentPlaceRecord = 0;
    const std::string path = PlaceFilePath(s.fileName, folder);
    std::string bytes;
    if (!ReadPlaceFileBytes(path, bytes))
        return false;
    std::int64_t count = PlaceRecordCountOf(static_cast<std::int64_t>(bytes.size()));
    const std::int64_t trailing =
        static_cast<std::int64_t>(bytes.size()) - count * PlaceRecordBytes;
    // The cut to 32,767 must come before the casts below, since counts and record numbers are
    // 16-bit. Only one message appears: a file that is too long says nothing of its stray bytes.
    if (count > MaxPlaceRecords) {
        count = MaxPlaceRecords;
        ShowMessage(TooManyPlacesText(MaxPlaceRecords), msg::Exclamation, "Too Many Places");
    } else if (trailing > 0) {
        ShowMessage(PartialPlaceRecordText(path, trailing), msg::Exclamation, "Place File");
    }
    s.PlaceCount = static_cast<std::int16_t>(count);
    s.PlaceKeys.resize(static_cast<size_t>(count) + 1);
    s.PlaceOrder.resize(static_cast<size_t>(count) + 1);
    for (std::int64_t i = 1; i <= count; ++i) {
        const PlaceRecord r = DecodePlaceRecord(std::string_view(bytes).substr(
            static_cast<size_t>(i - 1) * PlaceRecordBytes, PlaceRecordBytes));
        s.PlaceKeys[static_cast<size_t>(i)] = PlaceSortKey(r, s.order);
        s.PlaceOrder[static_cast<size_t>(i)] = static_cast<std::int16_t>(i);
    }
    if (count > 0) {
        // Sorts the record numbers, while the keys stay in file order. With the keys Oslo, Bern,
        // Rome, PlaceOrder becomes 2, 1, 3, so record 2 is current and PlaceListPositionOf(1)
        // returns 1.
        SortIndexByStrings(s.PlaceKeys, s.PlaceOrder, s.PlaceCount, VbFalse, 1);
        s.CurrentPlaceRecord = s.PlaceOrder[1];
        ReadPlaceRecord(s.CurrentPlaceRecord, folder);
    }
    return true;
}

bool ReadPlaceRecord(std::int16_t recordNumber, const std::string& folder)
{
    if (recordNumber < 1)
        return false;
    std::string bytes;
    if (!ReadPlaceFileBytes(PlaceFilePath(PlaceFile.fileName, folder), bytes))
        return false;
    // Record 3 starts after two whole records. The end is checked against the file as it is now,
    // not against PlaceCount, so a file shortened since loading gives false and leaves the buffer
    // as it was.
    const size_t start = static_cast<size_t>(recordNumber - 1) * PlaceRecordBytes;
    if (start + PlaceRecordBytes > bytes.size())
        return false;
    PlaceFile.PlaceRecordBuffer =
        DecodePlaceRecord(std::string_view(bytes).substr(start, PlaceRecordBytes));
    return true;
}

PlaceFields ShowPlaceRecord(const PlaceRecord& record)
{
    PlaceFields f;
    f.Placename = TrimTrailingBlanks(record.placeName);
    f.Country = TrimTrailingBlanks(record.country);
    f.TimezoneEntry = TrimTrailingBlanks(record.zoneText);
    // A text that does not parse is shown as it stands, never as the 0 of
    // the refusal, so that the user sees it and an edit keeps it.
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(record.latitudeText, value, error);
    f.Latitude = error ? TrimBlanks(record.latitudeText) : LatitudeText(value);
    value = 0;
    // Cleared so that a latitude that failed has no say in how the longitude is shown.
    error = VbFalse;
    ParseLongitude(record.longitudeText, value, error);
    f.Longitude = error ? TrimBlanks(record.longitudeText) : LongitudeText(value);
    return f;
}

PlaceFields ShowCurrentPlaceRecord(const std::string& folder)
{
    if (PlaceFile.PlaceCount <= 0)
        return {};
    if (PlaceFile.CurrentPlaceRecord > 0)
        ReadPlaceRecord(PlaceFile.CurrentPlaceRecord, folder);
    PlaceFields f = ShowPlaceRecord(PlaceFile.PlaceRecordBuffer);
    // The text replaces whatever zone the record holds, and SavePlaceRecord recognises it by the
    // same prefix.
    if (PlaceFile.PlaceRecordBuffer.zoneTable >= 1)
        f.TimezoneEntry = UsesTableText(PlaceFile.PlaceRecordBuffer.zoneTable);
    return f;
}

int PlaceListPositionOf(std::int16_t recordNumber)
{
    for (int p = 1; p <= PlaceFile.PlaceCount; ++p)
        if (PlaceFile.PlaceOrder[static_cast<size_t>(p)] == recordNumber)
            return p - 1;
    return -1;
}

// Takes one of two paths, with PlaceIsNew deciding before PlaceEdited. An edit overwrites one
// record in place and its texts are not parsed, so a coordinate that does not read survives a
// change to another field. A new record is checked field by field before the user is asked, then
// appended.
PlaceSaveResult SavePlaceRecord(const PlaceFields& fields, const std::string& folder)
{
    PlaceFileState& s = PlaceFile;
    const std::string path = PlaceFilePath(s.fileName, folder);
    if (!s.PlaceIsNew) {
        if (!s.PlaceEdited)
            return PlaceSaveResult::Nothing;
        const int answer = ShowMessage(std::string("Do you wish to save the changes that") +
                                           "\r\n" + "you made to the record?",
                                       msg::OKCancel | msg::Question, "Save Changes?");
        // Cleared before the answer is looked at, so a cancelled edit is not asked about again.
        s.PlaceEdited = false;
        if (answer != msg::OK)
            return PlaceSaveResult::Cancelled;
        if (s.CurrentPlaceRecord <= 0) {
            ShowMessage("You must use the NEW button before entering new place data.",
                        msg::Information, "Data Not Saved");
            return PlaceSaveResult::Refused;
        }
        // Read afresh because the whole file is written back: the other records must go out as
        // they stand on disk.
        std::string bytes;
        if (!ReadPlaceFileBytes(path, bytes))
            return PlaceSaveResult::Failed;
        const size_t start = static_cast<size_t>(s.CurrentPlaceRecord - 1) * PlaceRecordBytes;
        if (start + PlaceRecordBytes > bytes.size())
            return PlaceSaveResult::Failed;
        // The old record supplies the zone table number, which the fields carry only as text, and
        // the country to compare with.
        const PlaceRecord old =
            DecodePlaceRecord(std::string_view(bytes).substr(start, PlaceRecordBytes));
        const PlaceRecord edited = RecordOfFields(fields, old.zoneTable);
        // The encoded record must be exactly PlaceRecordBytes long, or every later record would
        // shift.
        bytes.replace(start, PlaceRecordBytes, EncodePlaceRecord(edited));
        if (!WritePlaceFileBytes(path, bytes))
            return PlaceSaveResult::Failed;
        // Keys and list order stay as loaded; a changed name reaches them with the next
        // LoadPlaceFile.
        s.PlaceRecordBuffer = edited;
        if (edited.country != old.country)
            CountryIndexStale = true;
        return PlaceSaveResult::Saved;
    }

    std::int16_t table = 0;
    const size_t usesAt = fields.TimezoneEntry.find(UsesTablePrefix);
    if (usesAt != std::string::npos) {
        // A place record keeps the table number in 16 bits; tables count from 1.
        const double number = Int(ValOr(std::string_view(fields.TimezoneEntry).substr(12), 0));
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        // It must stay ahead of the 16-bit cast.
        if (!(number >= 1 && number <= 32767)) {
            ShowMessage("\"" + fields.TimezoneEntry +
                            "\" does not name a time zone table: table numbers run from 1 "
                            "to 32767.",
                        msg::Exclamation, "Invalid Time Zone");
            return PlaceSaveResult::Refused;
        }
        table = static_cast<std::int16_t>(number);
    } else {
        float hours = 0;
        std::string abbreviation;
        VbBool error = VbFalse;
        // Called only as a check: hours and abbreviation are dropped, because the record stores
        // the typed text. The two coordinates below are treated the same way.
        ParseTimeZone(fields.TimezoneEntry, hours, abbreviation, error, true);
        if (error)
            return PlaceSaveResult::Refused;
    }
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(fields.Latitude, value, error);
    if (error)
        return PlaceSaveResult::Refused;
    ParseLongitude(fields.Longitude, value, error);
    if (error)
        return PlaceSaveResult::Refused;

    const int answer = ShowMessage(std::string("Do you wish to save the new record that") + "\r\n" +
                                       "you have just entered?",
                                   msg::OKCancel | msg::Question, "Save Changes?");
    // Cleared only now, so that a field refused above leaves the record new and the user can
    // correct it and save again.
    s.PlaceIsNew = false;
    s.PlaceEdited = false;
    if (answer != msg::OK)
        return PlaceSaveResult::Cancelled;
    std::string bytes;
    if (!ReadPlaceFileBytes(path, bytes))
        return PlaceSaveResult::Failed;
    // Counted from the file just read rather than PlaceCount, as the new record's number depends
    // on what is on disk.
    const std::int64_t count = PlaceRecordCountOf(static_cast<std::int64_t>(bytes.size()));
    // At 32,767 records the next number would be 32,768, which a 16-bit record number cannot hold.
    if (count >= MaxPlaceRecords) {
        ShowMessage(TooManyPlacesText(MaxPlaceRecords), msg::Exclamation, "Too Many Places");
        return PlaceSaveResult::Refused;
    }
    // Appended as record count + 1: stray bytes of a partial last record go.
    bytes.resize(static_cast<size_t>(count) * PlaceRecordBytes);
    const PlaceRecord added = RecordOfFields(fields, table);
    bytes += EncodePlaceRecord(added);
    if (!WritePlaceFileBytes(path, bytes))
        return PlaceSaveResult::Failed;
    CountryIndexStale = true;
    // Loading makes the first record of the list current and fills the buffer with it, so the two
    // assignments below must follow. With four records in the file, the added one becomes record
    // 5.
    LoadPlaceFile(folder);
    s.CurrentPlaceRecord = static_cast<std::int16_t>(count + 1);
    s.PlaceRecordBuffer = added;
    return PlaceSaveResult::Saved;
}

void ResetPlaceFile()
{
    // This drops even element 0 of both vectors; loops from 1 to PlaceCount still hold because the
    // count is 0.
    PlaceFile = PlaceFileState{};
}

ZN_PROGRAM_STATE_RESET(kResetData + 6, PlaceFile, ResetPlaceFile);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/place_db_model.h"

#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/messages/text_input.h"
#include "core/settings/program_settings.h"
#include "core/text/text_case.h"
#include "core/text/text_width.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "data/places/country_index.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "data/places/zone_tables.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace zn {

// Keeps the place list and the record shown in step with the place file, through the PlaceFile
// state shared with other code. Text typed into Fields stays pending until SavePending stores it,
// which the commands that move to another record or rewrite records do first. Changing the zone
// table or deleting reads the whole file into memory, edits or rebuilds the bytes and replaces the
// file in one write. Deleting then reloads the list, while a table change shows the current record
// again. List positions count from 0, but PlaceOrder slots and record numbers count from 1, hence
// the "+ 1" and "- 1" steps.
std::string PlaceRecordQuestion(const std::string& head, const PlaceRecord& r)
{
    auto field = [](const std::string& text, int width) {
        return FixTextWidth(text, static_cast<std::int16_t>(width));
    };
    return head + "\r\n\r\n" + field(r.placeName, PlaceNameChars) + "\r\n" +
           field(r.country, PlaceCountryChars) + "\r\n" + field(r.zoneText, PlaceZoneTextChars) +
           "\r\n" + field(r.longitudeText, PlaceLongitudeChars) + "\r\n" +
           field(r.latitudeText, PlaceLatitudeChars);
}

// Callers just stop on false, as the user has already been told here.
bool ReadPlaceBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    if (ReadWholeFile(path, bytes))
        return true;
    ShowMessage(path + "\r\n\r\nThe file cannot be read.", msg::Critical, "File Open Error");
    return false;
}

bool WritePlaceBytes(const std::string& path, const std::string& bytes)
{
    std::string error;
    if (WriteFileAtomically(path, bytes, &error))
        return true;
    ShowMessage(path + "\r\n\r\n" + error, msg::Critical, "File Open Error");
    return false;
}

// Record 3 starts at byte 146 and needs a file of at least 219 bytes; a shorter tail counts as no
// record. The view points into `file`, so that string must outlive it and stay unchanged while the
// view is in use.
std::string_view PlaceRecordBytesOf(const std::string& file, std::int16_t recordNumber)
{
    if (recordNumber < 1)
        return {};
    const size_t start = static_cast<size_t>(recordNumber - 1) * PlaceRecordBytes;
    if (start + PlaceRecordBytes > file.size())
        return {};
    return std::string_view(file).substr(start, PlaceRecordBytes);
}

PlaceDbModel::PlaceDbModel(std::string folder) : folder_(std::move(folder)) {}

std::string PlaceDbModel::Folder() const
{
    return folder_.empty() ? FolderPaths[fpPlaces] : folder_;
}

std::string PlaceDbModel::FilePath() const
{
    return PlaceFilePath(TrimTrailingBlanks(FileName), Folder());
}

void PlaceDbModel::Reload()
{
    // LoadPlaceFile is given only the folder, so the name has to be in PlaceFile before the call.
    PlaceFile.fileName = TrimTrailingBlanks(FileName);
    LoadPlaceFile(Folder());
    // One mark for each list position, sized after loading because the count comes from the file.
    // Marks made before are dropped, since their positions may now show other records.
    selected_.assign(static_cast<size_t>(PlaceFile.PlaceCount), false);
    Fields = ShowCurrentPlaceRecord(Folder());
    PlaceFile.PlaceEdited = false;
}

void PlaceDbModel::Load(PlaceNameOrder order)
{
    FileName = TrimTrailingBlanks(ProgramSettings.PlaceFileName);
    SetNameOrder(order);
}

void PlaceDbModel::Activate()
{
    // The second test catches the case where the name here still matches the setting but the
    // shared PlaceFile has been loaded from another file.
    if (TrimTrailingBlanks(FileName) != TrimTrailingBlanks(ProgramSettings.PlaceFileName) ||
        PlaceFile.fileName != TrimTrailingBlanks(FileName)) {
        FileName = TrimTrailingBlanks(ProgramSettings.PlaceFileName);
        Reload();
    }
}

void PlaceDbModel::SetNameOrder(PlaceNameOrder order)
{
    PlaceFile.order = order;
    Reload();
}

std::string PlaceDbModel::ItemText(int position) const
{
    if (position < 0 || position >= PlaceFile.PlaceCount)
        return {};
    const std::int16_t record = PlaceFile.PlaceOrder[static_cast<size_t>(position) + 1];
    // PlaceKeys is indexed by record number, so slot 0 holds no record. An order entry outside the
    // keys gives an empty text instead of a read past the end.
    if (record < 1 || static_cast<size_t>(record) >= PlaceFile.PlaceKeys.size())
        return {};
    return PlaceFile.PlaceKeys[static_cast<size_t>(record)];
}

int PlaceDbModel::CurrentPosition() const
{
    return PlaceListPositionOf(PlaceFile.CurrentPlaceRecord);
}

bool PlaceDbModel::IsSelected(int position) const
{
    return position >= 0 && static_cast<size_t>(position) < selected_.size() &&
           selected_[static_cast<size_t>(position)];
}

void PlaceDbModel::SetSelected(int position, bool selected)
{
    if (position >= 0 && static_cast<size_t>(position) < selected_.size())
        selected_[static_cast<size_t>(position)] = selected;
}

int PlaceDbModel::SelectedCount() const
{
    int n = 0;
    for (bool s : selected_)
        n += s ? 1 : 0;
    return n;
}

void PlaceDbModel::SelectAll(bool selected)
{
    selected_.assign(selected_.size(), selected);
}

PlaceSaveResult PlaceDbModel::SavePending()
{
    // Taken before the save, which may change the flag.
    const bool wasNew = PlaceFile.PlaceIsNew;
    const PlaceSaveResult result = SavePlaceRecord(Fields, Folder());
    // A new record makes the list longer and can shift the positions after it, so the marks, kept
    // by position, would point at other places. Saving an existing record keeps them.
    if (wasNew && result == PlaceSaveResult::Saved)
        selected_.assign(static_cast<size_t>(PlaceFile.PlaceCount), false);
    return result;
}

// The save comes first because Fields is overwritten below, and it happens even when the position
// is outside the list. PlaceOrder is read only after it, so the position is looked up in the order
// as it stands then.
void PlaceDbModel::Click(int position)
{
    SavePending();
    if (position < 0 || position >= PlaceFile.PlaceCount)
        return;
    PlaceFile.CurrentPlaceRecord = PlaceFile.PlaceOrder[static_cast<size_t>(position) + 1];
    // Emptied first, so that nothing of the former record can remain if the read fills in nothing.
    PlaceFile.PlaceRecordBuffer = PlaceRecord{};
    ReadPlaceRecord(PlaceFile.CurrentPlaceRecord, Folder());
    Fields = ShowCurrentPlaceRecord(Folder());
    PlaceFile.PlaceEdited = false;
}

void PlaceDbModel::FieldEntered(const std::string& text)
{
    keptText_ = TrimTrailingBlanks(text);
}

void PlaceDbModel::FieldLeft(const std::string& text)
{
    // Compared with the text kept by FieldEntered, without trailing blanks, so blanks added at the
    // end are no edit. The flag is only set here; leaving an unchanged box does not take back an
    // edit made in another one.
    if (TrimTrailingBlanks(text) != keptText_)
        PlaceFile.PlaceEdited = true;
}

void PlaceDbModel::LatitudeLeft()
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(TrimBlanks(Fields.Latitude), value, error);
    // Text that does not parse stays as typed. The rewrite comes before FieldLeft, so another
    // spelling of the same latitude, which ends up as the text the box had on entry, does not
    // count as an edit.
    if (!error)
        Fields.Latitude = LatitudeText(value);
    FieldLeft(Fields.Latitude);
}

void PlaceDbModel::LongitudeLeft()
{
    double value = 0;
    VbBool error = VbFalse;
    ParseLongitude(TrimBlanks(Fields.Longitude), value, error);
    if (!error) {
        Fields.Longitude = LongitudeText(value);
        // Local mean time is worked out from the longitude, so a new longitude makes the old LMT
        // text wrong. Other zones do not depend on it.
        if (UpperCaseAscii(TrimBlanks(Fields.TimezoneEntry).substr(0, 3)) == "LMT")
            TimezoneLeft();
    }
    FieldLeft(Fields.Longitude);
}

void PlaceDbModel::TimezoneLeft()
{
    const std::string text = TrimBlanks(Fields.TimezoneEntry);
    if (UpperCaseAscii(text.substr(0, 3)) != "LMT") {
        float hours = 0;
        std::string abbreviation;
        VbBool error = VbFalse;
        ParseTimeZone(text, hours, abbreviation, error, true);
        // The trim removes the joining blank when the zone has no abbreviation.
        if (!error)
            Fields.TimezoneEntry = TrimLeadingBlanks(abbreviation + " " + ZoneHoursText(hours));
    } else {
        // Local mean time of the longitude box: 15 degrees to the hour, west
        // (0 and more) "+", east "-".
        double longitude = 0;
        VbBool error = VbFalse;
        ParseLongitude(TrimBlanks(Fields.Longitude), longitude, error);
        int h = 0, m = 0, s = 0;
        // The 0.0001 hour, about a third of a second, guards against a quotient stored just below
        // a full second losing that second. Longitude 73.5 gives 4.9 + 0.0001 hours, which is
        // 4:54:00 and so "LMT+4:54:00"; -73.5 gives "LMT-4:54:00".
        DecimalToDMS(std::fabs(longitude) / 15.0 + 0.0001, h, m, s);
        char tail[16];
        std::snprintf(tail, sizeof tail, ":%02d:%02d", m, s);
        Fields.TimezoneEntry =
            std::string("LMT") + (longitude >= 0 ? "+" : "-") + std::to_string(h) + tail;
    }
    FieldLeft(Fields.TimezoneEntry);
}

void PlaceDbModel::New()
{
    SavePending();
    // Taken after the save, so Cancel goes back to the record that was current once the save was
    // done. Until the next save the new place exists only in Fields and the PlaceIsNew flag.
    currentBeforeNew_ = PlaceFile.CurrentPlaceRecord;
    PlaceFile.PlaceIsNew = true;
    Fields = PlaceFields{};
}

void PlaceDbModel::Enter()
{
    SavePending();
}

// Works in two stages: while a new place is being entered it only gives up that entry and shows
// the earlier record again; otherwise it lets the window close. Both flags are cleared first, so
// the abandoned text is no longer pending.
bool PlaceDbModel::Cancel()
{
    const bool wasNew = PlaceFile.PlaceIsNew;
    PlaceFile.PlaceEdited = false;
    PlaceFile.PlaceIsNew = false;
    if (wasNew) {
        PlaceFile.CurrentPlaceRecord = currentBeforeNew_;
        PlaceFile.PlaceRecordBuffer = PlaceRecord{};
        ReadPlaceRecord(PlaceFile.CurrentPlaceRecord, Folder());
        Fields = ShowCurrentPlaceRecord(Folder());
        return false;
    }
    // Rebuilt on closing rather than after each change, so several deletions in one visit cost one
    // rebuild.
    if (CountryIndexStale)
        RebuildCountryIndex(true, Folder());
    return true;
}

// Reads from the disk, not from PlaceRecordBuffer. `record` is left untouched on false, which lets
// callers give up without having changed what is shown.
bool PlaceDbModel::ReadCurrentRecord(PlaceRecord& record) const
{
    std::string bytes;
    if (!ReadPlaceBytes(FilePath(), bytes))
        return false;
    const std::string_view r = PlaceRecordBytesOf(bytes, PlaceFile.CurrentPlaceRecord);
    if (r.empty())
        return false;
    record = DecodePlaceRecord(r);
    return true;
}

bool PlaceDbModel::ShowCurrentAgain()
{
    if (PlaceFile.CurrentPlaceRecord < 1 || PlaceFile.PlaceIsNew)
        return false;
    PlaceRecord record;
    if (!ReadCurrentRecord(record))
        return false;
    PlaceFile.PlaceRecordBuffer = record;
    Fields = ShowCurrentPlaceRecord(Folder());
    PlaceFile.PlaceEdited = false;
    return true;
}

// Gives the chosen table to the marked records, not just the current one; the current record
// supplies the table to preselect. A new place has no record in the file yet, so for it the choice
// only goes into the zone box.
void PlaceDbModel::Table(const TableChooser& choose)
{
    if (PlaceFile.CurrentPlaceRecord < 1)
        return;
    PlaceRecord current;
    if (!ReadCurrentRecord(current))
        return;
    PlaceFile.PlaceRecordBuffer = current;
    const std::string caption =
        "TimeZone Table for " +
        (SelectedCount() == 1 ? TrimBlanks(current.placeName) : std::string("Selected Places"));
    const std::int32_t choice = choose ? choose(caption, current.zoneTable) : -1;
    if (choice >= 0 && choice <= MaxZoneTableNumber && !PlaceFile.PlaceIsNew) {
        std::string bytes;
        if (ReadPlaceBytes(FilePath(), bytes)) {
            bool changed = false;
            for (int p = 0; p < PlaceFile.PlaceCount; ++p) {
                if (!IsSelected(p))
                    continue;
                const std::int16_t n = PlaceFile.PlaceOrder[static_cast<size_t>(p) + 1];
                // Without this test the two writes below could land past the end of the bytes.
                if (PlaceRecordBytesOf(bytes, n).empty())
                    continue;
                // The table number takes the last two of the 73 bytes, low byte first. For record
                // 3 and table 300, `at` is 146 + 71 = 217, and the bytes written are 44 and 1, as
                // 300 = 1 * 256 + 44.
                const size_t at = static_cast<size_t>(n - 1) * PlaceRecordBytes + 71;
                bytes[at] = static_cast<char>(choice & 0xFF);
                bytes[at + 1] = static_cast<char>((choice >> 8) & 0xFF);
                changed = true;
            }
            // One write for all the marked records; with none marked the file is not touched.
            if (changed)
                WritePlaceBytes(FilePath(), bytes);
        }
    }
    if (!PlaceFile.PlaceIsNew) {
        // Reads the record back from the file, so that the fields show the table just written.
        // This also runs when no table was chosen.
        Click(CurrentPosition());
    } else if (choice >= 0) {
        Fields.TimezoneEntry = UsesTableText(choice);
    }
}

bool PlaceDbModel::Find()
{
    if (PlaceFile.PlaceCount < 1)
        return false;
    SavePending();
    std::string text;
    if (!AskUserText("Find Place", "Enter one or more characters to match with a place name.",
                     text) ||
        text.empty())
        return false;
    const std::string wanted = UpperCaseAscii(text);
    // The last place is the answer when no item sorts after the typed text.
    int found = PlaceFile.PlaceCount - 1;
    for (int p = 0; p < PlaceFile.PlaceCount; ++p)
        if (UpperCaseAscii(ItemText(p)) > wanted) {
            found = p;
            break;
        }
    Click(found);
    // Adds to the marks already set, so repeated searches can collect places for one command.
    SetSelected(found, true);
    return true;
}

void PlaceDbModel::Delete()
{
    // Saved before the file is read, so pending edits are in the bytes that get copied. It also
    // comes before the count in the question, since saving a new place clears the marks.
    SavePending();
    const int first = ShowMessage(
        std::to_string(SelectedCount()) +
            " records have been marked for deletion. Do you wish to confirm the deletion of "
            "each record individually?",
        msg::YesNoCancel + msg::Question, "Delete Places");
    // Yes asks about each marked record in turn, No deletes them all without asking again.
    if (first == msg::Cancel)
        return;
    std::string bytes;
    if (!ReadPlaceBytes(FilePath(), bytes))
        return;
    // Records to keep are gathered here in list order, so the rewritten file ends up sorted as the
    // list is and the record numbers can change.
    std::string kept;
    bool cancelled = false;
    for (int p = 0; p < PlaceFile.PlaceCount && !cancelled; ++p) {
        const std::string_view record =
            PlaceRecordBytesOf(bytes, PlaceFile.PlaceOrder[static_cast<size_t>(p) + 1]);
        if (record.empty())
            continue;
        bool keep = !IsSelected(p);
        if (!keep && first == msg::Yes) {
            const int answer = ShowMessage(PlaceRecordQuestion("Delete the following place record?",
                                                               DecodePlaceRecord(record)),
                                           msg::YesNoCancel + msg::Question, "Confirm Deletion");
            if (answer == msg::Cancel)
                cancelled = true;
            // Only No keeps a marked record. Cancel ends the scan, and then nothing gathered so
            // far is written.
            keep = answer == msg::No;
        }
        if (keep && !cancelled)
            kept.append(record);
    }
    if (!cancelled && WritePlaceBytes(FilePath(), kept))
        CountryIndexStale = true;
    // Needed because the record numbers and the count may have changed. It runs after a cancelled
    // scan too, which clears the marks.
    Reload();
}

// The caller's name decides where the place goes: into the favourites, into the default place, or
// into the boxes of `target`. The values come from PlaceRecordBuffer, the stored form of the
// record, and not from Fields.
bool PlaceDbModel::Select(const std::string& caller, PlaceDbTarget* target)
{
    SavePending();
    if (PlaceFile.CurrentPlaceRecord < 1)
        return false;
    const PlaceRecord& record = PlaceFile.PlaceRecordBuffer;
    PlaceEntry entry;
    entry.source = psPlaceFile;
    entry.placeName = PlaceEntryField(TrimBlanks(record.placeName));
    entry.country = PlaceEntryField(TrimBlanks(record.country));
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(TrimBlanks(record.latitudeText), value, error);
    entry.latitude = static_cast<float>(value);
    ParseLongitude(TrimBlanks(record.longitudeText), value, error);
    entry.longitude = static_cast<float>(value);
    float hours = 0;
    std::string abbreviation;
    ParseTimeZone(TrimBlanks(record.zoneText), hours, abbreviation, error, false);
    // A zone text that does not parse gives offset 0 without an abbreviation.
    entry.zone = error ? MakeZoneRecord(0, "") : MakeZoneRecord(hours, abbreviation);
    entry.zoneTable = record.zoneTable;
    DateTimeRecord now = CurrentDateTimeRecord();
    now.second = 0;

    const std::string name = TrimTrailingBlanks(caller);
    if (name == "frmPrefs") {
        AddToPlaceList(entry, plFavourites, 2);
        return true;
    }
    if (name == "MainMenu") {
        DefaultPlace.placeName = entry.placeName;
        DefaultPlace.country = entry.country;
        DefaultPlace.longitude = entry.longitude;
        DefaultPlace.latitude = entry.latitude;
        // Below 1 the record carries its own zone text; otherwise the zone is the one its table
        // gives for the present moment.
        if (entry.zoneTable < 1) {
            ParseTimeZone(TrimBlanks(record.zoneText), hours, abbreviation, error, false);
        } else {
            bool uncertain = false;
            LookupZoneOffset(entry.zoneTable, now.year, now.month, now.day, now.hour, now.minute,
                             entry.longitude, abbreviation, hours, uncertain, Folder());
        }
        DefaultPlace.zone = MakeZoneRecord(hours, abbreviation);
        SaveDefaultPlace();
        AddToPlaceList(entry, plFavourites, 1);
        return true;
    }
    // Still true, since a record was current; there are just no boxes to fill.
    if (!target)
        return true;
    const PlaceFields shown = ShowPlaceRecord(record);
    target->SetText("Placename", shown.Placename);
    target->SetText("Country", shown.Country);
    target->SetText("TimezoneEntry", shown.TimezoneEntry);
    target->SetText("Latitude", shown.Latitude);
    target->SetText("Longitude", shown.Longitude);
    // The moment for the zone table look-up is now, unless the window has a date of its own. An
    // unreadable date leaves today's date in place.
    DateTimeRecord when = now;
    if (name == "ChartEntry" || name == "SubsidEntry" || name == "DynamicEntry") {
        int day = 0, month = 0, year = 0, style = 0;
        ParseDate(TrimBlanks(target->Text("ChartDate")), day, month, year, error, style, true, 1,
                  0);
        if (!error)
            MakeDateRecord(year, month, day, when);
        int hour = 0, minute = 0, second = 0;
        // "DynamicEntry" has its time box left unread and so gets midnight, the same as an
        // unreadable time does in the other two windows.
        if (name != "DynamicEntry") {
            ParseClockTime(TrimBlanks(target->Text("ChartTime")), hour, minute, second, error,
                           true);
            if (error)
                hour = minute = second = 0;
        }
        MakeTimeRecord(hour, minute, second, when);
    }
    ApplyZoneTable(entry, when, Folder());
    // Written a second time: the text set above came from the record alone, while this one comes
    // from the entry after its zone table was applied for `when`.
    target->SetText("TimezoneEntry", TimeZoneRecordText(entry.zone));
    if (name == "ChartEntry" || name == "EventEntry" || name == "SubsidEntry")
        target->ShowLookupSuccess();
    return true;
}

// For the three checked boxes `text` is ignored and Fields is read instead, so the caller must
// have copied the boxes into Fields before this call.
void PlaceDbModel::BoxLeft(const std::string& box, const std::string& text)
{
    if (box == "Latitude")
        LatitudeLeft();
    else if (box == "Longitude")
        LongitudeLeft();
    else if (box == "TimezoneEntry")
        TimezoneLeft();
    else
        FieldLeft(text);
}

} // namespace zn

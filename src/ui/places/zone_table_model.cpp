// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/zone_table_model.h"

#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/zone_calendar.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace zn {

// Holds the rules of the zone table list and of the table editor, which pass a table between them
// through this one shared variable. The list puts a table's id here, runs the editor callback,
// then rereads the folder because the editor may have rewritten the files. The editor's Load takes
// the id and keeps the entries in memory, with the current entry mirrored as text in three fields.
// Commit carries that text back into the entry, and it has to succeed before another row becomes
// current or the table is saved. The editor's changes reach the files only through Save.
std::int32_t ZoneTableChoice = -1;

ZoneTableModel::ZoneTableModel(std::string folder) : folder_(std::move(folder)) {}

void ZoneTableModel::Fill(std::int32_t highlight)
{
    rows_.clear();
    // This row stays at index 0, which is why Edit and Delete refuse a highlight below 1.
    rows_.push_back({"! No Table !", 0});
    for (const ZoneTableListItem& item : ZoneTableListItems(folder_))
        rows_.push_back({item.text, item.number});
    highlighted_ = -1;
    // An id of 0 must not be searched for, since it would match "! No Table !" and highlight it.
    if (highlight > 0)
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].id == highlight) {
                highlighted_ = static_cast<int>(i);
                break;
            }
}

void ZoneTableModel::Load()
{
    Fill(ZoneTableChoice);
    // Reset once the highlight is set, so that closing the list without Select reports no choice.
    ZoneTableChoice = -1;
}

bool ZoneTableModel::Select()
{
    // Row 0 is allowed here, unlike in Edit and Delete: it gives the choice 0, meaning no table.
    if (highlighted_ < 0 || highlighted_ >= static_cast<int>(rows_.size()))
        return false;
    ZoneTableChoice = rows_[static_cast<size_t>(highlighted_)].id;
    return true;
}

void ZoneTableModel::Edit(const std::function<void()>& edit)
{
    if (highlighted_ < 1 || highlighted_ >= static_cast<int>(rows_.size()))
        return;
    // The id is copied because Fill clears the rows, after which the old index may belong to
    // another table.
    const std::int32_t id = rows_[static_cast<size_t>(highlighted_)].id;
    ZoneTableChoice = id;
    if (edit)
        edit();
    Fill(id);
    ZoneTableChoice = -1;
}

void ZoneTableModel::AddNew(const std::function<void()>& edit)
{
    ZoneTableChoice = 0;
    if (edit)
        edit();
    // With 0 nothing is highlighted, so a table just added still has to be picked from the list.
    Fill(0);
    ZoneTableChoice = -1;
}

void ZoneTableModel::Delete()
{
    if (highlighted_ < 1 || highlighted_ >= static_cast<int>(rows_.size()))
        return;
    if (ShowMessage("Are you sure that you wish to delete this entire table?",
                    msg::OKCancel + msg::Exclamation, "Confirm Deletion") == msg::Cancel)
        return;
    // A header with the table's number, a count of 0 and no entries asks for the table's removal.
    // A true result means failure, and the row then stays.
    ZoneTableHeader header;
    header.number = rows_[static_cast<size_t>(highlighted_)].id;
    header.count = 0;
    if (RebuildZoneTables(header, {}, folder_))
        return;
    rows_.erase(rows_.begin() + highlighted_);
    // The rows after the erased one have moved up, so the old index would now highlight a
    // different table.
    highlighted_ = -1;
}

void ZoneTableModel::Dump()
{
    if (ShowMessage("Dump entire set of zone tables to ascii file?", msg::OKCancel + msg::Question,
                    "Dump Tables?") == msg::Cancel)
        return;
    ExportZoneTablesText(folder_);
}

// ---------------------------------------------------------------------------

ZoneEditModel::ZoneEditModel(std::string folder) : folder_(std::move(folder)) {}

void ZoneEditModel::Load()
{
    current_ = -1;
    KnownZones.clear();
    // The known zones are read first because LoadFields, at the end of Load, looks up
    // abbreviations in them.
    LoadZoneList(ZoneTableFile(folder_, "lst"), KnownZones);
    Header = ZoneTableHeader{};
    Entries.clear();
    // Both 0 (a new table) and -1 (no choice) lead here.
    if (ZoneTableChoice < 1) {
        const DateTimeRecord now = CurrentDateTimeRecord();
        Header.name = "New Table " + DateRecordText(now) + " " + TimeRecordText(now);
        Header.continuation = ZoneTableUncertain;
    } else {
        const std::int32_t at = FindZoneTable(ZoneTableFile(folder_, "ndx"), ZoneTableChoice);
        if (at < 1 || !LoadZoneTable(ZoneTableFile(folder_, "bin"), at, Header, Entries)) {
            ShowMessage("Time zone table #" + std::to_string(ZoneTableChoice) + " cannot be read.",
                        msg::Critical, "Error");
            // Whatever a failed read left behind is dropped, but the number is kept so that a save
            // still goes to this table and not to a new one.
            Header = ZoneTableHeader{};
            Header.number = ZoneTableChoice;
            Entries.clear();
        }
    }
    Header.count = static_cast<std::int32_t>(Entries.size());
    nextTables_.clear();
    nextTables_.push_back({" None", 0});
    for (const ZoneTableListItem& item : ZoneTableListItems(folder_))
        nextTables_.push_back({item.text, item.number});
    Description = TrimBlanks(Header.name);
    // Save compares the description with this trimmed copy to see whether it was changed.
    opening_ = Description;
    txtDate.clear();
    txtTime.clear();
    TimezoneEntry.clear();
    if (!Entries.empty())
        LoadFields(static_cast<int>(Entries.size()) - 1);
}

int ZoneEditModel::NextTableRow() const
{
    // Zero and negative values stand for no following table and map to id 0, the " None" row. An
    // id that is not in the list also ends at row 0.
    const std::int32_t wanted = Header.continuation > 0 ? Header.continuation : 0;
    for (size_t i = 0; i < nextTables_.size(); ++i)
        if (nextTables_[i].id == wanted)
            return static_cast<int>(i);
    return 0;
}

void ZoneEditModel::SetVerify(bool checked)
{
    // One header field holds either the next table's id or a mark, so setting a mark here replaces
    // a next table chosen before.
    Header.continuation = checked ? ZoneTableUncertain : ZoneTableComplete;
}

void ZoneEditModel::ChooseNextTable(int row)
{
    if (row < 0 || row >= static_cast<int>(nextTables_.size()))
        return;
    const std::int32_t id = nextTables_[static_cast<size_t>(row)].id;
    // Choosing " None" keeps an uncertain mark; any other value becomes the complete mark.
    if (id > 0)
        Header.continuation = id;
    else
        Header.continuation = Verify() ? ZoneTableUncertain : ZoneTableComplete;
}

std::string ZoneEditModel::ZoneText(const ZoneChange& change) const
{
    // References from 1 up are ids in KnownZones, and lower ones are fixed offsets. An id missing
    // from the list gives an empty text.
    if (change.zoneReference >= 1) {
        for (const ZoneListEntry& z : KnownZones)
            if (z.id == change.zoneReference)
                return TrimBlanks(z.abbreviation);
        return {};
    }
    // A fixed offset: units of 1/900 hour, shown like a longitude.
    return LongitudeText(static_cast<double>(change.zoneReference + RawZoneReferenceBias) /
                         ZoneUnitsPerHour);
}

std::string ZoneEditModel::EntryText(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(Entries.size()))
        return {};
    const ZoneChange& c = Entries[static_cast<size_t>(entry)];
    // Stays empty for a fixed offset or an unknown id, so the last column is then blank.
    std::string offset;
    if (c.zoneReference >= 1)
        for (const ZoneListEntry& z : KnownZones)
            if (z.id == c.zoneReference)
                offset = ZoneHoursText(static_cast<float>(z.units) / ZoneUnitsPerHour);
    // Dates and times are packed in hundreds: 315 is month 3, day 15, and 200 is 2:00.
    return FormatDateText(c.monthDay % 100, c.monthDay / 100, c.year) + "\t" +
           FormatTimeText(c.hourMinute / 100, c.hourMinute % 100, 0) + "\t" + ZoneText(c) + "\t" +
           offset;
}

void ZoneEditModel::LoadFields(int entry)
{
    // The index is not checked here, so callers must pass one that exists.
    const ZoneChange& c = Entries[static_cast<size_t>(entry)];
    txtDate = FormatDateText(c.monthDay % 100, c.monthDay / 100, c.year);
    txtTime = FormatTimeText(c.hourMinute / 100, c.hourMinute % 100, 0);
    TimezoneEntry = ZoneText(c);
    current_ = entry;
}

void ZoneEditModel::DateEntered()
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(TrimBlanks(txtDate), day, month, year, error, style, false, 1, 0);
    // If the date does not read, January and the current year are kept instead. ReadFields hands
    // both values to ParseDate.
    keptMonth_ = error || month < 1 ? 1 : month;
    keptYear_ = error || year == 0 ? CurrentDateTimeRecord().year : year;
}

bool ZoneEditModel::ReadFields(ZoneChange& change)
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(TrimBlanks(txtDate), day, month, year, error, style, true, keptMonth_, keptYear_);
    if (error)
        return false;
    int hour = 0, minute = 0, second = 0;
    ParseClockTime(TrimBlanks(txtTime), hour, minute, second, error, true);
    if (error)
        return false;
    const std::string zone = TrimBlanks(TimezoneEntry);
    std::int32_t code = 0;
    // The first character decides: a digit or an empty field is read as an offset, anything else
    // is looked up as an abbreviation without regard to case. A leading sign therefore counts as a
    // name.
    if (!zone.empty() && !std::isdigit(static_cast<unsigned char>(zone[0]))) {
        const std::string wanted = UpperCaseAscii(zone);
        bool found = false;
        for (const ZoneListEntry& z : KnownZones)
            if (UpperCaseAscii(TrimBlanks(z.abbreviation)) == wanted) {
                code = z.id;
                found = true;
                break;
            }
        if (!found) {
            ShowMessage("This time zone entry is not in the list of recognised time zones.\r\n\r\n"
                        "Please try again.",
                        msg::Critical, "Not Found");
            return false;
        }
    } else {
        // An offset of 5 hours becomes 5 * 900 - 21600 = -17100, and ZoneText turns it back with
        // (-17100 + 21600) / 900 = 5. Offsets up to 24 hours stay at 0 or below, clear of the zone
        // ids.
        double hours = 0;
        ParseLongitude(zone, hours, error);
        if (error)
            return false;
        // The unit the zone table reader uses: 1/900 hour, biased by 21600.
        code =
            static_cast<std::int32_t>(std::lround(hours * ZoneUnitsPerHour)) - RawZoneReferenceBias;
    }
    // The result is written only after all three fields have been read, so a failure leaves the
    // caller's entry as it was.
    change.zoneReference = code;
    change.year = static_cast<std::int16_t>(year);
    change.monthDay = static_cast<std::int16_t>(month * 100 + day);
    change.hourMinute = static_cast<std::int16_t>(hour * 100 + minute);
    return true;
}

bool ZoneEditModel::Commit()
{
    // Having no current entry counts as success, so an empty table can still be saved.
    if (current_ < 0 || current_ >= static_cast<int>(Entries.size()))
        return true;
    ZoneChange change;
    if (!ReadFields(change))
        return false;
    Entries[static_cast<size_t>(current_)] = change;
    return true;
}

bool ZoneEditModel::SelectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(Entries.size()))
        return false;
    // Choosing the current row again skips the store, and LoadFields then replaces any unsaved
    // text with the stored entry.
    if (current_ >= 0 && current_ != row && !Commit())
        return false;
    LoadFields(row);
    return true;
}

bool ZoneEditModel::FieldLeft()
{
    if (current_ < 0)
        return true;
    if (!Commit())
        return false;
    LoadFields(current_);
    return true;
}

void ZoneEditModel::Add()
{
    ZoneChange change;
    const size_t n = Entries.size() + 1;
    if (n <= 2) {
        change = {1, 1900, 315, 200};
    } else {
        // The model is the entry two places before the new one, which suits tables that alternate
        // two changes a year: with 4 entries n is 5 and Entries[2] is used. The reference must not
        // be used after push_back, which may move the entries.
        const ZoneChange& earlier = Entries[n - 3];
        const auto y = earlier.year;
        const auto m = static_cast<std::int16_t>(earlier.monthDay / 100);
        const auto d = static_cast<std::int16_t>(earlier.monthDay % 100);
        // Weekday and week of the month are carried over, not the day number: Sunday 10 March
        // 2019, the second Sunday, leads to 8 March 2020.
        const std::int16_t w = WeekdayOf(y, m, d);
        const std::int16_t k = WeekOfMonthCode(d, DaysInMonth(y, m));
        const auto next = static_cast<std::int16_t>(y + 1);
        change = earlier;
        change.year = next;
        change.monthDay = static_cast<std::int16_t>(m * 100 + NthWeekdayOfMonth(next, m, w, k));
    }
    Entries.push_back(change);
    Header.count = static_cast<std::int32_t>(Entries.size());
    if (!SelectRow(static_cast<int>(Entries.size()) - 1)) {
        // The fields of the current entry did not read: the new entry is
        // there but the current one stays.
    }
}

void ZoneEditModel::DeleteEntry()
{
    if (Entries.empty() || current_ < 0 || current_ >= static_cast<int>(Entries.size()))
        return;
    const int removed = current_;
    Entries.erase(Entries.begin() + removed);
    Header.count = static_cast<std::int32_t>(Entries.size());
    current_ = -1;
    txtDate.clear();
    txtTime.clear();
    TimezoneEntry.clear();
    // The entry that moved into the gap becomes current, or the last one if the end was removed:
    // deleting index 4 of 5 gives min(4, 3) = 3.
    if (!Entries.empty())
        LoadFields(std::min(removed, static_cast<int>(Entries.size()) - 1));
}

bool ZoneEditModel::Sort(bool rebuild)
{
    const auto key = [](const ZoneChange& c) {
        // 30 April 1967 gives 19670430. The time of day is not part of the key, so entries of the
        // same date keep their order through the stable sort.
        return static_cast<std::int32_t>(c.year) * 10000 + c.monthDay;
    };
    bool needed = false;
    for (size_t i = 1; i < Entries.size(); ++i)
        if (key(Entries[i]) < key(Entries[i - 1]))
            needed = true;
    if (!needed)
        return false;
    std::stable_sort(Entries.begin(), Entries.end(),
                     [&](const ZoneChange& a, const ZoneChange& b) { return key(a) < key(b); });
    if (rebuild) {
        current_ = -1;
        LoadFields(static_cast<int>(Entries.size()) - 1);
    }
    return true;
}

bool ZoneEditModel::Save()
{
    if (!Commit())
        return false;
    // Copied after Commit and before Sort, so a failed write brings back the entered values in
    // their unsorted order, where current_ still matches the fields.
    const ZoneTableHeader before = Header;
    const std::vector<ZoneChange> entriesBefore = Entries;
    Sort(false);
    ZoneTableHeader header = Header;
    header.name = Description.substr(0, ZoneTableNameChars);
    header.count = static_cast<std::int32_t>(Entries.size());
    // The question appears only for a changed description. Yes sets the number to 0, which stands
    // for a new table; No keeps the number and updates that table.
    if (TrimBlanks(Description) != opening_ &&
        ShowMessage("The table description has been changed. Do you wish to save this as a new "
                    "table, or just to update its desription?\r\n\r\nClick YES to create a new "
                    "table, or NO just to update the description.",
                    msg::YesNo + msg::Question, "Create New Table?") == msg::Yes)
        header.number = 0;
    if (RebuildZoneTables(header, Entries, folder_)) {
        Header = before;
        Entries = entriesBefore;
        return false;
    }
    Header = header;
    return true;
}

void ZoneEditModel::ZonePicked(const std::string& choice)
{
    const std::string text = TrimBlanks(choice);
    // Without a blank, find gives npos and the whole text is taken.
    TimezoneEntry = text.substr(0, text.find(' '));
}

ZN_PROGRAM_STATE_RESET(kResetUi + 5, ZoneTableChoice, [] { ZoneTableChoice = -1; });

} // namespace zn

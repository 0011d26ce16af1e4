// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_form_transfer.h"

#include "core/settings/program_settings.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "platform/program_state.h"
#include "ui/entry/chart_entry_fields.h"

namespace zn {

// Carries a chart between an entry form and a ChartRecord, in both directions.
// GetChartRecordFromForm takes the chart type, then has ReadChartDetailsFromForm run the shared
// parsers over the form through FormFieldSource, and reads the remaining fields only when that
// parse succeeds. ShowChartRecordInForm goes the other way and turns record values back into texts
// and list indexes. Both go through helpers that pass over a field the form lacks, so forms with
// different boxes can share the code. Showing a chart also replaces EntryChartEvents; reading
// leaves it alone.
EventList EntryChartEvents;

namespace {

using F = ChartEntryField;

// The first `count` characters of a UTF-8 text.
std::string LeftChars(const std::string& text, size_t count)
{
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so the cut never splits a
        // character. With count 2, "aéb" (four bytes) is cut at byte index 3 and gives "aé".
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == count)
            return text.substr(0, i);
    }
    return text;
}

// The parsers of the date, time, zone and coordinate fields read the form
// through the field names.
class FormFieldSource : public ChartEntryFieldSource {
  public:
    explicit FormFieldSource(ChartEntryForm& form) : form_(form) {}
    bool HasControl(const std::string& name) const override
    {
        F field;
        return FieldOf(name, field) && form_.HasField(field);
    }
    std::string ControlText(const std::string& name) const override
    {
        F field;
        return FieldOf(name, field) ? form_.Text(field) : std::string();
    }
    void FocusControl(const std::string& name) override
    {
        F field;
        if (FieldOf(name, field))
            form_.FocusField(field);
    }

  private:
    static bool FieldOf(const std::string& name, F& field)
    {
        // Only these five names reach the form; for any other name HasControl is false, the text
        // is empty and a focus request does nothing.
        static const std::pair<const char*, F> names[] = {{"ChartDate", F::ChartDate},
                                                          {"ChartTime", F::ChartTime},
                                                          {"TimezoneEntry", F::TimezoneEntry},
                                                          {"Latitude", F::Latitude},
                                                          {"Longitude", F::Longitude}};
        for (const auto& [text, value] : names)
            if (name == text) {
                field = value;
                return true;
            }
        return false;
    }
    ChartEntryForm& form_;
};

std::string FieldText(const ChartEntryForm& form, F field)
{
    return form.HasField(field) ? form.Text(field) : std::string();
}

void SetFieldText(ChartEntryForm& form, F field, const std::string& text)
{
    if (form.HasField(field))
        form.SetText(field, text);
}

void SetFieldIndex(ChartEntryForm& form, F field, int index)
{
    if (form.HasField(field))
        form.SetListIndex(field, index);
}

// A missing list reads as -1, which the callers treat like a list with nothing selected.
int FieldIndex(const ChartEntryForm& form, F field)
{
    return form.HasField(field) ? form.ListIndex(field) : -1;
}

std::uint8_t ByteOf(int value)
{
    return static_cast<std::uint8_t>(value);
}

} // namespace

void ReadChartDetailsFromForm(ChartEntryForm& form, ChartDetails& details, int& failed)
{
    // Cleared first, so a value left from an earlier call cannot look like a failure of this one.
    failed = 0;
    FormFieldSource source(form);
    const ChartEntryFields parsed = ReadChartEntryFields(source);
    if (parsed.error) {
        failed = -1;
        return;
    }
    // Trimming comes before the cut, so leading blanks do not use up the limit. A form without one
    // of these boxes stores an empty text here, not the old value.
    details.Name = LeftChars(TrimBlanks(FieldText(form, F::ChartName)), ChartNameChars);
    details.Place = LeftChars(TrimBlanks(FieldText(form, F::Placename)), ChartPlaceChars);
    details.Country = LeftChars(TrimBlanks(FieldText(form, F::Country)), ChartCountryChars);
    details.Longitude = static_cast<float>(parsed.longitude);
    details.Latitude = static_cast<float>(parsed.latitude);
    MakeDateRecord(parsed.year, parsed.month, parsed.day, details.DateTime);
    MakeTimeRecord(parsed.hour, parsed.minute, parsed.second, details.DateTime);
    details.Zone = MakeZoneRecord(parsed.zoneHours, parsed.zoneText);
    details.CalendarStyle = ByteOf(parsed.calendarStyle);
}

void GetChartRecordFromForm(ChartEntryForm& form, ChartRecord& record, std::string& comment,
                            int& failed)
{
    const std::vector<int> items = form.ChartTypeItems();
    const int selected = FieldIndex(form, F::ChartType);
    // With no valid selection the record keeps the class and type it came with.
    if (selected >= 0 && static_cast<size_t>(selected) < items.size()) {
        const int item = items[static_cast<size_t>(selected)];
        // The item data packs both numbers: 2003 gives class 2 and type 3.
        record.ChartClass = ByteOf(item / 1000);
        record.ChartType = ByteOf(item % 1000);
    }
    ReadChartDetailsFromForm(form, record.Details, failed);
    // By now class and type may already be written, but the other fields and the comment are still
    // as the caller passed them.
    if (failed != 0)
        return;
    record.EventType = ByteOf(FieldIndex(form, F::EventType));
    record.Rating = LeftChars(FieldText(form, F::Rating), ChartRatingChars);
    record.Source = TrimBlanks(FieldText(form, F::Source));
    // List indexes count from 0 and the stored numbers from 1: the first item is stored as 1, and
    // no selection (-1) as 0.
    record.HouseSystem = ByteOf(FieldIndex(form, F::House) + 1);
    record.Zodiac = ByteOf(FieldIndex(form, F::ZodiacList) + 1);
    // Comes from the program settings, not from a box of the form.
    record.UserSVP = static_cast<float>(ProgramSettings.UserSVP);
    record.Coordinates = ByteOf(FieldIndex(form, F::Coords) + 1);
    // A chart entered in the form is never converse nor precession corrected.
    record.TypeParam1 = 0;
    record.TypeParam2 = 0;
    record.OptionBits = 0;
    record.TypeParam3 = 0;
    comment = TrimBlanks(FieldText(form, F::Comment));
}

void ShowChartDetailsInForm(ChartEntryForm& form, const ChartDetails& details,
                            const std::string& /*text*/)
{
    if (form.FormName() != "SubsidEntry")
        SetFieldText(form, F::ChartName, StripAtNull(details.Name));
    SetFieldText(form, F::ChartDate, DateRecordText(details.DateTime, details.CalendarStyle));
    SetFieldText(form, F::ChartTime, TimeRecordText(details.DateTime));
    SetFieldText(form, F::Placename, StripAtNull(details.Place));
    SetFieldText(form, F::Country, StripAtNull(details.Country));
    // In the chart entry window a changed date, time, place or country makes a look-up due and a
    // changed zone cancels it, so the zone must follow those four.
    SetFieldText(form, F::TimezoneEntry, TimeZoneRecordText(details.Zone));
    SetFieldText(form, F::Longitude, LongitudeText(details.Longitude));
    SetFieldText(form, F::Latitude, LatitudeText(details.Latitude));
}

void ShowChartRecordInForm(ChartEntryForm& form, const ChartRecord& record,
                           const std::string& comment, const EventList& events)
{
    ShowChartDetailsInForm(form, record.Details);
    // Selected before the search, so it stays when no item matches.
    SetFieldIndex(form, F::ChartType, 0);
    const int wanted = record.ChartClass * 1000 + record.ChartType;
    const std::vector<int> items = form.ChartTypeItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == wanted) {
            SetFieldIndex(form, F::ChartType, static_cast<int>(i));
            break;
        }
    SetFieldIndex(form, F::EventType, record.EventType);
    SetFieldIndex(form, F::House, record.HouseSystem - 1);
    SetFieldIndex(form, F::ZodiacList, record.Zodiac - 1);
    // Showing and reading back does not keep every value: a stored 3 selects index 1, which reads
    // back as 2.
    SetFieldIndex(form, F::Coords, record.Coordinates <= 1 ? 0 : 1);
    // The rating is read back untrimmed, so "B" returns as "B " with its blank.
    SetFieldText(form, F::Rating, StripAtNull(record.Rating) + " ");
    SetFieldText(form, F::Source, StripAtNull(record.Source));
    SetFieldText(form, F::Comment, comment);
    EntryChartEvents = events;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 9, EntryChartEvents, [] { EntryChartEvents = {}; });

} // namespace zn

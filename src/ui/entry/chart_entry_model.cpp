// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_entry_model.h"

#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_chart_slots.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/entry_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_names.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "data/tasks/task_list.h"
#include "platform/message_service.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/place_settings.h"
#include "ui/database/chart_saving.h"
#include "ui/database/new_chart.h"
#include "ui/entry/chart_form_transfer.h"
#include "ui/places/place_fields_model.h"

namespace zn {

// Keeps the texts, list choices and rules of a chart entry window apart from its widgets, asking
// an optional host for focus, busy state and hiding. A Prepare call fills the form and sets
// EditChartSlot, 0 for a new chart or the slot to recalculate. Leaving a box then normalises its
// text and keeps place, coordinates and zone in step, while LookupPending remembers that the place
// has still to be resolved for the present texts. AcceptChartEntry settles that, reads the form
// and calculates the chart. Form_Load has to run first, since it fills the lists and defaults.
std::int16_t EditChartSlot = 0;

namespace {

using F = ChartEntryField;

// Message texts use it twice in a row for a blank line between paragraphs.
constexpr const char* kCrLf = "\r\n";

// The chart kinds the window offers: natal or event, relocated, and the
// prenatal kinds of class 8.
constexpr int kNatalClass = 1, kNatalType = 1, kRelocatedType = 43;
constexpr int kPrenatalClass = 8, kFirstPrenatalType = 16, kLastPrenatalType = 36;
// These are indexes into EventTypeList, which starts at EventTypeNames[1], so index 3 shows
// EventTypeNames[4].
constexpr int kEventTypeUnspecified = 0, kEventTypeEvent = 3, kEventTypeHorary = 4;
constexpr int kFirstRatingString = 207, kRatingCount = 7;

} // namespace

ChartEntryModel::ChartEntryModel(ChartEntryHost* host) : host_(host) {}

// A field that was never set reads as empty, so callers need no check of their own.
std::string ChartEntryModel::Text(ChartEntryField field) const
{
    auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
}

// Setting the text a field already holds returns before the switch and leaves every flag alone.
// For changed text the order of calls matters: place, country, date and time make a lookup due,
// and a changed zone cancels it, so code that fills a whole form writes the zone after the place.
void ChartEntryModel::SetText(ChartEntryField field, const std::string& text)
{
    std::string& held = texts_[field];
    if (held == text)
        return;
    held = text;
    switch (field) {
    case F::ChartDate:
    case F::ChartTime:
    case F::Placename:
    case F::Country:
        LookupPending = true;
        break;
    case F::TimezoneEntry:
        // A zone typed or chosen by the user is kept.
        LookupPending = false;
        break;
    case F::ChartName:
        NameChanged = true;
        break;
    default:
        break;
    }
}

// Typed text cuts the link to the chosen row of the place list. SetText alone leaves PlaceIndex as
// it is, which Placename_Click depends on, because it sets the index first and the text after it.
void ChartEntryModel::TypeText(ChartEntryField field, const std::string& text)
{
    if (field == F::Placename)
        PlaceIndex = -1;
    SetText(field, text);
}

// Gives -1 for a list that was never set, the same value as for no selection.
int ChartEntryModel::ListIndex(ChartEntryField field) const
{
    auto it = indexes_.find(field);
    return it == indexes_.end() ? -1 : it->second;
}

void ChartEntryModel::SetListIndex(ChartEntryField field, int index)
{
    indexes_[field] = index;
}

void ChartEntryModel::FocusField(ChartEntryField field)
{
    if (host_)
        host_->FocusField(field);
}

void ChartEntryModel::SetCaptionNew()
{
    Caption = "New Chart Data Entry";
}

void ChartEntryModel::SetCaptionEdit()
{
    Caption = "Edit Chart Data";
}

// The text and the code go into two parallel lists, so both must grow together. Class 1 with type
// 43 is coded as 1043, class 8 with type 16 as 8016.
void ChartEntryModel::AddChartType(int chartClass, int chartType)
{
    ChartTypeList.push_back(EntryChartKindText(chartClass, chartType));
    ChartTypeData.push_back(chartClass * 1000 + chartType);
}

// Order matters here: btnRestore_Click writes the default zone before Form_Activate, whose
// NowButton_Click reads the zone text to find the present moment. The unspecified event type set
// on the way lasts only until then, because NowButton_Click selects the event type for transits.
void ChartEntryModel::Form_Load()
{
    LookupWarningText = std::string("A lookup for the Place and Country has not yet been performed "
                                    "so the Timezone, Latitude and Longitude may not be correct.") +
                        kCrLf + kCrLf +
                        "You need to enter a Place and a Country before clicking on the OK button.";
    LookupWarningTitle = "Place Lookup Warning";
    SetCaptionNew();

    // The name tables are used from entry 1 and the end of each range is exclusive, so this takes
    // entries 1 and 2, the houses 1 to 32 and the event types 1 to 5. A list index is therefore
    // one less than the table number.
    CoordsList.assign(CoordinateSystemNames.begin() + 1, CoordinateSystemNames.begin() + 3);
    HouseList.assign(HouseSystemNames.begin() + 1, HouseSystemNames.begin() + 33);
    EventTypeList.assign(EventTypeNames.begin() + 1, EventTypeNames.begin() + 6);
    SetListIndex(F::EventType, kEventTypeUnspecified);

    NowApplied = false;
    btnRestore_Click();

    SetListIndex(F::House, DefaultHouseSystemFor(ProgramSettings.Ayanamsa, CalcOptions()) - 1);
    // The setting counts from 1 and the list from 0: a setting of 2 selects index 1, and 0 would
    // give -1, so it is raised to the first row.
    SetListIndex(F::Coords, std::max(0, ProgramSettings.Coords - 1));

    RatingList.clear();
    for (int k = 0; k < kRatingCount; ++k) {
        const std::string entry = GetResourceText(200, kFirstRatingString - 200 + k);
        const size_t bar = entry.find('|');
        // The bar parts a short code from its description: "X|Y" is listed as "X - Y", and an
        // entry without a bar is shown unchanged.
        RatingList.push_back(bar == std::string::npos
                                 ? entry
                                 : entry.substr(0, bar) + " - " + entry.substr(bar + 1));
    }

    ChartTypeList.clear();
    ChartTypeData.clear();
    AddChartType(kNatalClass, kNatalType);
    AddChartType(kNatalClass, kRelocatedType);
    // The last type is included, which gives 21 prenatal kinds and, with the two natal ones, 23
    // rows.
    for (int type = kFirstPrenatalType; type <= kLastPrenatalType; ++type)
        AddChartType(kPrenatalClass, type);
    SetListIndex(F::ChartType, 0);

    RefreshOnActivate = true;
    Form_Activate();
}

void ChartEntryModel::UpdateCountLabels()
{
    CommentLabel = std::to_string(Text(F::Comment).size()) + " Chars";
    EventsLabel = std::to_string(EntryChartEvents.Count()) + " Events";
}

// Runs whenever the window becomes active, in three layers: the present moment is filled in once
// after each load, the counts are refreshed every time, and the lists and the focus only while
// RefreshOnActivate is set. Cancelling or accepting a chart sets that flag again for the next
// showing.
void ChartEntryModel::Form_Activate()
{
    if (!NowApplied) {
        NowButton_Click();
        NowApplied = true;
    }
    UpdateCountLabels();
    if (!RefreshOnActivate)
        return;
    int zodiac = ListIndex(F::ZodiacList);
    // A zodiac already chosen survives the refill; the setting, which counts from 1, is used only
    // when nothing is selected.
    if (zodiac < 0)
        zodiac = ProgramSettings.Ayanamsa - 1;
    ZodiacList.assign(ZodiacNames.begin() + 1, ZodiacNames.begin() + 18);
    SetListIndex(F::ZodiacList, zodiac);
    if (host_ && host_->WindowVisible())
        FocusField(F::ChartName);
    RefillPlaceList();
    // A refreshed form starts with a lookup due, whatever btnRestore_Click left, so accepting it
    // with CheckAuto on resolves the place first.
    LookupPending = true;
    RefreshOnActivate = false;
}

// An index beyond the new list is dropped: with 5 entries, 4 stays and 5 becomes -1.
void ChartEntryModel::RefillPlaceList()
{
    PlaceList = PlaceComboItems();
    if (PlaceIndex >= static_cast<int>(PlaceList.size()))
        PlaceIndex = -1;
}

// Name, date, time and place are deliberately left untouched. The zero in EditChartSlot sends
// AcceptChartEntry down the path for new charts.
void ChartEntryModel::PrepareNew()
{
    EditChartSlot = 0;
    SetText(ChartEntryField::Comment, "");
    SetListIndex(ChartEntryField::ChartType, 0);
    ApplyEnabled = true;
    SetCaptionNew();
    EntryChartEvents = EventList{};
}

void ChartEntryModel::PrepareCopyOf(int slot)
{
    EditChartSlot = 0;
    SetCaptionNew();
    ApplyEnabled = true;
    ShowChartRecordInForm(*this, ChartSlot(slot).Chart, ChartSlotComment(slot),
                          ChartSlotEvents(slot));
}

// ApplyEnabled is off because accepting an edit hides the window and sets EditChartSlot back to 0,
// so there is no second round on the same slot.
void ChartEntryModel::PrepareEdit(int slot)
{
    EditChartSlot = static_cast<std::int16_t>(slot);
    ShowChartRecordInForm(*this, ChartSlot(slot).Chart, ChartSlotComment(slot),
                          ChartSlotEvents(slot));
    ApplyEnabled = false;
    SetCaptionEdit();
}

// EditChartSlot is 0 because the chart comes from a file and not from a slot, so it is calculated
// as a new one. The path and record number take effect only if ReplaceChecked is set by the time
// of AcceptChartEntry. ReplaceDetails keeps the details as they were before the user changes the
// boxes, for the saving code to use.
void ChartEntryModel::PrepareDatabaseEdit(const ChartRecord& record, const std::string& comment,
                                          const EventList& events, const std::string& path,
                                          std::int32_t n, bool replaceVisible)
{
    EditChartSlot = 0;
    ShowChartRecordInForm(*this, record, comment, events);
    ReplaceVisible = replaceVisible;
    ReplaceChecked = false;
    ReplaceFile = path;
    ReplaceRecord = n;
    ReplaceDetails = record.Details;
    ApplyEnabled = false;
    SetCaptionEdit();
}

// The date and time are written before LookupPlace, which reads them along with the place. Its
// result can be ignored here: a failure is remembered in unfound_, so a later OK does not silently
// use the coordinates of the previous place. An event type below 0 leaves the selection as it is.
void ChartEntryModel::PrepareNewFromClient(const std::string& name, int eventType,
                                           const std::string& time, const std::string& date,
                                           const std::string& country, const std::string& place)
{
    PrepareNew();
    SetText(ChartEntryField::ChartName, name);
    if (eventType >= 0)
        SetListIndex(ChartEntryField::EventType, eventType);
    SetText(ChartEntryField::ChartTime, time);
    SetText(ChartEntryField::ChartDate, date);
    SetText(ChartEntryField::Country, country);
    SetText(ChartEntryField::Placename, place);
    LookupPlace();
}

void ChartEntryModel::Field_GotFocus(ChartEntryField field)
{
    if (field == ChartEntryField::ChartName)
        ChartName_GotFocus();
    else if (field == ChartEntryField::ChartDate)
        ChartDate_GotFocus();
    else if (field == ChartEntryField::Placename)
        Placename_GotFocus();
}

// The second argument is the name of the control that receives the focus. The handlers need it to
// leave a box unchecked on the way to certain controls, such as the cancel button.
void ChartEntryModel::Field_LostFocus(ChartEntryField field, const std::string& to)
{
    using F = ChartEntryField;
    switch (field) {
    case F::ChartName:
        ChartName_LostFocus(to);
        break;
    case F::ChartDate:
        ChartDate_LostFocus(to);
        break;
    case F::ChartTime:
        ChartTime_LostFocus(to);
        break;
    case F::Placename:
        Placename_LostFocus(to);
        break;
    case F::Country:
        Country_LostFocus(to);
        break;
    case F::TimezoneEntry:
        TimezoneEntry_LostFocus(to);
        break;
    case F::Latitude:
        Latitude_LostFocus(to);
        break;
    case F::Longitude:
        Longitude_LostFocus(to);
        break;
    default:
        break;
    }
}

// Clearing the flag on entry means that only a change made during this visit to the box lets
// ChartName_LostFocus guess the event type, so a type picked by hand survives a mere pass through
// the name.
void ChartEntryModel::ChartName_GotFocus()
{
    NameChanged = false;
}

void ChartEntryModel::ChartName_LostFocus(const std::string& to)
{
    if (to == "CancelButton")
        return;
    const std::string name = TrimTrailingBlanks(Text(F::ChartName));
    if (name.empty()) {
        ShowMessage("Chart name must not be blank. Please enter a chart name.", msg::Critical,
                    "Error in Name");
        FocusField(F::ChartName);
    }
    if (!NameChanged)
        return;
    // The guess starts from unspecified and the later test wins: "Transit of Mars" becomes an
    // event, while "Transit of Mars?" becomes horary because of its last character.
    int type = kEventTypeUnspecified;
    if (LowerCaseAscii(name).find("transit") != std::string::npos)
        type = kEventTypeEvent;
    const std::string trimmed = TrimBlanks(name);
    if (!trimmed.empty() && trimmed.back() == '?')
        type = kEventTypeHorary;
    SetListIndex(F::EventType, type);
}

void ChartEntryModel::ChartDate_GotFocus()
{
    EnterDateField(Text(F::ChartDate));
}

// A refused text stays in the box, and the focus goes back to it with nothing else changed. An
// accepted one is written back as LeaveDateField left it, then the chart name is rebuilt around
// the new date. The zone comes last, since RecomputeZone reads the date from its box.
void ChartEntryModel::ChartDate_LostFocus(const std::string& to)
{
    if (SkipsFieldCheck(PlaceFieldKind::Date, to))
        return;
    std::string text = Text(F::ChartDate);
    if (!LeaveDateField(text)) {
        FocusField(F::ChartDate);
        return;
    }
    SetText(F::ChartDate, text);
    SetText(F::ChartName, MakeEventChartName(TrimBlanks(Text(F::ChartName)), text));
    if (ZoneFollowsMoment(Text(F::TimezoneEntry), ZoneFieldStyle::Entry))
        RecomputeZone();
}

void ChartEntryModel::ChartTime_LostFocus(const std::string& to)
{
    if (SkipsFieldCheck(PlaceFieldKind::Time, to))
        return;
    std::string text = Text(F::ChartTime);
    if (!LeaveTimeField(text)) {
        FocusField(F::ChartTime);
        return;
    }
    SetText(F::ChartTime, text);
    // A zone entry that does not depend on the moment is left as the user entered it.
    if (ZoneFollowsMoment(Text(F::TimezoneEntry), ZoneFieldStyle::Entry))
        RecomputeZone();
}

void ChartEntryModel::Latitude_LostFocus(const std::string& to)
{
    if (SkipsFieldCheck(PlaceFieldKind::Latitude, to))
        return;
    std::string text = Text(F::Latitude);
    if (!LeaveLatitudeField(text)) {
        FocusField(F::Latitude);
        return;
    }
    SetText(F::Latitude, text);
}

void ChartEntryModel::Longitude_LostFocus(const std::string& to)
{
    if (SkipsFieldCheck(PlaceFieldKind::Longitude, to))
        return;
    std::string text = Text(F::Longitude);
    if (!LeaveLongitudeField(text)) {
        FocusField(F::Longitude);
        return;
    }
    SetText(F::Longitude, text);
    // The longitude can alter the zone, so it is tested here as the date and time handlers test
    // the moment; the latitude handler has no such step.
    if (ZoneFollowsLongitude(Text(F::TimezoneEntry), ZoneFieldStyle::Entry))
        RecomputeZone();
}

// Works out the zone text from the zone, longitude, date and time boxes together, so a caller must
// store its own new text first. On an error the focus moves to the zone box, even when the user
// was leaving another one.
void ChartEntryModel::RecomputeZone()
{
    const ZoneFieldResult result = LeaveZoneField(
        {Text(F::TimezoneEntry), Text(F::Longitude), Text(F::ChartDate), Text(F::ChartTime)},
        ZoneFieldStyle::Entry);
    SetText(F::TimezoneEntry, result.text);
    if (result.error)
        FocusField(F::TimezoneEntry);
}

void ChartEntryModel::TimezoneEntry_LostFocus(const std::string& to)
{
    if (SkipsFieldCheck(PlaceFieldKind::Zone, to))
        return;
    RecomputeZone();
}

// A place written by the program or typed in full may equal a list entry without being linked to
// it. Such an entry is adopted as if it had been clicked, which also refills country, coordinates
// and zone.
void ChartEntryModel::Placename_GotFocus()
{
    const std::string text = Text(F::Placename);
    if (!text.empty() && PlaceIndex < 0) {
        for (size_t i = 0; i < PlaceList.size(); ++i)
            if (PlaceList[i] == text) {
                Placename_Click(static_cast<int>(i));
                break;
            }
    }
    CountryAtPlaceExit.clear();
}

// Takes over a row of the place list with the zone worked out for the entered date and time.
// Callers use it again on the same row when the moment has changed. An index outside the list does
// nothing.
void ChartEntryModel::Placename_Click(int index)
{
    if (index < 0 || index >= static_cast<int>(PlaceList.size()))
        return;
    PlaceIndex = index;
    SetText(F::Placename, PlaceList[static_cast<size_t>(index)]);
    DateTimeRecord when;
    int day = 0, month = 0, year = 0, calendar = 0;
    VbBool error = VbFalse;
    // A date or time that does not read is left out of the record, and the place is still applied.
    ParseDate(Text(F::ChartDate), day, month, year, error, calendar, true, 1, 0);
    if (error == VbFalse)
        MakeDateRecord(year, month, day, when);
    int hour = 0, minute = 0, second = 0;
    error = VbFalse;
    ParseClockTime(Text(F::ChartTime), hour, minute, second, error, true);
    if (error == VbFalse)
        MakeTimeRecord(hour, minute, second, when);
    const PlaceListChoice choice = ApplyPlaceListEntry(index, when, PlaceLookupOptionsNow());
    if (choice.chosen) {
        SetText(F::Country, choice.fields.Country);
        SetText(F::Latitude, choice.fields.Latitude);
        SetText(F::Longitude, choice.fields.Longitude);
        SetText(F::TimezoneEntry, choice.fields.TimezoneEntry);
        // The coordinates now belong to the chosen place, so the question about leftover ones no
        // longer applies.
        unfound_.set = false;
        if (choice.zoneAtDate && host_)
            host_->ShowLookupSuccess();
    }
    // Writing the place and country above has set the flag again, although the row has already
    // supplied everything a lookup would.
    LookupPending = false;
}

// On success the found spelling, coordinates and zone replace the boxes; on failure the boxes stay
// as they are and their texts are noted in unfound_. LookupPending is left to the callers, because
// SetText clears it only if the zone text really changes.
bool ChartEntryModel::LookupPlace()
{
    const PlaceFormTexts form{Text(F::Placename), Text(F::Country), Text(F::ChartDate),
                              Text(F::ChartTime)};
    PlaceFields fields;
    const bool found = LookupPlaceOnForm(form, fields, PlaceLookupOptionsNow());
    if (found) {
        SetText(F::Placename, fields.Placename);
        SetText(F::Country, fields.Country);
        SetText(F::Latitude, fields.Latitude);
        SetText(F::Longitude, fields.Longitude);
        SetText(F::TimezoneEntry, fields.TimezoneEntry);
        // The link is dropped before the refill, because the old row number may mean another place
        // in the new list.
        PlaceIndex = -1;
        RefillPlaceList();
        unfound_.set = false;
    } else {
        // The place files report their own failure; the atlas only when no
        // zone could be given or the atlas is missing.
        if (PlaceLookupOptionsNow().atlasInUse && !AtlasLookupFailureTold())
            ShowMessage("The place name '" + TrimBlanks(Text(F::Placename)) +
                            "' was not found in the atlas.",
                        msg::Exclamation, "Place Not Found");
        // AcceptChartEntry compares these four texts with the boxes. Once the user changes one of
        // them, the coordinates are no longer taken for leftovers.
        unfound_ = {true, Text(F::Placename), Text(F::Country), Text(F::Latitude),
                    Text(F::Longitude)};
    }
    return found;
}

void ChartEntryModel::Placename_LostFocus(const std::string& to)
{
    // No lookup is made on the way to OK, since AcceptChartEntry does that itself. The warning
    // comes only if no list row is chosen and the last lookup did not succeed.
    if (to == "OK_Command") {
        if (PlaceIndex < 0 && !LookupFound) {
            ShowMessage(LookupWarningText, msg::OKOnly, LookupWarningTitle);
            FocusField(F::Placename);
        }
        return;
    }
    const std::string text = Text(F::Placename);
    if (PlaceIndex < 0 && !text.empty()) {
        for (size_t i = 0; i < PlaceList.size(); ++i)
            if (PlaceList[i] == text) {
                Placename_Click(static_cast<int>(i));
                break;
            }
    }
    // On the way to the country box the lookup waits, as the country may still change;
    // Country_LostFocus then does it.
    if (to != "Country" && LookupPending && CheckAuto) {
        if (!TrimBlanks(Text(F::Placename)).empty()) {
            LookupFound = LookupPlace();
            if (LookupFound && host_)
                host_->ShowLookupSuccess();
        }
        // Cleared after a failure too, so the same texts are not looked up again each time the box
        // is left.
        LookupPending = false;
    }
    // Country_LostFocus compares against this to tell whether the country was changed after the
    // place was settled.
    CountryAtPlaceExit = Text(F::Country);
}

void ChartEntryModel::Country_LostFocus(const std::string& to)
{
    if (to == "OK_Command" || to == "Placename" || !CheckAuto)
        return;
    auto lookUp = [this] {
        LookupFound = LookupPlace();
        if (LookupFound && host_)
            host_->ShowLookupSuccess();
    };
    // With a lookup due there are three cases. A typed place is looked up unless it is blank, a
    // list row with the same country is applied again for the present date and time, and a list
    // row whose country was changed needs a full lookup.
    if (LookupPending) {
        if (PlaceIndex < 0) {
            if (!TrimBlanks(Text(F::Placename)).empty())
                lookUp();
        } else if (Text(F::Country) == CountryAtPlaceExit) {
            Placename_Click(PlaceIndex);
        } else {
            lookUp();
        }
        LookupPending = false;
    } else if (Text(F::Country) != CountryAtPlaceExit) {
        lookUp();
    }
}

// The zone box is read first, so the time shown is the present moment in that zone. The event type
// is set directly, because the guess from the word "transit" is made only when the user leaves the
// name box.
void ChartEntryModel::NowButton_Click()
{
    const DateTimeRecord now =
        NowInZoneText(Text(F::TimezoneEntry),
                      MakeZoneRecord(static_cast<float>(ProgramSettings.DefaultZoneHours),
                                     ProgramSettings.DefaultZoneAbbrev),
                      ProgramSettings.NowButtonGiveSecs);
    SetText(F::ChartTime, TimeRecordText(now));
    const std::string date = DateRecordText(now);
    SetText(F::ChartDate, date);
    SetText(F::ChartName, "Transits " + TrimTrailingBlanks(date));
    SetListIndex(F::EventType, kEventTypeEvent);
}

// The step works on copies of both boxes, with MakeEventChartName passed along so that a date in
// the chart name can follow. Both texts are stored before the zone is recomputed from them.
void ChartEntryModel::udDate_Click(int index, int step)
{
    TextBoxState dateBox{Text(F::ChartDate)};
    TextBoxState nameBox{Text(F::ChartName)};
    StepDateField(dateBox, nameBox, index, step, MakeEventChartName);
    SetText(F::ChartDate, dateBox.text);
    SetText(F::ChartName, nameBox.text);
    if (ZoneFollowsMoment(Text(F::TimezoneEntry), ZoneFieldStyle::Entry))
        RecomputeZone();
}

// The editor gets a copy, so changes are dropped unless it reports success. Without a host the
// list stays as it is.
void ChartEntryModel::btnEvents_Click()
{
    EventList edited = EntryChartEvents;
    if (host_ && host_->EditLifeEvents(edited, Text(F::ChartName)))
        EntryChartEvents = edited;
    UpdateCountLabels();
}

void ChartEntryModel::btnRestore_Click()
{
    SetText(F::Placename, TrimBlanks(DefaultPlace.placeName));
    PlaceIndex = -1;
    SetText(F::Country, TrimBlanks(DefaultPlace.country));
    SetText(F::TimezoneEntry, TimeZoneRecordText(DefaultPlace.zone));
    SetText(F::Latitude, LatitudeText(DefaultPlace.latitude));
    SetText(F::Longitude, LongitudeText(DefaultPlace.longitude));
    // The zone is written after the place: the restored place is not looked
    // up again, even when the zone text was already the same.
    LookupPending = false;
    // The coordinates are now those of the default place, not leftovers from a place that was not
    // found.
    unfound_.set = false;
}

void ChartEntryModel::SaveButton_Click()
{
    if (ShowMessage(GetResourceText(1360, 17), msg::OKCancel + msg::Question,
                    GetResourceText(1360, 18)) != msg::OK)
        return;
    // Every box is read before anything is stored, so that a default place
    // is never made of one new and two old values.
    float hours = 0;
    std::string abbreviation;
    // One flag serves all three parsers, since each refusal returns before the next box is read.
    VbBool error = VbFalse;
    ParseTimeZone(TrimBlanks(Text(F::TimezoneEntry)), hours, abbreviation, error, true);
    if (error != VbFalse) {
        FocusField(F::TimezoneEntry);
        return;
    }
    double latitude = 0, longitude = 0;
    ParseLatitude(Text(F::Latitude), latitude, error);
    if (error != VbFalse) {
        FocusField(F::Latitude);
        return;
    }
    ParseLongitude(Text(F::Longitude), longitude, error);
    if (error != VbFalse) {
        FocusField(F::Longitude);
        return;
    }
    PlaceEntry place;
    place.placeName = PlaceEntryField(TrimBlanks(Text(F::Placename)));
    place.country = PlaceEntryField(TrimBlanks(Text(F::Country)));
    place.zone = MakeZoneRecord(hours, abbreviation);
    place.latitude = static_cast<float>(latitude);
    place.longitude = static_cast<float>(longitude);
    // The default is kept both as a place entry, from which btnRestore_Click refills the boxes,
    // and in single settings, of which NowButton_Click reads the zone. The two must be changed
    // together.
    DefaultPlace = place;
    ProgramSettings.Place = place.placeName;
    ProgramSettings.Country = place.country;
    ProgramSettings.DefaultZoneHours = place.zone.hours;
    ProgramSettings.DefaultZoneAbbrev = place.zone.abbreviation;
    ProgramSettings.TimeZone = TimeZoneRecordText(place.zone);
    ProgramSettings.DefaultLatitude = place.latitude;
    ProgramSettings.DefaultLongitude = place.longitude;
    // The value texts keep their own copy of the default zone.
    ApplySettingsSnapshots();
    AddToPlaceList(place, plFavourites, 1);
    SaveDefaultPlace();
    // Has to follow AddToPlaceList, so that the list in the window shows the new favourite.
    RefillPlaceList();
    // The reverse of the shift in Form_Load: index 1 is stored as 2. With nothing selected, -1 is
    // stored as 0, which Form_Load turns into the first row.
    ProgramSettings.Coords = static_cast<std::int16_t>(ListIndex(F::Coords) + 1);
    WriteLoadedSetting("Coords");
}

// The window normally stays open for another chart, with the name box ready. Accepting can also
// hide it, as when a record in a file is replaced, hence the test before moving the focus.
void ChartEntryModel::btnApply_Click()
{
    AcceptChartEntry(false);
    if (host_ && host_->WindowVisible())
        FocusField(F::ChartName);
}

// The boxes keep their texts. What is reset is the state of this one showing: the next window, the
// offer to replace a record and the disabled apply button.
void ChartEntryModel::CancelButton_Click()
{
    if (host_)
        host_->HideWindow();
    HasNextForm = false;
    ApplyEnabled = true;
    ReplaceVisible = false;
    RefreshOnActivate = true;
}

namespace {

// A chart typed in while the user's actions are recorded: replayed, it is
// cast again at the moment its date rule gives (as recorded, the same).
void RecordCastChart(const CalcChartSlot& chart)
{
    // A result below 1 means there is no step to fill in, so the step list must not be indexed
    // with it.
    const int n = RecordTaskStep(TaskCastChart);
    if (n < 1)
        return;
    TaskStep& step = CurrentTaskList().Step(n);
    step.ChartRec = EncodeTaskChartRecord(chart.Chart);
    step.Rule.dateTime = chart.Chart.Details.DateTime;
    step.NewChart = chart.ChartId;
    CheckRecordedStep(n);
}

} // namespace

// Settles the place, reads the form, calculates, and then finishes separately for a new chart and
// for an edit. The early returns before the calculation leave the window open with its texts, so
// the user can correct them. With closeAfter false the window stays open after a new chart unless
// a file record is replaced.
void ChartEntryModel::AcceptChartEntry(bool closeAfter)
{
    if (LookupPending && CheckAuto) {
        // The row is applied again because the date or time may have changed since it was chosen,
        // and the zone depends on them.
        if (PlaceIndex >= 0) {
            Placename_Click(PlaceIndex);
            LookupPending = false;
        } else if (!TrimBlanks(Text(F::Placename)).empty()) {
            LookupFound = LookupPlace();
            if (LookupFound && !closeAfter && host_)
                host_->ShowLookupSuccess();
            // After a failure the flag ends up false and this call stops. Pressing OK again with
            // the same texts therefore reaches the question below instead of repeating the lookup.
            LookupPending = !LookupFound;
            if (LookupPending) {
                // "Place Not Found" has been shown; the user looks again.
                LookupPending = false;
                return;
            }
        } else {
            LookupPending = false;
        }
    } else if (unfound_.set && Text(F::Placename) == unfound_.place &&
               Text(F::Country) == unfound_.country && Text(F::Latitude) == unfound_.latitude &&
               Text(F::Longitude) == unfound_.longitude) {
        // The place was not found and the coordinates are still those of the
        // place shown before: calculate with them only when the user says so.
        const std::string text = "\"" + TrimBlanks(unfound_.place) +
                                 "\" was not found, so the latitude, longitude "
                                 "and time zone shown are still those of the previous place." +
                                 kCrLf + kCrLf + "Calculate the chart with them?";
        if (ShowMessage(text, msg::OKCancel + msg::Question, "Place Not Found") != msg::OK) {
            FocusField(F::Latitude);
            return;
        }
        // The answer holds until another lookup fails, so the question is not asked again for the
        // same texts.
        unfound_.set = false;
    }

    // From here on each return has to be preceded by notBusy, or the host stays busy.
    if (host_)
        host_->SetBusy(true);
    auto notBusy = [this] {
        if (host_)
            host_->SetBusy(false);
    };
    // Copied because EditChartSlot is reset before the method ends.
    const int editSlot = EditChartSlot;
    const CalcSettings options = CalcOptions();
    ChartRecord record;
    // An edit starts from the record in the slot, so anything the form does not write keeps its
    // value; a new chart starts from initial values.
    if (editSlot >= 1)
        record = ChartSlot(editSlot).Chart;
    else
        InitChartRecord(record, options);
    std::string comment;
    int failed = 0;
    GetChartRecordFromForm(*this, record, comment, failed);
    if (failed != 0) {
        notBusy();
        return;
    }
    // Both are worked out now because ReplaceVisible is cleared before they are last used. If
    // replacing was offered but not ticked, the result is a separate new chart and the database
    // window is hidden; if ticked, the file and record number go into the calculation; if not
    // offered, neither applies.
    const bool hideDatabase = ReplaceVisible && !ReplaceChecked;
    const bool replaceInFile = ReplaceVisible && ReplaceChecked;

    if (editSlot < 1) {
        const int slot = CalcRadixChart(record, comment, EntryChartEvents,
                                        replaceInFile ? ReplaceFile : std::string(),
                                        replaceInFile ? ReplaceRecord : 0, 0, options);
        // A slot below 1 means that no chart was made, so the slot must not be touched.
        if (slot >= 1)
            ChartSlot(slot).Saved = 0; // typed in: not in a chart file yet
        if (slot >= 1 && !replaceInFile)
            RecordCastChart(ChartSlot(slot));
        // Handed over before KeepNewChart, whose last argument announces the replacement.
        if (replaceInFile)
            ChartSaveState.replacedDetails = ReplaceDetails;
        KeepNewChart(slot, 0, replaceInFile);
        // Replacing a record ends the entry even when the caller asked to keep the window open.
        if ((closeAfter || replaceInFile) && host_)
            host_->HideWindow();
        ReplaceVisible = false;
        ApplyEnabled = true;
        if (hideDatabase && host_)
            host_->HideChartDatabase();
        notBusy();
        // The comment and the life events belong to the chart just entered;
        // the next chart starts without them.
        SetText(F::Comment, "");
        EntryChartEvents = EventList{};
        UpdateCountLabels();
        RefreshOnActivate = true;
        if (closeAfter && HasNextForm && host_)
            host_->ShowNextForm();
        // The next window is shown once only; a call that keeps the window open leaves it waiting
        // for the later OK.
        if (closeAfter)
            HasNextForm = false;
        return;
    }

    // An edit: the chart keeps its id, its slot and its place in a chart file.
    CalcChartSlot& before = ChartSlot(editSlot);
    // These are copies because the calculation writes into the same slot, after which the old id,
    // file, record number and details could no longer be read from it.
    const std::int16_t chartId = before.ChartId;
    const std::string savedFile = before.SavedFile;
    const std::int32_t savedRecord = before.RecordNumber;
    const ChartDetails savedDetails = before.Chart.Details;
    const std::int16_t retained = before.Retained;
    const int slot = CalcRadixChart(record, comment, EntryChartEvents, savedFile, savedRecord,
                                    editSlot, options);
    if (closeAfter && host_)
        host_->HideWindow();
    ReplaceVisible = false;
    if (slot >= 1) {
        CalcChartSlot& chart = ChartSlot(slot);
        // The recalculated chart differs from its stored record, so it counts as unsaved until the
        // automatic save below, while id and retained state are carried over from the old chart.
        chart.Saved = 0;
        chart.ChartId = chartId;
        chart.Retained = retained;
        CurrentChartSlot = static_cast<std::int16_t>(slot);
        int listed = slot;
        AddChartToList(listed, true, true, false);
        // Set again after listing, so that the edited chart is the current one whatever
        // AddChartToList has selected.
        CurrentChartSlot = static_cast<std::int16_t>(slot);
    }
    // The edit is over: the next accept without another PrepareEdit makes a new chart.
    EditChartSlot = 0;
    // Hides the window for every edit, also when closeAfter is false.
    if (host_)
        host_->HideWindow();
    if (slot >= 1 && !ChartSlot(slot).Saved && CalcOptions().autoSave) {
        // A chart that came from a chart file is written back over its own
        // record; one that was never saved is added to the current file.
        std::int16_t askForFile = 0;
        std::int16_t replace = 0;
        if (!savedFile.empty() && savedRecord > 0) {
            replace = -1;
            // These are the details from before the edit, since the slot already holds the new
            // ones.
            ChartSaveState.replacedDetails = savedDetails;
        }
        SaveChart(askForFile, replace);
    }
    if (slot >= 1)
        RetainChart(slot, 1, 1);
    SetText(F::Comment, "");
    UpdateCountLabels();
    RefreshOnActivate = true;
    notBusy();
    if (closeAfter && HasNextForm && host_)
        host_->ShowNextForm();
    if (closeAfter)
        HasNextForm = false;
}

} // namespace zn

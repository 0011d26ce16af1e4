// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/place_lookup.h"

#include "core/basic/file_open.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/country_index.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lists.h"
#include "data/places/zone_tables.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

#include <algorithm>
#include <sys/stat.h>

namespace zn {

// Finds a typed place and the zone in force there at a date, from the installed atlas look-up or
// from the place files, and carries the result to an entry window and the place lists.
// LookupPlaceOnForm reads the window, FindPlace searches, and PlaceEntryOfRecord turns a
// place-file record into an entry whose zone ApplyZoneTable settles. ApplyPlaceListEntry starts
// from an entry already listed and asks ZoneOfPlaceAtDate for its zone. The installed look-up, the
// warning flag and the current place file in PlaceFile are shared by all look-ups until
// ResetPlaceLookup resets them.
bool WarnNoZoneTable = true;

namespace {

// A function-local static is built at first use, so installing a look-up does not depend on the
// order in which the program's statics are set up.
std::shared_ptr<AtlasPlaceLookup>& InstalledAtlasLookup()
{
    static std::shared_ptr<AtlasPlaceLookup> lookup;
    return lookup;
}

// Both sides of a name or country comparison go through here, so typed and stored texts meet as
// trimmed, upper-case code page 1252 bytes.
std::string Capitals(std::string_view text)
{
    return UpperCp1252(Utf8ToCp1252(TrimBlanks(text)));
}

// How well a place name answers a typed one (both in capitals): 2 equal,
// 1 begins with it, 0 not at all.
int NameMatch(const std::string& name, const std::string& key)
{
    if (name == key)
        return 2;
    // An empty key would begin every name and give 1, which is why FindPlace refuses an empty name
    // first. For the key PARIS, "PARIS PLAGE" gives 1 and "PARI" gives 0.
    return name.size() >= key.size() && name.compare(0, key.size(), key) == 0 ? 1 : 0;
}

bool IsPlainFileName(const std::string& name)
{
    // The name is appended straight to the folder, so a separator or ".." could lead outside it.
    // Two dots in a row refuse the name anywhere, even in "a..b.plc".
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The best record of the other place files of one country name: equal name
// first, else the first whose name begins with the typed one.
bool FindInCountryFiles(const std::string& key, const std::string& countryName,
                        const std::string& currentFile, const std::string& folder,
                        PlaceRecord& found)
{
    const std::string country = Capitals(countryName);
    bool havePrefix = false;
    for (const std::string& file : CountryPlaceFiles(countryName, folder)) {
        // FindPlace has already searched the current file. Its name is held without the extension,
        // so ".plc" is added before comparing.
        if (Capitals(file) == Capitals(currentFile + ".plc") || !IsPlainFileName(file))
            continue;
        const std::string path = folder + file;
        if (!Exists(path))
            continue;
        std::vector<PlaceRecord> records;
        std::int64_t trailing = 0;
        if (!ReadPlaceFileRecords(path, records, trailing)) {
            std::int16_t number = OpenDataFile(path, dfInput, 0, false, true);
            CloseDataFile(number);
            continue;
        }
        for (const PlaceRecord& r : records) {
            // Being listed for the country is not enough: the record itself must carry that
            // country name.
            if (Capitals(r.country) != country)
                continue;
            const int match = NameMatch(Capitals(r.placeName), key);
            // An equal name ends the search at once and replaces a prefix match kept earlier, even
            // one from another file.
            if (match == 2) {
                found = r;
                return true;
            }
            // Only the first prefix match is kept; the search goes on through the remaining files
            // in case an equal name follows.
            if (match == 1 && !havePrefix) {
                found = r;
                havePrefix = true;
            }
        }
    }
    return havePrefix;
}

bool& FailureTold()
{
    static bool told = false;
    return told;
}

bool FindInAtlas(const std::string& place, const std::string& country, const DateTimeRecord& when,
                 PlaceEntry& entry, const PlaceLookupOptions& options)
{
    // Cleared before anything else, so that a failure told by an earlier atlas look-up does not
    // silence the window after this one.
    FailureTold() = false;
    const auto& lookup = InstalledAtlasLookup();
    if (!lookup)
        return false;
    const AtlasPlaceAnswer answer = lookup->Lookup(
        {place + ", " + AtlasRegionName(country, options.homeIsAustralasian), when, true});
    FailureTold() = !answer.found && answer.told;
    // The entry is overwritten even when nothing was found, so callers must go by the return
    // value.
    entry = answer.place;
    if (!answer.found)
        return false;
    entry.country = PlaceEntryField(StripAtNull(entry.country));
    std::string abbreviation = StripAtNull(entry.zone.abbreviation);
    // This tests the country name the atlas gave, so it must run before the typed country is put
    // back below.
    if (entry.country == "United Kingdom" && abbreviation == "UT")
        abbreviation = "GMT";
    entry.zone = MakeZoneRecord(entry.zone.hours, abbreviation);
    // The atlas may have been asked under another name: a typed "NSW" goes out as "Australia" but
    // stays "NSW" in the entry.
    if (!answer.countryChanged)
        entry.country = PlaceEntryField(country);
    return true;
}

} // namespace

bool AtlasLookupFailureTold()
{
    return FailureTold();
}

void InstallAtlasPlaceLookup(std::shared_ptr<AtlasPlaceLookup> lookup)
{
    // A null pointer uninstalls the look-up. Do not replace it while a Lookup is running: the
    // callers hold a reference to this pointer, not a share of the object.
    InstalledAtlasLookup() = std::move(lookup);
}

std::string AtlasRegionName(const std::string& country, bool homeIsAustralasian)
{
    static const char* const states[] = {"ACT", "QLD", "NSW", "NT", "SA", "TAS", "VIC"};
    for (const char* s : states)
        if (country == s)
            return "Australia";
    if (country == "WA" && homeIsAustralasian)
        return "Australia";
    return country;
}

void ApplyZoneTable(PlaceEntry& entry, const DateTimeRecord& when, const std::string& folder)
{
    if (entry.zoneTable > 0) {
        std::string abbreviation = TrimBlanks(entry.zone.abbreviation);
        float hours = entry.zone.hours;
        // Starts true, so a table look-up that leaves the flag alone leads to the warning.
        bool uncertain = true;
        LookupZoneOffset(entry.zoneTable, when.year, when.month, when.day, when.hour, when.minute,
                         entry.longitude, abbreviation, hours, uncertain, folder);
        // The zone is stored even when it is uncertain; the message then asks the user to check
        // it.
        entry.zone = MakeZoneRecord(hours, abbreviation);
        if (uncertain)
            ShowMessage(std::string("The timezone lookup table does not extend to this date, so "
                                    "daylight savings may or may not be in effect for this "
                                    "date.") +
                            "\r\n\r\n" +
                            "Please verify that the timezone is correct before "
                            "proceeding!",
                        msg::Exclamation, "Time Zone Uncertain");
        return;
    }
    if (!WarnNoZoneTable)
        return;
    const int answer = ShowMessage(
        std::string("There is no timezone lookup table for this location.") + "\r\n\r\n" +
            "Please verify that the timezone is correct before proceeding!" + "\r\n\r\n" +
            "Click OK if you wish to see this message again, or CANCEL to prevent it from "
            "appearing again.",
        msg::OKCancel | msg::Exclamation, "Time Zone Uncertain");
    if (answer == msg::Cancel)
        WarnNoZoneTable = false;
}

bool PlaceEntryOfRecord(const PlaceRecord& record, const DateTimeRecord& when, PlaceEntry& entry,
                        const std::string& folder)
{
    // Built in a local and copied out at the end, so a refused record leaves the caller's entry as
    // it was.
    PlaceEntry e;
    e.source = psPlaceFile;
    e.placeName = PlaceEntryField(TrimBlanks(record.placeName));
    e.country = PlaceEntryField(TrimBlanks(record.country));
    double latitude = 0, longitude = 0;
    VbBool latitudeError = VbFalse, error = VbFalse;
    ParseLatitude(TrimBlanks(record.latitudeText), latitude, latitudeError);
    ParseLongitude(TrimBlanks(record.longitudeText), longitude, error);
    // The value of a refused text is 0 (the parse has said why): never a
    // place on the equator.
    if (latitudeError || error)
        return false;
    e.latitude = static_cast<float>(latitude);
    e.longitude = static_cast<float>(longitude);
    float hours = 0;
    std::string abbreviation;
    ParseTimeZone(TrimBlanks(record.zoneText), hours, abbreviation, error, false);
    // Unlike a bad coordinate, a zone text that does not parse does not refuse the record: the
    // zone becomes 0 hours without abbreviation, and a zone table can still supply the real one.
    e.zone = error ? MakeZoneRecord(0, "") : MakeZoneRecord(hours, abbreviation);
    e.zoneTable = record.zoneTable;
    // Comes last because it reads the longitude, zone and table number set above.
    ApplyZoneTable(e, when, folder);
    entry = e;
    return true;
}

bool FindPlace(const std::string& place, const std::string& country, const DateTimeRecord& when,
               PlaceEntry& entry, const PlaceLookupOptions& options, const std::string& folder)
{
    if (options.atlasInUse)
        return FindInAtlas(place, country, when, entry, options);

    const std::string key = Capitals(place);
    if (key.empty())
        return false;
    PlaceFileState& file = PlaceFile;
    // A file that is already loaded stays the current one; the name from the options is used only
    // when no file name is set.
    if (file.PlaceCount < 1) {
        if (file.fileName.empty())
            file.fileName = options.placeFileName;
        LoadPlaceFile(folder);
    }

    // The current file, in list order: an equal name beats a longer one, the
    // typed country (or one of its State.INI names) lifts a match above one of
    // another country.
    std::vector<std::string> countries{Capitals(country)};
    for (const std::string& name : CountryAlternates(TrimBlanks(country), folder))
        countries.push_back(Capitals(name));
    auto isTypedCountry = [&](const std::string& recordCountry) {
        return std::find(countries.begin(), countries.end(), Capitals(recordCountry)) !=
               countries.end();
    };
    std::vector<PlaceRecord> records;
    std::int64_t trailing = 0;
    bool recordsRead = false;
    int best = 0;
    int bestRank = 0;
    // PlaceOrder counts from 1 and gives a record number, which in turn indexes PlaceKeys. Rank 4
    // cannot be beaten, so it ends the loop.
    for (int p = 1; p <= file.PlaceCount && bestRank < 4; ++p) {
        const std::int16_t number = file.PlaceOrder[static_cast<size_t>(p)];
        const std::string& k = file.PlaceKeys[static_cast<size_t>(number)];
        const int match = NameMatch(Capitals(PlaceNameOfKey(k, file.order)), key);
        if (match == 0)
            continue;
        // Ranks: 1 prefix, 2 prefix in the typed country, 3 equal name, 4 equal name in the typed
        // country. For "Paris" typed with France, Paris in another country (3) beats Paris Plage
        // in France (2).
        int rank = match == 2 ? 3 : 1;
        // The country needs the whole file read, so it is checked only when the extra point could
        // win: with bestRank 2, a prefix match can reach no more than 2 and is passed over.
        if (rank + 1 > bestRank) {
            if (!recordsRead)
                recordsRead =
                    ReadPlaceFileRecords(PlaceFilePath(file.fileName, folder), records, trailing);
            // Record n lies at index n - 1. When the file could not be read, records is empty and
            // the name alone decides the rank.
            if (number <= static_cast<std::int64_t>(records.size()) &&
                isTypedCountry(records[static_cast<size_t>(number - 1)].country))
                ++rank;
        }
        // Strictly greater, so among equal ranks the earliest in list order wins.
        if (rank > bestRank) {
            bestRank = rank;
            best = p;
        }
    }
    // One match in the current file, even of rank 1, settles the search; the other files are tried
    // only when there is none.
    if (best > 0) {
        file.CurrentPlaceRecord = file.PlaceOrder[static_cast<size_t>(best)];
        if (!ReadPlaceRecord(file.CurrentPlaceRecord, folder))
            return false;
        return PlaceEntryOfRecord(file.PlaceRecordBuffer, when, entry, folder);
    }

    // The other files of the country and of its alternative names.
    if (CountryIndexStale)
        RebuildCountryIndex(true, folder);
    const std::string typedName = TrimBlanks(country);
    PlaceRecord record;
    bool found = FindInCountryFiles(key, typedName, file.fileName, folder, record);
    // The alternates are tried in turn only when the typed country gave nothing, not even a prefix
    // match.
    if (!found)
        for (const std::string& name : CountryAlternates(typedName, folder)) {
            found = FindInCountryFiles(key, name, file.fileName, folder, record);
            if (found)
                break;
        }
    if (!found) {
        ShowMessage("The place name '" + place + "' was not found in any place file.",
                    msg::Exclamation, "Place Not Found");
        return false;
    }
    return PlaceEntryOfRecord(record, when, entry, folder);
}

// Both entry and zone are read and written: entry may be replaced by a freshly looked-up one, and
// zone supplies the starting values for a zone table.
bool ZoneOfPlaceAtDate(PlaceEntry& entry, const DateTimeRecord& when, ZoneRecord& zone,
                       std::string& message, const PlaceLookupOptions& options,
                       const std::string& folder)
{
    bool uncertain = false;
    message.clear();
    const std::string name = TrimBlanks(entry.placeName);
    const std::string country = TrimBlanks(entry.country);
    switch (entry.source) {
    case psTyped: {
        if (options.atlasInUse) {
            const auto& lookup = InstalledAtlasLookup();
            if (lookup) {
                // Asks without the duplicate check, so the user is not made to choose again. When
                // nothing is found, the entry keeps the zone it had.
                const AtlasPlaceAnswer answer =
                    lookup->Lookup({name + ", " + country, when, false});
                if (answer.found)
                    entry = answer.place;
            }
        } else {
            PlaceEntry refreshed;
            // A place found here comes back with source psPlaceFile, so a later call with the same
            // entry takes that branch instead.
            if (FindPlace(name, country, when, refreshed, options, folder))
                entry = refreshed;
        }
        zone = MakeZoneRecord(entry.zone.hours, TrimBlanks(entry.zone.abbreviation));
        break;
    }
    case psPlaceFile: {
        if (entry.zoneTable == 0) {
            PlaceLookupOptions placeFiles = options;
            // Without this copy of the options, FindPlace would go to the atlas whenever it is in
            // use.
            placeFiles.atlasInUse = false;
            PlaceEntry refreshed;
            if (FindPlace(name, country, when, refreshed, placeFiles, folder))
                entry = refreshed;
        }
        // Tested again, not as an else, because the refreshed entry may have brought a table
        // number with it.
        if (entry.zoneTable > 0) {
            std::string abbreviation = TrimBlanks(zone.abbreviation);
            float hours = zone.hours;
            LookupZoneOffset(entry.zoneTable, when.year, when.month, when.day, when.hour,
                             when.minute, entry.longitude, abbreviation, hours, uncertain, folder);
            zone = MakeZoneRecord(hours, abbreviation);
        } else {
            zone = MakeZoneRecord(entry.zone.hours, TrimBlanks(entry.zone.abbreviation));
        }
        break;
    }
    case psAtlas: {
        const AtlasTimeChange change =
            AtlasTimeChangeAt(when.year, when.month, when.day, when.hour, when.minute,
                              entry.firstCode, entry.secondCode, entry.longitude);
        zone = MakeZoneRecord(change.Hours, change.Abbreviation);
        uncertain = change.Error;
        // The Illinois notice is shown only for a zone that was found, and only while its setting
        // is not 0.
        if (change.Illinois && !change.Error && ReadSettingValue(kIllinoisWarningKey) != 0)
            ShowMessage(IllinoisWarningText(), msg::Exclamation, "Zenthra");
        break;
    }
    default:
        break;
    }
    if (uncertain)
        message = "Unable to find required timezone table data entry. You may need to check the "
                  "timezone.";
    return uncertain;
}

DateTimeRecord ReadEntryPlaceAndDate(const PlaceFormTexts& form, std::string& place,
                                     std::string& country)
{
    place = TrimBlanks(form.Placename);
    country = TrimBlanks(form.Country);
    DateTimeRecord when;
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    // An empty date box is not parsed at all; the day then stays 0, which ApplyPlaceListEntry
    // takes as no date.
    if (!TrimBlanks(form.ChartDate).empty()) {
        ParseDate(form.ChartDate, day, month, year, error, style, false, 1, 0);
        if (!error)
            MakeDateRecord(year, month, day, when);
    }
    int hour = 0, minute = 0, second = 0;
    // Reset because a refused date would otherwise leave the flag set from the parse above.
    error = VbFalse;
    ParseClockTime(form.ChartTime, hour, minute, second, error, false);
    if (!error)
        MakeTimeRecord(hour, minute, second, when);
    return when;
}

bool ShowPlaceEntry(const PlaceEntry& entry, PlaceFields& fields)
{
    if (TrimBlanks(entry.placeName).empty())
        return false;
    fields.Placename = TrimBlanks(entry.placeName);
    fields.Country = TrimBlanks(entry.country);
    fields.TimezoneEntry = TimeZoneRecordText(entry.zone);
    fields.Latitude = LatitudeText(entry.latitude);
    fields.Longitude = LongitudeText(entry.longitude);
    return true;
}

bool LookupPlaceOnForm(const PlaceFormTexts& form, PlaceFields& fields,
                       const PlaceLookupOptions& options, const std::string& folder)
{
    std::string place, country;
    const DateTimeRecord when = ReadEntryPlaceAndDate(form, place, country);
    PlaceEntry entry;
    if (!FindPlace(place, country, when, entry, options, folder))
        return false;
    ShowPlaceEntry(entry, fields);
    AddToPlaceList(entry, plRecent, 1);
    return true;
}

PlaceListChoice ApplyPlaceListEntry(int listIndex, const DateTimeRecord& when,
                                    const PlaceLookupOptions& options, const std::string& folder)
{
    PlaceListChoice choice;
    if (listIndex < 0)
        return choice;
    choice.chosen = true;
    // The drop-down counts from 0, the combined list from 1: with three favourites, index 3 asks
    // for item 4, the first recent place.
    choice.entry = GetPlaceListEntry(listIndex + 1);
    ShowPlaceEntry(choice.entry, choice.fields);
    // ShowPlaceEntry fills nothing for an entry without a name, so these fields are set here in
    // any case.
    choice.fields.Country = TrimBlanks(choice.entry.country);
    choice.fields.TimezoneEntry = TimeZoneRecordText(choice.entry.zone);
    choice.fields.Latitude = LatitudeText(choice.entry.latitude);
    choice.fields.Longitude = LongitudeText(choice.entry.longitude);
    if (when.day == 0)
        return choice;
    ZoneRecord zone = choice.entry.zone;
    std::string message;
    // The entry may come back refreshed, but the country and coordinate texts stay those of the
    // listed place. When the zone is uncertain, the zone text does too.
    if (ZoneOfPlaceAtDate(choice.entry, when, zone, message, options, folder)) {
        ShowMessage(message, msg::Information, "Zenthra");
        return choice;
    }
    choice.fields.TimezoneEntry = TimeZoneRecordText(zone);
    choice.zoneAtDate = true;
    return choice;
}

void StartPlaces(const PlaceEntry& defaultPlace, const std::string& folder)
{
    LoadPersonalAtlas(folder);
    // Both lists are loaded before the default place is added, because adding a favourite can
    // change both: with five other favourites loaded, the fifth moves to the top of the recent
    // places.
    ReadWritePlaceList(plFavourites, false, folder);
    ReadWritePlaceList(plRecent, false, folder);
    DefaultPlace = defaultPlace;
    if (!TrimBlanks(defaultPlace.placeName).empty())
        AddToPlaceList(defaultPlace, plFavourites, 1);
    RebuildCountryIndex(false, folder);
}

void SavePlaceLists(const std::string& folder)
{
    // Both files are written whatever the first call returns, since a place can have moved from
    // one list to the other.
    ReadWritePlaceList(plFavourites, true, folder);
    ReadWritePlaceList(plRecent, true, folder);
}

void ResetPlaceLookup()
{
    WarnNoZoneTable = true;
    InstalledAtlasLookup().reset();
    // The index counts as current after a reset, so FindPlace does not rebuild it until the flag
    // is set again.
    CountryIndexStale = false;
    ResetPlaceFile();
    ResetPlaceLists();
    ResetPersonalAtlas();
}

ZN_PROGRAM_STATE_RESET(kResetData + 8, PlaceLookup, ResetPlaceLookup);

} // namespace zn

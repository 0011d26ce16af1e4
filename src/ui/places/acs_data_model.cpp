// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/acs_data_model.h"

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/text/name_text.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/text_compare.h"
#include "core/time/date_input.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/atlas_library.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lookup.h"
#include "platform/message_service.h"
#include "platform/program_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zn {

// Turns a typed place, date and time into coordinates and a time zone. MainLookup tries the
// personal atlas, then the atlas library, and falls back on lists of places or countries for the
// user to choose from; LookUpZone then works out the zone. AtlasPlace holds the place last taken
// and is shared by every model, as are the AtlasChoice values and AtlasChosenIndex, through which
// a chooser window gets its task and returns its answer. So AtlasPlace must be filled before
// LookUpZone runs, and AtlasChosenIndex set before a chooser opens.
PlaceEntry AtlasPlace;

namespace {

// Parts of a text between commas, trimmed; a comma at the very end adds no
// part, an empty text gives none.
std::vector<std::string> CommaParts(const std::string& text)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is huge and substr stops at the end of the text.
        // "Paris, France" gives "Paris" and "France", "Paris," only "Paris", and ", France" an
        // empty part and "France".
        parts.push_back(TrimBlanks(text.substr(start, comma - start)));
        if (comma == std::string::npos || comma + 1 == text.size())
            return parts;
        start = comma + 1;
    }
}

// "place, country" split at its last comma (a country name never holds one;
// the place part may: "Newport, Wales"); both trimmed. No comma: the whole
// text and no country.
std::pair<std::string, std::optional<std::string>> SplitAtLastComma(const std::string& text)
{
    const std::size_t comma = text.rfind(',');
    if (comma == std::string::npos)
        return {TrimBlanks(text), std::nullopt};
    // "Paris," gives an empty country, not a missing one, so MainLookup does not put its "XXX"
    // there.
    return {TrimBlanks(text.substr(0, comma)), TrimBlanks(text.substr(comma + 1))};
}

// The name the lists look for: the place part up to its first comma.
std::string ListedName(const std::string& placePart)
{
    return TrimBlanks(placePart.substr(0, placePart.find(',')));
}

std::string LibraryName(const std::string& text)
{
    // The text is cut at the null first, so that blanks standing before the null are trimmed as
    // well.
    return SimplifyAnsiLetters(TrimBlanks(StripAtNull(text)));
}

bool StartsWithNoCase(const std::string& name, const std::string& start)
{
    // A name shorter than the start never matches; an empty start matches every name.
    return name.size() >= start.size() &&
           CompareTextNoCase(name.substr(0, start.size()), start) == 0;
}

// Busy pointer for the length of a scope.
class Busy {
  public:
    explicit Busy(AtlasDialogHost* host) : host_(host)
    {
        if (host_)
            host_->SetBusy(true);
    }
    ~Busy()
    {
        if (host_)
            host_->SetBusy(false);
    }
    // Used before a chooser opens, so that the user does not have to pick a row under the busy
    // pointer.
    void Pause()
    {
        if (host_)
            host_->SetBusy(false);
    }
    void Resume()
    {
        if (host_)
            host_->SetBusy(true);
    }

  private:
    AtlasDialogHost* host_;
};

// Rows scroll so that the chosen one is the fifth visible row.
int TopRowFor(int selected)
{
    // Row 4 needs no scrolling; row 10 gives top row 6, so rows 6 to 10 are the first five shown.
    // No selection (-1) gives 0.
    return selected >= 5 ? selected - 4 : 0;
}

} // namespace

// Writes the offset of a zone and a short code after it. The kind decides how much is taken off
// the hours first: nothing for 0, one hour for 1 and 2, two for 3, half an hour for 5. With hours
// 5 and kind 3 the text is ZoneHoursText(3), a blank and "Dx2".
std::string GetZoneStr(float hours, int kind)
{
    std::string offset;
    switch (kind) {
    case 0:
        offset = ZoneHoursText(hours);
        break;
    case 1:
    case 2:
        offset = ZoneHoursText(hours - 1);
        break;
    case 3:
        offset = ZoneHoursText(hours - 2);
        break;
    case 4:
        offset = "LMT";
        break;
    case 5:
        offset = ZoneHoursText(hours - 0.5f);
        break;
    case 10:
        offset = "-> US Std Table";
        break;
    default:
        offset = "Undefined" + std::to_string(kind);
        break;
    }
    static const std::string codes = "   D  WARDx2   ";
    // The codes stand in fields of three characters, so kind 1 reads "D  " at 3 and kind 2 "WAR"
    // at 6. From kind 5 on the position is past the 15 characters and the code is empty; a
    // negative kind reads the blank first field.
    const std::size_t at = static_cast<std::size_t>(std::max(kind, 0)) * 3;
    const std::string code = at < codes.size() ? codes.substr(at, 3) : std::string();
    return offset + " " + code;
}

// The test is a square in degrees, not a distance: both differences are held against the same half
// width, and a place on the edge counts as inside.
bool PlaceInSquare(double placeLatitude, double placeLongitude, double latitude, double longitude,
                   float halfWidth)
{
    const float dLat = std::fabs(static_cast<float>(placeLatitude - latitude));
    // Wraps the difference so that places on either side of the 180 degree meridian are near each
    // other: 179 and -179 differ by 358, plus 180 is 538, modulo 360 is 178, less 180 is -2, so 2
    // degrees.
    const float dLon =
        std::fabs(static_cast<float>(ModReal(placeLongitude - longitude + 180, 360) - 180));
    return dLat <= halfWidth && dLon <= halfWidth;
}

// Tells whether the whole name fits the pattern: * stands for any run of characters, ? for one, #
// for a digit, and [a-c] or [!a-c] for one character in or not in a set. Letters are compared with
// their case. An empty pattern fits only an empty name.
bool LikePattern(const std::string& name, const std::string& pattern)
{
    // Backtracking on the last '*'.
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    // Tests one character against the pattern element at pi and moves pi past that element. The
    // caller passes a copy of its position and keeps it only on a match.
    auto matchOne = [&](std::size_t& pi, char c) {
        const char pc = pattern[pi];
        if (pc == '?') {
            ++pi;
            return true;
        }
        if (pc == '#') {
            ++pi;
            return c >= '0' && c <= '9';
        }
        // A bracket that is never closed matches nothing. For "[!a-c]" negate is 1, which skips
        // the mark and leaves "a-c" as the set.
        if (pc == '[') {
            const std::size_t close = pattern.find(']', pi + 1);
            if (close == std::string::npos)
                return false;
            bool negate = pattern[pi + 1] == '!';
            const std::string set = pattern.substr(pi + 1 + negate, close - pi - 1 - negate);
            pi = close + 1;
            bool in = false;
            for (std::size_t i = 0; i < set.size(); ++i) {
                // A hyphen makes a range only with a character on both sides; first or last in the
                // set it stands for itself.
                if (i + 2 < set.size() && set[i + 1] == '-') {
                    in = in || (c >= set[i] && c <= set[i + 2]);
                    i += 2;
                } else {
                    in = in || c == set[i];
                }
            }
            return in != negate;
        }
        ++pi;
        return pc == c;
    };
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; starP and starN record where to try again with a
            // longer run.
            starP = ++p;
            starN = n;
            continue;
        }
        std::size_t next = p;
        if (p < pattern.size() && matchOne(next, name[n])) {
            p = next;
            ++n;
            continue;
        }
        // On a mismatch the last star takes one more character and matching starts again behind
        // it. For "Newport" and "*port", starN goes from 0 to 3, where "port" fits. With no star
        // so far there is nothing to lengthen.
        if (starP == std::string::npos)
            return false;
        p = starP;
        n = ++starN;
    }
    // Stars left over at the end of the name can stand for nothing; any other element left means
    // no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Picks the row to preselect: the first that does not sort before the text. Among "Iowa", "Kansas"
// and "Ohio", "Kentucky" gives row 2; "Texas" sorts after them all and gives row 0. No rows give
// -1.
int BestMatchRow(const std::vector<AtlasListRow>& rows, const std::string& text)
{
    if (rows.empty())
        return -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (CompareTextNoCase(rows[i].Text, text) >= 0)
            return static_cast<int>(i);
    return 0;
}

AcsDataModel::AcsDataModel(AtlasDialogHost* host) : host_(host), atlasFolder_(AtlasFolder) {}

// An empty answer means there is nothing to say about this result, and MainLookup then shows no
// message. For an atlas that is not installed, a specific problem text goes before the general
// one.
std::string AcsDataModel::MessageOf(int result) const
{
    if (result == AtlasNameNotRecognised)
        return "The placename is not recognised.";
    if (result == AtlasNotInstalled && !AtlasInstallProblem().empty())
        return AtlasInstallProblem();
    if (result == AtlasNotInstalled)
        return "The ACS Atlas is not installed correctly for Windows.\r\n\r\nAtlas was not found "
               "at path: " +
               atlasFolder_ + "\r\n\r\nPlease re-install the ACS Atlas for Windows.";
    return {};
}

// Works out the zone of AtlasPlace at the typed date and time and leaves its text in HoursToUT.
// When it fails it has already told the user, so MainLookup sets told from its result.
// emptyOnError decides whether HoursToUT is then cleared or shows what the look-up returned.
bool AcsDataModel::LookUpZone(bool emptyOnError)
{
    int day = 0, month = 0, year = 0, style = 0, hour = 0, minute = 0, second = 0;
    VbBool error = VbFalse;
    ParseDate(LDate, day, month, year, error, style, !QuietDateAndTime, 1, 0);
    VbBool timeError = VbFalse;
    ParseClockTime(LTime, hour, minute, second, timeError, !QuietDateAndTime);
    // A place that carries its own zone record needs no search by date.
    if (HasFixedZone(AtlasPlace)) {
        HoursToUT = TimeZoneRecordText(AtlasPlace.zone);
        return true;
    }
    // A place without atlas codes cannot be looked up, so it gets a result already marked as an
    // error and goes through the failure branch below.
    const AtlasTimeChange zone =
        HasAtlasCodes(AtlasPlace)
            ? AtlasTimeChangeAt(year, month, day, hour, minute, AtlasPlace.firstCode,
                                AtlasPlace.secondCode, AtlasPlace.longitude)
            : AtlasTimeChange{0, "", true, false};
    if (zone.Error) {
        // Never a zone of +0:00 handed back as found: the look-up fails and
        // says why.
        if (emptyOnError)
            HoursToUT.clear();
        else
            HoursToUT = TrimBlanks(zone.Abbreviation + " " + ZoneHoursText(zone.Hours));
        // The message beeps.
        const std::string where = TrimBlanks(AtlasPlace.placeName) + ", " +
                                  TrimBlanks(AtlasPlace.country) + " on " + TrimBlanks(LDate);
        // Missing codes are tested first because no look-up was made for such a place, whatever
        // the year.
        std::string why;
        if (!HasAtlasCodes(AtlasPlace))
            why = "The personal atlas keeps no zone for this place. Add it again with its time "
                  "zone (Add/Del Places...), or type the zone.";
        else if (year > AtlasLastZoneYear)
            why = "Zones are known up to the year " + std::to_string(AtlasLastZoneYear) +
                  ", the end of the ephemeris. Type the zone.";
        else
            why = "The atlas has no zone for this place. Type the zone.";
        ShowMessage("No time zone can be given for " + where + ".\r\n\r\n" + why, msg::Exclamation,
                    "Zenthra");
        return false;
    }
    HoursToUT = TrimBlanks(zone.Abbreviation + " " + ZoneHoursText(zone.Hours));
    // The warning is only marked here; WarnIllinoisOnce shows it later, after the dialog has put
    // the results into its boxes.
    if (zone.Illinois && Interactive)
        IllinoisWarningDue = true;
    // Kept in the place itself, so that a copy of AtlasPlace, such as the one Lookup returns,
    // brings its zone along.
    AtlasPlace.zone = MakeZoneRecord(zone.Hours, zone.Abbreviation);
    return true;
}

// Looks up the text in Place and fills the result fields and AtlasPlace. A miss leads to a list,
// and a choice there counts as found; ShowCountryList comes back here with the chosen country. In
// the outcome, told means that a message has already been shown, and countryChanged that the
// country list was used, whatever came of it.
AtlasLookupOutcome AcsDataModel::MainLookup(bool checkDuplicates)
{
    AtlasLookupOutcome out;
    const std::string text = TrimBlanks(Place);
    const auto [placePart, typedCountry] = SplitAtLastComma(text);
    std::string country, searchText;
    if (!typedCountry) {
        // A text without a comma still gets a country part: "Paris" is searched as "Paris, XXX",
        // and the same "XXX" goes to the personal atlas and the lists.
        country = "XXX";
        searchText = text + ", XXX";
    } else {
        country = *typedCountry;
        searchText = text;
    }
    const std::string placeName = ListedName(placePart);

    // The personal atlas comes first, so an entry there wins over the library. It is asked for the
    // whole place part, while the lists use the name up to the first comma: "Newport, Wales, UK"
    // gives "Newport, Wales" here and "Newport" there.
    if (const std::optional<PlaceEntry> personal = FindPersonalAtlasPlace(placePart, country)) {
        AtlasPlace = *personal;
        City = placePart;
        County.clear();
        State = country;
        Latitude = LatitudeText(AtlasPlace.latitude);
        Longitude = LongitudeText(AtlasPlace.longitude);
        out.found = LookUpZone(true);
        out.told = !out.found;
        return out;
    }

    std::string city, county, state;
    AtlasCityData data{};
    const std::int32_t r = CurrentAtlasLibrary().ZFindCityA(searchText, city, county, state, data);
    city = LibraryName(city);
    out.duplicate = checkDuplicates && IsAtlasDuplicateCode(data[AtlasPlaceCodeSlot]);
    // An unknown city or county lists all places of the country, and an unknown country lists the
    // countries. Other errors get a message. A name found more than once lists the places that
    // start with it, but only if the caller asked for that check.
    if (out.duplicate || r < 0) {
        if (r == AtlasCityNotFound || r == AtlasCountyNotFound) {
            out.found = ShowPlaceList(0, placeName, country, 0, 0, 0);
        } else if (r == AtlasCountryNotFound) {
            out.found = ShowCountryList(placeName, country, true);
            out.countryChanged = true;
        } else if (!out.duplicate) {
            BeepIfSoundsOn();
            // A missing atlas is told at the first look-up of the run only.
            const bool tell = r != AtlasNotInstalled || TakeAtlasProblemNotice();
            // told is set only when a message was really shown, so a missing atlas that was
            // reported earlier in the run leaves it false.
            if (const std::string message = MessageOf(r); tell && !message.empty()) {
                ShowMessage(message, msg::Exclamation, "Zenthra");
                out.told = true;
            }
        } else {
            out.found = ShowPlaceList(3, placeName, country, 0, 0, 0);
        }
        return out;
    }

    City = city;
    County = LibraryName(county);
    State = LibraryName(state);
    // The library gives whole seconds of arc, 3600 to a degree: 185400 is 51.5 degrees.
    const double lat = data[AtlasLatitudeSlot] / 3600.0;
    const double lon = data[AtlasLongitudeSlot] / 3600.0;
    Latitude = LatitudeText(lat);
    Longitude = LongitudeText(lon);
    // Starts from an empty entry so that nothing of the previous place, such as its zone, is left
    // for LookUpZone to find.
    AtlasPlace = PlaceEntry{};
    AtlasPlace.source = psAtlas;
    AtlasPlace.placeName = PlaceEntryField(city);
    AtlasPlace.country = PlaceEntryField(State);
    AtlasPlace.latitude = static_cast<float>(lat);
    AtlasPlace.longitude = static_cast<float>(lon);
    AtlasPlace.firstCode = static_cast<std::int16_t>(data[AtlasCodeASlot]);
    AtlasPlace.secondCode = static_cast<std::int16_t>(data[AtlasCodeBSlot]);
    out.found = LookUpZone(true);
    out.told = !out.found;
    return out;
}

// Offers countries and looks the place up again in the chosen one. With searchByPlace the first
// pass lists only countries in which the library finds the place; if there are none, a second pass
// lists them by name alone. Without it the first pass is already the plain list.
bool AcsDataModel::ShowCountryList(const std::string& placeName, const std::string& countryName,
                                   bool searchByPlace)
{
    Busy busy(host_);
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    const std::string upper = UpperCaseAscii(TrimBlanks(countryName));
    // For these spellings the scan stops after the first 52 entries, in the second pass as well as
    // the first.
    const bool usOnly =
        searchByPlace && (upper == "US" || upper == "USA" || upper == "U.S." || upper == "U.S.A.");
    std::vector<AtlasListRow> rows;
    for (int pass = 0; pass < 2; ++pass) {
        const bool byPlace = searchByPlace && pass == 0;
        // Set anew in each pass, so that the chooser is told which kind of list the rows finally
        // hold.
        AtlasChoiceMode = byPlace ? AtlasChooseCountryOfPlace : AtlasChooseCountry;
        AtlasChoicePlace = placeName;
        rows.clear();
        std::int32_t n = atlas.ZGetCountryCount();
        if (usOnly)
            n = std::min(n, 52);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string name = LibraryName(atlas.ZGetCountryAtIndexA(i));
            if (name.empty())
                continue; // the blank entry names no country
            if (!byPlace) {
                // The row keeps the library's index, since skipped entries make row numbers and
                // indexes differ.
                rows.push_back({name, i});
                continue;
            }
            std::string city, county, state;
            AtlasCityData data{};
            if (atlas.ZFindCityA(placeName + ", " + name, city, county, state, data) >= 0)
                rows.push_back(
                    {LibraryName(city) + ", " + name + " (" + LibraryName(county) + ")", i});
        }
        if (!rows.empty() || !byPlace)
            break;
    }
    const int best = BestMatchRow(rows, countryName);
    AcsPlaceModel chooser(rows, best);
    // Cleared before the chooser opens, or an earlier choice would be taken as the answer. A value
    // of 0 means that nothing was chosen.
    AtlasChosenIndex = 0;
    busy.Pause();
    if (host_)
        host_->ShowChooser(chooser, TopRowFor(best));
    busy.Resume();
    bool found = false;
    if (AtlasChosenIndex > 0) {
        Place = placeName + ", " + LibraryName(atlas.ZGetCountryAtIndexA(AtlasChosenIndex));
        // Duplicates are not checked this time, so a name that occurs more than once does not open
        // another list.
        found = MainLookup(false).found;
    }
    return found;
}

// Copies one library place into the result fields and the given entry. The index counts within the
// country last set by ZSetCountryByNameA, so this must follow ScanPlaces with no other country set
// in between. The entry gets no zone here; ShowPlaceList calls LookUpZone afterwards.
void AcsDataModel::TakePlace(std::int32_t index, const std::string& country, PlaceEntry& into)
{
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    AtlasCityData data{};
    atlas.ZGetDataFields(index, data);
    const std::string name = LibraryName(atlas.ZGetCityAtIndexA(index));
    // The last three decimal digits of the place code are the county number: 12034 gives 34.
    const std::string county =
        LibraryName(atlas.ZGetCountyNameFromNumberA(data[AtlasPlaceCodeSlot] % 1000));
    const double lat = data[AtlasLatitudeSlot] / 3600.0;
    const double lon = data[AtlasLongitudeSlot] / 3600.0;
    Place = name + ", " + country;
    City = name;
    County = county;
    State = country;
    Latitude = LatitudeText(lat);
    Longitude = LongitudeText(lon);
    into = PlaceEntry{};
    into.source = psAtlas;
    into.placeName = PlaceEntryField(name);
    into.country = PlaceEntryField(country);
    into.latitude = static_cast<float>(lat);
    into.longitude = static_cast<float>(lon);
    into.firstCode = static_cast<std::int16_t>(data[AtlasCodeASlot]);
    into.secondCode = static_cast<std::int16_t>(data[AtlasCodeBSlot]);
}

namespace {

struct PlaceScan {
    // The atlas has no single country or state of that name ("USA" stands
    // for all the states): nothing is listed.
    bool countryUnknown = false;
    std::vector<AtlasListRow> rows;
    int best = -1;
    std::int32_t taken = 0; // a place taken without asking
};

// Steps 2 to 6 of the place list: the places of the country that match.
PlaceScan ScanPlaces(int kind, const std::string& placeName, float halfWidth, double latitude,
                     double longitude, const PlaceEntry* entry)
{
    // The kind picks the test: 0 takes every place, 1 those within the square, 2 those that fit
    // the pattern and 3 those that start with the name. Any other kind lists nothing.
    PlaceScan scan;
    std::string pattern;
    // A typed ? or * makes the name itself the pattern and turns the list of all places into a
    // filtered one, so "New*" lists only names that begin so. Other names get a fuzzy pattern,
    // which only kind 2 uses.
    if (placeName.find_first_of("?*") != std::string::npos) {
        pattern = placeName;
        if (kind == 0)
            kind = 2;
    } else {
        pattern = FuzzyNamePattern(placeName);
    }
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    // Must come before the city count and the reads by index, which work on the country set here.
    // It stays set for TakePlace.
    if (atlas.ZSetCountryByNameA(AtlasChoiceCountry) < 0) {
        scan.countryUnknown = true;
        return scan;
    }
    const std::int32_t n = atlas.ZGetCityCount();
    char wanted[2][32] = {};
    if (entry) {
        // Coordinates are compared as text with four decimals, because the entry holds floats and
        // the library values are computed as doubles; a direct comparison would fail on tiny
        // differences.
        std::snprintf(wanted[0], sizeof wanted[0], "%.4f", static_cast<double>(entry->latitude));
        std::snprintf(wanted[1], sizeof wanted[1], "%.4f", static_cast<double>(entry->longitude));
    }
    for (std::int32_t i = 0; i < n; ++i) {
        AtlasCityData data{};
        atlas.ZGetDataFields(i, data);
        const std::string name = LibraryName(atlas.ZGetCityAtIndexA(i));
        if (name.empty())
            continue; // the blank entry names no place
        const std::string county =
            LibraryName(atlas.ZGetCountyNameFromNumberA(data[AtlasPlaceCodeSlot] % 1000));
        const double lat = data[AtlasLatitudeSlot] / 3600.0;
        const double lon = data[AtlasLongitudeSlot] / 3600.0;
        bool match = false;
        switch (kind) {
        case 0:
            match = true;
            break;
        case 1:
            match = PlaceInSquare(lat, lon, latitude, longitude, halfWidth);
            break;
        case 2:
            match = LikePattern(name, pattern);
            break;
        case 3:
            match = StartsWithNoCase(name, placeName);
            break;
        default:
            break;
        }
        if (!match)
            continue;
        scan.rows.push_back({name + "\t" + county, i});
        // The name alone is compared, without the tab and county in the row text. The first row
        // that does not sort before the wanted name becomes the preselected one.
        if (scan.best < 0 && CompareTextNoCase(name, placeName) >= 0)
            scan.best = static_cast<int>(scan.rows.size()) - 1;
        if (entry) {
            char here[2][32];
            std::snprintf(here[0], sizeof here[0], "%.4f", Round(lat, 4));
            std::snprintf(here[1], sizeof here[1], "%.4f", Round(lon, 4));
            // A listed place at the entry's own coordinates is taken without asking: the rows are
            // dropped and its index is returned in taken.
            if (std::string(here[0]) == wanted[0] && std::string(here[1]) == wanted[1]) {
                scan.taken = i;
                scan.rows.clear();
                return scan;
            }
        }
    }
    // The wanted name sorts after every row, so the first row is preselected.
    if (!scan.rows.empty() && scan.best < 0)
        scan.best = 0;
    return scan;
}

} // namespace

// Lists the matching places of a country, lets the user choose one, and takes it as AtlasPlace
// with its zone. The result is true only if a zone was found too.
bool AcsDataModel::ShowPlaceList(int kind, const std::string& placeName,
                                 const std::string& countryName, float halfWidth, double latitude,
                                 double longitude)
{
    Busy busy(host_);
    AtlasChoiceMode = AtlasChoosePlace;
    // With no country given, the one of the place last taken is searched.
    AtlasChoiceCountry =
        countryName.empty() ? TrimBlanks(StripAtNull(AtlasPlace.country)) : countryName;
    const PlaceScan scan = ScanPlaces(kind, placeName, halfWidth, latitude, longitude, nullptr);
    if (scan.countryUnknown) {
        // The countries and states that hold the name are offered instead.
        busy.Pause();
        return ShowCountryList(placeName, AtlasChoiceCountry, true);
    }
    AcsPlaceModel chooser(scan.rows, scan.best);
    AtlasChosenIndex = 0;
    busy.Pause();
    if (host_)
        host_->ShowChooser(chooser, TopRowFor(scan.best));
    busy.Resume();
    const bool stateRequested = chooser.StateRequested();
    if (AtlasChosenIndex <= 0) {
        // The chooser can be left by asking for the states instead of a place; the plain list of
        // countries then follows.
        if (stateRequested) {
            busy.Pause();
            return ShowCountryList("", AtlasChoiceCountry, false);
        }
        return false;
    }
    TakePlace(AtlasChosenIndex, AtlasChoiceCountry, AtlasPlace);
    // Passing false keeps the zone text the look-up returned even if it is an error, unlike the
    // direct look-up, which clears it.
    return LookUpZone(false);
}

// Finds a place for an entry the caller holds. The entry is input as well as output: its country
// is the default, and its coordinates can settle the choice without a question. It stays as it was
// when the answer is false. No zone is looked up.
bool AcsDataModel::SearchAtlasPlaces(int kind, const std::string& placeName,
                                     const std::string& countryName, float halfWidth,
                                     double latitude, double longitude, PlaceEntry& entry)
{
    Busy busy(host_);
    AtlasChoiceMode = AtlasChoosePlace;
    AtlasChoiceCountry = countryName.empty() ? TrimBlanks(entry.country) : countryName;
    const PlaceScan scan = ScanPlaces(kind, placeName, halfWidth, latitude, longitude, &entry);
    if (scan.countryUnknown)
        return false;
    // When a place was taken this is already the answer; otherwise it is 0, the cleared value the
    // chooser needs.
    AtlasChosenIndex = scan.taken;
    if (scan.taken == 0) {
        AcsPlaceModel chooser(scan.rows, scan.best);
        busy.Pause();
        if (host_)
            host_->ShowChooser(chooser, TopRowFor(scan.best));
        busy.Resume();
    }
    if (AtlasChosenIndex <= 0)
        return false;
    TakePlace(AtlasChosenIndex, AtlasChoiceCountry, entry);
    return true;
}

std::vector<std::string> AcsDataModel::ZoneChangeLines() const
{
    std::vector<std::string> lines;
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    // The table runs to five years past the current year, so zone changes shortly ahead are listed
    // too.
    const std::int32_t n = atlas.ZBuildChangesTable(AtlasPlace.firstCode, AtlasPlace.secondCode,
                                                    CurrentDateTimeRecord().year + 5, 0, 1);
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t value = 0, kind = 0;
        const std::int32_t key = atlas.ZGetChangeAtIndex(i, value, kind);
        if (key == AtlasNoSuchChange)
            break;
        if (kind == AtlasLocalMeanTypeCode)
            kind = AtlasLocalMeanTime;
        const DateTimeRecord when = DecodeAtlasChangeMoment(key);
        // Tabs separate date, time and zone. The value is made a float before the division, so
        // that half and quarter hours are not lost.
        lines.push_back(DateRecordText(when) + "\t" + TimeRecordText(when) + "\t" +
                        GetZoneStr(static_cast<float>(value) / AtlasZoneUnitsPerHour, kind));
    }
    return lines;
}

void AcsDataModel::btnLookup_Click()
{
    MainLookup(false);
}

void AcsDataModel::btnFindState_Click()
{
    const std::vector<std::string> parts = CommaParts(Place);
    // The country of the last list is passed as the row to preselect, and a US spelling there also
    // shortens the list.
    ShowCountryList(parts.empty() ? std::string() : parts.front(), AtlasChoiceCountry, true);
}

void AcsDataModel::btnSoundex_Click()
{
    const std::vector<std::string> parts = CommaParts(Place);
    // Without a country part the empty text makes ShowPlaceList use the country of AtlasPlace.
    // With more than two parts the middle ones are dropped: "Newport, Wales, UK" searches
    // "Newport" in "UK".
    if (parts.size() < 2)
        ShowPlaceList(2, TrimBlanks(Place), "", 0, 0, 0);
    else
        ShowPlaceList(2, parts.front(), parts.back(), 0, 0, 0);
}

void AcsDataModel::btnRadius_Click()
{
    // The search starts from the coordinates of a place already found, so without them there is
    // nothing to do.
    if (TrimBlanks(Latitude).empty() || !host_)
        return;
    const std::optional<RadiusSearchRequest> request = host_->ShowRadiusSearch(Latitude, Longitude);
    // The empty country confines the search to the country of AtlasPlace, even where the square
    // reaches over a border.
    if (request)
        ShowPlaceList(1, "", "", request->Radius, request->Latitude, request->Longitude);
}

void AcsDataModel::btnZones_Click()
{
    if (host_)
        host_->ShowZoneTable(ZoneChangeLines());
}

void AcsDataModel::btnAdd_Click()
{
    if (host_)
        host_->ShowPersonalPlaces();
}

// Remembers the month and year of the date already in the box, which LDate_LostFocus passes to
// ParseDate with the new text. A date that cannot be read leaves the remembered ones as they are.
void AcsDataModel::LDate_GotFocus()
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(LDate, day, month, year, error, style, false, LastEntryMonth, LastEntryYear);
    if (!error) {
        LastEntryMonth = month;
        LastEntryYear = year;
    }
}

bool AcsDataModel::LDate_LostFocus()
{
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    ParseDate(LDate, day, month, year, error, style, true, LastEntryMonth, LastEntryYear);
    if (error) {
        // A date that cannot be read is replaced by today's, and the false result makes the dialog
        // bring the focus back to the box.
        LDate = DateRecordText(CurrentDateTimeRecord());
        return false;
    }
    LDate = FormatDateText(day, month, year, style);
    return true;
}

bool AcsDataModel::LTime_LostFocus()
{
    int hour = 0, minute = 0, second = 0;
    VbBool error = VbFalse;
    ParseClockTime(LTime, hour, minute, second, error, true);
    if (error) {
        DateTimeRecord now = CurrentDateTimeRecord();
        // The time put in place of a bad entry is the current one to the full minute.
        now.second = 0;
        LTime = TimeRecordText(now);
        return false;
    }
    LTime = FormatTimeText(hour, minute, second);
    return true;
}

// Answers a request from other code with a model of its own, so the texts in the atlas dialog stay
// untouched. AtlasPlace is shared, though, and changes with a successful look-up.
AtlasPlaceAnswer AtlasDialogPlaceLookup::Lookup(const AtlasPlaceRequest& request)
{
    AcsDataModel model(Host());
    model.QuietDateAndTime = true;
    model.Place = request.placeText;
    model.LDate = DateRecordText(request.when);
    model.LTime = TimeRecordText(request.when);
    const AtlasLookupOutcome outcome = model.MainLookup(request.checkDuplicates);
    AtlasPlaceAnswer answer;
    answer.found = outcome.found;
    answer.duplicate = outcome.duplicate;
    answer.countryChanged = outcome.countryChanged;
    answer.told = outcome.told;
    // Copied whether or not a place was found, so it can still be the previous place; found has to
    // be checked first.
    answer.place = AtlasPlace;
    return answer;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 3, AtlasPlace, [] { AtlasPlace = {}; });

void AcsDataModel::WarnIllinoisOnce()
{
    if (!IllinoisWarningDue)
        return;
    // Cleared even when the warning is then held back, so that it does not turn up after a later
    // command. A setting of 0 turns the warning off, and illinoisWarned_ is set only when it is
    // really shown.
    IllinoisWarningDue = false;
    if (illinoisWarned_ || ReadSettingValue(kIllinoisWarningKey) == 0)
        return;
    illinoisWarned_ = true;
    ShowMessage(IllinoisWarningText(), msg::Exclamation, "Zenthra");
}

} // namespace zn

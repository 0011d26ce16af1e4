// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/place_lists.h"

#include "core/messages/messages.h"
#include "core/records/chart_ranges.h"
#include "core/settings/program_settings.h"
#include "core/text/entry_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

#include <algorithm>
#include <cmath>

namespace zn {

// Keeps the favourite and recent places in memory, moves them to and from their list files, and
// holds the default place that is saved with the settings. AddToPlaceList maintains the order and
// size of both lists and the traffic between them: a new favourite leaves the recent list, and a
// favourite pushed out by a full list returns to it. Positions count from 1, with 0 for a place
// not found.
std::array<std::vector<PlaceEntry>, 2> PlaceLists;
PlaceEntry DefaultPlace;

namespace {

std::vector<PlaceEntry>& ListOf(int list)
{
    // A list number other than 0 or 1 throws std::out_of_range, a negative one too, since the cast
    // makes it huge.
    return PlaceLists.at(static_cast<size_t>(list));
}

// Inserts at a 1-based position, keeping entries above it.
void InsertAt(std::vector<PlaceEntry>& items, int position, const PlaceEntry& entry)
{
    // Clamped at both ends: position 0 or less inserts at the front, and position 9 in a list of
    // three appends.
    const size_t at = std::min(items.size(), static_cast<size_t>(std::max(position, 1) - 1));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

// A record read from a list file that could be a place: names without
// control characters, zone, latitude and longitude within a chart's ranges.
bool PlaceRecordSound(const PlaceEntry& e)
{
    auto clean = [](const std::string& text) {
        return std::none_of(text.begin(), text.end(), [](char ch) {
            const auto c = static_cast<unsigned char>(ch);
            // Zero bytes pass; the other control characters mark a damaged record.
            return (c > 0 && c < 0x20) || c == 0x7F;
        });
    };
    auto within = [](float v, float bound) { return std::isfinite(v) && std::fabs(v) <= bound; };
    return clean(e.placeName) && clean(e.country) && clean(e.zone.abbreviation) &&
           within(e.zone.hours, MaxChartZoneHours) && within(e.latitude, MaxChartLatitude) &&
           within(e.longitude, MaxChartLongitude);
}

} // namespace

int FindInPlaceList(const PlaceEntry& entry, int list)
{
    const auto& items = ListOf(list);
    // Both sides are cut to the 20-character field, so names that differ only beyond it are the
    // same place. Case counts.
    const std::string name = PlaceEntryField(entry.placeName);
    const std::string country = PlaceEntryField(entry.country);
    for (size_t i = 0; i < items.size(); ++i)
        if (PlaceEntryField(items[i].placeName) == name &&
            PlaceEntryField(items[i].country) == country)
            return static_cast<int>(i) + 1;
    return 0;
}

void AddToPlaceList(const PlaceEntry& entry, int list, int position)
{
    auto& items = ListOf(list);
    const int b = FindInPlaceList(entry, list);
    // A place already in front is refreshed there, whatever position was asked for.
    if (b == 1) {
        items[0] = entry;
        return;
    }
    if (b >= 2) {
        // Removed first, so position counts the list without the old entry.
        items.erase(items.begin() + (b - 1));
        InsertAt(items, position, entry);
        return;
    }
    if (list == plRecent && FindInPlaceList(entry, plFavourites) > 0)
        return;
    if (static_cast<int>(items.size()) >= PlaceListCapacity) {
        // Copied and removed before the nested call, which turns away any place still found among
        // the favourites. That call is for the recent list, so it goes no deeper; if that list is
        // full too, its last place is lost.
        const PlaceEntry dropped = items.back();
        items.pop_back();
        if (list == plFavourites)
            AddToPlaceList(dropped, plRecent, 1);
    }
    InsertAt(items, position, entry);
    if (list == plFavourites) {
        const int r = FindInPlaceList(entry, plRecent);
        if (r > 0)
            RemoveFromPlaceList(r, plRecent);
    }
}

void RemoveFromPlaceList(int position, int list)
{
    auto& items = ListOf(list);
    // Position 0, the "not found" of FindInPlaceList, does nothing.
    if (position < 1 || position > static_cast<int>(items.size()))
        return;
    items.erase(items.begin() + (position - 1));
}

void ClearPlaceList(int list)
{
    ListOf(list).clear();
}

std::string PlaceListFile(int list, const std::string& folder)
{
    return folder + "Place" + std::to_string(list) + ".fil";
}

bool ReadWritePlaceList(int list, bool save, const std::string& folder)
{
    auto& items = ListOf(list);
    const std::string path = PlaceListFile(list, folder);
    if (save) {
        std::string bytes;
        for (const PlaceEntry& e : items)
            bytes += EncodePlaceEntry(e);
        std::string error;
        if (!WriteFileAtomically(path, bytes, &error)) {
            ShowMessage(path + "\r\n\r\n" + error, msg::Critical, "File Open Error");
            return false;
        }
        return true;
    }
    items.clear();
    std::string bytes;
    // The list is already empty here. A missing file counts as success, while one that exists but
    // cannot be read returns false without a message.
    if (!ReadWholeFile(path, bytes))
        return !FileExists(path);
    // For example, 140 bytes hold two places of 66 and leave 8 over.
    if (bytes.size() % PlaceEntryBytes != 0)
        ShowMessage("The place list " + path + " ends with " +
                        std::to_string(bytes.size() % PlaceEntryBytes) +
                        " bytes that do not make a whole place." + "\r\n\r\n" +
                        "They were not read.",
                    msg::Exclamation, "Place List");
    // Records beyond the capacity are left out, and the next save writes the file without them.
    const size_t count = std::min<size_t>(bytes.size() / PlaceEntryBytes, PlaceListCapacity);
    size_t damaged = 0;
    for (size_t i = 0; i < count; ++i) {
        PlaceEntry e =
            DecodePlaceEntry(std::string_view(bytes).substr(i * PlaceEntryBytes, PlaceEntryBytes));
        // A damaged record is skipped and counted, so those after it still load and one message
        // covers them all.
        if (PlaceRecordSound(e))
            items.push_back(std::move(e));
        else
            ++damaged;
    }
    if (damaged > 0)
        ShowMessage(
            "The place list " + path + " holds " + std::to_string(damaged) +
                (damaged == 1 ? " record that is not a place." : " records that are not places.") +
                "\r\n\r\n" + "They were not read.",
            msg::Exclamation, "Place List");
    return true;
}

std::vector<std::string> PlaceComboItems()
{
    std::vector<std::string> names;
    for (const auto& list : PlaceLists)
        for (const PlaceEntry& e : list)
            names.push_back(TrimBlanks(e.placeName));
    return names;
}

// Numbers run from 1 through the favourites and on into the recent places: with three favourites,
// n = 5 is the second recent place. Outside that range the result is an empty entry.
PlaceEntry GetPlaceListEntry(int n)
{
    const int favourites = static_cast<int>(PlaceLists[plFavourites].size());
    const auto& list = n > favourites ? PlaceLists[plRecent] : PlaceLists[plFavourites];
    const int index = (n > favourites ? n - favourites : n) - 1;
    if (index < 0 || index >= static_cast<int>(list.size()))
        return {};
    return list[static_cast<size_t>(index)];
}

// Only these five texts are kept; source, time-change codes and zone table number are not saved.
void SaveDefaultPlace()
{
    WriteLoadedSetting("Place", TrimBlanks(DefaultPlace.placeName));
    WriteLoadedSetting("Country", TrimBlanks(DefaultPlace.country));
    WriteLoadedSetting("TimeZone", TimeZoneRecordText(DefaultPlace.zone));
    WriteLoadedSetting("Longitude", LongitudeText(DefaultPlace.longitude));
    WriteLoadedSetting("Latitude", LatitudeText(DefaultPlace.latitude));
}

void ResetPlaceLists()
{
    for (auto& list : PlaceLists)
        list.clear();
    DefaultPlace = {};
}

ZN_PROGRAM_STATE_RESET(kResetData + 7, PlaceLists, ResetPlaceLists);

} // namespace zn

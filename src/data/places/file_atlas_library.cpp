// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/file_atlas_library.h"

#include "core/text/entry_text.h"
#include "platform/build_info.h"
#include "platform/clock.h"
#include "platform/codepage.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace zn {
namespace {

// Files loaded so far, by path: the atlas is read once per run.
std::shared_ptr<const AtlasFile> LoadShared(const std::string& path, std::string& error)
{
    // A later call with the same path gets the same pointer, which Use relies on to see that
    // nothing changed. Failed loads are not stored, so the next call tries the file again.
    static std::map<std::string, std::shared_ptr<const AtlasFile>> loaded;
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second;
    auto file = std::make_shared<AtlasFile>();
    if (!file->Load(path, error))
        return nullptr;
    loaded[path] = file;
    return file;
}

// "place, country" or "place, county, country": the country is what follows
// the last comma, the county what lies between the first and the last.
std::vector<std::string> SplitQuery(const std::string& query)
{
    const std::size_t last = query.rfind(',');
    // Without a comma there is one part and no country, which ZFindCityA answers with
    // AtlasCountryNotFound.
    if (last == std::string::npos)
        return {TrimBlanks(query)};
    const std::size_t first = query.find(',');
    std::vector<std::string> parts{TrimBlanks(query.substr(0, first))};
    // With a single comma first equals last and there is no county. "A, B, C, D" gives "A", "B, C"
    // and "D".
    if (first != last)
        parts.push_back(TrimBlanks(query.substr(first + 1, last - first - 1)));
    parts.push_back(TrimBlanks(query.substr(last + 1)));
    return parts;
}

// Gives the last year of the table a direct look-up asks Changes for. 1990 and 2036 both give 2037
// and so share one cached table; 2050 gives 2051, and the result never passes AtlasLastZoneYear.
std::int32_t FixedYearForLookups(int year)
{
    // One table serves every look-up up to the database's last explicit year.
    return std::clamp(year + 1, 2037, AtlasLastZoneYear);
}

} // namespace

std::string AtlasPlaceName(const AtlasPlaceRecord& place)
{
    const std::string cp = Utf8ToCp1252(place.Name);
    // A character that Windows-1252 lacks turns into "?", so a higher count after conversion means
    // the name does not fit. Comparing counts lets a name with a "?" of its own pass. The
    // converted text serves for this test alone; the name is returned as stored.
    if (std::count(cp.begin(), cp.end(), '?') ==
        std::count(place.Name.begin(), place.Name.end(), '?'))
        return std::string(place.Name);
    return std::string(place.AsciiName);
}

FileAtlasLibrary::FileAtlasLibrary(std::string path) : fixedPath_(std::move(path)) {}

// Makes the file at path the current one and builds the name tables over its entries. When loading
// fails, the file in use before stays in place and loadError_ holds the reason.
bool FileAtlasLibrary::Use(const std::string& path)
{
    loadError_.clear();
    auto file = LoadShared(path, loadError_);
    if (!file)
        return false;
    // Setting the same paths again must not lose the chosen country or the built changes table, so
    // an unchanged file leaves all state alone.
    if (file == file_)
        return true;
    file_ = std::move(file);
    entryByName_.clear();
    entriesByAlias_.clear();
    const auto& entries = file_->Entries();
    // Starts at 1 to keep the blank entry 0 out of the name table. Names are folded here and in
    // EntriesNamed alike, or they would not meet.
    for (std::size_t i = 1; i < entries.size(); ++i)
        entryByName_[FoldAtlasName(entries[i].Name)].push_back(i);
    for (const AtlasAliasRecord& alias : file_->Aliases()) {
        std::vector<std::size_t>& list = entriesByAlias_[FoldAtlasName(alias.Text)];
        // An alias with an entry number stands for that entry; with 0 it stands for each entry
        // that shares its Iso, which is how one alias reaches all the states.
        if (alias.Entry != 0) {
            list.push_back(alias.Entry);
            continue;
        }
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (entries[i].Iso == alias.Iso)
                list.push_back(i);
    }
    // The selection, the changes table and the cache belong to the file just replaced. Emptying
    // cachedZone_ is enough to force a fresh table, since Changes is never called with an empty
    // zone.
    current_ = 0;
    built_.clear();
    cached_.clear();
    cachedZone_.clear();
    return true;
}

// The three file names play no part here; the call does the same as ZSetPathsA and gives its
// answer.
std::optional<std::int32_t> FileAtlasLibrary::ZSetPathsEmbeddedA(const std::string& atlasFolder,
                                                                 const std::string& personalFolder,
                                                                 const std::string&,
                                                                 const std::string&,
                                                                 const std::string&)
{
    return ZSetPathsA(atlasFolder, personalFolder);
}

std::int32_t FileAtlasLibrary::ZSetPathsA(const std::string& atlasFolder, const std::string&)
{
    // The path given to the constructor wins, then the atlas file in the folder handed over, then
    // the installed one.
    std::string path = fixedPath_;
    if (path.empty()) {
        std::error_code ec;
        const std::filesystem::path inFolder = std::filesystem::path(atlasFolder) / AtlasFileName;
        // The error_code form makes a folder that cannot be examined count as one without the
        // file, where the other form would throw.
        path = !atlasFolder.empty() && std::filesystem::is_regular_file(inFolder, ec)
                   ? inFolder.string()
                   : FindInstalledAtlasFile();
    }
    if (path.empty()) {
        loadError_ = "The atlas file " + std::string(AtlasFileName) + " was not found in " +
                     BuiltAtlasFolder() + " or the folder of ZENTHRA_ATLAS_DIR.";
        return -1;
    }
    // 1 means a file is loaded and -1 that it failed; InstallProblem then has the text to show.
    return Use(path) ? 1 : -1;
}

std::string FileAtlasLibrary::InstallProblem() const
{
    if (loadError_.empty())
        return {};
    return loadError_ + "\r\n\r\nBuild the program again (scripts/run.sh makes the atlas file), "
                        "reinstall its package, or set ZENTHRA_ATLAS_DIR to the folder that "
                        "holds a good copy; then start Zenthra again.";
}

std::string FileAtlasLibrary::ZGetRevDateA()
{
    return file_ ? std::to_string(file_->RevisionDate()) : std::string();
}

// Has no effect: ZACStimechangelookupA returns 0 for the flag whatever is set here.
void FileAtlasLibrary::ZSetIllinoisTreatment(std::int32_t) {}

std::vector<std::size_t> FileAtlasLibrary::EntriesNamed(const std::string& name) const
{
    const std::string key = FoldAtlasName(name);
    // A name that folds to nothing must not be looked up, or it could match an entry or alias
    // whose own key is empty.
    if (key.empty())
        return {};
    // A name shared by a country and a US state ("Georgia") stands for both.
    std::vector<std::size_t> out;
    if (auto it = entryByName_.find(key); it != entryByName_.end())
        out = it->second;
    // Entries with the name itself come first; those reached by alias follow, each left out if
    // already present, so no entry is listed twice.
    if (auto it = entriesByAlias_.find(key); it != entriesByAlias_.end())
        for (const std::size_t e : it->second)
            if (std::find(out.begin(), out.end(), e) == out.end())
                out.push_back(e);
    return out;
}

void FileAtlasLibrary::FillData(const AtlasPlaceRecord& place, AtlasCityData& data) const
{
    // Packs two numbers in one: division 12 with duplicate 2 gives 2012. They can be told apart
    // again as long as the division stays below 1000.
    data[AtlasPlaceCodeSlot] = place.Division + 1000 * place.Duplicate;
    data[AtlasLatitudeSlot] = place.LatitudeSeconds;
    data[AtlasLongitudeSlot] = place.LongitudeSeconds;
    data[AtlasCodeBSlot] = place.ZoneCode;
    // Both code slots get the same number, which ZoneOfCodes requires before it gives a zone.
    // Slots not set in this method keep what the caller had in them.
    data[AtlasCodeASlot] = place.ZoneCode;
}

// Finds the entries the country part can mean, then goes through the places of that name in the
// whole atlas and keeps the best one lying in those entries. The output arguments are written on
// success alone; each failure returns its own code and leaves them untouched.
std::int32_t FileAtlasLibrary::ZFindCityA(const std::string& query, std::string& city,
                                          std::string& county, std::string& stateOrCountry,
                                          AtlasCityData& data)
{
    if (!file_)
        return AtlasNotInstalled;
    const std::vector<std::string> parts = SplitQuery(query);
    if (parts.front().empty())
        return AtlasNameNotRecognised;
    const std::vector<std::size_t> entries =
        parts.size() < 2 ? std::vector<std::size_t>{} : EntriesNamed(parts.back());
    if (entries.empty())
        return AtlasCountryNotFound;
    const std::string key = FoldAtlasName(parts.front());
    const std::vector<std::uint32_t> named = file_->PlacesNamed(key);

    const auto& all = file_->Entries();
    // A country typed as one of its first-level divisions ("Scotland" for
    // the United Kingdom): a place whose division is known must lie in it.
    const std::string countryKey = FoldAtlasName(parts.back());
    // Runs parallel to entries: the division the typed country stands for in that entry, or 0 for
    // no restriction.
    std::vector<std::uint16_t> divisionOf(entries.size(), 0);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // The typed text is the entry's own name, so the whole entry is meant even if one of its
        // divisions is called the same.
        if (FoldAtlasName(all[entries[k]].Name) == countryKey)
            continue;
        for (std::uint16_t d = 1; d <= all[entries[k]].DivisionCount; ++d)
            if (FoldAtlasName(file_->DivisionName(entries[k], d)) == countryKey)
                divisionOf[k] = d;
    }
    const AtlasPlaceRecord* best = nullptr;
    std::size_t bestEntry = 0;
    std::uint32_t bestIndex = 0;
    bool bestOwnName = false;
    bool inCountry = false;
    for (const std::uint32_t index : named) {
        // An entry's places lie in one unbroken range: FirstPlace 100 and PlaceCount 50 cover the
        // indexes 100 to 149. A place outside the ranges of all candidate entries is passed over.
        auto entry = std::find_if(entries.begin(), entries.end(), [&](std::size_t e) {
            return index >= all[e].FirstPlace && index < all[e].FirstPlace + all[e].PlaceCount;
        });
        if (entry == entries.end())
            continue;
        const AtlasPlaceRecord& p = file_->Places()[index];
        const std::uint16_t division =
            divisionOf[static_cast<std::size_t>(entry - entries.begin())];
        // A place with division 0 has none recorded and is let through, not ruled out for missing
        // data.
        if (division != 0 && p.Division != 0 && p.Division != division)
            continue;
        // Set before the county test, so that a place found in the country but under another
        // county ends as AtlasCountyNotFound and not as AtlasCityNotFound.
        inCountry = true;
        if (parts.size() > 2 &&
            FoldAtlasName(file_->DivisionName(*entry, p.Division)) != FoldAtlasName(parts[1]))
            continue;
        const bool ownName = FoldAtlasName(p.Name) == key || FoldAtlasName(p.AsciiName) == key;
        // A place with the name as its own beats one known by it as an alternate, whatever their
        // sizes; between equals the larger population wins, and on a tie the earlier one stays.
        if (!best || (ownName && !bestOwnName) ||
            (ownName == bestOwnName && p.Population > best->Population)) {
            best = &p;
            bestEntry = *entry;
            bestIndex = index;
            bestOwnName = ownName;
        }
    }
    if (!best)
        return inCountry ? AtlasCountyNotFound : AtlasCityNotFound;
    city = AtlasPlaceName(*best);
    county = std::string(file_->DivisionName(bestEntry, best->Division));
    stateOrCountry = std::string(all[bestEntry].Name);
    FillData(*best, data);
    // The number counts from 1 within the entry: index 105 with FirstPlace 100 gives 6. PlaceAt
    // takes the same number, but applies it to the entry selected in current_, which this method
    // does not set.
    return static_cast<std::int32_t>(bestIndex - all[bestEntry].FirstPlace + 1);
}

std::int32_t FileAtlasLibrary::ZSetCountryByNameA(const std::string& name)
{
    const std::vector<std::size_t> entries =
        file_ ? EntriesNamed(name) : std::vector<std::size_t>{};
    // The name must mean exactly one entry. An alias for all the states, or a name shared by a
    // state and a country, gives -1 and leaves the selection as it was.
    if (entries.size() != 1)
        return -1;
    current_ = static_cast<std::int32_t>(entries.front());
    return current_;
}

void FileAtlasLibrary::ZSetCountryByIndex(std::int32_t index)
{
    // Stored without a check; ZGetCityCount and PlaceAt test the range when they use it.
    current_ = index;
}

std::int32_t FileAtlasLibrary::ZGetCountryCount()
{
    // Includes the blank entry 0, so valid indexes run from 0 to the count less one.
    return file_ ? static_cast<std::int32_t>(file_->Entries().size()) : 0;
}

std::string FileAtlasLibrary::ZGetCountryAtIndexA(std::int32_t index)
{
    if (!file_ || index < 0 || index >= static_cast<std::int32_t>(file_->Entries().size()))
        return {};
    return std::string(file_->Entries()[static_cast<std::size_t>(index)].Name);
}

std::int32_t FileAtlasLibrary::ZGetCityCount()
{
    if (!file_ || current_ < 0 || current_ >= static_cast<std::int32_t>(file_->Entries().size()))
        return 0;
    // One more than the places held, because city numbers start at 1: with 50 places the count is
    // 51 and a loop below it reaches number 50.
    return static_cast<std::int32_t>(
               file_->Entries()[static_cast<std::size_t>(current_)].PlaceCount) +
           1;
}

const AtlasPlaceRecord* FileAtlasLibrary::PlaceAt(std::int32_t cityIndex) const
{
    if (!file_ || current_ < 0 || current_ >= static_cast<std::int32_t>(file_->Entries().size()))
        return nullptr;
    const AtlasEntryRecord& e = file_->Entries()[static_cast<std::size_t>(current_)];
    // The sign is tested before the cast to unsigned, where a negative number would turn into a
    // large one.
    if (cityIndex < 1 || static_cast<std::uint32_t>(cityIndex) > e.PlaceCount)
        return nullptr;
    return &file_->Places()[e.FirstPlace + static_cast<std::uint32_t>(cityIndex) - 1];
}

void FileAtlasLibrary::ZGetDataFields(std::int32_t cityIndex, AtlasCityData& data)
{
    const AtlasPlaceRecord* p = PlaceAt(cityIndex);
    if (!p) {
        // An unknown city gets NoAtlasCode in both code slots and zeros elsewhere, so nothing from
        // an earlier call is left in data.
        data = AtlasCityData{0, 0, 0, NoAtlasCode, NoAtlasCode, 0};
        return;
    }
    FillData(*p, data);
}

std::string FileAtlasLibrary::ZGetCityAtIndexA(std::int32_t cityIndex)
{
    const AtlasPlaceRecord* p = PlaceAt(cityIndex);
    return p ? AtlasPlaceName(*p) : std::string();
}

std::string FileAtlasLibrary::ZGetCountyNameFromNumberA(std::int32_t countyNumber)
{
    // Numbers above 0xFFFF are refused because the cast below would cut them down: 65537 would
    // name division 1.
    if (!file_ || countyNumber < 0 || countyNumber > 0xFFFF)
        return {};
    return std::string(file_->DivisionName(static_cast<std::size_t>(std::max(current_, 0)),
                                           static_cast<std::uint16_t>(countyNumber)));
}

std::string FileAtlasLibrary::ZoneOfCodes(std::int32_t codeA, std::int32_t codeB) const
{
    // A pair of differing codes, or one that is zero or negative, names no zone here; callers take
    // the empty text as "zone unknown".
    if (!file_ || codeA != codeB || codeA <= 0)
        return {};
    return std::string(file_->ZoneName(static_cast<std::uint32_t>(codeA)));
}

// Remembers the last table alone, by zone and final year. The reference points into that cache, so
// it holds until a call for another zone or year, or until Use loads another file.
const std::vector<ZoneHistoryChange>& FileAtlasLibrary::Changes(const std::string& zone,
                                                                int lastYear)
{
    if (zone != cachedZone_ || lastYear != cachedYear_) {
        cached_ = ZoneChanges(zone, lastYear);
        cachedZone_ = zone;
        cachedYear_ = lastYear;
    }
    return cached_;
}

std::int32_t FileAtlasLibrary::ZBuildChangesTable(std::int32_t codeA, std::int32_t codeB,
                                                  std::int32_t lastYear, std::int32_t, std::int32_t)
{
    const std::string zone = ZoneOfCodes(codeA, codeB);
    // Keeps a copy, so a direct look-up that refills the cache cannot change the table being read.
    // ZGetChangeAtIndex and ZGetZoneTypeAbbreviationA read this copy and need this call first.
    built_ = zone.empty() ? std::vector<ZoneHistoryChange>{} : Changes(zone, lastYear);
    return static_cast<std::int32_t>(built_.size());
}

std::int32_t FileAtlasLibrary::ZGetChangeAtIndex(std::int32_t index, std::int32_t& value,
                                                 std::int32_t& type)
{
    // An index outside the table leaves value and type as the caller had them.
    if (index < 0 || index >= static_cast<std::int32_t>(built_.size()))
        return AtlasNoSuchChange;
    const ZoneHistoryChange& c = built_[static_cast<std::size_t>(index)];
    value = c.Value;
    type = c.Type;
    return c.Key;
}

std::string FileAtlasLibrary::ZGetZoneTypeAbbreviationA(std::int32_t value, std::int32_t type)
{
    // The first one used with that value and type: New York's war time
    // reads "EWT" also in its last weeks, which the database calls "EPT".
    for (const ZoneHistoryChange& c : built_)
        if (c.Value == value && c.Type == type)
            return c.Abbreviation;
    return {};
}

std::int16_t FileAtlasLibrary::ZACStimechangelookupA(std::int16_t month, std::int16_t day,
                                                     std::int16_t year, std::int16_t hour,
                                                     std::int16_t minute, std::int32_t codeA,
                                                     std::int32_t codeB, std::int16_t& value,
                                                     std::int16_t& type, std::int16_t& illinois,
                                                     std::string& abbreviation)
{
    // The numbers are cleared at once, so they are zero on failure too; abbreviation is left alone
    // when -2 is returned.
    value = type = illinois = 0;
    const std::string zone = ZoneOfCodes(codeA, codeB);
    if (zone.empty() || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || year > AtlasLastZoneYear)
        return -2;
    const std::vector<ZoneHistoryChange>& changes = Changes(zone, FixedYearForLookups(year));
    if (changes.empty())
        return -2;
    const int i = ChangeAtLocalTime(changes, year, month, day, hour, minute);
    // A negative index means no change applies yet at that moment. Local mean time is then a valid
    // answer, returned as 0 with its own type, not a failure.
    if (i < 0) {
        type = AtlasLocalMeanTime;
        abbreviation = "LMT";
        return 0;
    }
    const ZoneHistoryChange& c = changes[static_cast<std::size_t>(i)];
    value = static_cast<std::int16_t>(c.Value);
    type = static_cast<std::int16_t>(c.Type);
    abbreviation = c.Abbreviation;
    return 0;
}

} // namespace zn

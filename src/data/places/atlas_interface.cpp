// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/atlas_interface.h"

#include "core/basic/vb.h"
#include "core/text/entry_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/text_compare.h"
#include "core/time/julian_day.h"
#include "core/values/great_circle.h"
#include "data/places/atlas_library.h"
#include "platform/program_state.h"

#include <charconv>
#include <limits>

namespace zn {
namespace {

// Wraps the atlas library for the rest of the program and keeps what must outlive a call in three
// function-local statics: the start-up result, the identity of the change table built last, and
// the current session. Every wrapper that calls the library fetches it through Library(), which
// first drops these states when the installation count has moved. InitAtlas chooses the data
// folders and must run before look-ups can find anything in them. A zone at a Universal Time
// moment takes two steps, building the change table and then searching it by minute key, while a
// local clock moment is answered by one direct library call.
struct InitCache {
    std::uint64_t generation = 0; // the library the caches belong to
    // Set by the first TakeAtlasProblemNotice; a reset clears it, so another library can be
    // reported again.
    bool problemTold = false;
    bool initialised = false;
    // The mode as the caller asked for it, stored before InitAtlas may change it to the mode
    // actually used.
    bool lastMode = false;
    std::int32_t lastResult = -1;
};

// Describes the table the library itself holds; the entries stay there and only the arguments and
// the count are kept here. built is needed because codes 0 and 0 with year 0 would otherwise match
// an untouched cache.
struct ChangeTableCache {
    bool built = false;
    std::int32_t codeA = 0, codeB = 0, lastYear = 0;
    std::int32_t count = 0;
};

InitCache& Init()
{
    static InitCache cache;
    return cache;
}

ChangeTableCache& Changes();
AtlasSession& Session();

// The caches of the library in use; another library installed since starts
// afresh.
AtlasLibrary& Library()
{
    // The installation count starts at 1 and a fresh cache holds 0, so the first call always
    // enters here. The generation must be stored after the reset, which sets it back to 0; stored
    // before, every call would reset again.
    if (Init().generation != AtlasLibraryGeneration()) {
        ResetAtlasInterface();
        Init().generation = AtlasLibraryGeneration();
    }
    return CurrentAtlasLibrary();
}

ChangeTableCache& Changes()
{
    static ChangeTableCache cache;
    return cache;
}

AtlasSession& Session()
{
    static AtlasSession session;
    return session;
}

std::string Clean(const std::string& text)
{
    return TrimBlanks(StripAtNull(text));
}

std::string CleanName(const std::string& text)
{
    return SimplifyAnsiLetters(Clean(text));
}

// A folder text with exactly one trailing '/'.
std::string WithSlash(std::string folder)
{
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder + '/';
}

bool ReadsAsNumber(const std::string& text)
{
    // std::from_chars takes neither leading blanks nor a plus sign, so both are removed first. The
    // whole text must be consumed: "+5.5" is a number, "5h" is not.
    const std::string t = TrimBlanks(text);
    if (t.empty())
        return false;
    double v = 0;
    const char* begin = t.data() + (t[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size();
}

void BuildAtlasChangeTable(std::int32_t codeA, std::int32_t codeB, std::int32_t lastYear)
{
    // Fetched before the cache is compared, because Library() may clear the cache when another
    // library is in use.
    AtlasLibrary& library = Library();
    ChangeTableCache& cache = Changes();
    // Compares lastYear as passed, so -1 and 2399 count as different requests although both build
    // up to the same year.
    if (cache.built && cache.codeA == codeA && cache.codeB == codeB && cache.lastYear == lastYear)
        return;
    const std::int32_t year = lastYear == -1 ? AtlasLastZoneYear : lastYear;
    cache.count = library.ZBuildChangesTable(codeA, codeB, year, 1, 1);
    cache.codeA = codeA;
    cache.codeB = codeB;
    cache.lastYear = lastYear;
    cache.built = true;
}

// The zone at jd from the table built last. Local mean time before the first
// entry is always of type 0: it carries no saving, whatever entry 0 holds.
void ZoneFromChangeTable(double jd, double longitude, float& hours, std::string& abbreviation)
{
    AtlasLibrary& library = Library();
    const std::int32_t key = AtlasDateKey(DateTimeOfJulianDay(jd));
    std::int32_t value = 0, type = 0;
    // Works on whatever table the library built last, so BuildAtlasChangeTable must have run for
    // this place. An empty table answers AtlasNoSuchChange, which has to be tested by itself: it
    // is -3, and an ordinary key is not below that.
    std::int32_t start = library.ZGetChangeAtIndex(0, value, type);
    if (start == AtlasNoSuchChange || key < start) {
        abbreviation = "LMT";
        // Whole units of 4 seconds, like the table's own values: longitude 74 gives 74 / 15 * 900
        // = 4440, which becomes 4.9333 hours below.
        value = RoundEven(longitude / 15 * AtlasZoneUnitsPerHour);
        type = AtlasStandardTime;
    } else {
        // Entry 0 is already loaded; each round moves to the next entry until the key lies before
        // its start. With starts 100, 200, 300 and key 250, entry 1 is taken and entry 2 ends the
        // search. A key past the last start keeps the last entry.
        for (std::int32_t i = 1; i < Changes().count; ++i) {
            std::int32_t nextValue = 0, nextType = 0;
            const std::int32_t next = library.ZGetChangeAtIndex(i, nextValue, nextType);
            if (next == AtlasNoSuchChange || (start <= key && key < next))
                break;
            value = nextValue;
            type = nextType;
            start = next;
        }
        abbreviation = Clean(library.ZGetZoneTypeAbbreviationA(value, type));
    }
    hours = static_cast<float>(static_cast<double>(value) / AtlasZoneUnitsPerHour) +
            ZoneTypeCorrection(type);
}

} // namespace

std::string AtlasInstallProblem()
{
    return Library().InstallProblem();
}

bool TakeAtlasProblemNotice()
{
    // Called for its side effect: a newly installed library clears problemTold before it is read.
    Library();
    const bool first = !Init().problemTold;
    Init().problemTold = true;
    return first;
}

const AtlasSession& CurrentAtlasSession()
{
    // The reference stays valid for the whole run, but InitAtlas and a reset change its contents
    // in place.
    return Session();
}

void ResetAtlasInterface()
{
    // Each state is assigned in place, so references already taken from Init(), Changes() or
    // Session() stay valid. The generation returns to 0, which makes the next Library() call store
    // the current one.
    Init() = InitCache{};
    Changes() = ChangeTableCache{};
    Session() = AtlasSession{};
}

bool InitAtlas(bool& mode, const AtlasPaths& paths)
{
    AtlasLibrary& library = Library();
    InitCache& cache = Init();
    if (cache.initialised && cache.lastMode == mode)
        return cache.lastResult > 0;
    cache.initialised = true;
    cache.lastMode = mode;

    AtlasSession& session = Session();
    const std::string separate = TrimBlanks(paths.SeparateFolder);
    session.Folder = separate.empty() ? std::string("/") : WithSlash(separate);
    // WithSlash turns "" and "/" alike into a lone "/", so a length below 2 means that no separate
    // folder was given.
    const bool separatePresent = session.Folder.size() >= 2;
    if (mode || !separatePresent) {
        if (paths.SystemHasTimeTables) {
            mode = true;
            session.Folder = WithSlash(paths.SystemDataFolder);
        } else {
            mode = false;
        }
    }
    session.BuiltIn = mode;
    // Worked out after the folder choice, so an empty personal folder follows the folder really
    // used, built-in or separate.
    const std::string personal =
        TrimBlanks(paths.PersonalFolder).empty() ? session.Folder : WithSlash(paths.PersonalFolder);

    std::int32_t result = -1;
    if (mode) {
        const std::optional<std::int32_t> embedded = library.ZSetPathsEmbeddedA(
            session.Folder, personal, "kvua.res", "kvia.res", "kvtt.res");
        if (embedded)
            result = *embedded;
        // Reached with -1 both when the library lacks the embedded call and when it refuses with
        // -1; the plain call then tries the same folders. An embedded result of 0 is kept as a
        // refusal.
        if (result == -1)
            result = library.ZSetPathsA(session.Folder, personal);
    } else {
        result = library.ZSetPathsA(session.Folder, personal);
    }
    cache.lastResult = result;
    session.RevisionDate = Clean(library.ZGetRevDateA());
    library.ZSetIllinoisTreatment(1);
    // New data may hold other tables under the same codes.
    Changes() = ChangeTableCache{};
    return result > 0;
}

void FindAtlasCity(const KVPlaceClass& place, std::int16_t& codeA, std::int16_t& codeB, bool skip)
{
    // Set before any exit, so a skipped or failed search leaves both codes at NoAtlasCode, which
    // AtlasZoneAtDate answers with its fallback.
    codeA = NoAtlasCode;
    codeB = NoAtlasCode;
    if (skip)
        return;
    std::string city, county, state;
    AtlasCityData data{};
    const std::int32_t r =
        Library().ZFindCityA(place.Placename() + ", " + place.Country(), city, county, state, data);
    if (r >= 0) {
        codeA = static_cast<std::int16_t>(data[AtlasCodeASlot]);
        codeB = static_cast<std::int16_t>(data[AtlasCodeBSlot]);
    }
}

ZoneRecord AtlasZoneAtDate(double jd, std::int32_t codeA, std::int32_t codeB, std::int32_t lastYear,
                           const ZoneRecord& fallback, double longitude)
{
    if (codeA == NoAtlasCode || codeB == NoAtlasCode)
        return fallback;
    BuildAtlasChangeTable(codeA, codeB, lastYear);
    float hours = 0;
    std::string abbreviation;
    ZoneFromChangeTable(jd, longitude, hours, abbreviation);
    return MakeZoneRecord(hours, abbreviation);
}

AtlasTimeChange AtlasTimeChangeAt(int year, int month, int day, int hour, int minute,
                                  std::int32_t codeA, std::int32_t codeB, double longitude)
{
    AtlasTimeChange out;
    std::int16_t value = 0, type = 0, illinois = 0;
    std::string buffer(7, ' ');
    const std::int16_t r = Library().ZACStimechangelookupA(
        static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
        static_cast<std::int16_t>(year), static_cast<std::int16_t>(hour),
        static_cast<std::int16_t>(minute), codeA, codeB, value, type, illinois, buffer);
    out.Abbreviation = Clean(buffer);
    if (ReadsAsNumber(out.Abbreviation))
        out.Abbreviation.clear();
    // A result of -1 still counts as an answer; only lower values are failures, and they return
    // before value and type are used.
    if (r < -1) {
        out.Error = true;
        return out;
    }
    if (type == AtlasLocalMeanTime) {
        // Taken straight from the longitude, without the rounding to 4-second units that
        // ZoneFromChangeTable applies.
        out.Hours = static_cast<float>(longitude / 15);
        out.Abbreviation = "LMT";
    } else {
        // The type's saving is applied to the standard offset: value 4500 with type 1 gives 5 - 1
        // = 4 hours.
        out.Hours = static_cast<float>(static_cast<double>(value) / AtlasZoneUnitsPerHour) +
                    ZoneTypeCorrection(type);
    }
    // In standard time (type 0) the recorded and the clock time agree, so the flag is dropped.
    out.Illinois = illinois != 0 && type != 0;
    return out;
}

std::string IllinoisWarningText()
{
    return "At this time, Illinois law said to record birth times in Standard time, even though "
           "Daylight Savings time was in effect.\r\n\r\n"
           "If you wish to enter a recorded birth time instead of a clock time, then you should "
           "manually set the timezone to CST (+6:00).";
}

float ZoneTypeCorrection(std::int32_t type)
{
    // Negative because hours are those added to local time to reach Universal Time: a clock set
    // ahead needs less added.
    switch (type) {
    case AtlasDaylightTime:
    case AtlasWarTime:
        return -1.0f;
    case AtlasDoubleSummerTime:
        return -2.0f;
    case AtlasHalfHourSaving:
        return -0.5f;
    default:
        return 0.0f;
    }
}

bool IsAtlasDuplicateCode(std::int32_t placeCode)
{
    const std::int32_t thousands = placeCode / 1000; // C++ division truncates towards zero
    return thousands == 1 || thousands == 2;
}

bool NearestAtlasPlace(double longitude, double latitude, const std::string& county,
                       const std::string& country, std::int16_t& codeA, std::int16_t& codeB,
                       std::string& place, std::string& countryOut)
{
    AtlasLibrary& library = Library();
    std::int32_t first = 0;
    std::int32_t last = library.ZGetCountryCount() - 1;
    if (!country.empty()) {
        // A name the atlas does not know gives a negative index and leaves the range over all
        // countries.
        const std::int32_t index = library.ZSetCountryByNameA(country);
        if (index >= 0)
            first = last = index;
    }
    const std::string countyFilter = TrimBlanks(county);
    double best = 99999;
    bool found = false;
    for (std::int32_t c = first; c <= last; ++c) {
        // The city calls below answer for the current country, so it must be set before the count
        // is read.
        library.ZSetCountryByIndex(c);
        const std::string countryName = Clean(library.ZGetCountryAtIndexA(c));
        const std::int32_t cities = library.ZGetCityCount();
        for (std::int32_t i = 0; i < cities; ++i) {
            AtlasCityData data{};
            library.ZGetDataFields(i, data);
            if (data[AtlasCodeASlot] == NoAtlasCode || data[AtlasCodeBSlot] == NoAtlasCode)
                continue; // the blank entry 0 of a list names no place
            if (!countyFilter.empty()) {
                const std::string name =
                    CleanName(library.ZGetCountyNameFromNumberA(data[AtlasPlaceCodeSlot] % 1000));
                if (CompareTextNoCase(name, countyFilter) != 0)
                    continue;
            }
            const double d = AngularDistance(longitude, latitude, data[AtlasLongitudeSlot] / 3600.0,
                                             data[AtlasLatitudeSlot] / 3600.0);
            // The strict comparison keeps the first of equally near places, and the outputs are
            // written only on an improvement.
            if (d < best) {
                best = d;
                codeA = static_cast<std::int16_t>(data[AtlasCodeASlot]);
                codeB = static_cast<std::int16_t>(data[AtlasCodeBSlot]);
                place = AtlasDisplayName(CleanName(library.ZGetCityAtIndexA(i)));
                countryOut = countryName;
                found = true;
            }
        }
    }
    return found;
}

std::int32_t AtlasDateKey(const DateTimeRecord& when)
{
    // Each unit exceeds the largest sum of the smaller ones, so keys sort by time and unpack
    // uniquely: a day has 1440 minutes of 1500, a month 31 days of 32, a year 12 months of 13.
    // 1900-03-15 02:00 gives 1185766620. The sum is 64-bit because year 3442 no longer fits 32
    // bits.
    const std::int64_t key = std::int64_t{when.year} * 624000 + std::int64_t{when.month} * 48000 +
                             std::int64_t{when.day} * 1500 + std::int64_t{when.hour} * 60 +
                             when.minute;
    if (key > std::numeric_limits<std::int32_t>::max() ||
        key < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(key);
}

DateTimeRecord AtlasDateKeyToRecord(std::int32_t& key)
{
    DateTimeRecord r;
    if (key == AtlasEndKey) {
        r.year = 9999;
        return r;
    }
    auto take = [&key](std::int32_t unit) {
        // Takes the largest unit first and leaves the remainder in key: 1185766620 gives year 1900
        // and leaves 166620, then month 3 and 22620, day 15 and 120, hour 2 and 0.
        const std::int32_t whole = static_cast<std::int32_t>(Int(static_cast<double>(key) / unit));
        key -= whole * unit;
        return whole;
    };
    r.year = static_cast<std::int16_t>(take(624000));
    r.month = static_cast<std::uint8_t>(take(48000));
    r.day = static_cast<std::uint8_t>(take(1500));
    r.hour = static_cast<std::uint8_t>(take(60));
    r.minute = static_cast<std::uint8_t>(key);
    if (r.year == 0)
        r.year = 1;
    if (r.month == 0)
        r.month = 1;
    if (r.day == 0)
        r.day = 1;
    return r;
}

DateTimeRecord DecodeAtlasChangeMoment(std::int32_t key)
{
    // key is a copy here, so the unpacking uses up the copy and not the caller's key.
    return AtlasDateKeyToRecord(key);
}

std::string AtlasTextBuffer()
{
    return std::string(61, '\0');
}

std::string AtlasDisplayName(const std::string& name)
{
    const std::size_t marker = name.find('>');
    if (marker == std::string::npos)
        return name;
    std::string rest = TrimBlanks(name.substr(marker + 1));
    // Cut after trimming, so leading blanks do not count towards the limit.
    if (rest.size() > 99)
        rest.resize(99);
    return rest;
}

ZN_PROGRAM_STATE_RESET(kResetData + 4, AtlasInterface, ResetAtlasInterface);

} // namespace zn

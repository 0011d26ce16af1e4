// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/atlas_file.h"
#include "data/places/atlas_interface.h"
#include "data/places/file_atlas_library.h"

#include "core/time/julian_day.h"
#include "platform/clock.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

// The atlas on real data: the file made by scripts/install-deps.sh from the
// GeoNames cities list and the machine's IANA database. Reference
// coordinates are the cities' published centres (degrees, west and north
// positive); zones are the historic ones the tz database's sources give.

namespace zn {
namespace {

// Checks the atlas that is read from a file against real cities and zone history. The fixture
// keeps one loaded library in static members, and each fixture test installs it as the current
// library, so that free functions such as FindAtlasCity and AtlasZoneAtDate are tested on the same
// data. The usual path is from a place name to a zone code through CodeOf, then from the code to
// an offset at a clock time or Julian day. The library remembers a selected country, so a test
// selects one before it reads city rows. The plain tests near the end check the zone code list,
// damaged files and name folding without the fixture.
class FileAtlasTest : public ::testing::Test {
  protected:
    // Runs once per suite, so the two parameterised suites derived from this class load the atlas
    // again into the same static members.
    static void SetUpTestSuite()
    {
        path_ = FindInstalledAtlasFile();
        // Without a file library_ stays null and loaded_ false; SetUp then stops at its first
        // assertion.
        if (!path_.empty()) {
            library_ = std::make_shared<FileAtlasLibrary>(path_);
            loaded_ = library_->ZSetPathsA("", "") > 0;
        }
    }
    static void TearDownTestSuite() { library_.reset(); }

    void SetUp() override
    {
        test::ResetProgramState();
        // Must come before the check of loaded_, whose failure message calls library_->LoadError()
        // and would follow a null pointer if no file was found.
        ASSERT_FALSE(path_.empty())
            << "The atlas file " << AtlasFileName
            << " is missing: run scripts/install-deps.sh (or set ZENTHRA_ATLAS_DIR).";
        ASSERT_TRUE(loaded_) << library_->LoadError();
        InstallAtlasLibrary(library_);
        // A fixed time keeps results that ask for the present moment the same on whatever day the
        // tests run.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 5, 1, 12, 0, 0}));
    }
    void TearDown() override
    {
        // Only the installed reference is dropped here. library_ holds its own until the suite
        // ends, so the next test can install the same object without loading the file again.
        InstallAtlasLibrary(nullptr);
        InstallClock(std::make_shared<SystemClock>());
    }

    // Codes of a place found by "place, country".
    static std::int32_t CodeOf(const std::string& place, const std::string& country)
    {
        KVPlaceClass p;
        p.Initialize(place, country, 0, 0);
        std::int16_t a = 0, b = 0;
        FindAtlasCity(p, a, b, false);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function must return one. A failed search yields NoAtlasCode, so callers that need a
        // zone check for a code above 0.
        EXPECT_EQ(a, b);
        return a;
    }

    static std::string path_;
    static bool loaded_;
    static std::shared_ptr<FileAtlasLibrary> library_;
};

std::string FileAtlasTest::path_;
bool FileAtlasTest::loaded_ = false;
std::shared_ptr<FileAtlasLibrary> FileAtlasTest::library_;

struct PlaceCase {
    const char* name;
    const char* query;
    double latitude;  // north +
    double longitude; // west +
    const char* zone;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileAtlasPlaces : public FileAtlasTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FileAtlasPlaces, FoundWithinATenthOfADegree)
{
    const PlaceCase& c = GetParam();
    std::string city, county, country;
    AtlasCityData data{};
    const std::int32_t r = CurrentAtlasLibrary().ZFindCityA(c.query, city, county, country, data);
    ASSERT_GE(r, 1) << c.query;
    // The slots hold arc seconds, so Paris at 48.8566 north is stored as about 175884. The
    // tolerance of a tenth of a degree leaves room for sources that place a city's centre
    // differently.
    EXPECT_NEAR(data[AtlasLatitudeSlot] / 3600.0, c.latitude, 0.1);
    EXPECT_NEAR(data[AtlasLongitudeSlot] / 3600.0, c.longitude, 0.1);
    ASSERT_NE(library_->File(), nullptr);
    EXPECT_EQ(library_->File()->ZoneName(static_cast<std::uint32_t>(data[AtlasCodeASlot])), c.zone);
    // The index is the place's row in its country's list.
    ASSERT_GE(CurrentAtlasLibrary().ZSetCountryByNameA(country), 1);
    // The country selected is the one the search returned, not the one in the query. "New York,
    // USA" shows why: "USA" is no single entry, while the row counts within one entry's list.
    EXPECT_EQ(CurrentAtlasLibrary().ZGetCityAtIndexA(r), city);
}

// Besides plain names, the cases cover a former name (Calcutta must reach the same place and zone
// as Kolkata), a query in lower case, and a state standing where the country would.
INSTANTIATE_TEST_SUITE_P(
    Cities, FileAtlasPlaces,
    ::testing::Values(
        PlaceCase{"Paris", "Paris, France", 48.8566, -2.3522, "Europe/Paris"},
        PlaceCase{"NewYork", "New York, USA", 40.7128, 74.0060, "America/New_York"},
        PlaceCase{"Sydney", "Sydney, Australia", -33.8688, -151.2093, "Australia/Sydney"},
        PlaceCase{"Kolkata", "Kolkata, India", 22.5726, -88.3639, "Asia/Kolkata"},
        PlaceCase{"Calcutta", "Calcutta, India", 22.5726, -88.3639, "Asia/Kolkata"},
        PlaceCase{"Zurich", "zurich, switzerland", 47.3769, -8.5417, "Europe/Zurich"},
        PlaceCase{"InState", "Chicago, Illinois", 41.8781, 87.6298, "America/Chicago"}),
    test::NameOfCase{});

TEST_F(FileAtlasTest, FailuresHaveTheirCodes)
{
    std::string city, county, country;
    AtlasCityData data{};
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    // Each way to fail has its own code: an unknown city in a known country, an unknown country, a
    // blank name before the comma, and a county that holds no such city.
    EXPECT_EQ(atlas.ZFindCityA("Xqzwvillé, France", city, county, country, data),
              AtlasCityNotFound);
    EXPECT_EQ(atlas.ZFindCityA("Paris, Atlantis", city, county, country, data),
              AtlasCountryNotFound);
    EXPECT_EQ(atlas.ZFindCityA(" , France", city, county, country, data), AtlasNameNotRecognised);
    EXPECT_EQ(atlas.ZFindCityA("Newport, Scotland, United Kingdom", city, county, country, data),
              AtlasCountyNotFound);
    KVPlaceClass nowhere;
    nowhere.Initialize("Xqzwville", "France", 0, 0);
    // Both codes start at 0, which differs from NoAtlasCode, so the checks below also prove that a
    // failed search writes to them.
    std::int16_t a = 0, b = 0;
    FindAtlasCity(nowhere, a, b, false);
    EXPECT_EQ(a, NoAtlasCode);
    EXPECT_EQ(b, NoAtlasCode);
}

TEST_F(FileAtlasTest, RecurringNamesCarryTheirMarker)
{
    std::string city, county, country;
    AtlasCityData data{};
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    // Five places of the United Kingdom are called Newport; the largest (in
    // Wales) is found and marked 1.
    ASSERT_GE(atlas.ZFindCityA("Newport, United Kingdom", city, county, country, data), 1);
    EXPECT_TRUE(IsAtlasDuplicateCode(data[AtlasPlaceCodeSlot]));
    // The thousands of the place code are the marker: a code from 1000 to 1999 gives 1.
    EXPECT_EQ(data[AtlasPlaceCodeSlot] / 1000, 1);
    EXPECT_EQ(county, "Wales");
    EXPECT_NEAR(data[AtlasLatitudeSlot] / 3600.0, 51.59, 0.05);
    // The others are marked 2.
    const int entry = atlas.ZSetCountryByNameA("United Kingdom");
    ASSERT_GE(entry, 1);
    int seconds = 0;
    // Row 0 is the blank entry, so the scan starts at 1. It reads the list of the country selected
    // just above.
    for (int i = 1; i < atlas.ZGetCityCount(); ++i) {
        if (atlas.ZGetCityAtIndexA(i) != "Newport")
            continue;
        AtlasCityData d{};
        atlas.ZGetDataFields(i, d);
        seconds += d[AtlasPlaceCodeSlot] / 1000 == 2;
    }
    // Five Newports less the one marked 1 leave four.
    EXPECT_EQ(seconds, 4);
    // A name the country holds once is not marked.
    ASSERT_GE(atlas.ZFindCityA("Paris, France", city, county, country, data), 1);
    EXPECT_FALSE(IsAtlasDuplicateCode(data[AtlasPlaceCodeSlot]));
}

TEST_F(FileAtlasTest, CountryAliasesAndStates)
{
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    EXPECT_EQ(atlas.ZSetCountryByNameA("USA"), -1); // all states, not one entry
    // The entry number is kept for two uses: the aliases must give the same one, and it selects
    // the United Kingdom again after the New York look-ups have moved the selection.
    const int uk = atlas.ZSetCountryByNameA("United Kingdom");
    EXPECT_EQ(atlas.ZSetCountryByNameA("UK"), uk);
    EXPECT_EQ(atlas.ZSetCountryByNameA("GB"), uk);
    // The first 52 entries are the blank entry and the US states with the
    // District of Columbia.
    EXPECT_EQ(atlas.ZGetCountryAtIndexA(0), "");
    EXPECT_EQ(atlas.ZGetCountryAtIndexA(1), "Alabama");
    EXPECT_EQ(atlas.ZGetCountryAtIndexA(51), "Wyoming");
    EXPECT_EQ(atlas.ZSetCountryByNameA("NY"), atlas.ZSetCountryByNameA("New York"));
    // Entry 0 of a city list names no place.
    atlas.ZSetCountryByIndex(uk);
    AtlasCityData d{};
    atlas.ZGetDataFields(0, d);
    EXPECT_EQ(d[AtlasCodeASlot], NoAtlasCode);
    EXPECT_EQ(atlas.ZGetCityAtIndexA(0), "");
}

struct ZoneCase {
    const char* name;
    const char* place;
    const char* country;
    int year, month, day, hour, minute;
    float hours; // program sign: west positive
    const char* abbreviation;
    // In the cases below 0 goes with standard time, 1 with daylight time, 2 with war time, 3 with
    // double summer time and 4 with local mean time.
    int type;
};

void PrintTo(const ZoneCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileAtlasZones : public FileAtlasTest, public ::testing::WithParamInterface<ZoneCase> {};

// The direct look-up of a local clock time.
TEST_P(FileAtlasZones, LocalClockTime)
{
    const ZoneCase& c = GetParam();
    const std::int32_t code = CodeOf(c.place, c.country);
    ASSERT_GT(code, 0);
    std::int16_t value = 0, type = 0, illinois = 0;
    std::string abbreviation;
    // Results from -1 upwards pass; a lower one is a failure and ends the test before the outputs
    // are read.
    ASSERT_GE(CurrentAtlasLibrary().ZACStimechangelookupA(
                  static_cast<std::int16_t>(c.month), static_cast<std::int16_t>(c.day),
                  static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.hour),
                  static_cast<std::int16_t>(c.minute), code, code, value, type, illinois,
                  abbreviation),
              -1);
    EXPECT_EQ(type, c.type);
    // The same longitude goes in for all cases. London and Kolkata still get their own offsets
    // because those come from the zone; it matters for the local mean time case, where 74.006 / 15
    // gives 4.933733 hours.
    const AtlasTimeChange r =
        AtlasTimeChangeAt(c.year, c.month, c.day, c.hour, c.minute, code, code, 74.006);
    EXPECT_FALSE(r.Error);
    EXPECT_NEAR(r.Hours, c.hours, 1e-4);
    EXPECT_EQ(r.Abbreviation, c.abbreviation);
}

// Dublin has type 0 in both seasons although its offset moves from 0 to -1, so the type alone does
// not tell whether clocks are advanced. The cases around the two changes of 2021 fix the exact
// minute: 01:59 is still EST in March, and 02:00 is EST again in November.
INSTANTIATE_TEST_SUITE_P(
    History, FileAtlasZones,
    ::testing::Values(
        ZoneCase{"NewYorkSummer1990", "New York", "USA", 1990, 7, 1, 12, 0, 4.0f, "EDT", 1},
        ZoneCase{"NewYorkWinter1990", "New York", "USA", 1990, 1, 15, 12, 0, 5.0f, "EST", 0},
        ZoneCase{"NewYorkWar1943", "New York", "USA", 1943, 7, 1, 12, 0, 4.0f, "EWT", 2},
        ZoneCase{"LondonDoubleSummer1944", "London", "United Kingdom", 1944, 6, 6, 12, 0, -2.0f,
                 "BDST", 3},
        ZoneCase{"DublinWinter", "Dublin", "Ireland", 2020, 1, 15, 12, 0, 0.0f, "GMT", 0},
        ZoneCase{"DublinSummer", "Dublin", "Ireland", 2020, 7, 15, 12, 0, -1.0f, "IST", 0},
        ZoneCase{"Kolkata", "Kolkata", "India", 2020, 7, 1, 12, 0, -5.5f, "IST", 0},
        // 2021-11-07 01:30 happened twice: the earlier, daylight, reading.
        ZoneCase{"NewYorkRepeatedHour", "New York", "USA", 2021, 11, 7, 1, 30, 4.0f, "EDT", 1},
        ZoneCase{"NewYorkAfterRepeat", "New York", "USA", 2021, 11, 7, 2, 0, 5.0f, "EST", 0},
        // 2021-03-14 02:30 never happened: the new offset.
        ZoneCase{"NewYorkSkippedHour", "New York", "USA", 2021, 3, 14, 2, 30, 4.0f, "EDT", 1},
        ZoneCase{"NewYorkBeforeSkip", "New York", "USA", 2021, 3, 14, 1, 59, 5.0f, "EST", 0},
        // Beyond the database's explicit changes the rules go on.
        ZoneCase{"NewYork2050", "New York", "USA", 2050, 7, 1, 12, 0, 4.0f, "EDT", 1},
        // Local mean time from the longitude handed in (74.006 W).
        ZoneCase{"NewYorkLocalMeanTime", "New York", "USA", 1883, 11, 17, 12, 0, 4.933733f, "LMT",
                 4}),
    test::NameOfCase{});

// The same zones from a change table and a Julian day in Universal Time.
TEST_F(FileAtlasTest, ZoneAtDateFromTheChangeTable)
{
    // An offset of 99 hours belongs to no zone, so this record cannot be mistaken for a real
    // result when the last check expects it back.
    const ZoneRecord fallback = MakeZoneRecord(99, "none");
    const std::int32_t newYork = CodeOf("New York", "USA");
    // The time is in decimal hours of Universal Time, unlike the clock times of the cases above:
    // 16 is noon in New York under EDT.
    auto at = [&](std::int32_t code, int y, int m, int d, double ut, double longitude) {
        return AtlasZoneAtDate(JulianDayOfDateTime(d, m, y, ut), code, code, -1, fallback,
                               longitude);
    };
    ZoneRecord z = at(newYork, 1990, 7, 1, 16, 74.006);
    EXPECT_FLOAT_EQ(z.hours, 4.0f);
    // Abbreviations come back padded with spaces to five characters, so EDT carries two and BDST
    // one.
    EXPECT_EQ(z.abbreviation, "EDT  ");
    z = at(newYork, 1943, 7, 1, 16, 74.006);
    EXPECT_FLOAT_EQ(z.hours, 4.0f);
    EXPECT_EQ(z.abbreviation, "EWT  ");
    // Noon of 1883-11-18 in New York's local mean time was 16:56 UT; the
    // railway time began at 17:00 UT.
    z = at(newYork, 1883, 11, 18, 16.9, 74.006);
    EXPECT_EQ(z.abbreviation, "LMT  ");
    EXPECT_NEAR(z.hours, 74.006 / 15, 1e-3);
    // 17.1 is 17:06 UT, six minutes after the change; 16.9 above is 16:54, six minutes before it.
    z = at(newYork, 1883, 11, 18, 17.1, 74.006);
    EXPECT_FLOAT_EQ(z.hours, 5.0f);

    const std::int32_t london = CodeOf("London", "United Kingdom");
    z = at(london, 1944, 6, 6, 12, 0.1257);
    EXPECT_FLOAT_EQ(z.hours, -2.0f);
    EXPECT_EQ(z.abbreviation, "BDST ");
    const std::int32_t dublin = CodeOf("Dublin", "Ireland");
    EXPECT_FLOAT_EQ(at(dublin, 2020, 1, 15, 12, 6.25).hours, 0.0f);
    EXPECT_FLOAT_EQ(at(dublin, 2020, 7, 15, 12, 6.25).hours, -1.0f);
    EXPECT_FLOAT_EQ(at(CodeOf("Kolkata", "India"), 2020, 7, 1, 12, -88.36).hours, -5.5f);
    // With no atlas code there is no zone to look up, and the fallback comes back unchanged.
    EXPECT_EQ(at(NoAtlasCode, 2020, 7, 1, 12, 0), fallback);
}

// Lord Howe Island is not in the cities list; its zone is reached by code.
TEST_F(FileAtlasTest, LordHoweHasItsHalfHourSaving)
{
    const std::int32_t code = 359; // Australia/Lord_Howe
    // Guards the number written above: if the list were renumbered, the test would stop here and
    // not compare another zone's offsets.
    ASSERT_EQ(library_->File()->ZoneName(code), "Australia/Lord_Howe");
    // January is summer in the south, so this date has the saving: 10.5 hours plus half an hour
    // makes 11.
    const AtlasTimeChange summer = AtlasTimeChangeAt(2020, 1, 15, 12, 0, code, code, -159.08);
    const AtlasTimeChange winter = AtlasTimeChangeAt(2020, 7, 15, 12, 0, code, code, -159.08);
    EXPECT_FLOAT_EQ(summer.Hours, -11.0f);
    EXPECT_FLOAT_EQ(winter.Hours, -10.5f);
    std::int16_t value = 0, type = 0, illinois = 0;
    std::string abbreviation;
    CurrentAtlasLibrary().ZACStimechangelookupA(1, 15, 2020, 12, 0, code, code, value, type,
                                                illinois, abbreviation);
    EXPECT_EQ(type, AtlasHalfHourSaving);
    // The value counts 900 to the hour with east negative, so 10.5 hours give -9450. It leaves out
    // the saving, which shows in the type; with it the value would be -9900.
    EXPECT_EQ(value, -9450); // the standard +10:30
}

TEST_F(FileAtlasTest, ChangeTableTypesTheWarYears)
{
    AtlasLibrary& atlas = CurrentAtlasLibrary();
    const std::int32_t london = CodeOf("London", "United Kingdom");
    const std::int32_t n = atlas.ZBuildChangesTable(london, london, 2031, 0, 1);
    ASSERT_GT(n, 100);
    std::map<int, int> typesOf1941;
    std::int32_t lastKey = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t value = 0, type = 0;
        const std::int32_t key = atlas.ZGetChangeAtIndex(i, value, type);
        // Keys must rise strictly, so no two changes share a moment. Starting lastKey at 0 also
        // requires the first key to be positive.
        ASSERT_GT(key, lastKey);
        lastKey = key;
        // The key divided by 624000 is the year: those of 1941 run from 1211184000 to 1211807999.
        if (key / 624000 == 1941)
            ++typesOf1941[type];
    }
    EXPECT_GT(typesOf1941[AtlasDoubleSummerTime], 0);
    EXPECT_GT(typesOf1941[AtlasDaylightTime], 0);
    std::int32_t value = 0, type = 0;
    // Valid indexes run from 0 to n - 1, so n itself is the first that must report no change.
    EXPECT_EQ(atlas.ZGetChangeAtIndex(n, value, type), AtlasNoSuchChange);
    // The table was asked for up to 2031, so its last key must lie below the first key of 2032.
    EXPECT_LT(lastKey, 2032 * 624000);
}

TEST_F(FileAtlasTest, NearestPlaceSearchesTheWholeAtlasForAnUnknownCountry)
{
    // NearestAtlasPlace takes the longitude before the latitude, west positive: 74.0 is New York's
    // and -2.35 is Paris's.
    std::int16_t a = 0, b = 0;
    std::string place, country;
    // 40N43 74W00, "USA" names no single entry.
    ASSERT_TRUE(NearestAtlasPlace(74.0, 40 + 43 / 60.0, "", "USA", a, b, place, country));
    EXPECT_EQ(library_->File()->ZoneName(static_cast<std::uint32_t>(a)), "America/New_York");
    EXPECT_FALSE(place.empty());
    // The point lies close to the state border, so the nearest place may be on either side. The
    // returned country is a state's name although "USA" went in.
    EXPECT_TRUE(country == "New York" || country == "New Jersey") << country;
    // Limited to one country.
    ASSERT_TRUE(NearestAtlasPlace(-2.35, 48.86, "", "France", a, b, place, country));
    EXPECT_EQ(country, "France");
    EXPECT_EQ(library_->File()->ZoneName(static_cast<std::uint32_t>(a)), "Europe/Paris");
}

// Zone codes are stored in user files: once given, a code never changes.
TEST(AtlasZoneCodes, GoldenCodesNeverChange)
{
    std::ifstream in(std::string(ZN_RESOURCES_DIR) + "atlas/zone_codes.txt");
    ASSERT_TRUE(in) << "resources/atlas/zone_codes.txt is missing";
    std::map<int, std::string> codes;
    std::string line;
    int expected = 1;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        // Checked before the line is split: without a tab there would be no position to cut at.
        ASSERT_NE(tab, std::string::npos) << line;
        const int code = std::stoi(line.substr(0, tab));
        ASSERT_EQ(code, expected++) << "codes run 1, 2, 3 ... without gaps";
        codes[code] = line.substr(tab + 1);
    }
    // A lower bound, so that new zones can be added at the end without changing this test.
    ASSERT_GE(codes.size(), 598u);
    // The check for gaps would not notice a zone inserted in the middle and the rest renumbered;
    // these pairs do. One inserted before America/New_York would move it from 171 to 172.
    const std::map<int, std::string> golden = {
        {1, "Africa/Abidjan"},        {171, "America/New_York"}, {285, "Asia/Kolkata"},
        {359, "Australia/Lord_Howe"}, {366, "Australia/Sydney"}, {442, "Europe/Dublin"},
        {455, "Europe/London"},       {465, "Europe/Paris"},     {598, "Zulu"}};
    for (const auto& [code, name] : golden)
        EXPECT_EQ(codes[code], name) << "code " << code;
}

TEST_F(FileAtlasTest, FileHoldsTheShippedZoneCodes)
{
    std::ifstream in(std::string(ZN_RESOURCES_DIR) + "atlas/zone_codes.txt");
    std::string line;
    std::uint32_t code = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // Counting the lines stands in for reading the number, which works because the codes run
        // from 1 without gaps.
        ++code;
        EXPECT_EQ(library_->File()->ZoneName(code), line.substr(line.find('\t') + 1));
    }
    // Equal counts show that the atlas file holds no zones beyond the list.
    EXPECT_EQ(library_->File()->ZoneCount(), code);
}

TEST(AtlasFileLoad, DamagedFilesAreRefusedWithTheirPath)
{
    const std::string source = FindInstalledAtlasFile();
    ASSERT_FALSE(source.empty()) << "run scripts/install-deps.sh";
    const std::string bytes = zn::test::ReadFileBytes(source);
    const std::string folder = zn::test::MakeTempFolder("atlas");
    // The last member is a piece of text that the error message must contain, so a file refused
    // for another reason fails the test.
    struct Damage {
        const char* name;
        std::string bytes;
        const char* why;
    };
    std::string badVersion = bytes;
    // Byte 8 belongs to the version, and the message must name the 9 put there.
    badVersion[8] = 9;
    std::string badOffset = bytes;
    badOffset[64] = '\xff'; // zone 1's text offset far outside
    badOffset[65] = '\xff';
    badOffset[66] = '\xff';
    const Damage cases[] = {{"short", bytes.substr(0, 40), "not an atlas file"},
                            {"truncated", bytes.substr(0, bytes.size() - 1), "size"},
                            {"version", badVersion, "version 9"},
                            {"offset", badOffset, "outside"}};
    for (const Damage& d : cases) {
        const std::string path = folder + d.name;
        zn::test::WriteFileBytes(path, d.bytes);
        // A new object for each case, so that the check for an empty place list is not helped or
        // spoiled by the load before it.
        AtlasFile file;
        std::string error;
        EXPECT_FALSE(file.Load(path, error)) << d.name;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(d.why), std::string::npos) << error;
        EXPECT_TRUE(file.Places().empty());
    }
}

TEST(AtlasNameFolding, CaseAndAccents)
{
    EXPECT_EQ(FoldAtlasName(" Zürich "), "zurich");
    EXPECT_EQ(FoldAtlasName("ÆRØSKØBING"), "aeroskobing");
    EXPECT_EQ(FoldAtlasName("Straße"), "strasse");
    // Letters without a plain form here become one question mark each, not one per UTF-8 byte,
    // while ó still folds to o.
    EXPECT_EQ(FoldAtlasName("Łódź"), "?od?");
}

} // namespace
} // namespace zn

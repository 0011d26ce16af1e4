#include "data/places/atlas_file.h"
#include "data/places/atlas_interface.h"
#include "data/places/file_atlas_library.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

// tests/fixtures/data/places/atlas_fixture.bin is what tools/build_atlas.py
// makes of cities_fixture.txt beside it (five GeoNames lines: two
// Springfields and Chicago in Illinois, Zürich, Łódź), with the arguments
//
//   --cities tests/fixtures/data/places/cities_fixture.txt
//   --out tests/fixtures/data/places/atlas_fixture.bin
//
// Its header, offset by offset:
//   0        8    10   12         16     20     24     28       32      36
//   ZNATLAS\0 0100 0000 ac3a3401   04..   05..   01..   5602..   0f..    fe21..
//   magic     ver  -    20200108   entries places divs  598 zones aliases text

namespace zn {
namespace {

AtlasFile LoadFixture()
{
    AtlasFile file;
    std::string error;
    EXPECT_TRUE(file.Load(test::FixturePath("data/places/atlas_fixture.bin"), error)) << error;
    return file;
}

TEST(AtlasFileFixture, HeaderEntriesAndPlacesFieldByField)
{
    const AtlasFile file = LoadFixture();
    EXPECT_EQ(file.RevisionDate(), 20200108u); // the newest modification date
    EXPECT_EQ(file.ZoneCount(), 598u);
    ASSERT_EQ(file.Entries().size(), 4u);
    // The blank entry, the US state, then the countries by name.
    EXPECT_EQ(file.Entries()[0].Name, "");
    EXPECT_EQ(file.Entries()[1].Name, "Illinois");
    EXPECT_EQ(file.Entries()[1].Iso, "US");
    EXPECT_EQ(file.Entries()[2].Name, "Poland");
    EXPECT_EQ(file.Entries()[3].Name, "Switzerland");
    EXPECT_EQ(file.Entries()[1].PlaceCount, 3u);
    EXPECT_EQ(file.Entries()[3].FirstPlace, 4u);

    ASSERT_EQ(file.Places().size(), 5u);
    const AtlasPlaceRecord& chicago = file.Places()[0];
    EXPECT_EQ(chicago.Name, "Chicago");
    EXPECT_EQ(chicago.LatitudeSeconds, 150660);  // 41.85003 N
    EXPECT_EQ(chicago.LongitudeSeconds, 315540); // 87.65005 W: west positive
    EXPECT_EQ(file.ZoneName(chicago.ZoneCode), "America/Chicago");
    EXPECT_EQ(chicago.Population, 2720546u);
    EXPECT_EQ(chicago.Alternates, "Chikago,Shikago");
    // Springfield twice: the larger is marked 1, the other 2.
    EXPECT_EQ(file.Places()[1].Name, "Springfield");
    EXPECT_EQ(file.Places()[1].Duplicate, 1);
    EXPECT_EQ(file.Places()[1].Population, 114394u);
    EXPECT_EQ(file.Places()[2].Duplicate, 2);
    EXPECT_EQ(chicago.Duplicate, 0);

    const AtlasPlaceRecord& lodz = file.Places()[3];
    EXPECT_EQ(lodz.Name, "Łódź");
    EXPECT_EQ(lodz.AsciiName, "Lodz");
    EXPECT_EQ(AtlasPlaceName(lodz), "Lodz"); // Windows-1252 has no Ł
    const AtlasPlaceRecord& zurich = file.Places()[4];
    EXPECT_EQ(AtlasPlaceName(zurich), "Zürich");
    EXPECT_EQ(zurich.LongitudeSeconds, -30780); // 8.55 E
    EXPECT_EQ(file.DivisionName(3, zurich.Division), "Zürich");
    EXPECT_EQ(file.DivisionName(3, 0), "");
}

TEST(AtlasFileFixture, LibraryFindsByNameAliasAndAlternate)
{
    FileAtlasLibrary library(test::FixturePath("data/places/atlas_fixture.bin"));
    ASSERT_GT(library.ZSetPathsA("", ""), 0) << library.LoadError();
    EXPECT_EQ(library.ZGetRevDateA(), "20200108");
    std::string city, county, country;
    AtlasCityData data{};
    const struct {
        const char* query;
        std::int32_t result;
        const char* city;
        const char* country;
    } cases[] = {
        {"Chikago, USA", 1, "Chicago", "Illinois"},          // alternate name, US alias
        {"springfield, IL", 2, "Springfield", "Illinois"},   // state code, the larger one
        {"ZUERICH, CHE", 1, "Zürich", "Switzerland"},        // alternate, ISO alpha-3
        {"Zurich, Switzerland", 1, "Zürich", "Switzerland"}, // ASCII name
        {"Lodz, Poland", 1, "Lodz", "Poland"},
        {"Springfield, Poland", AtlasCityNotFound, "", ""},
        {"Springfield, Narnia", AtlasCountryNotFound, "", ""},
    };
    for (const auto& c : cases) {
        city = country = "";
        EXPECT_EQ(library.ZFindCityA(c.query, city, county, country, data), c.result) << c.query;
        EXPECT_EQ(city, c.city) << c.query;
        EXPECT_EQ(country, c.country) << c.query;
    }
    ASSERT_GE(library.ZFindCityA("Zurich, Switzerland", city, county, country, data), 0);
    EXPECT_EQ(county, "Zürich");
    EXPECT_EQ(data[AtlasPlaceCodeSlot], 1); // division 1, no duplicate
}

} // namespace
} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/atlas_file.h"
#include "data/places/atlas_interface.h"
#include "data/places/file_atlas_library.h"

#include "support/test_env.h"

#include "platform/record_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

// tests/fixtures/data/places/atlas_fixture.bin is what tools/build_atlas.py
// makes of cities_fixture.txt beside it (five GeoNames lines: two
// Springfields and Chicago in Illinois, Zürich, Łódź), with the arguments
//
//   --cities tests/fixtures/data/places/cities_fixture.txt
//   --out tests/fixtures/data/places/atlas_fixture.bin
//
// Its header, offset by offset:
//   0        8    10   12         16     20     24     28       32      36     40
//   ZNATLAS\0 0200 0000 ac3a3401   04..   05..   01..   5602..   0f..    fe21.. 0b..
//   magic     ver  -    20200108   entries places divs  598 zones aliases text   index
// The name index (11 items of 12 bytes) stands between the places and the
// text.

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

// Every key of every place (name, ASCII name, each alternate) as the
// program folds it finds the place through the index the builder wrote: the
// builder's folding agrees with the program's, Ł (no Windows-1252 letter)
// and "Zürich" included.
void ExpectEveryKeyFound(const AtlasFile& file)
{
    for (std::uint32_t i = 0; i < file.Places().size(); ++i) {
        const AtlasPlaceRecord& p = file.Places()[i];
        std::vector<std::string_view> names{p.Name, p.AsciiName};
        for (std::size_t start = 0; start < p.Alternates.size();) {
            const std::size_t comma = std::min(p.Alternates.find(',', start), p.Alternates.size());
            names.push_back(p.Alternates.substr(start, comma - start));
            start = comma + 1;
        }
        for (std::string_view name : names) {
            const std::vector<std::uint32_t> found = file.PlacesNamed(FoldAtlasName(name));
            EXPECT_TRUE(std::find(found.begin(), found.end(), i) != found.end())
                << "place " << i << " under " << name;
        }
    }
}

TEST(AtlasFileFixture, TheStoredNameIndexFindsEveryName)
{
    ExpectEveryKeyFound(LoadFixture());
    EXPECT_EQ(LoadFixture().PlacesNamed(FoldAtlasName("SPRINGFIELD")),
              (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(LoadFixture().PlacesNamed("narnia").empty());
}

// The same file in the first layout (version 1, no index: the index is
// built as the file is read) finds the same places; a damaged index is
// refused.
TEST(AtlasFileFixture, AFileWithoutIndexOrWithADamagedOne)
{
    const std::string v2 = test::ReadFileBytes(test::FixturePath("data/places/atlas_fixture.bin"));
    const std::uint32_t items = RecordReader(v2, 40).UInt32();
    const std::uint32_t textBytes = RecordReader(v2, 36).UInt32();
    const std::size_t indexAt = v2.size() - textBytes - items * 12;
    const std::string folder = test::MakeTempFolder("atlas");

    std::string v1 = v2.substr(0, indexAt) + v2.substr(v2.size() - textBytes);
    v1[8] = 1;
    std::fill(v1.begin() + 40, v1.begin() + 44, '\0');
    test::WriteFileBytes(folder + "v1.bin", v1);
    AtlasFile old;
    std::string error;
    ASSERT_TRUE(old.Load(folder + "v1.bin", error)) << error;
    ExpectEveryKeyFound(old);
    EXPECT_EQ(old.PlacesNamed("springfield"), (std::vector<std::uint32_t>{1, 2}));

    const struct {
        const char* what;
        std::size_t at;
        char byte;
    } damages[] = {
        {"a place beyond the places", indexAt + 8, '\x7f'},
        {"items out of order", indexAt + 7, '\xff'},
    };
    for (const auto& d : damages) {
        std::string bytes = v2;
        bytes[d.at] = d.byte;
        test::WriteFileBytes(folder + "bad.bin", bytes);
        AtlasFile bad;
        EXPECT_FALSE(bad.Load(folder + "bad.bin", error)) << d.what;
        EXPECT_NE(error.find("name index is damaged"), std::string::npos) << d.what << error;
    }
}

// The installed atlas, when the machine has one: every key of its 138,000
// places found.
TEST(AtlasFileInstalled, EveryNameOfTheInstalledAtlasIsFound)
{
    const std::string path = FindInstalledAtlasFile();
    if (path.empty())
        GTEST_SKIP() << "no installed atlas";
    AtlasFile file;
    std::string error;
    ASSERT_TRUE(file.Load(path, error)) << error;
    ExpectEveryKeyFound(file);
}

} // namespace
} // namespace zn

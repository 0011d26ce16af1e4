// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "data/places/atlas_library.h"
#include "data/places/personal_atlas.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/test_env.h"

#include <cstdio>
#include <limits>

namespace zn {
namespace {

// Tests the user's own list of places, kept in kvpa.dat as lines of tab-separated fields, through
// loading, saving, adding and searching. Field pads a name with spaces to the 20 characters the
// file uses, so expected lines can be built by joining. Loading replaces the global PersonalAtlas,
// and the tests inspect that list after each step. The fixture gives each test an empty folder and
// records messages, so a test can set the answer to a question and count the warnings. The last
// test, outside the fixture, checks how the atlas folder is read from the settings.
std::string Field(const std::string& s)
{
    std::string f = s;
    f.resize(20, ' ');
    return f;
}

class PersonalAtlasFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        folder = test::MakeTempFolder("kvpa");
    }
    void WriteAtlas(const std::string& text) { test::WriteFileBytes(folder + "kvpa.dat", text); }
    std::string folder;
    // Collects what would be shown to the user; Answer sets the reply to a coming question.
    ScopedRecordingMessages messages;
};

TEST_F(PersonalAtlasFile, LinesLoadWithTheirSource)
{
    // The last two fields are the second code and then the first, so 120 and 7 load as secondCode
    // 120 and firstCode 7. The file holds one byte per character: \xFC is ü and becomes UTF-8 on
    // loading.
    WriteAtlas(Field("London") + "\t" + Field("United Kingdom") + "\t51.5\t0.1166667\t0\t0\r\n" +
               Field("Z\xFCrich") + "\t" + Field("Switzerland") + "\t47.3667\t-8.55\t120\t7\r\n");
    LoadPersonalAtlas(folder);
    ASSERT_EQ(PersonalAtlas.size(), 2u);
    const PlaceEntry& london = PersonalAtlas[0];
    EXPECT_EQ(london.placeName, "London");
    EXPECT_EQ(london.country, "United Kingdom");
    EXPECT_FLOAT_EQ(london.latitude, 51.5f);
    EXPECT_FLOAT_EQ(london.longitude, 0.1166667f);
    EXPECT_EQ(london.source, psTyped);
    const PlaceEntry& zurich = PersonalAtlas[1];
    EXPECT_EQ(zurich.placeName, "Zürich");
    EXPECT_EQ(zurich.secondCode, 120);
    EXPECT_EQ(zurich.firstCode, 7);
    // The source is not a field of the line: codes of 0 and 0 gave psTyped above, while 120 and 7
    // give psAtlas.
    EXPECT_EQ(zurich.source, psAtlas);
    const auto found = FindPersonalAtlasPlace("zürich", "switzerland");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->firstCode, 7);
    // The search ignores case, even for ü, but not accents.
    EXPECT_FALSE(FindPersonalAtlasPlace("Zurich", "Switzerland").has_value());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PersonalAtlasFile, FixedZoneIsKeptInASeventhField)
{
    PlaceEntry hut;
    hut.placeName = "Hut";
    hut.country = "India";
    hut.latitude = 13.08f;
    hut.longitude = -80.27f;
    hut.firstCode = hut.secondCode = NoAtlasCode;
    hut.zone = MakeZoneRecord(-5.5f, "IST");
    ASSERT_TRUE(AddPersonalAtlasPlace(hut));
    ASSERT_TRUE(SavePersonalAtlas(folder));
    // Empties the list in memory, so that what is checked below can come only from the file.
    ResetPersonalAtlas();
    // An old line of six fields without atlas codes knows no zone.
    const std::string bytes = test::ReadFileBytes(folder + "kvpa.dat");
    EXPECT_NE(bytes.find("\t-20000\t-20000\tIST -5:30\r\n"), std::string::npos) << bytes;
    WriteAtlas(bytes + Field("Shed") + "\t" + Field("India") + "\t13\t-80\t-20000\t-20000\r\n");
    LoadPersonalAtlas(folder);
    ASSERT_EQ(PersonalAtlas.size(), 2u);
    EXPECT_EQ(PersonalAtlas[0].zone, MakeZoneRecord(-5.5f, "IST"));
    EXPECT_TRUE(HasFixedZone(PersonalAtlas[0]));
    EXPECT_FALSE(HasFixedZone(PersonalAtlas[1]));
    EXPECT_FALSE(HasAtlasCodes(PersonalAtlas[1]));
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(PersonalAtlasFile, TheSamePlaceTwiceAsksAndOkKeepsTheSecond)
{
    WriteAtlas(Field("Perth") + "\t" + Field("WA") + "\t-31.95\t-115.85\t0\t0\r\n" +
               Field("PERTH") + "\t" + Field("wa") + "\t-32\t-116\t0\t0\r\n");
    // The reply is set before loading because the question is asked during it.
    messages->Answer(msg::OK);
    LoadPersonalAtlas(folder);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Zenthra");
    // Names are compared without regard to case, so PERTH takes the place of Perth and the list
    // does not grow.
    ASSERT_EQ(PersonalAtlas.size(), 1u);
    EXPECT_FLOAT_EQ(PersonalAtlas[0].latitude, -32.0f);

    PlaceEntry again = PersonalAtlas[0];
    again.latitude = 1;
    // Cancel must leave the stored place as it was and make the call return false.
    messages->Answer(msg::Cancel);
    EXPECT_FALSE(AddPersonalAtlasPlace(again));
    EXPECT_FLOAT_EQ(PersonalAtlas[0].latitude, -32.0f);
}

TEST_F(PersonalAtlasFile, ABadLineEndsTheLoadingAndKeepsThePlacesBeforeIt)
{
    WriteAtlas(Field("Perth") + "\t" + Field("WA") + "\t-31.95\t-115.85\t0\t0\r\n" +
               "Broken\tline\r\n" + Field("Darwin") + "\t" + Field("NT") +
               "\t-12.4\t-130.8\t0\t0\r\n");
    LoadPersonalAtlas(folder);
    ASSERT_EQ(PersonalAtlas.size(), 1u);
    ASSERT_EQ(messages->shown.size(), 1u);
    // rfind from position 0 finds a match only at the start, so the text after the folder is left
    // open.
    EXPECT_EQ(messages->Last().text.rfind("Error during file read:\r\n\r\n" + folder, 0), 0u);
    EXPECT_EQ(messages->Last().title, "Error");
}

// Coordinates no place has end the loading as a broken line does, and are
// never added: a latitude of 1e60 would be saved and read back as 0.
TEST_F(PersonalAtlasFile, CoordinatesOutOfRangeAreRefused)
{
    // Each pair is latitude, tab, longitude. 90.5 and -180.5 lie just outside the limits of 90 and
    // 180.
    const char* lines[] = {"1e60\t0", "0\t1e60", "90.5\t0", "0\t-180.5"};
    for (const char* coordinates : lines) {
        WriteAtlas(Field("Perth") + "\t" + Field("WA") + "\t-31.95\t-115.85\t0\t0\r\n" +
                   Field("Nowhere") + "\t" + Field("XX") + "\t" + coordinates + "\t0\t0\r\n");
        messages->shown.clear();
        LoadPersonalAtlas(folder);
        EXPECT_EQ(PersonalAtlas.size(), 1u) << coordinates;
        EXPECT_EQ(messages->shown.size(), 1u) << coordinates;
    }
    PlaceEntry far;
    far.placeName = "Far";
    far.country = "XX";
    // NaN compares false with everything, so a test for "below -90 or above 90" alone would let it
    // through.
    for (const float latitude : {1e30f, -90.01f, std::numeric_limits<float>::quiet_NaN()}) {
        far.latitude = latitude;
        messages->shown.clear();
        EXPECT_FALSE(AddPersonalAtlasPlace(far)) << latitude;
        EXPECT_EQ(messages->shown.size(), 1u);
    }
    // The limits themselves are allowed.
    far.latitude = -90;
    far.longitude = 180;
    EXPECT_TRUE(AddPersonalAtlasPlace(far));
}

TEST_F(PersonalAtlasFile, SaveWritesEveryPlaceAndAnEmptyAtlasEmptiesTheFile)
{
    PlaceEntry p;
    p.placeName = "London";
    p.country = "United Kingdom";
    p.latitude = 51.5f;
    p.longitude = 0.1166667f;
    p.firstCode = 3;
    p.secondCode = -4;
    ASSERT_TRUE(AddPersonalAtlasPlace(p));
    ASSERT_TRUE(SavePersonalAtlas(folder));
    // The second code, -4, is written before the first, 3, the same order that loading expects.
    const std::string line =
        Field("London") + "\t" + Field("United Kingdom") + "\t51.5\t0.1166667\t-4\t3\r\n";
    EXPECT_EQ(test::ReadFileBytes(folder + "kvpa.dat"), line);
    LoadPersonalAtlas(folder);
    ASSERT_EQ(PersonalAtlas.size(), 1u);
    EXPECT_EQ(PersonalAtlas[0].secondCode, -4);

    // Deleting the last place must stay deleted after the next start.
    PersonalAtlas.clear();
    ASSERT_TRUE(SavePersonalAtlas(folder));
    EXPECT_EQ(test::ReadFileBytes(folder + "kvpa.dat"), "");
    LoadPersonalAtlas(folder);
    EXPECT_TRUE(PersonalAtlas.empty());
}

TEST_F(PersonalAtlasFile, AMissingFileIsAnEmptyAtlas)
{
    LoadPersonalAtlas(folder);
    EXPECT_TRUE(PersonalAtlas.empty());
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST(AtlasFolderSetting, OneTrailingSlashOrNone)
{
    const std::string ini = SystemSettingsFolder() + "acsatlas.ini";
    // The folder must exist before the settings file can be written into it.
    MakeFolderPath(SystemSettingsFolder());
    struct Case {
        const char* value;
        const char* folder;
        bool set;
    };
    // An empty path returns false and still sets the folder to "/". Backslashes become slashes,
    // and a slash is added only where the path does not already end in one.
    for (const Case c : {Case{"", "/", false}, Case{"/opt/atlas", "/opt/atlas/", true},
                         Case{"/opt/atlas/", "/opt/atlas/", true},
                         Case{"C:\\ACS\\atlas\\", "C:/ACS/atlas/", true}}) {
        test::WriteFileBytes(ini, std::string("[ACSATLAS]\r\npath=") + c.value + "\r\n");
        EXPECT_EQ(ReadAtlasPath(), c.set) << c.value;
        EXPECT_EQ(AtlasFolder, c.folder) << c.value;
    }
    // Removed so that later tests do not read the last path written here.
    std::remove(ini.c_str());
}

} // namespace
} // namespace zn

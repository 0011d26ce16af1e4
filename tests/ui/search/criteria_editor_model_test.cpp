#include "ui/search/criteria_editor_model.h"

#include <string>

#include <gtest/gtest.h>

#include "calc/chart/coordinates.h"
#include "core/files/settings_access.h"
#include "core/settings/calc_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "ui/search/search_test_env.h"

namespace zn {
namespace {

class CriteriaEditorModelTest : public test::SearchWindowTest {
  protected:
    static void Store(const char* key, const std::string& value)
    {
        WriteFormSettingString(kCriteriaEditorForm, key, value);
    }
};

TEST_F(CriteriaEditorModelTest, FirstUseReadsTheDefaults)
{
    ElectionalSearchSpec spec;
    const CriteriaEditorSettings s = ReadCriteriaEditorSettings(spec);
    EXPECT_EQ(s.fileOption, 0);
    EXPECT_TRUE(s.files.empty());
    EXPECT_EQ(s.startDate, "1 Jan 2000");
    EXPECT_EQ(s.endDate, "1 Jan 2010");
    EXPECT_EQ(s.startTime, "0:00 am");
    EXPECT_EQ(s.endTime, "0:00 am");
    EXPECT_FALSE(s.advanced);
    EXPECT_EQ(spec.Coordinates, 1);
    EXPECT_EQ(spec.Zodiac, 1);
    EXPECT_EQ(spec.HouseSystem, DefaultHouseSystemFor(1, CalcSettingsOf(ProgramSettings)));
    EXPECT_EQ(spec.Place, "London");
    EXPECT_EQ(spec.Country, "England");
    EXPECT_FLOAT_EQ(spec.Latitude, 51.5f);
    EXPECT_EQ(spec.Zone, DefaultPlace.zone);
    EXPECT_FALSE(spec.SkipAtlas);
    EXPECT_FALSE(spec.UserSelectedSettings);
}

TEST_F(CriteriaEditorModelTest, StoredSettingsRoundTripAndOwnChoiceKeepsThePlace)
{
    ElectionalSearchSpec spec;
    spec.Coordinates = 2;
    spec.Zodiac = 3;
    spec.HouseSystem = 7;
    spec.Place = "Sydney";
    spec.Country = "Australia";
    spec.Latitude = -33.85f;
    spec.Longitude = -151.2f;
    spec.Zone = MakeZoneRecord(-10, "AEST");
    spec.SkipAtlas = true;
    spec.UserSelectedSettings = true;
    CriteriaEditorSettings s;
    s.files = {"/a/one.ZNcht", "/b/two.cht"};
    s.fileOption = 2;
    s.startDate = "5 Mar 2001";
    s.advanced = true;
    WriteCriteriaEditorSettings(s, spec);

    ElectionalSearchSpec read;
    const CriteriaEditorSettings back = ReadCriteriaEditorSettings(read);
    EXPECT_EQ(back.files, s.files);
    EXPECT_EQ(back.fileOption, 2);
    EXPECT_EQ(back.startDate, "5 Mar 2001");
    EXPECT_TRUE(back.advanced);
    EXPECT_EQ(BaseSettingsOf(read), BaseSettingsOf(spec));

    // Without the user's own choice the defaults replace the stored place.
    Store("UserSelectedSettings", "0");
    ElectionalSearchSpec reset;
    ReadCriteriaEditorSettings(reset);
    EXPECT_EQ(reset.Place, "London");
    EXPECT_EQ(reset.Zone, DefaultPlace.zone);
    EXPECT_EQ(reset.Coordinates, 1);
}

TEST_F(CriteriaEditorModelTest, ReadingBoundsTheStoredNumbers)
{
    Store("UserSelectedSettings", "-1");
    Store("FileOption", "3");
    Store("HouseSystem", "40");
    Store("Coords", "0");
    Store("Zodiac", "18");
    ElectionalSearchSpec spec;
    const CriteriaEditorSettings s = ReadCriteriaEditorSettings(spec);
    EXPECT_EQ(s.fileOption, 0);
    EXPECT_EQ(spec.HouseSystem, 1);
    EXPECT_EQ(spec.Coordinates, 1);
    EXPECT_EQ(spec.Zodiac, 1);
}

TEST_F(CriteriaEditorModelTest, LocationLine)
{
    ElectionalSearchSpec spec;
    ResetSearchBaseSettings(spec);
    const std::string zone = TimeZoneRecordText(spec.Zone);
    const std::string setup = CoordinateSystemNames[1] + " / " + ZodiacNames[1] + " / " +
                              HouseSystemNames[static_cast<size_t>(spec.HouseSystem)];
    EXPECT_EQ(CoordinateSystemNames[1], "Geocentric");
    EXPECT_EQ(SearchLocationText(spec), "London, England\r\n" + zone + "  (Auto DST)\r\n" + setup);

    spec.Place = "";
    EXPECT_EQ(SearchLocationText(spec).substr(0, 9), ", England");
    spec.Country = "   ";
    spec.SkipAtlas = true;
    EXPECT_EQ(SearchLocationText(spec), LatitudeText(spec.Latitude) + ", " +
                                            LongitudeText(spec.Longitude) + "\r\n" + zone + "\r\n" +
                                            setup);
}

TEST_F(CriteriaEditorModelTest, BadMomentNamesTheBox)
{
    DateTimeRecord moment;
    int box = -1;
    EXPECT_TRUE(ParseSearchMoment("5 Mar 2001", "6:30 pm", moment, box));
    EXPECT_EQ(moment.year, 2001);
    EXPECT_EQ(moment.hour, 18);
    EXPECT_FALSE(ParseSearchMoment("31 Feb 2001", "0:00", moment, box));
    EXPECT_EQ(box, 0);
    EXPECT_FALSE(ParseSearchMoment("1 Jan 2001", "25:99", moment, box));
    EXPECT_EQ(box, 1);
}

} // namespace
} // namespace zn

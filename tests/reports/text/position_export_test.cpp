// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/position_export.h"

#include <clocale>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/swiss_ephemeris.h"
#include <gtest/gtest.h>

#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/delimited_export.h"
#include "data/chartfiles/chart_text_formats.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Checks the export of chart positions as delimited text: which records come out, in what order,
// and how their fields are quoted and cleaned. The fixture fills two chart slots and a run
// description; the export tests adjust these and compare the text that Export collects from one or
// more slots. Record types and columns stay set from one Export to the next within a test, until
// the test changes them. The last test leaves the text aside and compares the sky position
// calculation with the Swiss Ephemeris.
constexpr int kExportSlot = 3;
constexpr int kSecond = 4;

class PositionExportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        InitVocabulary();
        InitBuiltinTables();
        run.settings = ReportSettingsOf(ProgramSettings);
        for (int slot : {kExportSlot, kSecond}) {
            CalcChartSlot& s = ChartSlot(slot);
            s.Chart.Details.Name = slot == kExportSlot ? "Anna \"Nan\" Lee" : "Ben";
            s.Chart.Details.Place = "London";
            s.Chart.Details.Country = "England";
            s.Chart.Details.DateTime.year = 2000;
            s.Chart.Details.DateTime.month = 1;
            s.Chart.Details.DateTime.day = 1;
            s.Chart.Details.DateTime.hour = 12;
            s.Chart.Details.Zone = MakeZoneRecord(-5.5F, "IST");
            s.Chart.ChartClass = ChartClassNatal;
            s.Chart.Coordinates = CoordinatesGeocentric;
            s.Chart.HouseSystem = 5;
            s.Chart.Zodiac = 1;
            s.LatitudeUsed = 51.5;
            s.Obliquity = 23.44;
            s.RAMC = 100;
            // Leaves no point but the Sun and Moon with a longitude inside the circle. The fill
            // has to come first, or it would wipe those two.
            for (int p = 1; p <= kMaxPoints; ++p)
                s.Longitude.at(p) = -1;
            s.Longitude[ptSun] = 280.5;
            s.LongitudeSpeed[ptSun] = 1.0190;
            s.Longitude[ptMoon] = 15.25;
            s.Latitude[ptMoon] = -4.5;
            s.LongitudeSpeed[ptMoon] = -0.5;
            // Cusps at 5, 35 and so on up to 335, so that the house of a position can be told by
            // hand.
            for (int c = 1; c <= 12; ++c)
                s.Cusps.at(c) = 30.0 * (c - 1) + 5;
        }
        run.points.Select(ptSun, 1, true);
        run.points.Select(ptMoon, 1, true);
        // The column follows the chart's coordinates, not its slot: geocentric charts are exported
        // from column 1 in either slot, heliocentric ones from column 2, which lacks the Moon.
        run.points.Select(ptSun, 2, true);
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    // The clipboard text of the charts in `slots`.
    std::string Export(const std::vector<int>& slots)
    {
        PositionExportOutput out;
        // One output takes all the slots in turn, so the line breaks between charts are part of
        // the result. It is new on each call and carries nothing over from an earlier export.
        BeginDelimitedOutput("", out.fileNumber, out.lineText, out.errorFlag);
        for (int slot : slots)
            EXPECT_TRUE(WriteChartPositions(run, sources, slot, 0, out, {}));
        return out.lineText;
    }

    std::optional<test::TempHome> home;
    PositionExportRun run;
    PositionExportSources sources;
};

TEST_F(PositionExportTest, GoldenLinesInBothDelimiters)
{
    run.types[petChartPoints] = true;
    run.columns = {pecLongitude, pecSign, pecDirectRetro};
    run.delimiter = kTabSeparated;
    // The sign counts from 1: 280.5 / 30 is 9.35, hence sign 10. The R comes from the Moon's speed
    // of -0.5. No line break follows the last record.
    EXPECT_EQ(Export({kExportSlot}), "Moon\tMon\t15.25\t1\tR\r\nSun\tSun\t280.5\t10\tD");
    run.delimiter = kCommaSeparated;
    EXPECT_EQ(Export({kExportSlot}),
              "\"Moon\",\"Mon\",15.25,1,\"R\"\r\n\"Sun\",\"Sun\",280.5,10,\"D\"");
}

TEST_F(PositionExportTest, MidpointsCuspsAndTextRules)
{
    run.types[petMidpoints] = true;
    run.types[petHouseCusps] = true;
    run.columns = {pecLatitude, pecDailyTravel, pecDirectRetro, pecChartName, pecHouse};
    // The midpoint comes first: latitude (-4.5 + 0) / 2 = -2.25, speed (-0.5 + 1.019) / 2 =
    // 0.2595, so it is direct although the Moon is retrograde. The shorter arc from 280.5 to 15.25
    // is 94.75, which puts the midpoint at 327.875, between cusp 11 at 305 and cusp 12 at 335.
    const std::string text = Export({kExportSlot});
    // The quote of the name becomes an apostrophe; the mean of the speeds.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "\"Moon/Sun\",\"Mon/Sun\",-2.25,0.2595,\"D\",\"Anna 'Nan' Lee\",11");
    EXPECT_NE(text.find("\"Cusp 1\",\"" + HouseSystemNames[5] + "\",0,0,\"D\","),
              std::string::npos);
    EXPECT_NE(text.find("\"Cusp 12\""), std::string::npos);
    EXPECT_EQ(text.find("Cusp 13"), std::string::npos);

    // Tabs and line breaks inside a text field never split a record.
    ChartSlot(kExportSlot).Chart.Details.Name = "Line\tone\r\ntwo";
    // Without the cusps a single record is left, so the whole text can be compared. Tab, carriage
    // return and line feed become one blank each, hence the two blanks before the last word.
    run.types[petHouseCusps] = false;
    run.delimiter = kTabSeparated;
    EXPECT_EQ(Export({kExportSlot}), "Moon/Sun\tMon/Sun\t-2.25\t0.2595\tD\tLine one  two\t11");
}

TEST_F(PositionExportTest, HeadersPerChartAndDetailsAlone)
{
    run.types[petChartPoints] = true;
    // Replaces the fixture's selection, leaving one position record per chart.
    run.points = PointSelection{};
    run.points.Select(ptSun, 1, true);
    run.details = true;
    run.titles = true;
    run.columns = {pecLongitude};
    run.delimiter = kTabSeparated;
    const ChartDetailFields anna = MakeChartDetailFields(ChartSlot(kExportSlot).Chart);
    const ChartDetailFields ben = MakeChartDetailFields(ChartSlot(kSecond).Chart);
    auto details = [](const ChartDetailFields& f) {
        std::string line;
        for (std::size_t i = 0; i < f.size(); ++i)
            line += (i ? "\t" : "") + f.at(i);
        return line;
    };
    // Fields count from 0 here but from 1 in the placeholders of a record format: London is field
    // 8 here and {9} below.
    EXPECT_EQ(anna.at(4), "-5.5");
    EXPECT_EQ(anna.at(8), "London");
    const std::string titles = "Body Name\tBody Abbr\tLongitude";
    EXPECT_EQ(Export({kExportSlot, kSecond}), details(anna) + "\r\n" + titles +
                                                  "\r\nSun\tSun\t280.5\r\n" + details(ben) +
                                                  "\r\n" + titles + "\r\nSun\tSun\t280.5");

    // No columns: the details lines only.
    run.columns.clear();
    run.types[petMidpoints] = true;
    EXPECT_EQ(Export({kExportSlot, kSecond}), details(anna) + "\r\n" + details(ben));

    // A record format replaces the built-in line and is written as it stands.
    ChartTextFormats formats;
    formats.SetFormat(1, {"Short", "{1:6}|{9}, {10}"});
    run.formats = &formats;
    run.formatNumber = 1;
    // {1:6} keeps six characters of the name, the last of them its quote, which does not become an
    // apostrophe here.
    EXPECT_EQ(Export({kExportSlot}), "Anna \"|London, England");
}

TEST_F(PositionExportTest, HeliocentricChartsHaveNoSkyPositions)
{
    ChartSlot(kExportSlot).Chart.Coordinates = CoordinatesHeliocentric;
    run.types[petChartPoints] = true;
    // The four values that depend on the sky come out as the text n/a, quoted like other text,
    // while longitude and latitude stay numbers.
    run.columns = {pecLongitude,   pecLatitude, pecRightAscension,
                   pecDeclination, pecAzimuth,  pecAltitude};
    // Column 2 of the selection: the Sun (the Earth there) alone.
    EXPECT_EQ(Export({kExportSlot}), "\"Sun\",\"Sun\",280.5,0,\"n/a\",\"n/a\",\"n/a\",\"n/a\"");
}

TEST_F(PositionExportTest, TheSameBytesUnderAGermanLocale)
{
    run.types[petChartPoints] = true;
    run.types[petMidpoints] = true;
    run.details = true;
    run.columns = {pecLongitude, pecLatitude, pecDailyTravel, pecAzimuth};
    const std::string plain = Export({kExportSlot});
    // The locale applies to the whole process and has to be installed on the machine, otherwise
    // the test stops here.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const std::string german = Export({kExportSlot});
    // Set back before the comparisons, so that later tests do not run with a decimal comma.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(german, plain);
    EXPECT_NE(plain.find("15.25"), std::string::npos);
}

// Right ascension and declination against swe_cotrans, azimuth and altitude
// against swe_azalt (whose azimuth counts from the south: ours = its + 180),
// over latitudes -60 to +70 and hour angles all round.
TEST_F(PositionExportTest, SkyPositionsAgreeWithTheSwissEphemeris)
{
    CalcChartSlot& s = ChartSlot(kExportSlot);
    const double ut = 2451545.0;
    // swe_sidtime gives Greenwich sidereal time in hours, 15 degrees each. The 40 added for the
    // RAMC matches the geographic longitude handed to swe_azalt; with different values the hour
    // angles would disagree.
    const double lst0 = swe_sidtime(ut) * 15;
    for (int latitude = -60; latitude <= 70; latitude += 13) {
        for (int step = 0; step < 24; ++step) {
            // Longitudes from 7.5 to 352.5 keep right ascension clear of the jump from 360 to 0,
            // so it can be compared directly. The latitudes cycle through -2 to 2.
            const double lon = 7.5 + step * 15;
            const double lat = (step % 5) - 2.0;
            s.LatitudeUsed = latitude;
            s.RAMC = std::fmod(lst0 + 40, 360);
            // A sidereal chart: the offset comes off before the conversion.
            const ExportSkyPosition sky = ExportSkyPositionOf(s, -24, lon - 24, lat);

            double ecl[3] = {lon, lat, 1}, equ[3];
            // The negative obliquity selects the direction from ecliptic to equator.
            swe_cotrans(ecl, equ, -s.Obliquity);
            EXPECT_NEAR(sky.rightAscension, equ[0], 1e-9);
            EXPECT_NEAR(sky.declination, equ[1], 1e-9);

            double geo[3] = {40, static_cast<double>(latitude), 0};
            double hor[3];
            swe_azalt(ut, SE_EQU2HOR, geo, 0, 10, equ, hor);
            const double azimuth = std::fmod(hor[0] + 180, 360);
            double diff = std::fabs(sky.azimuth - azimuth);
            // Close to north one side may give 359.9999 and the other 0.0001, so the shorter way
            // round counts.
            diff = std::min(diff, 360 - diff);
            EXPECT_NEAR(diff, 0, 1e-7) << latitude << " " << lon;
            // Element 1 is the true altitude, without refraction.
            EXPECT_NEAR(sky.altitude, hor[1], 1e-7) << latitude << " " << lon;
        }
    }
}

} // namespace
} // namespace zn

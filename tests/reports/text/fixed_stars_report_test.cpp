// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/fixed_stars_report.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/rise_set_angles.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/planet_library.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/fixed_star_files.h"
#include "reports/text/report_points.h"
#include "reports/text/report_test_charts.h"
#include "reports/text/text_report_dispatch.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Tests the fixed star reports, aspects and parans, from their small rules up to whole reports.
// The first tests call the rules for alternative names, orb limits and meeting moments directly.
// The fixture then writes star and aspect files into a temporary home, fills two chart slots, runs
// FixedStarsReport and reads the result back from the shared report buffer as plain lines or
// coloured segments. Star files and points must be in place before the report runs. Several tests
// also check that the user's aspect set and the temporary chart slots are given back.
TEST(StarAltName, TheTagRule)
{
    struct Case {
        std::string text, expected;
    };
    // The tag is a byte 1, then the length, then the name. The literals are split because a hex
    // escape takes in every hex digit that follows, and "Abcde" consists of nothing else. In the
    // last case the length 3 counts characters, not bytes: the expected name is 6 bytes of UTF-8.
    const std::vector<Case> cases = {
        {std::string("\x01\x05") + "AbcdeMagnitude 1.0", "Abcde"},
        {std::string("\x01\x05") + "Abcde", "Abcde"},
        {std::string("\x02\x05") + "Abcde", ""},              // another first character
        {"Abcde", ""},                                        // no tag
        {std::string("\x01\x05") + "Abcd", ""},               // shorter than the length says
        {std::string("\x01\x1F") + std::string(31, 'x'), ""}, // longer than 30
        {std::string("\x01\x1E") + std::string(30, 'x'), std::string(30, 'x')},
        {std::string("\x01\x01"), ""}, // shorter than 3 characters
        {std::string("\x01\x03") + "\xC3\x87\xC3\xBC\xC3\xA9s", "\xC3\x87\xC3\xBC\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StarAltName(c.text), c.expected) << c.text;
}

TEST(ParanOrb, LimitAndTimeText)
{
    bool limited = false;
    // 400 stars and 20 points: 5000 / 8001.
    EXPECT_FLOAT_EQ(ParanOrb(1.0F, 20, 400, limited), 5000.0F / 8001.0F);
    EXPECT_TRUE(limited);
    // By the same formula 110 stars and 20 points would allow 5000 / 2201, about 2.27 degrees.
    // That is more than the 1 degree asked for, so the orb stays as it is and the flag is cleared
    // again.
    EXPECT_FLOAT_EQ(ParanOrb(1.0F, 20, 110, limited), 1.0F);
    EXPECT_FALSE(limited);
    // With no stars and no points the divisor is still 1, so the orb comes back unchanged.
    EXPECT_FLOAT_EQ(ParanOrb(1.0F, 0, 0, limited), 1.0F);

    EXPECT_EQ(ParanOrbTimeText(1.0F), "4m00s");
    EXPECT_EQ(ParanOrbTimeText(0.25F), "1m00s");
    // One degree is 4 minutes of time, so 0.62492 degrees is 149.98 seconds. The text cuts the
    // fraction off; rounding would give 2m30s.
    EXPECT_EQ(ParanOrbTimeText(5000.0F / 8001.0F), "2m29s");
    EXPECT_EQ(ParanOrbTimeText(2.5F), "10m00s");
}

TEST(ParanMomentsMeet, TheShortWayRound)
{
    // The plain difference is 359.8, but across zero the moments are only 0.2 apart: within an orb
    // of 0.25 and, two lines on, outside one of 0.1.
    EXPECT_TRUE(ParanMomentsMeet(359.9, 0.1, 0.25F));
    EXPECT_TRUE(ParanMomentsMeet(0.1, 359.9, 0.25F));
    EXPECT_FALSE(ParanMomentsMeet(359.9, 0.1, 0.1F));
    EXPECT_TRUE(ParanMomentsMeet(180.2, 180.0, 0.25F));
    EXPECT_FALSE(ParanMomentsMeet(10, 10.3, 0.25F));
}

using test::kChartA;
using test::kChartB;
constexpr double kJ2000 = 2451545.0;

// A star as a test describes it: place in degrees, text in UTF-8. WriteStars turns the text into
// code page 1252 for the file.
struct TestStar {
    std::string name;
    double ra = 0, dec = 0;
    std::string text;
};

// Runs the report on files and charts made by the test. The helpers write to FolderPaths and read
// TheReportBuffer, both shared program state, so they work only after SetUp and show the latest
// report.
class FixedStarsReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        InitVocabulary();
        InitBuiltinTables();
        // The folders must exist before the sets and star files are written, since std::ofstream
        // does not create directories.
        MakeFolderPath(FolderPaths[fpPointsColors]);
        MakeFolderPath(FolderPaths[fpAspects]);
        settings = ReportSettingsOf(ProgramSettings);
        settings.StarFileName = "Test";
        settings.RepOrb = 1;
        // The two sets differ in description and orb (8 and 2 degrees), so a test can tell from
        // the report which one was used and afterwards which one is current.
        WriteAspectSet("standard", "Base Set", 8);
        WriteAspectSet("stars", "Star Set", 2);
        TheAspectManager.ReadIni(AspectFileSettings{});
        std::int16_t result = 0;
        LoadAspectSet(false, result);
        // The tests for giving the set back compare against this description, so they would mean
        // nothing if another set were current at the start.
        ASSERT_EQ(CurrentAspectSet.Description, "Base Set");
        // Both charts get the same moment and place and differ only in name, so a test separates
        // them by the points it selects in each.
        for (int slot : {kChartA, kChartB}) {
            CalcChartSlot& s = ChartSlot(slot);
            s.Chart.Details.Name = slot == kChartA ? "Anna" : "Ben";
            s.Chart.Details.DateTime.year = 2000;
            s.Chart.Details.DateTime.month = 1;
            s.Chart.Details.DateTime.day = 1;
            s.Chart.Details.DateTime.hour = 12;
            s.Chart.ChartClass = ChartClassNatal;
            s.Chart.Coordinates = 1;
            s.Chart.HouseSystem = 5;
            s.Chart.Zodiac = 1;
            s.EphemerisJulianDay = kJ2000;
            // Comes to exactly 1: 2451545 - 2415020 = 36525 days, one Julian century.
            s.Centuries = (kJ2000 - 2415020) / 36525;
            s.LatitudeUsed = 51.5;
            s.Obliquity = 23.44;
            s.RAMC = 100;
            s.Longitude[ptSun] = 280;
        }
        ReportChartSlot = kChartA;
        ReportSecondSlot = 0;
        SuperimposedSlot = 0;
        // Starts with no point selected; Place selects those a test wants, and the report then has
        // headings for no others.
        ReportPointSelection = PointSelection{};
        SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = false});
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    // An aspect set file whose aspects all have orbs of `orb` degrees.
    static void WriteAspectSet(const std::string& name, const std::string& description, double orb)
    {
        AspectSet set;
        MakeStandardAspectSet(set);
        set.Description = description;
        // Aspect records are numbered from 1 to Count.
        for (int a = 1; a <= set.Count; ++a)
            set.Record(a).Orbs.fill(orb);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(FolderPaths[fpAspects] + name + ".asp", std::ios::binary)
            << AspectSetBytes(set);
    }

    // A star file of the given stars (J2000 places, no proper motion).
    static void WriteStars(const std::string& name, const std::vector<TestStar>& stars)
    {
        std::string records;
        std::string texts;
        // Text positions count from 1 and follow the 2-byte count and all records. Four stars of
        // 78 bytes give 2 + 312 + 1 = 315.
        const auto start = static_cast<std::int32_t>(2 + kStarRecordBytes * stars.size() + 1);
        for (const TestStar& s : stars) {
            FixedStarRecord r;
            r.StarName = s.name;
            r.StarDesignation = "alTst";
            r.StarConstellation = 1;
            r.StarData.rightAscension = s.ra;
            r.StarData.declination = s.dec;
            // Converted before it is measured, because position and length count bytes in the
            // file, where an accented letter takes one byte instead of the two of UTF-8.
            const std::string text = Utf8ToCp1252(s.text);
            r.StarTextPos = start + static_cast<std::int32_t>(texts.size());
            r.StarTextLen = static_cast<std::int16_t>(text.size());
            records += EncodeFixedStarRecord(r);
            texts += text;
        }
        const auto n = static_cast<std::int16_t>(stars.size());
        std::string bytes(2, '\0');
        // The count is stored low byte first: 400 is 0x0190 and becomes 90 01.
        bytes[0] = static_cast<char>(n & 0xFF);
        bytes[1] = static_cast<char>((n >> 8) & 0xFF);
        std::ofstream(FolderPaths[fpPointsColors] + name + ".fst", std::ios::binary)
            << bytes << records << texts;
    }

    // The apparent place the report computes for a test star in chart A.
    static void StarPlace(const TestStar& s, double& ra, double& dec, double& lon, double& lat)
    {
        // The 280 equals the Sun's longitude set in SetUp. It stays 280 even when a test moves the
        // Sun.
        CalcStarPos(s.ra, s.dec, 0, 0, 0, kJ2000, 280, ra, dec, lon, lat);
    }

    // Column 1 is chart A, any other value chart B. Besides setting the position it selects the
    // point for that column. The aspect tests leave out the right ascension; the paran tests pass
    // it, since culminations depend on it.
    void Place(int column, int point, double longitude, double declination, double ra = 0)
    {
        CalcChartSlot& s = ChartSlot(column == 1 ? kChartA : kChartB);
        s.Longitude[point] = longitude;
        s.Declination[point] = declination;
        s.RightAscension[point] = ra;
        ReportPointSelection.Select(point, column, true);
    }

    static std::vector<std::string> Lines() { return ReportPlainLines(TheReportBuffer()); }
    // Gives the zero-based number of the first line at or after `from` that contains the text, or
    // -1. Callers assert the result before using it as an index, because -1 cast to size_t would
    // lie far outside the list.
    static int LineWith(const std::string& text, int from = 0)
    {
        const std::vector<std::string> lines = Lines();
        for (auto i = static_cast<std::size_t>(from); i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    static std::string Dump()
    {
        std::string all;
        for (const std::string& line : Lines())
            all += line + "\n";
        return all;
    }
    // The colour of the first segment with exactly this text after segment `from`.
    static std::int32_t ColourOf(const std::string& text, int from = 1)
    {
        // Segments are numbered from 1. The result -1 for a text not found cannot be confused with
        // black, which is 0.
        const ReportLineBuffer& b = TheReportBuffer();
        for (int i = from; i <= b.SegmentCount; ++i)
            if (b.SegText[static_cast<std::size_t>(i)] == text)
                return b.SegColor[static_cast<std::size_t>(i)];
        return -1;
    }
    // Matches part of a segment, where ColourOf wants the whole text. Gives the number so that a
    // test can look at the segments next to it.
    static int SegmentIndex(const std::string& text)
    {
        const ReportLineBuffer& b = TheReportBuffer();
        for (int i = 1; i <= b.SegmentCount; ++i)
            if (b.SegText[static_cast<std::size_t>(i)].find(text) != std::string::npos)
                return i;
        return -1;
    }

    // Looks through the whole range of temporary slots; a true after a report means that one was
    // not given back.
    static bool AnyTempSlotHeld()
    {
        for (int slot = kFirstTempSlot; slot <= kLastTempSlot; ++slot)
            if (IsTempChartSlotHeld(slot))
                return true;
        return false;
    }

    // Optional so that SetUp can create the home after the state is reset, and TearDown can remove
    // it before the next reset.
    std::optional<test::TempHome> home;
    ReportSettings settings;
};

// Three stars a degree apart near 30 degrees of right ascension, the Sun
// among them: the two without alternative names share a line, the one with
// one takes a line alone; the star set's orbs (2 degrees) apply, and the
// user's set is current again afterwards.
TEST_F(FixedStarsReportTest, AspectsShareLinesUnlessAStarHasAnAlternativeName)
{
    // Beta's text has no tag and so gives no alternative name, while Gamma's gives "Delta". Far is
    // read and counted in the heading but must not appear in an aspect line.
    const std::vector<TestStar> stars = {
        {"Alpha", 30.0, 11.0, ""},
        {"Beta", 30.6, 11.2, "Magnitude 2.0"},
        {"Gamma", 31.2, 11.4, std::string("\x01\x05") + "DeltaMagnitude 3.0"},
        {"Far", 200.0, -10.0, ""},
    };
    WriteStars("Test", stars);
    double ra = 0, dec = 0, lon = 0, lat = 0;
    // The Sun goes exactly on Beta. Alpha and Gamma lie 0.6 degrees of right ascension to either
    // side, so all three are conjunct within 2 degrees.
    StarPlace(stars[1], ra, dec, lon, lat);
    Place(1, ptSun, lon, -60); // no parallel: far from every star's declination
    // False asks for the aspects, true for the parans.
    FixedStarsReport(false, settings);

    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 4U) << Dump();
    EXPECT_EQ(lines[0], " *** ASPECTS TO FIXED STARS ***");
    EXPECT_GE(LineWith(" Aspect Set: Star Set"), 0) << Dump();
    EXPECT_GE(LineWith(" Star File: test.fst (4 stars)"), 0) << Dump();
    const int sun = LineWith(" Aspects to Sun");
    ASSERT_GE(sun, 0) << Dump();
    const std::string& pair = lines[static_cast<std::size_t>(sun) + 1];
    EXPECT_EQ(pair.find("Cnj"), 2U) << Dump();
    EXPECT_EQ(pair.find("Alpha"), 21U) << Dump();
    // The search starts at 3 to skip the first entry's "Cnj" at 2. The second entry repeats the
    // layout 50 columns further on: 2 and 21 become 52 and 71.
    EXPECT_EQ(pair.find("Cnj", 3), 52U) << Dump();
    EXPECT_EQ(pair.find("Beta"), 71U) << Dump();
    const std::string& alone = lines[static_cast<std::size_t>(sun) + 2];
    EXPECT_EQ(alone.find("Gamma Delta"), 21U) << Dump();
    EXPECT_EQ(LineWith("Far"), -1) << Dump();
    // The empty line closes the Sun's block and shows that no third line of aspects follows.
    EXPECT_EQ(lines[static_cast<std::size_t>(sun) + 3], "") << Dump();
    EXPECT_EQ(lines.back(), " *** END REPORT ***");

    EXPECT_EQ(CurrentAspectSet.Description, "Base Set");
    EXPECT_EQ(TheAspectManager.CurrentType(), aftBase);
    EXPECT_FALSE(AnyTempSlotHeld());
}

// The declination test finds the parallel, written with the star's
// declination where the longitude would stand.
TEST_F(FixedStarsReportTest, ParallelsInDeclination)
{
    const std::vector<TestStar> stars = {{"Alpha", 30.0, 11.0, ""}};
    WriteStars("Test", stars);
    double ra = 0, dec = 0, lon = 0, lat = 0;
    StarPlace(stars[0], ra, dec, lon, lat);
    // Mars stands 100 degrees from the star, 10 degrees off a square and so outside the 2-degree
    // orb, while half a degree of declination is well inside it.
    Place(1, ptMars, Norm360(lon + 100), dec + 0.5);
    FixedStarsReport(false, settings);
    // Headings use three-letter point names, hence "Mar" and not "Mars".
    const int mars = LineWith(" Aspects to Mar");
    ASSERT_GE(mars, 0) << Dump();
    const std::string line = Lines()[static_cast<std::size_t>(mars) + 1];
    EXPECT_EQ(line.find("Pll"), 2U) << Dump();
    EXPECT_EQ(line.find("+10°59'"), 8U) << Dump();
    EXPECT_EQ(line.find("Alpha"), 21U) << Dump();
}

// A failure half-way (chart B's slot does not exist) goes on to the caller,
// with the star set and the temporary slot given back.
TEST_F(FixedStarsReportTest, AFailureRestoresTheAspectSetAndTheSlot)
{
    WriteStars("Test", {{"Alpha", 30.0, 11.0, ""}});
    Place(1, ptSun, 10, 0);
    ReportSecondSlot = 500;
    // The exception must reach the caller, so the restoring checked below has to happen while it
    // passes through the report.
    EXPECT_THROW(FixedStarsReport(false, settings), std::out_of_range);
    EXPECT_EQ(CurrentAspectSet.Description, "Base Set");
    EXPECT_EQ(TheAspectManager.CurrentType(), aftBase);
    EXPECT_FALSE(AnyTempSlotHeld());
}

TEST_F(FixedStarsReportTest, AStarFileThatCannotBeReadLeavesTheTitle)
{
    // Records messages for the length of the test instead of letting them be shown.
    ScopedRecordingMessages messages;
    settings.StarFileName = "missing";
    FixedStarsReport(true, settings);
    // Comparing the complete list shows that no heading and no star line is left between title and
    // end.
    const std::vector<std::string> expected = {" *** PARANS TO FIXED STARS ***", "",
                                               " *** END REPORT ***"};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(CurrentAspectSet.Description, "Base Set");
}

// A star on the equator at RA 359.95 and the Sun 0.3 degree further on: their
// upper culminations fall either side of 0 RAMC and still meet.
TEST_F(FixedStarsReportTest, ParansMeetAcrossZero)
{
    const std::vector<TestStar> stars = {{"Wrap", 359.95, 0, std::string("\x01\x03") + "Alt"}};
    WriteStars("Test", stars);
    double ra = 0, dec = 0, lon = 0, lat = 0;
    StarPlace(stars[0], ra, dec, lon, lat);
    // Makes sure that the apparent place has not itself moved past 0; otherwise the Sun would be
    // on the same side and the test would prove nothing about the wrap.
    ASSERT_GT(ra, 359.5);
    // With the star's declination and 0.3 degrees more right ascension, the Sun reaches each of
    // the four moments 0.3 degrees of RAMC after the star. That is inside the 1-degree orb, so all
    // four kinds must be found. 359.95 + 0.3 wraps to about 0.25.
    Place(1, ptSun, 280, dec, Norm360(ra + 0.3));
    FixedStarsReport(true, settings);

    EXPECT_GE(LineWith(" Paran Orb: 1°00' (4m00s)"), 0) << Dump();
    EXPECT_GE(LineWith(" Parans Used: Rise Upper Set Lower"), 0) << Dump();
    const int upper = LineWith("  Upper   - Star Upper");
    ASSERT_GE(upper, 0) << Dump();
    const std::string line = Lines()[static_cast<std::size_t>(upper)];
    EXPECT_EQ(line.find("Wrap Alt"), 38U) << Dump();
    for (const char* kind :
         {"  Rise    - Star Rise", "  Set     - Star Set", "  Lower   - Star Lower"})
        EXPECT_GE(LineWith(kind), 0) << kind << "\n" << Dump();
    // The search goes on below the first hit: a meeting across zero must not be listed twice.
    EXPECT_EQ(LineWith("- Star Upper", upper + 1), -1) << Dump();
}

// "ParanFlag" 5: rising and setting only; the other kinds are grey, lighter
// on a dark background.
TEST_F(FixedStarsReportTest, KindsNotInUseAreGrey)
{
    const std::vector<TestStar> stars = {{"Wrap", 359.95, 0, ""}};
    WriteStars("Test", stars);
    double ra = 0, dec = 0, lon = 0, lat = 0;
    StarPlace(stars[0], ra, dec, lon, lat);
    Place(1, ptSun, 280, dec, Norm360(ra + 0.3));
    // 5 is 1 + 4, the first and third of the four kinds in the order Rise, Upper, Set, Lower.
    settings.ParanFlag = 5;
    FixedStarsReport(true, settings);
    EXPECT_GE(LineWith(" Parans Used: Rise Set"), 0) << Dump();
    EXPECT_EQ(LineWith("- Star Upper"), -1) << Dump();
    EXPECT_EQ(LineWith("- Star Lower"), -1) << Dump();
    EXPECT_GE(LineWith("- Star Rise"), 0) << Dump();
    EXPECT_EQ(ColourOf("Rise"), 0);
    EXPECT_EQ(ColourOf("Upper"), 0x808080);
    EXPECT_EQ(ColourOf("Set"), 0);
    EXPECT_EQ(ColourOf("Lower"), 0x808080);
    // The Sun's own moments: its upper culmination (RAMC = its RA) in grey.
    const int sun = SegmentIndex("Parans to");
    ASSERT_GT(sun, 0);
    const ReportLineBuffer& b = TheReportBuffer();
    // The Sun's times begin two segments after the heading, in the order rise, upper, set, lower.
    // Inserting a segment into that line would shift these offsets.
    EXPECT_EQ(b.SegColor[static_cast<std::size_t>(sun) + 2], 0);        // rise
    EXPECT_EQ(b.SegColor[static_cast<std::size_t>(sun) + 3], 0x808080); // upper
    EXPECT_EQ(b.SegColor[static_cast<std::size_t>(sun) + 5], 0x808080); // lower

    settings.DarkBackground = true;
    FixedStarsReport(true, settings);
    // ColourOf returns the first match, so this also shows that the second report replaced the
    // first in the buffer and was not added after it.
    EXPECT_EQ(ColourOf("Upper"), 0xC0C0C0);
}

// 400 stars and 20 points cut a 1 degree orb to 5000 / 8001 and say so.
TEST_F(FixedStarsReportTest, ManyStarsLimitTheParanOrb)
{
    std::vector<TestStar> stars;
    // Steps of 0.9 degrees spread the stars over 0 to 359.1 degrees, with declinations from -25 to
    // 24.
    for (int i = 0; i < 400; ++i)
        stars.push_back({"S" + std::to_string(i), i * 0.9, (i % 50) - 25.0, ""});
    WriteStars("Test", stars);
    for (int p = 1; p <= 20; ++p)
        Place(1, p, p * 10.0, 5, p * 10.0);
    FixedStarsReport(true, settings);
    // 5000 / 8001 of a degree is 37 minutes 29.7 seconds of arc; as with the time text, the
    // fraction is cut off.
    EXPECT_GE(LineWith(" Paran Orb: 0°37'29'' (Orb limited due to number of stars) (2m29s)"), 0)
        << Dump();
    EXPECT_GE(LineWith(" Star File: test.fst (400 stars)"), 0) << Dump();
}

// Chart B gets a pass of its own after chart A's, under its own heading.
TEST_F(FixedStarsReportTest, TwoChartsTwoPasses)
{
    WriteStars("Test", {{"Alpha", 30.0, 11.0, ""}});
    ReportSecondSlot = kChartB;
    // The Sun is selected only for chart A and the Moon only for chart B, so each heading can come
    // from just one pass, and their order shows the order of the passes.
    Place(1, ptSun, 10, 0, 10);
    Place(2, ptMoon, 10, 0, 10);
    FixedStarsReport(true, settings);
    const int a = LineWith(" CHART A");
    const int b = LineWith(" CHART B");
    ASSERT_GE(a, 0) << Dump();
    EXPECT_GT(b, LineWith(" Parans to Sun")) << Dump();
    EXPECT_GT(LineWith(" Parans to Mon"), b) << Dump();
    EXPECT_EQ(LineWith(" Paran Orb:"), a + 3) << Dump();
}

// The default star file of the settings ships, and a report runs on it
// through the dispatcher.
TEST_F(FixedStarsReportTest, TheDefaultStarFileShipsAndOpens)
{
    ScopedRecordingMessages messages;
    FolderPaths[fpPointsColors] = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
    // Taken afresh from the program settings, because the fixture's own settings name the star
    // file "Test".
    const ReportSettings defaults = ReportSettingsOf(ProgramSettings);
    std::string loaded;
    std::int16_t count = 0;
    bool failed = true;
    LoadFixedStarFile(FolderPaths[fpPointsColors] + defaults.StarFileName + ".fst", loaded, count,
                      failed);
    ASSERT_FALSE(failed);
    EXPECT_GE(count, 100);
    for (int i = 1; i <= count; ++i) {
        const FixedStarRecord& r = FixedStars.StarRecord[static_cast<std::size_t>(i)];
        // There are 88 constellations, numbered from 1; 0 would mean that a record was not filled
        // in.
        EXPECT_GE(r.StarConstellation, 1) << r.StarName;
        EXPECT_LE(r.StarConstellation, 88) << r.StarName;
    }
    EXPECT_EQ(StarAltName(FixedStars.StarText[1]), "Rohini"); // Aldebaran's

    Place(1, ptSun, 280, -23, 281);
    // Goes through the dispatcher by report kind, so the link from trkStarParans to the star
    // report is tested as well.
    ASSERT_TRUE(GenerateTextReport(trkStarParans, defaults));
    EXPECT_GE(LineWith(" Star File: " + defaults.StarFileName + ".fst (" + std::to_string(count) +
                       " stars)"),
              0)
        << Dump();
    // Reading the file and writing the report must both pass without a message to the user.
    EXPECT_TRUE(messages->shown.empty());
}

} // namespace
} // namespace zn

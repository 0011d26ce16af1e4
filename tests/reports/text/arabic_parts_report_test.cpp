// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/arabic_parts_report.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/arabic_part_calc.h"
#include "reports/text/arabic_parts_file.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "support/program_state.h"
#include "support/temp_home.h"

#include "reports/text/report_test_charts.h"
#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

using test::kChartA;
using test::kChartB;

class ArabicPartsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        InstallMessageSink(messages);
        namespace fs = std::filesystem;
        for (int folder : {fpAspects, fpPointsColors, fpSettings})
            fs::create_directories(FolderPaths[folder]);
        // The shipped aspect sets, the standard one current as at start-up.
        for (const char* set : {"standard.asp", "parts.asp"})
            fs::copy_file(std::string(ZN_RESOURCES_DIR) + "User Files/Aspects/" + set,
                          FolderPaths[fpAspects] + set);
        InitVocabulary();
        InitBuiltinTables();
        LoadRulershipTables();
        std::int16_t loaded = -1;
        LoadAspectSet(false, loaded);
        ASSERT_EQ(loaded, 0);
        SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = false});
        settings = ReportSettingsOf(ProgramSettings);
        settings.PartsFileName = "test";
        for (int slot : {kChartA, kChartB}) {
            CalcChartSlot& s = ChartSlot(slot);
            s.Chart.Details.Name = slot == kChartA ? "Anna" : "Ben";
            s.Chart.ChartClass = ChartClassNatal;
            s.Chart.Coordinates = 1;
            s.Chart.Zodiac = 1;
            for (int p = 1; p <= kMaxPoints; ++p)
                s.Longitude[p] = 0;
            for (int h = 1; h <= 12; ++h)
                s.Cusps[h] = 30.0 * (h - 1);
        }
        ReportChartSlot = kChartA;
        ReportSecondSlot = 0;
        SuperimposedSlot = 0;
        ReportPointSelection = PointSelection{};
    }
    void TearDown() override
    {
        InstallMessageSink(nullptr);
        home.reset();
        test::ResetProgramState();
    }

    void WriteParts(const std::string& text, const std::string& name = "test")
    {
        std::ofstream(FolderPaths[fpPointsColors] + name + ".arp", std::ios::binary) << text;
    }
    void LoadParts(const std::string& text)
    {
        WriteParts(text);
        LoadArabicPartsFile(FolderPaths[fpPointsColors] + "test.arp");
        ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    }
    static void Day(int slot, bool day)
    {
        // Ascendant 0 Aries; the Sun in the 10th house by day, the 4th by night.
        ChartSlot(slot).Longitude[ptAscendant] = 0;
        ChartSlot(slot).Longitude[ptSun] = day ? 270 : 90;
    }
    static std::vector<std::string> Lines() { return ReportPlainLines(TheReportBuffer()); }
    static std::string Dump()
    {
        std::string all;
        for (const std::string& line : Lines())
            all += line + "\n";
        return all;
    }
    static bool AnyTempSlotHeld()
    {
        for (int s = kFirstTempSlot; s <= kLastTempSlot; ++s)
            if (IsTempChartSlotHeld(s))
                return true;
        return false;
    }

    std::unique_ptr<test::TempHome> home;
    std::shared_ptr<RecordingMessageSink> messages = std::make_shared<RecordingMessageSink>();
    ReportSettings settings;
};

double PartOf(int part)
{
    const ArabicPartResult r = CalcArabicPart(kChartA, part, 1, CalcSettings{});
    EXPECT_EQ(r.fault, apfNone) << r.text;
    return r.longitude;
}

// Worked by hand: Ascendant 100, Moon 50, Sun 200, Venus 10 (Aries),
// Saturn 295 (Capricorn), cusp 2 at 130 (Leo). Modern rulers: Leo the Sun,
// Taurus Venus, Capricorn Saturn. A ruler is that of the sign a position is
// shown in: Mars at 29 Aries 59'59.7" shows in Aries (display rounding never
// carries a position into the next sign), so its sign's ruler is Mars
// itself; cusp 5 within the display guard of 30 degrees shows in Taurus.
TEST_F(ArabicPartsTest, OperandKindsByHand)
{
    CalcChartSlot& a = ChartSlot(kChartA);
    a.Longitude[ptAscendant] = 100;
    a.Longitude[ptMoon] = 50;
    a.Longitude[ptSun] = 200;
    a.Longitude[ptVenus] = 10;
    a.Longitude[ptSaturn] = 295;
    a.Cusps[2] = 130;
    const double mars = 29 + (59.0 / 60) + (59.7 / 3600);
    a.Longitude[ptMars] = mars;
    a.Cusps[5] = 30 - 1e-7;
    ASSERT_EQ(ZodiacDegMinSecText(mars).substr(4, 2), "Ar");
    ASSERT_EQ(ZodiacDegMinSecText(a.Cusps[5]).substr(4, 2), "Ta");
    LoadParts("1,22,0,1,1,0,1,3,0,1,\"Fortune (Day)\",\"FortD\"\n"   // 100 + 50 - 200
              "1,22,0,1,3,0,1,1,0,2,\"Fortune (Night)\",\"FortN\"\n" // 100 + 200 - 50
              "0,0,30,1,22,0,0,0,0,0,\"Plus 30\",\"P30\"\n"          // 30 + 100 - 0
              "2,7,0,0,0,0,0,0,0,0,\"Mars' ruler\",\"RMa\"\n"        // Mars
              "4,5,0,0,0,0,0,0,0,0,\"Cusp 5 ruler\",\"RC5\"\n"       // Venus 10
              "3,2,0,4,2,0,2,9,0,0,\"Cusps\",\"Cu\"\n"               // 130 + 200 - 295
              "5,1,0,5,3,0,1,1,0,0,\"Parts\",\"Pa\"\n"               // 310 + 130 - 50
              "6,6,0,0,0,12.5,0,0,0,0,\"No lunation\",\"NoLu\"\n");  // 0 + 12.5
    const std::vector<double> expected = {310, 250, 130, mars, 10, 35, 30, 12.5};
    for (int p = 1; p <= static_cast<int>(expected.size()); ++p)
        EXPECT_NEAR(PartOf(p), expected[static_cast<std::size_t>(p - 1)], 1e-9) << "part " << p;
}

// Chains of parts: ten links are computed; eleven, or one that comes back,
// are an error for that part and never recurse without end.
TEST_F(ArabicPartsTest, PartChainsAreBounded)
{
    ChartSlot(kChartA).Longitude[ptAscendant] = 1;
    std::string text;
    // Parts 1..11: part p = part p+1 + 1 (part 12 is the Ascendant alone).
    for (int p = 1; p <= 11; ++p)
        text += "5," + std::to_string(p + 1) + ",0,0,0,1,0,0,0,0,\"L" + std::to_string(p) +
                "\",\"L\"\n";
    text += "1,22,0,0,0,0,0,0,0,0,\"Asc\",\"A\"\n";
    // Parts 13 and 14 name each other.
    text += "5,14,0,0,0,0,0,0,0,0,\"Ping\",\"P\"\n5,13,0,0,0,0,0,0,0,0,\"Pong\",\"P\"\n";
    LoadParts(text);
    EXPECT_NEAR(PartOf(2), 11, 1e-9); // ten links down to the Ascendant
    const ArabicPartResult deep = CalcArabicPart(kChartA, 1, 1, CalcSettings{});
    EXPECT_EQ(deep.fault, apfChain);
    EXPECT_EQ(deep.text, "Error: parts chain deeper than 10");
    const ArabicPartResult cycle = CalcArabicPart(kChartA, 13, 1, CalcSettings{});
    EXPECT_EQ(cycle.fault, apfChain);
    EXPECT_EQ(cycle.text, "Error: part 13 leads back to itself");
    EXPECT_EQ(CalcArabicPart(kChartA, 15, 1, CalcSettings{}).fault, apfRange);
    EXPECT_EQ(CalcArabicPart(0, 2, 1, CalcSettings{}).fault, apfRange);
}

// The elongation Moon - Sun (degrees) at a UT moment by the Swiss Ephemeris.
double Elongation(double jdUt, double* moon = nullptr)
{
    double m[6] = {}, s[6] = {};
    char error[256] = {};
    swe_calc_ut(jdUt, SE_MOON, SEFLG_MOSEPH, m, error);
    swe_calc_ut(jdUt, SE_SUN, SEFLG_MOSEPH, s, error);
    if (moon)
        *moon = m[0];
    return std::fmod(m[0] - s[0] + 720, 360);
}

// The last UT moment before jdUt at which the elongation was `target`, by
// stepping back a quarter day and halving the bracket.
double LastPhase(double jdUt, double target)
{
    auto past = [target](double t) { return std::fmod(Elongation(t) - target + 720, 360); };
    double later = jdUt;
    double earlier = jdUt - 0.25;
    while (past(earlier) < past(later))
        later = earlier, earlier -= 0.25;
    // past() wraps from near 360 (earlier) to near 0 (later) in the bracket.
    for (int i = 0; i < 60; ++i) {
        const double mid = (earlier + later) / 2;
        (past(mid) > 180 ? earlier : later) = mid;
    }
    return later;
}

// The four lunar phases and the prenatal syzygy against a phase search of
// our own on swe_calc_ut, for a chart between a full Moon and the next new
// Moon and for one after a new Moon.
TEST_F(ArabicPartsTest, LunationsAgainstThePhases)
{
    LoadParts("6,1,0,0,0,0,0,0,0,0,\"New\",\"N\"\n"
              "6,2,0,0,0,0,0,0,0,0,\"First\",\"F\"\n"
              "6,3,0,0,0,0,0,0,0,0,\"Full\",\"U\"\n"
              "6,4,0,0,0,0,0,0,0,0,\"Last\",\"L\"\n"
              "6,5,0,0,0,0,0,0,0,0,\"Syzygy\",\"S\"\n");
    for (const double jdUt : {2451545.0, 2460000.5}) {
        CalcChartSlot& a = ChartSlot(kChartA);
        double moon = 0;
        Elongation(jdUt, &moon);
        double s[6] = {};
        char error[256] = {};
        swe_calc_ut(jdUt, SE_SUN, SEFLG_MOSEPH, s, error);
        a.Longitude[ptMoon] = moon;
        a.Longitude[ptSun] = s[0];
        a.EphemerisJulianDay = jdUt + swe_deltat(jdUt);
        std::vector<double> moments;
        for (int n = 1; n <= 4; ++n) {
            moments.push_back(LastPhase(jdUt, (n - 1) * 90.0));
            double expected = 0;
            Elongation(moments.back(), &expected);
            EXPECT_NEAR(std::remainder(PartOf(n) - expected, 360), 0, 0.01)
                << "phase " << n << " at " << jdUt;
        }
        double syzygy = 0;
        Elongation(std::max(moments[0], moments[2]), &syzygy);
        EXPECT_NEAR(std::remainder(PartOf(5) - syzygy, 360), 0, 0.01) << jdUt;
    }
}

// Code 0 always, 2 by night, any other by day (the Sun above the horizon).
TEST_F(ArabicPartsTest, DayAndNightParts)
{
    WriteParts("0,0,10,0,0,0,0,0,0,0,\"Always\",\"A\"\n"
               "0,0,20,0,0,0,0,0,0,1,\"By day\",\"D\"\n"
               "0,0,30,0,0,0,0,0,0,2,\"By night\",\"N\"\n"
               "0,0,40,0,0,0,0,0,0,-3,\"Odd code\",\"O\"\n");
    struct Case {
        bool day;
        std::vector<std::string> listed;
    };
    for (const Case& c :
         {Case{true, {"Always", "By day", "Odd code"}}, Case{false, {"Always", "By night"}}}) {
        Day(kChartA, c.day);
        BuildArabicPartsReport(settings);
        std::vector<std::string> listed;
        for (const std::string& line : Lines())
            if (line.rfind(" * ", 0) == 0)
                listed.push_back(line.substr(3, line.find(" *", 3) - 3));
        EXPECT_EQ(listed, c.listed) << Dump();
    }
}

// The whole report for one chart: five aspects fill the third column of the
// part's line, then a line of three and a line of one; a part out of orb
// says so; a part in a loop says so on its line and the next part follows.
TEST_F(ArabicPartsTest, ReportGolden)
{
    Day(kChartA, true); // Ascendant 0, Sun 270
    CalcChartSlot& a = ChartSlot(kChartA);
    a.Longitude[ptMoon] = 0.5;       // conjunction 0°30'
    a.Longitude[ptMercury] = 120.75; // trine 0°45'
    a.Longitude[ptVenus] = 181;      // opposition 1°00'
    a.Longitude[ptMars] = 91.25;     // square 1°15'
    a.Longitude[ptJupiter] = 45;     // semisquare: not in the parts set
    a.Longitude[ptSaturn] = 105;     // out of orb
    for (int p : {ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn})
        ReportPointSelection.Select(p, 1, true);
    // The Sun at 270 squares the first part exactly.
    WriteParts("1,22,0,0,0,0,0,0,0,0,\"Rising\",\"R\"\n"
               "0,0,10,0,0,0,0,0,0,0,\"Ten\",\"T\"\n"
               "5,4,0,0,0,0,0,0,0,0,\"Loop\",\"L\"\n"
               "5,3,0,0,0,0,0,0,0,0,\"Back\",\"B\"\n"
               "0,0,200,0,0,0,0,0,0,2,\"Night only\",\"N\"\n");
    BuildArabicPartsReport(settings);
    const std::vector<std::string> expected = {
        " *** ARABIC PARTS - MODERN RULERSHIPS ***",
        "",
        "  Anna - Natal Chart",
        "",
        " Aspect Set: Arabic parts: conjunction, opposition, square, trine, 2 degrees",
        " Aspects of Longitude",
        "",
        " Arabic Parts File: test.arp",
        "",
        std::string(" * Rising *  00°Ar00") + std::string(51, ' ') + "Cnj    Mon    0°30'",
        "     Sqr    Sun    0°00'             Tri    Mer    0°45'              Opp    Ven    1°00'",
        "     Sqr    Mar    1°15'",
        " * Ten *  10°Ar00                                                      No aspects in orb",
        " * Loop *  Error: part 3 leads back to itself",
        " * Back *  Error: part 4 leads back to itself",
        "",
        " *** END REPORT ***",
    };
    EXPECT_EQ(Lines(), expected) << Dump();
    EXPECT_EQ(TheAspectManager.CurrentType(), aftBase);
    EXPECT_FALSE(AnyTempSlotHeld());
}

// In synastry the parts are chart A's and the aspects come from chart B's
// selected points 1..50 only.
TEST_F(ArabicPartsTest, SynastryTakesTheAspectsFromChartB)
{
    Day(kChartA, true);
    ReportSecondSlot = kChartB;
    SuperimposedSlot = kChartB;
    ChartSlot(kChartA).Longitude[ptMoon] = 90; // chart A's Moon: no part of it
    ChartSlot(kChartB).Longitude[ptMars] = 180.5;
    ChartSlot(kChartB).Longitude[ptSedna] = 0; // point 49: tested
    ChartSlot(kChartB).Longitude[51] = 0;      // above 50: never tested
    ReportPointSelection.Select(ptMoon, 1, true);
    for (int p : {static_cast<int>(ptMars), static_cast<int>(ptSedna), 51})
        ReportPointSelection.Select(p, 2, true);
    WriteParts("1,22,0,0,0,0,0,0,0,0,\"Rising\",\"R\"\n");
    BuildArabicPartsReport(settings);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[0], " *** SYNASTRY ARABIC PARTS - MODERN RULERSHIPS ***");
    int part = -1;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(" * Rising *  Chart A  00°Ar00", 0) == 0)
            part = static_cast<int>(i);
    ASSERT_GE(part, 1) << Dump();
    EXPECT_EQ(lines[static_cast<std::size_t>(part) - 2],
              " Aspects from Chart B to Arabic Parts in Chart A");
    const std::string& first = lines[static_cast<std::size_t>(part)];
    EXPECT_NE(first.find("Opp    Mar    0°30'"), std::string::npos) << Dump();
    const std::string& second = lines[static_cast<std::size_t>(part) + 1];
    EXPECT_NE(second.find("Cnj    Sed    0°00'"), std::string::npos) << Dump();
    EXPECT_EQ(second.find("Mon"), std::string::npos) << Dump();
    EXPECT_EQ(lines[static_cast<std::size_t>(part) + 2], "") << Dump();
}

// A failure while the report holds the parts aspect set and a temporary
// slot (a glyph that cannot be drawn), or an operand out of range: the
// report ends with "Report Error", closed, and gives both back.
TEST_F(ArabicPartsTest, StateIsRestoredAfterAFailure)
{
    std::ofstream(FolderPaths[fpPointsColors] + "sel.pts", std::ios::binary) << [] {
        PointSelection s;
        s.Select(ptMoon, 1, true);
        return PointFileBytes(s);
    }();
    settings.PointFileName = "sel";
    WriteParts("1,22,0,0,0,0,0,0,0,0,\"Rising\",\"R\"\n");
    struct Case {
        const char* name;
        const char* why; // in the message
        std::function<void()> inject;
    };
    const std::vector<Case> cases{
        {"glyph", "no glyph",
         [this] {
             SetReportSwitches({.glyphs = true, .colors = true, .bold = true, .header = false});
             settings.glyphs.point = [](int) -> std::string {
                 throw std::runtime_error("no glyph");
             };
         }},
        {"range", "cusp 13",
         [] {
             LoadArabicPartsFile(FolderPaths[fpPointsColors] + "test.arp");
             ArabicParts.parts[1].operands[0] = {aokCusp, 13, 0};
         }},
    };
    for (const Case& c : cases) {
        messages->Clear();
        c.inject();
        ASSERT_TRUE(GenerateTextReport(trkArabicParts, settings)) << c.name;
        ASSERT_EQ(messages->shown.size(), 1U) << c.name;
        EXPECT_EQ(messages->Last().title, "Report Error") << c.name;
        EXPECT_NE(messages->Last().text.find(c.why), std::string::npos) << messages->Last().text;
        EXPECT_TRUE(TheReportBuffer().Closed) << c.name;
        EXPECT_FALSE(AnyTempSlotHeld()) << c.name;
        EXPECT_EQ(TheAspectManager.CurrentType(), aftBase) << c.name;
        EXPECT_EQ(TheAspectManager.AspectFile(), "standard") << c.name;
        EXPECT_EQ(CurrentAspectSet.Description.find("Arabic parts"), std::string::npos) << c.name;
        settings.glyphs = {};
        SetReportSwitches({.glyphs = false, .colors = true, .bold = true, .header = false});
        ResetArabicParts();
    }
}

// The parts set the settings name by default ships, reads back whole, and
// its lots come out as their formulae say by day and by night.
TEST_F(ArabicPartsTest, TheShippedPartsFile)
{
    EXPECT_EQ(ReportSettingsOf(ProgramSettings).PartsFileName, "allparts");
    LoadArabicPartsFile(std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/allparts.arp");
    ASSERT_TRUE(messages->shown.empty()) << messages->Last().text;
    ASSERT_GE(ArabicParts.count, 14);
    auto find = [](const std::string& name) {
        for (int p = 1; p <= ArabicParts.count; ++p)
            if (ArabicParts.parts[static_cast<std::size_t>(p)].name == name)
                return p;
        return 0;
    };
    CalcChartSlot& a = ChartSlot(kChartA);
    a.Longitude[ptAscendant] = 100;
    a.Longitude[ptMoon] = 50;
    a.Longitude[ptSun] = 200;
    a.Longitude[ptMercury] = 210;
    a.Longitude[ptSaturn] = 7;
    struct Case {
        const char* name;
        int dayNight;
        double longitude;
    };
    const std::vector<Case> cases{
        {"Fortune (Day)", apsDay, 310},     // 100 + 50 - 200
        {"Fortune (Night)", apsNight, 250}, // 100 + 200 - 50
        {"Spirit (Day)", apsDay, 250},       {"Spirit (Night)", apsNight, 310},
        {"Necessity (Day)", apsDay, 200},    // 100 + 310 - 210
        {"Necessity (Night)", apsNight, 60}, // 100 + 210 - 250
        {"Nemesis (Day)", apsDay, 43},       // 100 + 310 - 7
        {"Nemesis (Night)", apsNight, 217},  // 100 + 7 - 250
    };
    for (const Case& c : cases) {
        const int p = find(c.name);
        ASSERT_GT(p, 0) << c.name;
        EXPECT_EQ(ArabicParts.parts[static_cast<std::size_t>(p)].dayNight, c.dayNight) << c.name;
        EXPECT_NEAR(PartOf(p), c.longitude, 1e-9) << c.name;
    }
    for (const char* lot : {"Eros (Day)", "Courage (Night)", "Victory (Day)", "Prenatal Syzygy"})
        EXPECT_GT(find(lot), 0) << lot;
}

} // namespace
} // namespace zn

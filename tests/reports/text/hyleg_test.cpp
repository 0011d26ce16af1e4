// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/hyleg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/ephemeris_path.h"
#include "calc/chart/house_systems.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Dignity files written by the test: every ruler byte `ruler`, with single
// bytes changed by Set*.
struct DignityFiles {
    std::string rulers, triplicities, degrees;

    explicit DignityFiles(int ruler)
        : rulers(std::string(55, ' ') + std::string(108, static_cast<char>(ruler))),
          triplicities(36, static_cast<char>(ruler)), degrees(1800, static_cast<char>(ruler))
    {
    }
    // Byte b (0..8) of sign s's block.
    void SetSign(int sign, int b, int point)
    {
        const int at = 55 + 9 * (sign - 1) + b;
        rulers[static_cast<std::size_t>(at)] = static_cast<char>(point);
    }
    // Byte (role - 1) * 3 + scheme of element e.
    void SetTriplicity(int element, int role, int scheme, int point)
    {
        const int at = (element - 1) * 9 + (role - 1) * 3 + scheme;
        triplicities[static_cast<std::size_t>(at)] = static_cast<char>(point);
    }
    void SetDegree(int record, int b, int point)
    {
        const int at = (record - 1) * 5 + b;
        degrees[static_cast<std::size_t>(at)] = static_cast<char>(point);
    }
    void Write() const
    {
        test::WriteFileBytes(FolderPaths[fpSettings] + "rulers2.fil", rulers);
        test::WriteFileBytes(FolderPaths[fpProgram] + "tripdig2.fil", triplicities);
        test::WriteFileBytes(FolderPaths[fpProgram] + "degdig2.fil", degrees);
    }
};

// Point numbers not placed by a case stand at this longitude.
constexpr double kAway = 150;

class HylegTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace(test::MakeTempFolder("program"));
        MakeFolderPath(FolderPaths[fpSettings]);
        MakeFolderPath(FolderPaths[fpAspects]);
        // The shipped set of the ruler test: the five Ptolemaic aspects.
        test::WriteFileBytes(
            FolderPaths[fpAspects] + "hyleg.asp",
            test::ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "User Files/Aspects/hyleg.asp"));
        InitVocabulary();
        // The prenatal syzygy is searched in the ephemeris files the program
        // sets up at start.
        SetSwissEphPath(FolderPaths[fpSwissEph], settings.calc);
        definition.Label = "Method";
        for (int m = 1; m <= 7; ++m)
            definition.Weights[static_cast<std::size_t>(m)] = 1;
        nightDefinition.Label = "Night";
    }
    void TearDown() override
    {
        home.reset();
        test::ResetProgramState();
    }

    // Chart 1: cusps of 30 degrees from the Ascendant, the given points
    // placed, all others at kAway; the moment J2000 for the prenatal syzygy.
    void Chart(double ascendant, const std::map<int, double>& positions)
    {
        CalcChartSlot& chart = ChartSlot(1);
        chart.Chart.HouseSystem = hsPlacidus;
        chart.EphemerisJulianDay = 2451545.0;
        for (int p = 1; p <= kMaxPoints; ++p)
            chart.Longitude[static_cast<std::size_t>(p)] = kAway;
        chart.Longitude[ptAscendant] = ascendant;
        for (const auto& [point, longitude] : positions)
            chart.Longitude[static_cast<std::size_t>(point)] = longitude;
        for (int h = 1; h <= 12; ++h)
            chart.Cusps[static_cast<std::size_t>(h)] = ascendant + (h - 1) * 30;
    }
    void Offsets(float angular, float succedent, float cadent)
    {
        definition.CuspOffsets = {0, angular, succedent, cadent};
        nightDefinition.CuspOffsets = definition.CuspOffsets;
    }
    HylegResult Run(int method)
    {
        return CalcHylegAndDayRulers(1, method, definition, nightDefinition, settings);
    }
    static bool AnyTempSlotHeld()
    {
        for (bool taken : TempSlotTaken)
            if (taken)
                return true;
        return false;
    }

    std::optional<test::TempHome> home;
    AlmutenType definition, nightDefinition;
    ReportSettings settings;
};

TEST_F(HylegTest, MethodsTakeTheirCandidatesInOrder)
{
    struct Case {
        const char* name;
        int method;
        float angularOffset;
        int ruler;                    // every byte of the dignity files
        std::map<int, double> points; // besides the Sun at 278 and the Moon at 65
        int hyleg;
        std::string hylegName;
    };
    // Ascendant 10 Aries: cusp 10 at 10 Capricorn (280). The Sun at 278 is
    // 2 degrees before it, in even Capricorn; the Moon in odd Gemini, waxing.
    const std::vector<Case> cases{
        {"method 0, Sun 2 deg before the MC, offset 5", 0, 5, 0, {}, ptSun, "The Sun"},
        {"method 0 without the offset: nothing qualifies", 0, 0, 0, {}, 0, "None"},
        // The nodes are no rulers, even in conjunction with the Sun.
        {"method 1, the nodes rule",
         1,
         5,
         ptNorthNode,
         {{ptNorthNode, 278}, {ptSouthNode, 98}},
         0,
         "None"},
        // The Sun does not test itself; it squares the Ascendant it rules.
        {"method 1, the Sun rules", 1, 5, ptSun, {}, ptAscendant, "The Ascendant"},
        {"method 1, Mars rules in conjunction", 1, 5, ptMars, {{ptMars, 279}}, ptSun, "The Sun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DignityFiles(c.ruler).Write();
        std::map<int, double> points = c.points;
        points[ptSun] = 278;
        points[ptMoon] = 65;
        Chart(10, points);
        Offsets(c.angularOffset, 0, 0);
        const HylegResult r = Run(c.method);
        EXPECT_TRUE(r.completed);
        EXPECT_EQ(r.point, c.hyleg);
        EXPECT_EQ(r.name, c.hylegName);
        EXPECT_EQ(r.label, "Method");
        EXPECT_DOUBLE_EQ(r.longitude, c.hyleg > 0 ? ChartSlot(1).Longitude[c.hyleg] : 0.0);
        EXPECT_FALSE(AnyTempSlotHeld());
    }
}

TEST_F(HylegTest, MethodTwoTakesTheLightOfTheSectThenTheAlmuten)
{
    struct Case {
        const char* name;
        double sun, moon;
        int dayWeight, nightWeight; // of the rulership, in each definition
        int hyleg;
    };
    // Ascendant 10 Aries, offsets 5: house 7 begins at 5 Libra (185). Jupiter
    // rules every sign by the files, so at the Sun's place it alone scores,
    // the rulership's weight of the definition of the chart's sect.
    const std::vector<Case> cases{
        // By night (Sun 177 degrees from the Ascendant) the Moon in house 5
        // fails, the Sun in house 7 is taken before any almuten.
        {"night, the Sun in house 7", 187, 140, 2, 2, ptSun},
        // By day the Sun in house 8 and the Moon in house 4 fail; the
        // almuten decides when it scores 1 or more, else the waning Moon
        // gives the Part of Fortune.
        {"day, almuten scoring 0", 240, 100, 0, 2, ptFortune},
        {"day, almuten scoring 2", 240, 100, 2, 0, ptJupiter},
        // By night the night definition counts: without a score there a
        // waxing Moon gives the Ascendant, whatever the day one would say.
        {"night, no almuten, waxing", 160, 340, 2, 0, ptAscendant},
        {"night, almuten scoring 2", 160, 340, 0, 2, ptJupiter},
    };
    DignityFiles(ptJupiter).Write();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chart(10, {{ptSun, c.sun}, {ptMoon, c.moon}, {ptJupiter, 300}});
        Offsets(5, 5, 5);
        definition.Weights = {};
        definition.Weights[1] = static_cast<std::int16_t>(c.dayWeight);
        definition.Places[1] = ptSun;
        nightDefinition.Weights = {};
        nightDefinition.Weights[1] = static_cast<std::int16_t>(c.nightWeight);
        nightDefinition.Places[1] = ptSun;
        const HylegResult r = Run(2);
        EXPECT_EQ(r.point, c.hyleg);
        EXPECT_DOUBLE_EQ(r.longitude, ChartSlot(1).Longitude[c.hyleg]);
        EXPECT_FALSE(AnyTempSlotHeld());
    }
}

TEST_F(HylegTest, RulerTestReadsTheTablesAtTheOffsetPosition)
{
    // With the dignity offset 1, 0.5 Taurus is in Aries (fire) for sign,
    // element and decan (the third), but degree record 31 is read.
    DignityFiles files(0);
    files.SetSign(1, 0, ptMars);    // Aries: domicile
    files.SetSign(2, 0, ptVenus);   // Taurus: domicile
    files.SetSign(1, 8, ptPluto);   // Aries: third face
    files.SetSign(2, 6, ptMercury); // Taurus: first face
    files.SetDegree(31, 0, ptJupiter);
    files.SetDegree(30, 0, ptSaturn);
    files.SetTriplicity(1, 1, 0, ptJuno);   // fire by day
    files.SetTriplicity(1, 2, 0, ptCeres);  // fire by night
    files.SetTriplicity(2, 1, 0, ptChiron); // earth by day
    files.Write();
    DignityTables tables;
    ASSERT_TRUE(ReadDignityFiles(1, tables));
    AspectSet set;
    std::int16_t read = -1;
    ReadAspectFile(FolderPaths[fpAspects] + "hyleg.asp", false, false, set, read);
    ASSERT_EQ(read, 0);

    struct Case {
        const char* name;
        int kind;  // the one ruler kind switched on
        int point; // the point in conjunction with 0.5 Taurus
        bool passes;
    };
    const std::vector<Case> cases{
        {"domicile of Aries", 1, ptMars, true},
        {"domicile of Taurus", 1, ptVenus, false},
        {"degree 31", 6, ptJupiter, true},
        {"degree 30", 6, ptSaturn, false},
        {"third face of Aries", 7, ptPluto, true},
        {"first face of Taurus", 7, ptMercury, false},
        {"fire by day in a day chart", 3, ptJuno, true},
        {"fire by night is the other sect", 3, ptCeres, false},
        {"fire by night for the other sect", 4, ptCeres, true},
        {"earth by day", 3, ptChiron, false},
        {"the candidate itself is no ruler", 1, ptMars, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A day chart: the Sun 240 degrees past the Ascendant. Every point
        // stands 75 degrees from 0.5 Taurus, out of every Ptolemaic orb.
        Chart(0, {{ptSun, 240}});
        CalcChartSlot& chart = ChartSlot(1);
        for (int p :
             {ptMars, ptVenus, ptPluto, ptMercury, ptJupiter, ptSaturn, ptJuno, ptCeres, ptChiron})
            chart.Longitude[static_cast<std::size_t>(p)] = 105.5;
        chart.Longitude[static_cast<std::size_t>(c.point)] = 30.8;
        AlmutenType type;
        type.DegreeOffset = 1;
        type.Weights[static_cast<std::size_t>(c.kind)] = 2;
        const int excluded = std::string(c.name).find("itself") != std::string::npos ? c.point : 0;
        EXPECT_EQ(HylegRulerAspect(1, 30.5, type, tables, excluded, set), c.passes);
    }
    EXPECT_FALSE(AnyTempSlotHeld());
}

TEST_F(HylegTest, StateIsPutBackOnEveryPath)
{
    DignityFiles(0).Write();
    const std::string currentSet = AspectSetBytes(CurrentAspectSet);
    const std::int32_t currentType = TheAspectManager.CurrentType();

    // Methods 0 and 1 read hyleg.asp into a set of their own.
    Chart(10, {{ptSun, 278}, {ptMoon, 65}});
    Offsets(5, 0, 0);
    EXPECT_EQ(Run(1).point, 0);
    EXPECT_EQ(AspectSetBytes(CurrentAspectSet), currentSet);
    EXPECT_EQ(TheAspectManager.CurrentType(), currentType);

    // A night chart whose definition takes the day formula of the Part of
    // Fortune always: the Part is recomputed for the call, and an almuten
    // count that fails (its Arabic part's file is missing) still gives it
    // back, with the temporary slots.
    DignityFiles(ptJupiter).Write();
    Chart(10, {{ptSun, 160}, {ptMoon, 340}});
    ChartSlot(1).Longitude[ptFortune] = 123.25;
    definition.FortuneDayFormula = -1;
    nightDefinition.Description = "Night part";
    nightDefinition.PartsFile = "no such file";
    nightDefinition.Places[1] = 301;
    nightDefinition.Weights[1] = 1;
    {
        ScopedRecordingMessages failed;
        EXPECT_EQ(Run(2).point, ptAscendant);
        // The missing file's own notice comes first.
        ASSERT_FALSE(failed->shown.empty());
        EXPECT_NE(failed->Last().text.find("Error during almuten calculation: \r\nNight part"),
                  std::string::npos);
    }
    EXPECT_EQ(ChartSlot(1).Longitude[ptFortune], 123.25);
    EXPECT_FALSE(AnyTempSlotHeld());
    EXPECT_EQ(AspectSetBytes(CurrentAspectSet), currentSet);

    // Without a dignity file nothing is found, and nothing is held.
    ScopedRecordingMessages rec;
    std::remove((FolderPaths[fpProgram] + "degdig2.fil").c_str());
    const HylegResult r = Run(0);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.point, 0);
    EXPECT_EQ(r.name, "");
    EXPECT_FALSE(AnyTempSlotHeld());
}

} // namespace
} // namespace zn

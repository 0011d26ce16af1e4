// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/temperaments.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/tables/vocabulary.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Checks how a chart's temperament is derived and worded. One group of cases turns four counts
// into a text; the other tests place planets in chart slot 1, run the factor calculation and read
// the shared TemperamentRows it fills, along with the returned summary. The sign names must be
// loaded first, so setup resets the program state, creates a temporary home and then initialises
// the vocabulary, in that order.
class Temperaments : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        InitVocabulary();
        // A fatal failure in SetUp keeps the test body from running, so missing data is reported
        // once by its cause.
        ASSERT_FALSE(SignNames[1].empty()) << "needs the Debian ephemeris files";
    }
    void TearDown() override { test::ResetProgramState(); }
    // Optional so that it is created in SetUp after the reset, not when the fixture is
    // constructed.
    std::optional<test::TempHome> home;
};

struct TextCase {
    const char* name;
    // Hot is weighed against cold and wet against dry, so opposites are not neighbours here. A tie
    // on one side resolves to hot or to wet: counts 1, 2, 3, 2 give cold and wet, and 2, 1, 2, 3
    // give hot and dry. Four equal counts are worded as balanced.
    int hot, wet, cold, dry;
    const char* text;
};
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}
class TemperamentName : public Temperaments, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TemperamentName, FromTheFourCounts)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(TemperamentText(c.hot, c.wet, c.cold, c.dry), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TemperamentName,
    ::testing::Values(TextCase{"all two", 2, 2, 2, 2, "All Balanced"},
                      TextCase{"hot and dry win", 3, 1, 3, 4, "Choleric - Hot and Dry"},
                      TextCase{"cold wins moisture balanced", 1, 2, 3, 2,
                               "Phlegmatic - Cold and Wet"},
                      TextCase{"cold and dry win", 1, 0, 2, 3, "Melancholy - Cold and Dry"},
                      TextCase{"heat balanced dry wins", 2, 1, 2, 3, "Choleric - Hot and Dry"},
                      TextCase{"hot and wet win", 3, 2, 1, 1, "Sanguine - Hot and Wet"}),
    test::NameOfCase{});

// Ascendant Aries 10, Moon Cancer 10, Sun Aquarius 10 (elongation 150:
// octant 4, Gibbous), Mars Libra 10 (square the Moon), Mercury Sagittarius 10
// (quincunx the Moon), Venus Aquarius 0 (no aspect to the Moon).
TEST_F(Temperaments, FactorRowsOfAChart)
{
    ClearChartSlot(1);
    CalcChartSlot& s = ChartSlot(1);
    s.Chart.ChartClass = 1;
    s.Longitude[ptAscendant] = 10;
    s.Longitude[ptMoon] = 100;
    s.Longitude[ptSun] = 310;
    s.Longitude[ptMars] = 190;
    s.Longitude[ptMercury] = 250;
    s.Longitude[ptVenus] = 300;
    TemperamentSummary summary{};
    CalcTemperamentFactors(1, summary, 1);

    struct Row {
        const char *label, *key, *name, *marks;
    };
    // Marks hold four columns split by commas, each an X or nothing. Mars fills the sixth row with
    // its sign, Libra; Mercury and Venus do not aspect the Moon in a way that counts, so their
    // rows stay empty.
    const Row expected[] = {
        {"Sign Of Ascendant", "1", "Aries", "X,,,X"},
        {"Ruler of As. in (Libra)", "7", "Libra", "X,,X,"},
        {"Sign Of Moon", "4", "Cancer", ",X,X,"},
        {"Phase of Moon", "1", "Gibbous", "X,,,X"},
        {"", "", "", ""},
        {"1|4|7", "7", "Libra", "X,,X,"},
        {"", "", "", ""},
        {"", "", "", ""},
    };
    // The table's rows count from 1, the expected array from 0.
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(TemperamentRows[k].label, expected[k - 1].label);
        EXPECT_EQ(TemperamentRows[k].key, expected[k - 1].key);
        EXPECT_EQ(TemperamentRows[k].name, expected[k - 1].name);
        EXPECT_EQ(TemperamentRows[k].marks, expected[k - 1].marks);
    }
    EXPECT_EQ(summary, (TemperamentSummary{1, ptMars, 4, 4}));

    // Mercury conjunct the Moon fills row 5 with Mercury's sign.
    s.Longitude[ptMercury] = 103;
    CalcTemperamentFactors(1, summary, 1);
    EXPECT_EQ(TemperamentRows[5].label, "1|1|5");
    EXPECT_EQ(TemperamentRows[5].name, "Cancer");
    EXPECT_EQ(TemperamentRows[5].marks, ",X,X,");
}

TEST_F(Temperaments, PhaseOctantsMarkTheirQualities)
{
    BuildTemperamentTables();
    ClearChartSlot(1);
    CalcChartSlot& s = ChartSlot(1);
    // Neighbouring octants share their marks in pairs: 1 and 2, 3 and 4, and so on.
    const char* marks[] = {"X,,X,", "X,,X,", "X,,,X", "X,,,X", ",X,,X", ",X,,X", ",X,X,", ",X,X,"};
    for (int octant = 1; octant <= 8; ++octant) {
        s.Longitude[ptSun] = 0;
        // With the Sun at 0 the Moon's longitude is the elongation. Adding 20 keeps it clear of
        // the octant borders: octant 1 is tested at 20, octant 8 at 335.
        s.Longitude[ptMoon] = (octant - 1) * 45 + 20;
        TemperamentSummary summary{};
        CalcTemperamentFactors(1, summary, 1);
        EXPECT_EQ(TemperamentRows[4].marks, marks[octant - 1]) << octant;
        EXPECT_EQ(TemperamentRows[4].name, LunarPhaseNames[octant]);
    }
}

} // namespace
} // namespace zn

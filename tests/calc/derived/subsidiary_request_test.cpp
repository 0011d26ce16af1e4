// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/derived/subsidiary_request.h"
#include "core/settings/calc_settings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/records/chart_codes.h"
#include "core/tables/builtin_tables.h"
#include "support/case_names.h"

namespace zn {
namespace {

// Checks how a request for a subsidiary chart is judged, resolved and carried into a chart record.
// Two tables of cases run first: which base charts a wanted class and type accept, with the
// refusal text, and which class and type a method number stands for. The remaining tests copy a
// request into a record and build titles from chart slots. They work on program-wide state (the
// current request, the chart slots and the id counter), so each sets up what it reads before
// calling the code.
const std::string kStart = "The subsidiary chart cannot be calculated because the base chart is ";
// Differs from the other opening only in its first words. In the table below it goes with refused
// prenatal requests, while refusals of the other classes use the first one.
const std::string kSecondStart = "Subsidiary chart cannot be calculated because the base chart is ";

// The base fields describe the chart to derive from; chartClass and chartType are what is wanted
// of it.
struct BaseCase {
    const char* name;
    int baseClass, baseType, baseCoordinates;
    int chartClass, chartType;
    bool passes;
    std::string text; // the reason when refused
};
// GoogleTest finds this by argument type and prints the case name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const BaseCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter comes in through WithParamInterface because CalcTest already brings the test base
// class; TestWithParam would add a second one.
class CheckSubsidiaryBaseTest : public test::CalcTest,
                                public ::testing::WithParamInterface<BaseCase> {};

TEST_P(CheckSubsidiaryBaseTest, Rules)
{
    const BaseCase& c = GetParam();
    // A local slot outside the chart list is enough here, with just class, type and coordinates
    // filled in.
    CalcChartSlot base;
    base.Chart.ChartClass = static_cast<std::uint8_t>(c.baseClass);
    base.Chart.ChartType = static_cast<std::uint8_t>(c.baseType);
    base.Chart.Coordinates = static_cast<std::uint8_t>(c.baseCoordinates);
    std::string text;
    EXPECT_EQ(CheckSubsidiaryBase(base, c.chartClass, c.chartType, text), c.passes);
    // The text is compared only after a refusal; what it holds when the base is accepted is left
    // open.
    if (!c.passes) {
        EXPECT_EQ(text, c.text);
    }
}

// Several cases are near pairs that show where a rule turns. A harmonic is refused for a
// progression but accepted for a direction or antiscia. From the same Bailey conception, birth C
// passes and birth Q does not. A progression is refused as base for prenatal type 20 yet accepted
// for type 5. Coordinates 2 appear once, to bring out the Geocentric refusal.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckSubsidiaryBaseTest,
    ::testing::Values(
        BaseCase{"directed of a harmonic", ChartClassHarmonic, 1, 1, ChartClassDirected, 8, true,
                 ""},
        BaseCase{"lunar phase of a return", ChartClassReturn, 5, 1, ChartClassLunarPhase, 10, true,
                 ""},
        BaseCase{"transits of a progression", ChartClassSecondaryProgressed, 1, 1,
                 ChartClassTransits, 0, true, ""},
        BaseCase{"progression of a harmonic", ChartClassHarmonic, 1, 1,
                 ChartClassSecondaryProgressed, 1, false, kStart + "not of a natal type."},
        BaseCase{"return of a natal chart", ChartClassNatal, 1, 1, ChartClassReturn, 1, true, ""},
        BaseCase{"return of a wynn key chart", ChartClassReturn, ChartTypeWynnKey, 1,
                 ChartClassReturn, 1, false, kStart + "not of a natal type."},
        BaseCase{"harmonic of a harmonic", ChartClassHarmonic, 1, 1, ChartClassHarmonic, 1, false,
                 kStart + "not of the correct type."},
        BaseCase{"antiscia of a harmonic", ChartClassHarmonic, 1, 1, ChartClassAntiscia, 12, true,
                 ""},
        BaseCase{"locality of a heliocentric chart", ChartClassNatal, 1, 2, ChartClassLocality, 1,
                 false, kStart + "not Geocentric."},
        BaseCase{"jayne sigma of jayne uranus", ChartClassPreNatal, ChartTypeJayneUranusC, 1,
                 ChartClassPreNatal, 22, true, ""},
        BaseCase{"jayne sigma of bailey conception", ChartClassPreNatal, ChartTypeBaileyConception,
                 1, ChartClassPreNatal, 22, false, kSecondStart + "not of the correct type."},
        BaseCase{"bailey birth c of bailey conception", ChartClassPreNatal,
                 ChartTypeBaileyConception, 1, ChartClassPreNatal, ChartTypeBaileyBirthC, true, ""},
        BaseCase{"bailey birth q of bailey conception", ChartClassPreNatal,
                 ChartTypeBaileyConception, 1, ChartClassPreNatal, ChartTypeBaileyBirthQ, false,
                 kSecondStart + "not of the correct type."},
        BaseCase{"jayne jupiter of a natal chart", ChartClassNatal, 1, 1, ChartClassPreNatal, 35,
                 true, ""},
        BaseCase{"pre natal of a progression", ChartClassSecondaryProgressed, 1, 1,
                 ChartClassPreNatal, 20, false, kSecondStart + "not of the correct type."},
        BaseCase{"pre natal type 5 of a progression", ChartClassSecondaryProgressed, 1, 1,
                 ChartClassPreNatal, 5, true, ""}),
    test::NameOfCase{});

// For an invalid method the expected class and type are placeholders that the test does not read.
struct MethodCase {
    const char* name;
    int method, progAngles;
    bool valid;
    int chartClass, chartType;
};
void PrintTo(const MethodCase& c, std::ostream* os)
{
    *os << c.name;
}
class MethodTableTest : public ::testing::TestWithParam<MethodCase> {};
TEST_P(MethodTableTest, ClassAndType)
{
    const MethodCase& c = GetParam();
    // The start value -1 is no expected result, so finding it again after a refusal proves that
    // the class was not written.
    int chartClass = -1, chartType = -1;
    EXPECT_EQ(SubsidiaryMethodChartType(c.method, c.progAngles, chartClass, chartType), c.valid);
    if (c.valid) {
        EXPECT_EQ(chartClass, c.chartClass);
        EXPECT_EQ(chartType, c.chartType);
    } else {
        EXPECT_EQ(chartClass, -1);
    }
}
// The angle method becomes the chart type for methods 1 and 5 (3 gives 3, 5 gives 5), but not for
// method 12, where 4 still gives type 0. Numbers 0 and 16 lie just outside the accepted ones
// tested, which run from 1 to 15.
INSTANTIATE_TEST_SUITE_P(Table, MethodTableTest,
                         ::testing::Values(MethodCase{"secondary takes the angle method", 1, 3,
                                                      true, 2, 3},
                                           MethodCase{"true tertiary", 5, 5, true, 15, 5},
                                           MethodCase{"solar arc", 6, 1, true, 3, 8},
                                           MethodCase{"fixed user arc", 10, 1, true, 3, 46},
                                           MethodCase{"profection", 11, 1, true, 3, 47},
                                           MethodCase{"transits type 0", 12, 4, true, 17, 0},
                                           MethodCase{"age plus one", 14, 1, true, 6, 49},
                                           MethodCase{"van dam", 15, 1, true, 18, 1},
                                           MethodCase{"zero is no method", 0, 1, false, 0, 0},
                                           MethodCase{"sixteen is no method", 16, 1, false, 0, 0}),
                         test::NameOfCase{});

class SubsidiaryRecordTest : public test::CalcTest {};

TEST_F(SubsidiaryRecordTest, ChartRecordFromRequestCopiesTheRequestAndKeepsTheRest)
{
    ClearSubsidiaryRequest();
    // A reference to the program-wide request, so clearing that request at the end of the test
    // resets these same fields.
    SubsidiaryRequestRecord& r = SubsidiaryRequest;
    r.ChartClass = ChartClassReturn;
    r.ChartType = 5;
    r.Details.Name = "request";
    r.ParamA = 3;
    r.ParamB = 9;
    r.OptionFlags = OptionConverse;
    r.ParamC = 4;
    ChartRecord record;
    // The record starts with values in it, so the checks can tell fields that are emptied (rating,
    // source) from fields left alone (comment link, base details).
    record.Rating = "AA";
    record.Source = "a source";
    record.CommentLink = 77;
    record.BaseDetails.Name = "kept";
    ChartRecordFromRequest(r, record, CalcOptions());
    EXPECT_EQ(record.ChartClass, ChartClassReturn);
    EXPECT_EQ(record.ChartType, 5);
    EXPECT_EQ(record.Details.Name, "request");
    EXPECT_EQ(record.EventType, EventTypeEvent);
    EXPECT_EQ(record.Rating, "");
    EXPECT_EQ(record.Source, "");
    // The three parameters and the option flags land in differently named fields; the distinct
    // values 3, 9 and 4 would reveal a swap of the parameters.
    EXPECT_EQ(record.TypeParam1, 3);
    EXPECT_EQ(record.TypeParam2, 9);
    EXPECT_EQ(record.OptionBits, OptionConverse);
    EXPECT_EQ(record.TypeParam3, 4);
    EXPECT_EQ(record.CommentLink, 77);
    EXPECT_EQ(record.BaseDetails.Name, "kept");
    // The zodiac follows the program settings; the test sets none in the request.
    EXPECT_EQ(record.Zodiac, ProgramSettings.Ayanamsa);

    ClearSubsidiaryRequest();
    EXPECT_EQ(SubsidiaryRequest.ChartClass, 0);
    EXPECT_EQ(SubsidiaryRequest.Details.Name, "");
    EXPECT_EQ(SubsidiaryRequest.TargetPosition, 0);
}

class SubsidiaryTitleTest : public test::CalcTest {
  protected:
    // Fills the slot in place and returns the id, so that a call can stand directly in the list of
    // ids.
    std::int16_t Chart(int slot, std::int16_t id, const char* name, int chartClass, int type = 1)
    {
        CalcChartSlot& chart = ChartSlot(slot);
        chart.ChartId = id;
        chart.Chart.Details.Name = name;
        chart.Chart.ChartClass = static_cast<std::uint8_t>(chartClass);
        chart.Chart.ChartType = static_cast<std::uint8_t>(type);
        return id;
    }
};

TEST_F(SubsidiaryTitleTest, TwoChartsAndThree)
{
    InitBuiltinTables();
    // Kept above the ids 1 to 3, which are assigned by hand below rather than drawn from the
    // counter.
    ChartIdCounter = 10;
    // The list is read from index 1, so entry 0 is a filler: a count of 1 gives the title of North
    // Star.
    const std::vector<std::int16_t> ids = {
        0, Chart(1, 1, "North Star", ChartClassNatal),
        Chart(2, 2, "East Wind", ChartClassAntiscia, ChartTypeContrascia),
        Chart(3, 3, "West Gate", ChartClassNatal)};
    std::string title1, title2;
    SubsidiaryChartTitle(ids, 1, title1, title2);
    EXPECT_EQ(title1, "North Star - Natal");
    EXPECT_EQ(title2, "");
    SubsidiaryChartTitle(ids, 2, title1, title2);
    // The second title names the chart type, Contrascia, not its class Antiscia, whereas the natal
    // chart above is titled Natal.
    EXPECT_EQ(title2, "East Wind - Contrascia");
    SubsidiaryChartTitle(ids, 3, title1, title2);
    // With three charts the first title is shortened to the last word of each name, North Star
    // giving Star, and the second title holds a class name alone.
    EXPECT_EQ(title1, "Star/Wind/Gate");
    EXPECT_EQ(title2, ChartClassNames[ChartClassNatal]);
}

} // namespace
} // namespace zn

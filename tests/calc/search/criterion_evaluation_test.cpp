// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/search/criterion_evaluation.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/house_systems.h"
#include "calc/search/aspect_conditions.h"
#include "calc/search/search_state.h"
#include "core/tables/vocabulary.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// UT Julian day and the chart record of a moment at a place (longitude west
// positive, zone 0: the clock time is universal time).
struct Moment {
    const char* name;
    int year, month, day, hour, minute;
    // West counts as positive here, so Sydney and Delhi carry negative longitudes; LibraryHouse
    // turns the sign before it asks the library.
    float westLongitude, latitude;
};

// Seconds keep the record's default, since a Moment has none; the equinox test sets them on the
// record afterwards.
ChartRecord RecordOf(const Moment& m)
{
    ChartRecord r;
    r.Details.Name = m.name;
    r.Details.DateTime.year = static_cast<std::int16_t>(m.year);
    r.Details.DateTime.month = static_cast<std::uint8_t>(m.month);
    r.Details.DateTime.day = static_cast<std::uint8_t>(m.day);
    r.Details.DateTime.hour = static_cast<std::uint8_t>(m.hour);
    r.Details.DateTime.minute = static_cast<std::uint8_t>(m.minute);
    r.Details.Longitude = m.westLongitude;
    r.Details.Latitude = m.latitude;
    r.HouseSystem = hsPlacidus;
    // The expected values are tropical, geocentric library positions, so these settings have to
    // lead to the same frame for the comparisons to hold.
    r.Zodiac = 1;
    r.Coordinates = 1;
    return r;
}

// Dividing by 60.0 keeps the minutes as a fraction: 3:30 becomes 3.5 hours, where an integer
// division would give 3.
double JdOf(const Moment& m)
{
    return swe_julday(m.year, m.month, m.day, m.hour + m.minute / 60.0, SE_GREG_CAL);
}

// No sidereal or topocentric flag is passed, so xx[0] is the tropical, geocentric ecliptic
// longitude in degrees.
double LibraryLongitude(double jdUt, int body)
{
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc_ut(jdUt, body, SEFLG_SWIEPH, xx, serr);
    return xx[0];
}

// The Placidus house of a longitude among the library's cusps.
int LibraryHouse(double jdUt, const Moment& m, double longitude)
{
    // The library fills cusps 1 to 12 and leaves index 0 unused, hence 13 entries.
    double cusps[13] = {0}, ascmc[10] = {0};
    // The library counts east longitude as positive, the opposite of Moment, so the sign is turned
    // here.
    swe_houses_ex(jdUt, 0, m.latitude, -m.westLongitude, 'P', cusps, ascmc);
    for (int h = 1; h <= 12; ++h) {
        const double from = cusps[h];
        // The index wraps, so that house 12 ends at cusp 1.
        const double to = cusps[h % 12 + 1];
        // Adding 720 keeps the argument of fmod positive when a house runs over 0° Aries. From
        // cusp 350° to cusp 20° the span is (20 - 350 + 720) mod 360 = 30, and a longitude of 5°
        // lies 15° into it.
        const double span = std::fmod(to - from + 720, 360);
        const double at = std::fmod(longitude - from + 720, 360);
        // The lower bound is included and the upper is not, so a longitude exactly on a cusp
        // belongs to the house that the cusp opens.
        if (at < span)
            return h;
    }
    // No house has the number 0, so a longitude that fits no span makes the comparisons with 1 to
    // 12 expect no match at all.
    return 0;
}

// Expects a longitude from 0 up to but not including 360: 29.9° gives 1, 30° gives 2 and 359.98°
// gives 12.
int SignOf(double longitude)
{
    return static_cast<int>(longitude / 30) + 1;
}

// Fields not set here keep the defaults of SearchCriterion; the tests fill in Comparison,
// Modifier1, Negate and the like on the returned value.
SearchCriterion MakeCriterion(std::int32_t type, std::int16_t p1, std::int16_t op,
                              std::int16_t p2 = 0)
{
    SearchCriterion c;
    c.Type = type;
    c.Point1 = p1;
    c.Operand = op;
    c.Point2 = p2;
    return c;
}

class CriterionEvaluationTest : public test::CalcTest {
  protected:
    // The base fixture comes first. Default calculation options then keep the expected values
    // independent of settings made elsewhere.
    void SetUp() override
    {
        test::CalcTest::SetUp();
        InitVocabulary();
        context_.options.calc = CalcOptions();
    }

    // Runs the whole path from criteria to answer for one chart. The criteria are copied, so
    // whatever the evaluation writes into them does not reach the caller's list; tests that look
    // for such changes call EvaluateCriterion directly.
    bool Test(const ChartRecord& record, const std::vector<SearchCriterion>& list)
    {
        SearchCriteria criteria;
        // Count is held apart from the vector and has to agree with its size.
        criteria.Count = static_cast<std::int16_t>(list.size());
        criteria.Criteria = list;
        // The needs are worked out from this list into context_ before the chart is tested, and
        // they are renewed on each call because the lists differ from one call to the next.
        PrepareCalcNeeds(criteria, context_);
        return TestChartAgainstCriteria(record, 0, inputs_, criteria, context_);
    }

    // Tests replace services in this context and the file name in inputs_. Google Test builds a
    // new fixture for each test, so such changes stay within one test.
    SearchContext context_;
    ChartFieldInputs inputs_;
};

// North and south latitudes with east and west longitudes, so that a wrong sign in either
// coordinate would show in the houses.
const Moment kMoments[] = {
    {"London1990", 1990, 6, 15, 12, 0, 0.12f, 51.5f},
    {"NewYork2001", 2001, 11, 3, 3, 30, 74.0f, 40.7f},
    {"Sydney2015", 2015, 2, 20, 22, 10, -151.2f, -33.9f},
    {"Delhi1975", 1975, 9, 1, 6, 45, -77.2f, 28.6f},
};

// Sign, element, mode, polarity, house and phase of the Sun and Moon against
// the library's positions and cusps.
TEST_F(CriterionEvaluationTest, SignHousePhaseAgainstTheLibrary)
{
    for (const Moment& m : kMoments) {
        const ChartRecord record = RecordOf(m);
        const double jd = JdOf(m);
        const double sun = LibraryLongitude(jd, SE_SUN);
        const double moon = LibraryLongitude(jd, SE_MOON);
        const int sunSign = SignOf(sun);
        // All twelve signs are asked, not just the right one, so a criterion that matches too much
        // fails as surely as one that matches nothing.
        for (std::int16_t s = 1; s <= 12; ++s)
            EXPECT_EQ(Test(record, {MakeCriterion(0, 3, s)}), s == sunSign)
                << m.name << " sign " << s;
        // Elements repeat every four signs and modes every three. Gemini is sign 3, so its element
        // is 2 % 4 + 1 = 3 and its mode 2 % 3 + 1 = 3, asked with operands 103 and 203.
        const int element = (sunSign - 1) % 4 + 1;
        const int mode = (sunSign - 1) % 3 + 1;
        for (std::int16_t k = 1; k <= 4; ++k)
            EXPECT_EQ(Test(record, {MakeCriterion(0, 3, static_cast<std::int16_t>(100 + k))}),
                      k == element)
                << m.name;
        for (std::int16_t k = 1; k <= 3; ++k)
            EXPECT_EQ(Test(record, {MakeCriterion(0, 3, static_cast<std::int16_t>(200 + k))}),
                      k == mode)
                << m.name;
        // Operand 301 stands for the odd signs, so Gemini (3) matches and Virgo (6) does not.
        EXPECT_EQ(Test(record, {MakeCriterion(0, 3, 301)}), sunSign % 2 == 1) << m.name;

        const int house = LibraryHouse(jd, m, sun);
        for (std::int16_t h = 1; h <= 12; ++h)
            EXPECT_EQ(Test(record, {MakeCriterion(2, 3, h)}), h == house)
                << m.name << " house " << h;
        // Operands 201 and 202 split the houses into 1 to 6 and 7 to 12, so exactly one of them
        // holds for a chart.
        EXPECT_EQ(Test(record, {MakeCriterion(2, 3, 201)}), house <= 6) << m.name;
        EXPECT_EQ(Test(record, {MakeCriterion(2, 3, 202)}), house >= 7) << m.name;
        // The remainder 1 picks out the angular houses 1, 4, 7 and 10.
        EXPECT_EQ(Test(record, {MakeCriterion(2, 3, 101)}), house % 3 == 1) << m.name;

        // Measured from the Sun forward to the Moon. The added 360 keeps it from going negative:
        // Moon 20° and Sun 350° give 30°.
        const double elongation = std::fmod(moon - sun + 360, 360);
        // Quarters of 90° numbered from 1: an elongation of 100° gives 4 * 100 / 360 = 1.11, cut
        // to 1, so quarter 2 and operand 12.
        const int phase4 = static_cast<int>(4 * elongation / 360) + 1;
        for (std::int16_t p = 1; p <= 4; ++p)
            EXPECT_EQ(Test(record, {MakeCriterion(5, 1, static_cast<std::int16_t>(10 + p), 3)}),
                      p == phase4)
                << m.name;
        EXPECT_EQ(Test(record, {MakeCriterion(9, 2, 0)}), elongation <= 180) << m.name << " waxing";
    }
}

// The Sun at 29°59' Pisces, a minute of arc before the equinox of 2024.
TEST_F(CriterionEvaluationTest, SunAtTheLastMinuteOfPisces)
{
    double jd = 0;
    char serr[AS_MAXCH] = {0};
    // Finds the first moment after the start of 19 March at which the Sun reaches 359°59'. The Sun
    // moves about 1° a day, so the last minute of arc takes some 24 minutes.
    jd = swe_solcross_ut(359.0 + 59.0 / 60.0, swe_julday(2024, 3, 19, 0, SE_GREG_CAL), SEFLG_SWIEPH,
                         serr);
    int y = 0, mo = 0, d = 0;
    double hours = 0;
    // A record holds whole seconds, and cutting the fraction could put the moment just before the
    // crossing. Thirty seconds more outweigh that loss and still leave over 20 minutes to the
    // equinox.
    swe_revjul(jd + 30.0 / 86400, SE_GREG_CAL, &y, &mo, &d, &hours);
    const Moment m{"Equinox",
                   y,
                   mo,
                   d,
                   static_cast<int>(hours),
                   static_cast<int>((hours - static_cast<int>(hours)) * 60),
                   0,
                   51.5f};
    ChartRecord record = RecordOf(m);
    // RecordOf sets no seconds, so they are added here. With hours = 2.7125 the Moment gets 2:42,
    // and 9765 s mod 60 gives the remaining 45 s.
    record.Details.DateTime.second = static_cast<std::uint8_t>(std::fmod(hours * 3600, 60));
    EXPECT_TRUE(Test(record, {MakeCriterion(0, 3, 12)}));
    // Rounding the longitude to whole degrees or minutes too early would carry the Sun over into
    // Aries and make this true.
    EXPECT_FALSE(Test(record, {MakeCriterion(0, 3, 1)}));
    // Pisces is sign 12, so its element is 11 % 4 + 1 = 4, operand 104.
    EXPECT_TRUE(Test(record, {MakeCriterion(0, 3, 104)}));
}

// Quantities, identity and modifiers on a chart of the library's moment.
TEST_F(CriterionEvaluationTest, QuantitiesIdentityAndModifiers)
{
    const Moment& m = kMoments[0];
    const ChartRecord record = RecordOf(m);
    const double sun = LibraryLongitude(JdOf(m), SE_SUN);
    SearchCriterion below = MakeCriterion(6, 3, 0);
    below.Comparison = 0;
    // A margin of 0.01° is 36 seconds of arc, wide enough for small differences in the
    // calculation. The three checks show that comparison 0 is less than, 4 greater than, and that
    // 2 does not take values this far apart as equal.
    below.Value = sun + 0.01;
    SearchCriterion above = below;
    above.Comparison = 4;
    EXPECT_TRUE(Test(record, {below}));
    EXPECT_FALSE(Test(record, {above}));
    SearchCriterion equal = below;
    equal.Comparison = 2;
    EXPECT_FALSE(Test(record, {equal}));

    // Antiscia of 10° Aries is 170° (Virgo), a bare position like a cusp.
    TempChartSlot temp("test");
    // Everything below writes into the slot, so the test ends here if none could be taken.
    ASSERT_TRUE(temp);
    temp.slot().Longitude[ptSun] = 10;
    temp.slot().Cusps[1] = 100;
    // Modifier 6 mirrors the longitude to 180 - 10 = 170, modifier 7 to 360 - 10 = 350.
    const auto antiscion = ResolvePointOperand(temp.number(), 3, 6, context_);
    ASSERT_EQ(antiscion.size(), 1u);
    EXPECT_DOUBLE_EQ(antiscion[0].Longitude, 170);
    EXPECT_EQ(antiscion[0].PointNumber, 0);
    const auto contra = ResolvePointOperand(temp.number(), 3, 7, context_);
    EXPECT_DOUBLE_EQ(contra[0].Longitude, 350);
    double value = 0;
    // The antiscion carries point number 0, and with it the condition holds against 101. With
    // modifier 0 the Sun keeps its own number and the condition fails.
    SearchCriterion identity = MakeCriterion(10, 3, 0, 101);
    identity.Modifier1 = 6;
    // EvaluateCriterion works on the slot it is given, so the positions set by hand count and the
    // record's date does not.
    EXPECT_TRUE(EvaluateCriterion(record, temp.number(), 0, inputs_, identity, context_, value));
    identity.Modifier1 = 0;
    EXPECT_FALSE(EvaluateCriterion(record, temp.number(), 0, inputs_, identity, context_, value));
    // An operand that cannot be resolved gives an empty list, so a caller must check the size
    // before taking an element.
    EXPECT_TRUE(ResolvePointOperand(temp.number(), 113, 0, context_).empty());

    // Two almutens: either meets the condition.
    temp.slot().Longitude[ptSaturn] = 20;
    // Saturn at 20° is in sign 1 and Uranus at 200° in sign 7, so each of the two signs can be met
    // by one almuten only, and sign 4 by neither.
    temp.slot().Longitude[ptUranus] = 200;
    context_.services.almutens = [](int, double, std::vector<std::int16_t>& points) {
        points = {ptSaturn, ptUranus};
        return true;
    };
    for (const auto& [sign, expected] : {std::pair{1, true}, {7, true}, {4, false}}) {
        SearchCriterion almuten = MakeCriterion(0, 3, static_cast<std::int16_t>(sign));
        almuten.Modifier1 = 5;
        EXPECT_EQ(EvaluateCriterion(record, temp.number(), 0, inputs_, almuten, context_, value),
                  expected)
            << sign;
    }
    // When the service answers false, the operand falls back to the point itself instead of
    // becoming empty.
    context_.services.almutens = [](int, double, std::vector<std::int16_t>&) { return false; };
    EXPECT_EQ(ResolvePointOperand(temp.number(), 3, 5, context_).at(0).PointNumber, ptSun);
}

TEST_F(CriterionEvaluationTest, ChartDataFieldsAndTheCalculationSpy)
{
    ChartRecord record = RecordOf(kMoments[1]);
    record.Details.Name = "Mary Jones-Smith";
    // Only field 1 has a text here, so a criterion that asked for the wrong field would compare
    // against an empty string.
    context_.services.fieldText = [](int field, const ChartRecord& r, const std::string&) {
        return field == 1 ? r.Details.Name : std::string();
    };
    struct Case {
        std::int32_t match;
        const char* text;
        bool expected;
    };
    // Match 0 finds the text anywhere, 1 at the start and 2 as a whole word, each without regard
    // to case. A hyphen does not end a word: "Jones-Smith" matches whole, "jones" and "smith" do
    // not.
    const Case cases[] = {{0, "jones", true},  {1, "MARY", true},   {1, "jones", false},
                          {2, "mary", true},   {2, "jones", false}, {2, "Jones-Smith", true},
                          {2, "smith", false}, {0, "", true},       {2, "ary", false}};
    // The count runs on across tests, so only its difference says anything. It must not move while
    // the criteria ask for chart data alone, since those need no positions.
    const std::int64_t before = SearchChartsCalculated();
    for (const Case& c : cases) {
        SearchCriterion field = MakeCriterion(8, 1, 0);
        field.TextMatch = c.match;
        field.Text = c.text;
        EXPECT_EQ(Test(record, {field}), c.expected) << c.match << " " << c.text;
    }
    SearchCriterion date = MakeCriterion(8, 2, 0);
    date.Comparison = 2;
    date.DateValue.year = 2001;
    date.DateValue.month = 11;
    date.DateValue.day = 3;
    EXPECT_TRUE(Test(record, {date}));
    SearchCriterion time = MakeCriterion(8, 3, 0);
    // Comparison 0 is less than, and the chart's 3:30 comes before 3:31.
    time.Comparison = 0;
    time.TimeValue.hour = 3;
    time.TimeValue.minute = 31;
    EXPECT_TRUE(Test(record, {time}));
    SearchCriterion file = MakeCriterion(8, 13, 0);
    file.Text = "x";
    EXPECT_FALSE(Test(record, {file}));
    // Field 13 is compared with the file name handed over in inputs_, not with the record. The
    // text matches without regard to case and without the extension.
    inputs_.fileName = "clients.ZNcht";
    file.Text = "CLIENTS";
    EXPECT_TRUE(Test(record, {file}));
    EXPECT_EQ(SearchChartsCalculated(), before);
    // The counterpart to the check above: a sign criterion needs positions, so the count rises by
    // exactly one. Without this a counter that never moved would pass.
    Test(record, {MakeCriterion(0, 3, 8)});
    EXPECT_EQ(SearchChartsCalculated(), before + 1);
}

// With every temporary slot held the chart cannot be tested: no match, and
// no slot of another is taken.
TEST_F(CriterionEvaluationTest, NoFreeTemporarySlotDoesNotMatch)
{
    const ChartRecord record = RecordOf(kMoments[0]);
    SearchCriterion waxing = MakeCriterion(9, 2, 0);
    SearchCriterion notWaxing = waxing;
    notWaxing.Negate = -1;
    // With a slot free, exactly one of a criterion and its negation holds. This shows that the two
    // false answers below come from the lack of slots.
    ASSERT_NE(Test(record, {waxing}), Test(record, {notWaxing}));
    std::vector<std::unique_ptr<TempChartSlot>> held;
    // Each object takes one slot and keeps it until the vector is destroyed, so as many are made
    // as there are temporary slots.
    for (int k = kFirstTempSlot; k <= kLastTempSlot; ++k)
        held.push_back(std::make_unique<TempChartSlot>("held"));
    EXPECT_FALSE(Test(record, {waxing}));
    // Negation must not turn a failed calculation into a match.
    EXPECT_FALSE(Test(record, {notWaxing}));
    for (const auto& slot : held)
        EXPECT_TRUE(IsTempChartSlotHeld(slot->number()));
}

TEST_F(CriterionEvaluationTest, MidpointModulusZeroIsStoredAs360)
{
    TempChartSlot temp("test");
    // The midpoint of Sun 10° and Moon 30° is 20°, and Mars at 20.5° is 0.5° from it, inside the
    // orb of 1°.
    temp.slot().Longitude[ptSun] = 10;
    temp.slot().Longitude[ptMoon] = 30;
    temp.slot().Longitude[ptMars] = 20.5;
    SearchCriterion c = MakeCriterion(12, 301, 0, 707);
    c.Orb = 1;
    double value = 0;
    ChartRecord record;
    c.Modulus = 0;
    EXPECT_TRUE(EvaluateCriterion(record, temp.number(), 0, inputs_, c, context_, value));
    // The evaluation writes the replaced value back into the criterion it was given, so the
    // argument is not read-only.
    EXPECT_EQ(c.Modulus, 360);
    c.Modulus = 90;
    // Mars is 91° from the midpoint, which leaves 1° at modulus 90. That equals the orb and does
    // not match, so the orb is an exclusive limit; 110.5° leaves 0.5° and matches.
    temp.slot().Longitude[ptMars] = 111;
    EXPECT_FALSE(EvaluateCriterion(record, temp.number(), 0, inputs_, c, context_, value));
    temp.slot().Longitude[ptMars] = 110.5;
    EXPECT_TRUE(EvaluateCriterion(record, temp.number(), 0, inputs_, c, context_, value));
}

// Stand-in dignity tables: Mars rules Aries and its first face, the Sun is
// exalted there, Saturn (exalted in Libra) falls there, Jupiter holds the
// Ptolemaic terms of 0..6° Aries.
class DignityConditionTest : public CriterionEvaluationTest {
  protected:
    // The base SetUp prepares the context, and the tables and positions are laid over it
    // afterwards.
    void SetUp() override
    {
        CriterionEvaluationTest::SetUp();
        // The first index is the sign from 1 to 12. In the second, 0 holds the ruler, 2 the
        // exalted point and 6 the first face.
        context_.services.readDignityTables = [](int, DignityTables& t) {
            t.rulers.sign[1][0] = ptMars;
            t.rulers.sign[1][2] = ptSun;
            t.rulers.sign[1][6] = ptMars;
            t.rulers.sign[7][0] = ptVenus;
            t.rulers.sign[7][2] = ptSaturn;
            // Degrees are counted from 1, so entries 1 to 6 cover 0° up to 6°. Jupiter at 3° falls
            // in entry 4.
            for (int d = 1; d <= 6; ++d)
                t.degrees[static_cast<size_t>(d)][0] = ptJupiter;
            return true;
        };
        // The distances from the Sun at 15° matter as much as the signs: Mercury is 7° and Mars
        // 10° before it, Venus 25° after it.
        CalcChartSlot& s = temp_.slot();
        s.Longitude[ptSun] = 15;
        s.Longitude[ptMars] = 5;
        s.Longitude[ptSaturn] = 25;
        s.Longitude[ptVenus] = 40;
        s.Longitude[ptJupiter] = 3;
        s.Longitude[ptMercury] = 8;
        s.Longitude[ptAscendant] = 90;
    }

    // The condition goes in as the operand. The record stays empty because the positions are read
    // from temp_.
    bool Holds(int point, std::int16_t condition)
    {
        SearchCriterion c = MakeCriterion(7, static_cast<std::int16_t>(point), condition, 1);
        double value = 0;
        return EvaluateCriterion(record_, temp_.number(), 0, inputs_, c, context_, value);
    }

    // Taken when the fixture is constructed, so it is already held when SetUp writes the
    // longitudes, and kept until the fixture is destroyed.
    TempChartSlot temp_{"test"};
    ChartRecord record_;
};

TEST_F(DignityConditionTest, EssentialAndSolarConditions)
{
    EXPECT_TRUE(Holds(ptMars, 0));
    EXPECT_FALSE(Holds(ptVenus, 0));
    EXPECT_TRUE(Holds(ptSun, 1));
    // Fall is the sign opposite the exaltation: Saturn is exalted in sign 7 and stands at 25° in
    // sign 1.
    EXPECT_TRUE(Holds(ptSaturn, 11));
    EXPECT_FALSE(Holds(ptMars, 11));
    EXPECT_TRUE(Holds(ptJupiter, 7));
    // Mars at 5° is inside the terms of 0 to 6°, but these belong to Jupiter.
    EXPECT_FALSE(Holds(ptMars, 7));
    EXPECT_TRUE(Holds(ptMars, 9));
    // Saturn at 25° is past the first face, which ends at 10°.
    EXPECT_FALSE(Holds(ptSaturn, 9));
    // Conditions 15, 16 and 17 are rings of growing width around the Sun: 15 holds at 0° and fails
    // at 7°, 16 holds at 7° and fails at 10°, and 17 still holds at 10°.
    EXPECT_TRUE(Holds(ptSun, 16)); // combust of itself
    EXPECT_TRUE(Holds(ptSun, 15));
    EXPECT_TRUE(Holds(ptMercury, 16)); // 7° from the Sun
    EXPECT_FALSE(Holds(ptMercury, 15));
    EXPECT_FALSE(Holds(ptMars, 16)); // 10°
    EXPECT_TRUE(Holds(ptMars, 17));
    EXPECT_TRUE(Holds(ptMars, 18)); // rises before the Sun
    EXPECT_FALSE(Holds(ptVenus, 18));
    // Without the peregrine and hour services those conditions cannot match.
    EXPECT_FALSE(Holds(ptMars, 12));
    // The answer comes from the service alone, so Venus matches and Mars does not, whatever the
    // tables say.
    context_.services.isPeregrine = [](int, int p) { return p == ptVenus; };
    EXPECT_TRUE(Holds(ptVenus, 12));
    EXPECT_FALSE(Holds(ptMars, 12));
}

} // namespace
} // namespace zn

namespace zn {
namespace {

// The Sun at 10° and the Moon at 130° Aries: a trine (aspect 3, soft).
class AspectConditionTest : public CriterionEvaluationTest {
  protected:
    void SetUp() override
    {
        CriterionEvaluationTest::SetUp();
        temp_.slot().Chart.Coordinates = 1;
        temp_.slot().Longitude[ptSun] = 10;
        temp_.slot().Longitude[ptMoon] = 130;
    }

    bool Aspect(std::int16_t code, bool negate = false, std::int32_t type = 1)
    {
        SearchCriterion c = MakeCriterion(type, ptSun, code, ptMoon);
        c.Negate = negate ? -1 : 0;
        // This is the Moon's longitude, so the angle from the Sun is 120° whether a type goes by
        // the second point or by a fixed position.
        c.Value = 130;
        double value = 0;
        return EvaluateCriterion(record_, temp_.number(), 0, inputs_, c, context_, value);
    }

    TempChartSlot temp_{"test"};
    ChartRecord record_;
};

TEST_F(AspectConditionTest, CodesNegationAndAspectsNotInUse)
{
    EXPECT_TRUE(Aspect(3));
    EXPECT_FALSE(Aspect(4));
    EXPECT_TRUE(Aspect(kAnyAspect));
    // Negation turns the finished answer round, so the trine that satisfies any aspect makes the
    // negated form fail.
    EXPECT_FALSE(Aspect(kAnyAspect, true));
    EXPECT_TRUE(Aspect(kAnySoftAspect));
    EXPECT_FALSE(Aspect(kAnyHardAspect));
    EXPECT_FALSE(Aspect(kNoAspect));
    EXPECT_TRUE(Aspect(3, false, 3));
    EXPECT_FALSE(Aspect(static_cast<std::int16_t>(SearchAspectSet.Count - 1), false, 3));
    EXPECT_FALSE(Aspect(kRadixAngle, false, 3));

    // Taken out of use: type 1 still finds the trine by number, type 3 does not.
    SearchAspectSet.Record(3).Enabled = false;
    EXPECT_TRUE(Aspect(3));
    EXPECT_FALSE(Aspect(kAnyAspect));
    EXPECT_TRUE(Aspect(kAnyAspect, true));
    // The any and none codes look at aspects in use only, so a pair whose one aspect is switched
    // off counts as having none.
    EXPECT_TRUE(Aspect(kNoAspect));
    EXPECT_FALSE(Aspect(3, false, 3));
    EXPECT_TRUE(Aspect(kAnyAspect, true, 3));
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(IsSoftAspect(n), n == 1 || n == 3 || n == 5) << n;
    // Number 8 is neither soft nor hard, so one answer cannot be derived by negating the other.
    EXPECT_FALSE(IsSoftAspect(8));
    EXPECT_FALSE(IsHardAspect(8));
}

// The function needs only the mode and two flags, applying and partile, hence no fixture. Mode 0
// accepts everything, 1 wants applying, 2 wants it absent and 3 looks at partile alone.
TEST(AspectModes, ApplyingSeparatingAndPartile)
{
    EXPECT_TRUE(AspectModeMatches(0, false, false));
    EXPECT_TRUE(AspectModeMatches(1, true, false));
    EXPECT_FALSE(AspectModeMatches(1, false, true));
    EXPECT_TRUE(AspectModeMatches(2, false, false));
    EXPECT_FALSE(AspectModeMatches(2, true, false));
    EXPECT_TRUE(AspectModeMatches(3, false, true));
    EXPECT_FALSE(AspectModeMatches(3, false, false));
}

} // namespace
} // namespace zn

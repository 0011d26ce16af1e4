// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/aspects/aspect_set.h"
#include "pages/wheel/aspect_filter.h"
#include "support/case_names.h"

namespace zn::test {
namespace {

// One found aspect and what the filter should say of it. The pattern pairs,
// where a case needs them, hold the single pair (3, 7).
struct FilterCase {
    // Names the generated test and also steers it: a name with EmptyPairs in it runs without the
    // pattern pair, so renaming a case can change what it checks.
    std::string name;
    AspectFilterRule rule;
    int aspect = aspSquare;
    float orb = 1;
    // The orb as a share of the allowed orb, 0.5 being half. The percent rule goes by this value
    // and the absolute rule by orb.
    float relativeOrb = 0.1f;
    bool applying = true;
    // The order counts for the pattern rule: (3, 7) matches the stored pair and (7, 3) does not.
    int first = 3, second = 7;
    bool excluded = false;
};
// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

// Sets the kind and the applying switch only; the helpers below add the one value their kind
// needs.
AspectFilterRule Rule(std::int32_t kind, std::uint8_t appSep = asAll)
{
    AspectFilterRule r;
    r.Algorithm = kind;
    r.AppSep = appSep;
    return r;
}

class AspectFilterCases : public ::testing::TestWithParam<FilterCase> {
  protected:
    void SetUp() override { MakeStandardAspectSet(CurrentAspectSet); }
};

TEST_P(AspectFilterCases, ExcludesWhatTheRuleLeavesOut)
{
    const FilterCase& c = GetParam();
    AspectFilterPrep prep;
    prep.pairCount = 1;
    prep.pairs.push_back({3, 7});
    // The pair stays in the vector while the count says none, so the case shows that the filter
    // goes by pairCount.
    if (c.name.find("EmptyPairs") != std::string::npos)
        prep.pairCount = 0;
    EXPECT_EQ(AspectFilterExcludes(c.rule, CurrentAspectSet, c.aspect, c.orb, c.relativeOrb,
                                   c.applying, prep, c.first, c.second),
              c.excluded);
}

AspectFilterRule Percent50()
{
    AspectFilterRule r = Rule(afPercentOfOrb);
    // The limit itself is out: a relative orb of 0.5 is excluded and 0.4999 is kept.
    r.Percent = 50;
    return r;
}
AspectFilterRule MaxOrb3()
{
    AspectFilterRule r = Rule(afAbsoluteOrb);
    // Compared without its sign: -2.9 and 2.9 are both kept, while -3.0 reaches the limit and is
    // out.
    r.MaxOrb = 3;
    return r;
}
AspectFilterRule Harmonic(std::uint8_t h)
{
    AspectFilterRule r = Rule(afHarmonic);
    r.Harmonic = h;
    return r;
}
AspectFilterRule ChartPoint(std::uint8_t p)
{
    AspectFilterRule r = Rule(afChartPoint);
    // Either end may be the point, but negative numbers, as extra ring entries carry, do not
    // match: -3 is not point 3.
    r.Point = p;
    return r;
}

// Cases that end at false or true for applying take the defaults, points 3 and 7 and not excluded.
// Harmonic 4 keeps the square, 90 degrees, and the opposition, 180, but drops the conjunction as
// well as the trine, 120, and the semisquare, 45. Harmonic 1 keeps the conjunction and drops the
// opposition. The first case asks for applying aspects only and gives a separating one, which
// stays in because its kind is afNone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AspectFilterCases,
    ::testing::Values(
        FilterCase{"NoneIgnoresApplyingOnly", Rule(afNone, asApplyingOnly), aspSquare, 1, 0.1f,
                   false},
        FilterCase{"AppSepAllShowsSeparating", Rule(afAppSep), aspSquare, 1, 0.1f, false},
        FilterCase{"ApplyingOnlyDropsSeparating", Rule(afAppSep, asApplyingOnly), aspSquare, 1,
                   0.1f, false, 3, 7, true},
        FilterCase{"SeparatingOnlyDropsApplying", Rule(afAppSep, asSeparatingOnly), aspSquare, 1,
                   0.1f, true, 3, 7, true},
        FilterCase{"PercentAtTheLimitIsOut", Percent50(), aspSquare, 1, 0.5f, true, 3, 7, true},
        FilterCase{"PercentJustUnderIsIn", Percent50(), aspSquare, 1, 0.4999f, true, 3, 7, false},
        FilterCase{"OrbMinus29IsIn", MaxOrb3(), aspSquare, -2.9f, 0.3f, true, 3, 7, false},
        FilterCase{"OrbPlus29IsIn", MaxOrb3(), aspSquare, 2.9f, 0.3f, true, 3, 7, false},
        FilterCase{"OrbMinus3IsOut", MaxOrb3(), aspSquare, -3.0f, 0.3f, true, 3, 7, true},
        FilterCase{"Harmonic4ShowsOppositions", Harmonic(4), aspOpposition, 1, 0.1f, true, 3, 7,
                   false},
        FilterCase{"Harmonic4ShowsSquares", Harmonic(4), aspSquare, 1, 0.1f, true, 3, 7, false},
        FilterCase{"Harmonic4DropsConjunctions", Harmonic(4), aspConjunction, 1, 0.1f, true, 3, 7,
                   true},
        FilterCase{"Harmonic4DropsTrines", Harmonic(4), aspTrine, 1, 0.1f, true, 3, 7, true},
        FilterCase{"Harmonic4DropsSemisquares", Harmonic(4), aspSemisquare, 1, 0.1f, true, 3, 7,
                   true},
        FilterCase{"Harmonic1ShowsConjunctions", Harmonic(1), aspConjunction, 1, 0.1f, true, 3, 7,
                   false},
        FilterCase{"Harmonic1DropsOppositions", Harmonic(1), aspOpposition, 1, 0.1f, true, 3, 7,
                   true},
        FilterCase{"PatternPairInItsOrder", Rule(afPattern), aspSquare, 1, 0.1f, true, 3, 7, false},
        FilterCase{"PatternPairReversedIsOut", Rule(afPattern), aspSquare, 1, 0.1f, true, 7, 3,
                   true},
        FilterCase{"PatternEmptyPairsIsOut", Rule(afPattern), aspSquare, 1, 0.1f, true, 3, 7, true},
        FilterCase{"ChartPointEitherEnd", ChartPoint(7), aspSquare, 1, 0.1f, true, 3, 7, false},
        FilterCase{"ChartPointExtraRingEntriesAreOut", ChartPoint(3), aspSquare, 1, 0.1f, true, -3,
                   -7, true}),
    [](const auto& info) { return info.param.name; });

TEST(CreateLinePen, PlainPensOfMoreThanOneUnitAreSolid)
{
    // With the last argument false, the style is kept at any of the widths tried, 1 and 3.
    EXPECT_EQ(CreateLinePen(psDash, 1, 0xFF, false), (PenSpec{psDash, 1, 0xFF, false}));
    EXPECT_EQ(CreateLinePen(psDash, 3, 0xFF, false), (PenSpec{psDash, 3, 0xFF, false}));
    // Asked for a plain pen, a dash 3 units wide turns solid; the dot of 1 unit below keeps its
    // style.
    EXPECT_EQ(CreateLinePen(psDash, 3, 0xFF, true), (PenSpec{psSolid, 3, 0xFF, false}));
    EXPECT_EQ(CreateLinePen(psDot, 1, 0xFF, true), (PenSpec{psDot, 1, 0xFF, false}));
}

} // namespace
} // namespace zn::test

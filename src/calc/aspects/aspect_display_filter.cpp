// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/aspects/aspect_display_filter.h"

#include <cmath>

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/settings/page_settings.h"

namespace zn {

// Decides which found aspects a drawing leaves out. The page settings are copied into a rule, the
// rule and the two chart slots are worked once into a preparation, and each found aspect is then
// tested against both. The pattern test reads its pairs from the preparation, so rule and
// preparation must belong together and be rebuilt when the rule or the charts change.
AspectFilterRule AspectFilterOf(const PageSettings& s)
{
    AspectFilterRule r;
    r.Algorithm = s.FilterAlgorithm;
    r.Percent = s.FilterPercent;
    r.MaxOrb = s.FilterMaxOrb;
    r.Harmonic = s.FilterHarmonic;
    r.Aspect = s.FilterAspect;
    r.AspectPattern = s.FilterAspectPattern;
    r.Point = s.FilterPoint;
    r.AppSep = s.FilterAppSep;
    r.AutoApply = s.FilterAutoApply;
    r.AutoReset = s.FilterAutoReset;
    return r;
}

AspectFilterPrep PrepareAspectFilter(const AspectFilterRule& rule, int slot1, int slot2)
{
    AspectFilterPrep prep;
    prep.all = rule.Algorithm == afHarmonic || rule.Algorithm == afOneAspect ||
               rule.Algorithm == afPattern;
    prep.only = rule.Algorithm == afOneAspect ? rule.Aspect : 0;
    // A chart not in the list has no pattern to find: no pairs.
    if (rule.Algorithm == afPattern && slot1 > 0 && slot2 > 0)
        FindPatternPoints(slot1, slot2, rule.AspectPattern, prep.pairCount, prep.pairs, prep.all);
    return prep;
}

bool AspectFilterExcludes(const AspectFilterRule& rule, const AspectSet& set, int aspect, float orb,
                          float relativeOrb, bool applying, const AspectFilterPrep& prep,
                          int firstPoint, int secondPoint)
{
    if (rule.Algorithm == afNone)
        return false;
    bool excluded = false;
    switch (rule.Algorithm) {
    case afPercentOfOrb:
        // With Percent 50 the limit is 0.5, so a relative orb of 0.49 stays and 0.5 goes.
        excluded = relativeOrb >= static_cast<float>(rule.Percent) / 100.0f;
        break;
    case afAbsoluteOrb:
        excluded = std::fabs(orb) >= rule.MaxOrb;
        break;
    case afHarmonic: {
        // The harmonic is stored as a Single and must be a whole number before the divisibility
        // test.
        const auto h = RoundEven(set.Record(aspect).Harmonic);
        excluded = !IsMultipleOf(h, rule.Harmonic);
        break;
    }
    case afOneAspect:
        excluded = aspect != rule.Aspect;
        break;
    case afPattern: {
        excluded = true;
        // Entry 0 of the list is a filler, so pairs start at 1. With no pairs the loop does not
        // run and the aspect stays excluded.
        for (int k = 1; k <= prep.pairCount && k < static_cast<int>(prep.pairs.size()); ++k) {
            const PointPair& p = prep.pairs[static_cast<size_t>(k)];
            if (p.Lower == firstPoint && p.Upper == secondPoint) {
                excluded = false;
                break;
            }
        }
        break;
    }
    case afChartPoint:
        excluded = rule.Point != firstPoint && rule.Point != secondPoint;
        break;
    // afAppSep lands here with excluded still false, so the applying mode below decides alone.
    default:
        break;
    }
    if (rule.AppSep == asApplyingOnly)
        return excluded || !applying;
    if (rule.AppSep == asSeparatingOnly)
        return excluded || applying;
    return excluded;
}

} // namespace zn

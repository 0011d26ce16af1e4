// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/arabic_part_calc.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/search/time_searches.h"
#include "core/basic/error_text.h"
#include "core/basic/numeric.h"
#include "core/records/chart_codes.h"
#include "core/tables/rulers.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/text/arabic_parts_file.h"
#include "reports/text/extra_point_sources.h"

namespace zn {

namespace {

// Computes the longitude of an Arabic part in one chart as its first operand plus the second minus
// the third, brought into the circle of 360 degrees. An operand may be a fixed value, a point, a
// cusp, the ruler of either one's sign, a lunation or another part, which recurses through the
// same calculator. The first fault met ends the whole computation and is returned in place of a
// longitude. Definitions come from the shared ArabicParts table, which must be loaded beforehand.
// ArabicPartSources offers the results to its callers and keeps the latest one, fault included.
constexpr int kLastPoint = 100;
constexpr int kLastCusp = 12;
constexpr int kSubscriptOutOfRange = 9;

// The parts being computed, outermost first, so a chain that comes back to
// one of them (or runs too deep) is caught before it recurses.
using PartChain = std::vector<int>;

ArabicPartResult RangeFault(const std::string& what)
{
    // The longitude of 0 is only a filler here, so callers must test the fault before using it.
    return {0, apfRange, RuntimeErrorDescription(kSubscriptOutOfRange) + " (" + what + ")"};
}

class PartCalculator {
  public:
    PartCalculator(int slot, int rulershipSystem, const CalcSettings& options)
        : slot_(slot), system_(rulershipSystem), options_(options)
    {
    }

    ArabicPartResult Part(int part, PartChain& chain)
    {
        if (part < 1 || part > ArabicParts.count)
            return RangeFault("part " + std::to_string(part));
        // The chain holds only parts still being computed. If part 5 uses part 8 and part 8 uses
        // part 5, the second request for 5 finds it here.
        if (std::find(chain.begin(), chain.end(), part) != chain.end())
            return {0, apfChain, "Error: part " + std::to_string(part) + " leads back to itself"};
        // The outermost part arrives with an empty chain, so kArabicPartChainDepth counts the
        // levels below it.
        if (static_cast<int>(chain.size()) > kArabicPartChainDepth)
            return {0, apfChain,
                    "Error: parts chain deeper than " + std::to_string(kArabicPartChainDepth)};
        chain.push_back(part);
        const ArabicPartDefinition& def = ArabicParts.parts.at(static_cast<std::size_t>(part));
        std::array<double, 3> value{};
        for (std::size_t k = 0; k < value.size(); ++k) {
            ArabicPartResult r = Operand(def.operands[k], chain);
            // The part stays on the chain after a fault. That does no harm because the fault
            // travels up to CalcArabicPart, where the chain ends, but a caller that carried on
            // with the same chain would see a false loop.
            if (r.fault != apfNone)
                return r;
            value[k] = r.longitude;
        }
        // Taking the part off again lets two operands use the same part side by side without being
        // taken for a loop.
        chain.pop_back();
        // With operands 350, 100 and 40 the sum is 410, which gives 50 degrees.
        return {ModReal(value[0] + value[1] - value[2], 360), apfNone, {}};
    }

  private:
    const CalcChartSlot& Chart() const { return ChartSlot(slot_); }

    ArabicPartResult Point(int point) const
    {
        if (point < 1 || point > kLastPoint)
            return RangeFault("point " + std::to_string(point));
        return {Chart().Longitude.at(static_cast<std::size_t>(point)), apfNone, {}};
    }

    ArabicPartResult RulerOf(double longitude) const
    {
        // Row 0 of the table is not a valid system, so the range is 1 to size - 1.
        if (system_ < 1 || system_ >= static_cast<int>(SignRulers.size()))
            return RangeFault("rulership system " + std::to_string(system_));
        const int sign = DisplayedSignOf(longitude);
        const int ruler =
            SignRulers[static_cast<std::size_t>(system_)].at(static_cast<std::size_t>(sign));
        // Point would refuse the same numbers, but checking here lets the message name the sign
        // whose table entry is at fault.
        if (ruler < 1 || ruler > kLastPoint)
            return RangeFault("ruler " + std::to_string(ruler) + " of sign " +
                              std::to_string(sign));
        return Point(ruler);
    }

    ArabicPartResult Cusp(int cusp) const
    {
        if (cusp < 1 || cusp > kLastCusp)
            return RangeFault("cusp " + std::to_string(cusp));
        return {Chart().Cusps.at(static_cast<std::size_t>(cusp)), apfNone, {}};
    }

    ArabicPartResult Lunation(int n) const
    {
        double moon = 0, jd = 0;
        // Numbers 1 to 4 stand for elongations of 0, 90, 180 and 270 degrees: new Moon, first
        // quarter, full Moon and last quarter.
        if (n >= 1 && n <= 4) {
            if (!LunationMoonLongitude(slot_, (n - 1) * 90.0, options_, moon, jd))
                return LunationFault();
            return {moon, apfNone, {}};
        }
        // Other numbers count as 0 degrees without a fault, so the part is still computed.
        if (n != 5)
            return {0, apfNone, {}};
        // The prenatal syzygy: the later of the last new and full Moon.
        double fullMoon = 0, fullJd = 0;
        if (!LunationMoonLongitude(slot_, 0, options_, moon, jd) ||
            !LunationMoonLongitude(slot_, 180, options_, fullMoon, fullJd))
            return LunationFault();
        // The larger Julian day is the later event. With a new Moon 10 days back and a full Moon
        // 25 days back, the new Moon's longitude is taken.
        return {jd > fullJd ? moon : fullMoon, apfNone, {}};
    }

    static ArabicPartResult LunationFault()
    {
        return {0, apfLunation, "Error: no lunar phase found"};
    }

    ArabicPartResult Operand(const ArabicPartOperand& op, PartChain& chain)
    {
        switch (op.kind) {
        case aokFixed:
            return {op.value, apfNone, {}};
        case aokPoint:
            return Point(op.number);
        // The fault must be tested before the ruler is looked up, or the filler longitude of 0
        // would yield the ruler of a real sign.
        case aokPointRuler: {
            const ArabicPartResult p = Point(op.number);
            return p.fault != apfNone ? p : RulerOf(p.longitude);
        }
        case aokCusp:
            return Cusp(op.number);
        case aokCuspRuler: {
            const ArabicPartResult c = Cusp(op.number);
            return c.fault != apfNone ? c : RulerOf(c.longitude);
        }
        case aokPart:
            // The same chain is passed down, which is what lets Part notice a loop across several
            // definitions.
            return Part(op.number, chain);
        case aokLunation:
            return Lunation(op.number);
        default:
            return RangeFault("operand kind " + std::to_string(op.kind));
        }
    }

    int slot_;
    int system_;
    // Held by reference, so the settings must outlive the calculator.
    const CalcSettings& options_;
};

} // namespace

// Both output values are written only on success and keep their old contents when the search
// fails.
bool LunationMoonLongitude(int slot, double elongation, const CalcSettings& options,
                           double& moonLongitude, double& julianDay)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    // Any zodiac offset is contained in both longitudes and cancels out, so this elongation suits
    // the tropical search as it stands.
    const double now = ModReal(chart.Longitude[ptMoon] - chart.Longitude[ptSun], 360);
    const LunarPhaseResult phase =
        FindLunarPhase(chart.EphemerisJulianDay, chart.Chart.Details.Latitude,
                       chart.Chart.Details.Longitude, now, elongation, -1, 0, options);
    if (phase.failed)
        return false;
    julianDay = phase.phaseJD;
    // The search works in the tropical zodiac; the chart's positions may not.
    moonLongitude = chart.Chart.Zodiac != 1 ? ModReal(phase.moonLongitude + chart.ZodiacOffset, 360)
                                            : phase.moonLongitude;
    return true;
}

ArabicPartResult CalcArabicPart(int slot, int part, int rulershipSystem,
                                const CalcSettings& options)
{
    // The slot is checked once here because the calculator reads ChartSlot without a check of its
    // own.
    if (slot < 1 || slot > kChartSlots)
        return RangeFault("slot " + std::to_string(slot));
    PartChain chain;
    PartCalculator calculator(slot, rulershipSystem, options);
    return calculator.Part(part, chain);
}

ArabicPartSources::ArabicPartSources(int rulershipSystem, const CalcSettings& options)
    : rulershipSystem_(rulershipSystem), options_(options)
{
}

bool ArabicPartSources::FixedStar(const std::string& path, int number, StarCatalogueValues& star)
{
    return LoadedExtraPointFiles().FixedStar(path, number, star);
}

int ArabicPartSources::ArabicPartCount(const std::string& /*path*/)
{
    // The path plays no part: the count is that of the shared table as it stands.
    return ArabicParts.count;
}

int ArabicPartSources::ArabicPartDayNightFlag(int number)
{
    if (number < 1 || number > ArabicParts.count)
        return 0;
    return ArabicParts.parts.at(static_cast<std::size_t>(number)).dayNight;
}

bool ArabicPartSources::ArabicPart(int slot, int number, PointRecord& result)
{
    // The full result is kept, so the fault and its text remain after a false return, which leaves
    // the caller's record unchanged.
    last_ = CalcArabicPart(slot, number, rulershipSystem_, options_);
    if (last_.fault != apfNone)
        return false;
    result.longitude = last_.longitude;
    return true;
}

bool ArabicPartSources::AsteroidSelection(const std::string& path,
                                          std::vector<std::string>& identifiers,
                                          std::vector<std::string>& names)
{
    return LoadedExtraPointFiles().AsteroidSelection(path, identifiers, names);
}

bool ArabicPartSources::ArabicPartNames(const std::string& path, std::vector<std::string>& names,
                                        std::vector<std::string>& codes)
{
    LoadArabicPartsFile(path);
    if (ArabicParts.count < 1)
        return false;
    // The empty element 0 makes each index equal its part number. Earlier contents are dropped
    // here, but a false return above leaves both lists as they were.
    names.assign(1, std::string());
    codes.assign(1, std::string());
    // The second bound keeps the unchecked indexing inside the table even if the count exceeds its
    // size.
    for (int i = 1; i <= ArabicParts.count && i < static_cast<int>(ArabicParts.parts.size()); ++i) {
        names.push_back(ArabicParts.parts[static_cast<std::size_t>(i)].name);
        codes.push_back(ArabicParts.parts[static_cast<std::size_t>(i)].code);
    }
    return true;
}

} // namespace zn

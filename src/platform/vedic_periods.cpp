// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/vedic_periods.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zn {

namespace {

// Computes Vimshottari periods and the 36-year planetary cycle from small constant tables, with no
// state kept between calls. A longitude yields a lord index and a fraction passed, which
// GetBhuktiData can take on to find the sub-period. Lord indices run from 1 to 9 and wrap round to
// 1; GetCycle36Data gives point numbers instead, not indices.
struct DasaLord {
    std::int32_t point;
    std::int32_t years;
};

// Ketu, Venus, Sun, Moon, Mars, Rahu, Jupiter, Saturn, Mercury.
constexpr std::array<DasaLord, 9> kLords{
    {{21, 7}, {6, 20}, {3, 6}, {1, 10}, {7, 7}, {20, 18}, {8, 16}, {9, 19}, {5, 17}}};
constexpr double kNakshatra = 360.0 / 27;
constexpr double kCycleYears = 120;

bool ValidLord(std::int32_t lord)
{
    return lord >= 1 && lord <= 9;
}

const DasaLord& Lord(std::int32_t lord)
{
    return kLords[static_cast<std::size_t>(lord - 1)];
}

} // namespace

void GetNakshatraData(double longitude, std::int32_t& nakshatra, std::int32_t& lord,
                      double& fraction)
{
    double l = std::fmod(longitude, 360.0);
    if (!std::isfinite(l))
        l = 0;
    if (l < 0)
        l += 360;
    auto n = static_cast<std::int32_t>(std::floor(l / kNakshatra));
    // A tiny negative longitude plus 360 can round to 360 itself, which gives 27 here. The cap
    // keeps the index in range, and the clamp below does the same for the fraction.
    if (n > 26)
        n = 26;
    nakshatra = n + 1;
    lord = n % 9 + 1;
    fraction = std::clamp(l / kNakshatra - n, 0.0, 1.0);
}

void GetDasaData(std::int32_t lord, std::int32_t& point, std::int32_t& years,
                 std::int32_t& position)
{
    if (!ValidLord(lord)) {
        point = years = position = 0;
        return;
    }
    point = Lord(lord).point;
    years = Lord(lord).years;
    position = lord;
}

void GetBhuktiData(std::int32_t lord, double fraction, std::int32_t& bhukti, double& years,
                   double& elapsed)
{
    bhukti = 0;
    years = elapsed = 0;
    if (!ValidLord(lord))
        return;
    const double dasa = Lord(lord).years;
    const double passed = std::clamp(fraction, 0.0, 1.0) * dasa;
    double start = 0;
    std::int32_t b = lord;
    for (int k = 0; k < 9; ++k) {
        const double length = Lord(b).years / kCycleYears * dasa;
        // Lord 2 at fraction 0.5 has passed 10 of 20 years. The bhuktis of lords 2 to 5 end at
        // about 7.17 and that of lord 6 at 10.17, so lord 6 is current, about 0.94 through. The
        // test for k == 8 gives the last bhukti to a fraction of 1, which is below no end.
        if (passed < start + length || k == 8) {
            bhukti = b;
            years = length;
            elapsed = std::clamp((passed - start) / length, 0.0, 1.0);
            return;
        }
        start += length;
        b = b % 9 + 1;
    }
}

bool GetCycle36Data(std::int32_t year, std::int32_t& cycleRuler, std::int32_t& yearRuler)
{
    // Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon.
    constexpr std::array<std::int32_t, 7> kChaldean{9, 8, 7, 3, 6, 5, 1};
    constexpr std::int64_t kPeriod = 36;
    // Counting from 0 makes year 1 open period 0. Year 0 becomes -1: period -1, 35 years into it,
    // ruler index 6, so the Moon rules both the cycle and the year.
    const std::int64_t since = static_cast<std::int64_t>(year) - 1;
    // Whole periods and the year within one, counted down as well as up.
    const std::int64_t period = since >= 0 ? since / kPeriod : -((-since - 1) / kPeriod) - 1;
    const std::int64_t within = since - period * kPeriod;
    const std::int64_t ruler = ((period % 7) + 7) % 7;
    cycleRuler = kChaldean[static_cast<std::size_t>(ruler)];
    yearRuler = kChaldean[static_cast<std::size_t>((ruler + within) % 7)];
    return true;
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zn {

// Stand-in for the helper library's Vedic periods: the Vimshottari dasas of
// 120 years. Lord indices 1..9 follow each other cyclically: Ketu 7 years,
// Venus 20, Sun 6, Moon 10, Mars 7, Rahu 18, Jupiter 16, Saturn 19,
// Mercury 17; the nakshatras (13 deg 20 min of the sidereal zodiac each,
// from 0 Aries) are ruled in that order from Ashwini on. A dasa's bhuktis
// start with its own lord and last the bhukti lord's years / 120 of the
// dasa.

// The nakshatra 1..27 of a sidereal longitude, the index of its dasa lord
// and the fraction of the nakshatra passed.
void GetNakshatraData(double longitude, std::int32_t& nakshatra, std::int32_t& lord,
                      double& fraction);
// The point number of dasa lord 1..9 (20 Rahu, 21 Ketu as the nodes), its
// years, and its place 1..9 in the order (the index itself). An index
// outside 1..9 gives 0 for all three.
void GetDasaData(std::int32_t lord, std::int32_t& point, std::int32_t& years,
                 std::int32_t& position);
// The bhukti current at the given fraction of dasa `lord`: its lord index,
// its length in years and the fraction of it passed.
void GetBhuktiData(std::int32_t lord, double fraction, std::int32_t& bhukti, double& years,
                   double& elapsed);

// The rulers of the 36-year cycle holding a year and of the year itself
// (point numbers), by this scheme: the seven planets of the Chaldean order
// (Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon) rule 36 years each in
// that order, a round of 252 years, the first Saturn period being the years
// 1 to 36 of the common era; within a period the first year is the period's
// ruler's and each year after it goes to the next planet in the same order.
// So 1981 to 2016 was a Moon period and 2017 to 2052 is Saturn's, 2017 a
// Saturn year and 2018 a Jupiter year. Years are astronomical (0 is 1 BC)
// and the periods run back before year 1 alike. Always true.
bool GetCycle36Data(std::int32_t year, std::int32_t& cycleRuler, std::int32_t& yearRuler);

} // namespace zn

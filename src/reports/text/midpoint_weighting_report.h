// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/report_settings.h"

namespace zn {

// One harmonic entry of "MWA.INI": the harmonic as listed, the weight of an
// exact hit and the orb (degrees) within which a point counts as a hit.
struct MwaHarmonic {
    std::int16_t number = 0;
    float weight = 0;
    float orb = 0;
};

// Where the analysis finds its harmonics: "MWA.INI" in the program folder.
std::string MwaIniPath();

// The harmonic entries of an "MWA.INI": sections "Harm1", "Harm2", ... in
// order until one whose "Harmonic" list is empty or missing; every entry of a
// section's comma-separated "Harmonic" list (its first 79 characters) becomes
// an entry with the section's "Weight" and "Orb" (first 19 characters each),
// read leniently (the leading number, 0 without one). Entries that would
// break the arithmetic are skipped: a harmonic that does not round to
// 1..kMwaMaxHarmonicNumber (0 is what an empty or non-numeric list entry
// reads as), a weight or orb that is no finite number. At most
// kMwaMaxHarmonics entries are taken. A missing file gives none.
constexpr int kMwaMaxHarmonics = 20;
constexpr int kMwaMaxHarmonicNumber = 360;
std::vector<MwaHarmonic> ReadMwaHarmonics(const std::string& path);

// One of the strongest hits: weight, the pair (a, b), the point c on its
// axis and the harmonic number as listed.
struct MwaHit {
    float weight = 0;
    std::int16_t a = 0, b = 0, c = 0, harmonic = 0;
};
constexpr int kMwaStrongestHits = 22;

// The analysis of one chart. Arrays are 1-based (element 0 unused): pairs
// 1..m in the order (points[i], points[j]) with i < j, points 1..n as given,
// harmonic entries 1..h as given, signs and houses 1..12.
struct MwaAnalysis {
    std::vector<std::int16_t> points;         // 1..n, point numbers
    std::vector<std::int16_t> pairA, pairB;   // 1..m, point numbers
    std::vector<double> pairMidpoint;         // 1..m, degrees 0..360
    std::vector<std::int16_t> pairHouse;      // 1..m
    std::vector<std::int16_t> harmonicNumber; // 1..h, as listed
    std::vector<float> pairWeight, pointWeight, harmonicWeight;
    // Hit counts are 32-bit: a wide orb on 50 points passes 32,767.
    std::vector<std::int32_t> pairHits, pointHits, harmonicHits;
    std::array<float, 13> signWeight{}, houseWeight{};
    std::array<std::int32_t, 13> signHits{}, houseHits{};
    std::int32_t totalHits = 0;
    std::array<MwaHit, kMwaStrongestHits + 1> strongest{};
    // Pairs and points by weight, strongest first, and harmonic entries by
    // number, ascending (1-based index arrays).
    std::vector<std::int16_t> pairRank, pointRank, harmonicOrder;
};

// The harmonic actually worked for entry `number` among `harmonics`: an even
// harmonic as it is; an odd one doubled (its half-arcs count too), unless
// its double is listed as well.
int MwaWorkingHarmonic(int number, const std::vector<MwaHarmonic>& harmonics);

// The weight of point longitude `c` on the axis of midpoint `midpoint`
// (degrees) in entry `e`, or nothing when it is no hit: the deviation from the
// nearest multiple of 360 / H must be below the orb (an exact orb is no
// hit), and that multiple k / H must reduce to denominator H (or, for a
// doubled odd harmonic h, to h); k = 0 is no hit unless H is 1. A hit
// weighs weight x 1.3608^-(3 |deviation| / orb)^2: the full weight when
// exact, about a sixteenth at the orb.
std::optional<float> MwaHitWeight(double midpoint, double c, const MwaHarmonic& e,
                                  int workingHarmonic);

// Row r (1..22) of the strongest hits takes `hit` when it outweighs the row
// (an equal weight is passed over); the rows below move down one and row 22
// drops out. A hit outweighing no row changes nothing.
void InsertStrongestHit(std::array<MwaHit, kMwaStrongestHits + 1>& rows, const MwaHit& hit);

// Every midpoint of `points` (point numbers of chart `slot`) weighed against
// every point and harmonic entry, totalled and ranked.
MwaAnalysis AnalyseMidpointWeighting(const CalcChartSlot& slot,
                                     const std::vector<std::int16_t>& points,
                                     const std::vector<MwaHarmonic>& harmonics);

// Report kind 19: the analysis of chart A and then of chart B when one is
// selected, each with its own reading of MwaIniPath(), into the report
// buffer from a cleared state to its end.
void MidpointWeightingReport(const ReportSettings& settings);

} // namespace zn

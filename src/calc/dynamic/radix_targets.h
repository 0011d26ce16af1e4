// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_report_class.h"

namespace zn {

// Side marks of a target: the entering boundary, the exact aspect, the
// leaving boundary (for a point moving forward).
enum RadixTargetSide : std::int16_t { rtsBefore = -1, rtsExact = 0, rtsAfter = 1 };

// The smallest orb a boundary keeps from its exact target, so that the
// three targets of an aspect stay apart.
constexpr double kMinimumTargetOrb = 0.0002;

// One target longitude a moving point must reach for an aspect to a radix
// point.
struct RadixTarget {
    double longitude = 0; // 0..360
    std::int16_t radixPoint = 0;
    std::int16_t aspect = 0; // record position in the current aspect set
    std::int16_t side = 0;   // RadixTargetSide
};

// What a table was built from: when any of it changes, the table is built
// again.
struct RadixTargetKey {
    std::string aspectFile;
    std::vector<double> aspectValues; // angles, orbs, flags of the set
    int orbColumn = 0;
    bool enterLeave = false;
    int firstRadix = 0;
    int radixCount = 0;
    std::vector<double> radixLongitudes;

    friend bool operator==(const RadixTargetKey&, const RadixTargetKey&) = default;
};

// The sorted table of radix targets of a run and the index of each moving
// point into it (1-based: the first target above the point, circularly).
class RadixTargetTable {
  public:
    // Builds the table from the radix points firstRadix.. (count of them) of
    // the set and the enabled longitude aspects of CurrentAspectSet, unless
    // it was built from the same; sizes the index for dynamic points
    // 0..lastDynamic. Returns whether it was (re)built.
    bool Build(const DynamicPointSet& set, int firstRadix, int radixCount, int orbColumn,
               bool enterLeave, const std::string& aspectFile, int lastDynamic);

    int Count() const { return static_cast<int>(order_.size()) - 1; }
    // Entry at sorted position j (1..Count).
    const RadixTarget& Sorted(int j) const;
    std::int16_t NextTargetIndex(int point) const;
    void SetNextTargetIndex(int point, int j);
    // The sorted position of the first target above `longitude` (0..360),
    // 1 when there is none.
    int FirstAbove(double longitude) const;
    // Places dynamic points first..last of `row` in the table.
    void PlacePoints(const DynamicPointSet& set, int first, int last, int row);

  private:
    std::vector<RadixTarget> targets_{1};
    std::vector<int> order_{0};
    std::vector<double> sortedLongitudes_{0};
    std::vector<std::int16_t> next_;
    RadixTargetKey key_;
    bool built_ = false;
};

// Everything the ordered scan of one moving point needs at a step.
struct RadixScanStep {
    int point = 0;
    int previousRow = 0;
    int currentRow = 1;
    double jd1 = 0; // previous moment
    double jd = 0;  // current moment
    int radixCode = 0;
};

// How a scan ended.
enum class RadixScanResult { Done, Cancelled, Failed };

// The targets between the moving point's previous and current longitude, in
// the order it meets them: each is refined, and a hit inside the report's
// period stored ("E", "X", "L" as the point enters, meets, leaves the orb).
// The index always moves past an examined target, also when its refinement
// found no hit, so a point never loses its later hits. `cancelled` is read
// between the targets.
RadixScanResult ScanRadixTargets(RadixTargetTable& table, DynamicReportClass& report,
                                 const DynamicDataClass& data, const RadixScanStep& step,
                                 const bool& cancelled);

} // namespace zn

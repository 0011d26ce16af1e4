// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/values/chart_points.h"
#include "reports/text/report_points.h"

namespace zn {

struct ReportSettings;

// The report point selection made for a table object's charts while it is
// filled or drawn, and the report slots as they were before, on every way
// out.
class ObjectPointSelection {
  public:
    ObjectPointSelection(int firstSlot, int secondSlot, const ReportSettings& settings);
    ~ObjectPointSelection();
    ObjectPointSelection(const ObjectPointSelection&) = delete;
    ObjectPointSelection& operator=(const ObjectPointSelection&) = delete;

    // The slot that shows the second chart: its own or a turned copy.
    int SecondShown(int firstSlot, int secondSlot) const;

  private:
    std::int16_t first_, second_;
    std::optional<ReportPointScope> points_;
};

// Leaves one point of each fixed opposite pair selected in column 1 of the
// report point selection (when `active`), and selects the others again when
// it ends, so the objects drawn later see the whole selection.
class OppositePointsExcluded {
  public:
    explicit OppositePointsExcluded(bool active);
    ~OppositePointsExcluded();
    OppositePointsExcluded(const OppositePointsExcluded&) = delete;
    OppositePointsExcluded& operator=(const OppositePointsExcluded&) = delete;

  private:
    std::array<bool, kMaxPoints + 1> removed_{};
};

// The modulus an object works in: its own, or 360 when that is 0 or less.
float ObjectModulus(float modulus);

} // namespace zn

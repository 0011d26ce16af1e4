// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/chartlist/calc_chart_slot.h"
#include "core/settings/calc_settings.h"
#include "pages/wheel/point_rings.h"

namespace zn {

// The extra ring points file of a wheel object: its generic file (up to a
// NUL, blanks trimmed), or the default extra ring file when that is empty; a
// name without a folder lies in `folder` (the "Points & Colors" folder);
// ".pte" is appended.
std::string ExtraRingFilePath(const std::string& genericFile, const std::string& defaultFile,
                              const std::string& folder);

// The points of an extra ring points file with their positions in chart
// slot `slot` (a longitude below 0: no position), in the file's order. A
// missing or unreadable file gives none.
class ExtraRingPoints {
  public:
    explicit ExtraRingPoints(const std::string& path);
    std::vector<std::pair<RingPointLook, PointRecord>> In(int slot,
                                                          const CalcSettings& options) const;
    int Count() const { return static_cast<int>(looks_.size()); }

  private:
    std::vector<RingPointLook> looks_;
    struct Entry;
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace zn

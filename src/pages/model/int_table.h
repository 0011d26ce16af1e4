// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zn {

// A growable 1-based list of 16-bit values: a category's page numbers, an
// old-to-new page number map. Storage grows to exactly what is asked (no
// headroom); callers that know the final size reserve it with SetAllocation.
// Positions 1 to the allocation are valid; others raise the subscript error.
class IntTable {
  public:
    int16_t Count() const { return count_; }
    // Raising the count beyond the allocation grows the storage first; places
    // that were never written hold 0.
    void SetCount(int16_t pVal);
    int16_t Allocation() const { return static_cast<int16_t>(values_.size()); }

    int16_t Value(int16_t idx) const;
    void SetValue(int16_t idx, int16_t pVal);

    void Append(int16_t pVal);
    // Before position at; at beyond the count appends at count + 1.
    void Insert(int16_t at, int16_t pVal);
    void Delete(int16_t at);
    // First position holding the value, 0 when none.
    int16_t Lookup(int16_t pVal) const;
    void DeleteValue(int16_t pVal, bool deleteAllInstances = true);
    // Exactly n places (at least 1; the caller's n is set to 1 when below);
    // the count is not touched.
    void SetAllocation(int16_t& pVal);

  private:
    int16_t count_ = 0;
    std::vector<int16_t> values_;
};

using IntTablePtr = std::shared_ptr<IntTable>;

} // namespace zn

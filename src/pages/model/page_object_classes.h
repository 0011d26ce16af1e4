// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/model/page_object_class.h"

namespace zn {

// The eleven palette groups, in the order of their bases 0, 100 ... 1000.
extern const std::array<const char*, 11> PageObjectGroupNames;

constexpr int16_t kPageObjectKindCount = 91;

// Lengths in characters of the longest element, mode and ray names: six kinds
// size their ratio from them.
struct KindNameLengths {
    int16_t elements = 0;
    int16_t modes = 0;
    int16_t rays = 0;
};

// The lengths of the standard English names: "Earth", "Cardinal", "1st Ray".
inline constexpr KindNameLengths kStandardKindNameLengths{5, 8, 7};

// The lengths of the loaded vocabulary tables (core/tables/vocabulary).
KindNameLengths LoadedKindNameLengths();

// The catalogue of page object kinds, indexed by class id 1 to Count. Built
// once at start-up by CreateTypes; the kinds are shared and stay writable.
class PageObjectClasses {
  public:
    int16_t Count() const { return count_; }
    // The kind at an index; outside the array the subscript error (9).
    const PageObjectClassPtr& Class(int16_t index) const;
    void SetClass(int16_t index, PageObjectClassPtr kind);
    // Above 0 resizes the array (keeping kinds when it held some); Count
    // takes the value in every case.
    void SetCount(int16_t count);
    // The 91 kinds with their defaults, then the order pass adding each
    // group's base.
    void CreateTypes();
    void CreateTypes(const KindNameLengths& names);

  private:
    int16_t count_ = 0;
    std::vector<PageObjectClassPtr> kinds_; // index 0 is kind 1
};

// The program's one catalogue; null until start-up creates it.
extern std::unique_ptr<PageObjectClasses> PageObjectKinds;

// The kind of a class id in the program's catalogue; the subscript error when
// there is no catalogue or no such kind.
const PageObjectClassPtr& PageObjectKindOf(int16_t classId);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/progress.h"

namespace zn {

// One step of a long search: reports done of total to `progress` and tells
// whether the run must stop (the callback said stop). The window that owns
// the search's Cancel or Stop button answers the callback, and lets its
// events run there.
bool SearchStepCancelled(const ProgressCallback& progress = {}, std::int64_t done = 0,
                         std::int64_t total = 0);

// One long search at a time. A window's command that starts a search takes
// the guard first; while a search holds it a second command is refused
// (Held() is false) and must do nothing.
class SearchRunGuard {
  public:
    SearchRunGuard();
    ~SearchRunGuard();
    SearchRunGuard(const SearchRunGuard&) = delete;
    SearchRunGuard& operator=(const SearchRunGuard&) = delete;
    bool Held() const { return held_; }

  private:
    bool held_;
};

// True while a search holds the guard.
bool SearchRunning();

// No search running (tests).
void ResetSearchControl();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/progress.h"

namespace zn {

// The program-wide cancel flag of long searches: the Cancel and Stop buttons
// of the windows set it while a search lets their events run; the searches
// test it after every step and end at once when it is set.
extern bool CancelRequested;

// One step of a long search: lets pending window events run (the installed
// event pump), reports done of total to `progress`, and tells whether the
// run must stop: the user cancelled (CancelRequested) or the callback said
// stop.
bool SearchStepCancelled(const ProgressCallback& progress = {}, std::int64_t done = 0,
                         std::int64_t total = 0);

// One long search at a time. A window's command that starts a search takes
// the guard first; while a search holds it a second command is refused
// (Held() is false) and must do nothing. CancelRequested is cleared when the
// guard is taken and again when it is given back, so that a cancel ends only
// the search it was meant for.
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

// The flag and the guard back to their start values (tests).
void ResetSearchControl();

} // namespace zn

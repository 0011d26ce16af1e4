#pragma once

namespace zn {

// The program-wide cancel flag of long searches: the Cancel and Stop buttons
// of the windows set it while a search lets their events run; the searches
// test it after every step and end at once when it is set.
extern bool CancelRequested;

// Lets pending window events run (the installed event pump) and tells
// whether the user has cancelled since.
bool SearchStepCancelled();

// One long search at a time. A window's command that starts a search takes
// the guard first; while a search holds it a second command is refused
// (Held() is false) and must do nothing. CancelRequested is cleared when the
// guard is taken.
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

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The Stop buttons of the found-charts and electional results windows, and
// closing them or the criteria editor while a search runs, ask the chart or
// electional search in progress to stop. The search learns it at its next
// step, through KeepSearchRunning.
extern bool CancelRequested;

// The keepRunning answer of a chart or electional search: lets the waiting
// window events run, so that the windows repaint and a click on Stop
// arrives, and answers whether the search may go on (no cancel pending).
bool KeepSearchRunning();

// One search as a window starts it: no cancel is pending when it begins and
// none is left when it ends, so that a cancel ends only the search it was
// meant for. Taken while a search runs (a second command, which the search
// refuses), it leaves that search's cancel alone.
class SearchCancelScope {
  public:
    SearchCancelScope();
    ~SearchCancelScope();
    SearchCancelScope(const SearchCancelScope&) = delete;
    SearchCancelScope& operator=(const SearchCancelScope&) = delete;

  private:
    bool owner_;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/interps_window.h"

#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

// Holds what the Interpretations window is to show and the seam through which it is reached;
// ShowInterps takes no arguments, so InterpSelection must be filled before the call.
InterpSelectionRecord InterpSelection;
std::int16_t CurrentInterpType = 0;

namespace {

class NoInterpsWindow final : public InterpsWindow {
  public:
    void ShowInterps() override {}
};

Seam<InterpsWindow, NoInterpsWindow> g_interps;

} // namespace

void InstallInterpsWindow(std::shared_ptr<InterpsWindow> window)
{
    g_interps.Install(std::move(window));
}

InterpsWindow& CurrentInterpsWindow()
{
    return g_interps.Current();
}

// The installed window is dropped along with both values, so it does not outlive the state it was
// showing.
ZN_PROGRAM_STATE_RESET(kResetUi + 60, InterpSelection, [] {
    InterpSelection = {};
    CurrentInterpType = 0;
    InstallInterpsWindow(nullptr);
});

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/entry/multi_wheel_model.h"
#include "ui/print/print_wait_model.h"

namespace zn {

// What the multi-wheel chart selection window reaches from the main window:
// View draws the page with the chosen charts in the chart page window, the
// partners of the Ashtkoot reports are entered, Print prints the page with
// the chosen charts through the print dialog. The report window is not in
// this version: its button says so. A task pass is run by the window itself.
class MainMultiWheelServices : public MultiWheelServices {
  public:
    void ViewPage(const std::string& pageFile) override;
    void Interpret(int slot1, int slot2) override;
    void ShowReports(int slot1, int slot2, bool ashtkoot) override;
    void Print() override;
    void Hide() override {}
    void SetAshtkootPartner(int slot, bool male) override;
};

// The print dialog's request of the multi-wheel window: the page it names
// with the charts it holds; queued without its dial pointer.
PrintJobRequest MultiWheelPrintRequest();

} // namespace zn

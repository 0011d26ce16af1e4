#pragma once

#include "ui/entry/multi_wheel_model.h"

namespace zn {

// What the multi-wheel chart selection window reaches from the main window:
// View draws the page with the chosen charts in the chart page window, the
// partners of the Ashtkoot reports are entered. The interpretation print
// window, the report window, the print dialog and the task list run are not
// in this version: their buttons say so.
class MainMultiWheelServices : public MultiWheelServices {
  public:
    void ViewPage(const std::string& pageFile) override;
    void Interpret(int slot1, int slot2) override;
    void RunTaskList() override;
    void ShowReports(int slot1, int slot2, bool ashtkoot) override;
    void Print() override;
    void Hide() override {}
    void SetAshtkootPartner(int slot, bool male) override;
};

} // namespace zn

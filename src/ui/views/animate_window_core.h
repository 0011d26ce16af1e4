// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pages/model/page_class.h"
#include "pages/render/wheel_hit.h"
#include "ui/places/location_model.h"
#include "ui/print/print_wait_model.h"
#include "ui/views/animate_model.h"

namespace zn {

// What the animated chart window does that needs no widget: its model, the
// wheels the location picker changes, the chart choice for a page, the
// event and the commands that only hand work to the model. The window
// derives from it and supplies the controls, the timers and the picture.
class AnimateWindowCore : public WheelMouseForm, public AnimationWheels {
  public:
    AnimateModel& Model() { return model_; }

    // The public members.
    void SetAnimateMode(bool animMode);
    void ClearAnimCharts();
    void InitializeToSingleChart(int baseChartId, int method);
    void SetTransitsOnly();
    void SetTransitsToBaseChart(int baseChartId);
    // The page for the chart ids (1..numSelected, element 0 unused); an
    // incomplete selection goes through the animation chart selection
    // first. False when the window was not shown (the selection cancelled).
    bool ViewAnimCharts(const std::string& pageFile, std::vector<std::int16_t> ids,
                        int numSelected);
    void ApplyPage(const std::string& pageFile);
    void DoReDraw();
    void DisplayOptionRefresh();
    void SetAnimEvent();
    // Shows the window: its first showing activates it (clock mode for a
    // window without a chart) and draws with the page read again.
    virtual void ShowAnimation() = 0;

    // Controls the tests reach.
    void StepButton(int index); // btnAnimate 0..4
    // The run timer's tick: a step of the animation, or the clock's second.
    void UpdateTimer_Timer();
    bool Running() const { return running_; }
    // The moment as its boxes show it.
    virtual std::string DateText() const = 0;
    virtual std::string TimeText() const = 0;
    void TypeDate(const std::string& text);
    void TypeTime(const std::string& text);
    void btnCharts_Click();
    void btnPage_Click();
    // The animation's current image through the print dialog (not queued).
    PrintJobRequest PrintRequest() const;
    void mnuSaveCalc_Click();
    void mnuView_Click();

    const std::vector<ChartMenuItem>& ChartMenu() const { return chartMenu_; }

    // The animation chart selection window; tests answer it here. Unset:
    // the one the main window installs.
    std::function<bool(const std::string& caption, const std::vector<std::string>& placements,
                       bool fromCharts)>
        showAnimSel;

    // WheelMouseForm
    int DialPanelTag() const override { return dialTag_; }

    // AnimationWheels: the entries as the location picker changes them.
    int WheelsInUse() const override;
    AnimationWheel& Wheel(int number) override;

  protected:
    void StartRunning(bool backwards);
    void StopRunning();
    void ArmTimer();
    // The run timer, one tick at a time: started for a tick `ms` away, and
    // stopped.
    virtual void StartTickTimer(int ms) = 0;
    virtual void StopTickTimer() = 0;
    // The keys go to the panel of run buttons.
    virtual void FocusPanel() = 0;
    // The date and time boxes show the model's moment.
    virtual void ShowMoment() = 0;
    // The controls follow the mode: those of a run work in animation mode.
    virtual void SyncControls() = 0;
    bool AnimSelForPage(const std::string& pageFile, bool fromCharts);

    AnimateModel model_;
    std::vector<ChartMenuItem> chartMenu_;
    int dialTag_ = 0;
    bool running_ = false;
    std::array<AnimationWheel, 5> wheels_{};
    // The page last read for the screen.
    PagePtr page_;
};

} // namespace zn

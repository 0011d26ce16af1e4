// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/animate_window_core.h"

#include <algorithm>
#include <utility>

#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "ui/common/animated_charts.h"
#include "ui/database/chart_db_services.h"
#include "ui/views/animate_commands.h"
#include "ui/views/chart_view_commands.h"
#include "ui/views/event_sel_model.h"

namespace zn {

// Runs the animated chart window's behaviour that needs no widget: public calls and button clicks
// change the model, then ask for a redraw. Timing rests on running_ and a one-shot tick: each tick
// advances the model, then arms the next, in animation mode by a signed step and in clock mode by
// the clock. The window supplies the timer, the boxes and the controls through virtual methods.
// AnimationPageFile is the shared page path used for choosing charts, printing and opening the
// chart view.
std::string AnimationPageFile;
AnimSelShower AnimateShowAnimSel;
std::function<bool(EventList&, const std::string&, int)> AnimateLifeEventsEditor;
std::function<std::string(int, const std::string&, const std::string&)> AnimateBrowsePages;

void AnimateWindowCore::SetAnimateMode(bool animMode)
{
    model_.SetModeState(animMode);
    SyncControls();
    // Entering animation mode ends the clock's run, so the moment stands still until a run button
    // is used. A visible window then feeds its box texts back through the typing path.
    if (animMode) {
        StopRunning();
        if (AnimationVisible()) {
            TypeDate(DateText());
            TypeTime(TimeText());
        }
    } else {
        // running_ must be set before ArmTimer, which does nothing while it is false. The clock
        // ticks at once, so the first update does not wait a second.
        running_ = true;
        model_.ClockTick();
        ArmTimer();
    }
}

void AnimateWindowCore::StartRunning(bool backwards)
{
    model_.Direction = backwards ? -1 : 1;
    running_ = true;
    ArmTimer();
}

void AnimateWindowCore::StopRunning()
{
    running_ = false;
    StopTickTimer();
}

void AnimateWindowCore::ArmTimer()
{
    // One tick at a time: the next is armed once this step has drawn, so a
    // slow page slows the run instead of queueing ticks.
    if (running_)
        StartTickTimer(model_.AnimationMode ? model_.TimerInterval : 1000);
}

void AnimateWindowCore::UpdateTimer_Timer()
{
    // A tick that arrives after StopRunning neither steps nor arms another. With Direction -1 and
    // StepCount 5 the step below is -5.
    if (!running_)
        return;
    if (model_.AnimationMode)
        model_.StepAnimation(model_.Direction * model_.StepCount);
    else
        model_.ClockTick();
    ArmTimer();
}

// Ignored in clock mode. Index 0 stops, 1 and 2 take one step back or forward whatever Direction
// holds, 3 and 4 run backwards or forwards.
void AnimateWindowCore::StepButton(int index)
{
    if (!model_.AnimationMode || index < 0 || index > 4)
        return;
    FocusPanel();
    switch (index) {
    case 0:
        StopRunning();
        break;
    case 1:
    case 2:
        StopRunning();
        model_.StepAnimation(index == 1 ? -model_.StepCount : model_.StepCount);
        break;
    default:
        StartRunning(index == 3);
        break;
    }
}

void AnimateWindowCore::ClearAnimCharts()
{
    model_.ClearAnimCharts();
}

void AnimateWindowCore::InitializeToSingleChart(int baseChartId, int method)
{
    model_.InitializeToSingleChart(baseChartId, method);
    // A hidden window only has its model changed; mode and drawing wait until it is shown.
    if (AnimationVisible()) {
        SetAnimateMode(true);
        model_.RecalcAndRedraw(false, true);
    }
}

void AnimateWindowCore::SetTransitsOnly()
{
    model_.SetTransitsOnly();
}

void AnimateWindowCore::SetTransitsToBaseChart(int baseChartId)
{
    model_.SetTransitsToBaseChart(baseChartId);
}

bool AnimateWindowCore::AnimSelForPage(const std::string& pageFile, bool fromCharts)
{
    // The window's own hook wins over the global one.
    return AskAnimSelForPage(pageFile, fromCharts, showAnimSel ? showAnimSel : AnimateShowAnimSel);
}

bool AnimateWindowCore::ViewAnimCharts(const std::string& pageFile, std::vector<std::int16_t> ids,
                                       int numSelected)
{
    // The callback holds pageFile by reference, so it is valid only during this call.
    if (!model_.ViewCharts(pageFile, std::move(ids), numSelected,
                           [this, &pageFile] { return AnimSelForPage(pageFile, false); }))
        return false;
    SyncControls();
    if (!AnimationVisible()) {
        ShowAnimation();
    } else {
        model_.RecalcAndRedraw(false, true);
    }
    return true;
}

void AnimateWindowCore::ApplyPage(const std::string& pageFile)
{
    model_.UsePage(pageFile);
}

void AnimateWindowCore::DoReDraw()
{
    model_.RecalcAndRedraw(true, true);
}

void AnimateWindowCore::DisplayOptionRefresh()
{
    model_.RecalcAndRedraw(false, true);
}

PrintJobRequest AnimateWindowCore::PrintRequest() const
{
    return AnimationPrintRequest(AnimationPageFile);
}

void AnimateWindowCore::TypeDate(const std::string& text)
{
    model_.TypeDate(text);
    ShowMoment();
}

void AnimateWindowCore::TypeTime(const std::string& text)
{
    model_.TypeTime(text);
    ShowMoment();
    model_.MakeEventName();
}

int AnimateWindowCore::WheelsInUse() const
{
    return AnimatedWheelsInUse();
}

AnimationWheel& AnimateWindowCore::Wheel(int number)
{
    // Wheel numbers start at 1: 1 gives slot 0, and 0 or less is clamped to the same slot. The
    // reference lets the caller change the entry in place.
    return wheels_.at(static_cast<size_t>(std::clamp(number, 1, kAnimWheels) - 1));
}

void AnimateWindowCore::SetAnimEvent()
{
    if (model_.SetAnimEvent(CurrentEventList, SelectedEventIndex))
        model_.RecalcAndRedraw(false, true);
}

void AnimateWindowCore::btnCharts_Click()
{
    if (!AnimSelForPage(AnimationPageFile, true))
        return;
    model_.ChartsChosen();
    // Applying the current mode again stops a run in animation mode, or restarts the clock's tick
    // otherwise.
    SetAnimateMode(model_.AnimationMode);
    model_.RecalcAndRedraw(false, true);
}

void AnimateWindowCore::btnPage_Click()
{
    model_.BrowsePage(page_.get());
}

void AnimateWindowCore::mnuSaveCalc_Click()
{
    int added = 0;
    model_.SaveAnimatedCharts(added);
    ShowMessage(AnimateModel::AddedChartsMessage(added), msg::Information, "Zenthra");
}

void AnimateWindowCore::mnuView_Click()
{
    int added = 0;
    std::vector<std::int16_t> ids = model_.SaveAnimatedCharts(added);
    OpenChartViewPage(AnimationPageFile, ids);
}

} // namespace zn

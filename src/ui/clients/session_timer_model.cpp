// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/session_timer_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/message_service.h"

namespace zn {

// Times one session from three optional moments, start_, lastTick_ and pause_, and the sum of its
// finished pauses, paused_. The state is derived from these and not stored: no start_ means Idle,
// a set pause_ means Paused, otherwise Running. ElapsedSeconds does not read the clock, so a
// caller needs Tick first for an up-to-date length. The free functions format a length, store it
// in an appointment and put the questions to the user.
SessionTimerModel::State SessionTimerModel::Current() const
{
    if (!start_)
        return State::Idle;
    return pause_ ? State::Paused : State::Running;
}

std::string SessionTimerModel::StartCaption() const
{
    switch (Current()) {
    case State::Running:
        return "Pause";
    case State::Paused:
        return "Resume";
    default:
        return "Start";
    }
}

// One clock reading serves the whole change of state. Started at 0 s, paused at 10 s and resumed
// at 25 s, paused_ becomes 15 s; a tick at 40 s then gives 40 - 0 - 15 = 25 s.
void SessionTimerModel::StartClicked()
{
    const TimePoint now = Now();
    switch (Current()) {
    case State::Idle:
        start_ = lastTick_ = now;
        pause_.reset();
        paused_ = {};
        break;
    case State::Running:
        pause_ = now;
        lastTick_ = now;
        break;
    case State::Paused:
        if (pause_)
            paused_ += now - *pause_;
        pause_.reset();
        // Without this the last tick could still lie at the pause's start, and the example above
        // would give 10 - 0 - 15 = -5 s on resuming.
        lastTick_ = now;
        break;
    }
}

// May also run during a pause: ElapsedSeconds then ends at pause_, so the length stands still.
void SessionTimerModel::Tick()
{
    if (start_)
        lastTick_ = Now();
}

void SessionTimerModel::Reset()
{
    start_.reset();
    lastTick_.reset();
    pause_.reset();
    paused_ = {};
}

double SessionTimerModel::ElapsedSeconds() const
{
    if (!start_ || !lastTick_)
        return 0;
    const TimePoint end = pause_ ? *pause_ : *lastTick_;
    const auto elapsed = end - *start_ - paused_;
    return std::chrono::duration<double>(elapsed).count();
}

// Halves round up, so 89.5 s gives 90; zero or less gives 0.
std::int64_t SessionTimerModel::RoundedSeconds() const
{
    const double seconds = ElapsedSeconds();
    return seconds > 0 ? static_cast<std::int64_t>(std::llround(seconds)) : 0;
}

std::string SessionTimerModel::ElapsedText() const
{
    return FormatElapsed(RoundedSeconds());
}

std::string FormatElapsed(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[48];
    // Hours are neither padded nor wrapped at a day: 90061 seconds give "25:01:01".
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

AppointmentRef StoreSessionDuration(AppointmentListClass& list, std::int32_t appointmentId,
                                    std::int64_t seconds)
{
    const AppointmentRef a = list.AppointmentByID(appointmentId);
    if (!a)
        return nullptr;
    // Compared in 64 bits before narrowing, so a longer session is stored as 2147483647 and does
    // not wrap. Only the upper end is limited here.
    a->Duration = static_cast<std::int32_t>(
        std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));
    list.SaveAppointments();
    return a;
}

std::string SaveDurationQuestion(const std::string& clientName)
{
    return "Do you want to save the duration for the appointment of " + clientName + "?";
}

std::optional<TimedAppointment> TimedAppointmentOf(std::int32_t appointmentId)
{
    const AppointmentRef a = AppointmentList().AppointmentByID(appointmentId);
    if (!a)
        return std::nullopt;
    TimedAppointment timed;
    timed.id = a->ID;
    timed.label = "Appointment: " + a->BriefDesc();
    const ClientRecord client = Clients().ClientByID(a->ClientID);
    // A missing client does not stop the launch; only the name is left empty.
    timed.clientName = client ? client->FullName() : std::string();
    return timed;
}

void SayTimerAlreadyRunning(const std::string& label)
{
    PracticeMessage("Session Timer already running for " + label, msg::OKOnly | msg::Exclamation,
                    "Session Timer already running");
}

bool ConfirmTimerReset()
{
    return PracticeMessage("Do you want to reset the timer to 00:00:00?", msg::YesNo,
                           "RESET - confirmation") == msg::Yes;
}

bool ConfirmSessionSave(const std::string& clientName)
{
    return PracticeMessage(SaveDurationQuestion(clientName), msg::YesNo, "Save Confirmation") ==
           msg::Yes;
}

} // namespace zn

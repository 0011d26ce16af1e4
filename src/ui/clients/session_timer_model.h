// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/clients/appointment_list.h"
#include "ui/common/control_table.h"

namespace zn {

// The timer's frame: the clock, the time elapsed and the appointment.
inline constexpr ControlCell kSessionTimerCells[] = {
    {"", ControlKind::Label, "Current Time:", 0, 0},
    {"lblTime", ControlKind::Label, "", 0, 1},
    {"", ControlKind::Label, "Time Elapsed:", 1, 0},
    {"lblElapsed", ControlKind::Label, "00:00:00", 1, 1},
    {"lblAppointment", ControlKind::Label, "", 2, 0, 1, 2},
};

// The one session being timed: start, pause and resume on a monotonic
// clock, so that a change of the computer's clock does not change a
// session; seconds are 64-bit.
class SessionTimerModel {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // The clock (tests inject their own).
    std::function<TimePoint()> Now = [] { return std::chrono::steady_clock::now(); };

    enum class State { Idle, Running, Paused };
    State Current() const;
    // The caption of the start button for the state.
    std::string StartCaption() const;

    // Start, pause or resume by the state.
    void StartClicked();
    // The clock's tick: the latest moment of a started session.
    void Tick();
    void Reset();
    double ElapsedSeconds() const;
    std::int64_t RoundedSeconds() const;
    std::string ElapsedText() const;

  private:
    std::optional<TimePoint> start_, lastTick_, pause_;
    std::chrono::steady_clock::duration paused_{};
};

// Stores a timed session's length as the appointment's duration (at most
// what 32 bits hold) and saves the list; the appointment, or nullptr when
// it is gone.
AppointmentRef StoreSessionDuration(AppointmentListClass& list, std::int32_t appointmentId,
                                    std::int64_t seconds);

// The appointment the timer is launched for: its id, the line the window
// shows and its client's name (empty when the client is gone); nothing when
// the appointment is gone.
struct TimedAppointment {
    std::int32_t id = 0;
    std::string label;
    std::string clientName;
};
std::optional<TimedAppointment> TimedAppointmentOf(std::int32_t appointmentId);

// The message when the timer already runs for another appointment.
void SayTimerAlreadyRunning(const std::string& label);
// Reset's question; true when the user says Yes.
bool ConfirmTimerReset();
// Save's question (SaveDurationQuestion); true when the user says Yes.
bool ConfirmSessionSave(const std::string& clientName);

// The question before the length is stored.
std::string SaveDurationQuestion(const std::string& clientName);

// "0:00:15", "11:06:40": hours, minutes, seconds; a negative count is 0.
std::string FormatElapsed(std::int64_t seconds);

} // namespace zn

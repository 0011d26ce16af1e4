// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/clients/session_timer_model.h"

class QLabel;
class QPushButton;
class QTimer;

namespace zn {

// The session timer ("Session Timer"): how long the consultation of one
// appointment lasts, saved as the appointment's length. There is one timer
// (SessionTimerWindow()); closing its window keeps the session.
class frmSessionTimer : public QWidget {
  public:
    explicit frmSessionTimer(QWidget* parent = nullptr);

    SessionTimerModel& Model() { return model_; }
    std::int32_t AppointmentID() const { return appointmentId_; }
    void LaunchForAppointment(std::int32_t appointmentId);
    void btnStart_Click();
    void btnReset_Click();
    void btnSave_Click();
    void TimerTick();

    QLabel* lblTime = nullptr;
    QLabel* lblElapsed = nullptr;
    QLabel* lblAppointment = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnSave = nullptr;
    QTimer* Timer1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    SessionTimerModel model_;
    std::int32_t appointmentId_ = 0;
    std::string clientName_;
    bool placed_ = false;
};

frmSessionTimer& SessionTimerWindow();

// What the appointments manager does when the timer has stored a length
// (it shows the appointment again when it is open); set by the manager.
void SetSessionStoredHandler(std::function<void(std::int32_t appointmentId)> handler);

} // namespace zn

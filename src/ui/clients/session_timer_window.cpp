// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/session_timer_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "data/clients/appointment_list.h"
#include "platform/clock.h"
#include "platform/program_state.h"
#include "ui/clients/client_details_window.h"
#include "ui/common/control_builder.h"
#include "ui/common/form_services.h"
#include "ui/common/single_window.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Shows the session timer and turns its buttons into calls on SessionTimerModel. Timer1 calls
// TimerTick each second while the window is shown, and that refreshes both the time of day and the
// elapsed time. Closing the window stops only this refresh: the model keeps the session, and its
// length comes from clock readings, not from counted ticks. Saving stores the rounded length,
// tells the handler and an open client details window, then returns the model to idle.
constexpr const char* kSessionTimerFormName = "frmSessionTimer";

using SessionTimerOnce = SingleWindow<frmSessionTimer>;
// Kept outside the window, so it can be set before the window exists.
std::function<void(std::int32_t)> g_stored;

ZN_PROGRAM_STATE_RESET(kResetUi + 64, SessionTimerWindow, SessionTimerOnce::Reset);

} // namespace

frmSessionTimer::frmSessionTimer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    const ControlBuilder make(this);
    setObjectName(kSessionTimerFormName);
    setWindowTitle("Session Timer");
    auto* column = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Session Timer", this);
    auto* grid = new QGridLayout(frame);
    const PlacedControls cells = ControlBuilder(frame).Place(*grid, kSessionTimerCells);
    cells.Take(lblTime, "lblTime");
    cells.Take(lblElapsed, "lblElapsed");
    cells.Take(lblAppointment, "lblAppointment");
    QFont big = lblElapsed->font();
    // A 10-point label font becomes 16 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblElapsed->setFont(big);
    column->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    btnStart = make.Button("btnStart", "Start");
    btnReset = make.Button("btnReset", "Reset");
    btnSave = make.Button("btnSave", "Save");
    for (QPushButton* b : {btnStart, btnReset, btnSave})
        buttons->addWidget(b);
    column->addLayout(buttons);
    connect(btnStart, &QPushButton::clicked, this, &frmSessionTimer::btnStart_Click);
    connect(btnReset, &QPushButton::clicked, this, &frmSessionTimer::btnReset_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmSessionTimer::btnSave_Click);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmSessionTimer::TimerTick);
}

// A visible window keeps its appointment: another id only brings up the message before the window
// is activated. Otherwise the appointment is looked up first, and one that is gone changes
// nothing.
void frmSessionTimer::LaunchForAppointment(std::int32_t appointmentId)
{
    if (isVisible()) {
        if (appointmentId != appointmentId_)
            SayTimerAlreadyRunning(lblAppointment->text().toStdString());
        ShowOrActivateForm(*this);
        return;
    }
    const std::optional<TimedAppointment> timed = TimedAppointmentOf(appointmentId);
    if (!timed)
        return;
    appointmentId_ = timed->id;
    lblAppointment->setText(QString::fromStdString(timed->label));
    clientName_ = timed->clientName;
    // The model can still hold a session from before the window was closed, so the caption follows
    // its state and need not be "Start".
    btnStart->setText(QString::fromStdString(model_.StartCaption()));
    ShowOrActivateForm(*this);
}

void frmSessionTimer::btnStart_Click()
{
    model_.StartClicked();
    btnStart->setText(QString::fromStdString(model_.StartCaption()));
    // Refreshes the labels now; the next timeout may be up to a second away.
    TimerTick();
}

void frmSessionTimer::TimerTick()
{
    // The time of day comes from the program's clock, while the elapsed time uses the model's own
    // monotonic one.
    const LocalTime now = CurrentClock().Now();
    lblTime->setText(QLocale().toString(QTime(now.hour, now.minute, now.second), "h:mm:ss ap"));
    // An idle timer leaves the elapsed label alone, so whoever resets the model must also set the
    // label.
    if (model_.Current() != SessionTimerModel::State::Idle) {
        model_.Tick();
        lblElapsed->setText(QString::fromStdString(model_.ElapsedText()));
    }
}

void frmSessionTimer::btnReset_Click()
{
    // The session is not paused while the question is open, and declining leaves it as it was.
    if (!ConfirmTimerReset())
        return;
    model_.Reset();
    btnStart->setText("Start");
    lblElapsed->setText(QString::fromStdString(model_.ElapsedText()));
}

void frmSessionTimer::btnSave_Click()
{
    if (!ConfirmSessionSave(clientName_))
        return;
    // Ticks after the answer, so a running session's stored length includes the time the question
    // stood open. A paused one still ends at its pause.
    model_.Tick();
    if (const AppointmentRef a =
            StoreSessionDuration(AppointmentList(), appointmentId_, model_.RoundedSeconds())) {
        // Calling an empty std::function would throw, hence the test.
        if (g_stored)
            g_stored(a->ID);
        // The details window is refreshed only when it shows this appointment's client.
        if (frmClientDetails* details = ShownClientDetailsWindow())
            if (details->ClientID() == a->ClientID)
                details->RefreshAppointmentList();
    }
    model_.Reset();
    btnStart->setText("Start");
    lblElapsed->setText(QString::fromStdString(model_.ElapsedText()));
}

void frmSessionTimer::showEvent(QShowEvent* event)
{
    RestoreWindowPlacementOnce(*this, kSessionTimerFormName, placed_);
    Timer1->start();
    // The first timeout comes a second after the start, so the labels are filled here.
    TimerTick();
    QWidget::showEvent(event);
}

void frmSessionTimer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TimerTick();
    QWidget::changeEvent(event);
}

// Closing asks nothing and leaves model_ untouched; the next showEvent starts the refresh again.
void frmSessionTimer::closeEvent(QCloseEvent* event)
{
    Timer1->stop();
    StoreWindowPlacement(*this, kSessionTimerFormName);
    QWidget::closeEvent(event);
}

// Replaces the earlier handler; an empty one turns the notice off.
void SetSessionStoredHandler(std::function<void(std::int32_t appointmentId)> handler)
{
    g_stored = std::move(handler);
}

frmSessionTimer& SessionTimerWindow()
{
    return SessionTimerOnce::Get();
}

} // namespace zn

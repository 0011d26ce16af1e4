// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/session_recorder_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

#include "core/settings/file_kinds.h"
#include "platform/program_state.h"
#include "ui/clients/qt_wave_device.h"
#include "ui/clients/session_recorder_controls.h"
#include "ui/common/control_builder.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/form_services.h"
#include "ui/common/single_window.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Shows a SessionRecorderModel and passes the user's actions to it. Each button, file or slider
// action goes to the model, and FromModel copies the model's state into the widgets, so the
// widgets hold no session state of their own. While the window is open a 50 ms timer refreshes the
// model and repeats that copy. The filling_ flag tells slider changes made by the copy from those
// made by the user. LaunchSessionRecorder is the way in by appointment id.
constexpr const char* kSessionRecorderFormName = "frmSessionRecorder";

using SessionRecorderOnce = SingleWindow<frmSessionRecorder>;

ZN_PROGRAM_STATE_RESET(kResetUi + 66, SessionRecorderWindow, SessionRecorderOnce::Reset);

} // namespace

frmSessionRecorder::frmSessionRecorder(std::shared_ptr<WaveDevice> device, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(std::move(device))
{
    // The same constant is passed when the placement is restored and stored, so both must keep
    // using it.
    setObjectName(kSessionRecorderFormName);
    setWindowTitle("Session Recorder");
    auto* column = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    auto* sliderRow = new QHBoxLayout;
    auto* status = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    // The control tables reach their layouts through this array, so its order matters to them.
    // sliderRow is left out because it is filled by hand below.
    const std::array<QBoxLayout*, srbBoxCount> boxes{column, fileRow, status, buttons, bottom};
    const ControlBuilder make(this);
    const PlacedControls file = make.PlaceInBoxes(SessionRecorderFileControls(), boxes);
    file.Take(lblAppointment, "lblAppointment");
    // The filter lets eventFilter see the focus leave the field, which is when a typed name is
    // handed to the model.
    file.Take(txbFilename, "txbFilename")->installEventFilter(this);
    file.Take(btnBrowse, "btnBrowse");
    column->addLayout(fileRow);

    playSlider = new QSlider(Qt::Horizontal, this);
    playSlider->setObjectName("playSlider");
    playSlider->setTickPosition(QSlider::TicksBelow);
    playSlider->setSingleStep(1000);
    playSlider->setPageStep(10000);
    sliderRow->addWidget(playSlider, 1);
    const PlacedControls run = make.PlaceInBoxes(SessionRecorderRunControls(), boxes);
    run.Take(lblRecording, "lblRecording");
    run.Take(lblLength, "lblLength");
    run.Take(btnRecord, "btnRecord")->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    run.Take(btnPause, "btnPause")->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    run.Take(btnStop, "btnStop")->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    run.Take(btnPlay, "btnPlay")->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    run.Take(btnSaveAudio, "btnSaveAudio");
    run.Take(btnResetAudio, "btnResetAudio");
    // Each name in the action table must belong to a run control placed above. The action is
    // copied into the lambda because the reference a ends with its loop step.
    for (const SessionRecorderAction& a : SessionRecorderActions())
        connect(run.Get<QPushButton>(a.name), &QPushButton::clicked, this,
                [this, action = a.action] { Act(action); });
    sliderRow->addLayout(status);
    column->addLayout(sliderRow);
    buttons->addStretch();
    column->addLayout(buttons);
    bottom->addStretch();
    bottom->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
    column->addLayout(bottom);
    // Connected apart from the action table, since SaveRecording takes an argument and Act accepts
    // only methods without one.
    connect(btnSaveAudio, &QPushButton::clicked, this, [this] {
        model_.SaveRecording(true);
        FromModel();
    });
    connect(btnBrowse, &QPushButton::clicked, this, &frmSessionRecorder::btnBrowse_Click);
    // valueChanged also fires when FromModel sets the range or value. Without the test, each
    // refresh could reach the model as if the user had moved the slider.
    connect(playSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!filling_)
            model_.SliderMoved(value);
    });

    // The timer is only prepared here; showEvent starts it and an accepted close stops it.
    statusTimer = new QTimer(this);
    statusTimer->setInterval(50);
    connect(statusTimer, &QTimer::timeout, this, [this] {
        model_.RefreshRecorder();
        FromModel();
    });
    // Minimum and maximum height are the same, which fixes the height. The first width is 420 +
    // 120 = 540 pixels.
    ApplyMinMaxInfo(*this, kRecorderMinWidth, kRecorderHeight, 0, kRecorderHeight);
    resize(kRecorderMinWidth + 120, kRecorderHeight);
    FromModel();
}

// Runs one model command and shows its result at once instead of at the next timer tick.
void frmSessionRecorder::Act(void (SessionRecorderModel::*action)())
{
    (model_.*action)();
    FromModel();
}

void frmSessionRecorder::FromModel()
{
    filling_ = true;
    lblAppointment->setText(QString::fromStdString(model_.AppointmentLabel));
    // A name being typed is left alone; otherwise the next refresh, at most 50 ms later, would
    // overwrite it.
    if (!txbFilename->hasFocus())
        txbFilename->setText(QString::fromStdString(model_.FileNameText));
    lblLength->setText(QString::fromStdString(model_.LengthText));
    lblRecording->setVisible(model_.RecordingLabelVisible);
    playSlider->setVisible(model_.SliderVisible);
    // The range must be set before the value, because the slider clamps a value to its present
    // range: with the maximum still 0, a value of 5000 would become 0.
    playSlider->setRange(0, model_.SliderMax);
    // The model's tick starts at 0, which would leave the spacing to Qt, so at least 1 is passed.
    playSlider->setTickInterval(std::max(1, model_.SliderTick));
    playSlider->setValue(model_.SliderValue);
    // The play button's two pictures: playback available or not.
    btnPlay->setIcon(style()->standardIcon(model_.PlayPicture == 0 ? QStyle::SP_MediaPlay
                                                                   : QStyle::SP_MediaSkipForward));
    // The button is drawn flat but not disabled here.
    btnPlay->setFlat(model_.PlayPicture != 0);
    btnSaveAudio->setEnabled(model_.SaveEnabled);
    btnResetAudio->setEnabled(model_.ResetEnabled);
    filling_ = false;
}

// The model decides the outcome. NotFound leaves the window as it was, Focused only brings it
// forward, and Opened fills the widgets before they are shown.
void frmSessionRecorder::LaunchForAppointment(std::int32_t appointmentId)
{
    switch (model_.LaunchForAppointment(appointmentId)) {
    case SessionRecorderModel::Launch::NotFound:
        return;
    case SessionRecorderModel::Launch::Focused:
        ShowOrActivateForm(*this);
        return;
    case SessionRecorderModel::Launch::Opened:
        FromModel();
        ShowOrActivateForm(*this);
        return;
    }
}

void frmSessionRecorder::btnBrowse_Click()
{
    const AppointmentRef a = model_.Appointment();
    if (!a)
        return;
    QtSaveFileDialog programDialog;
    // An injected dialog takes the place of the program's own, which is why both are used through
    // the base type.
    SaveFileDialog& dialog = fileBrowser ? *fileBrowser : programDialog;
    std::string chosen;
    if (!dialog.Show(RecordingFileRequest(*a), chosen))
        return;
    // Reached only when a file was chosen; a cancelled dialog leaves the model unchanged.
    model_.FileChosen(chosen);
    FromModel();
}

bool frmSessionRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txbFilename && event->type() == QEvent::FocusOut) {
        model_.FileNameLeft(txbFilename->text().toStdString());
        // The model may keep another name than the one typed, so its text is written back at once.
        // The event still goes on to the field afterwards.
        txbFilename->setText(QString::fromStdString(model_.FileNameText));
    }
    return QWidget::eventFilter(watched, event);
}

void frmSessionRecorder::showEvent(QShowEvent* event)
{
    RestoreWindowPlacementOnce(*this, kSessionRecorderFormName, placed_);
    statusTimer->start();
    QWidget::showEvent(event);
}

void frmSessionRecorder::changeEvent(QEvent* event)
{
    // Qt sends this event on losing activation too; only gaining it triggers the refresh.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        model_.RefreshRecorder();
        FromModel();
    }
    QWidget::changeEvent(event);
}

void frmSessionRecorder::closeEvent(QCloseEvent* event)
{
    // A refused close returns before anything is torn down, so the timer keeps running and the
    // session stays open.
    if (!model_.CanClose()) {
        event->ignore();
        return;
    }
    statusTimer->stop();
    StoreWindowPlacement(*this, kSessionRecorderFormName);
    model_.Closed();
    QWidget::closeEvent(event);
}

frmSessionRecorder& SessionRecorderWindow()
{
    // In a build without sound support the device made here refuses Record and Play.
    return SessionRecorderOnce::Get(
        [] { return new frmSessionRecorder(std::shared_ptr<WaveDevice>(MakeSystemWaveDevice())); });
}

void LaunchSessionRecorder(std::int32_t appointmentId)
{
    SessionRecorderWindow().LaunchForAppointment(appointmentId);
}

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>

#include "ui/clients/session_recorder_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace zn {

class SaveFileDialog;

// The session recorder ("Session Recorder"): records the consultation of
// one appointment into its WAV file, plays it back and keeps the file's
// path in the appointment; a thin view of SessionRecorderModel, refreshed
// every 50 ms. Its height is fixed at 260 pixels, its width at least 420.
class frmSessionRecorder : public QWidget {
  public:
    explicit frmSessionRecorder(std::shared_ptr<WaveDevice> device, QWidget* parent = nullptr);

    SessionRecorderModel& Model() { return model_; }
    void LaunchForAppointment(std::int32_t appointmentId);
    void FromModel();
    void btnBrowse_Click();

    // The file dialog (tests hand in a stand-in; null: the program's).
    SaveFileDialog* fileBrowser = nullptr;

    QLabel* lblAppointment = nullptr;
    QLineEdit* txbFilename = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnRecord = nullptr;
    QPushButton* btnPause = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnPlay = nullptr;
    QPushButton* btnSaveAudio = nullptr;
    QPushButton* btnResetAudio = nullptr;
    QLabel* lblRecording = nullptr;
    QLabel* lblLength = nullptr;
    QSlider* playSlider = nullptr;
    QTimer* statusTimer = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Act(void (SessionRecorderModel::*action)());

    SessionRecorderModel model_;
    bool filling_ = false;
    bool placed_ = false;
};

// The program's one recorder, on the computer's sound.
frmSessionRecorder& SessionRecorderWindow();
void LaunchSessionRecorder(std::int32_t appointmentId);

// The window's bounds, in pixels.
constexpr int kRecorderMinWidth = 420;
constexpr int kRecorderHeight = 260;

} // namespace zn

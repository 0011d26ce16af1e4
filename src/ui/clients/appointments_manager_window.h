// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>

#include "ui/clients/appointments_manager_model.h"

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace zn {

// The appointments manager ("Appointment Manager"): the appointments of a
// day, a month, or after or before a calendar date, and the details of the
// selected one; a thin view of AppointmentsManagerModel. It exists once
// (AppointmentsManagerWindow()), at least 711 x 503 pixels.
class frmAppointmentsManager : public QWidget {
  public:
    explicit frmAppointmentsManager(QWidget* parent = nullptr);
    ~frmAppointmentsManager() override;

    AppointmentsManagerModel& Model() { return model_; }
    AppointmentListClass& AppointmentList() { return zn::AppointmentList(); }

    bool AwaitingClient() const { return model_.AwaitingClient(); }
    void SetClient(std::int32_t clientId);
    void RefreshClientName(std::int32_t clientId);
    AppointmentRef SelectedAppointment() const { return model_.SelectedAppointment(); }
    void MatchDateRangeToAppt(std::int32_t appointmentId);
    void CreateAppointmentFor(std::int32_t clientId);
    // A rebuild asked for by another window keeps the details being edited.
    void UpdateAppointmentList(bool force);
    void SelectAppointment(std::int32_t appointmentId);
    // Brings up one appointment asked for by another window, asking first
    // when details are being edited.
    void ShowAppointmentFromElsewhere(std::int32_t appointmentId);
    void AppointmentStoredElsewhere(std::int32_t appointmentId);

    // Puts the model's state into the controls.
    void FromModel();

    QCalendarWidget* MonthView1 = nullptr;
    QComboBox* comboApptRange = nullptr;
    QTreeWidget* lvAppList = nullptr;
    QGroupBox* frmList = nullptr;
    QGroupBox* frmDetails = nullptr;
    QGroupBox* frmControls = nullptr;
    QGroupBox* frmControls2 = nullptr;
    QLabel* lblClient = nullptr;
    QPushButton* btnClient = nullptr;
    QLabel* lblDate = nullptr;
    QDateEdit* appDatePicker = nullptr;
    QLabel* lblTime = nullptr;
    QLineEdit* txbAppointmentTime = nullptr;
    QLabel* lblDuration = nullptr;
    QLineEdit* txbDuration = nullptr;
    QPlainTextEdit* rtbAppNotes = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnAppointmentDelete = nullptr;
    QPushButton* btnEmailReminder = nullptr;
    QPushButton* btnTimer = nullptr;
    QPushButton* btnAppointmentReceipt = nullptr;
    QPushButton* btnRecorder = nullptr;
    QPushButton* btnUndo = nullptr;
    QPushButton* btnSave = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    // Build's steps: the list side, the details, the action buttons and the
    // signals of the controls.
    QGroupBox* BuildAppointmentList();
    QGridLayout* BuildDetailFields();
    void BuildActionButtons(QVBoxLayout& right);
    void ConnectAppointmentSignals();
    void WireLinks();
    // The boxes being typed in hand their text to the model.
    void TakeBoxes();
    void Act(void (AppointmentsManagerModel::*action)());
    void FillRows();

    AppointmentsManagerModel model_;
    bool filling_ = false;
    bool placed_ = false;
};

frmAppointmentsManager& AppointmentsManagerWindow();
frmAppointmentsManager* ShownAppointmentsManagerWindow();

// The smallest size of the window, in pixels.
constexpr int kAppointmentsMinWidth = 711;
constexpr int kAppointmentsMinHeight = 503;

} // namespace zn

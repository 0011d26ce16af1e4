// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "ui/clients/client_details_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace zn {

struct ClientDetailsCommand;

// The client details window ("Client Details"): one client's record, its
// birth data and its appointment history; a thin view of
// ClientDetailsModel. It exists once (ClientDetailsWindow()); its height is
// fixed at 539 pixels, its width at least 655.
class frmClientDetails : public QWidget {
  public:
    explicit frmClientDetails(QWidget* parent = nullptr);
    ~frmClientDetails() override;

    ClientDetailsModel& Model() { return model_; }
    std::int32_t ClientID() const { return model_.ClientID; }
    void Clear();
    void LoadClientData(std::int32_t id, bool force, bool askAboutEdits = false);
    void RefreshButtons();
    void RefreshAppointmentList();

    // The boxes into the window, and what Save Client does.
    void FromModel();
    void btnClientSave_Click();

    QComboBox* cmbTitle = nullptr;
    std::array<QLineEdit*, kClientBoxCount> txtBox{}; // 21 (the notes) is txtNotes
    QPlainTextEdit* txtNotes = nullptr;
    QTreeWidget* lvAppHistory = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnClientCancel = nullptr;
    QPushButton* btnClientSave = nullptr;
    QPushButton* btnCreateNatalChart = nullptr;
    QPushButton* btnNewAppt = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void FillHistory();
    void RunCommand(const ClientDetailsCommand& command);

    ClientDetailsModel model_;
    bool filling_ = false;
    bool placed_ = false;
};

// What the details window asks of the client list window, filled in by that
// window when it is made: the list window when it is shown (nullptr
// otherwise), and the refresh of one client's row.
struct ClientListLink {
    std::function<QWidget*()> shownWindow;
    std::function<void(std::int32_t clientId)> refreshClient;
};
ClientListLink& ClientListLinkOfDetails();

frmClientDetails& ClientDetailsWindow();
// The window when it is made (shown or not) or shown; nullptr otherwise.
frmClientDetails* ClientDetailsWindowIfMade();
frmClientDetails* ShownClientDetailsWindow();

// The fixed height and the smallest width of the window, in pixels.
constexpr int kClientDetailsHeight = 539;
constexpr int kClientDetailsMinWidth = 655;

} // namespace zn

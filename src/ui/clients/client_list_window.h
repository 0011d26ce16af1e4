// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/clients/client_list.h"
#include "ui/clients/client_list_model.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zn {

class SaveFileDialog;

// The client list window ("Client List"): one row per client with last
// name, first name and birthday, sorted by a column, and the commands on
// the selected clients. It exists once (ClientListWindow()).
class frmClients : public QWidget {
  public:
    explicit frmClients(QWidget* parent = nullptr);
    ~frmClients() override;

    // The program's one client list.
    ClientListClass& Clients() { return zn::Clients(); }
    // The client of the current row; null when there is none.
    ClientRecord SelectedClient() const;
    void SelectClientByID(std::int32_t ClientID, bool ClearFirst);
    void ScrollToClientID(std::int32_t ClientID);
    // Updates or adds the row of one client.
    void RefreshClient(std::int32_t ClientID, bool SelectIt);
    void RefreshClientList();
    void RefreshButtons();

    // The commands.
    void btnAddClient_Click();
    void btnClientDelete_Click();
    void btnEmailClients_Click();
    void btnClientImport_Click();
    void btnImportCharts_Click();
    void btnExport_Click();
    void btnSelectAll_Click();
    void chkMultiSelect_Click();
    void HeaderClicked(int section);
    void OpenCurrentClient();

    // The ids of the rows, in list order, and of the selected rows.
    std::vector<std::int32_t> RowIds() const;
    std::vector<std::int32_t> SelectedIds() const;

    // The export's file dialog (tests hand in a stand-in; null: the program's).
    SaveFileDialog* exportDialog = nullptr;

    QTreeWidget* lvClients = nullptr;
    QLabel* lblClients = nullptr;
    QGroupBox* frameActions = nullptr;
    QPushButton* btnAddClient = nullptr;
    QPushButton* btnClientDelete = nullptr;
    QPushButton* btnEmailClients = nullptr;
    QPushButton* btnClientImport = nullptr;
    QPushButton* btnImportCharts = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QCheckBox* chkMultiSelect = nullptr;

    bool HandBackToAppointments = false;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    QTreeWidgetItem* RowOf(std::int32_t id) const;
    void FillRow(QTreeWidgetItem& item, const ClientRow& row);
    void SortRows();
    void SelectListItem(QTreeWidgetItem* item, bool scroll, bool clearFirst);
    void FollowSelection();
    void SyncChecksToSelection();
    void UpdateLabel();
    void RowClicked(QTreeWidgetItem* item);
    void CheckChanged(QTreeWidgetItem* item);

    ClientSort sort_;
    bool checkBoxes_ = false;
    bool syncing_ = false;
    bool placed_ = false;
};

// The one window, made (not shown) on first use.
frmClients& ClientListWindow();
// The window when it is made and shown; nullptr otherwise.
frmClients* ShownClientListWindow();

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include "ui/net/server_sync_model.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QGroupBox;
class QStackedWidget;

namespace zn {

// The cloud backup window: sends the user files and the Swiss Ephemeris
// files to the backup server or fetches them back. Modeless; while an action
// runs, the wait panel with STOP covers the four action buttons.
class ServerSyncWindow : public QWidget, public ServerSyncHost {
    Q_OBJECT
  public:
    explicit ServerSyncWindow(QWidget* parent = nullptr);
    ~ServerSyncWindow() override;

    ServerSyncModel& Model() { return model_; }

    void ShowRunning(bool running) override;
    void ShowStatus(const std::string& text) override;

    QLineEdit* txtServer = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtPassword = nullptr;
    QListWidget* listIgnoredFolders = nullptr;
    QPushButton* cmdCopyAll = nullptr;
    QPushButton* cmdCopySwissEPH = nullptr;
    QPushButton* cmdDownloadAll = nullptr;
    QPushButton* cmdDownloadSwissEPH = nullptr;
    QPushButton* bef = nullptr;
    QGroupBox* frameEasy = nullptr;
    QGroupBox* frameStatus = nullptr;
    QLabel* labelStatus = nullptr;
    QPushButton* cmdStop = nullptr;
    QLabel* labelZNUFpath = nullptr;
    QLabel* labelSwisEPHpath = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void RunAction(void (ServerSyncModel::*action)());

    ServerSyncModel model_;
    QStackedWidget* actions_ = nullptr;
    bool closePending_ = false;
};

// Creates the program's one cloud backup window on first use and shows it
// modeless (Utilities > Internet Server Sync...).
ServerSyncWindow* ShowServerSync(QWidget* parent = nullptr);

} // namespace zn

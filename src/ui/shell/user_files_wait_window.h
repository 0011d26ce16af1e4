// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include "core/messages/user_files_wait.h"

class QLabel;
class QProgressBar;

namespace zn {

// The wait window shown while the user folders are created and filled, or
// while files are recovered: the folder and file in hand with a progress bar
// of one step per user folder, or a single message.
class frmZNUFWait : public QWidget, public UserFilesWait {
  public:
    frmZNUFWait();
    QLabel* lblFolder = nullptr;
    QLabel* lblFolderDesc = nullptr;
    QLabel* lblFile = nullptr;
    QLabel* lblFileDesc = nullptr;
    QLabel* lblMessage = nullptr;
    QProgressBar* pbWait = nullptr;

    void InitForFolderCreation(const std::string& folderDisplayName) override;
    void ShowMessage(const std::string& message) override;
    void SetFolder(const std::string& text) override;
    void SetFile(const std::string& text) override;
    void AdvanceProgress() override;
    void Finish() override;
    void Close() override;
    void SetBusy(bool busy) override;

    // How long Finish lets the full bar be seen before the labels and the bar
    // go: two seconds (milliseconds; tests shorten it).
    int FinishPause() const { return finishPauseMs_; }
    void SetFinishPause(int milliseconds) { finishPauseMs_ = milliseconds; }

  private:
    int finishPauseMs_ = 2000;
    void ShowCentred();
    void SetProgressVisible(bool visible);
};

} // namespace zn

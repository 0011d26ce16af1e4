// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/net/updated_files_model.h"

class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace zn {

// The "Updated File List" dialog: copies the files a new version adds into
// the user's folders and offers the files it changed, the user choosing which
// overwrite their own copies. A thin view of UpdatedFilesModel.
class frmUpdatedFiles : public QDialog {
  public:
    explicit frmUpdatedFiles(const UpdatePlaces& places, QWidget* parent = nullptr);

    void cmdSelectAll_Click();
    void cmdSelectNone_Click();
    void cmdYes_Click();
    void cmdNo_Click();

    const UpdatedFilesModel& Model() const { return model_; }

    QLabel* lblMessage = nullptr;
    QFrame* fraList = nullptr;
    QListWidget* FileList = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdSelectNone = nullptr;
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
    QProgressBar* PBar = nullptr;
    QLabel* lblStatus = nullptr;

  private:
    UpdatedFilesModel model_;
};

// At the main window's first activation: shows the dialog modally when the
// update list of this version is waiting (at most once a run).
void OfferUpdatedFiles(QWidget* parent);

} // namespace zn

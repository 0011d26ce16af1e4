// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

#include "ui/database/merge_charts_model.h"

class QFileSystemModel;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeView;

namespace zn {

// The chart merge utility: files of a folder are moved into the merge list
// and merged into the destination chart file. The file manager opens it for
// its selected chart file with SetDestination and shows it modally.
class MergeChartsWindow : public QDialog {
  public:
    explicit MergeChartsWindow(QWidget* parent = nullptr);

    void SetDestination(const std::string& folder, const std::string& fileName);
    // The folder the file list shows.
    void ShowFolder(const std::string& folder);

    MergeChartsModel& Model() { return model_; }
    void Merge_Click();
    void CloseMergeWindow();

  private:
    void Activate();
    void FilesClicked();
    void MergeListClicked();
    void UpdateMergeButtons();
    void ShowFileDescription(const std::string& path);
    void FillMergeList();
    void RebuildRecentFoldersMenu();
    void ChooseRecentFolder(int k);
    void ClearSelection(QListWidget* list);
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    MergeChartsModel model_;
    std::string folder_;
    bool showFolderBoxes_ = false;
    bool suppressListClicks_ = false;
    QLabel* FilePath_ = nullptr;
    QLabel* FileText_ = nullptr;
    QLabel* DestinationFileName_ = nullptr;
    QListWidget* Files_ = nullptr;
    QListWidget* MergeList_ = nullptr;
    QTreeView* Dir1_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QPushButton* AddButton_ = nullptr;
    QPushButton* RemoveButton_ = nullptr;
    QPushButton* SetDestinationButton_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* btnDir_ = nullptr;
    QPushButton* MRUButton_ = nullptr;
    QMenu* mnuMRUList_ = nullptr;
};

// Opens the merge window modally for the chart file at the path.
void ShowMergeChartsWindow(QWidget* parent, const std::string& destinationPath);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/files/file_operations.h"
#include "core/settings/file_kinds.h"
#include "ui/files/file_manager_commands.h"
#include "ui/files/file_manager_model.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeView;

namespace zn {

class ElidingLabel;
class NewFileDialog;

// The file manager: the files of one kind in its folder, with a description
// of the selected file and, for wheel and dial designs, a drawn preview.
// Select makes the file current; the other buttons copy, rename, delete,
// create and edit. Shown modally and only hidden between uses.
class FileManagerWindow : public QDialog, public FileManagerCommands {
  public:
    explicit FileManagerWindow(QWidget* parent = nullptr,
                               std::shared_ptr<FileManagerServices> services = {});
    ~FileManagerWindow() override;

    // Takes the kind, title, folder and pattern of the request (the kind and
    // subkind from FileSelectionState) and selects the requested entry.
    void Prepare(const FileListRequest& request);
    // Prepare, then the modal run.
    void ShowFor(const FileListRequest& request);

    // What the window does each time it becomes active: recent folder, the
    // preview, the list refreshed (its index kept), the path line, buttons.
    void Activate() override;
    void SetListFolder(const std::string& folder) override;

    void CancelButton_Click() override;
    void CreateButton_Click() override;

    std::vector<std::string> Entries() const override;
    int SelectedIndex() const override;
    void SelectIndex(int index) override;
    bool PreviewShown() const;
    QListWidget* Files() const { return Files_; }
    QLabel* FileText() const { return FileText_; }
    NewFileDialog& CreateDialog();

  private:
    void FillList(int keepIndex) override;
    QWidget* EditorParent() override;
    void ShowDescription();
    void DrawPreview();
    void ShowPreview(bool show, bool followSize);
    void ShowFolderLists() override;
    void RebuildRecentFolderMenu();
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    QLabel* FileType_ = nullptr;
    ElidingLabel* FilePath_ = nullptr;
    QLabel* FileText_ = nullptr;
    QLabel* picPreview_ = nullptr;
    QListWidget* Files_ = nullptr;
    QComboBox* Drive1_ = nullptr;
    QTreeView* Dir1_ = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* EditButton_ = nullptr;
    QPushButton* CopyButton_ = nullptr;
    QPushButton* RenameButton_ = nullptr;
    QPushButton* DeleteButton_ = nullptr;
    QPushButton* CreateButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    QPushButton* btnDir_ = nullptr;
    QToolButton* MRUButton_ = nullptr;
    QMenu* mnuMRUList_ = nullptr;
    std::unique_ptr<NewFileDialog> create_;
};

// The file choosers of the program: the one file manager window (kept
// between uses) and, for the editors' own choices, a window of their own so
// that the file manager they were opened from keeps its kind, folder and
// selection.
class FileManagerChooser : public FileChooserUi {
  public:
    explicit FileManagerChooser(std::shared_ptr<FileManagerServices> services = {});
    ~FileManagerChooser() override;
    void ShowFileList(const FileListRequest& request) override;
    FileManagerWindow& Window();

  private:
    std::shared_ptr<FileManagerServices> services_;
    std::unique_ptr<FileManagerWindow> window_;
};

// The file manager window of the installed chooser (null before the first
// use, or when another chooser is installed).
FileManagerWindow* CurrentFileManager();

} // namespace zn

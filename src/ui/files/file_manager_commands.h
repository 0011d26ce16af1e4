// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/files/file_operations.h"
#include "core/settings/file_kinds.h"
#include "ui/files/file_manager_model.h"

class QWidget;

namespace zn {

// What the file manager's buttons do, without its widgets: the kind, the
// folder and the pattern of the list, and the commands on its selected
// entry. The window derives from it and answers for the list, its
// selection and the folder lists.
class FileManagerCommands {
  public:
    explicit FileManagerCommands(std::shared_ptr<FileManagerServices> services);
    virtual ~FileManagerCommands();

    void OKButton_Click();
    void EditButton_Click();
    void CopyButton_Click(bool copy = true);
    void DeleteButton_Click();
    void btnDir_Click();
    void MRUFolder_Click(int k);
    void MRUStandard_Click();
    // Takes the kind and subkind of FileSelectionState and the request's
    // folder and pattern; with no folder of its own or of the request the
    // list shows `home`.
    void TakeRequest(const FileListRequest& request, const std::string& home);
    // The entry the request names selected in the list as filled.
    void SelectRequested(const FileListRequest& request);
    // The list again with the entry of name + extension selected.
    void RefreshAndSelect(const std::string& name, const std::string& extension);

    // For the new file dialog and the editors.
    const std::string& ListFolder() const { return folder_; }
    int16_t Kind() const { return kind_; }
    int16_t Subkind() const { return subkind_; }
    // The list's real names, and the selected one's index (-1 for none).
    virtual std::vector<std::string> Entries() const = 0;
    virtual int SelectedIndex() const = 0;
    virtual void SelectIndex(int index) = 0;

    // What the window does each time it becomes active.
    virtual void Activate() = 0;
    virtual void SetListFolder(const std::string& folder) = 0;
    virtual void CancelButton_Click() = 0;
    virtual void CreateButton_Click() = 0;

    // Copy and rename: the save dialog that asks for the target (tests put
    // a scripted one here).
    SaveAsDialog saveAsDialog;

  protected:
    // The list filled again, keeping that index selected where it can.
    virtual void FillList(int keepIndex) = 0;
    virtual void ShowFolderLists() = 0;
    // The window an editor opens over.
    virtual QWidget* EditorParent() = 0;

    std::shared_ptr<FileManagerServices> services_;
    int16_t kind_ = 0;
    int16_t subkind_ = 0;
    std::string folder_;
    std::string pattern_;
    bool showFolders_ = false;
};

// The command column's buttons, top down: object name, text ("&" marks
// the access key) and what a click does.
struct FileManagerCommandRow {
    const char* name;
    const char* text;
    void (*run)(FileManagerCommands& commands);
};
std::span<const FileManagerCommandRow> FileManagerCommandRows();

} // namespace zn

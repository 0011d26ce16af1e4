// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/files/new_file_model.h"

class QLineEdit;

namespace zn {

// "Create New File": asks for the name of a new file of the file manager's
// kind, creates it in the folder its list shows, selects it there and opens
// the kind's editor on it. Kept between uses, so the name typed last stays.
class NewFileDialog : public QDialog {
  public:
    // The file list it works for.
    using FileList = NewFileList;
    NewFileDialog(QWidget* owner, FileList list);

    // The modal run for the kind (-1: a place file for the place copy
    // window, which placeFileCreated tells).
    void ShowFor(int16_t kind, int16_t subkind);
    // ShowFor without the modal run.
    void Prepare(int16_t kind, int16_t subkind);
    void OKButton_Click();
    QLineEdit* FileName() const { return FileName_; }

    std::function<void(const std::string& entry)> placeFileCreated;

  private:
    QWidget* owner_;
    FileList list_;
    int16_t kind_ = 0;
    int16_t subkind_ = 0;
    QLineEdit* FileName_ = nullptr;
};

} // namespace zn

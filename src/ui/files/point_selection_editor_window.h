// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <string>

#include "ui/files/point_selection_editor_model.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zn {

// "Select <kind>": the points of one point selection file, selected on the
// left and unselected on the right; a click or Enter moves a point across.
class PointSelectionEditor : public QDialog {
  public:
    explicit PointSelectionEditor(QWidget* parent = nullptr);

    // Reads the file; kindTitle names the file kind in the caption.
    void Open(const std::string& path, const std::string& name, const std::string& kindTitle);
    PointSelectionEditModel& Model() { return model_; }

    // Moves the current item of a list to the other one.
    void MoveCurrent(bool fromOn);
    void QuickSelect(bool on);
    // Writes the file; false (told, the edits kept) when it cannot.
    bool Save();
    void done(int result) override;

    QListWidget* PointOn = nullptr;
    QListWidget* PointOff = nullptr;
    std::array<QRadioButton*, 4> optGroup{};

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Fill();

    PointSelectionEditModel model_;
    std::string path_, name_;
    QLineEdit* FileName = nullptr;
};

void RegisterPointSelectionEditor();

} // namespace zn

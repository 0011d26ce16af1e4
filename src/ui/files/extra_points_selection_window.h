// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "ui/files/extra_points_selection_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zn {

// "Select Extra ... Points": the midpoints and extra files of one extra-point
// selection file (.etp, .epp, .erp).
class ExtraPointsSelectionEditor : public QDialog {
  public:
    explicit ExtraPointsSelectionEditor(QWidget* parent = nullptr);

    // kind 5, 6 or 7; kindTitle names it in the caption.
    void Open(const std::string& path, const std::string& name, int kind,
              const std::string& kindTitle);
    ExtraPointsSelectionModel& Model() { return model_; }

    // ->On (true) or Off<- over the chosen points of the two lists.
    void SwitchMidpoints(bool on);
    void AddPosition();
    void DeletePosition();
    // Box 1..4: the file manager as a chooser of that kind's files.
    void ChooseFile(int box);
    // Writes the file; false (told, the edits kept) when it cannot.
    bool Save();
    void Refresh();

    std::array<QListWidget*, 2> List1{};
    QListWidget* MPSel = nullptr;
    QLineEdit* txtFixed = nullptr;
    QListWidget* lstFixed = nullptr;
    std::array<QLineEdit*, 5> txtExtra{};
    QCheckBox* chkCusps = nullptr;

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    ExtraPointsSelectionModel model_;
    std::string path_;
    QLineEdit* FileName = nullptr;
    QLabel* lblMPSel = nullptr;
    QLabel* lblFixed = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    std::array<QPushButton*, 5> btnExtra{};
};

struct FileEditRequest;
// Opens the editor on an extra-point file of the request's kind 5, 6 or 7.
void OpenExtraPointsSelectionEditor(const FileEditRequest& request);

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "ui/clients/contact_import_model.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zn {

// The contact import ("Import Clients"): a wizard of three steps, the
// instructions, the choice of a contact file (CSV or vCard), and the mapping
// of its columns to the import fields with the import itself. Each step
// keeps its own smallest size and its own placement.
class frmImportContact : public QWidget {
  public:
    explicit frmImportContact(QWidget* parent = nullptr);
    ~frmImportContact() override;

    ContactImportModel& Model() { return model_; }
    int CurrentStep() const { return step_; }
    void ShowImportStep(int step, bool first);
    // Reads the file into a new table and fills the preview; false (after
    // the reader's message) when it could not be read.
    bool LoadContactFile(const std::string& path);
    void btnBrowse_Click();
    void btnImport_Click();
    // A click on a preview column while a mapping box has the focus.
    void ColumnClicked(int column);

    // The open dialog (tests hand in their own): the chosen path, empty on
    // Cancel.
    std::function<std::string(const std::string& initial)> chooseFile;

    std::array<QGroupBox*, 3> frameStep{};
    QPushButton* btnNext1 = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLabel* lblFilePath = nullptr;
    QTreeWidget* listviewData = nullptr;
    std::array<QLabel*, kImportFieldCount> LabelCol{};
    std::array<QLineEdit*, kImportFieldCount> txtCol{};
    QPushButton* btnBackStep2 = nullptr;
    QPushButton* btnImport = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Build();
    void StorePlacement();

    ContactImportModel model_;
    int step_ = 0;
    QLineEdit* lastBox_ = nullptr;
};

frmImportContact& ContactImportWindow();

} // namespace zn

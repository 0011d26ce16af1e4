// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

#include "ui/database/import_model.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zn {

// "Import Charts and Settings": chart files, other user files and settings
// of an older installation or of any folder of user files, brought into
// this installation. Closes itself after an import or on Cancel.
class ImportWindow : public QDialog {
  public:
    // settingsFolder: where the older versions' settings files are looked for.
    ImportWindow(ImportServices services, const std::string& settingsFolder,
                 QWidget* parent = nullptr);
    ~ImportWindow() override;
    ImportModel& Model() { return model_; }

  private:
    void ShowSources();
    void ShowItems();
    void ShowExisting();

    ImportModel model_;
    ImportServices services_;
    bool loading_ = true;
    QListWidget *List1 = nullptr, *lstWhatToImport = nullptr;
    std::array<QRadioButton*, 4> optExisting{};
    QCheckBox* MergeCharts = nullptr;
    QPushButton *btnAll = nullptr, *btnNone = nullptr, *btnImport = nullptr, *btnCancel = nullptr;
};

} // namespace zn

// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "ui/designer/object_properties_model.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace zn {

// "Object Properties": the settings of one page object drawn in a chart
// window, as a list of properties with one value editor under it. It edits
// EditedObjectRecord; Save keeps the edits (PropertiesCancelled false), every
// other way of closing leaves them cancelled.
class ObjectPropertiesWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ObjectPropertiesWindow(QWidget* parent = nullptr);

    ObjectPropertiesModel& Model() { return model_; }
    // Model to widgets, keeping the selected row.
    void Sync();
    // Selects a list row (1-based), as a click does.
    void SelectRow(int row);
    // The editor's text taken, as when it loses the focus.
    void CommitEditor();
    void Save();
    // " >": the file dialog of the selected row.
    void ChooseFile();
    // Answers the file dialog in tests: the dialog's request in, the chosen
    // full path out ("" cancelled). Empty: the real file dialog.
    std::function<std::string(const PropertyFileDialog&)> chooseFile;

    QLabel* lblObject = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cmbProperty = nullptr;
    QPushButton* btnMore = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FitHeight();
    ObjectPropertiesModel model_;
    bool syncing_ = false;
};

// The file dialog for a property: titled, in its folder, with its filters in
// both letter cases. The chosen full path, "" when cancelled.
std::string ShowPropertyFileDialog(QWidget* parent, const PropertyFileDialog& request);

} // namespace zn

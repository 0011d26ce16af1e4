// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/zone_table_model.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zn {

class TabbedList;

// The time-zone tables list ("Time Zone Tables"); the result is left in
// ZoneTableChoice.
class ZoneTableDialog : public QDialog {
  public:
    explicit ZoneTableDialog(QWidget* parent = nullptr);

    ZoneTableModel& Model() { return model_; }
    // The table editor of "&Edit..." and "&Add New". Unset: ZoneEditDialog.
    std::function<void()> RunEditor;

    TabbedList* List1 = nullptr;
    QPushButton *btnSelect = nullptr, *btnEdit = nullptr, *btnNew = nullptr, *btnDelete = nullptr,
                *btnQuit = nullptr;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void Fill();
    void Edit(bool isNew);
    ZoneTableModel model_;
};

// The time-zone table editor ("Edit Time Zone Table") of table
// ZoneTableChoice (0: a new one).
class ZoneEditDialog : public QDialog {
  public:
    explicit ZoneEditDialog(QWidget* parent = nullptr);

    ZoneEditModel& Model() { return model_; }

    QLineEdit* txtDesc = nullptr;
    QComboBox* cmbTables = nullptr;
    QCheckBox* chkVerify = nullptr;
    TabbedList* List1 = nullptr;
    QLineEdit *txtDate = nullptr, *txtTime = nullptr, *TimezoneEntry = nullptr;
    QPushButton *btnZone = nullptr, *btnAdd = nullptr, *btnDelete = nullptr, *btnSort = nullptr,
                *btnSave = nullptr, *btnCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillList();
    void ShowFields();
    void ToFields();
    // The focus into txtDate when an entry became current while the window
    // is shown.
    void FocusDate();
    ZoneEditModel model_;
    bool filling_ = false;
    bool refocusing_ = false;
};

} // namespace zn

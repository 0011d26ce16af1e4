// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/place_field_boxes.h"
#include "ui/places/search_settings_model.h"

#include <QDialog>

// Couples a window of option buttons, combo boxes and text fields to a SearchSettingsModel held by
// value, which edits its own copy of the caller's record. Data passes between widgets and model in
// both directions, and the model decides whether the fields may be edited.
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zn {

// The search settings dialog ("Search Location and Settings"): edits the
// search window's SearchBaseSettings, written back only by OK.
class SearchSettingsDialog : public QDialog {
  public:
    // The model keeps a reference to the record and not a copy alone, so the record has to outlive
    // the dialog.
    SearchSettingsDialog(SearchBaseSettings& record, QWidget* parent = nullptr);

    SearchSettingsModel& Model() { return model_; }

    QRadioButton* optBaseSettings[2] = {nullptr, nullptr};
    QComboBox *Placename = nullptr, *ZodiacList = nullptr, *House = nullptr, *cmbCoords = nullptr;
    QLineEdit *Country = nullptr, *Latitude = nullptr, *Longitude = nullptr,
              *TimezoneEntry = nullptr, *ChartDate = nullptr;
    QCheckBox* chkAutoDST = nullptr;
    QPushButton *PlaceButton = nullptr, *ZoneButton = nullptr, *btnOK = nullptr,
                *btnCancel = nullptr;

    void btnOK_Click();
    // Dereferences fields_, which starts as null, so it may be called only once the place boxes
    // have been created.
    PlaceFieldBoxes& Fields() { return *fields_; }

  private:
    void ShowAll();
    void ToModel();
    void SetEnabledState();
    SearchSettingsModel model_;
    PlaceFieldBoxes* fields_ = nullptr;
    bool showing_ = false;
};

} // namespace zn
